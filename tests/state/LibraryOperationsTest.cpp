/*
 * Drives the icon library operations of AppState and checks both what the user is told and what is
 * left on disk. An outcome shows up as a success or error message and, once an operation is under
 * way, as the newest log entry with the same text. File panels and the revealer are scripted, so a
 * test sets the answer or refusal before it calls the operation. Items are mostly placed straight
 * through the store and then loaded into the state, which keeps the setup out of messages and log.
 * Failure tests also check what has to stay untouched.
 */
#include "services/ConfigurationStoreError.h"
#include "services/IconApplierError.h"
#include "state/AppState.h"

#include "OutcomeChecks.h"
#include "StateFixture.h"

#include <gtest/gtest.h>

using namespace sorvella;
using namespace sorvella::testing;
using namespace Qt::StringLiterals;

namespace {

// Serves as the key for listed() and storedRecord(), and is the base of the file name that a
// collected icon gets.
const QString chrome = u"com.google.Chrome"_s;
const QString noImportText = u"没有成功导入图标。请确认文件格式为 PNG、JPG、TIFF 或 ICNS。"_s;

// QDir lists nothing for a folder that does not exist, so a library that was never created counts
// as 0 files.
QStringList libraryFiles(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

class LibraryOperationsTest : public StateFixture
{
protected:
    // A library item imported straight through the store, and the state's list reloaded.
    IconLibraryItem libraryItem(const QString &displayName, const QColor &color)
    {
        // The display name becomes part of a file name here, so it must not contain a slash. Two
        // items meant to exist side by side need different colours, as equal content adds no
        // second entry.
        const QString source = png(u"library-source-"_s + displayName + u".png"_s, color);
        const IconLibraryItem item = ConfigurationStore(store()).importLibraryIcon(source, displayName);
        // The import went past the state, so its list is set by hand; otherwise libraryItems()
        // would miss the new item.
        state().setLibraryItems(store().loadLibraryItems());
        return item;
    }

    // Callers may give this text a .png name, which shows that an import judges the content and
    // not the suffix.
    QString textFile(const QString &relative) const
    {
        return temp.writeFile(relative, "not an image at all");
    }
};

// images counts files of distinct content, and duplicate adds one more file that repeats the first
// of them. text is the expected message on both paths, success and failure.
struct ImportCase
{
    const char *name;
    int images;
    int nonImages;
    bool duplicate;
    std::optional<OperationLogResult> result; // none: nothing imported
    QString text;
};

// GoogleTest finds this overload through the namespace of its argument and prints the case name in
// failure output in place of raw bytes.
void PrintTo(const ImportCase &c, std::ostream *out)
{
    *out << c.name;
}

class LibraryImportTest : public LibraryOperationsTest, public ::testing::WithParamInterface<ImportCase>
{
};

TEST_P(LibraryImportTest, CountsImportedAndFailedFiles)
{
    const ImportCase c = GetParam();
    QStringList files;
    for (int i = 0; i < c.images; ++i)
        files.append(png(u"in/image"_s + QString::number(i) + u".png"_s, QColor::fromHsv(40 * i, 200, 200)));
    // Hue 0 is the colour of image 0, so again.png repeats its content under another name. It
    // counts as imported without adding an entry: the message says 2 while the list holds 1, which
    // is why images and not the message gives the expected size. The case needs at least one
    // image.
    if (c.duplicate)
        files.append(png(u"in/again.png"_s, QColor::fromHsv(0, 200, 200)));
    for (int i = 0; i < c.nonImages; ++i)
        files.append(textFile(u"in/broken"_s + QString::number(i) + u".png"_s));
    panels.answerFiles(files);

    state().importLibraryIcons();

    ASSERT_EQ(panels.requests().size(), 1);
    EXPECT_EQ(panels.requests().first(), (ScriptedPanels::Request{ScriptedPanels::Kind::openImageFiles,
                                                                   u"选择要加入图标库的图片文件"_s, {}}));
    // Only what loads as an image is kept; a duplicate adds no second entry.
    EXPECT_EQ(state().libraryItems().size(), c.images);
    EXPECT_EQ(state().libraryItems(), store().loadLibraryItems());
    EXPECT_EQ(libraryFiles(store().libraryDirectory()).size(), c.images);
    // A partial import still reports through the success message. Only when no file loads does the
    // text go to the error message, with a failure in the log.
    if (c.result) {
        EXPECT_EQ(state().successMessage(), c.text);
        EXPECT_FALSE(state().lastErrorMessage());
        expectNewestLog(state(), OperationLogAction::importLibrary, *c.result, c.text);
    } else {
        EXPECT_EQ(state().lastErrorMessage(), c.text);
        EXPECT_FALSE(state().successMessage());
        expectNewestLog(state(), OperationLogAction::importLibrary, OperationLogResult::failure, c.text);
    }
}

// Two of three files loading is partial with the counts 2 and 1. Two of two failing is a failure
// with a text of its own, not a message that counts 0 imported.
INSTANTIATE_TEST_SUITE_P(
    Runs, LibraryImportTest,
    ::testing::Values(
        ImportCase{"all images", 2, 0, false, OperationLogResult::success, u"已导入 2 个图标到图标库，失败 0 个。"_s},
        ImportCase{"one not an image", 2, 1, false, OperationLogResult::partial,
                   u"已导入 2 个图标到图标库，失败 1 个。"_s},
        ImportCase{"same content twice", 1, 0, true, OperationLogResult::success,
                   u"已导入 2 个图标到图标库，失败 0 个。"_s},
        ImportCase{"nothing loads", 0, 2, false, std::nullopt, noImportText}),
    [](const ::testing::TestParamInfo<ImportCase> &info) {
        // GoogleTest accepts only letters, digits and underscores in these names, so "one not an
        // image" becomes one_not_an_image.
        QString name = QString::fromLatin1(info.param.name);
        name.replace(u' ', u'_');
        return name.toStdString();
    });

TEST_F(LibraryOperationsTest, ReinstallingDefaultIconsCountsWhatWasAdded)
{
    const QString folder = temp.makeFolder(u"resources/DefaultLibraryIcons"_s);
    png(u"resources/DefaultLibraryIcons/one.png"_s, Qt::red);
    png(u"resources/DefaultLibraryIcons/two.png"_s, Qt::green);
    temp.writeFile(u"resources/DefaultLibraryIcons/manifest.json"_s,
                   R"({"icons": [{"name": "一", "file": "one.png"}, {"name": "二", "file": "two.png"}]})");

    // No scan has run, so the library is still empty and the call adds both icons. A scan
    // beforehand would have installed them already.
    state().reinstallBundledLibraryIcons();
    const QString added = u"已重新安装 2 个默认图标到图标库。"_s;
    EXPECT_EQ(state().successMessage(), added);
    expectNewestLog(state(), OperationLogAction::importLibrary, OperationLogResult::success, added);
    EXPECT_EQ(state().libraryItems().size(), 2);

    // Now both are present. Adding nothing is still a success, logged with a text of its own
    // instead of a count of 0.
    state().reinstallBundledLibraryIcons();
    const QString present = u"默认图标已经都在图标库中。"_s;
    EXPECT_EQ(state().successMessage(), present);
    expectNewestLog(state(), OperationLogAction::importLibrary, OperationLogResult::success, present);
    EXPECT_EQ(state().libraryItems().size(), 2);
    EXPECT_FALSE(state().lastErrorMessage());
    EXPECT_FALSE(folder.isEmpty());
}

TEST_F(LibraryOperationsTest, WithoutSelectedApplicationCollectingAndApplyingStopAtOnce)
{
    // The item itself is valid, so the missing selection is the only reason to stop.
    const IconLibraryItem item = libraryItem(u"蓝"_s, Qt::blue);
    state().collectSelectedAppIconIntoLibrary();
    EXPECT_EQ(state().lastErrorMessage(), u"请先选择一个应用，再收藏它的当前图标。"_s);
    state().applyLibraryIcon(item);
    EXPECT_EQ(state().lastErrorMessage(), u"请先在应用列表中选择一个要替换图标的应用。"_s);
    // Both calls stop before any work begins. They show an error but leave no log entry, unlike a
    // failure during the operation.
    EXPECT_TRUE(state().operationLog().isEmpty());
    EXPECT_EQ(state().libraryItems().size(), 1);
    EXPECT_FALSE(state().successMessage());
}

TEST_F(LibraryOperationsTest, CollectingStoresTheSelectedApplicationsCurrentIcon)
{
    app(u"Applications/Chrome.app"_s, chrome, Qt::magenta);
    scan();
    // The scan selects the only application it found, so there is a value to dereference.
    const AppIconRecord selected = *state().selectedApp();

    state().collectSelectedAppIconIntoLibrary();

    const QString text = u"已将 Chrome 的当前图标收藏到图标库。"_s;
    EXPECT_EQ(state().successMessage(), text);
    expectNewestLog(state(), OperationLogAction::importLibrary, OperationLogResult::success, text, selected);
    ASSERT_EQ(state().libraryItems().size(), 1);
    const IconLibraryItem item = state().libraryItems().first();
    EXPECT_EQ(item.displayName, u"Chrome"_s);
    // The display name comes from the application, but the original file name comes from its
    // bundle identifier: com.google.Chrome.png.
    EXPECT_EQ(item.originalFileName, chrome + u".png"_s);
    const std::optional<IconImage> image = state().libraryImage(item);
    ASSERT_TRUE(image);
    // Reading the image back shows that the pixels reached the library, not just an entry for
    // them.
    EXPECT_EQ(BundleFactory::centreColor(image->largestBitmap()), QColor(Qt::magenta));
}

TEST_F(LibraryOperationsTest, ApplyingSetsTheItemAndSavesACustomRecord)
{
    const QString path = app(u"Applications/Chrome.app"_s, chrome, Qt::red);
    scan();
    const IconLibraryItem item = libraryItem(u"蓝色图标"_s, Qt::blue);
    const AppIconRecord selected = *state().selectedApp();

    state().applyLibraryIcon(item);

    const QString text = u"已将图标库中的 蓝色图标 应用到 Chrome。"_s;
    EXPECT_EQ(state().successMessage(), text);
    EXPECT_FALSE(state().lastErrorMessage());
    expectNewestLog(state(), OperationLogAction::applyLibrary, OperationLogResult::success, text, selected);
    EXPECT_EQ(shownColor(path), QColor(Qt::blue));
    const std::optional<IconReplacement> saved = storedRecord(chrome);
    ASSERT_TRUE(saved);
    // An icon from the library is recorded as custom, under the item's display name and without a
    // theme id.
    EXPECT_EQ(saved->source, IconReplacementSource::custom);
    EXPECT_EQ(saved->displayName, u"蓝色图标"_s);
    EXPECT_FALSE(saved->themeID);
    ASSERT_TRUE(saved->iconFileName);
    // The record refers to its own copy among the stored icons, not to the file in the library
    // folder.
    EXPECT_TRUE(QFileInfo::exists(store().storedIconURL(*saved->iconFileName)));
    EXPECT_TRUE(saved->appModificationDate);
    const AppIconRecord listedApp = *listed(chrome);
    // No second scan has run, so applying the icon updated the entry in the list itself.
    EXPECT_EQ(listedApp.compatibility, CompatibilityStatus::mayNeedRefresh);
    EXPECT_FALSE(listedApp.appliedThemeName);
    ASSERT_TRUE(listedApp.replacement);
    EXPECT_EQ(*listedApp.replacement, saved);
}

TEST_F(LibraryOperationsTest, ApplyingFailsWithoutChangingRecordsOrTheList)
{
    struct Case
    {
        const char *name;
        bool removeImage;
        QString error;
    };
    const QList<Case> cases{
        {"image file gone", true, IconApplierError(IconApplierError::Code::cannotLoadImage).description()},
        {"bundle refuses", false, IconApplierError(IconApplierError::Code::applyFailed).description()},
    };
    const QString path = app(u"Applications/Chrome.app"_s, chrome, Qt::red);
    scan();
    // The bundle is read-only in both cases, yet the first one reports cannotLoadImage: the image
    // is loaded before the bundle is touched. Only an item whose image loads gets as far as
    // applyFailed.
    makeReadOnly(path);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const IconLibraryItem item = libraryItem(QString::fromLatin1(c.name), Qt::blue);
        if (c.removeImage)
            QFile::remove(store().libraryIconURL(item.fileName));
        // Taken just before the call, so that the whole list can be compared afterwards. Its first
        // entry is also the application that the log has to name.
        const QList<AppIconRecord> apps = state().apps();

        state().applyLibraryIcon(item);

        const QString text = u"应用图库图标失败："_s + c.error;
        EXPECT_EQ(state().lastErrorMessage(), text);
        expectNewestLog(state(), OperationLogAction::applyLibrary, OperationLogResult::failure, text, apps.first());
        EXPECT_FALSE(storedRecord(chrome));
        EXPECT_EQ(state().apps(), apps);
        EXPECT_FALSE(hasCustomIcon(path));
    }
    // The copy comes before the icon is set, so the refused one left its copy behind.
    EXPECT_EQ(storedIconFiles().size(), 1);
}

// Like a custom replacement: when the record cannot be saved, the previous icon goes back on the bundle.
TEST_F(LibraryOperationsTest, ApplyingPutsThePreviousIconBackWhenTheRecordCannotBeSaved)
{
    const QString path = app(u"Applications/Chrome.app"_s, chrome, Qt::red);
    scan();
    // The first icon gives the bundle a previous state to return to. Going back must end at yellow
    // with its record, not at the red declared by the bundle.
    state().applyLibraryIcon(libraryItem(u"黄"_s, Qt::yellow));
    ASSERT_EQ(shownColor(path), QColor(Qt::yellow));
    const std::optional<IconReplacement> previous = storedRecord(chrome);
    ASSERT_TRUE(previous);
    // Imported before the folder is frozen, because the library lies inside it and could not take
    // a new item afterwards.
    const IconLibraryItem item = libraryItem(u"蓝"_s, Qt::blue);
    const QList<AppIconRecord> apps = state().apps();
    // Only the support folder is frozen. The bundle stays writable, so its old icon can be put
    // back. A privileged account may write despite the permissions, and then the test has nothing
    // to show and is skipped.
    if (!freeze(supportDirectory))
        GTEST_SKIP() << "this machine cannot make a folder unwritable";

    state().applyLibraryIcon(item);

    ASSERT_TRUE(state().lastErrorMessage());
    EXPECT_TRUE(state().lastErrorMessage()->startsWith(u"应用图库图标失败："_s));
    EXPECT_EQ(shownColor(path), QColor(Qt::yellow));
    EXPECT_EQ(storedRecord(chrome), previous);
    EXPECT_EQ(state().apps(), apps);
    // The log cannot be written either; the entry is kept in memory.
    expectNewestLog(state(), OperationLogAction::applyLibrary, OperationLogResult::failure,
                    *state().lastErrorMessage(), apps.first());
}

TEST_F(LibraryOperationsTest, DeletingRemovesTheItemAndItsFile)
{
    // The second item shows that only the requested one goes, entry and file alike.
    const IconLibraryItem kept = libraryItem(u"留下"_s, Qt::green);
    const IconLibraryItem item = libraryItem(u"删除我"_s, Qt::blue);
    state().deleteLibraryIcon(item);
    const QString text = u"已从图标库删除 删除我。"_s;
    EXPECT_EQ(state().successMessage(), text);
    expectNewestLog(state(), OperationLogAction::deleteLibrary, OperationLogResult::success, text);
    ASSERT_EQ(state().libraryItems().size(), 1);
    EXPECT_EQ(state().libraryItems().first().id, kept.id);
    EXPECT_EQ(libraryFiles(store().libraryDirectory()), QStringList{kept.fileName});
}

TEST_F(LibraryOperationsTest, RenamingTrimsTheNameOrReportsTheStoreError)
{
    const IconLibraryItem item = libraryItem(u"旧名"_s, Qt::blue);

    // Spaces and the line break around the name are cut before it is saved, and the message quotes
    // the trimmed form.
    state().renameLibraryIcon(item, u"  新名 \n"_s);
    const QString renamed = u"已将图库图标 旧名 重命名为 新名。"_s;
    EXPECT_EQ(state().successMessage(), renamed);
    expectNewestLog(state(), OperationLogAction::renameLibrary, OperationLogResult::success, renamed);
    ASSERT_EQ(state().libraryItems().size(), 1);
    EXPECT_EQ(state().libraryItems().first().displayName, u"新名"_s);

    struct Case
    {
        IconLibraryItem item;
        QString name;
        ConfigurationStoreError::Code code;
    };
    IconLibraryItem unknown = item;
    // The copy differs in its id alone. Items are looked up by id, so the store does not find this
    // one although its name and file match.
    unknown.id = QUuid::createUuid();
    // Three spaces are trimmed to an empty name, which is refused; the second case has a usable
    // name but an unknown item. Neither may change the name of the stored item.
    for (const Case &c : {Case{item, u"   "_s, ConfigurationStoreError::Code::emptyLibraryName},
                          Case{unknown, u"别名"_s, ConfigurationStoreError::Code::libraryItemNotFound}}) {
        const QString text = u"重命名图库图标失败："_s + ConfigurationStoreError::description(c.code);
        state().renameLibraryIcon(c.item, c.name);
        EXPECT_EQ(state().lastErrorMessage(), text);
        expectNewestLog(state(), OperationLogAction::renameLibrary, OperationLogResult::failure, text);
        EXPECT_EQ(state().libraryItems().first().displayName, u"新名"_s);
    }
    // A failed rename sets the error message but leaves the earlier success message standing.
    EXPECT_EQ(state().successMessage(), renamed);
}

// The name is trimmed first, then each character that is not allowed becomes a hyphen: "  My App!
// " turns into "My App!" and then "My-App-". Letters of other scripts, combining accents and
// underscores stay. Replacement goes by code point, so the emoji with its skin tone gives two
// hyphens, not four for its UTF-16 units. A name with nothing left after trimming gets the
// default.
TEST_F(LibraryOperationsTest, ExportProposesANameMadeFromTheDisplayName)
{
    // Each row holds display name, stored file name and proposed name. The extension comes from
    // the stored file: "noextension" has no dot and is taken whole, while "..." leaves nothing
    // after its last dot, so png is used.
    const QList<std::tuple<QString, QString, QString>> cases{
        {u"微信 图标"_s, u"library-0123456789ab.png"_s, u"微信-图标.png"_s},
        {u"  My App! "_s, u"library-0123456789ab.png"_s, u"My-App-.png"_s},
        {u"a.b"_s, u"library-0123456789ab.png"_s, u"a-b.png"_s},
        {u"   "_s, u"library-0123456789ab.png"_s, u"Sorvella-Icon.png"_s},
        {QString(), u"library-0123456789ab.png"_s, u"Sorvella-Icon.png"_s},
        {u"Dock"_s, u"library-0123456789ab.icns"_s, u"Dock.icns"_s},
        {u"图标"_s, u"noextension"_s, u"图标.noextension"_s},
        {u"图标"_s, u"..."_s, u"图标.png"_s},
        {u"好👍🏽"_s, u"library-0123456789ab.png"_s, u"好--.png"_s},
        {u"Cafe\u0301_2"_s, u"library-0123456789ab.png"_s, u"Cafe\u0301_2.png"_s},
    };
    for (const auto &[displayName, fileName, proposed] : cases) {
        SCOPED_TRACE(displayName.toStdString());
        // Built by hand and unknown to the store. The proposal depends on these two fields, and
        // the cancelled panel ends the export before a stored file is needed.
        IconLibraryItem item;
        item.displayName = displayName;
        item.fileName = fileName;
        panels.cancelNext();
        state().exportLibraryIcon(item);
        ASSERT_FALSE(panels.requests().isEmpty());
        // Requests pile up over the loop, so the last one belongs to the current case.
        EXPECT_EQ(panels.requests().last(),
                  (ScriptedPanels::Request{ScriptedPanels::Kind::saveLocation, u"选择图库图标导出位置"_s, proposed}));
    }
    // A cancelled panel changes nothing and logs nothing.
    EXPECT_FALSE(state().successMessage());
    EXPECT_FALSE(state().lastErrorMessage());
    EXPECT_TRUE(state().operationLog().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(supportDirectory));
}

TEST_F(LibraryOperationsTest, CancellingTheImportPanelChangesNothing)
{
    panels.cancelNext();
    state().importLibraryIcons();
    EXPECT_TRUE(state().libraryItems().isEmpty());
    EXPECT_FALSE(state().successMessage());
    EXPECT_FALSE(state().lastErrorMessage());
    EXPECT_TRUE(state().operationLog().isEmpty());
    // A missing support folder shows that cancelling wrote nothing at all, not even an empty
    // library or log.
    EXPECT_FALSE(QFileInfo::exists(supportDirectory));
}

TEST_F(LibraryOperationsTest, ExportingCopiesTheStoredFile)
{
    const IconLibraryItem item = libraryItem(u"蓝"_s, Qt::blue);
    const QString destination = temp.filePath(u"out/蓝.png"_s);
    // The destination already exists, so the export has to replace a file and not just create one.
    temp.writeFile(u"out/蓝.png"_s, "old content");
    panels.answer(destination);

    state().exportLibraryIcon(item);

    const QString text = u"已导出图库图标：蓝.png。"_s;
    EXPECT_EQ(state().successMessage(), text);
    expectNewestLog(state(), OperationLogAction::exportLibrary, OperationLogResult::success, text);
    // Equal bytes show that the stored file is copied as it is and not encoded again.
    EXPECT_EQ(bytesOf(destination), bytesOf(store().libraryIconURL(item.fileName)));

    // Replacing the library folder would delete the stored file with it.
    panels.answer(store().libraryDirectory());
    state().exportLibraryIcon(item);
    const QString refused =
        u"导出图库图标失败："_s
        + ConfigurationStoreError::description(ConfigurationStoreError::Code::libraryExportTargetHoldsLibrary);
    EXPECT_EQ(state().lastErrorMessage(), refused);
    expectNewestLog(state(), OperationLogAction::exportLibrary, OperationLogResult::failure, refused);
    EXPECT_TRUE(QFileInfo::exists(store().libraryIconURL(item.fileName)));

    // The entry is still listed but its file is gone. A fresh destination name is used next, so
    // that its absence proves that the failed export left nothing behind.
    QFile::remove(store().libraryIconURL(item.fileName));
    panels.answer(temp.filePath(u"out/again.png"_s));
    state().exportLibraryIcon(item);
    const QString failure = u"导出图库图标失败："_s
                            + ConfigurationStoreError::description(ConfigurationStoreError::Code::libraryFileMissing);
    EXPECT_EQ(state().lastErrorMessage(), failure);
    expectNewestLog(state(), OperationLogAction::exportLibrary, OperationLogResult::failure, failure);
    EXPECT_FALSE(QFileInfo::exists(temp.filePath(u"out/again.png"_s)));
}

TEST_F(LibraryOperationsTest, RevealingShowsTheStoredFileWhenItExists)
{
    const IconLibraryItem item = libraryItem(u"蓝"_s, Qt::blue);
    state().revealLibraryIcon(item);
    const QString text = u"已在 Finder 中显示 蓝。"_s;
    EXPECT_EQ(state().successMessage(), text);
    expectNewestLog(state(), OperationLogAction::revealLibrary, OperationLogResult::success, text);
    EXPECT_EQ(revealer->revealed, QStringList{store().libraryIconURL(item.fileName)});

    // A failure can leave an earlier success message in place, so the one from the first reveal is
    // cleared by hand; otherwise the check below could not tell them apart.
    state().setSuccessMessage(std::nullopt);
    revealer->refusal = u"没有可用的文件管理器（no bus）。"_s;
    state().revealLibraryIcon(item);
    const QString refused = u"无法在 Finder 中显示 蓝：没有可用的文件管理器（no bus）。"_s;
    EXPECT_EQ(state().lastErrorMessage(), refused);
    EXPECT_FALSE(state().successMessage());
    expectNewestLog(state(), OperationLogAction::revealLibrary, OperationLogResult::failure, refused);
    // The refused call reached the revealer too, so the path is recorded twice. The extra entry
    // and the refusal are then removed, so that a count of 1 at the end means the missing file was
    // never passed on.
    EXPECT_EQ(revealer->revealed.size(), 2);
    revealer->refusal.reset();
    revealer->revealed.removeLast();

    QFile::remove(store().libraryIconURL(item.fileName));
    state().revealLibraryIcon(item);
    // This message names the stored file, whereas the other two name the item by its display name.
    const QString failure = u"图库图标文件不存在："_s + item.fileName + u"。"_s;
    EXPECT_EQ(state().lastErrorMessage(), failure);
    expectNewestLog(state(), OperationLogAction::revealLibrary, OperationLogResult::failure, failure);
    EXPECT_EQ(revealer->revealed.size(), 1);
    EXPECT_FALSE(state().libraryImage(item));
}

} // namespace
