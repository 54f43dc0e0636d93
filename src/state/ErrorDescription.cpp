/*
 * Chooses an error's text by its runtime type, so callers can catch plain std::exception.
 */
#include "state/ErrorDescription.h"

#include "platform/DescribedError.h"

namespace sorvella {

QString errorDescription(const std::exception &error)
{
    if (const auto *described = dynamic_cast<const DescribedError *>(&error))
        return described->description();
    return QString::fromUtf8(error.what());
}

} // namespace sorvella
