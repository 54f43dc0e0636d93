/*
 * Drives the replacement of an icon and its way back against real bundles and a real store in a
 * temporary directory. A choice made in a scripted panel is first held as a pending value;
 * confirming it stores a copy, sets the icon on the bundle, saves the record, updates the list
 * entry and writes a log entry. The failure tests break this chain at different points and check
 * that bundle, store and list still agree afterwards. A scan has to come before an application is
 * looked up, because the lookup reads the state's list.
 */
#include "StateFixture.h"

#include "services/IconApplierError.h"

#include <QRegularExpression>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace sorvella;
using namespace sorvella::testing;
using namespace Qt::StringLiterals;

namespace {

// Compared character by character with both the message on the screen and the one in the log, so a
// change of wording in the application has to be made here too.
const QString cannotLoadText = u"无法读取这个图标文件。请尝试 PNG、JPG、TIFF 或 ICNS 文件。"_s;
const QString applyFailedText = u"图标替换失败。该应用可能需要权限，或受到 macOS 系统保护。"_s;
const QString restoreFailedText = u"恢复默认图标失败。该应用可能需要权限，或受到 macOS 系统保护。"_s;
const QString chooseMessage = u"选择要替换为的图标文件"_s;

class AppStateReplacementTest : public StateFixture
{
protected:
    // Returns a copy of the entry as it is now, so a test can hold it and compare it with the list
    // after an operation. A missing entry is reported without stopping the test, which goes on
    // with an empty record.
    AppIconRecord scanned(const QString &bundleIdentifier)
    {
        const std::optional<AppIconRecord> found = listed(bundleIdentifier);
        EXPECT_TRUE(found) << bundleIdentifier.toStdString();
        return found.value_or(AppIconRecord());
    }
    // Chooses the file for the application through the panel and confirms it.
    void replace(const AppIconRecord &app, const QString &imagePath)
    {
        // The answer has to be queued first, because the panel is opened and answered within
        // chooseReplacementIcon().
        panels.answer(imagePath);
        state().chooseReplacementIcon(app);
        // Guards the dereference in the next line. It ends this helper only, so the calling test
        // runs on and its own checks fail as well.
        ASSERT_TRUE(state().pendingIconReplacement());
        state().confirmIconReplacement(*state().pendingIconReplacement());
    }
    // The newest entry is at the front of the log, hence first(). Passing no application requires
    // that the entry has neither a name nor an identifier.
    void expectLastEntry(OperationLogAction action, OperationLogResult result, const std::optional<AppIconRecord> &app,
                         const QString &message)
    {
        ASSERT_FALSE(state().operationLog().isEmpty());
        const OperationLogEntry entry = state().operationLog().first();
        EXPECT_EQ(entry.action, action);
        EXPECT_EQ(entry.result, result);
        EXPECT_EQ(entry.message, message);
        EXPECT_EQ(entry.appName, app ? std::optional(app->name) : std::nullopt);
        EXPECT_EQ(entry.bundleIdentifier, app ? std::optional(app->bundleIdentifier) : std::nullopt);
    }
};

TEST_F(AppStateReplacementTest, ChoosingAnImageHoldsItForConfirmation)
{
    app(u"Applications/Alpha.app"_s, u"com.example.alpha"_s);
    scan();
    AppState &s = state();
    // A message from an earlier operation is set to show that choosing an image leaves it in
    // place; it is the outcome of a confirmation that replaces it.
    s.setSuccessMessage(u"之前的结果"_s);
    const AppIconRecord alpha = scanned(u"com.example.alpha"_s);
    const QString image = png(u"choice.png"_s, Qt::blue, 300);
    panels.answer(image);
    s.chooseReplacementIcon(alpha);

    ASSERT_TRUE(s.pendingIconReplacement());
    const PendingIconReplacement pending = *s.pendingIconReplacement();
    EXPECT_EQ(pending.app, alpha);
    EXPECT_EQ(pending.sourceURL, image);
    ASSERT_TRUE(pending.image.hasBitmap());
    // The image is held at the size of the file, 300 pixels, and not scaled down while it waits
    // for the confirmation.
    EXPECT_EQ(pending.image.largestBitmap().width(), 300);
    EXPECT_EQ(s.successMessage(), u"之前的结果"_s);
    EXPECT_FALSE(s.lastErrorMessage());
    EXPECT_TRUE(s.operationLog().isEmpty());
    EXPECT_EQ(panels.requests(),
              (QList<ScriptedPanels::Request>{{ScriptedPanels::Kind::openImageFile, chooseMessage, {}}}));

    // A second choice replaces the first with a new identity.
    panels.answer(png(u"other.png"_s, Qt::green));
    // Each choice gets its own id even for the same application, so two pending values in a row
    // can be told apart.
    s.chooseReplacementIcon(alpha);
    ASSERT_TRUE(s.pendingIconReplacement());
    EXPECT_NE(s.pendingIconReplacement()->id, pending.id);
    // Two choices were made and the support folder still does not exist: nothing is written before
    // the confirmation.
    EXPECT_FALSE(QFileInfo::exists(supportDirectory));
}

TEST_F(AppStateReplacementTest, AChosenFileThatIsNoImageIsReportedWithoutALogEntry)
{
    app(u"Applications/Alpha.app"_s, u"com.example.alpha"_s);
    scan();
    AppState &s = state();
    // The name ends in .png but the content is text, so the file has to be judged by its content.
    panels.answer(temp.writeFile(u"fake.png"_s, "just text"));
    s.chooseReplacementIcon(scanned(u"com.example.alpha"_s));
    EXPECT_EQ(s.lastErrorMessage(), cannotLoadText);
    EXPECT_FALSE(s.pendingIconReplacement());
    EXPECT_TRUE(s.operationLog().isEmpty());
    // The log on disk is checked as well as the one in memory. A failed choice has not touched the
    // application, so it is shown to the user but leaves no trace in the history.
    EXPECT_TRUE(store().loadOperationLog().isEmpty());
}

TEST_F(AppStateReplacementTest, ACancelledPanelChangesNothing)
{
    app(u"Applications/Alpha.app"_s, u"com.example.alpha"_s);
    scan();
    AppState &s = state();
    // The spies are created after the scan, so they count what the cancelled choice does. Since
    // the setters notify even when the value stays the same, a count of 0 means that neither
    // property was assigned at all.
    QSignalSpy pending(&s, &AppState::pendingIconReplacementChanged);
    QSignalSpy failure(&s, &AppState::lastErrorMessageChanged);
    panels.cancelNext();
    s.chooseReplacementIcon(scanned(u"com.example.alpha"_s));
    EXPECT_EQ(pending.count(), 0);
    EXPECT_EQ(failure.count(), 0);
    EXPECT_FALSE(s.successMessage());
    EXPECT_TRUE(s.operationLog().isEmpty());
    EXPECT_EQ(panels.requests().size(), 1);
}

TEST_F(AppStateReplacementTest, ConfirmingSetsTheIconKeepsACopyAndSavesTheRecord)
{
    const QString alphaPath = app(u"Applications/Alpha.app"_s, u"com.example.alpha"_s, Qt::red);
    scan();
    AppState &s = state();
    // Taken before the replacement, for comparison with the entry afterwards and because the log
    // has to name the application as it was.
    const AppIconRecord alpha = scanned(u"com.example.alpha"_s);
    const QString image = png(u"blue.png"_s, Qt::blue);
    QSignalSpy appsSpy(&s, &AppState::appsChanged);
    // The lower bound lies one second back, so a saved time that was rounded down still passes.
    const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-1);
    replace(alpha, image);

