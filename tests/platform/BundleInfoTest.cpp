/*
 * Checks what BundleInfo::open makes of an application folder: the Info.plist dictionary, the
 * localized dictionary picked by a language list, and the resource lookups. Each test builds a
 * bundle in its own TemporaryFolder, through BundleFactory or by writing files by hand, then opens
 * it and compares the answers. Parameterized suites repeat one test body over several encodings
 * and nesting depths. A folder is expected to open even when a list in it is missing, malformed,
 * too deep or no regular file; the dictionary concerned is then empty.
 */
#include "platform/BundleInfo.h"
#include "support/BundleFactory.h"
#include "support/TemporaryFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <ostream>

using namespace sorvella;
using sorvella::testing::BundleFactory;
using sorvella::testing::BundleSpec;
using sorvella::testing::PlistForm;
using sorvella::testing::StringsForm;
using sorvella::testing::TemporaryFolder;

namespace {

// Order is preference. Neither entry equals the folder names used below (zh-Hans, zh_CN, en), so
// tests with this list also depend on how a language is matched to a folder.
const QStringList chinese = {QStringLiteral("zh-Hans-CN"), QStringLiteral("en-US")};

} // namespace

// Carries only the encoding of Info.plist; the test body reads it with GetParam().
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
    // Text outside ASCII shows that both encodings carry Unicode through to the reader.
    spec.displayName = QStringLiteral("编辑器");
    spec.name = QStringLiteral("Editor");
    spec.iconFile = QStringLiteral("AppIcon");
    spec.iconName = QStringLiteral("AppIconName");
    // An integer and a mixed list stand beside the plain strings, so the test can tell a value
    // that is absent from one that is present with another type.
    spec.extraInfo = {{QStringLiteral("CFBundleShortVersionString"), 3},
                      {QStringLiteral("LSItems"), QVariantList{QStringLiteral("a"), true}}};
    spec.plistForm = GetParam();
    const auto bundle = BundleInfo::open(factory.makeBundle(spec), {});

    ASSERT_TRUE(bundle);
    EXPECT_EQ(bundle->bundleIdentifier(), QStringLiteral("com.example.editor"));
    EXPECT_EQ(bundle->infoString(QStringLiteral("CFBundleDisplayName")), QStringLiteral("编辑器"));
    EXPECT_EQ(bundle->infoString(QStringLiteral("CFBundleIconName")), QStringLiteral("AppIconName"));
    // infoString answers for strings only: the number 3 is not turned into "3" but gives nullopt,
    // while infoDictionary still holds it as a number. The list below behaves the same way.
    EXPECT_EQ(bundle->infoString(QStringLiteral("CFBundleShortVersionString")), std::nullopt);
    EXPECT_EQ(bundle->infoDictionary().value(QStringLiteral("CFBundleShortVersionString")).toLongLong(), 3);
    EXPECT_EQ(bundle->infoString(QStringLiteral("LSItems")), std::nullopt);
    EXPECT_EQ(bundle->infoDictionary().value(QStringLiteral("LSItems")).toList().size(), 2);
    EXPECT_TRUE(bundle->localizedInfoDictionary().isEmpty());
}

// Runs the test once for each encoding, with identical expectations.
INSTANTIATE_TEST_SUITE_P(BothForms, BundleInfoPlistForm, ::testing::Values(PlistForm::xml, PlistForm::binary));

