#include "WindowFixture.h"

#include "ui/kit/ThemeCard.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QTest>

#include <gtest/gtest.h>

using namespace sorvella;
using namespace sorvella::testing;
using namespace Qt::StringLiterals;

namespace {

const QString glassMinimal = u"glass-minimal"_s;
const QString blackMono = u"black-mono"_s;

class MainWindowBusyTest : public WindowFixture
{
protected:
    ThemeCard *card(const QString &themeID)
    {
        for (ThemeCard *card : window().findChildren<ThemeCard *>(u"themeCard"_s)) {
            if (card->theme().id == themeID)
                return card;
        }
        ADD_FAILURE() << "no card for " << themeID.toStdString();
        return nullptr;
    }

    // As assistive technology presses a button: through its accessible interface.
    static void pressAccessibly(QAbstractButton *button)
    {
        ASSERT_TRUE(button);
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(button);
        ASSERT_TRUE(accessible && accessible->actionInterface());
        accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    }
};

// Assistive technology presses through posted events and a short timer, which
// run while a theme run waits on its workers; the window and the state both
// refuse them until the run is over.
TEST_F(MainWindowBusyTest, PressesOfASecondThemeDuringARunChangeNothing)
{
    const QStringList paths = themedApps(glassMinimal, 12);
    showWindow();
    state().setSelectedSection(SidebarSection::themes);
    settle();

    click(card(glassMinimal)->findChild<QAbstractButton *>(u"applyButton"_s));
    QDialog *sheet = presented();
    ASSERT_TRUE(sheet);
    auto *confirm = sheet->findChild<QAbstractButton *>(u"confirmApplyButton"_s);
    ASSERT_TRUE(confirm);
    auto *secondTheme = card(blackMono)->findChild<QAbstractButton *>(u"applyButton"_s);
    bool pressed = false;
    bool disabledDuringRun = false;
    QObject::connect(&state(), &AppState::operationProgress, &state(), [&](const QString &, int done, int) {
        if (done != 1 || pressed)
            return;
        pressed = true;
        disabledDuringRun = !secondTheme->isEnabled() && !confirm->isEnabled();
        pressAccessibly(secondTheme);
        pressAccessibly(confirm);
        // Long enough for the presses' own timers to fire inside the run.
        QTest::qWait(250);
    });

    click(confirm);
    settle();

    ASSERT_TRUE(pressed);
    EXPECT_TRUE(disabledDuringRun);
    EXPECT_EQ(state().successMessage(), u"已应用 Glass Minimal：成功 12 个，失败 0 个。Dock 和 Finder 已刷新。"_s);
    EXPECT_FALSE(state().pendingThemePlan());
    const QMap<QString, IconReplacement> records = store().loadReplacements();
    EXPECT_EQ(records.size(), 12);
    for (const IconReplacement &record : records)
        EXPECT_EQ(record.themeID, glassMinimal);
    for (const QString &path : paths)
        EXPECT_TRUE(hasCustomIcon(path));
    const auto themeEntries = std::count_if(state().operationLog().cbegin(), state().operationLog().cend(),
                                            [](const OperationLogEntry &entry) {
                                                return entry.action == OperationLogAction::applyTheme;
                                            });
    EXPECT_EQ(themeEntries, 1);
    // Once the run is over, the window takes presses again.
    EXPECT_TRUE(secondTheme->isEnabled());
}

} // namespace
