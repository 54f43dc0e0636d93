/*
 * Draws the bordered list of operation log entries. setEntries hands the list to a keyed row store
 * that holds the row widgets, and paintEvent reads those widgets' geometry to place the
 * separators, so the box paints the frame and lines while the rows bring their own content.
 */
#include "ui/reapply/OperationLogListBox.h"

#include "ui/kit/DesignToken.h"
#include "ui/kit/Shapes.h"
#include "ui/reapply/OperationLogRow.h"

#include <QPainter>
#include <QVBoxLayout>

namespace sorvella {

OperationLogListBox::OperationLogListBox(QWidget *parent)
    : QWidget(parent)
    , m_rows(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("operationLogList"));
    m_rows.layout()->setContentsMargins(0, 0, 0, 0);
    m_rows.layout()->setSpacing(0);
}

void OperationLogListBox::setEntries(const QList<OperationLogEntry> &entries)
{
    // A row has no setter, so the reuse callback only compares: an entry equal to the row's copy
    // keeps its widget, and one with the same id but other content cannot.
    m_rows.show(
        entries, [](const OperationLogEntry &entry) { return entry.id; },
        [this](const OperationLogEntry &entry) { return new OperationLogRow(entry, this); },
        [](const OperationLogRow *row, const OperationLogEntry &entry) { return row->entry() == entry; });
}

void OperationLogListBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRectF box(rect());
    painter.setClipPath(Shapes::roundedRect(box, DesignToken::radius()));
    painter.fillRect(box, DesignToken::panel());
    // The rows draw nothing where their separators lie, so drawing them here,
    // under the rows, looks the same as over them.
    for (const OperationLogRow *row : m_rows.widgets())
        Shapes::paintRowSeparator(painter, QRectF(row->geometry()));
    // The clip holds the fill and separators inside the rounded corners; it is lifted so that it
    // does not cut the border's stroke.
    painter.setClipping(false);
    Shapes::strokeBorder(painter, box, DesignToken::radius(), DesignToken::line());
}

} // namespace sorvella
