/*
 * Pins down how the model records behave as values: which text an app record shows as its theme,
 * which status marks it protected, and what comparison, identity and renaming depend on. The
 * helpers build records from fixed strings and UTC times, so a test can take one, change a single
 * field and compare it with an untouched base. Icons compare by identity rather than by pixels, so
 * a test that wants two equal records must create one icon and share it between them.
 */
#include "model/AppIconRecord.h"
#include "model/IconLibraryItem.h"
#include "model/PendingIconReplacement.h"
#include "model/ReapplyCandidate.h"
#include "QtPrinters.h"

#include <QImage>
#include <QTimeZone>

#include <gtest/gtest.h>

using namespace sorvella;
using namespace Qt::StringLiterals;

namespace {

// Two calls give images with the same blue pixels that still compare unequal, so reuse one result
// wherever equality is expected.
IconImage solidImage()
{
    QImage image(16, 16, QImage::Format_ARGB32);
    // A QImage built from a size alone has uninitialised pixels, so the fill is what makes the
    // content defined.
    image.fill(Qt::blue);
    return IconImage::fromImage(image);
}

// The initialiser is positional, so reordering the members of IconReplacement means reordering
// these values. The fixed UTC time keeps the result independent of the clock and the local zone.
IconReplacement customReplacement()
{
    return IconReplacement{u"com.example.App"_s,
                           u"/Applications/App.app"_s,
                           u"1.0"_s,
                           std::nullopt,
                           IconReplacementSource::custom,
                           u"自定义图标"_s,
                           std::nullopt,
                           u"com.example.App-0123456789ab.png"_s,
                           QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5), QTimeZone::utc())};
}

// The same icon fills both image slots and the trailing optionals start empty, which gives tests a
// neutral base on which to set one thing at a time.
AppIconRecord record(const IconImage &icon)
{
    return AppIconRecord{u"com.example.App|/Applications/App.app"_s,
                         u"App"_s,
                         u"com.example.App"_s,
                         u"/Applications/App.app"_s,
                         u"1.0"_s,
                         icon,
                         icon,
                         CompatibilityStatus::supported,
                         std::nullopt,
                         std::nullopt,
                         std::nullopt};
}

} // namespace

// A theme name that is present wins, then the name held by the replacement, then the fixed
// fallback text. Presence decides, not content: an optional holding an empty QString still hides
// the replacement, so the last row expects empty text instead of 自定义图标.
TEST(AppIconRecord, DisplayThemeFollowsPresence)
{
    const IconImage icon = solidImage();
    const struct {
        const char *label;
        std::optional<IconReplacement> replacement;
        std::optional<QString> themeName;
        QString expected;
    } cases[] = {
        {"nothing applied", std::nullopt, std::nullopt, u"未替换"_s},
        {"custom replacement", customReplacement(), std::nullopt, u"自定义图标"_s},
        {"theme name over replacement", customReplacement(), u"Black Mono"_s, u"Black Mono"_s},
        {"theme name without replacement", std::nullopt, u"Glass Minimal"_s, u"Glass Minimal"_s},
        {"present empty theme name", customReplacement(), QString(), QString()},
    };
    for (const auto &c : cases) {
        // A fresh record for each row keeps optionals set by one case from leaking into the next.
        AppIconRecord app = record(icon);
        app.replacement = c.replacement;
        app.appliedThemeName = c.themeName;
        EXPECT_EQ(app.displayTheme(), c.expected) << c.label;
    }
}

TEST(AppIconRecord, OnlySystemProtectedIsProtected)
{
    AppIconRecord app = record(solidImage());
    // Looping over allCases means a status added there is checked too, and must count as
    // unprotected.
    for (CompatibilityStatus status : allCases<CompatibilityStatus>()) {
        app.compatibility = status;
        EXPECT_EQ(app.isProtected(), status == CompatibilityStatus::systemProtected) << rawText(status).toStdString();
    }
}

TEST(AppIconRecord, EqualityUsesEveryFieldAndImageIdentity)
{
    const IconImage icon = solidImage();
    const AppIconRecord base = record(icon);
    EXPECT_EQ(base, record(icon));
    EXPECT_EQ(qHash(base), qHash(record(icon)));
    EXPECT_EQ(qHash(base, 11), qHash(record(icon), 11));

    AppIconRecord timed = base;
    timed.lastAppliedAt = QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5), QTimeZone::utc());
    AppIconRecord replaced = base;
    replaced.replacement = customReplacement();
    AppIconRecord noOriginal = base;
    noOriginal.originalIcon.reset();
    AppIconRecord samePixels = base;
    // The pixels match the base icon, but this is a second image, so the records must differ.
    samePixels.icon = solidImage();
    AppIconRecord themed = base;
    // A null QString inside the optional is still a value, so this differs from the base, whose
    // optional is empty.
    themed.appliedThemeName = QString();
    for (const AppIconRecord &other : {timed, replaced, noOriginal, samePixels, themed})
        EXPECT_NE(base, other);
}

TEST(ReapplyCandidate, ComparesAllThreeFields)
{
    const AppIconRecord app = record(solidImage());
    const ReapplyCandidate candidate{app.id, app, ReapplyReason::appMoved};
    const ReapplyCandidate same{app.id, app, ReapplyReason::appMoved};
    EXPECT_EQ(candidate, same);
    EXPECT_EQ(qHash(candidate), qHash(same));
    // The extra parentheses stop the macro from splitting the braced initialiser at its commas.
    EXPECT_NE(candidate, (ReapplyCandidate{app.id, app, ReapplyReason::appUpdated}));
}

TEST(PendingIconReplacement, EachHasItsOwnIdentity)
{
    const AppIconRecord app = record(solidImage());
    // This image is distinct from the icon inside app, so the last check would fail if the
    // constructor stored the app's icon instead.
    const IconImage image = solidImage();
    const PendingIconReplacement first(app, u"/tmp/icon.png"_s, image);
    const PendingIconReplacement second(app, u"/tmp/icon.png"_s, image);
    EXPECT_FALSE(first.id.isNull());
    // Identical arguments still yield different ids, because each construction draws a new one.
    EXPECT_NE(first.id, second.id);
    EXPECT_EQ(first.app, app);
    EXPECT_EQ(first.sourceURL, u"/tmp/icon.png"_s);
    EXPECT_EQ(first.image, image);
}

TEST(IconLibraryItem, RenamingChangesOnlyTheDisplayName)
{
    const IconLibraryItem item{QUuid::createUuid(), u"旧名称"_s, u"Old.png"_s, u"library-0123456789ab.png"_s,
                               QDateTime(QDate(2024, 6, 7), QTime(8, 9, 10), QTimeZone::utc())};
    const IconLibraryItem renamed = item.renamed(u"新名称"_s);
    EXPECT_EQ(renamed.displayName, u"新名称"_s);
    EXPECT_EQ(renamed.id, item.id);
    EXPECT_EQ(renamed.originalFileName, item.originalFileName);
    EXPECT_EQ(renamed.fileName, item.fileName);
    EXPECT_EQ(renamed.importedAt, item.importedAt);
    EXPECT_NE(renamed, item);
    // Renaming to the current name gives an equal item, so renaming must not draw a new id or a
    // new import time.
    EXPECT_EQ(item.renamed(item.displayName), item);
    EXPECT_EQ(qHash(item.renamed(item.displayName)), qHash(item));
}
