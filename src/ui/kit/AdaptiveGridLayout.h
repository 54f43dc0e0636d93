#pragma once

#include <QLayout>
#include <QList>

namespace sorvella {

// A grid whose column count follows the width: as many columns of at least
// the minimum width as fit, sharing the width equally, filled row by row.
// An item that may grow takes its column's width; a fixed one keeps its size
// hint and is placed by the cell alignment. A row is as high as its tallest item.
class AdaptiveGridLayout : public QLayout
{
    Q_OBJECT

public:
    explicit AdaptiveGridLayout(int minimumColumnWidth, QWidget *parent = nullptr);
    ~AdaptiveGridLayout() override;

    int minimumColumnWidth() const { return m_minimumColumnWidth; }
    int columnSpacing() const { return m_columnSpacing; }
    void setColumnSpacing(int spacing);
    int rowSpacing() const { return m_rowSpacing; }
    void setRowSpacing(int spacing);
    Qt::Alignment cellAlignment() const { return m_cellAlignment; }
    void setCellAlignment(Qt::Alignment alignment);

    // Columns for a width inside the margins.
    int columnCount(int width) const;
    void clear(); // deletes the items and their widgets

    void addItem(QLayoutItem *item) override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    int count() const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect &rect) override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    Qt::Orientations expandingDirections() const override;

private:
    // Lays the items out in rect (inside the margins) and returns the height used.
    int arrange(const QRect &rect, bool apply) const;

    QList<QLayoutItem *> m_items;
    int m_minimumColumnWidth;
    int m_columnSpacing = 0;
    int m_rowSpacing = 0;
    Qt::Alignment m_cellAlignment = Qt::AlignCenter;
};

} // namespace sorvella
