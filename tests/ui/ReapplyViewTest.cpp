/*
 * Exercises the reapply screen from outside. A test writes bundles and saved records, scans so
 * that the state learns of them, shows the view, and compares its counters, orphan notice, repair
 * panel and recent operations with what was set up. Records are saved before the scan, and the
 * view is built after it. Presses go through the buttons' object names. Refreshes of the repair
 * panel and the counters can be queued, so settle() comes between a change and the next look at
 * them.
 */
#include "ui/kit/DesignToken.h"
#include "ui/kit/ElidedLabel.h"
#include "ui/kit/InfoBox.h"
#include "ui/kit/MetricCard.h"
#include "ui/kit/StandardColor.h"
#include "ui/kit/StyledButton.h"
#include "ui/reapply/EmptyOperationLogView.h"
#include "ui/reapply/OperationLogListBox.h"
#include "ui/reapply/OrphanNotice.h"
#include "ui/reapply/ReapplyCandidateRow.h"
#include "ui/reapply/ReapplyRepairPanel.h"
#include "ui/reapply/ReapplyView.h"
#include "ui/reapply/RecentOperationsPanel.h"
#include "ui/AccessibilityAudit.h"
#include "ui/WidgetPicture.h"

#include "services/ConfigurationStoreError.h"
#include "state/StateFixture.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace sorvella;
using namespace sorvella::testing;
using namespace Qt::StringLiterals;

namespace {

// Prepares the kinds of record the screen tells apart: up to date, saved for another version,
// lacking its stored copy, and orphaned. The helpers change only the disk, so each test decides
// when to scan and when to show the view.
class ReapplyViewTest : public StateFixture
{
protected:
    // An installed application "App<n>" with a saved record of its current
    // version and path whose stored copy has the colour, or is gone.
    QString appWithRecord(int n, std::optional<QColor> copyColor, const QString &savedVersion = u"1.0"_s)
    {
        // The number ties the parts together: 1 gives App1.app, the identifier com.example.app1
        // and the source image copy-1.png.
        const QString identifier = identifierOf(n);
        // Red is not used for a stored copy in these tests, so a bundle that later shows blue must
        // have received its icon from the store.
        const QString path = app(u"Applications/App"_s + QString::number(n) + u".app"_s, identifier, Qt::red);
        IconReplacement saved = record(identifier, path);
        // A value other than the default 1.0, such as 0.9, makes the record differ from the
        // installed application and turns it into a repair candidate.
        saved.appVersion = savedVersion;
        if (copyColor) {
            saved.iconFileName =
                store().copyIconIntoStore(png(u"copy-"_s + QString::number(n) + u".png"_s, *copyColor), identifier);
        } else {
            // Nothing writes a file of this name, so the record points at a copy that does not
            // exist and the row's reason becomes the missing icon file.
            saved.iconFileName = identifier + u"-deleted.png"_s;
        }
        store().saveReplacement(saved);
        return path;
    }
    static QString identifierOf(int n) { return u"com.example.app"_s + QString::number(n); }

    // The records share one path at which no bundle is made, but their identifiers differ, from
    // com.example.removed1 up to the count. The store is keyed by identifier, so each stays a
    // separate entry.
    void orphanedRecords(int count)
    {
        for (int n = 1; n <= count; ++n)
            store().saveReplacement(record(u"com.example.removed"_s + QString::number(n), u"/gone/App.app"_s));
    }

    // The view as the workspace shows it.
    std::unique_ptr<ReapplyView> shownView()
    {
        auto view = std::make_unique<ReapplyView>(&state());
        view->resize(760, 900);
        // Showing is required: isVisible() is false for the parts of a hidden window, and click()
        // insists on a visible button.
        view->show();
        settle(); // the layouts of the parts filled in as the screen was built
        return view;
    }

    // Lets a refresh that several changes asked for run, then the layouts it changed.
    static void settle() { QTest::qWait(20); }

    // The order is saved records, needing repair, target gone, open to applying, skipped for
    // protection. Tests pick by position, so at(1) is the number of repairs and at(2) the number
    // of orphans.
    static QStringList counterValues(const ReapplyView &view)
    {
        QStringList values;
        for (const MetricCard *card : view.counters())
            values.append(card->value());
        return values;
    }

