#pragma once

#include <QCollator>
#include <QList>
#include <QString>

#include <algorithm>

namespace sorvella {

// The search tests of the screens: case ignored, the search text as typed.
inline bool localizedContains(const QString &text, const QString &search)
{
    return text.contains(search, Qt::CaseInsensitive);
}

// Ascending in the user's locale with case ignored; equal elements keep their order.
template <typename T, typename KeyOf>
void sortByLocalizedText(QList<T> &list, KeyOf keyOf)
{
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(list.begin(), list.end(),
                     [&](const T &a, const T &b) { return collator.compare(keyOf(a), keyOf(b)) < 0; });
}

} // namespace sorvella
