#pragma once

#include "model/AppIconRecord.h"
#include "model/IconImage.h"

#include <QString>
#include <QUuid>

namespace sorvella {

// An image the user chose for an application, awaiting confirmation. Each one
// has a fresh identity, so it has no value equality.
class PendingIconReplacement
{
public:
    PendingIconReplacement(AppIconRecord app, QString sourceURL, IconImage image);

    QUuid id;
    AppIconRecord app;
    QString sourceURL; // local path of the chosen image file
    IconImage image;
};

} // namespace sorvella