    EXPECT_FALSE(s.pendingIconReplacement());
    EXPECT_EQ(s.successMessage(), u"已替换 Alpha 的图标。Dock 或 Finder 可能需要刷新缓存。"_s);
    EXPECT_FALSE(s.lastErrorMessage());
    EXPECT_TRUE(hasCustomIcon(alphaPath));
    EXPECT_EQ(shownColor(alphaPath), QColor(Qt::blue));

    const QStringList copies = storedIconFiles();
    ASSERT_EQ(copies.size(), 1);
    // The stored name is the bundle identifier, a dash and twelve lowercase hexadecimal digits.
    // The next check compares the whole content, so the copy is the chosen file byte for byte and
    // not a newly encoded image.
    EXPECT_TRUE(QRegularExpression(u"^com\\.example\\.alpha-[0-9a-f]{12}\\.png$"_s).match(copies.first()).hasMatch())
        << copies.first().toStdString();
    EXPECT_EQ(temp.readFile(u"support/Icons/"_s + copies.first()), temp.readFile(u"blue.png"_s));

    const std::optional<IconReplacement> saved = storedRecord(u"com.example.alpha"_s);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->appPath, alphaPath);
    EXPECT_EQ(saved->appVersion, u"1.0"_s);
    EXPECT_EQ(saved->source, IconReplacementSource::custom);
    EXPECT_EQ(saved->displayName, u"自定义图标"_s);
    EXPECT_FALSE(saved->themeID);
    EXPECT_EQ(saved->iconFileName, copies.first());
    EXPECT_GE(saved->appliedAt, before);
    EXPECT_LE(saved->appliedAt, QDateTime::currentDateTimeUtc());
    // Read after the icon was set: the bundle is no candidate for re-applying.
    ASSERT_TRUE(saved->appModificationDate);
    // Setting the icon changes the bundle, so a time read before that would make the application
    // look modified later. The limit of 1000 ms matches the tolerance of the re-apply check, which
    // ignores a difference of exactly one second.
    EXPECT_LE(qAbs(saved->appModificationDate->msecsTo(QFileInfo(alphaPath).lastModified())), 1000);

    // The list is published once for the whole operation, although status, replacement, date and
    // picture of the entry all change.
    EXPECT_EQ(appsSpy.count(), 1);
    const AppIconRecord marked = scanned(u"com.example.alpha"_s);
    EXPECT_EQ(marked.compatibility, CompatibilityStatus::mayNeedRefresh);
    // The entry carries the same record as the store, so no scan is needed to bring the two
    // together.
    EXPECT_EQ(marked.replacement, saved);
    EXPECT_FALSE(marked.appliedThemeName);
    EXPECT_EQ(marked.lastAppliedAt, saved->appliedAt);
    EXPECT_NE(marked.icon, alpha.icon); // the picture now on the bundle, without a rescan
    EXPECT_TRUE(s.reapplyCandidates().isEmpty());

    expectLastEntry(OperationLogAction::replaceCustom, OperationLogResult::success, alpha, *s.successMessage());
    // The log in memory equals the one read back from disk, so the entry was saved and not just
    // shown.
    EXPECT_EQ(s.operationLog(), store().loadOperationLog());
    EXPECT_TRUE(runner->runs.isEmpty());
}

