/*
 * Checks the picture the application list shows right after an icon operation, before a new scan
 * has read the bundle again. One red Chrome bundle is created and scanned; an operation runs, the
 * listed record is kept, and a rescan supplies the picture to compare it with. The operations
 * share one state and run in sequence, so each has to leave a picture that differs from the one
 * before it.
 */
#include "StateFixture.h"

#include <QFile>

#include <gtest/gtest.h>

#include <functional>

using namespace sorvella;
using namespace sorvella::testing;
using namespace Qt::StringLiterals;

namespace {

const QString alpha = u"com.google.Chrome"_s;

// Without a rescan, the list shows the picture an operation put on the
// bundle, reduced as a scan reduces it, and the default one after a restore.
class ShownIconTest : public StateFixture
{
protected:
    void SetUp() override
    {
        alphaPath = app(u"Applications/Chrome.app"_s, alpha, Qt::red);
        scan();
    }

    // The panel's answer is queued first, because chooseReplacementIcon is given no path of its
    // own. A failed ASSERT leaves only this helper; the calling test carries on.
    void replace(const QString &imagePath)
    {
        panels.answer(imagePath);
        state().chooseReplacementIcon(*listed(alpha));
        ASSERT_TRUE(state().pendingIconReplacement());
        state().confirmIconReplacement(*state().pendingIconReplacement());
    }

    // Compares sizes and centre colours rather than every pixel. The ASSERTs on the bitmap count
    // guard the calls to first().
    static void expectSameLook(const IconImage &shown, const IconImage &scanned)
    {
        EXPECT_EQ(shown.size(), scanned.size());
        ASSERT_EQ(shown.bitmaps().size(), 1);
        ASSERT_EQ(scanned.bitmaps().size(), 1);
        EXPECT_EQ(shown.bitmaps().first().size(), scanned.bitmaps().first().size());
        EXPECT_EQ(BundleFactory::centreColor(shown.bitmaps().first()),
                  BundleFactory::centreColor(scanned.bitmaps().first()));
    }

    QString alphaPath;
};

TEST_F(ShownIconTest, EachOperationShowsThePictureItSetAsARescanWould)
{
    const struct {
        const char *name;
        std::function<void()> run;
    } operations[] = {
        {"a confirmed replacement", [&] { replace(png(u"blue.png"_s, Qt::blue)); }},
        {"a theme run",
         [&] {
             state().prepareThemeApplication(builtInTheme(u"black-mono"_s));
             ASSERT_TRUE(state().pendingThemePlan());
             state().confirmThemeApplication(*state().pendingThemePlan());
         }},
        {"a library icon applied",
         [&] {
             panels.answerFiles({png(u"green.png"_s, Qt::green)});
             state().importLibraryIcons();
             ASSERT_FALSE(state().libraryItems().isEmpty());
             state().select(*listed(alpha));
             state().applyLibraryIcon(state().libraryItems().first());
         }},
        {"a re-apply after the icon was lost",
         [&] {
             // Yellow, not green: the step before left a green icon, and the same colour again
             // would fail the check for a changed picture.
             replace(png(u"yellow.png"_s, Qt::yellow));
             QFile::remove(Workspace::customIconPath(alphaPath));
             scan();
             state().reapply(*listed(alpha));
         }},
    };
    for (const auto &operation : operations) {
        SCOPED_TRACE(operation.name);
        // Without this reset, the message of the previous operation would satisfy the check below.
        state().setSuccessMessage(std::nullopt);
        const IconImage before = listed(alpha)->icon;

        operation.run();

        ASSERT_TRUE(state().successMessage());
        // Taken before the rescan; afterwards listed() would give the scanned record and the
        // comparison would prove nothing.
        const AppIconRecord shown = *listed(alpha);
        EXPECT_NE(shown.icon, before);
        scan();
        expectSameLook(shown.icon, listed(alpha)->icon);
        // Still red after several replacements: a custom icon must not become the original.
        EXPECT_EQ(BundleFactory::centreColor(shown.originalIcon->bitmaps().first()), QColor(Qt::red));
    }
}

TEST_F(ShownIconTest, ARestoreShowsTheOriginalIconAgain)
{
    replace(png(u"blue.png"_s, Qt::blue));
    const AppIconRecord replaced = *listed(alpha);

    state().restoreDefaultIcon(replaced);

    const AppIconRecord restored = *listed(alpha);
    ASSERT_TRUE(replaced.originalIcon);
    EXPECT_EQ(restored.icon, *replaced.originalIcon);
    EXPECT_EQ(restored.originalIcon, replaced.originalIcon);
}

} // namespace
