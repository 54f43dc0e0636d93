#pragma once

#include <QString>
#include <QWidget>

namespace sorvella {

class ElidedLabel;

// One number or short value above its caption, in a bordered card that takes
// the width offered; cards in one row share it equally.
class MetricCard : public QWidget
{
    Q_OBJECT

public:
    MetricCard(const QString &value, const QString &label, QWidget *parent = nullptr);

    QString value() const;
    void setValue(const QString &value);
    QString label() const;
    void setLabel(const QString &label);

protected:
    struct Measures
    {
        int spacing;
        int valueSize;
        int labelSize;
        QFont::Weight labelWeight;
        int labelLineLimit; // 0: no limit
        int padding;
    };
    MetricCard(const Measures &measures, const QString &value, const QString &label, QWidget *parent);

    void paintEvent(QPaintEvent *event) override;

private:
    ElidedLabel *m_value;
    ElidedLabel *m_label;
};

} // namespace sorvella
