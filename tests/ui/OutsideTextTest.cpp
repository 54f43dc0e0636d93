/*
 * Checks that text from outside the program, such as application names, a theme name and a folder
 * path, comes out character for character in menus, buttons and tooltips. Two names are used: one
 * with an ampersand, which Qt can take as a mnemonic mark, and one that looks like an HTML tag.
 * The test writes bundles with these names, scans them into the state and builds widgets on that
 * state.
 */
#include "state/StateFixture.h"
#include "ui/kit/InfoBox.h"
#include "ui/kit/StyledButton.h"
#include "ui/library/IconLibraryCard.h"
#include "ui/library/LibraryTargetMenuButton.h"
#include "ui/main/AppDetailView.h"
#include "ui/settings/SettingsView.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QKeySequence>
#include <QMenu>
#include <QTextDocument>
#include <QUuid>

#include <gtest/gtest.h>

namespace sorvella {
namespace {

using namespace Qt::StringLiterals;
using testing::BundleSpec;

// The characters a tooltip shows: Qt's tooltip label reads its text as rich
// text whenever it looks like markup.
QString shownToolTip(const QString &toolTip)
{
    QTextDocument document;
    // An unescaped "<img src=x>" takes the HTML branch and does not come back as those characters,
    // so a comparison with the name fails.
    if (Qt::mightBeRichText(toolTip))
        document.setHtml(toolTip);
    else
        document.setPlainText(toolTip);
    return document.toPlainText();
}

QString accessibleName(QObject *object)
{
    QAccessibleInterface *interface = QAccessible::queryAccessibleInterface(object);
    return interface ? interface->text(QAccessible::Name) : QString();
}

class OutsideTextTest : public testing::StateFixture
{
};

TEST_F(OutsideTextTest, NamesReadAsTypedInMenusButtonsAndTooltips)
{
    const QString markup = u"<img src=x>"_s;
    // The folders' paths are outside text too.
    supportDirectory = temp.path() + u"/AT&T "_s + markup;
    const QString names[] = {u"AT&T"_s, markup};
    for (const QString &name : names) {
        BundleSpec spec;
        // The hash keeps the awkward characters out of the bundle's own path and identifier; only
        // its name carries them.
        spec.location = u"Applications/"_s + QString::number(qHash(name)) + u".app"_s;
        spec.bundleIdentifier = u"com.example."_s + QString::number(qHash(name));
        spec.name = name;
        bundles.makeBundle(spec);
    }
    scan();
    ASSERT_EQ(state().apps().size(), 2);

    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        QList<AppIconRecord> apps = state().apps();
        const auto app = std::find_if(apps.begin(), apps.end(), [&](const AppIconRecord &a) { return a.name == name; });
        ASSERT_NE(app, apps.end());
        // The iterator points into the local list, so the theme name reaches the state only
        // through setApps, and the selection has to follow that.
        app->appliedThemeName = name;
        state().setApps(apps);
        state().select(*app);

        LibraryTargetMenuButton target(&state());
        // The menu is never opened here, so the signal is sent by hand before its entries are
        // read.
        Q_EMIT target.targetMenu()->aboutToShow();
        QAccessibleInterface *menu = QAccessible::queryAccessibleInterface(target.targetMenu());
        QStringList entries;
        for (int i = 0; i < menu->childCount(); ++i)
            entries << menu->child(i)->text(QAccessible::Name);
        EXPECT_TRUE(entries.contains(name + u" · 可替换"_s)) << entries.join(u'|').toStdString();
        // Unescaped, the & of AT&T would mark the T after it as a mnemonic, Alt+T, on platforms
        // that use them.
        for (const QAction *action : target.targetMenu()->actions())
            EXPECT_TRUE(QKeySequence::mnemonic(action->text()).isEmpty()) << action->text().toStdString();
        EXPECT_EQ(accessibleName(&target), name);
        EXPECT_TRUE(target.shortcut().isEmpty());

        IconLibraryCard card(IconLibraryItem{QUuid::createUuid(), u"图"_s, u"a.png"_s, u"a.png"_s, {}}, name);
        EXPECT_EQ(shownToolTip(card.applyButton()->toolTip()), u"应用到 "_s + name);

        AppDetailView pane(&state());
        auto *reapply = pane.findChild<StyledButton *>(u"reapplyButton"_s);
        ASSERT_TRUE(reapply);
        EXPECT_EQ(accessibleName(reapply), u"重新应用 "_s + name);
        EXPECT_TRUE(reapply->shortcut().isEmpty());
    }

    SettingsView settings(&state());
    for (const InfoBox *box : settings.infoBoxes())
        EXPECT_EQ(shownToolTip(box->toolTip()), box->message()) << box->objectName().toStdString();
    // Without this check the loop above could pass on messages that hold no markup at all.
    EXPECT_TRUE(settings.infoBoxes().first()->message().contains(markup));
}

} // namespace
} // namespace sorvella
