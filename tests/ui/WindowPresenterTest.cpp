/*
 * Runs the real main window over a real state object and checks how its presenter turns state
 * fields into dialogs. The tests set a field, or call the state method that sets it, then ask the
 * fixture's presented() for the active modal dialog; presented() drains the event loop first, so
 * dialogs that have just opened or closed are already accounted for. A dismissal is expected to
 * clear its field and let the next waiting dialog appear. Applications, saved records and broken
 * files must be in place before showWindow(), because the launch scan runs there and decides what
 * state the window starts with.
 */
#include "ui/AccessibilityAudit.h"
#include "ui/WindowFixture.h"
#include "ui/main/IconReplacementPreviewSheet.h"
#include "ui/main/WindowPresenter.h"

#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

#include <functional>

using namespace sorvella;
using namespace sorvella::testing;
using namespace Qt::StringLiterals;

namespace {

class WindowPresenterTest : public WindowFixture
{
protected:
    // Builds a pending replacement without going through the file chooser: a blue picture is
    // written to disk, then loaded back from that same path, so the path and the image held by the
    // result agree.
    PendingIconReplacement pendingFor(const AppIconRecord &app)
    {
        const QString image = png(u"chosen.png"_s, Qt::blue);
        return PendingIconReplacement(app, image, IconImage::fromImage(QImage(image)));
    }
};

// One row of the dismissal table: how to set the field, how to tell that it is set, and what the
// resulting dialog must look like.
struct Presentation
{
    const char *name;
    // Receives the scanned application as well, although only the restore row needs it; the other
    // rows ignore the second argument.
    std::function<void(AppState &, const AppIconRecord &)> raise;
    std::function<bool(const AppState &)> isRaised;
    QString dialogName;
    // Compared only when the dialog is a QMessageBox, so the sheet rows leave the title and
    // message empty.
    QString title;   // alerts only
    QString message; // alerts only
    // The button that declines or merely acknowledges, so pressing it must not start an operation.
    QString buttonName;
};

// The numeric value appears in the failure trace: 0 is the button, 1 is Escape and 2 is closing
// the dialog.
enum class Dismissal { button, escape, closeButton };

} // namespace

