/*
 * Checks AppState as it stands right after construction and as an object with observable
 * properties. The fixture tests use a state whose support folder lies in a temporary directory,
 * while one test without the fixture builds a state by hand to see which folder it picks by
 * default. Two later tests walk the Qt meta-object instead of calling getters, so a property added
 * to, removed from or moved within AppState shows up here. Nothing in these tests scans for
 * applications or saves a record.
 */
#include "state/AppState.h"
#include "support/ScriptedPanels.h"
#include "StateFixture.h"

#include <QMetaProperty>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace sorvella;
using namespace sorvella::testing;
using namespace Qt::StringLiterals;

namespace {

class AppStateCreationTest : public StateFixture
{
};

TEST_F(AppStateCreationTest, NewObjectHoldsTheInitialValues)
{
    AppState &s = state();
    EXPECT_TRUE(s.apps().isEmpty());
    EXPECT_TRUE(s.operationLog().isEmpty());
    EXPECT_TRUE(s.libraryItems().isEmpty());
    EXPECT_FALSE(s.selectedAppID());
    EXPECT_FALSE(s.selectedFilter());
    EXPECT_FALSE(s.lastErrorMessage());
    EXPECT_FALSE(s.successMessage());
    EXPECT_FALSE(s.selectedThemeID());
    EXPECT_FALSE(s.pendingThemePlan());
    EXPECT_FALSE(s.pendingThemeImport());
    EXPECT_FALSE(s.pendingIconReplacement());
    EXPECT_FALSE(s.pendingRestoreApp());
    EXPECT_EQ(s.selectedSection(), SidebarSection::apps);
    EXPECT_TRUE(s.searchText().isEmpty());
    EXPECT_TRUE(s.librarySearchText().isEmpty());
    EXPECT_FALSE(s.isScanning());
    EXPECT_FALSE(s.isOrphanCleanupConfirmationPresented());
    EXPECT_FALSE(s.isReapplyConfirmationPresented());
    EXPECT_FALSE(s.shouldPromptReapply());
    EXPECT_EQ(s.librarySort(), IconLibrarySort::newest);
    // The ids are compared as a list, so their order counts as well as their content: the first
    // theme is the one selectedTheme() returns while no id is selected.
    QStringList themeIDs;
    for (const IconTheme &theme : s.themes())
        themeIDs.append(theme.id);
    EXPECT_EQ(themeIDs, (QStringList{u"glass-minimal"_s, u"black-mono"_s, u"color-round"_s}));
    // The selected theme falls back to the first one until a theme load selects it.
    ASSERT_TRUE(s.selectedTheme());
    EXPECT_EQ(s.selectedTheme()->id, u"glass-minimal"_s);
}

TEST_F(AppStateCreationTest, CreationTouchesNoFile)
{
    // The listing is taken before this test first asks for the state, so a file or folder left at
    // the top of the temporary directory shows up as a difference in the last check.
    const QStringList before = QDir(temp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    AppState &s = state();
    EXPECT_FALSE(QFileInfo::exists(supportDirectory));
    // Reading the folder paths creates nothing either.
    EXPECT_EQ(s.configurationFolderPath(), supportDirectory);
    EXPECT_EQ(s.themesFolderPath(), supportDirectory + u"/Themes"_s);
    EXPECT_EQ(s.backupsFolderPath(), supportDirectory + u"/Backups"_s);
    EXPECT_EQ(s.libraryFolderPath(), supportDirectory + u"/LibraryIcons"_s);
    // Both lists are worked out on request, the first from stored records. Asking for them while
    // the support folder is missing must give empty lists and must not create the folder.
    EXPECT_TRUE(s.orphanedReplacements().isEmpty());
    EXPECT_TRUE(s.reapplyCandidates().isEmpty());
    EXPECT_EQ(QDir(temp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
}

TEST(AppStateDefaultCreation, UsesTheRealSupportFolderAndCreatesNothing)
{
    TemporaryFolder data;
    const QByteArray saved = qgetenv("XDG_DATA_HOME");
    // The variable has to be set before the state is constructed, because the default folder is
    // expected below it. The change applies to the whole process, so it is undone before the test
    // ends.
    qputenv("XDG_DATA_HOME", data.path().toLocal8Bit());
    {
        // The inner block destroys the state, and after it the panels it was given, before the
        // environment is put back.
        ScriptedPanels panels;
        AppState state(panels);
        EXPECT_EQ(state.configurationFolderPath(), data.path() + u"/Sorvella"_s);
        EXPECT_EQ(state.themesFolderPath(), data.path() + u"/Sorvella/Themes"_s);
        EXPECT_FALSE(QFileInfo::exists(data.path() + u"/Sorvella"_s));
    }
    // A null array means the variable was not set at all, which is different from set but empty.
    // Writing the null value back would leave an empty variable behind for later tests.
    if (saved.isNull())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", saved);
}

TEST_F(AppStateCreationTest, PublishesTheTwentyOnePropertiesInDeclarationOrder)
{
    // propertyOffset() is the index of the first property AppState itself declares, so the
    // inherited objectName stays out of the list.
    const QMetaObject *meta = state().metaObject();
    QStringList names;
    for (int index = meta->propertyOffset(); index < meta->propertyCount(); ++index)
        names.append(QString::fromLatin1(meta->property(index).name()));
    EXPECT_EQ(names, (QStringList{u"apps"_s,
                                  u"selectedAppID"_s,
                                  u"selectedSection"_s,
                                  u"searchText"_s,
                                  u"selectedFilter"_s,
                                  u"isScanning"_s,
                                  u"lastErrorMessage"_s,
                                  u"successMessage"_s,
                                  u"pendingThemePlan"_s,
                                  u"pendingThemeImport"_s,
                                  u"pendingIconReplacement"_s,
                                  u"pendingRestoreApp"_s,
                                  u"isOrphanCleanupConfirmationPresented"_s,
                                  u"isReapplyConfirmationPresented"_s,
                                  u"shouldPromptReapply"_s,
                                  u"themes"_s,
                                  u"selectedThemeID"_s,
                                  u"operationLog"_s,
                                  u"libraryItems"_s,
                                  u"librarySearchText"_s,
                                  u"librarySort"_s}));
}

// Assigning the value already held still notifies, for every property.
TEST_F(AppStateCreationTest, EveryAssignmentNotifiesAlsoWithTheSameValue)
{
    AppState &s = state();
    const QMetaObject *meta = s.metaObject();
    for (int index = meta->propertyOffset(); index < meta->propertyCount(); ++index) {
        const QMetaProperty property = meta->property(index);
        SCOPED_TRACE(property.name());
        ASSERT_TRUE(property.hasNotifySignal());
        // A fresh spy for each property starts at zero and is connected before the write. The
        // value written is the one just read, so a setter that returned early on equal values
        // would give a count of 0.
        QSignalSpy spy(&s, property.notifySignal());
        const QVariant value = property.read(&s);
        // write() returns false for a property without a setter, so this also requires that the
        // property can be assigned from outside.
        ASSERT_TRUE(property.write(&s, value));
        EXPECT_EQ(spy.count(), 1);
    }
}

TEST_F(AppStateCreationTest, SettersStoreWhatTheScreensAssign)
{
    AppState &s = state();
    QSignalSpy sectionSpy(&s, &AppState::selectedSectionChanged);
    s.setSelectedSection(SidebarSection::reapply);
    s.setSelectedSection(SidebarSection::reapply);
    EXPECT_EQ(s.selectedSection(), SidebarSection::reapply);
    // Two assignments but one change of value: a count of 1 would mean that the second call was
    // swallowed.
    EXPECT_EQ(sectionSpy.count(), 2);

    s.setSelectedFilter(CompatibilityStatus::mayNeedRefresh);
    EXPECT_EQ(s.selectedFilter(), CompatibilityStatus::mayNeedRefresh);
    // An empty optional is how the filter is switched off, so the setter must accept it after a
    // real status.
    s.setSelectedFilter(std::nullopt);
    EXPECT_FALSE(s.selectedFilter());

    s.setLibrarySort(IconLibrarySort::fileName);
    EXPECT_EQ(s.librarySort(), IconLibrarySort::fileName);
    s.setSearchText(u"微信"_s);
    EXPECT_EQ(s.searchText(), u"微信"_s);
}

} // namespace
