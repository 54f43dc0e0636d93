/*
 * Lays out the five column titles and paints the band behind them. The titles are child labels
 * made once in the constructor; a new row width or a resize only moves them, through
 * placeTitles(). Their order in m_titles must match the order of the cells listed there, since the
 * two are paired by position.
 */
#include "ui/main/AppListTableHeaderView.h"

#include "ui/kit/DesignToken.h"
#include "ui/kit/ElidedLabel.h"
#include "ui/kit/SystemFont.h"
#include "ui/main/AppListColumns.h"

#include <QPainter>

namespace sorvella {

TableHeaderView::TableHeaderView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("appTableHeader"));
    QFont font = systemFont(11, QFont::Bold);
    font.setCapitalization(QFont::AllUppercase);
    const QList<std::pair<QString, QString>> titles = {
        {QStringLiteral("应用"), QStringLiteral("columnApp")},
        {QStringLiteral("路径"), QStringLiteral("columnPath")},
        {QStringLiteral("状态"), QStringLiteral("columnStatus")},
        {QStringLiteral("已用主题"), QStringLiteral("columnTheme")},
        {QStringLiteral("操作"), QStringLiteral("columnAction")},
    };
    for (const auto &[text, name] : titles) {
        auto *title = new ElidedLabel(text, font, DesignToken::muted(), 1, this);
        title->setObjectName(name);
        m_titles.append(title);
    }
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize TableHeaderView::sizeHint() const
{
    return {AppListColumns::naturalRowWidth, headerHeight};
}

QSize TableHeaderView::minimumSizeHint() const
{
    // A minimum width of 0 lets a layout make the header narrower than its natural row width.
    return {0, headerHeight};
}

void TableHeaderView::setRowWidth(int width)
{
    if (width == m_rowWidth)
        return;
    m_rowWidth = width;
    // A new row width does not resize this widget, so no resizeEvent() would place the titles.
    placeTitles();
}

void TableHeaderView::resizeEvent(QResizeEvent *)
{
    placeTitles();
}

void TableHeaderView::placeTitles()
{
    // Only a negative row width falls back to the header's own; 0 is taken as it is. With a header
    // 900 wide and rows of 885, the cells are worked out for 885.
    const AppListColumns::Cells cells = AppListColumns::cells(QRect(0, 0, m_rowWidth < 0 ? width() : m_rowWidth, height()));
    const QList<QRect> places = {cells.app, cells.path, cells.status, cells.theme, cells.action};
    for (qsizetype i = 0; i < m_titles.size(); ++i) {
        ElidedLabel *title = m_titles.at(i);
        const QRect cell = places.at(i);
        const int height = title->sizeHint().height();
        title->setGeometry(cell.left(), cell.top() + (cell.height() - height) / 2, cell.width(), height);
    }
}

void TableHeaderView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), DesignToken::panelAlt());
    // One pixel along the bottom edge: at a height of 36 it fills from 35 to 36.
    painter.fillRect(QRectF(0, height() - 1.0, width(), 1.0), DesignToken::line());
}

} // namespace sorvella
