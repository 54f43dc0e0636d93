#pragma once

#include <QCollator>
#include <QList>
#include <QString>
#include <QStringList>

#include <algorithm>

namespace sorvella {

// Plain code-point order, the order of the lists written to files. QString's
// own operator< compares UTF-16 units, which puts characters beyond U+FFFF
// before U+E000..U+FFFF.
bool codePointLess(const QString &left, const QString &right);
QStringList sortedByCodePoint(QStringList texts);

// The search test of the lists the user sees: case ignored, the search text as typed.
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
