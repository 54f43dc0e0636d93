#pragma once

#include <QWidget>

class QLineEdit;

namespace sorvella {

// A search field in a rounded panel with a hairline border: the magnifying
// glass, a frameless line edit and, optionally, trailing controls.
class SearchBox : public QWidget
{
    Q_OBJECT

public:
    SearchBox(const QString &placeholder, qreal symbolSize, QWidget *parent = nullptr);

    QLineEdit *lineEdit() const { return m_edit; }
    void addTrailingWidget(QWidget *widget);
    // Shows a text set elsewhere; the same text is left alone, so someone
    // typing keeps the focus and the cursor.
    void showText(const QString &text);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLineEdit *m_edit;
};

} // namespace sorvella
