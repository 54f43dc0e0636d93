#pragma once

#include <QString>
#include <QWidget>

namespace sorvella {

class ElidedLabel;
class SymbolLabel;

// A bordered note: a symbol beside a bold title over a wrapping message. As
// wide as its content needs within the width offered; it does not stretch.
class InfoBox : public QWidget
{
    Q_OBJECT

public:
    InfoBox(const QString &symbolName, const QString &title, const QString &message, QWidget *parent = nullptr);

    QString symbolName() const;
    QString title() const;
    QString message() const;
    void setContent(const QString &symbolName, const QString &title, const QString &message);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    SymbolLabel *m_symbol;
    ElidedLabel *m_title;
    ElidedLabel *m_message;
};

} // namespace sorvella