// Ten presentations times three dismissals give thirty rounds on one window. The rounds share the
// state, so a field left set by one would show up in the next.
TEST_F(WindowPresenterTest, EachPresentationAppearsFromItsFieldAndEveryDismissalClearsIt)
{
    // Registered before the window is shown so that the launch scan finds it and apps().value(0)
    // is Alpha rather than a default-constructed record.
    app(u"Applications/Alpha.app"_s, u"com.example.alpha"_s);
    showWindow();
    const AppIconRecord alpha = state().apps().value(0);
    const PendingIconReplacement pending = pendingFor(alpha);
    const IconTheme theme = IconTheme::samples().first();

    // The rows set the fields directly, skipping the request methods, so the counts in the texts
    // read 0: nothing is saved in this test. The "empty error" row separates an optional holding
    // an empty string from an unset one: the former must still raise the alert, with an empty
    // message. The two theme rows and the icon replacement row are sheets, hence the empty title
    // and message.
    const QList<Presentation> presentations = {
        {"error", [](AppState &s, auto &) { s.setLastErrorMessage(u"写入失败。"_s); },
         [](const AppState &s) { return s.lastErrorMessage().has_value(); }, u"operationFailedAlert"_s,
         u"操作未完成"_s, u"写入失败。"_s, u"acknowledgeButton"_s},
        {"empty error", [](AppState &s, auto &) { s.setLastErrorMessage(QString()); },
         [](const AppState &s) { return s.lastErrorMessage().has_value(); }, u"operationFailedAlert"_s,
         u"操作未完成"_s, QString(), u"acknowledgeButton"_s},
        {"success", [](AppState &s, auto &) { s.setSuccessMessage(u"已完成。"_s); },
         [](const AppState &s) { return s.successMessage().has_value(); }, u"operationDoneAlert"_s, u"操作完成"_s,
         u"已完成。"_s, u"acknowledgeButton"_s},
        {"reapply prompt", [](AppState &s, auto &) { s.setShouldPromptReapply(true); },
         [](const AppState &s) { return s.shouldPromptReapply(); }, u"reapplyPromptAlert"_s,
         u"检测到需要重新应用"_s, u"有 0 个应用的版本、文件或图标缓存发生变化。"_s, u"laterButton"_s},
        {"reapply all", [](AppState &s, auto &) { s.setIsReapplyConfirmationPresented(true); },
         [](const AppState &s) { return s.isReapplyConfirmationPresented(); }, u"reapplyAllConfirmation"_s,
         u"确认重新应用全部图标"_s, u"将尝试重新应用 0 个已保存配置，系统保护或权限不足的应用可能会失败。"_s,
         u"cancelButton"_s},
        {"restore", [](AppState &s, const AppIconRecord &a) { s.setPendingRestoreApp(a); },
         [](const AppState &s) { return s.pendingRestoreApp().has_value(); }, u"restoreConfirmation"_s,
         u"确认恢复默认图标"_s, u"将移除当前应用的自定义图标和保存配置，此操作不会删除应用本身。"_s,
         u"cancelButton"_s},
        {"orphan cleanup", [](AppState &s, auto &) { s.setIsOrphanCleanupConfirmationPresented(true); },
         [](const AppState &s) { return s.isOrphanCleanupConfirmationPresented(); }, u"orphanCleanupConfirmation"_s,
         u"清理孤立配置？"_s, u"将删除 0 条找不到目标应用的历史配置，不会删除图标文件或备份。"_s, u"cancelButton"_s},
        {"theme plan", [theme](AppState &s, auto &) { s.setPendingThemePlan(ThemeApplicationPlan(theme, {}, {}, {})); },
         [](const AppState &s) { return s.pendingThemePlan().has_value(); }, u"themeApplicationConfirmSheet"_s, {}, {},
         u"cancelButton"_s},
        {"theme import", [theme](AppState &s, auto &) { s.setPendingThemeImport(theme); },
         [](const AppState &s) { return s.pendingThemeImport().has_value(); }, u"themeImportPreviewSheet"_s, {}, {},
         u"cancelButton"_s},
        {"icon replacement", [pending](AppState &s, auto &) { s.setPendingIconReplacement(pending); },
         [](const AppState &s) { return s.pendingIconReplacement().has_value(); }, u"iconReplacementPreviewSheet"_s,
         {}, {}, u"cancelReplacementButton"_s},
    };

    for (const Presentation &presentation : presentations) {
        for (Dismissal dismissal : {Dismissal::button, Dismissal::escape, Dismissal::closeButton}) {
            SCOPED_TRACE(std::string(presentation.name) + " dismissed by " + std::to_string(int(dismissal)));
            presentation.raise(state(), alpha);
            QDialog *dialog = presented();
            ASSERT_TRUE(dialog);
            EXPECT_EQ(dialog->objectName(), presentation.dialogName);
            // Window modality ties the dialog to its own window instead of blocking the whole
            // application.
            EXPECT_EQ(dialog->windowModality(), Qt::WindowModal);
            EXPECT_EQ(namelessAccessibleItems(dialog), QStringList());
            // Sheets are plain dialogs, so the cast gives null for them and the text checks are
            // skipped.
            if (auto *box = qobject_cast<QMessageBox *>(dialog)) {
                EXPECT_EQ(box->text(), presentation.title);
                EXPECT_EQ(box->informativeText(), presentation.message);
            }

            switch (dismissal) {
            case Dismissal::button:
                // Looks the dialog up again through presented(), which still returns the one
                // checked above because nothing has dismissed it yet.
                answer(presentation.buttonName);
                break;
            case Dismissal::escape:
                QTest::keyClick(dialog, Qt::Key_Escape);
                break;
            case Dismissal::closeButton:
                dialog->close();
                break;
            }
            // Must come before the two checks below, since presented() settles the event loop and
            // lets the dismissal take full effect. The field and the presenter's own record of
            // what is shown must then both be empty.
            EXPECT_EQ(presented(), nullptr);
            EXPECT_FALSE(presentation.isRaised(state()));
            EXPECT_FALSE(window().presenter()->presentedKind());
        }
    }
    // After all the rounds, no dismissal has run an operation or moved the user elsewhere: the
    // bundle has no custom icon and the window is still on the applications section.
    EXPECT_FALSE(hasCustomIcon(alpha.path));
    EXPECT_EQ(state().selectedSection(), SidebarSection::apps);
}