TEST_F(AppStateReplacementTest, ConfirmingOverAThemeRecordMakesItCustom)
{
    const QString alphaPath = app(u"Applications/Alpha.app"_s, u"com.example.alpha"_s);
    // The record is saved before the scan, because the scan is what attaches stored records to the
    // list entries.
    store().saveReplacement(record(u"com.example.alpha"_s, alphaPath, IconReplacementSource::theme));
    scan();
    ASSERT_EQ(scanned(u"com.example.alpha"_s).appliedThemeName, u"Black Mono"_s);
    replace(scanned(u"com.example.alpha"_s), png(u"blue.png"_s, Qt::blue));

    const std::optional<IconReplacement> saved = storedRecord(u"com.example.alpha"_s);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->source, IconReplacementSource::custom);
    // The saved record must lose what belonged to the theme: source, display name and theme id are
    // replaced together. A leftover id would keep the theme's name on the application.
    EXPECT_EQ(saved->displayName, u"自定义图标"_s);
    EXPECT_FALSE(saved->themeID);
    EXPECT_FALSE(scanned(u"com.example.alpha"_s).appliedThemeName);
    EXPECT_EQ(scanned(u"com.example.alpha"_s).replacement, saved);
}

TEST_F(AppStateReplacementTest, ConfirmingTheSameFileTwiceReusesTheStoredCopy)
{
    app(u"Applications/Alpha.app"_s, u"com.example.alpha"_s);
    scan();
    const QString image = png(u"blue.png"_s, Qt::blue);
    replace(scanned(u"com.example.alpha"_s), image);
    // Copied out before the second confirmation, which overwrites the stored record.
    const IconReplacement first = *storedRecord(u"com.example.alpha"_s);
    replace(scanned(u"com.example.alpha"_s), image);
    const IconReplacement second = *storedRecord(u"com.example.alpha"_s);
    EXPECT_EQ(second.iconFileName, first.iconFileName);
    EXPECT_GE(second.appliedAt, first.appliedAt);
    // The same content under the same identifier leads to the same file name, so the second run
    // leaves one copy. It is still logged as an operation of its own, which makes two entries.
    EXPECT_EQ(storedIconFiles().size(), 1);
    EXPECT_EQ(state().operationLog().size(), 2);
}

