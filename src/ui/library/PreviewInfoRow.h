#pragma once

#include <QWidget>

namespace sorvella {

class ElidedLabel;

// One fact of the library preview: a caption over its value.
class PreviewInfoRow : public QWidget
{
    Q_OBJECT

public:
    PreviewInfoRow(const QString &label, const QString &value, QWidget *parent = nullptr);

    QString label() const;
    QString value() const;
    ElidedLabel *valueLabel() const { return m_value; }

private:
    ElidedLabel *m_label;
    ElidedLabel *m_value;
};

} // namespace sorvella
