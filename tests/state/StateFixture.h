/*
 * Runs a real AppState against a temporary directory tree and gives tests the means to fill that
 * tree and to look at what is on disk afterwards. The path members are the single source: layout()
 * gathers them, and workspace, store and services are built from it again at each call. The state
 * itself is made once, on first use, so folders must be changed before that. Bundles made
 * read-only and folders frozen on the way are noted, and the destructor opens them again once the
 * scan has ended.
 */
#pragma once

#include "model/JsonForm.h"
#include "model/QtPrinters.h"
#include "model/ThemePackageManifest.h"
#include "platform/Workspace.h"
#include "state/AppServices.h"
#include "state/AppState.h"
#include "StateServices.h"
#include "support/BundleFactory.h"
#include "support/RecordingFileRevealer.h"
#include "support/RecordingProcessRunner.h"
#include "support/ScanWaiting.h"
#include "support/ScriptedPanels.h"
#include "support/TemporaryFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>

namespace sorvella::testing {

inline const IconTheme &builtInTheme(const QString &id)
{
    for (const IconTheme &theme : IconTheme::samples()) {
        if (theme.id == id)
            return theme;
    }
    // Not fatal, as a function returning a reference cannot use ASSERT. The test is marked failed
    // and goes on with the first sample, so the caller still gets a valid theme.
    ADD_FAILURE() << "no built-in theme " << id.toStdString();
    return IconTheme::samples().first();
}

// An AppState over temporary folders: the three application roots, the
// support folder (not created), a resources folder and a working folder of
// their own, scripted panels and recording stand-ins for killall and the file
// manager. Read-only bundles are met as an ordinary user meets them, also
// when the tests run as root.
class StateFixture : public ::testing::Test
{
protected:
    // Relies on the member order below: temp is declared first, so its path exists when the others
    // are worked out. The names "resources" and "work" match those StateFolders::below() uses.
    StateFixture()
        : folders(StateFolders::below(temp.path()).applications),
          supportDirectory(StateFolders::below(temp.path()).supportDirectory),
          resourcesDirectory(temp.makeFolder(QStringLiteral("resources"))),
          workingDirectory(temp.makeFolder(QStringLiteral("work"))),
          bundles(temp.path())
    {
    }

    ~StateFixture() override
    {
        // Waits first, since a scan may still be reading the bundles whose permissions change
        // below. A test that never made a state has nothing to wait for.
        if (m_state) {
            EXPECT_TRUE(waitUntilScanFinished(*m_state));
        }
        for (const QString &path : std::as_const(m_readOnly))
            BundleFactory::makeWritable(path);
        // Must happen before temp is destroyed, as entries of a frozen folder cannot be removed,
        // even by root.
        for (const QString &path : std::as_const(m_frozen))
            setFrozen(path, false);
    }

    // Tests may move a folder before the state is made.
    StateFolders layout() const { return {folders, supportDirectory, resourcesDirectory, workingDirectory}; }
    Workspace workspace() const { return layout().workspace(); }
    ConfigurationStore store() const { return layout().store(); }
    // The services share runner and revealer with the fixture, so a test can still read what was
    // recorded after the state has taken the services.
    AppServices services() const { return layout().services(runner, revealer); }

    AppState &state()
    {
        if (!m_state)
            m_state = std::make_unique<AppState>(services(), panels);
        return *m_state;
    }
    // The assertion leaves only this function: a test calling it continues after a failure.
    void scan() { ASSERT_TRUE(scanAndWait(state())); }

    QString app(const QString &location, const QString &identifier, const QColor &color = Qt::red)
    {
        return bundles.makeSimpleBundle(location, identifier, color);
    }
    // Bundles of the first `count` applications the built-in theme covers, by
    // identifier; their paths.
    QStringList themedApps(const QString &themeID, int count)
    {
        QStringList identifiers = builtInTheme(themeID).supportedBundleIDs.values();
        // Sorted so that the same applications are picked in every run, whatever order values()
        // gives. With fewer identifiers than `count`, the list is just shorter.
        identifiers.sort();
        QStringList paths;
        for (const QString &identifier : identifiers.mid(0, count))
            paths.append(app(QStringLiteral("Applications/") + identifier + QStringLiteral(".app"), identifier));
        return paths;
    }
    void makeReadOnly(const QString &path)
    {
        BundleFactory::makeReadOnly(path);
        m_readOnly.append(path);
    }

