/*
 * Checks what the kit's painted widgets tell assistive technology, and how a log date is
 * shortened. The widgets are laid out on a real shown screen, audited for items without a name,
 * and then queried through QAccessible before and after their content changes. A second test feeds
 * the audit a widget it must report, so that an empty result elsewhere carries meaning.
 */
#include "ui/kit/DesignToken.h"
#include "ui/kit/ElidedLabel.h"
#include "ui/kit/EmptyStateView.h"
#include "ui/kit/InfoBox.h"
#include "ui/kit/MetricCard.h"
#include "ui/kit/OperationLogDateFormatter.h"
#include "ui/kit/Spinner.h"
#include "ui/kit/StatusBadge.h"
#include "ui/kit/SymbolLabel.h"
#include "ui/kit/SystemFont.h"
#include "ui/kit/ThemeSwatches.h"
#include "ui/AccessibilityAudit.h"

#include <QAccessible>
#include <QTimeZone>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace sorvella {
namespace {

TEST(KitAccessibilityTest, PaintedTextsCarryTheirWholeTextAndDecorationsAreNoControls)
{
    QWidget screen;
    auto *column = new QVBoxLayout(&screen);
    auto *narrowLabel = new ElidedLabel(QStringLiteral("一个很长很长的应用名称，窄处会被省略"), systemFont(13));
    // Far too narrow for the text, so that the label elides; the accessible name must still be the
    // full text and not the shortened one on screen.
    narrowLabel->setFixedWidth(60);
    auto *badge = new StatusBadge(CompatibilityStatus::systemProtected);
    column->addWidget(narrowLabel);
    column->addWidget(badge);
    column->addWidget(new MetricCard(QStringLiteral("12"), QStringLiteral("已配置")));
    column->addWidget(new InfoBox(QStringLiteral("info.circle"), QStringLiteral("提示"), QStringLiteral("说明")));
    column->addWidget(new EmptyStateView(QStringLiteral("没有应用"), QStringLiteral("请稍后")));
    // The symbol, the spinner and the swatches are given no name here, and the audit must still
    // not list them.
    column->addWidget(new SymbolLabel(QStringLiteral("gearshape"), 14));
    column->addWidget(new Spinner);
    column->addWidget(new ThemeSwatches(QStringLiteral("glass-minimal")));
    screen.resize(400, 600);
    screen.show();

    EXPECT_EQ(testing::namelessAccessibleItems(&screen), QStringList());
    ASSERT_TRUE(narrowLabel->isElided());
    EXPECT_EQ(QAccessible::queryAccessibleInterface(narrowLabel)->text(QAccessible::Name), narrowLabel->text());
    EXPECT_EQ(QAccessible::queryAccessibleInterface(badge)->text(QAccessible::Name), QStringLiteral("系统保护"));

    // The names were already asked for once, so this also shows that they follow later changes and
    // are not kept from the first query.
    badge->setStatus(CompatibilityStatus::supported);
    narrowLabel->setText(QStringLiteral("新名"));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(badge)->text(QAccessible::Name), QStringLiteral("可替换"));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(narrowLabel)->text(QAccessible::Name), QStringLiteral("新名"));
}

TEST(KitAccessibilityTest, AuditNamesAControlThatHasNoName)
{
    QWidget screen;
    auto *column = new QVBoxLayout(&screen);
    auto *painted = new QWidget;
    // An object name is no accessible name: the audit still has to report the widget, and uses the
    // object name to say which one it is.
    painted->setObjectName(QStringLiteral("paintedCard"));
    painted->setMinimumSize(40, 40);
    column->addWidget(painted);
    screen.show();

    const QStringList nameless = testing::namelessAccessibleItems(&screen);
    ASSERT_EQ(nameless.size(), 1);
    EXPECT_TRUE(nameless.first().contains(QStringLiteral("paintedCard")));
}

TEST(OperationLogDateFormatterTest, ShowsMonthDayAndMinuteInLocalTime)
{
    // The 59 seconds must be dropped, not rounded up: in a UTC zone the text is "03-07 09:05".
    const QDateTime moment(QDate(2026, 3, 7), QTime(9, 5, 59), QTimeZone::utc());
    const QDateTime local = moment.toLocalTime();
    // Built from the machine's own local time, so the test holds in whatever zone it runs. Each
    // number is padded to two digits, 3 becoming "03".
    const QString expected = QStringLiteral("%1-%2 %3:%4")
                                 .arg(local.date().month(), 2, 10, QLatin1Char('0'))
                                 .arg(local.date().day(), 2, 10, QLatin1Char('0'))
                                 .arg(local.time().hour(), 2, 10, QLatin1Char('0'))
                                 .arg(local.time().minute(), 2, 10, QLatin1Char('0'));
    EXPECT_EQ(OperationLogDateFormatter::shortText(moment), expected);
}

} // namespace
} // namespace sorvella
