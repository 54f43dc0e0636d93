/*
 * Supplies the theme text shown for an application and a hash that takes in the same fields as the
 * record's equality.
 */
#include "model/AppIconRecord.h"

#include "model/Hashing.h"

using namespace Qt::StringLiterals;

namespace sorvella {

QString AppIconRecord::displayTheme() const
{
    // Presence decides: a present but empty theme name is shown as it is.
    if (appliedThemeName)
        return *appliedThemeName;
    if (replacement)
        return replacement->displayName;
    return u"未替换"_s;
}

// Icons enter by identity, not by pixels, so a record whose picture was loaded anew usually hashes
// differently.
size_t qHash(const AppIconRecord &record, size_t seed)
{
    return qHashMulti(seed, record.id, record.name, record.bundleIdentifier, record.path, record.version, record.icon,
                      hashing::optionalValue(record.originalIcon), record.compatibility,
                      hashing::optionalValue(record.replacement), hashing::optionalValue(record.appliedThemeName),
                      hashing::optionalValue(record.lastAppliedAt));
}

} // namespace sorvella