    // A failed ASSERT leaves only this function, so after a missing or disabled button the failure
    // is recorded but the calling test runs on. ASSERT also needs the void return type.
    static void click(const QWidget &within, const QString &objectName)
    {
        auto *button = within.findChild<QPushButton *>(objectName);
        ASSERT_TRUE(button) << objectName.toStdString();
        ASSERT_TRUE(button->isVisible() && button->isEnabled()) << objectName.toStdString();
        button->click();
    }

    static QString reasonOf(const ReapplyCandidateRow *row)
    {
        return row->findChild<ElidedLabel *>(u"candidateReason"_s)->text();
    }

    // Over the white workspace column, as the window shows the screen.
    static void savePictureOf(QWidget &view, const QString &name)
    {
        QImage picture(view.size(), QImage::Format_ARGB32);
        picture.fill(DesignToken::panel());
        // The flags leave out DrawWindowBackground, so the view does not paint its own window
        // background over the panel colour filled in above.
        view.render(&picture, QPoint(), QRegion(), QWidget::DrawChildren);
        savePicture(picture, name);
    }
};

TEST_F(ReapplyViewTest, WithoutRecordsShowsZerosAndReapplyAllReportsThatNothingIsSaved)
{
    app(u"Applications/Tool.app"_s, u"com.example.tool"_s);
    scan();
    const auto view = shownView();
    savePictureOf(*view, u"reapply-empty"_s);

    // The scan finds one ordinary application. It counts as open to applying although it has no
    // record, hence the single 1 in fourth place.
    EXPECT_EQ(counterValues(*view), (QStringList{u"0"_s, u"0"_s, u"0"_s, u"1"_s, u"0"_s}));
    QStringList labels;
    for (const MetricCard *card : view->counters())
        labels.append(card->label());
    EXPECT_EQ(labels, (QStringList{u"已保存配置"_s, u"需要修复"_s, u"目标已不存在"_s, u"可尝试应用"_s, u"系统保护跳过"_s}));
    EXPECT_FALSE(view->orphanNotice()->isVisible());
    EXPECT_FALSE(view->repairPanel()->isVisible());
    EXPECT_TRUE(view->recentOperations()->emptyView()->isVisible());
    EXPECT_EQ(namelessAccessibleItems(view.get()), QStringList());

    // The button has to be enabled even with nothing saved, since click() checks for that; the
    // refusal comes as a message instead of a question.
    click(*view, u"reapplyAllButton"_s);
    EXPECT_EQ(state().lastErrorMessage(), u"当前没有已保存的图标配置。"_s);
    EXPECT_FALSE(state().isReapplyConfirmationPresented());
}

TEST_F(ReapplyViewTest, UnchangedRecordsShowNeitherNoticeNorRepairPanel)
{
    appWithRecord(1, QColor(Qt::blue));
    appWithRecord(2, QColor(Qt::green));
    scan();
    const auto view = shownView();

    // Both records agree with their bundles in version and path and their copies exist, so 2 are
    // saved and none needs repair or has lost its target.
    EXPECT_EQ(counterValues(*view).mid(0, 3), (QStringList{u"2"_s, u"0"_s, u"0"_s}));
    EXPECT_FALSE(view->orphanNotice()->isVisible());
    EXPECT_FALSE(view->repairPanel()->isVisible());
    EXPECT_FALSE(view->findChild<ElidedLabel *>(u"repairHeading"_s)->isVisible());

    click(*view, u"reapplyAllButton"_s);
    EXPECT_TRUE(state().isReapplyConfirmationPresented());
}

TEST_F(ReapplyViewTest, ReasonsAreOrangeOnlyForAMissingIconFile)
{
    // Going through the enum's cases means that a newly added reason is expected to be muted
    // unless it is named here.
    for (const ReapplyReason reason : allCases<ReapplyReason>()) {
        SCOPED_TRACE(rawText(reason).toStdString());
        const QColor expected =
            reason == ReapplyReason::iconFileMissing ? StandardColor::orange() : DesignToken::muted();
        EXPECT_EQ(ReapplyCandidateRow::reasonColor(reason), expected);
    }
}

TEST_F(ReapplyViewTest, MissingIconFileIsListedInOrangeAndItsReapplyReportsTheMissingCopy)
{
    const QString path = appWithRecord(1, std::nullopt);
    scan();
    const auto view = shownView();
    savePictureOf(*view, u"reapply-missing-icon"_s);

    ASSERT_TRUE(view->repairPanel()->isVisible());
    const QList<ReapplyCandidateRow *> rows = view->repairPanel()->rows();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.first()->findChild<ElidedLabel *>(u"candidateName"_s)->text(), u"App1"_s);
    EXPECT_EQ(reasonOf(rows.first()), u"图标文件缺失"_s);
    EXPECT_EQ(rows.first()->findChild<ElidedLabel *>(u"candidateReason"_s)->colour(), StandardColor::orange());
    EXPECT_EQ(counterValues(*view).at(1), u"1"_s);

