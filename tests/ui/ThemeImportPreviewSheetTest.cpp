/*
 * Takes a theme import from picking a folder to confirming or cancelling it, and checks the state,
 * the sheet and the log afterwards. pick() leaves a pending import in the state, and sheet()
 * builds its window from that on first use. The first call to sheet() must therefore follow a
 * successful pick(); later calls return the same window, even after the import has been cleared.
 * Confirming and cancelling both clear the pending value, and the connection made in sheet() then
 * closes the window.
 */
#include "ThemeScreenFixture.h"

#include "state/OutcomeChecks.h"
#include "ui/kit/CompactMetricCard.h"
#include "ui/kit/ElidedLabel.h"
#include "ui/themes/ThemeBrowserView.h"
#include "ui/themes/ThemeImportPreviewSheet.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace sorvella;
using namespace sorvella::testing;
using namespace Qt::StringLiterals;

namespace {

class ThemeImportPreviewSheetTest : public ThemeScreenFixture
{
protected:
    // A package folder the user picks, not installed yet.
    QString pickedPackage(const QStringList &identifiers)
    {
        return writePackage(temp.filePath(u"picked/green.icontheme"_s), u"green-theme"_s, u"Green"_s, identifiers,
                            Qt::green);
    }

    // Picks the folder through the browser's import button.
    void pick(const QString &folder)
    {
        // The browser lives only for this call. The pending import is held by the state, so it
        // outlasts the browser and sheet() can use it.
        ThemeBrowserView browser(&state());
        browser.show();
        settle();
        // The answer has to be in place before the click, because the click is what asks the panel
        // for a folder.
        panels.answer(folder);
        click(&browser, u"importThemeButton"_s);
    }

    // Shown as the window would show it; closed when the pending import is cleared.
    ThemeImportPreviewSheet &sheet()
    {
        if (!m_sheet) {
            EXPECT_TRUE(state().pendingThemeImport());
            // The check above does not stop the test, so value_or() supplies an empty theme
            // instead of reading an optional that holds nothing.
            m_sheet = std::make_unique<ThemeImportPreviewSheet>(
                &state(), state().pendingThemeImport().value_or(IconTheme{}));
            // Connected before the sheet is shown, so a later change of the pending import reaches
            // it from the start.
            closeWhenCleared(*m_sheet, &AppState::pendingThemeImportChanged, &AppState::pendingThemeImport);
            m_sheet->show();
            settle();
        }
        return *m_sheet;
    }

    // The values come in the order installed, real, missing. Calling this opens the sheet if it is
    // not open yet.
    QStringList counts()
    {
        QStringList values;
        for (const QString &name : {u"installedMetric"_s, u"realAssetMetric"_s, u"missingAssetMetric"_s})
            values.append(child<CompactMetricCard>(&sheet(), name)->value());
        return values;
    }

    std::unique_ptr<ThemeImportPreviewSheet> m_sheet;
};

TEST_F(ThemeImportPreviewSheetTest, ConfirmingInstallsThePickedPackage)
{
    app(u"Applications/Chrome.app"_s, chrome);
    app(u"Applications/Slack.app"_s, slack);
    scan();
    const qsizetype themesBefore = state().themes().size();
    pick(pickedPackage({chrome, u"com.example.absent"_s}));
    ASSERT_TRUE(state().pendingThemeImport());

    EXPECT_EQ(sheet().size(), QSize(520, 300));
    EXPECT_EQ(child<ElidedLabel>(&sheet(), u"themeName"_s)->text(), u"Green"_s);
    EXPECT_EQ(child<ElidedLabel>(&sheet(), u"themeSubtitle"_s)->text(), u"测试主题"_s);
    EXPECT_EQ(child<CompactMetricCard>(&sheet(), u"missingAssetMetric"_s)->label(), u"缺失资源"_s);
    // Of the package's two identifiers only Chrome is installed, and its file exists, giving 1, 1,
    // 0. The absent application's file does not count as a real asset, and Slack does not count
    // because the package lacks it.
    EXPECT_EQ(counts(), (QStringList{u"1"_s, u"1"_s, u"0"_s}));

    click(&sheet(), u"confirmImportButton"_s);
    // Must stop the test on failure, since the message is dereferenced for the log comparison at
    // the end.
    ASSERT_TRUE(state().successMessage());
    EXPECT_FALSE(state().lastErrorMessage());
    EXPECT_FALSE(state().pendingThemeImport());
    // sheet() is still usable with nothing pending, because the window already exists and is
    // returned as it is.
    EXPECT_FALSE(sheet().isVisible());
    EXPECT_EQ(state().themes().size(), themesBefore + 1);
    EXPECT_TRUE(listedTheme(u"green-theme"_s));
    expectNewestLog(state(), OperationLogAction::importTheme, OperationLogResult::success, *state().successMessage());
}

// sheet() is not called here, since a refused folder leaves no pending import to build it from.
TEST_F(ThemeImportPreviewSheetTest, PackageTheStoreRefusesLeavesNothingPending)
{
    scan();
    const QString folder = temp.makeFolder(u"not-a-package"_s);
    pick(folder);
    EXPECT_TRUE(state().lastErrorMessage());
    EXPECT_FALSE(state().pendingThemeImport());
    expectNewestLog(state(), OperationLogAction::importTheme, OperationLogResult::failure, *state().lastErrorMessage());
    EXPECT_EQ(state().themes().size(), 3);
}

TEST_F(ThemeImportPreviewSheetTest, CountsFollowTheScannedApplicationsAndThePackagesFiles)
{
    app(u"Applications/Chrome.app"_s, chrome);
    scan();
    const QString folder = pickedPackage({chrome, slack});
    pick(folder);
    // Slack's file is in the package, but Slack is not installed yet, so neither it nor its file
    // is counted.
    EXPECT_EQ(counts(), (QStringList{u"1"_s, u"1"_s, u"0"_s}));

    // Slack installed meanwhile, and Chrome's file removed from the picked folder.
    app(u"Applications/Slack.app"_s, slack);
    ASSERT_TRUE(QFile::remove(folder + u"/icons/"_s + chrome + u".png"_s));
    scan();
    // The sheet opened by the first counts() call is still in use, so it must recount after a
    // scan. Chrome and Slack are now installed (2), Slack's file is there (1) and Chrome's is gone
    // (1).
    EXPECT_EQ(counts(), (QStringList{u"2"_s, u"1"_s, u"1"_s}));
}

TEST_F(ThemeImportPreviewSheetTest, CancellingInstallsNothing)
{
    scan();
    pick(pickedPackage({chrome}));
    click(&sheet(), u"cancelButton"_s);
    EXPECT_FALSE(state().pendingThemeImport());
    EXPECT_FALSE(sheet().isVisible());
    EXPECT_FALSE(listedTheme(u"green-theme"_s));
    EXPECT_FALSE(state().successMessage());
    // Neither picking a package nor cancelling it may leave a log entry; a refused or confirmed
    // import does.
    EXPECT_TRUE(state().operationLog().isEmpty());
}

TEST_F(ThemeImportPreviewSheetTest, EveryControlAndTextReachesScreenReadersAndThePictureIsDrawn)
{
    app(u"Applications/Chrome.app"_s, chrome);
    scan();
    pick(pickedPackage({chrome, slack}));
    EXPECT_EQ(namelessAccessibleItems(&sheet()), QStringList());
    EXPECT_TRUE(savePicture(sheet().grab().toImage(), u"theme-import-sheet"_s));
}

} // namespace