TEST_F(AppStateReplacementTest, ConfirmingAfterTheFileWasDeletedFailsAsUnreadable)
{
    const QString alphaPath = app(u"Applications/Alpha.app"_s, u"com.example.alpha"_s);
    scan();
    AppState &s = state();
    const AppIconRecord alpha = scanned(u"com.example.alpha"_s);
    const QString image = png(u"blue.png"_s, Qt::blue);
    panels.answer(image);
    s.chooseReplacementIcon(alpha);
    // The file disappears between choice and confirmation. The pending value still holds the
    // loaded image, but the confirmation needs the file itself for the copy, so it has to fail as
    // unreadable.
    ASSERT_TRUE(QFile::remove(image));
    s.confirmIconReplacement(*s.pendingIconReplacement());

    EXPECT_FALSE(s.pendingIconReplacement());
    EXPECT_EQ(s.lastErrorMessage(), cannotLoadText);
    EXPECT_FALSE(s.successMessage());
    expectLastEntry(OperationLogAction::replaceCustom, OperationLogResult::failure, alpha, cannotLoadText);
    EXPECT_FALSE(hasCustomIcon(alphaPath));
    EXPECT_FALSE(storedRecord(u"com.example.alpha"_s));
    // Neither a copy, a record nor an icon on the bundle may remain, and the list entry must equal
    // the one taken before.
    EXPECT_TRUE(storedIconFiles().isEmpty());
    EXPECT_EQ(scanned(u"com.example.alpha"_s), alpha);
}

TEST_F(AppStateReplacementTest, AWorkspaceRefusalIsReportedAndLeavesStoreAndListAsTheyWere)
{
    const QString locked = app(u"Applications/Locked.app"_s, u"com.example.locked"_s);
    // Made read-only before the scan, so that the listed entry already reflects it.
    makeReadOnly(locked);
    const QString system = app(u"System/Applications/System.app"_s, u"com.example.system"_s);
    scan();
    AppState &s = state();
    // Two kinds of refusal are covered: a bundle without write permission and one below the
    // system's application folder. Both must end with the same message, and the pending value is
    // cleared even though the replacement failed.
    for (const QString &identifier : {u"com.example.locked"_s, u"com.example.system"_s}) {
        SCOPED_TRACE(identifier.toStdString());
        const AppIconRecord target = scanned(identifier);
        replace(target, png(u"blue.png"_s, Qt::blue));
        EXPECT_FALSE(s.pendingIconReplacement());
        EXPECT_EQ(s.lastErrorMessage(), applyFailedText);
        expectLastEntry(OperationLogAction::replaceCustom, OperationLogResult::failure, target, applyFailedText);
        EXPECT_FALSE(hasCustomIcon(target.path));
        EXPECT_FALSE(storedRecord(identifier));
        EXPECT_EQ(scanned(identifier), target);
    }
    EXPECT_FALSE(s.successMessage());
}

