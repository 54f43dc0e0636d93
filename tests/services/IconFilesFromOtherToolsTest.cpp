#include "platform/ImageFrames.h"
#include "platform/Workspace.h"
#include "services/IconApplier.h"
#include "support/BundleFactory.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

using namespace sorvella;
using sorvella::testing::BundleFactory;
using sorvella::testing::IcnsChunk;
using sorvella::testing::TemporaryFolder;

namespace {

const QColor small(220, 30, 30);
const QColor large(30, 200, 60);

} // namespace

// An ICNS from another tool, with a JPEG 2000 chunk this system cannot decode:
// applied as a chosen image, and again from its stored copy, the icon's
// largest bitmap is drawn from the 512-pixel frame, not from the small one.
TEST(IconFilesFromOtherTools, AChosenIcnsIsAppliedFromItsLargestReadableFrame)
{
    const QList<std::pair<const char *, QList<IcnsChunk>>> cases = {
        {"unreadable chunk first",
         {{"ic10", BundleFactory::jpeg2000Data()}, {"ic09", BundleFactory::pngData(large, 512)},
          {"icp5", BundleFactory::pngData(small, 32)}}},
        {"unreadable chunk after a small frame",
         {{"icp5", BundleFactory::pngData(small, 32)}, {"ic10", BundleFactory::jpeg2000Data()},
          {"ic09", BundleFactory::pngData(large, 512)}}},
    };
    for (const auto &[label, chunks] : cases) {
        TemporaryFolder folder;
        const Workspace workspace(QString(), [](const QString &) { return true; });
        const QString app = BundleFactory(folder.path()).makeSimpleBundle(QStringLiteral("Tool.app"),
                                                                         QStringLiteral("id.tool"), Qt::gray);
        const QString chosen = folder.writeFile(QStringLiteral("chosen.icns"), BundleFactory::icnsOfChunks(chunks));

        ASSERT_NO_THROW(IconApplier(workspace).applyIcon(chosen, app)) << label;

        const QList<QImage> applied = readImageFrames(Workspace::customIconPath(app));
        ASSERT_FALSE(applied.isEmpty()) << label;
        EXPECT_EQ(applied.first().width(), 1024) << label;
        EXPECT_EQ(BundleFactory::centreColor(applied.first()), large) << label;
        const IconImage loaded = IconApplier::loadImage(chosen);
        EXPECT_EQ(loaded.largestBitmap().width(), 512) << label;
    }
}