// Sets three fields before any dialog is answered, then collects the dialogs in the order they
// come up.
TEST_F(WindowPresenterTest, ShowsOneAtATimeInOrderAndTheNextOnceTheFirstIsAnswered)
{
    showWindow();
    state().setSuccessMessage(u"好了。"_s);
    state().setLastErrorMessage(u"坏了。"_s);
    state().setIsReapplyConfirmationPresented(true);

    QList<QString> shown;
    // Each pass answers the current dialog with Escape, which clears its field and makes room for
    // the next; the loop ends when nothing is presented.
    while (QDialog *dialog = presented()) {
        shown << dialog->objectName();
        // Exactly one box may exist, not merely be visible. The settling inside presented()
        // delivers deferred deletions, so the box answered in the previous pass is already gone.
        EXPECT_EQ(window().findChildren<QMessageBox *>().size(), 1);
        QTest::keyClick(dialog, Qt::Key_Escape);
    }
    // The first set is shown at once; of those waiting, the error comes first.
    EXPECT_EQ(shown, (QList<QString>{u"operationDoneAlert"_s, u"operationFailedAlert"_s, u"reapplyAllConfirmation"_s}));
}

TEST_F(WindowPresenterTest, AMissingIconCopyRaisesTheReapplyPromptOnceAndReviewOpensTheReapplySection)
{
    const QString alpha = app(u"Applications/Alpha.app"_s, u"com.example.alpha"_s);
    IconReplacement saved = record(u"com.example.alpha"_s, alpha);
    // The test creates no icon file with this name, so the launch scan sees a saved record whose
    // copy is missing. That one application is the 1 in the prompt text below.
    saved.iconFileName = u"com.example.alpha-000000000000.png"_s;
    store().saveReplacement(saved);

    showWindow();
    auto *prompt = qobject_cast<QMessageBox *>(presented());
    ASSERT_TRUE(prompt);
    EXPECT_EQ(prompt->objectName(), u"reapplyPromptAlert"_s);
    EXPECT_EQ(prompt->informativeText(), u"有 1 个应用的版本、文件或图标缓存发生变化。"_s);

    // Unlike the later button in the table test, this answer also navigates: it clears the flag
    // and selects the reapply section, where there is no detail column.
    answer(u"reviewReapplyButton"_s);
    EXPECT_EQ(presented(), nullptr);
    EXPECT_FALSE(state().shouldPromptReapply());
    EXPECT_EQ(state().selectedSection(), SidebarSection::reapply);
    EXPECT_EQ(window().detailColumn(), nullptr);

    // The icon copy is still missing, so a second scan meets the same condition; the prompt must
    // nevertheless stay away after it has been answered.
    scan();
    EXPECT_EQ(presented(), nullptr);
}