// When the record cannot be saved, the bundle gets the icon of its previous record back.
TEST_F(AppStateReplacementTest, ASaveFailurePutsThePreviousStoredIconBack)
{
    const QString alphaPath = app(u"Applications/Alpha.app"_s, u"com.example.alpha"_s, Qt::green);
    // The first replacement gives the bundle a record and a red icon to return to; its own icon is
    // green. If a failure restored the default instead of the previous icon, green would show up
    // in the colour check.
    scan();
    replace(scanned(u"com.example.alpha"_s), png(u"red.png"_s, Qt::red));
    // Scanned again so that the entry held in "before" is the one a scan delivers for the replaced
    // bundle.
    scan();
    const AppIconRecord before = scanned(u"com.example.alpha"_s);
    const std::optional<IconReplacement> previous = storedRecord(u"com.example.alpha"_s);
    ASSERT_TRUE(previous);
    ASSERT_EQ(shownColor(alphaPath), QColor(Qt::red));
    // The folder is frozen after the first replacement, which still had to write into it. Where
    // permissions do not stop the writing, the failure cannot be produced and the test is skipped.
    if (!freeze(supportDirectory))
        GTEST_SKIP() << "this machine cannot make a folder unwritable";

    AppState &s = state();
    // Clears the message of the first replacement, which would otherwise still be there when the
    // test checks that the failed one reports no success.
    s.setSuccessMessage(std::nullopt);
    // Read before the failing run: if one entry is stored, the log in memory must show two
    // afterwards and the file still one.
    const qsizetype storedEntries = store().loadOperationLog().size();
    replace(before, png(u"blue.png"_s, Qt::blue));

    ASSERT_TRUE(s.lastErrorMessage());
    EXPECT_FALSE(s.lastErrorMessage()->isEmpty());
    EXPECT_FALSE(s.successMessage());
    EXPECT_FALSE(s.pendingIconReplacement());
    EXPECT_EQ(shownColor(alphaPath), QColor(Qt::red));
    EXPECT_EQ(storedRecord(u"com.example.alpha"_s), previous);
    EXPECT_EQ(scanned(u"com.example.alpha"_s), before);
    // The log cannot be written either: the entry lives in memory only, at the front.
    expectLastEntry(OperationLogAction::replaceCustom, OperationLogResult::failure, before, *s.lastErrorMessage());
    EXPECT_EQ(s.operationLog().size(), storedEntries + 1);
    EXPECT_EQ(store().loadOperationLog().size(), storedEntries);
}

TEST_F(AppStateReplacementTest, ASaveFailureWithoutAPreviousRecordRestoresTheDefaultIcon)
{
    const QString alphaPath = app(u"Applications/Alpha.app"_s, u"com.example.alpha"_s, Qt::green);
    scan();
    // The folder for the copies has to exist before the freeze, because it could not be created
    // afterwards. This lets the copy succeed and moves the failure on to the saving of the record.
    temp.makeFolder(u"support/Icons"_s);
    if (!freeze(supportDirectory))
        GTEST_SKIP() << "this machine cannot make a folder unwritable";
    const AppIconRecord before = scanned(u"com.example.alpha"_s);
    replace(before, png(u"blue.png"_s, Qt::blue));

    ASSERT_TRUE(state().lastErrorMessage());
    // There is no earlier record to return to, so undoing means removing the custom icon; the
    // green of the bundle's own icon shows through again.
    EXPECT_FALSE(hasCustomIcon(alphaPath));
    EXPECT_EQ(shownColor(alphaPath), QColor(Qt::green));
    EXPECT_FALSE(storedRecord(u"com.example.alpha"_s));
    EXPECT_EQ(scanned(u"com.example.alpha"_s), before);
    // The copy was stored before the icon was set, and stays.
    EXPECT_EQ(storedIconFiles().size(), 1);
}

TEST_F(AppStateReplacementTest, AConfirmationForAnApplicationNoLongerListedStillSavesItsRecord)
{
    const QString alphaPath = app(u"Applications/Alpha.app"_s, u"com.example.alpha"_s);
    scan();
    AppState &s = state();
    const AppIconRecord alpha = scanned(u"com.example.alpha"_s);
    panels.answer(png(u"blue.png"_s, Qt::blue));
    s.chooseReplacementIcon(alpha);
    // Rewrites the identifier inside the bundle while the choice is pending. After the next scan
    // the same folder is listed as com.example.renamed, and the application held in the pending
    // value has no entry any more.
    BundleFactory::writeInfoPlist(alphaPath,
                                  {{u"CFBundleIdentifier"_s, u"com.example.renamed"_s},
                                   {u"CFBundleName"_s, u"Alpha"_s},
                                   {u"CFBundleShortVersionString"_s, u"1.0"_s}},
                                  PlistForm::xml);
    scan();
    const QList<AppIconRecord> listBefore = s.apps();
    ASSERT_FALSE(listed(u"com.example.alpha"_s));

    // The confirmation works from the application stored in the pending value: path and identifier
    // come from there, so the record is saved under the old identifier. With no entry to update,
    // the list has to stay exactly as it was.
    s.confirmIconReplacement(*s.pendingIconReplacement());
    EXPECT_EQ(s.successMessage(), u"已替换 Alpha 的图标。Dock 或 Finder 可能需要刷新缓存。"_s);
    EXPECT_TRUE(storedRecord(u"com.example.alpha"_s));
    EXPECT_EQ(s.apps(), listBefore);
    expectLastEntry(OperationLogAction::replaceCustom, OperationLogResult::success, alpha, *s.successMessage());
}

