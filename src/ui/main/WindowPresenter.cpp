/*
 * Watches the state and keeps at most one alert or sheet open on the window to match it. Every
 * watched change leads to refresh(), which closes a dialog whose field was cleared or got another
 * value, then opens the first wanted kind unless an operation is running. The user's answer takes
 * the other path: the dialog's finished signal leads to userDismissed(), which clears the field,
 * runs the pressed button's action and refreshes again. Both paths share m_dialog, m_kind,
 * m_identity and m_actions, which describe the open dialog, and the two refresh flags that keep
 * nested changes from recursing.
 */
#include "ui/main/WindowPresenter.h"

#include "state/AppState.h"
#include "ui/kit/PlainMessageBox.h"
#include "ui/main/IconReplacementPreviewSheet.h"
#include "ui/themes/ThemeApplicationConfirmView.h"
#include "ui/themes/ThemeImportPreviewSheet.h"

#include <QAbstractButton>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QUuid>

#include <algorithm>
#include <functional>

namespace sorvella {

// One button of an alert as makeDialog() describes it and makeAlert() builds it. The role also
// decides which button answers Esc and whether Return is steered away from the others.
struct WindowPresenter::Button
{
    QString text;
    QString objectName;
    QMessageBox::ButtonRole role;
    std::function<void()> action; // empty: the button only dismisses
};

namespace {

// The order is the precedence: wantedKind() takes the first entry whose field is set. A kind left
// out of this list would never be presented.
constexpr WindowPresenter::Kind allKinds[] = {
    WindowPresenter::Kind::operationFailed,          WindowPresenter::Kind::operationDone,
    WindowPresenter::Kind::reapplyPrompt,            WindowPresenter::Kind::reapplyAllConfirmation,
    WindowPresenter::Kind::restoreConfirmation,      WindowPresenter::Kind::orphanCleanupConfirmation,
    WindowPresenter::Kind::themeApplicationSheet,    WindowPresenter::Kind::themeImportSheet,
    WindowPresenter::Kind::iconReplacementSheet,
};

// A set flag has one value only.
std::optional<QString> flag(bool set)
{
    // A set flag yields an empty string, not an empty optional, so callers must test for presence
    // and not for text.
    return set ? std::optional(QString()) : std::nullopt;
}

// Both overloads have to stand before id(): their arguments are Qt types, so a lookup from the
// template would not find overloads declared after it.
QString idText(const QString &id)
{
    return id;
}

QString idText(const QUuid &id)
{
    return id.toString();
}

template <typename Pending>
std::optional<QString> id(const std::optional<Pending> &pending)
{
    return pending ? std::optional(idText(pending->id)) : std::nullopt;
}

} // namespace

WindowPresenter::WindowPresenter(AppState *state, QWidget *window)
    : QObject(window), m_state(state), m_window(window)
{
    // The generic lambda accepts signals of different signatures; refresh() takes no arguments and
    // reads the state itself.
    const auto watch = [this](auto signal) { connect(m_state, signal, this, &WindowPresenter::refresh); };
    watch(&AppState::lastErrorMessageChanged);
    watch(&AppState::successMessageChanged);
    watch(&AppState::shouldPromptReapplyChanged);
    watch(&AppState::isReapplyConfirmationPresentedChanged);
    watch(&AppState::pendingRestoreAppChanged);
    watch(&AppState::isOrphanCleanupConfirmationPresentedChanged);
    watch(&AppState::pendingThemePlanChanged);
    watch(&AppState::pendingThemeImportChanged);
    watch(&AppState::pendingIconReplacementChanged);
    // The end of an operation has to trigger a refresh too, since what was raised during it was
    // held back and no other signal need follow.
    watch(&AppState::isBusyChanged);
}

WindowPresenter::~WindowPresenter()
{
    // The dialog belongs to the window and can outlast this object, so its finished signal is cut
    // before the members it would use are gone.
    if (m_dialog)
        m_dialog->disconnect(this);
}

std::optional<WindowPresenter::Kind> WindowPresenter::presentedKind() const
{
    // m_kind keeps its last value after a dialog has gone; only m_dialog tells whether it still
    // counts.
    return m_dialog ? std::optional(m_kind) : std::nullopt;
}

void WindowPresenter::refresh()
{
    // Closing or answering a presentation changes fields, which lands here again.
    if (m_refreshing) {
        // A nested call only leaves a note; the outer loop then takes another turn, so no change
        // is lost and no dialog is opened from within another's closing.
        m_refreshAgain = true;
        return;
    }
    m_refreshing = true;
    do {
        m_refreshAgain = false;
        // With message "A" shown, a change to "B" differs and closes the alert, and the next step
        // can present "B". A cleared field gives no value, which differs even from the empty
        // identity of a flag. A kind of higher precedence does not push out a dialog whose own
        // value still stands.
        if (m_dialog && wantedIdentity(m_kind) != m_identity)
            closePresented();
        // A presentation raised during an operation waits for its end: it
        // would take presses while the operation runs.
        if (!m_dialog && !m_state->isBusy()) {
            if (const auto kind = wantedKind())
                present(*kind);
        }
    } while (m_refreshAgain);
    m_refreshing = false;
}

std::optional<WindowPresenter::Kind> WindowPresenter::wantedKind() const
{
    for (Kind kind : allKinds) {
        if (wantedIdentity(kind))
            return kind;
    }
    return std::nullopt;
}

std::optional<QString> WindowPresenter::wantedIdentity(Kind kind) const
{
    switch (kind) {
    case Kind::operationFailed:
        return m_state->lastErrorMessage();
    case Kind::operationDone:
        return m_state->successMessage();
    case Kind::reapplyPrompt:
        return flag(m_state->shouldPromptReapply());
    case Kind::reapplyAllConfirmation:
        return flag(m_state->isReapplyConfirmationPresented());
    case Kind::restoreConfirmation:
        return id(m_state->pendingRestoreApp());
    case Kind::orphanCleanupConfirmation:
        return flag(m_state->isOrphanCleanupConfirmationPresented());
    case Kind::themeApplicationSheet:
        return id(m_state->pendingThemePlan());
    case Kind::themeImportSheet:
        return id(m_state->pendingThemeImport());
    case Kind::iconReplacementSheet:
        return id(m_state->pendingIconReplacement());
    }
    return std::nullopt;
}

void WindowPresenter::present(Kind kind)
{
    // The members are set before open(), so a refresh caused by showing the dialog already finds
    // it. open() returns at once, and the answer arrives later through finished.
    QDialog *dialog = makeDialog(kind);
    m_kind = kind;
    m_identity = wantedIdentity(kind).value_or(QString());
    m_dialog = dialog;
    dialog->setWindowModality(Qt::WindowModal);
    connect(dialog, &QDialog::finished, this, [this, dialog] { userDismissed(dialog); });
    dialog->open();
}

// Expects the kind's field to be set, as the sheet cases dereference it. Counts and messages are
// read once, when the dialog is built.
QDialog *WindowPresenter::makeDialog(Kind kind)
{
    const QString acknowledge = QStringLiteral("知道了");
    const QString cancel = QStringLiteral("取消");
    switch (kind) {
    case Kind::operationFailed:
        return makeAlert(QStringLiteral("operationFailedAlert"), QStringLiteral("操作未完成"),
                         m_state->lastErrorMessage().value_or(QString()),
                         {{acknowledge, QStringLiteral("acknowledgeButton"), QMessageBox::RejectRole, {}}});
    case Kind::operationDone:
        return makeAlert(QStringLiteral("operationDoneAlert"), QStringLiteral("操作完成"),
                         m_state->successMessage().value_or(QString()),
                         {{acknowledge, QStringLiteral("acknowledgeButton"), QMessageBox::RejectRole, {}}});
    case Kind::reapplyPrompt:
        return makeAlert(
            QStringLiteral("reapplyPromptAlert"), QStringLiteral("检测到需要重新应用"),
            QStringLiteral("有 ") + QString::number(m_state->reapplyCandidates().size())
                + QStringLiteral(" 个应用的版本、文件或图标缓存发生变化。"),
            {{QStringLiteral("去查看"), QStringLiteral("reviewReapplyButton"), QMessageBox::AcceptRole,
              [this] { m_state->setSelectedSection(SidebarSection::reapply); }},
             {QStringLiteral("稍后处理"), QStringLiteral("laterButton"), QMessageBox::RejectRole, {}}});
    case Kind::reapplyAllConfirmation:
        return makeAlert(QStringLiteral("reapplyAllConfirmation"), QStringLiteral("确认重新应用全部图标"),
                         QStringLiteral("将尝试重新应用 ") + QString::number(m_state->configuredCount())
                             + QStringLiteral(" 个已保存配置，系统保护或权限不足的应用可能会失败。"),
                         {{QStringLiteral("重新应用"), QStringLiteral("confirmReapplyAllButton"), QMessageBox::AcceptRole,
                           [this] { m_state->reapplyAll(); }},
                          {cancel, QStringLiteral("cancelButton"), QMessageBox::RejectRole, {}}});
    case Kind::restoreConfirmation: {
        QList<Button> buttons;
        // The answer acts on the application pending when the dialog was built.
        if (const std::optional<AppIconRecord> app = m_state->pendingRestoreApp()) {
            // The application is captured by value because userDismissed() clears the pending
            // field before it runs this action.
            buttons.append({QStringLiteral("恢复默认"), QStringLiteral("confirmRestoreButton"),
                            QMessageBox::DestructiveRole, [this, app = *app] { m_state->restoreDefaultIcon(app); }});
        }
        buttons.append({cancel, QStringLiteral("cancelButton"), QMessageBox::RejectRole, {}});
        return makeAlert(QStringLiteral("restoreConfirmation"), QStringLiteral("确认恢复默认图标"),
                         QStringLiteral("将移除当前应用的自定义图标和保存配置，此操作不会删除应用本身。"), buttons);
    }
    case Kind::orphanCleanupConfirmation:
        return makeAlert(QStringLiteral("orphanCleanupConfirmation"), QStringLiteral("清理孤立配置？"),
                         QStringLiteral("将删除 ") + QString::number(m_state->orphanedReplacements().size())
                             + QStringLiteral(" 条找不到目标应用的历史配置，不会删除图标文件或备份。"),
                         {{QStringLiteral("清理配置"), QStringLiteral("confirmCleanupButton"), QMessageBox::DestructiveRole,
                           [this] { m_state->cleanupOrphanedReplacements(); }},
                          {cancel, QStringLiteral("cancelButton"), QMessageBox::RejectRole, {}}});
    case Kind::themeApplicationSheet:
        return new ThemeApplicationConfirmView(m_state, *m_state->pendingThemePlan(), m_window);
    case Kind::themeImportSheet:
        return new ThemeImportPreviewSheet(m_state, *m_state->pendingThemeImport(), m_window);
    case Kind::iconReplacementSheet:
        return new IconReplacementPreviewSheet(m_state, *m_state->pendingIconReplacement(), m_window);
    }
    Q_UNREACHABLE();
}

QMessageBox *WindowPresenter::makeAlert(const QString &objectName, const QString &title, const QString &message,
                                        const QList<Button> &buttons)
{
    QMessageBox *box = makePlainMessageBox(title, message, m_window);
    box->setObjectName(objectName);
    const bool destructive = std::any_of(buttons.cbegin(), buttons.cend(), [](const Button &button) {
        return button.role == QMessageBox::DestructiveRole;
    });
    for (const Button &button : buttons) {
        QPushButton *pushButton = box->addButton(button.text, button.role);
        pushButton->setObjectName(button.objectName);
        if (button.action)
            m_actions.insert(pushButton, button.action);
        // Esc and the close button count as a press of this button, so userDismissed() finds it as
        // the clicked one.
        if (button.role == QMessageBox::RejectRole) {
            box->setEscapeButton(pushButton);
            // Return never confirms a destructive choice.
            if (destructive)
                box->setDefaultButton(pushButton);
        }
    }
    return box;
}

// Closes the dialog on the state's behalf. It is forgotten and disconnected before done(), whose
// finished signal would otherwise reach userDismissed() and clear a field that may already hold
// the next value. Deletion is deferred because the change may come from a handler of the dialog's
// own button.
void WindowPresenter::closePresented()
{
    QDialog *dialog = m_dialog;
    m_dialog = nullptr;
    dialog->disconnect(this);
    m_actions.clear();
    dialog->done(QDialog::Rejected);
    dialog->deleteLater();
}

void WindowPresenter::userDismissed(QDialog *dialog)
{
    if (dialog != m_dialog)
        return;
    const Kind kind = m_kind;
    m_dialog = nullptr;
    dialog->disconnect(this);
    dialog->deleteLater();

    std::function<void()> action;
    // A sheet is no message box and leaves the action empty, as does a button that was given none.
    if (auto *box = qobject_cast<QMessageBox *>(dialog))
        action = m_actions.value(box->clickedButton());
    m_actions.clear();

    // One look at the state once the answer is carried out, not one per field it changes.
    const bool wasRefreshing = m_refreshing;
    // The field is cleared before the action runs, so a value the action puts into the same field
    // survives.
    m_refreshing = true;
    clearField(kind);
    if (action)
        action();
    // The former value is put back, not false: if the dismissal happened inside a refresh, the
    // call below only asks that outer loop for another turn.
    m_refreshing = wasRefreshing;
    refresh();
}

// Has to clear the same field that wantedIdentity() reads for the kind; otherwise the refresh
// after a dismissal would present it again at once.
void WindowPresenter::clearField(Kind kind)
{
    switch (kind) {
    case Kind::operationFailed:
        m_state->setLastErrorMessage(std::nullopt);
        break;
    case Kind::operationDone:
        m_state->setSuccessMessage(std::nullopt);
        break;
    case Kind::reapplyPrompt:
        m_state->setShouldPromptReapply(false);
        break;
    case Kind::reapplyAllConfirmation:
        m_state->setIsReapplyConfirmationPresented(false);
        break;
    case Kind::restoreConfirmation:
        m_state->setPendingRestoreApp(std::nullopt);
        break;
    case Kind::orphanCleanupConfirmation:
        m_state->setIsOrphanCleanupConfirmationPresented(false);
        break;
    case Kind::themeApplicationSheet:
        m_state->setPendingThemePlan(std::nullopt);
        break;
    case Kind::themeImportSheet:
        m_state->setPendingThemeImport(std::nullopt);
        break;
    case Kind::iconReplacementSheet:
        m_state->setPendingIconReplacement(std::nullopt);
        break;
    }
}

} // namespace sorvella