    // Makes the folder refuse new entries, renames and removals, also for root
    // (through the immutable flag); false when this machine cannot do that.
    bool freeze(const QString &folder)
    {
        if (!setFrozen(folder, true))
            return false;
        // Noted before the probe, so that the destructor lifts the freeze even when the probe
        // shows that it does not hold.
        m_frozen.append(folder);
        QFile probe(folder + QStringLiteral("/probe"));
        // A successful call alone does not prove that the folder refuses entries, so one is tried.
        // If it gets in, it is removed again and the freeze counts as failed.
        if (probe.open(QIODevice::WriteOnly)) {
            probe.close();
            probe.remove();
            return false;
        }
        return true;
    }

    // Lets the frozen folder change again, as before freeze().
    void thaw(const QString &folder)
    {
        // A folder that was not frozen here is left untouched.
        if (m_frozen.removeAll(folder) > 0)
            setFrozen(folder, false);
    }

    // A square PNG of one colour.
    QString png(const QString &relative, const QColor &color, int size = 64) const
    {
        QImage image(size, size, QImage::Format_ARGB32);
        image.fill(color);
        const QString path = temp.filePath(relative);
        EXPECT_TRUE(image.save(path, "PNG")) << path.toStdString();
        return path;
    }

    // Needs a state already made through state() or scan(): being const, this cannot make one.
    std::optional<AppIconRecord> listed(const QString &bundleIdentifier) const
    {
        for (const AppIconRecord &record : m_state->apps()) {
            if (record.bundleIdentifier == bundleIdentifier)
                return record;
        }
        return std::nullopt;
    }
    std::optional<IconReplacement> storedRecord(const QString &bundleIdentifier) const
    {
        // Loaded through a store of its own rather than taken from the state, so a test can
        // compare the two.
        const QMap<QString, IconReplacement> records = store().loadReplacements();
        const auto found = records.constFind(bundleIdentifier);
        return found == records.constEnd() ? std::nullopt : std::optional(*found);
    }
    QStringList storedIconFiles() const
    {
        return QDir(store().iconsDirectory()).entryList(QDir::Files, QDir::Name);
    }

