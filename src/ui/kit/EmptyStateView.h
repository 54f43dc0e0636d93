#pragma once

#include <QString>
#include <QWidget>

namespace sorvella {

class ElidedLabel;

// Fills an empty list or pane: the grid symbol, a title and a message,
// centred in all the room offered, 32 points in from every side. No fill.
class EmptyStateView : public QWidget
{
    Q_OBJECT

public:
    EmptyStateView(const QString &title, const QString &message, QWidget *parent = nullptr);

    QString title() const;
    QString message() const;
    void setTexts(const QString &title, const QString &message);

private:
    ElidedLabel *m_title;
    ElidedLabel *m_message;
};

} // namespace sorvella
