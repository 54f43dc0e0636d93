/*
 * Takes over the given parts by moving them and adds a newly created UUID.
 */
#include "model/PendingIconReplacement.h"

namespace sorvella {

PendingIconReplacement::PendingIconReplacement(AppIconRecord app, QString sourceURL, IconImage image)
    : id(QUuid::createUuid()), app(std::move(app)), sourceURL(std::move(sourceURL)), image(std::move(image))
{
}

} // namespace sorvella
