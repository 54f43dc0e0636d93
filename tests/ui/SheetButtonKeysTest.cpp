/*
 * Checks how the window's sheets answer Return and Enter. SheetFixture opens each sheet by the
 * steps that lead to it and returns the dialog; two parameterised suites then press keys in it.
 * One moves the focus to a named button and expects that button's effect, the other presses Return
 * straight away and expects the sheet only to be dismissed. Both judge the outcome by the sheet's
 * visibility, the operation log and the pending state, and a sheet has to be activated before keys
 * are sent to it.
 */
#include "WindowFixture.h"

#include "ui/library/IconLibraryCard.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QTest>

#include <functional>
#include <optional>

#include <gtest/gtest.h>

using namespace sorvella;
using namespace sorvella::testing;
using namespace Qt::StringLiterals;

namespace {

// The window, shown, with each of its sheets one call away.
class SheetFixture : public WindowFixture
{
public:
    // The order matters: the application must exist before the window's scan, and the picture must
    // be ready before the panel asks for it.
    QDialog *replacementSheet()
    {
        app(u"Applications/Alpha.app"_s, u"com.example.alpha"_s);
        showWindow();
        panels.answer(png(u"chosen.png"_s, Qt::blue));
        state().chooseReplacementIcon(state().apps().value(0));
        return presented();
    }

    // The themed application is put in place before the window is shown, so that the plan prepared
    // from the theme has something to apply to.
    QDialog *themeApplicationSheet()
    {
        themedApps(u"glass-minimal"_s, 1);
        showWindow();
        state().prepareThemeApplication(builtInTheme(u"glass-minimal"_s));
        return presented();
    }

    QDialog *themeImportSheet()
    {
        showWindow();
        panels.answer(themePackage(u"Mine.icontheme"_s, u"mine"_s, u"Mine"_s, {{u"com.example.alpha"_s, u"Alpha"_s}}));
        state().importThemePackage();
        return presented();
    }

    // Opened by a click on the section's own button, so the section has to be switched and settled
    // first for the button to be there.
    QDialog *themeIconPreviewSheet()
    {
        showWindow();
        state().setSelectedSection(SidebarSection::themes);
        state().selectTheme(builtInTheme(u"glass-minimal"_s));
        settle();
        click(find<QAbstractButton>(u"previewIconsButton"_s));
        return presented();
    }

    // A sheet from the menu of the card of one imported picture.
    QDialog *libraryCardSheet(const QString &menuItem)
    {
        showWindow();
        panels.answerFiles({png(u"Ocean.png"_s, Qt::blue)});
        state().importLibraryIcons();
        // The import raises an alert of its own. It is answered first, so that the dialog returned
        // at the end is the one from the menu.
        answer(u"acknowledgeButton"_s);
        state().setSelectedSection(SidebarSection::library);
        settle();
        auto *card = find<IconLibraryCard>(u"libraryCard"_s);
        // A fatal assertion cannot be used in a function that returns a value. The failure is
        // noted here, and the null result then stops the calling test.
        EXPECT_TRUE(card);
        if (!card)
            return nullptr;
        for (QAction *action : card->actionsMenu()->actions()) {
            if (action->text() == menuItem)
                action->trigger();
        }
        return presented();
    }
    QDialog *libraryPreviewSheet() { return libraryCardSheet(u"预览"_s); }
    QDialog *libraryRenameSheet() { return libraryCardSheet(u"重命名"_s); }

    // The sheet is the active window, as the desktop makes it once shown.
    static void activate(QDialog *sheet)
    {
        // Qt gives the keyboard focus only to a widget in the active window, so hasFocus() would
        // stay false without this.
        QApplication::setActiveWindow(sheet);
        EXPECT_TRUE(QTest::qWaitForWindowActive(sheet));
        settle();
    }

    static void press(QDialog *sheet, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // The key goes to the window and not to a chosen widget, so Qt passes it to whatever has
        // the focus, just as with real typing.
        QTest::keyClick(sheet->windowHandle(), key, modifiers);
        settle();
    }

