/*
 * Checks two orderings, a strict one by Unicode code point and a stable one that ignores case,
 * along with a substring search that also ignores case.
 */
#include "model/TextOrder.h"

#include <gtest/gtest.h>

using namespace sorvella;

// In UTF-16 the emoji starts with the unit D83D, which is below E000, so comparing units would put
// it first. By code point, 1F600 is above E000 and comes last.
TEST(TextOrder, CodePointOrderPutsCharactersBeyondTheBasicPlaneLast)
{
    const QString privateUse = QString(QChar(0xE000));
    const QString emoji = QString::fromUcs4(U"\U0001F600");
    const QStringList sorted = sortedByCodePoint(
        {emoji, privateUse, QStringLiteral("com.apple.dt.Xcode"), QStringLiteral("com.apple.FinalCut")});
    EXPECT_EQ(sorted, (QStringList{QStringLiteral("com.apple.FinalCut"), QStringLiteral("com.apple.dt.Xcode"),
                                   privateUse, emoji}));
    EXPECT_FALSE(codePointLess(emoji, privateUse));
    EXPECT_FALSE(codePointLess(privateUse, privateUse));
}

TEST(TextOrder, LocalizedSortIgnoresCaseAndKeepsEqualElementsInOrder)
{
    QList<QString> names{QStringLiteral("beta"), QStringLiteral("Alpha"), QStringLiteral("BETA"), QStringLiteral("alpha")};
    // Names differing only in case tie and keep their input order, so BETA stays behind beta.
    sortByLocalizedText(names, [](const QString &name) { return name; });
    EXPECT_EQ(names, (QList<QString>{QStringLiteral("Alpha"), QStringLiteral("alpha"), QStringLiteral("beta"),
                                     QStringLiteral("BETA")}));
    EXPECT_TRUE(localizedContains(QStringLiteral("Visual Studio Code"), QStringLiteral("studio")));
    EXPECT_FALSE(localizedContains(QStringLiteral("Code"), QStringLiteral("code ")));
}
