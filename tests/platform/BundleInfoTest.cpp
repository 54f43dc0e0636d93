#include "platform/BundleInfo.h"
#include "support/BundleFactory.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

using namespace sorvella;
using sorvella::testing::BundleFactory;
using sorvella::testing::BundleSpec;
using sorvella::testing::PlistForm;
using sorvella::testing::StringsForm;
using sorvella::testing::TemporaryFolder;

namespace {

const QStringList chinese = {QStringLiteral("zh-Hans-CN"), QStringLiteral("en-US")};

} // namespace

class BundleInfoPlistForm : public ::testing::TestWithParam<PlistForm>
{
};

TEST_P(BundleInfoPlistForm, ReadsEveryKeyAndKeepsValueTypes)
{
    TemporaryFolder folder;
    BundleFactory factory(folder.path());
    BundleSpec spec;
    spec.location = QStringLiteral("Editor.app");
    spec.bundleIdentifier = QStringLiteral("com.example.editor");
    spec.displayName = QStringLiteral("编辑器");
    spec.name = QStringLiteral("Editor");
    spec.iconFile = QStringLiteral("AppIcon");
    spec.iconName = QStringLiteral("AppIconName");
    spec.extraInfo = {{QStringLiteral("CFBundleShortVersionString"), 3},
                      {QStringLiteral("LSItems"), QVariantList{QStringLiteral("a"), true}}};
    spec.plistForm = GetParam();
    const auto bundle = BundleInfo::open(factory.makeBundle(spec), {});

    ASSERT_TRUE(bundle);
    EXPECT_EQ(bundle->bundleIdentifier(), QStringLiteral("com.example.editor"));
    EXPECT_EQ(bundle->infoString(QStringLiteral("CFBundleDisplayName")), QStringLiteral("编辑器"));
    EXPECT_EQ(bundle->infoString(QStringLiteral("CFBundleIconName")), QStringLiteral("AppIconName"));
    EXPECT_EQ(bundle->infoString(QStringLiteral("CFBundleShortVersionString")), std::nullopt);
    EXPECT_EQ(bundle->infoDictionary().value(QStringLiteral("CFBundleShortVersionString")).toLongLong(), 3);
    EXPECT_EQ(bundle->infoString(QStringLiteral("LSItems")), std::nullopt);
    EXPECT_EQ(bundle->infoDictionary().value(QStringLiteral("LSItems")).toList().size(), 2);
    EXPECT_TRUE(bundle->localizedInfoDictionary().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(BothForms, BundleInfoPlistForm, ::testing::Values(PlistForm::xml, PlistForm::binary));

TEST(BundleInfo, FolderWithoutListIsABundleButAFileIsNot)
{
    TemporaryFolder folder;
    const QString bare = folder.makeFolder(QStringLiteral("Bare.app"));
    const QString broken = folder.makeFolder(QStringLiteral("Broken.app"));
    folder.writeFile(QStringLiteral("Broken.app/Contents/Info.plist"), "<?xml version=\"1.0\"?><plist><dict><key>");
    const QString array = folder.makeFolder(QStringLiteral("Array.app"));
    folder.writeFile(QStringLiteral("Array.app/Contents/Info.plist"),
                     BundleFactory::plistData({}, PlistForm::xml).replace("<dict/>", "<array/>"));
    const QString file = folder.writeFile(QStringLiteral("File.app"), "x");

    for (const QString &path : {bare, broken, array}) {
        const auto bundle = BundleInfo::open(path, chinese);
        ASSERT_TRUE(bundle) << path.toStdString();
        EXPECT_TRUE(bundle->infoDictionary().isEmpty()) << path.toStdString();
        EXPECT_EQ(bundle->bundleIdentifier(), std::nullopt);
    }
    EXPECT_FALSE(BundleInfo::open(file, chinese));
    EXPECT_FALSE(BundleInfo::open(folder.filePath(QStringLiteral("Missing.app")), chinese));
}

class BundleInfoStringsForm : public ::testing::TestWithParam<StringsForm>
{
};

TEST_P(BundleInfoStringsForm, ReadsTheTableOfTheFirstLanguageTheBundleHas)
{
    TemporaryFolder folder;
    BundleFactory factory(folder.path());
    BundleSpec spec;
    spec.location = QStringLiteral("Notes.app");
    spec.name = QStringLiteral("Notes");
    spec.localizedStrings = {
        {QStringLiteral("en"), {{QStringLiteral("CFBundleDisplayName"), QStringLiteral("Notes")}}},
        {QStringLiteral("zh-Hans"),
         {{QStringLiteral("CFBundleDisplayName"), QStringLiteral("备忘录 \"新\"")},
          {QStringLiteral("CFBundleName"), QStringLiteral("")}}},
    };
    spec.stringsForm = GetParam();
    const QString path = factory.makeBundle(spec);

    const auto zh = BundleInfo::open(path, chinese);
    ASSERT_TRUE(zh);
    EXPECT_EQ(zh->localizedInfoString(QStringLiteral("CFBundleDisplayName")), QStringLiteral("备忘录 \"新\""));
    EXPECT_EQ(zh->localizedInfoString(QStringLiteral("CFBundleName")), QString());
    const auto en = BundleInfo::open(path, {QStringLiteral("fr-FR"), QStringLiteral("en-GB")});
    EXPECT_EQ(en->localizedInfoString(QStringLiteral("CFBundleDisplayName")), QStringLiteral("Notes"));
    // Only the localized keys: the Info.plist name is not in this dictionary.
    EXPECT_EQ(en->localizedInfoString(QStringLiteral("CFBundleName")), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(EveryForm, BundleInfoStringsForm,
                         ::testing::Values(StringsForm::binary, StringsForm::xml, StringsForm::xmlUtf16,
                                           StringsForm::text, StringsForm::textUtf16));

TEST(BundleInfo, LanguageFallsBackToTheDevelopmentRegionAndLegacyNames)
{
    TemporaryFolder folder;
    BundleFactory factory(folder.path());
    BundleSpec spec;
    spec.location = QStringLiteral("Old.app");
    spec.extraInfo = {{QStringLiteral("CFBundleDevelopmentRegion"), QStringLiteral("German")}};
    spec.localizedStrings = {
        {QStringLiteral("German"), {{QStringLiteral("CFBundleName"), QStringLiteral("Alt")}}},
        {QStringLiteral("zh_CN"), {{QStringLiteral("CFBundleName"), QStringLiteral("旧")}}},
    };
    const QString path = factory.makeBundle(spec);

    EXPECT_EQ(BundleInfo::open(path, chinese)->localizedInfoString(QStringLiteral("CFBundleName")),
              QStringLiteral("旧"));
    EXPECT_EQ(BundleInfo::open(path, {QStringLiteral("ja-JP")})->localizedInfoString(QStringLiteral("CFBundleName")),
              QStringLiteral("Alt"));
    EXPECT_EQ(BundleInfo::open(path, {QStringLiteral("de-AT")})->localizedInfoString(QStringLiteral("CFBundleName")),
              QStringLiteral("Alt"));
    EXPECT_TRUE(BundleInfo::open(path, {})->localizedInfoDictionary().isEmpty());
}

TEST(BundleInfo, ResourceLookupFindsImageTypesAndStaysInsideTheResources)
{
    TemporaryFolder folder;
    const QString bundle = folder.makeFolder(QStringLiteral("Res.app"));
    folder.writeFile(QStringLiteral("Res.app/Contents/Resources/AppIcon.icns"), "i");
    folder.writeFile(QStringLiteral("Res.app/Contents/Resources/Logo.png"), "p");
    folder.writeFile(QStringLiteral("Res.app/Contents/Resources/Data"), "d");
    folder.writeFile(QStringLiteral("secret.png"), "s");
    const auto info = BundleInfo::open(bundle, {});
    const QString resources = bundle + QStringLiteral("/Contents/Resources/");

    EXPECT_EQ(info->pathForImageResource(QStringLiteral("AppIcon")), resources + QStringLiteral("AppIcon.icns"));
    EXPECT_EQ(info->pathForImageResource(QStringLiteral("AppIcon.icns")), resources + QStringLiteral("AppIcon.icns"));
    EXPECT_EQ(info->pathForImageResource(QStringLiteral("Logo")), resources + QStringLiteral("Logo.png"));
    EXPECT_EQ(info->pathForImageResource(QStringLiteral("Data")), QString());
    EXPECT_EQ(info->pathForResource(QStringLiteral("Data"), {}), resources + QStringLiteral("Data"));
    EXPECT_EQ(info->pathForResource(QStringLiteral("Logo"), QStringLiteral("png")), resources + QStringLiteral("Logo.png"));
    EXPECT_EQ(info->pathForImageResource(QStringLiteral("../../../secret")), QString());
    EXPECT_EQ(info->pathForResource(QStringLiteral("../../../secret.png"), {}), QString());
    EXPECT_EQ(info->pathForResource(folder.filePath(QStringLiteral("secret.png")), {}), QString());
}