TEST_F(WindowPresenterTest, ARecordsFileThatCannotBeReadAtStartIsReportedOnceWithWhereItWasKept)
{
    const QString alpha = app(u"Applications/Alpha.app"_s, u"com.example.alpha"_s);
    const QByteArray records = encodeJson(QJsonArray{toJson(record(u"com.example.alpha"_s, alpha))});
    // Cutting off the tail leaves the JSON array unclosed, so the file exists and has content but
    // cannot be parsed.
    const QByteArray truncated = records.left(records.size() - 3);
    temp.writeFile(u"support/replacements.json"_s, truncated);
    QStringList errors;
    // Connected before the window is shown, because the error is raised during launch. Only set
    // values are collected: acknowledging the alert clears the field and also signals a change,
    // but adds nothing to the list.
    QObject::connect(&state(), &AppState::lastErrorMessageChanged, [&] {
        if (state().lastErrorMessage())
            errors.append(*state().lastErrorMessage());
    });

    showWindow();
    // The kept file's name ends in a part the test does not know in advance, so it is found by
    // pattern. Asserting a single match protects the kept.first() calls that follow.
    const QStringList kept = QDir(supportDirectory).entryList({u"replacements.json.unreadable-*"_s}, QDir::Files);
    ASSERT_EQ(kept.size(), 1);
    // The damaged bytes must survive unchanged under the new name while the original path becomes
    // free, which shows the file was moved aside rather than copied or rewritten.
    EXPECT_EQ(bytesOf(supportDirectory + u'/' + kept.first()), truncated);
    EXPECT_FALSE(QFileInfo::exists(store().replacementsURL()));
    const QString text = u"无法读取配置文件 replacements.json。原文件已保留为 "_s + supportDirectory + u'/' + kept.first()
                         + u"。"_s;
    auto *alert = qobject_cast<QMessageBox *>(presented());
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->objectName(), u"operationFailedAlert"_s);
    EXPECT_EQ(alert->informativeText(), text);

    answer(u"acknowledgeButton"_s);
    EXPECT_EQ(presented(), nullptr);
    // A further scan must not report the same file again, so the list of errors ends with exactly
    // one entry.
    scan();
    EXPECT_EQ(presented(), nullptr);
    EXPECT_EQ(errors, QStringList{text});
}

// Follows one application through replacement and restore. Its name contains markup, so the same
// run also shows that names are not rendered as rich text.
TEST_F(WindowPresenterTest, ASheetClosesBeforeTheAlertItsOperationRaisesAndRestoreActsOnThePendingApplication)
{
    BundleSpec spec;
    spec.location = u"Applications/Markup.app"_s;
    spec.bundleIdentifier = u"com.example.markup"_s;
    spec.name = u"<b>x</b>"_s;
    spec.shortVersion = u"1.0"_s;
    const QString bundle = bundles.makeBundle(spec);
    showWindow();
    const AppIconRecord markup = state().apps().value(0);
    ASSERT_EQ(markup.name, u"<b>x</b>"_s);

    // The picture has to be lined up first, because chooseReplacementIcon asks for a file and the
    // sheet appears only once it has one.
    panels.answer(png(u"blue.png"_s, Qt::blue));
    state().chooseReplacementIcon(markup);
    ASSERT_TRUE(presented());
    EXPECT_EQ(presented()->objectName(), u"iconReplacementPreviewSheet"_s);
    answer(u"confirmReplacementButton"_s);

    auto *done = qobject_cast<QMessageBox *>(presented());
    ASSERT_TRUE(done);
    EXPECT_EQ(done->objectName(), u"operationDoneAlert"_s);
    // The closed sheet may already be deleted or may still exist while hidden; either is accepted,
    // as long as it is not visible behind the alert.
    EXPECT_TRUE(window().findChildren<QDialog *>(u"iconReplacementPreviewSheet"_s).isEmpty()
                || !window().findChild<QDialog *>(u"iconReplacementPreviewSheet"_s)->isVisible());
    // Outside text reads as written, markup and all.
    const QString message = u"已替换 <b>x</b> 的图标。Dock 或 Finder 可能需要刷新缓存。"_s;
    EXPECT_EQ(done->informativeText(), message);
    // This is the object name Qt itself gives the label holding a message box's informative text.
    // A QLabel detects rich text by default and would show the name as a bold x, so the format is
    // checked on the label as well as the string.
    auto *body = done->findChild<QLabel *>(u"qt_msgbox_informativelabel"_s);
    ASSERT_TRUE(body);
    EXPECT_EQ(body->textFormat(), Qt::PlainText);
    EXPECT_EQ(body->text(), message);
    answer(u"acknowledgeButton"_s);
    EXPECT_TRUE(hasCustomIcon(bundle));

    // Takes the record from the state again, since markup is a copy made before the icon was
    // replaced.
    state().requestRestoreDefaultIcon(state().apps().value(0));
    ASSERT_TRUE(presented());
    EXPECT_EQ(presented()->objectName(), u"restoreConfirmation"_s);
    answer(u"confirmRestoreButton"_s);
    // Confirming must both clear the pending application and act on it: the custom icon is gone
    // from this bundle, and the success alert follows once the confirmation has closed.
    EXPECT_FALSE(state().pendingRestoreApp());
    EXPECT_FALSE(hasCustomIcon(bundle));
    ASSERT_TRUE(presented());
    EXPECT_EQ(presented()->objectName(), u"operationDoneAlert"_s);
}

