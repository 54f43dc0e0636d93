#include "ui/main/PresentedSheets.h"

#include "model/IconTheme.h"
#include "model/PendingIconReplacement.h"
#include "model/ThemeApplicationPlan.h"
#include "state/AppState.h"
#include "ui/main/IconReplacementPreviewSheet.h"
#include "ui/kit/ButtonStyle.h"
#include "ui/kit/StyledButton.h"
#include "ui/kit/SystemFont.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <functional>

namespace sorvella {

namespace {

// Holds a sheet's place until its own screen is built: what is pending and
// the two answers, so the operation can still be confirmed or cancelled.
QDialog *standIn(const QString &objectName, const QString &text, std::function<void()> onCancel,
                 std::function<void()> onConfirm, QWidget *parent)
{
    auto *sheet = new QDialog(parent);
    sheet->setObjectName(objectName);
    auto *column = new QVBoxLayout(sheet);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(18);
    auto *label = new QLabel(text, sheet);
    label->setObjectName(QStringLiteral("sheetText"));
    label->setTextFormat(Qt::PlainText);
    label->setFont(systemFont(15, QFont::DemiBold));
    column->addWidget(label);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto *cancel = new StyledButton(SecondaryButtonStyle(), QStringLiteral("取消"), sheet);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    auto *confirm = new StyledButton(PrimaryButtonStyle(), QStringLiteral("确认"), sheet);
    confirm->setObjectName(QStringLiteral("confirmButton"));
    buttons->addWidget(cancel);
    buttons->addWidget(confirm);
    column->addLayout(buttons);
    QObject::connect(cancel, &QPushButton::clicked, sheet, std::move(onCancel));
    QObject::connect(confirm, &QPushButton::clicked, sheet, std::move(onConfirm));
    return sheet;
}

} // namespace

QDialog *makeIconReplacementSheet(AppState *state, const PendingIconReplacement &pending, QWidget *parent)
{
    return new IconReplacementPreviewSheet(state, pending, parent);
}

QDialog *makeThemeImportSheet(AppState *state, const IconTheme &theme, QWidget *parent)
{
    return standIn(
        QStringLiteral("themeImportPreviewSheet"), theme.name, [state] { state->cancelThemeImport(); },
        [state, theme] { state->confirmThemeImport(theme); }, parent);
}

QDialog *makeThemeApplicationSheet(AppState *state, const ThemeApplicationPlan &plan, QWidget *parent)
{
    return standIn(
        QStringLiteral("themeApplicationConfirmView"), plan.theme.name, [state] { state->cancelThemeApplication(); },
        [state, plan] { state->confirmThemeApplication(plan); }, parent);
}

} // namespace sorvella
