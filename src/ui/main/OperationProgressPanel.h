#pragma once

#include <QWidget>

class QLabel;

namespace sorvella {

class AppState;

// A small floating note near the foot of the window while a long operation
// runs: what it does and how far it is ("label done / total"). It is not a
// dialog and blocks nothing; it goes away with the run's last step.
class OperationProgressPanel : public QWidget
{
    Q_OBJECT

public:
    explicit OperationProgressPanel(AppState *state, QWidget *parent);

    QString text() const;
    static QString progressText(const QString &label, int done, int total);

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showProgress(const QString &label, int done, int total);
    void place();

    QLabel *m_text;
};

} // namespace sorvella
