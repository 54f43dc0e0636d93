#pragma once

#include "model/CompatibilityStatus.h"
#include "ui/kit/TextCapsule.h"

namespace sorvella {

// The status of a resource row: its text in a 22-point capsule, in the
// warning colours for applications whose icon will be generated and in the
// accent colours otherwise.
class ResourceStatusCapsule : public TextCapsule
{
    Q_OBJECT

public:
    ResourceStatusCapsule(const QString &text, CompatibilityStatus status, QWidget *parent = nullptr);

    CompatibilityStatus status() const { return m_status; }
    void setContent(const QString &text, CompatibilityStatus status);

private:
    CompatibilityStatus m_status;
};

} // namespace sorvella
