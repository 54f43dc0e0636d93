/*
 * Tests the sidebar inside the whole window: clicking a row selects a section in the state, and
 * the highlighted row and the workspace's screen follow. Selecting another section deletes the old
 * screen, while selecting the current one again must leave it alone. The header's search field is
 * not part of that exchange; it is hidden and shown again with its text.
 */
#include "ui/WidgetPicture.h"
#include "ui/WindowFixture.h"
#include "ui/main/HeaderView.h"
#include "ui/main/MainWorkspaceView.h"
#include "ui/main/SidebarView.h"

#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>

using namespace sorvella;
using namespace sorvella::testing;
using namespace Qt::StringLiterals;

namespace {

class SidebarTest : public WindowFixture
{
protected:
    // Returns a list instead of a single section, so that two highlighted rows, or none, make a
    // comparison fail.
    QList<SidebarSection> highlighted()
    {
        QList<SidebarSection> sections;
        for (SidebarSection section : allCases<SidebarSection>()) {
            if (window().sidebar()->row(section)->isSelected())
                sections << section;
        }
        return sections;
    }
};

} // namespace

TEST_F(SidebarTest, StartsOnTheApplicationsWithTheirRowHighlighted)
{
    showWindow();
    EXPECT_EQ(highlighted(), QList<SidebarSection>{SidebarSection::apps});
    EXPECT_EQ(window().sidebar()->width(), 224);
    QStringList titles;
    for (SidebarSection section : allCases<SidebarSection>()) {
        SidebarRow *row = window().sidebar()->row(section);
        titles << row->text();
        EXPECT_EQ(row->height(), 38);
        // The row is 28 narrower than the sidebar: 224 - 28 = 196.
        EXPECT_EQ(row->width(), 224 - 28);
    }
    EXPECT_EQ(titles, (QStringList{u"应用"_s, u"主题"_s, u"图标库"_s, u"重新应用"_s, u"设置"_s}));
    savePicture(window().sidebar()->grab().toImage(), u"sidebar"_s);
}

TEST_F(SidebarTest, AClickAnywhereInARowSelectsItsSectionAndReplacesTheScreen)
{
    showWindow();
    // The window starts on the applications, so that section comes last. As the first entry it
    // would change nothing, and the check that the old screen is deleted would fail.
    for (SidebarSection section : {SidebarSection::themes, SidebarSection::library, SidebarSection::reapply,
                                   SidebarSection::settings, SidebarSection::apps}) {
        SCOPED_TRACE(rawText(section).toStdString());
        // A QPointer turns null when its widget is destroyed, which is how the deletion is seen
        // below; a plain pointer would be left dangling.
        QPointer<QWidget> before = window().workspace()->screen();
        SidebarRow *row = window().sidebar()->row(section);
        // The empty space right of the title belongs to the row too.
        QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(row->width() - 4, row->height() - 3));
        settle();
        EXPECT_EQ(state().selectedSection(), section);
        EXPECT_EQ(highlighted(), QList<SidebarSection>{section});
        EXPECT_TRUE(before.isNull()) << "the screen left is deleted";
        ASSERT_TRUE(window().workspace()->screen());
        EXPECT_TRUE(window().workspace()->screen()->isVisible());
    }
}

TEST_F(SidebarTest, ClickingTheSelectedRowChangesNothing)
{
    showWindow();
    QPointer<QWidget> screen = window().workspace()->screen();
    // Attached after showWindow(), so that signals sent during start-up are not counted.
    QSignalSpy changes(&state(), &AppState::selectedSectionChanged);
    click(window().sidebar()->row(SidebarSection::apps));
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(window().workspace()->screen(), screen.data());
}

// Goes through the state's setter instead of a click, the way other screens change the section.
TEST_F(SidebarTest, AnotherScreenSettingTheSameSectionAgainKeepsTheScreen)
{
    showWindow();
    state().setSelectedSection(SidebarSection::library);
    settle();
    QPointer<QWidget> screen = window().workspace()->screen();
    state().setSelectedSection(SidebarSection::library);
    settle();
    EXPECT_EQ(window().workspace()->screen(), screen.data());
    // Rules out that the comparison above passed because both pointers were null.
    EXPECT_FALSE(screen.isNull());
}

TEST_F(SidebarTest, TheSearchTextSurvivesLeavingTheApplicationsAndComingBack)
{
    showWindow();
    auto *field = find<QLineEdit>(u"headerSearchField"_s);
    ASSERT_TRUE(field);
    field->setFocus();
    QTest::keyClicks(field, u"ali"_s);
    click(window().sidebar()->row(SidebarSection::settings));
    // The field is just hidden, so the pointer found earlier stays valid through both section
    // changes. The text must be held by the state as well, not by the widget alone.
    EXPECT_FALSE(field->isVisible());
    EXPECT_EQ(state().searchText(), u"ali"_s);
    click(window().sidebar()->row(SidebarSection::apps));
    EXPECT_TRUE(field->isVisible());
    EXPECT_EQ(field->text(), u"ali"_s);
}
