/*
 * Drives the header through the shared application state and checks its texts, its tools and its
 * search field. The fixture builds one shown, active header on first use, and the small accessors
 * look up its children by object name on each call. Tests change the state or act on the child
 * widgets, then read the other side. Scans run in the background, so a test either waits for the
 * end or checks what is shown meanwhile.
 */
#include "ui/AccessibilityAudit.h"
#include "ui/WidgetPicture.h"
#include "state/StateFixture.h"
#include "ui/kit/ElidedLabel.h"
#include "ui/kit/StyledButton.h"
#include "ui/main/HeaderView.h"

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

using namespace sorvella;
using namespace sorvella::testing;
using namespace Qt::StringLiterals;

namespace {

class HeaderViewTest : public StateFixture
{
protected:
    // Built on the first call, so a test decides whether the header meets a state that is already
    // filled or watches it being filled. The wait uses EXPECT because ASSERT returns without a
    // value and cannot stand in a function that returns a reference.
    HeaderView &header()
    {
        if (!m_header) {
            m_header = std::make_unique<HeaderView>(&state());
            m_header->resize(656, 80);
            m_header->show();
            QApplication::setActiveWindow(m_header.get());
            EXPECT_TRUE(QTest::qWaitForWindowActive(m_header.get()));
        }
        return *m_header;
    }
    QString shownTitle() { return header().findChild<ElidedLabel *>(u"headerTitle"_s)->text(); }
    QString shownSummary() { return header().findChild<ElidedLabel *>(u"headerSummary"_s)->text(); }
    QLineEdit *field() { return header().findChild<QLineEdit *>(u"headerSearchField"_s); }
    StyledButton *rescan() { return header().findChild<StyledButton *>(u"headerRescanButton"_s); }

    // The header was given a pointer to the fixture's state, so it is destroyed before the fixture
    // object is.
    void TearDown() override { m_header.reset(); }

private:
    std::unique_ptr<HeaderView> m_header;
};

} // namespace

// The three applications split into two replaceable ones and the protected one under System, which
// gives the 3, 2 and 1 of the first summary.
TEST_F(HeaderViewTest, EachSectionHasItsTitleAndSummaryAndOnlyTheApplicationsHaveTools)
{
    app(u"Applications/Alpha.app"_s, u"com.example.alpha"_s);
    app(u"home/Applications/Beta.app"_s, u"com.example.beta"_s);
    app(u"System/Applications/Gamma.app"_s, u"com.example.gamma"_s);
    scan();

    const struct
    {
        SidebarSection section;
        QString title;
        QString summary;
    } cases[] = {
        {SidebarSection::apps, u"全部应用"_s, u"已扫描 3 个应用，2 个支持替换，1 个受系统保护。"_s},
        {SidebarSection::themes, u"主题"_s, u"管理内置和导入的主题包，检查真实图标资源覆盖与缺失项。"_s},
        {SidebarSection::library, u"图标库"_s, u"导入、预览和复用本地图标素材。"_s},
        {SidebarSection::reapply, u"重新应用"_s, u"应用更新后，重新应用已保存的图标配置。"_s},
        {SidebarSection::settings, u"设置"_s, u"管理本地配置、主题包导入导出和缓存刷新。"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(rawText(c.section).toStdString());
        state().setSelectedSection(c.section);
        // In the first round this call creates the header with the section already chosen; in
        // later rounds the same header has to follow the change.
        EXPECT_EQ(shownTitle(), c.title);
        EXPECT_EQ(shownSummary(), c.summary);
        EXPECT_EQ(field()->isVisible(), c.section == SidebarSection::apps);
        EXPECT_EQ(rescan()->isVisible(), c.section == SidebarSection::apps);
        EXPECT_EQ(namelessAccessibleItems(&header()), QStringList());
    }
    state().setSelectedSection(SidebarSection::apps);
    // A separate header is used for the saved picture.
    Backdrop(new HeaderView(&state()), 656, Qt::white).picture(u"header-apps"_s);
}

TEST_F(HeaderViewTest, BeforeTheFirstListEverySectionSaysItIsScanningAndAnEmptyScanCountsZero)
{
    header();
    // The call returns while the scan is still running, which leaves time to look at the sections
    // before the first list arrives.
    state().scanApplications();
    ASSERT_TRUE(state().isScanning());
    for (SidebarSection section : allCases<SidebarSection>()) {
        state().setSelectedSection(section);
        EXPECT_EQ(shownSummary(), u"正在扫描 /Applications 和 ~/Applications。"_s);
    }
    // The counts belong to the applications section, so it is chosen again before the result is
    // read.
    state().setSelectedSection(SidebarSection::apps);
    ASSERT_TRUE(waitUntilScanFinished(state()));
    EXPECT_EQ(shownSummary(), u"已扫描 0 个应用，0 个支持替换，0 个受系统保护。"_s);
}

TEST_F(HeaderViewTest, ARescanOfAFilledListKeepsTheCountsAndTheButtonShowsTheSpinnerMeanwhile)
{
    app(u"Applications/Alpha.app"_s, u"com.example.alpha"_s);
    scan();
    header();
    int started = 0;
    // Adds 1 when the signal reports a running scan and 0 when it reports the end, so the sum
    // counts starts.
    QObject::connect(&state(), &AppState::isScanningChanged, &header(), [&] { started += state().isScanning(); });
    QTest::mouseClick(rescan(), Qt::LeftButton);
    // Pressed again while the first scan runs: the button must stay usable, and the total becomes
    // 2.
    QTest::mouseClick(rescan(), Qt::LeftButton);
    ASSERT_TRUE(state().isScanning());
    EXPECT_TRUE(rescan()->labelWidget());
    EXPECT_EQ(rescan()->toolTip(), u"刷新应用列表"_s);
    // The counts of the earlier list stay until the new one is there.
    EXPECT_EQ(shownSummary(), u"已扫描 1 个应用，1 个支持替换，0 个受系统保护。"_s);
    ASSERT_TRUE(waitUntilScanFinished(state()));
    EXPECT_EQ(rescan()->labelWidget(), nullptr);
    EXPECT_EQ(started, 2) << "each press starts a scan";
}

TEST_F(HeaderViewTest, TheSearchFieldAndTheStateFollowEachOtherWithoutDisturbingTheTyping)
{
    field()->setFocus();
    QTest::keyClicks(field(), u"sla"_s);
    EXPECT_EQ(state().searchText(), u"sla"_s);
    EXPECT_TRUE(field()->hasFocus());
    EXPECT_EQ(field()->cursorPosition(), 3);

    // Typing in the middle keeps the cursor where the user put it.
    field()->setCursorPosition(1);
    QTest::keyClicks(field(), u"x"_s);
    EXPECT_EQ(state().searchText(), u"sxla"_s);
    EXPECT_EQ(field()->cursorPosition(), 2);
    // Setting the text the field already shows must leave it alone: QLineEdit::setText would move
    // the cursor from 2 to the end at 4.
    state().setSearchText(u"sxla"_s);
    EXPECT_EQ(field()->cursorPosition(), 2);

    state().setSearchText(u"Chrome"_s);
    EXPECT_EQ(field()->text(), u"Chrome"_s);
    EXPECT_EQ(field()->placeholderText(), u"搜索应用或 Bundle ID"_s);
}
