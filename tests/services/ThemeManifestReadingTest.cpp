#include "services/ThemePackageStore.h"
#include "services/ThemePackageStoreError.h"
#include "support/BundleFactory.h"
#include "support/TemporaryFolder.h"

#include <QDir>
#include <QFile>

#include <functional>

#include <gtest/gtest.h>

using namespace sorvella;
using sorvella::testing::BundleFactory;
using sorvella::testing::TemporaryFolder;

// A manifest that is a pipe would block loading for ever, one that links to a
// device would never end, and one far larger than any manifest is not read:
// all three are invalid manifests, and loading goes on.
TEST(ThemeManifestReading, AManifestThatIsNoRegularFileOrTooLargeIsInvalid)
{
    const QList<std::pair<const char *, std::function<void(const QString &)>>> cases = {
        {"pipe", BundleFactory::makeNamedPipe},
        {"device", BundleFactory::makeLinkToEndlessDevice},
        {"too large",
         [](const QString &path) {
             QFile file(path);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             file.write("{\"formatVersion\": 1, \"id\": \"big\", \"name\": \"Big\", \"icons\": []}");
             ASSERT_TRUE(file.resize(qint64(64) << 20)); // sparse
         }},
    };
    for (const auto &[label, make] : cases) {
        TemporaryFolder folder;
        const QString package = folder.makeFolder(QStringLiteral("support/Themes/odd.icontheme"));
        make(package + QStringLiteral("/manifest.json"));
        const ThemePackageStore store(folder.filePath(QStringLiteral("support")), QString());
        try {
            store.previewThemePackage(package);
            ADD_FAILURE() << label << ": accepted";
        } catch (const ThemePackageStoreError &error) {
            EXPECT_EQ(error.code(), ThemePackageStoreError::Code::invalidManifest) << label;
        }
        EXPECT_TRUE(store.loadInstalledThemes().isEmpty()) << label;
    }
}
