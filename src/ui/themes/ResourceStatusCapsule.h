#pragma once

#include "model/CompatibilityStatus.h"

#include <QString>
#include <QWidget>

namespace sorvella {

// The status of a resource row: its text in a 22-point capsule, in the
// warning colours for applications whose icon will be generated and in the
// accent colours otherwise.
class ResourceStatusCapsule : public QWidget
{
    Q_OBJECT

public:
    ResourceStatusCapsule(const QString &text, CompatibilityStatus status, QWidget *parent = nullptr);

    QString text() const { return m_text; }
    CompatibilityStatus status() const { return m_status; }
    void setContent(const QString &text, CompatibilityStatus status);

    QColor textColor() const;
    QColor fillColor() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
    CompatibilityStatus m_status;
};

} // namespace sorvella
