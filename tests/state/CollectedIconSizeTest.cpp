#include "state/AppState.h"

#include "StateFixture.h"

#include <gtest/gtest.h>

using namespace sorvella;
using namespace sorvella::testing;
using namespace Qt::StringLiterals;

namespace {

class CollectedIconSizeTest : public StateFixture
{
};

} // namespace

// The scan keeps a reduced bitmap for the list; what is collected is the
// bundle's icon at full size, from the same source: the custom icon when one
// is set, else the declared one.
TEST_F(CollectedIconSizeTest, CollectingKeepsTheIconAtFullSize)
{
    const QString declared = app(u"Applications/Declared.app"_s, u"id.declared"_s, Qt::magenta);
    const QString custom = app(u"Applications/Custom.app"_s, u"id.custom"_s, Qt::magenta);
    ASSERT_TRUE(workspace().setIcon(BundleFactory::solidBitmaps(Qt::cyan, {1024, 512, 256, 32}), custom));
    scan();

    struct Case
    {
        QString path;
        QColor color;
        int width;
    };
    for (const Case &c : {Case{declared, Qt::magenta, 512}, Case{custom, Qt::cyan, 1024}}) {
        const std::optional<AppIconRecord> scanned = listed(c.path == declared ? u"id.declared"_s : u"id.custom"_s);
        ASSERT_TRUE(scanned);
        ASSERT_LT(scanned->icon.largestBitmap().width(), c.width);
        state().select(*scanned);

        state().collectSelectedAppIconIntoLibrary();

        ASSERT_FALSE(state().libraryItems().isEmpty());
        const std::optional<IconImage> image = state().libraryImage(state().libraryItems().first());
        ASSERT_TRUE(image);
        EXPECT_EQ(image->largestBitmap().width(), c.width) << c.path.toStdString();
        EXPECT_EQ(BundleFactory::centreColor(image->largestBitmap()), c.color) << c.path.toStdString();
    }
}