// An empty dictionary is no reason to refuse a folder; open fails only for the plain file and the
// missing path tried at the end.
TEST(BundleInfo, FolderWithoutListIsABundleButAFileIsNot)
{
    TemporaryFolder folder;
    const QString bare = folder.makeFolder(QStringLiteral("Bare.app"));
    const QString broken = folder.makeFolder(QStringLiteral("Broken.app"));
    // The XML stops inside a key element, so it cannot be parsed at all.
    folder.writeFile(QStringLiteral("Broken.app/Contents/Info.plist"), "<?xml version=\"1.0\"?><plist><dict><key>");
    const QString array = folder.makeFolder(QStringLiteral("Array.app"));
    // This list is well formed, but its root is an array, which offers no keys to look up. The
    // replacement relies on an empty dictionary being written as exactly <dict/>.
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

// Carries the encoding of the InfoPlist.strings files; Info.plist keeps the default form of
// BundleSpec.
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
    // The quotation marks inside the Chinese name need escaping in the text forms, and the empty
    // CFBundleName tests a key that is present without content.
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
    // An empty string in the table is still an answer. The comparison needs an optional that holds
    // a value, so nullopt would fail here.
    EXPECT_EQ(zh->localizedInfoString(QStringLiteral("CFBundleName")), QString());
    // No folder serves fr-FR, so the search moves on to en-GB, which is satisfied by the en table.
    const auto en = BundleInfo::open(path, {QStringLiteral("fr-FR"), QStringLiteral("en-GB")});
    EXPECT_EQ(en->localizedInfoString(QStringLiteral("CFBundleDisplayName")), QStringLiteral("Notes"));
    // Only the localized keys: the Info.plist name is not in this dictionary.
    EXPECT_EQ(en->localizedInfoString(QStringLiteral("CFBundleName")), std::nullopt);
}

// Every encoding must give the same strings, whether property list or old text form, and in UTF-16
// too.
INSTANTIATE_TEST_SUITE_P(EveryForm, BundleInfoStringsForm,
                         ::testing::Values(StringsForm::binary, StringsForm::xml, StringsForm::xmlUtf16,
                                           StringsForm::text, StringsForm::textUtf16));

// Covers folders named in the older ways, by an English language name or with an underscore, and
// what happens when no preferred language is there.
TEST(BundleInfo, LanguageFallsBackToTheDevelopmentRegionAndLegacyNames)
{
    TemporaryFolder folder;
    BundleFactory factory(folder.path());
    BundleSpec spec;
    spec.location = QStringLiteral("Old.app");
    // The region is spelled like the folder, German rather than de, and serves as the last resort
    // when the language list matches nothing.
    spec.extraInfo = {{QStringLiteral("CFBundleDevelopmentRegion"), QStringLiteral("German")}};
    spec.localizedStrings = {
        {QStringLiteral("German"), {{QStringLiteral("CFBundleName"), QStringLiteral("Alt")}}},
        {QStringLiteral("zh_CN"), {{QStringLiteral("CFBundleName"), QStringLiteral("旧")}}},
    };
    const QString path = factory.makeBundle(spec);

    // zh-Hans-CN has to find the zh_CN folder although script and separator differ; otherwise the
    // region's "Alt" would come back.
    EXPECT_EQ(BundleInfo::open(path, chinese)->localizedInfoString(QStringLiteral("CFBundleName")),
              QStringLiteral("旧"));
    // There is no Japanese table, so the development region supplies the name.
    EXPECT_EQ(BundleInfo::open(path, {QStringLiteral("ja-JP")})->localizedInfoString(QStringLiteral("CFBundleName")),
              QStringLiteral("Alt"));
    EXPECT_EQ(BundleInfo::open(path, {QStringLiteral("de-AT")})->localizedInfoString(QStringLiteral("CFBundleName")),
              QStringLiteral("Alt"));
    // With no languages given, even the development region is not used: the localized dictionary
    // stays empty though two tables exist.
    EXPECT_TRUE(BundleInfo::open(path, {})->localizedInfoDictionary().isEmpty());
}

