#pragma once

#include "ui/kit/TextCapsule.h"

namespace sorvella {

// How many library entries the search shows out of all of them ("3 / 12"),
// on a light accent capsule.
class LibraryCountCapsule : public TextCapsule
{
    Q_OBJECT

public:
    explicit LibraryCountCapsule(QWidget *parent = nullptr);

    void setCounts(qsizetype shown, qsizetype total);
};

} // namespace sorvella
