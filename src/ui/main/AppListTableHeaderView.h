#pragma once

#include <QList>
#include <QWidget>

namespace sorvella {

class ElidedLabel;

// The column titles above the application rows, placed by the same column
// lengths as the rows.
class TableHeaderView : public QWidget
{
    Q_OBJECT

public:
    explicit TableHeaderView(QWidget *parent = nullptr);

    static constexpr int headerHeight = 36;

    // The width of the rows below, when a scroll bar beside them makes it
    // narrower than the header; unset (negative): the header's own width.
    void setRowWidth(int width);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeTitles();

    QList<ElidedLabel *> m_titles;
    int m_rowWidth = -1;
};

} // namespace sorvella