TEST(BundleInfo, ResourceLookupFindsImageTypesAndStaysInsideTheResources)
{
    TemporaryFolder folder;
    const QString bundle = folder.makeFolder(QStringLiteral("Res.app"));
    folder.writeFile(QStringLiteral("Res.app/Contents/Resources/AppIcon.icns"), "i");
    folder.writeFile(QStringLiteral("Res.app/Contents/Resources/Logo.png"), "p");
    folder.writeFile(QStringLiteral("Res.app/Contents/Resources/Data"), "d");
    // Lies beside the bundle, three levels above Resources (Contents, Res.app, the temporary
    // folder), which is just where ../../../secret leads. The refusals below therefore concern a
    // file that does exist.
    folder.writeFile(QStringLiteral("secret.png"), "s");
    const auto info = BundleInfo::open(bundle, {});
    const QString resources = bundle + QStringLiteral("/Contents/Resources/");

    EXPECT_EQ(info->pathForImageResource(QStringLiteral("AppIcon")), resources + QStringLiteral("AppIcon.icns"));
    EXPECT_EQ(info->pathForImageResource(QStringLiteral("AppIcon.icns")), resources + QStringLiteral("AppIcon.icns"));
    EXPECT_EQ(info->pathForImageResource(QStringLiteral("Logo")), resources + QStringLiteral("Logo.png"));
    // The image lookup wants an image type, so a file without an extension is not found here,
    // while the general lookup on the next line returns it.
    EXPECT_EQ(info->pathForImageResource(QStringLiteral("Data")), QString());
    EXPECT_EQ(info->pathForResource(QStringLiteral("Data"), {}), resources + QStringLiteral("Data"));
    EXPECT_EQ(info->pathForResource(QStringLiteral("Logo"), QStringLiteral("png")), resources + QStringLiteral("Logo.png"));
    EXPECT_EQ(info->pathForImageResource(QStringLiteral("../../../secret")), QString());
    EXPECT_EQ(info->pathForResource(QStringLiteral("../../../secret.png"), {}), QString());
    // An absolute path is refused as well, even though it names an existing file.
    EXPECT_EQ(info->pathForResource(folder.filePath(QStringLiteral("secret.png")), {}), QString());
}

namespace {

using sorvella::testing::NestingForm;

// One generated list and the expected outcome of reading it.
struct NestingCase
{
    // Serves as the test's name suffix and as its printed value, so it must be unique within a
    // suite and use only letters, digits and underscores, as GoogleTest requires.
    const char *label;
    NestingForm form;
    int depth;
    // Picks the branch of the test: the list's keys must be there, or the dictionary must be
    // empty.
    bool readable;
};

// GoogleTest finds this through the namespace of NestingCase, so the two must stay together;
// without it a failure would show the raw bytes of the struct.
void PrintTo(const NestingCase &c, std::ostream *out)
{
    *out << c.label;
}

} // namespace

// Two fixtures share one parameter type so that each can have its own set of cases: this one also
// gets the text form, the derived one does not.
class BundleInfoNesting : public ::testing::TestWithParam<NestingCase>
{
};
class BundleInfoListNesting : public BundleInfoNesting
{
};

// A list nested deeper than any real one would overflow libplist's stack; it
// reads as unreadable, as a missing list does, and a shallower one still reads.
TEST_P(BundleInfoListNesting, InfoListNestedTooDeeplyReadsAsNone)
{
    const NestingCase c = GetParam();
    TemporaryFolder folder;
    const QString app = folder.makeFolder(QStringLiteral("Deep.app"));
    folder.writeFile(QStringLiteral("Deep.app/Contents/Info.plist"), BundleFactory::deeplyNested(c.form, c.depth));

    const auto bundle = BundleInfo::open(app, {});
    ASSERT_TRUE(bundle);
    if (c.readable) {
        EXPECT_EQ(bundle->bundleIdentifier(), QStringLiteral("com.example.deep"));
        EXPECT_TRUE(bundle->infoDictionary().contains(QStringLiteral("Deep")));
    } else {
        // Only the contents are lost; the ASSERT above has already required the bundle itself to
        // open.
        EXPECT_TRUE(bundle->infoDictionary().isEmpty());
    }
}

TEST_P(BundleInfoNesting, StringsTableNestedTooDeeplyReadsAsNone)
{
    const NestingCase c = GetParam();
    TemporaryFolder folder;
    BundleSpec spec;
    spec.location = QStringLiteral("Deep.app");
    spec.name = QStringLiteral("Plain");
    const QString app = BundleFactory(folder.path()).makeBundle(spec);
    // Written after makeBundle, so the factory provides a sound Info.plist and only the strings
    // table is deeply nested.
    folder.writeFile(QStringLiteral("Deep.app/Contents/Resources/en.lproj/InfoPlist.strings"),
                     BundleFactory::deeplyNested(c.form, c.depth));

    const auto bundle = BundleInfo::open(app, {QStringLiteral("en")});
    ASSERT_TRUE(bundle);
    // Holds for every case: an unreadable strings table must not take the Info.plist values with
    // it.
    EXPECT_EQ(bundle->infoString(QStringLiteral("CFBundleName")), QStringLiteral("Plain"));
    if (c.readable)
        EXPECT_EQ(bundle->localizedInfoString(QStringLiteral("CFBundleName")), QStringLiteral("Deep App"));
    else
        EXPECT_TRUE(bundle->localizedInfoDictionary().isEmpty());
}

