/*
 * Stacks a theme's swatches, name and coverage caption in a column and paints a bordered panel
 * behind them. The texts are filled in once, in the constructor, from the theme passed in. The
 * card keeps its own IconTheme member for theme(), and changing what is shown takes a new card.
 */
#include "ui/kit/SmallThemeCard.h"

#include "ui/kit/DesignToken.h"
#include "ui/kit/ElidedLabel.h"
#include "ui/kit/Shapes.h"
#include "ui/kit/SystemFont.h"
#include "ui/kit/ThemeSwatches.h"

#include <QPainter>
#include <QVBoxLayout>

namespace sorvella {

SmallThemeCard::SmallThemeCard(const IconTheme &theme, QWidget *parent)
    : QWidget(parent)
    , m_theme(theme)
{
    auto *swatches = new ThemeSwatches(theme.id);
    swatches->setObjectName(QStringLiteral("themeSwatches"));
    swatches->setFixedHeight(48);
    swatches->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto *name = new ElidedLabel(theme.name, systemFont(12, QFont::Bold));
    name->setObjectName(QStringLiteral("themeName"));
    auto *caption = new ElidedLabel(coverageCaption(theme), systemFont(11), DesignToken::muted());
    caption->setObjectName(QStringLiteral("coverageCaption"));

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(8, 8, 8, 8);
    column->setSpacing(8);
    column->addWidget(swatches);
    column->addWidget(name);
    column->addWidget(caption);

    // The width grows, with equal stretch for cards side by side, while the height stays at the
    // size hint.
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    policy.setHorizontalStretch(1);
    setSizePolicy(policy);
}

QString SmallThemeCard::coverageCaption(const IconTheme &theme)
{
    // A count of 12 gives "覆盖 12 个". QString::number ignores the locale, so large counts get no
    // group separators.
    return QStringLiteral("覆盖 ") + QString::number(theme.supportedCount()) + QStringLiteral(" 个");
}

void SmallThemeCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    Shapes::paintPanel(painter, QRectF(rect()), DesignToken::radius(), DesignToken::panel(), DesignToken::line());
}

} // namespace sorvella