    // The row's button reapplies at once, without the confirmation that the button for all records
    // asks for.
    click(*rows.first(), u"reapplyCandidateButton"_s);
    settle();
    EXPECT_EQ(state().lastErrorMessage(),
              u"重新应用 App1 失败："_s
                  + ConfigurationStoreError::description(ConfigurationStoreError::Code::missingStoredIcon));
    EXPECT_FALSE(hasCustomIcon(path));
    // Pointers are compared: after the failed attempt the panel still holds the same row, so the
    // candidate stays available for another try.
    EXPECT_EQ(view->repairPanel()->rows(), rows);
}

TEST_F(ReapplyViewTest, ReapplyingAnUpdatedApplicationPutsItsIconBackAndRemovesOnlyItsRow)
{
    const QString first = appWithRecord(1, QColor(Qt::blue), u"0.9"_s);
    appWithRecord(2, QColor(Qt::green), u"0.8"_s);
    scan();
    const auto view = shownView();
    savePictureOf(*view, u"reapply-two-candidates"_s);

    // The pointers are copied because the panel's own list shrinks below. Once the first icon is
    // back, rows.at(0) must no longer be used, while rows.at(1) has to stay valid for the second
    // press.
    QList<ReapplyCandidateRow *> rows = view->repairPanel()->rows();
    ASSERT_EQ(rows.size(), 2);
    // Rows follow the order of the state's candidates. The first has to be App1, because the
    // success message and the blue icon checked below belong to it.
    EXPECT_EQ(rows.at(0)->candidate().id, state().reapplyCandidates().at(0).id);
    for (const ReapplyCandidateRow *row : rows) {
        EXPECT_EQ(reasonOf(row), u"应用版本已变化"_s);
        EXPECT_EQ(row->findChild<ElidedLabel *>(u"candidateReason"_s)->colour(), DesignToken::muted());
    }
    EXPECT_EQ(namelessAccessibleItems(view.get()), QStringList());

    click(*rows.at(0), u"reapplyCandidateButton"_s);
    settle();
    EXPECT_EQ(state().successMessage(), u"已重新应用 App1 的图标。"_s);
    savePictureOf(*view, u"reapply-after-one-reapplied"_s);
    EXPECT_EQ(shownColor(first), QColor(Qt::blue));
    ASSERT_EQ(view->repairPanel()->rows().size(), 1);
    EXPECT_EQ(view->repairPanel()->rows().first(), rows.at(1)); // the other row is kept as it was
    // The repair counter follows the rows: 2 candidates at first, 1 after this press and 0 after
    // the next, when the whole panel hides.
    EXPECT_EQ(counterValues(*view).at(1), u"1"_s);

    click(*rows.at(1), u"reapplyCandidateButton"_s);
    settle();
    EXPECT_FALSE(view->repairPanel()->isVisible());
    EXPECT_EQ(counterValues(*view).at(1), u"0"_s);
}