namespace {

// The pairs 256 and 257 pin the depth limit from both sides, for XML and binary alike. The shared
// form is refused at 64, far below that limit, so depth alone does not decide there. Moving the
// limit in the reader means changing these rows.
const std::vector<NestingCase> propertyListNesting = {
    {"xml_100", NestingForm::xml, 100, true},
    {"xml_256", NestingForm::xml, 256, true},
    {"xml_257", NestingForm::xml, 257, false},
    {"xml_100000", NestingForm::xml, 100'000, false},
    {"binary_100", NestingForm::binary, 100, true},
    {"binary_256", NestingForm::binary, 256, true},
    {"binary_257", NestingForm::binary, 257, false},
    {"binary_100000", NestingForm::binary, 100'000, false},
    {"binary_loop", NestingForm::binaryLoop, 3, false},
    {"binary_shared_10", NestingForm::binaryShared, 10, true},
    {"binary_shared_64", NestingForm::binaryShared, 64, false},
};

// A strings table may also have the old text form, which Info.plist has not.
std::vector<NestingCase> stringsTableNesting()
{
    // Works on a copy, because propertyListNesting itself also feeds the Info.plist suite and must
    // stay without text cases.
    std::vector<NestingCase> cases = propertyListNesting;
    cases.push_back({"text_100", NestingForm::text, 100, true});
    cases.push_back({"text_100000", NestingForm::text, 100'000, false});
    return cases;
}

// Replaces GoogleTest's running index, so a failing case shows up as .../xml_257 rather than
// .../2.
std::string nestingCaseName(const ::testing::TestParamInfo<NestingCase> &info)
{
    return info.param.label;
}

} // namespace

// The same prefix may be used twice because the suites differ. Info.plist runs 11 cases here, the
// strings table 13 below.
INSTANTIATE_TEST_SUITE_P(EveryForm, BundleInfoListNesting, ::testing::ValuesIn(propertyListNesting), nestingCaseName);
INSTANTIATE_TEST_SUITE_P(EveryForm, BundleInfoNesting, ::testing::ValuesIn(stringsTableNesting()), nestingCaseName);

// A named pipe would block the read for ever and a link to a device would
// never end; neither is a file a bundle holds, so both read as missing.
TEST(BundleInfo, ListsThatAreNoRegularFilesReadAsNone)
{
    TemporaryFolder folder;
    BundleSpec spec;
    spec.location = QStringLiteral("Odd.app");
    // Leaves the Info.plist path free for the pipe or link made in the loop.
    spec.writeInfoPlist = false;
    const QString app = BundleFactory(folder.path()).makeBundle(spec);
    const QString list = app + QStringLiteral("/Contents/Info.plist");
    const QString table = app + QStringLiteral("/Contents/Resources/en.lproj/InfoPlist.strings");
    // The spec has no localized strings, so the en.lproj folder is created here; the pipe and link
    // need an existing parent.
    QDir().mkpath(QFileInfo(table).path());

    for (const auto &make : {BundleFactory::makeNamedPipe, BundleFactory::makeLinkToEndlessDevice}) {
        // The second round finds the pipes of the first still in place, and they must go before
        // links can be made under the same names. In the first round there is nothing to remove
        // and the false result is ignored.
        QFile::remove(list);
        QFile::remove(table);
        make(list);
        make(table);
        // Asking for en makes the strings table a candidate, so both odd entries are met in one
        // call.
        const auto bundle = BundleInfo::open(app, {QStringLiteral("en")});
        ASSERT_TRUE(bundle);
        EXPECT_TRUE(bundle->infoDictionary().isEmpty());
        EXPECT_TRUE(bundle->localizedInfoDictionary().isEmpty());
    }
}
