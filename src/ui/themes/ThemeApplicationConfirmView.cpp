/*
 * Lays out the dialog that asks for confirmation before a theme is applied. Everything shown is
 * computed once in the constructor from the stored plan: a header with swatches, three counts, up
 * to three boxes naming the affected applications, and two buttons. Nothing is refreshed later, so
 * the dialog describes the plan as it was when handed over. The decision goes to AppState, and
 * confirming passes on that same stored plan, so what is applied starts from what the user saw.
 */
#include "ui/themes/ThemeApplicationConfirmView.h"

#include "state/AppState.h"
#include "ui/kit/ButtonStyle.h"
#include "ui/kit/DesignToken.h"
#include "ui/kit/ElidedLabel.h"
#include "ui/kit/InfoBox.h"
#include "ui/kit/MetricCard.h"
#include "ui/kit/SheetSizing.h"
#include "ui/kit/StyledButton.h"
#include "ui/kit/SystemFont.h"
#include "ui/kit/ThemeSwatches.h"
#include "ui/themes/NamedWidget.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace sorvella {

namespace {

constexpr int swatchSide = 104;

MetricCard *metricCard(int value, const QString &label, const QString &objectName)
{
    return named(new MetricCard(QString::number(value), label), objectName);
}

// The message is the shortened name list from previewNames, so a long application list doesn't
// make the box grow with it.
InfoBox *details(const QString &symbolName, const QString &title, const QList<AppIconRecord> &apps,
                 const QString &objectName)
{
    return named(new InfoBox(symbolName, title, ThemeApplicationConfirmView::previewNames(apps)), objectName);
}

} // namespace

// The plan is taken by value and moved into m_plan, so the body must read m_plan: the parameter
// has been moved from by then.
ThemeApplicationConfirmView::ThemeApplicationConfirmView(AppState *state, ThemeApplicationPlan plan, QWidget *parent)
    : QDialog(parent)
    , m_state(state)
    , m_plan(std::move(plan))
{
    setObjectName(QStringLiteral("themeApplicationConfirmSheet"));
    const QString title = QStringLiteral("应用 ") + m_plan.theme.name;
    setWindowTitle(title);

    auto *swatches = named(new ThemeSwatches(m_plan.theme.id), QStringLiteral("themeSwatches"));
    swatches->setFixedSize(swatchSide, swatchSide);
    auto *heading = named(new ElidedLabel(title, systemFont(20, QFont::Bold), {}, 0), QStringLiteral("sheetTitle"));
    auto *subtitle = named(new ElidedLabel(QStringLiteral("确认后会为匹配应用生成主题图标、保存恢复记录，并尝试立即应用。"),
                                           systemFont(13), DesignToken::muted(), 0),
                           QStringLiteral("sheetSubtitle"));

    auto *texts = new QVBoxLayout;
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(6);
    texts->addWidget(heading);
    texts->addWidget(subtitle);
    // Takes up the height left beside the taller swatches, which keeps the two texts together at
    // the top.
    texts->addStretch(1);
    auto *header = new QHBoxLayout;
    header->setContentsMargins(0, 0, 0, 0);
    header->setSpacing(12);
    header->addWidget(swatches, 0, Qt::AlignTop);
    header->addLayout(texts, 1);

    auto *metrics = new QHBoxLayout;
    metrics->setContentsMargins(0, 0, 0, 0);
    metrics->setSpacing(10);
    // These three cards are present even at zero, unlike the permission and protected boxes below.
    metrics->addWidget(metricCard(m_plan.applicableCount(), QStringLiteral("将应用"), QStringLiteral("applicableMetric")));
    metrics->addWidget(metricCard(m_plan.permissionCount(), QStringLiteral("需要权限"), QStringLiteral("permissionMetric")));
    metrics->addWidget(metricCard(m_plan.protectedCount(), QStringLiteral("自动跳过"), QStringLiteral("protectedMetric")));

    auto *boxes = new QVBoxLayout;
    boxes->setContentsMargins(0, 0, 0, 0);
    boxes->setSpacing(8);
    // Added unconditionally: with nothing to apply it still appears, and previewNames supplies its
    // text for an empty list.
    boxes->addWidget(details(QStringLiteral("checkmark.circle"),
                             QStringLiteral("将替换 ") + QString::number(m_plan.applicableCount())
                                 + QStringLiteral(" 个应用"),
                             m_plan.applicableApps, QStringLiteral("applicableBox")),
                     0, Qt::AlignLeft);
    // This box and the next are left out at a count of zero, and the dialog's height, measured at
    // the end, shrinks accordingly.
    if (m_plan.permissionCount() > 0)
        boxes->addWidget(details(QStringLiteral("key"),
                                 QString::number(m_plan.permissionCount()) + QStringLiteral(" 个应用可能需要权限"),
                                 m_plan.permissionApps, QStringLiteral("permissionBox")),
                         0, Qt::AlignLeft);
    if (m_plan.protectedCount() > 0)
        boxes->addWidget(details(QStringLiteral("lock"),
                                 QString::number(m_plan.protectedCount()) + QStringLiteral(" 个系统保护应用会跳过"),
                                 m_plan.protectedApps, QStringLiteral("protectedBox")),
                         0, Qt::AlignLeft);

    auto *cancel = named(new StyledButton(SecondaryButtonStyle(), QStringLiteral("取消")), QStringLiteral("cancelButton"));
    auto *confirm =
        named(new StyledButton(PrimaryButtonStyle(), QStringLiteral("确认应用")), QStringLiteral("confirmApplyButton"));
    // Disabled without its own look: the button styles draw none.
    confirm->setEnabled(m_plan.applicableCount() > 0);
    // Neither handler closes the dialog itself; both only report the choice to the state.
    connect(cancel, &QPushButton::clicked, this, [this] { m_state->cancelThemeApplication(); });
    connect(confirm, &QPushButton::clicked, this, [this] { m_state->confirmThemeApplication(m_plan); });
    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addWidget(cancel);
    buttons->addStretch(1);
    buttons->addWidget(confirm);

    // Constructed on the dialog, this layout gives the widgets their owner: they were created
    // without a parent, and adding the nested layouts makes them children of the dialog. The rows
    // must all be in before the height is measured below.
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(18, 18, 18, 18);
    column->setSpacing(16);
    column->addLayout(header);
    column->addLayout(metrics);
    column->addLayout(boxes);
    column->addLayout(buttons);

    // The width is fixed; the height follows the content at that width.
    setFixedSize(sheetWidth, layoutHeightForWidth(column, sheetWidth));
}

// Joins the first namesShown names and, for longer lists, appends the total. If namesShown were 2,
// five applications A to E would read "A、B 等 5 个应用".
QString ThemeApplicationConfirmView::previewNames(const QList<AppIconRecord> &apps)
{
    if (apps.isEmpty())
        return QStringLiteral("无");
    QStringList names;
    // mid stops at the end of a shorter list, so no separate length check is needed.
    for (const AppIconRecord &app : apps.mid(0, namesShown))
        names.append(app.name);
    QString text = names.join(QStringLiteral("、"));
    // A list of exactly namesShown entries is complete and gets no suffix. The number is the size
    // of the whole list, not of the part left out.
    if (apps.size() > namesShown)
        text += QStringLiteral(" 等 ") + QString::number(apps.size()) + QStringLiteral(" 个应用");
    return text;
}

} // namespace sorvella