    // True once no replacement, theme plan or theme import is waiting for a decision. Confirming
    // must clear these as well as cancelling.
    bool nothingPending()
    {
        return !state().pendingIconReplacement() && !state().pendingThemePlan() && !state().pendingThemeImport();
    }
};

using OpenSheet = QDialog *(SheetFixture::*)();

// One row of the first suite. The sheet is opened through a member pointer, so the table can name
// it before any fixture exists. Rows with Enter carry the keypad modifier, as the key on the
// number pad does.
struct SheetButton
{
    const char *label;
    OpenSheet open;
    QString buttonName;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    // What the button's operation logs; none for a button that only closes.
    std::optional<OperationLogAction> logged;
};

void PrintTo(const SheetButton &button, std::ostream *out)
{
    *out << button.label;
}

class SheetButtonKeysTest : public SheetFixture, public ::testing::WithParamInterface<SheetButton>
{
};

// The focused button takes Return and Enter as it takes Space, in every sheet.
TEST_P(SheetButtonKeysTest, ReturnOrEnterPressesTheFocusedButton)
{
    const SheetButton &row = GetParam();
    // Guarded, because a sheet may be deleted when it closes; the check after the key press
    // accepts both a deleted and a hidden one.
    QPointer<QDialog> sheet = (this->*row.open)();
    ASSERT_TRUE(sheet);
    activate(sheet);
    auto *button = sheet->findChild<QAbstractButton *>(row.buttonName);
    ASSERT_TRUE(button);
    button->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(button->hasFocus());
    // Taken only after the sheet is open, so entries from the steps that led there, such as a
    // library import, are not counted against the button.
    const QList<OperationLogEntry> logBefore = state().operationLog();

    press(sheet, row.key, row.modifiers);

    EXPECT_TRUE(!sheet || !sheet->isVisible()) << "the sheet is still up";
    const QList<OperationLogEntry> log = state().operationLog();
    if (row.logged) {
        // Exactly one entry more: a key that pressed the button twice would fail here. The new
        // entry is expected at the front of the log.
        ASSERT_EQ(log.size(), logBefore.size() + 1);
        EXPECT_EQ(log.first().action, *row.logged);
    } else {
        // The whole log is compared, so a button that only closes may neither add an entry nor
        // alter one.
        EXPECT_EQ(log, logBefore);
    }
    EXPECT_TRUE(nothingPending());
}

INSTANTIATE_TEST_SUITE_P(
    Sheets, SheetButtonKeysTest,
    ::testing::Values(
        SheetButton{"replacementCancel", &SheetFixture::replacementSheet, u"cancelReplacementButton"_s,
                    Qt::Key_Return, Qt::NoModifier, std::nullopt},
        SheetButton{"replacementConfirm", &SheetFixture::replacementSheet, u"confirmReplacementButton"_s,
                    Qt::Key_Enter, Qt::KeypadModifier, OperationLogAction::replaceCustom},
        SheetButton{"themeApplicationCancel", &SheetFixture::themeApplicationSheet, u"cancelButton"_s,
                    Qt::Key_Return, Qt::NoModifier, std::nullopt},
        SheetButton{"themeApplicationConfirm", &SheetFixture::themeApplicationSheet, u"confirmApplyButton"_s,
                    Qt::Key_Return, Qt::NoModifier, OperationLogAction::applyTheme},
        SheetButton{"themeImportCancel", &SheetFixture::themeImportSheet, u"cancelButton"_s, Qt::Key_Enter,
                    Qt::KeypadModifier, std::nullopt},
        SheetButton{"themeImportConfirm", &SheetFixture::themeImportSheet, u"confirmImportButton"_s,
                    Qt::Key_Return, Qt::NoModifier, OperationLogAction::importTheme},
        SheetButton{"themeIconPreviewClose", &SheetFixture::themeIconPreviewSheet, u"closeButton"_s,
                    Qt::Key_Return, Qt::NoModifier, std::nullopt},
        SheetButton{"libraryPreviewClose", &SheetFixture::libraryPreviewSheet, u"libraryPreviewCloseButton"_s,
                    Qt::Key_Enter, Qt::KeypadModifier, std::nullopt},
        SheetButton{"libraryRenameCancel", &SheetFixture::libraryRenameSheet, u"libraryRenameCancelButton"_s,
                    Qt::Key_Return, Qt::NoModifier, std::nullopt},
        SheetButton{"libraryRenameSave", &SheetFixture::libraryRenameSheet, u"libraryRenameSaveButton"_s,
                    Qt::Key_Return, Qt::NoModifier, OperationLogAction::renameLibrary}),
    [](const ::testing::TestParamInfo<SheetButton> &info) { return std::string(info.param.label); });

// Needs no button or key, as the second suite always sends a plain Return to whatever has the
// focus at the start.
struct OpenedSheet
{
    const char *label;
    OpenSheet open;
};

void PrintTo(const OpenedSheet &sheet, std::ostream *out)
{
    *out << sheet.label;
}

class SheetFirstReturnTest : public SheetFixture, public ::testing::WithParamInterface<OpenedSheet>
{
};

// Return before the focus is moved never confirms: the focus starts on the
// button that dismisses the sheet. (The rename sheet's starts in its field.)
TEST_P(SheetFirstReturnTest, ReturnAsTheSheetOpensOnlyDismissesIt)
{
    QPointer<QDialog> sheet = (this->*GetParam().open)();
    ASSERT_TRUE(sheet);
    // Only the window is activated here; the focus is left where the sheet itself put it, which is
    // the very thing under test.
    activate(sheet);
    const QList<OperationLogEntry> logBefore = state().operationLog();

    press(sheet, Qt::Key_Return);

    EXPECT_TRUE(!sheet || !sheet->isVisible()) << "the sheet is still up";
    // An unchanged log shows that Return did not confirm. A closed sheet alone would not tell,
    // because confirming closes it too.
    EXPECT_EQ(state().operationLog(), logBefore);
    EXPECT_TRUE(nothingPending());
}

INSTANTIATE_TEST_SUITE_P(Sheets, SheetFirstReturnTest,
                         ::testing::Values(OpenedSheet{"replacement", &SheetFixture::replacementSheet},
                                           OpenedSheet{"themeApplication", &SheetFixture::themeApplicationSheet},
                                           OpenedSheet{"themeImport", &SheetFixture::themeImportSheet},
                                           OpenedSheet{"themeIconPreview", &SheetFixture::themeIconPreviewSheet},
                                           OpenedSheet{"libraryPreview", &SheetFixture::libraryPreviewSheet}),
                         [](const ::testing::TestParamInfo<OpenedSheet> &info) { return std::string(info.param.label); });

} // namespace