// Covers the error alert in the same way as the success alert above, with an image tag and bold
// text that must appear literally.
TEST_F(WindowPresenterTest, AnErrorTextIsShownAsPlainCharacters)
{
    showWindow();
    state().setLastErrorMessage(u"<img src=\"x.png\"> <b>粗体</b>"_s);
    auto *box = qobject_cast<QMessageBox *>(presented());
    ASSERT_TRUE(box);
    EXPECT_EQ(box->textFormat(), Qt::PlainText);
    auto *body = box->findChild<QLabel *>(u"qt_msgbox_informativelabel"_s);
    ASSERT_TRUE(body);
    EXPECT_EQ(body->textFormat(), Qt::PlainText);
    EXPECT_EQ(body->text(), u"<img src=\"x.png\"> <b>粗体</b>"_s);
}

TEST_F(WindowPresenterTest, TheConfirmingAnswersRunTheirOperationsAndTheOutcomeFollows)
{
    const QString alpha = app(u"Applications/Alpha.app"_s, u"com.example.alpha"_s);
    // Points at a bundle that is never created, which makes this record an orphan beside the real
    // Alpha.
    store().saveReplacement(record(u"com.example.gone"_s, temp.filePath(u"Applications/Gone.app"_s)));
    showWindow();
    // An orphan on its own does not raise the reapply prompt at launch.
    ASSERT_EQ(presented(), nullptr);
    // Confirms directly, without the preview sheet, to give Alpha a custom icon and a saved
    // record. The success alert has to be acknowledged before the next request, as only one dialog
    // shows at a time.
    state().confirmIconReplacement(pendingFor(state().apps().value(0)));
    answer(u"acknowledgeButton"_s);
    ASSERT_EQ(presented(), nullptr);

    state().requestReapplyAll();
    ASSERT_TRUE(presented());
    // Two records are stored, yet the text counts 1: Gone has no bundle to apply an icon to. The
    // cleanup text further down counts the other one.
    EXPECT_EQ(qobject_cast<QMessageBox *>(presented())->informativeText(),
              u"将尝试重新应用 1 个已保存配置，系统保护或权限不足的应用可能会失败。"_s);
    answer(u"confirmReapplyAllButton"_s);
    EXPECT_FALSE(state().isReapplyConfirmationPresented());
    ASSERT_TRUE(presented());
    EXPECT_EQ(presented()->objectName(), u"operationDoneAlert"_s);
    // The newest log entry comes first, so index 0 is the operation that has just finished.
    EXPECT_EQ(state().operationLog().value(0).action, OperationLogAction::reapplyAll);
    EXPECT_TRUE(hasCustomIcon(alpha));
    answer(u"acknowledgeButton"_s);

    state().requestOrphanCleanup();
    ASSERT_TRUE(presented());
    EXPECT_EQ(qobject_cast<QMessageBox *>(presented())->informativeText(),
              u"将删除 1 条找不到目标应用的历史配置，不会删除图标文件或备份。"_s);
    answer(u"confirmCleanupButton"_s);
    EXPECT_FALSE(state().isOrphanCleanupConfirmationPresented());
    EXPECT_FALSE(storedRecord(u"com.example.gone"_s));
    ASSERT_TRUE(presented());
    EXPECT_EQ(presented()->objectName(), u"operationDoneAlert"_s);
}

