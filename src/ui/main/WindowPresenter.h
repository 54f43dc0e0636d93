#pragma once

#include <QDialog>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

class QAbstractButton;

class QMessageBox;
class QWidget;

namespace sorvella {

class AppState;

// Turns the state's messages, flags and pending values into the window's
// alerts, confirmations and sheets: one at a time, window-modal, in a fixed
// order of precedence. A presentation stays while its field is set and is
// closed when the field is cleared; any way the user dismisses it (a button,
// Esc, the close button) clears the field. Nothing is presented while an
// operation is in flight; what it raised shows once it has ended.
class WindowPresenter : public QObject
{
    Q_OBJECT

public:
    enum class Kind {
        operationFailed,
        operationDone,
        reapplyPrompt,
        reapplyAllConfirmation,
        restoreConfirmation,
        orphanCleanupConfirmation,
        themeApplicationSheet,
        themeImportSheet,
        iconReplacementSheet,
    };

    WindowPresenter(AppState *state, QWidget *window);
    ~WindowPresenter() override;

    // What is shown now; none while nothing is.
    std::optional<Kind> presentedKind() const;
    QDialog *presentedDialog() const { return m_dialog; }

    // Looks at the state again; the window calls it once it is shown.
    void refresh();

private:
    struct Button;

    std::optional<Kind> wantedKind() const;
    // What tells one value of the kind's field from another (a message's text, a
    // pending value's id; empty for a flag); nothing while the field is clear.
    std::optional<QString> wantedIdentity(Kind kind) const;
    void present(Kind kind);
    QDialog *makeDialog(Kind kind);
    QMessageBox *makeAlert(const QString &objectName, const QString &title, const QString &message,
                           const QList<Button> &buttons);
    void closePresented();
    void userDismissed(QDialog *dialog);
    void clearField(Kind kind);

    AppState *m_state;
    QWidget *m_window;
    QPointer<QDialog> m_dialog;
    Kind m_kind = Kind::operationFailed;
    QString m_identity;
    QHash<QAbstractButton *, std::function<void()>> m_actions; // of the presented alert's buttons
    bool m_refreshing = false;
    bool m_refreshAgain = false;
};

} // namespace sorvella
