/*
 * Drives a FilterBarView against a shared application state and reads the result back from both
 * sides. Changes made through the state must show up in the chip texts, and clicks on chips must
 * show up as the state's selected filter. Two helpers turn the chips into string lists, so one
 * comparison covers the whole bar.
 */
#include "ui/AccessibilityAudit.h"
#include "ui/AppListFixture.h"
#include "ui/WidgetPicture.h"
#include "ui/main/FilterBarView.h"

#include <QTest>

#include <gtest/gtest.h>

namespace sorvella {
namespace {

using namespace Qt::StringLiterals;
using testing::AppListFixture;

// Looks the chips up by object name in a fixed order, so the result doesn't depend on child order.
// The five names must exist in the bar.
QStringList chipTexts(const FilterBarView &bar)
{
    QStringList texts;
    for (const QString &name : {u"filterChip_all"_s, u"filterChip_supported"_s, u"filterChip_needsPermission"_s,
                                u"filterChip_systemProtected"_s, u"filterChip_mayNeedRefresh"_s})
        texts << bar.findChild<FilterButton *>(name)->text();
    return texts;
}

// Collects every active chip, so comparing with a one-element list also proves that no second chip
// is active.
QStringList activeChips(const FilterBarView &bar)
{
    QStringList names;
    for (const FilterButton *chip : bar.findChildren<FilterButton *>()) {
        if (chip->isActive())
            names << chip->objectName();
    }
    return names;
}

class FilterBarTest : public AppListFixture
{
};

TEST_F(FilterBarTest, CountsEveryScannedApplicationWhateverTheSearchAndFilter)
{
    FilterBarView bar(&state());
    showAt(bar, 700, 50);
    const QStringList all = {u"全部 4"_s, u"可替换 2"_s, u"需要权限 1"_s, u"系统保护 1"_s, u"可能需刷新 0"_s};
    EXPECT_EQ(chipTexts(bar), all);
    EXPECT_EQ(bar.count(CompatibilityStatus::supported), 2);

    state().setSearchText(u"alpha"_s);
    state().setSelectedFilter(CompatibilityStatus::systemProtected);
    // An empty result proves that search and filter really took effect, so the unchanged counts
    // below mean something.
    EXPECT_EQ(state().filteredApps().size(), 0);
    EXPECT_EQ(chipTexts(bar), all);

    // Patched records move between chips.
    AppIconRecord beta = record(u"com.example.beta"_s);
    // The answer is prepared before the choice that asks for it.
    panels.answer(png(u"blue.png"_s, Qt::blue));
    state().chooseReplacementIcon(beta);
    // Has to stop the test on failure, because the next line dereferences the pending replacement.
    ASSERT_TRUE(state().pendingIconReplacement());
    state().confirmIconReplacement(*state().pendingIconReplacement());
    // One record moves from the second chip to the last, 2 to 1 and 0 to 1, while the total stays
    // 4.
    EXPECT_EQ(chipTexts(bar),
              (QStringList{u"全部 4"_s, u"可替换 1"_s, u"需要权限 1"_s, u"系统保护 1"_s, u"可能需刷新 1"_s}));
    EXPECT_EQ(testing::namelessAccessibleItems(&bar), QStringList());
    testing::savePicture(bar.grab().toImage(), u"filter-bar"_s);
}

TEST_F(FilterBarTest, PressingAChipSetsOnlyTheStatusFilter)
{
    FilterBarView bar(&state());
    showAt(bar, 700, 50);
    // A marker that has to survive every press below, which shows that the chips leave the search
    // alone.
    state().setSearchText(u"a"_s);
    EXPECT_EQ(activeChips(bar), QStringList{u"filterChip_all"_s});

    // The order matters: the repeated press must directly follow the first one, and the last entry
    // goes back to no filter, which is nullopt rather than a status.
    const struct
    {
        QString chip;
        std::optional<CompatibilityStatus> filter;
    } presses[] = {
        {u"filterChip_needsPermission"_s, CompatibilityStatus::needsPermission},
        // Pressing the active chip again keeps it active: no toggling back.
        {u"filterChip_needsPermission"_s, CompatibilityStatus::needsPermission},
        {u"filterChip_mayNeedRefresh"_s, CompatibilityStatus::mayNeedRefresh},
        {u"filterChip_systemProtected"_s, CompatibilityStatus::systemProtected},
        {u"filterChip_supported"_s, CompatibilityStatus::supported},
        {u"filterChip_all"_s, std::nullopt},
    };
    for (const auto &press : presses) {
        QTest::mouseClick(bar.findChild<FilterButton *>(press.chip), Qt::LeftButton);
        EXPECT_EQ(state().selectedFilter(), press.filter) << press.chip.toStdString();
        EXPECT_EQ(activeChips(bar), QStringList{press.chip});
        EXPECT_EQ(state().searchText(), u"a"_s);
    }
}

// Uses the plain state fixture, so the bar is built with no scanned applications.
class FilterBarBeforeScanTest : public testing::StateFixture
{
};

TEST_F(FilterBarBeforeScanTest, ShowsZeroCountsWithTheFirstChipActive)
{
    FilterBarView bar(&state());
    // The bar isn't shown first, so the zero counts must be in place as soon as the constructor
    // returns.
    EXPECT_EQ(chipTexts(bar),
              (QStringList{u"全部 0"_s, u"可替换 0"_s, u"需要权限 0"_s, u"系统保护 0"_s, u"可能需刷新 0"_s}));
    EXPECT_EQ(activeChips(bar), QStringList{u"filterChip_all"_s});
}

} // namespace
} // namespace sorvella
