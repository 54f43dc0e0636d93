#pragma once

#include "platform/DescribedError.h"

namespace sorvella {

// The theme icon renderer's own failure: a drawn icon that could not be made into PNG data.
class ThemeIconRendererError : public DescribedError
{
public:
    enum class Code { cannotEncode };

    explicit ThemeIconRendererError(Code code = Code::cannotEncode);

    Code code() const { return m_code; }

    bool operator==(const ThemeIconRendererError &other) const { return m_code == other.m_code; }

private:
    static QString describe(Code code);

    Code m_code;
};

} // namespace sorvella