TEST_F(ReapplyViewTest, OrphanedRecordsShowTheNoticeAndTheirCleanupKeepsABackup)
{
    appWithRecord(1, QColor(Qt::blue));
    orphanedRecords(3);
    scan();
    const auto view = shownView();
    savePictureOf(*view, u"reapply-orphans"_s);

    ASSERT_TRUE(view->orphanNotice()->isVisible());
    const InfoBox *box = view->orphanNotice()->infoBox();
    EXPECT_EQ(box->symbolName(), u"exclamationmark.triangle"_s);
    EXPECT_EQ(box->title(), u"有 3 条配置找不到目标应用"_s);
    EXPECT_EQ(box->message(), u"这些应用可能已被卸载或移动。配置会保留在本地备份中，不会自动删除。"_s);
    // The first counter leaves the orphans out: the store holds 1 + 3 = 4 records, yet it shows 1
    // and the third counter shows 3.
    EXPECT_EQ(counterValues(*view).mid(0, 3), (QStringList{u"1"_s, u"0"_s, u"3"_s}));
    EXPECT_EQ(namelessAccessibleItems(view.get()), QStringList());

    click(*view, u"cleanupOrphansButton"_s);
    EXPECT_TRUE(state().isOrphanCleanupConfirmationPresented());
    EXPECT_EQ(store().loadReplacements().size(), 4); // the button only asks

    // What the window's confirmation does.
    state().cleanupOrphanedReplacements();
    settle();
    const QStringList backups = QDir(store().backupsDirectory()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_EQ(backups.size(), 1);
    // The backup folder can be opened as a configuration store of its own. It still holds all 4
    // records, so the backup reflects the store before the 3 orphans were dropped.
    EXPECT_EQ(ConfigurationStore(store().backupsDirectory() + u'/' + backups.first()).loadReplacements().size(), 4);
    // Comparing the keys and not just their number makes sure that the record left over is the one
    // whose application still exists.
    EXPECT_EQ(store().loadReplacements().keys(), QStringList{identifierOf(1)});
    savePictureOf(*view, u"reapply-after-cleanup"_s);
    EXPECT_FALSE(view->orphanNotice()->isVisible());
    EXPECT_EQ(counterValues(*view).at(2), u"0"_s);
    EXPECT_EQ(view->recentOperations()->listBox()->rows().size(), 1);
}

TEST_F(ReapplyViewTest, ProtectedApplicationWithARecordCountsTwiceAndCanBeReapplied)
{
    const QString identifier = u"com.example.system"_s;
    const QString path = app(u"System/Applications/Mail.app"_s, identifier);
    IconReplacement saved = record(identifier, path);
    saved.appVersion = u"0.1"_s;
    store().saveReplacement(saved);
    scan();
    ASSERT_TRUE(listed(identifier)->isProtected());
    const auto view = shownView();

    // The record counts as saved and, with version 0.1, as needing repair, while its bundle counts
    // as protected. The zero in fourth place shows that a protected application is not counted as
    // open to applying.
    EXPECT_EQ(counterValues(*view), (QStringList{u"1"_s, u"1"_s, u"0"_s, u"0"_s, u"1"_s}));
    ASSERT_EQ(view->repairPanel()->rows().size(), 1);
    const auto *button = view->repairPanel()->rows().first()->findChild<QPushButton *>(u"reapplyCandidateButton"_s);
    // Protection takes the application out of the fourth counter but does not disable the button
    // in its own row.
    EXPECT_TRUE(button->isEnabled());
}

TEST_F(ReapplyViewTest, MaintenanceButtonsReachTheirOperations)
{
    scan();
    const auto view = shownView();

    click(*view, u"refreshCacheButton"_s);
    // Comparing whole lists fixes the order as well: Dock comes before Finder, and neither the
    // scan nor the view has started another process.
    EXPECT_EQ(runner->runs, (QList<RecordingProcessRunner::Run>{{u"/usr/bin/killall"_s, {u"Dock"_s}},
                                                                 {u"/usr/bin/killall"_s, {u"Finder"_s}}}));
    EXPECT_EQ(view->recentOperations()->listBox()->rows().size(), 1);

    click(*view, u"openConfigurationFolderButton"_s);
    EXPECT_EQ(revealer->revealed, QStringList{state().configurationFolderPath()});

    // Two presses start two scans; the button stays enabled.
    click(*view, u"rescanButton"_s);
    EXPECT_TRUE(state().isScanning());
    click(*view, u"rescanButton"_s);
    // Overlapping scans must still come to an end and may not leave the state scanning for good.
    EXPECT_TRUE(waitUntilScanFinished(state()));
}

TEST_F(ReapplyViewTest, RefreshesWhatTheDiskSaysWhenTheStateIsPublishedAgain)
{
    appWithRecord(1, QColor(Qt::blue));
    scan();
    const auto view = shownView();
    EXPECT_FALSE(view->repairPanel()->isVisible());

    // The stored copy disappears and the list is re-published.
    QFile::remove(store().storedIconURL(*listed(identifierOf(1))->replacement->iconFileName));
    // Both lists are set to the values they already have. The application and its record are
    // unchanged, so publishing alone has to make the view look at the stored file again.
    state().setApps(state().apps());
    state().setOperationLog(state().operationLog());
    settle();

    ASSERT_TRUE(view->repairPanel()->isVisible());
    EXPECT_EQ(reasonOf(view->repairPanel()->rows().first()), u"图标文件缺失"_s);
}

} // namespace
