#pragma once

#include "platform/DescribedError.h"

namespace sorvella {

// The icon applier's own failures, each with the text shown to the user.
class IconApplierError : public DescribedError
{
public:
    enum class Code { cannotLoadImage, applyFailed, restoreFailed };

    explicit IconApplierError(Code code);

    Code code() const { return m_code; }

    bool operator==(const IconApplierError &other) const { return m_code == other.m_code; }

private:
    static QString describe(Code code);

    Code m_code;
};

} // namespace sorvella