// The record is taken by value: a scan that replaces the list while the panel is open changes nothing for it.
TEST_F(AppStateReplacementTest, AScanEndingWhileThePanelIsOpenLeavesTheChoiceIntact)
{
    app(u"Applications/Alpha.app"_s, u"com.example.alpha"_s);
    scan();
    AppState &s = state();
    // This copy is the reference for later, since the list itself is replaced during the panel
    // call.
    const AppIconRecord alpha = scanned(u"com.example.alpha"_s);
    // The second argument runs while the panel is open. It adds a second application and completes
    // a scan there, so the list goes from one entry to two before the choice returns.
    panels.answer(png(u"blue.png"_s, Qt::blue), [&] {
        app(u"Applications/Beta.app"_s, u"com.example.beta"_s);
        ASSERT_TRUE(scanAndWait(s));
    });
    // The argument comes straight from the list that the scan in the callback is about to replace.
    // The pending value must still describe Alpha after that.
    s.chooseReplacementIcon(s.apps().first());

    EXPECT_EQ(s.apps().size(), 2);
    ASSERT_TRUE(s.pendingIconReplacement());
    EXPECT_EQ(s.pendingIconReplacement()->app, alpha);
    s.confirmIconReplacement(*s.pendingIconReplacement());
    EXPECT_EQ(scanned(u"com.example.alpha"_s).compatibility, CompatibilityStatus::mayNeedRefresh);
    // Beta entered the list after the choice began and must not receive the replacement, which has
    // to find its entry by identity and not by position.
    EXPECT_FALSE(scanned(u"com.example.beta"_s).replacement);
}

TEST_F(AppStateReplacementTest, RequestingARestoreNeedsASavedReplacement)
{
    const QString alphaPath = app(u"Applications/Alpha.app"_s, u"com.example.alpha"_s);
    app(u"Applications/Beta.app"_s, u"com.example.beta"_s);
    store().saveReplacement(record(u"com.example.alpha"_s, alphaPath));
    scan();
    AppState &s = state();
    // Beta has no saved record, so the request ends with a message and opens no confirmation. Like
    // an unreadable choice, this is not logged, because no operation was started.
    s.requestRestoreDefaultIcon(scanned(u"com.example.beta"_s));
    EXPECT_EQ(s.lastErrorMessage(), u"这个应用当前没有保存的替换配置。"_s);
    EXPECT_FALSE(s.pendingRestoreApp());
    EXPECT_TRUE(s.operationLog().isEmpty());

    // With a record the request just holds the application for confirmation; the icon is restored
    // by a separate call, and so nothing is logged here either.
    s.requestRestoreDefaultIcon(scanned(u"com.example.alpha"_s));
    EXPECT_EQ(s.pendingRestoreApp(), scanned(u"com.example.alpha"_s));
    EXPECT_TRUE(s.operationLog().isEmpty());
}

TEST_F(AppStateReplacementTest, RestoringRemovesTheIconAndTheRecordButKeepsTheCopy)
{
    const QString alphaPath = app(u"Applications/Alpha.app"_s, u"com.example.alpha"_s, Qt::green);
    scan();
    replace(scanned(u"com.example.alpha"_s), png(u"blue.png"_s, Qt::blue));
    AppState &s = state();
    // Looked up after the replacement, so that the entry carries its saved record. The request
    // made with it would be turned down otherwise.
    const AppIconRecord replaced = scanned(u"com.example.alpha"_s);
    s.requestRestoreDefaultIcon(replaced);
    s.restoreDefaultIcon(*s.pendingRestoreApp());

    EXPECT_EQ(s.successMessage(), u"已恢复 Alpha 的默认图标。"_s);
    EXPECT_FALSE(hasCustomIcon(alphaPath));
    // Green is the icon the bundle came with, so the restore shows the original again and not an
    // empty icon.
    EXPECT_EQ(shownColor(alphaPath), QColor(Qt::green));
    EXPECT_FALSE(storedRecord(u"com.example.alpha"_s));
    // The copy outlives its record: the restore deletes the record but leaves the image file in
    // the store.
    EXPECT_EQ(storedIconFiles().size(), 1);
    const AppIconRecord restored = scanned(u"com.example.alpha"_s);
    // The entry goes from "may need refresh" back to supported and loses replacement, theme name
    // and date together, without another scan.
    EXPECT_EQ(restored.compatibility, CompatibilityStatus::supported);
    EXPECT_FALSE(restored.replacement);
    EXPECT_FALSE(restored.appliedThemeName);
    EXPECT_FALSE(restored.lastAppliedAt);
    // The confirmation dialog clears the pending value, not the restore.
    EXPECT_TRUE(s.pendingRestoreApp());
    expectLastEntry(OperationLogAction::restoreDefault, OperationLogResult::success, replaced, *s.successMessage());
    EXPECT_TRUE(runner->runs.isEmpty());
}

