/*
 * Wraps, measures and paints text by hand. layoutFor() does the work for the size hints,
 * heightForWidth, visibleLines, isElided and painting; its result is not stored, so each call
 * reflects the current text, font and width. Changes that can affect the size call
 * updateGeometry() as well as update(), while a new colour only repaints.
 */
#include "ui/kit/ElidedLabel.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>
#include <QtMath>

#include <limits>

namespace sorvella {

ElidedLabel::ElidedLabel(const QString &text, const QFont &font, const QColor &colour, int maximumLineCount,
                         QWidget *parent)
    : QWidget(parent)
    , m_text(text)
    , m_colour(colour)
    , m_maximumLineCount(qMax(0, maximumLineCount))
{
    setFont(font);
    updateSizePolicy();
    // Painted text: screen readers get the whole text, not what fits.
    setAccessibleName(text);
}

void ElidedLabel::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    setAccessibleName(text);
    updateGeometry();
    update();
}

void ElidedLabel::setColour(const QColor &colour)
{
    m_colour = colour;
    update();
}

void ElidedLabel::setMaximumLineCount(int count)
{
    m_maximumLineCount = qMax(0, count);
    updateSizePolicy();
    updateGeometry();
    update();
}

void ElidedLabel::updateSizePolicy()
{
    // A single line has the same height at any width, so it is fixed and needs no
    // height-for-width. The condition must match the one in hasHeightForWidth().
    QSizePolicy policy(QSizePolicy::Preferred, m_maximumLineCount == 1 ? QSizePolicy::Fixed : QSizePolicy::Preferred);
    policy.setHeightForWidth(m_maximumLineCount != 1);
    setSizePolicy(policy);
}

ElidedLabel::Layout ElidedLabel::layoutFor(qreal width) const
{
    Layout result;
    const QFontMetricsF metrics(font());
    QString text = m_text;
    // QTextLayout handles one paragraph and breaks at line separators, not at newlines. The swap
    // is one character for one, so positions stay the same.
    text.replace(u'\n', QChar::LineSeparator);

    QTextLayout layout(text, font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.setCacheEnabled(true);
    layout.beginLayout();
    qreal y = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, y));
        // The current line is not in the list yet, hence the + 1: with a limit of 2, this is true
        // once one line is stored. A limit of 0 never matches.
        const bool lastAllowed = m_maximumLineCount > 0 && result.lines.size() + 1 == m_maximumLineCount;
        QString shown = text.mid(line.textStart(), line.textLength());
        if (lastAllowed && line.textStart() + line.textLength() < text.size()) {
            // Elides everything from this line's start, not just the wrapped piece, so the line
            // can fill up with part of a word that wrapping had moved down. Separators become
            // spaces because the result must stay on one line.
            QString rest = text.mid(line.textStart());
            rest.replace(QChar::LineSeparator, u' ');
            shown = metrics.elidedText(rest, Qt::ElideRight, width);
            result.elided = true;
        }
        // Trailing spaces and breaks take no room on screen.
        while (!shown.isEmpty() && (shown.back().isSpace() || shown.back() == QChar::LineSeparator))
            shown.chop(1);
        result.lines.append(Line{shown, line.ascent(), line.height()});
        result.naturalWidth = qMax(result.naturalWidth, line.naturalTextWidth());
        y += line.height();
        if (lastAllowed)
            break;
    }
    layout.endLayout();
    // Guarantees at least one entry, which minimumSizeHint() needs for lines.first(), and gives
    // empty text the height of a line.
    if (result.lines.isEmpty())
        result.lines.append(Line{QString(), metrics.ascent(), metrics.height()});
    result.height = 0;
    for (const Line &line : std::as_const(result.lines))
        result.height += line.height;
    return result;
}

QStringList ElidedLabel::visibleLines() const
{
    QStringList lines;
    for (const Line &line : layoutFor(width()).lines)
        lines.append(line.text);
    return lines;
}

bool ElidedLabel::isElided() const
{
    return layoutFor(width()).elided;
}

QSize ElidedLabel::sizeHint() const
{
    // One line per paragraph, as wide as the longest.
    const Layout natural = layoutFor(std::numeric_limits<int>::max() / 4);
    // Rounded up, since a width even a fraction too small would wrap the last word.
    const int width = qCeil(natural.naturalWidth);
    return {width, m_maximumLineCount == 1 ? qCeil(natural.height) : heightForWidth(width)};
}

QSize ElidedLabel::minimumSizeHint() const
{
    const QFontMetricsF metrics(font());
    const int ellipsis = qCeil(metrics.horizontalAdvance(QString(QChar(0x2026))));
    // The least width holds just an ellipsis. Without a one-line limit the least height is a
    // single line, as the full height depends on the width given later.
    return {ellipsis, m_maximumLineCount == 1 ? sizeHint().height() : qCeil(layoutFor(ellipsis).lines.first().height)};
}

bool ElidedLabel::hasHeightForWidth() const
{
    return m_maximumLineCount != 1;
}

int ElidedLabel::heightForWidth(int width) const
{
    return qCeil(layoutFor(qMax(1, width)).height);
}

void ElidedLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(font());
    // The active group on purpose: a disabled container keeps its look.
    painter.setPen(m_colour.isValid() ? m_colour : palette().color(QPalette::Active, QPalette::WindowText));
    qreal y = 0;
    for (const Line &line : layoutFor(width()).lines) {
        // drawText takes the baseline, not the top: with ascent 12 and height 15 the first two
        // lines are drawn at 12 and 27.
        painter.drawText(QPointF(0, y + line.ascent), line.text);
        y += line.height;
    }
}

void ElidedLabel::changeEvent(QEvent *event)
{
    // The hints depend on the font, so the parent layout has to measure again.
    if (event->type() == QEvent::FontChange) {
        updateGeometry();
        update();
    }
    QWidget::changeEvent(event);
}

} // namespace sorvella