// Return presses a message box's default button, so in a destructive confirmation that button has
// to be the cancelling one.
TEST_F(WindowPresenterTest, ReturnInADestructiveConfirmationCancelsIt)
{
    const QString alpha = app(u"Applications/Alpha.app"_s, u"com.example.alpha"_s);
    store().saveReplacement(record(u"com.example.gone"_s, temp.filePath(u"Applications/Gone.app"_s)));
    showWindow();
    state().confirmIconReplacement(pendingFor(state().apps().value(0)));
    answer(u"acknowledgeButton"_s);
    ASSERT_TRUE(hasCustomIcon(alpha));
    const QMap<QString, IconReplacement> records = store().loadReplacements();
    // Alpha's record and the orphan: each confirmation below has something real to destroy, so
    // unchanged records prove that nothing ran.
    ASSERT_EQ(records.size(), 2);

    // The request methods are used here, not the setters, so the confirmations are raised from
    // genuine state. The lambdas read the state when called, not when the table is built.
    const struct
    {
        const char *name;
        std::function<void()> raise;
        std::function<bool()> isRaised;
        QString dialogName;
    } confirmations[] = {
        {"restore", [this] { state().requestRestoreDefaultIcon(state().apps().value(0)); },
         [this] { return state().pendingRestoreApp().has_value(); }, u"restoreConfirmation"_s},
        {"orphan cleanup", [this] { state().requestOrphanCleanup(); },
         [this] { return state().isOrphanCleanupConfirmationPresented(); }, u"orphanCleanupConfirmation"_s},
    };
    for (const auto &confirmation : confirmations) {
        SCOPED_TRACE(confirmation.name);
        confirmation.raise();
        auto *box = qobject_cast<QMessageBox *>(presented());
        ASSERT_TRUE(box);
        ASSERT_EQ(box->objectName(), confirmation.dialogName);
        // Gives an empty name for a missing button, so the comparison fails with a readable
        // message instead of dereferencing null.
        const auto nameOf = [](const QAbstractButton *button) { return button ? button->objectName() : QString(); };
        EXPECT_EQ(nameOf(box->defaultButton()), u"cancelButton"_s);
        EXPECT_EQ(nameOf(box->escapeButton()), u"cancelButton"_s);

        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_EQ(presented(), nullptr);
        EXPECT_FALSE(confirmation.isRaised());
        // The icon, the stored records and the newest log entry are all as they were before the
        // confirmation opened.
        EXPECT_TRUE(hasCustomIcon(alpha));
        EXPECT_EQ(store().loadReplacements(), records);
        EXPECT_TRUE(state().operationLog().value(0).action == OperationLogAction::replaceCustom);
    }
}

TEST_F(WindowPresenterTest, ANewValueInTheShownFieldReplacesThePresentation)
{
    app(u"Applications/Alpha.app"_s, u"com.example.alpha"_s);
    app(u"Applications/Beta.app"_s, u"com.example.beta"_s);
    showWindow();

    state().setSuccessMessage(u"第一条。"_s);
    // A guarded pointer, because replacing the alert may delete it while presented() settles; it
    // then turns null instead of dangling.
    QPointer<QDialog> first = presented();
    ASSERT_TRUE(first);
    state().setSuccessMessage(u"第一条。"_s);
    EXPECT_EQ(presented(), first.data()) << "the same text again keeps the alert";
    state().setSuccessMessage(u"第二条。"_s);
    auto *second = qobject_cast<QMessageBox *>(presented());
    ASSERT_TRUE(second);
    EXPECT_TRUE(first.isNull() || !first->isVisible());
    EXPECT_EQ(second->informativeText(), u"第二条。"_s);
    // Closing the outdated alert must not count as a dismissal, or it would clear the message that
    // has just replaced it.
    EXPECT_TRUE(state().successMessage());
    answer(u"acknowledgeButton"_s);

    state().setPendingIconReplacement(pendingFor(state().apps().value(0)));
    QPointer<QDialog> alphaSheet = presented();
    ASSERT_TRUE(alphaSheet);
    // Index 1 is Beta, so the second pending value belongs to a different application from the
    // sheet already open.
    const PendingIconReplacement beta = pendingFor(state().apps().value(1));
    state().setPendingIconReplacement(beta);
    auto *betaSheet = qobject_cast<IconReplacementPreviewSheet *>(presented());
    ASSERT_TRUE(betaSheet);
    EXPECT_TRUE(alphaSheet.isNull() || !alphaSheet->isVisible());
    EXPECT_EQ(betaSheet->pending().id, beta.id);
    // As with the alerts, taking down Alpha's sheet must leave the new pending value in the state.
    EXPECT_EQ(state().pendingIconReplacement()->id, beta.id);
}