TEST_F(AppStateReplacementTest, RestoringSucceedsWhenTheStoreLostTheRecordAndForAnyStatus)
{
    const QString alphaPath = app(u"Applications/Alpha.app"_s, u"com.example.alpha"_s);
    const QString lockedPath = app(u"Applications/Locked.app"_s, u"com.example.locked"_s);
    // The bundle is read-only during the scan and writable again before the restore. The listed
    // status therefore still says that permission is needed while the bundle accepts the change.
    makeReadOnly(lockedPath);
    ConfigurationStore configuration = store();
    configuration.saveReplacement(record(u"com.example.alpha"_s, alphaPath));
    configuration.saveReplacement(record(u"com.example.locked"_s, lockedPath));
    scan();
    ASSERT_EQ(scanned(u"com.example.locked"_s).compatibility, CompatibilityStatus::needsPermission);
    // Removed from the store after the scan, so the list entry still has a replacement that the
    // store no longer knows. The restore must treat the missing record as already removed and not
    // as an error.
    configuration.removeReplacement(u"com.example.alpha"_s);
    BundleFactory::makeWritable(lockedPath);

    AppState &s = state();
    for (const QString &identifier : {u"com.example.alpha"_s, u"com.example.locked"_s}) {
        SCOPED_TRACE(identifier.toStdString());
        s.restoreDefaultIcon(scanned(identifier));
        EXPECT_FALSE(s.lastErrorMessage());
        // The listed status does not block the attempt; the outcome on the bundle decides, and the
        // entry is supported afterwards in both cases.
        EXPECT_EQ(scanned(identifier).compatibility, CompatibilityStatus::supported);
        EXPECT_FALSE(scanned(identifier).replacement);
        EXPECT_FALSE(storedRecord(identifier));
    }
}

TEST_F(AppStateReplacementTest, ARefusedRestoreIsReportedAndKeepsTheRecord)
{
    const QString lockedPath = app(u"Applications/Locked.app"_s, u"com.example.locked"_s);
    store().saveReplacement(record(u"com.example.locked"_s, lockedPath));
    // Stays read-only this time, so the restore itself is refused.
    makeReadOnly(lockedPath);
    scan();
    AppState &s = state();
    const AppIconRecord locked = scanned(u"com.example.locked"_s);
    s.restoreDefaultIcon(locked);
    EXPECT_EQ(s.lastErrorMessage(), restoreFailedText);
    EXPECT_FALSE(s.successMessage());
    // The record is kept when the bundle refuses the restore. Dropping it would leave an
    // application that may still show the replaced icon without an entry to restore it from.
    EXPECT_TRUE(storedRecord(u"com.example.locked"_s));
    EXPECT_EQ(scanned(u"com.example.locked"_s), locked);
    expectLastEntry(OperationLogAction::restoreDefault, OperationLogResult::failure, locked, restoreFailedText);
}

TEST_F(AppStateReplacementTest, CancellingDropsThePendingReplacementSilently)
{
    app(u"Applications/Alpha.app"_s, u"com.example.alpha"_s);
    scan();
    AppState &s = state();
    panels.answer(png(u"blue.png"_s, Qt::blue));
    s.chooseReplacementIcon(scanned(u"com.example.alpha"_s));
    ASSERT_TRUE(s.pendingIconReplacement());
    // Cancelling clears the pending value and nothing else: no message, no log entry, and no
    // folder for copies, since a copy is first made on confirmation.
    s.cancelIconReplacement();
    EXPECT_FALSE(s.pendingIconReplacement());
    EXPECT_FALSE(s.successMessage());
    EXPECT_FALSE(s.lastErrorMessage());
    EXPECT_TRUE(s.operationLog().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(supportDirectory + u"/Icons"_s));
}

} // namespace
