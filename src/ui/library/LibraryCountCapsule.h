#pragma once

#include <QWidget>

namespace sorvella {

// How many library entries the search shows out of all of them ("3 / 12"),
// on a light accent capsule.
class LibraryCountCapsule : public QWidget
{
    Q_OBJECT

public:
    explicit LibraryCountCapsule(QWidget *parent = nullptr);

    QString text() const { return m_text; }
    void setCounts(qsizetype shown, qsizetype total);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
};

} // namespace sorvella
