/*
 * Copies library items under a new name, hashes them and converts them to and from JSON, and names
 * the sort orders. Writing and reading use the same five keys, so a key changed on one side alone
 * makes saved items unreadable.
 */
#include "model/IconLibraryItem.h"

using namespace Qt::StringLiterals;

namespace sorvella {

// Only the shown name changes; id and file name stay, so the copy still points to the same image
// file.
IconLibraryItem IconLibraryItem::renamed(const QString &newDisplayName) const
{
    IconLibraryItem item = *this;
    item.displayName = newDisplayName;
    return item;
}

size_t qHash(const IconLibraryItem &item, size_t seed)
{
    return qHashMulti(seed, item.id, item.displayName, item.originalFileName, item.fileName, item.importedAt);
}

QJsonObject toJson(const IconLibraryItem &item)
{
    QJsonObject object;
    object.insert("id"_L1, uuidToJsonText(item.id));
    object.insert("displayName"_L1, item.displayName);
    object.insert("originalFileName"_L1, item.originalFileName);
    object.insert("fileName"_L1, item.fileName);
    object.insert("importedAt"_L1, dateToJsonText(item.importedAt));
    return object;
}

// All or nothing: a value that is not an object, or one field that cannot be read, gives no item.
// Unknown keys are ignored.
template <>
std::optional<IconLibraryItem> fromJson<IconLibraryItem>(const QJsonValue &value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject object = value.toObject();
    const auto id = json::requiredUuid(object, "id"_L1);
    const auto displayName = json::requiredString(object, "displayName"_L1);
    const auto originalFileName = json::requiredString(object, "originalFileName"_L1);
    const auto fileName = json::requiredString(object, "fileName"_L1);
    const auto importedAt = json::requiredDate(object, "importedAt"_L1);
    if (!id || !displayName || !originalFileName || !fileName || !importedAt)
        return std::nullopt;
    // Filled by position, so this order must match the declaration. Three neighbouring fields are
    // strings, and swapping them would still compile.
    return IconLibraryItem{*id, *displayName, *originalFileName, *fileName, *importedAt};
}

// A sort order missing here could not be found by its raw text.
template <>
QList<IconLibrarySort> allCases<IconLibrarySort>()
{
    return {
        IconLibrarySort::newest,
        IconLibrarySort::oldest,
        IconLibrarySort::name,
        IconLibrarySort::fileName,
    };
}

QString rawText(IconLibrarySort sort)
{
    switch (sort) {
    case IconLibrarySort::newest:
        return u"newest"_s;
    case IconLibrarySort::oldest:
        return u"oldest"_s;
    case IconLibrarySort::name:
        return u"name"_s;
    case IconLibrarySort::fileName:
        return u"fileName"_s;
    }
    // Only a value outside the enumeration gets here.
    return {};
}

QString title(IconLibrarySort sort)
{
    switch (sort) {
    case IconLibrarySort::newest:
        return u"最新导入"_s;
    case IconLibrarySort::oldest:
        return u"最早导入"_s;
    case IconLibrarySort::name:
        return u"名称"_s;
    case IconLibrarySort::fileName:
        return u"文件名"_s;
    }
    return {};
}

} // namespace sorvella