    // The file's bytes, empty when it cannot be read.
    static QByteArray bytesOf(const QString &path)
    {
        // An empty file and an unreadable one give the same result.
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static bool hasCustomIcon(const QString &bundlePath)
    {
        // Goes by existence alone: a folder standing at the icon's path counts too.
        return QFileInfo::exists(Workspace::customIconPath(bundlePath));
    }
    // The bundle's modification date as records keep it, in whole seconds.
    static std::optional<QDateTime> recordedDate(const QString &bundlePath)
    {
        const QFileInfo info(bundlePath);
        if (!info.exists())
            return std::nullopt;
        // Fractions are dropped, so 09:30:00.750 becomes 09:30:00, and dates can be compared
        // exactly with those in records.
        return QDateTime::fromSecsSinceEpoch(info.lastModified().toSecsSinceEpoch(), Qt::UTC);
    }
    // Sets the bundle folder's modification date, as an older install leaves it.
    static void setModificationDate(const QString &bundlePath, const QDateTime &date)
    {
        // Access and modification time, both with zero nanoseconds, so recordedDate() gives back
        // just this second. Set the date after changing the bundle: adding or removing an entry
        // directly in its folder renews it.
        const timespec times[2] = {{date.toSecsSinceEpoch(), 0}, {date.toSecsSinceEpoch(), 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(bundlePath).constData(), times, 0), 0);
    }
    // The centre colour of the icon the bundle shows, custom icon included.
    QColor shownColor(const QString &bundlePath) const
    {
        const WorkspaceIcon icon = workspace().iconForFile(bundlePath);
        // An invalid colour means that the icon has no bitmaps.
        return icon.bitmaps.isEmpty() ? QColor() : BundleFactory::centreColor(icon.bitmaps.first());
    }

    // Leaves iconFileName and appModificationDate for the caller to fill in, as they depend on the
    // stored copy and the bundle.
    static IconReplacement record(const QString &bundleIdentifier, const QString &path,
                                  IconReplacementSource source = IconReplacementSource::custom)
    {
        IconReplacement replacement;
        replacement.bundleIdentifier = bundleIdentifier;
        replacement.appPath = path;
        replacement.appVersion = QStringLiteral("1.0");
        replacement.source = source;
        replacement.displayName =
            source == IconReplacementSource::custom ? QStringLiteral("自定义图标") : QStringLiteral("Black Mono");
        if (source == IconReplacementSource::theme)
            replacement.themeID = QStringLiteral("black-mono");
        // Fixed, so that two records made from the same arguments are equal.
        replacement.appliedAt = QDateTime(QDate(2026, 3, 1), QTime(9, 30, 0), Qt::UTC);
        return replacement;
    }

    // A theme package folder whose icons are solid PNGs; assets: bundle identifier -> app name.
    QString themePackage(const QString &relative, const QString &id, const QString &name,
                         const QList<std::pair<QString, QString>> &assets) const
    {
        const QString folder = temp.makeFolder(relative);
        ThemePackageManifest manifest;
        manifest.id = id;
        manifest.name = name;
        manifest.subtitle = QStringLiteral("测试主题");
        for (const auto &[identifier, appName] : assets) {
            // Relative to the package, as the manifest names it: com.example.mail gives
            // icons/com.example.mail.png. The image is written to the same path below `relative`.
            const QString file = QStringLiteral("icons/") + identifier + QStringLiteral(".png");
            png(relative + u'/' + file, Qt::darkGreen);
            manifest.icons.append(ThemeIconAsset{identifier, appName, file});
        }
        QFile out(folder + QStringLiteral("/manifest.json"));
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(encodeJson(toJson(manifest)));
        return folder;
    }

    // Declared first and so destroyed last, after everything that works inside it.
    TemporaryFolder temp;
    ApplicationFolders folders;
    QString supportDirectory;
    QString resourcesDirectory;
    QString workingDirectory;
    BundleFactory bundles;
    ScriptedPanels panels;
    std::shared_ptr<RecordingProcessRunner> runner = std::make_shared<RecordingProcessRunner>();
    std::shared_ptr<RecordingFileRevealer> revealer = std::make_shared<RecordingFileRevealer>();

private:
    static bool setFrozen(const QString &folder, bool frozen)
    {
        // Permission bits stop an ordinary user, but root passes over them and needs the immutable
        // flag instead.
        if (::geteuid() != 0) {
            // Both flags stand for the owner's write bit here, and setPermissions() would set it
            // again if either were left. Mode 0755 becomes 0555, and thawing adds the bit back.
            const QFileDevice::Permissions writable = QFileDevice::WriteOwner | QFileDevice::WriteUser;
            const QFileDevice::Permissions current = QFile::permissions(folder);
            return QFile::setPermissions(folder, frozen ? current & ~writable : current | writable);
        }
        const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
        if (fd < 0)
            return false;
        int flags = 0;
        // The present flags are read first so that only the immutable one changes. Either call
        // fails where the file system has no such flags, and setting also where root lacks the
        // capability; the result is then false.
        bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        if (done) {
            flags = frozen ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        ::close(fd);
        return done;
    }

    // Null until state() is first called. Declared after the panels and the recorders, so it is
    // destroyed before them.
    std::unique_ptr<AppState> m_state;
    QStringList m_readOnly;
    QStringList m_frozen;
};

} // namespace sorvella::testing
