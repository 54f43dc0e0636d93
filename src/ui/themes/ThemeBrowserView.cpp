/*
 * Builds the themes section and keeps it in step with the application state. The constructor lays
 * out the widgets once; after that, three signals of the state lead through one deferred call to
 * refresh(), which gathers a resource report per theme and hands the same list to the cards and to
 * the detail pane. Clicks go the other way: the cards and package buttons call the state and leave
 * the view alone, so a change becomes visible here only once the state signals it.
 */
#include "ui/themes/ThemeBrowserView.h"

#include "state/AppState.h"
#include "ui/kit/ButtonStyle.h"
#include "ui/kit/DesignToken.h"
#include "ui/kit/ElidedLabel.h"
#include "ui/kit/EmptyStateView.h"
#include "ui/kit/Rule.h"
#include "ui/kit/StyledButton.h"
#include "ui/kit/SystemFont.h"
#include "ui/kit/ThemeCard.h"
#include "ui/kit/VerticalScrollArea.h"
#include "ui/kit/Band.h"
#include "ui/kit/WaitCursor.h"
#include "ui/themes/ThemeResourcePreviewView.h"

#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace sorvella {

namespace {

constexpr int listMinimumWidth = 300;
// Both panes get stretch 1, but the list stops growing at this width. In a section 1000 pixels
// wide the list takes 360 and the detail pane the remaining 640, less the rule between them.
constexpr int listMaximumWidth = 360;

// What one card shows; a card whose figures changed is made anew.
struct CardContent
{
    IconTheme theme;
    int matchedCount = 0;
    int realAssetCount = 0;

    // The selection is not compared, because it can be changed on a living card through
    // setSelected. The theme and the two counts reach a card only through its constructor, so a
    // matched count going from 3 to 4 gives false and leads to a new card.
    bool shownBy(const ThemeCard &card) const
    {
        return card.theme() == theme && card.matchedCount() == matchedCount && card.realAssetCount() == realAssetCount;
    }
};

} // namespace

// The closing refresh() needs the card list, the detail layout and the empty state, so all of them
// have to exist before it runs.
ThemeBrowserView::ThemeBrowserView(AppState *state, QWidget *parent)
    : QWidget(parent)
    , m_state(state)
    , m_cards(new QVBoxLayout)
{
    setObjectName(QStringLiteral("themeBrowser"));
    auto *body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    QWidget *list = makeThemeList();
    body->addWidget(list, 1);
    body->addWidget(new Rule(Qt::Vertical));
    m_detailLayout = new QVBoxLayout;
    m_detailLayout->setContentsMargins(0, 0, 0, 0);
    m_emptyState = new EmptyStateView(QStringLiteral("选择主题"), QStringLiteral("选择一个主题查看资源覆盖和缺失图标。"));
    m_emptyState->setObjectName(QStringLiteral("themeEmptyState"));
    // The empty state stays in this layout for good and is only hidden or shown; the preview is
    // added after it when a theme is selected.
    m_detailLayout->addWidget(m_emptyState);
    body->addLayout(m_detailLayout, 1);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(makeHeaderStrip());
    column->addLayout(body, 1);

    // Each of these signals can alter both halves of the view: themes decide which cards exist,
    // applications the counts, and the selection the highlighted card and the detail.
    connect(state, &AppState::themesChanged, this, &ThemeBrowserView::scheduleRefresh);
    connect(state, &AppState::appsChanged, this, &ThemeBrowserView::scheduleRefresh);
    connect(state, &AppState::selectedThemeIDChanged, this, &ThemeBrowserView::scheduleRefresh);
    // The first refresh is called directly rather than scheduled, so the view is already filled
    // when the constructor returns.
    refresh();
}

QWidget *ThemeBrowserView::makeHeaderStrip()
{
    auto *strip = new Band;
    strip->setObjectName(QStringLiteral("themeHeaderStrip"));
    auto *hint = new ElidedLabel(QStringLiteral("导入包含 manifest.json 的 .icontheme 目录，或导出示例包制作主题。"),
                                 systemFont(12), DesignToken::muted(), 0);
    hint->setObjectName(QStringLiteral("themeHint"));
    auto *importButton = new StyledButton(SecondaryButtonStyle(), QStringLiteral("导入主题包"));
    importButton->setObjectName(QStringLiteral("importThemeButton"));
    auto *exampleButton = new StyledButton(SecondaryButtonStyle(), QStringLiteral("导出示例包"));
    exampleButton->setObjectName(QStringLiteral("exportExampleButton"));
    connect(importButton, &QPushButton::clicked, this, [this] {
        // Lives until the lambda returns and so spans the whole import call.
        const WaitCursor busy;
        m_state->importThemePackage();
    });
    connect(exampleButton, &QPushButton::clicked, this, [this] { m_state->exportExampleThemePackage(); });

    auto *row = new QHBoxLayout(strip);
    row->setContentsMargins(18, 12, 18, 12);
    row->setSpacing(8);
    row->addWidget(hint, 1, Qt::AlignVCenter);
    row->addWidget(importButton, 0, Qt::AlignVCenter);
    row->addWidget(exampleButton, 0, Qt::AlignVCenter);
    return strip;
}

QWidget *ThemeBrowserView::makeThemeList()
{
    m_cardHolder = new QWidget;
    m_cardHolder->setObjectName(QStringLiteral("themeCards"));
    auto *outer = new QVBoxLayout(m_cardHolder);
    outer->setContentsMargins(14, 14, 14, 14);
    outer->setSpacing(0);
    m_cards.layout()->setContentsMargins(0, 0, 0, 0);
    m_cards.layout()->setSpacing(10);
    // The card layout was created without a parent; adding it here attaches it to the holder, so
    // cards put into it later become children of m_cardHolder.
    outer->addLayout(m_cards.layout());
    // Takes up the spare height, so a short list of cards stays at the top instead of spreading
    // out.
    outer->addStretch(1);

    auto *area = new VerticalScrollArea(m_cardHolder);
    area->setObjectName(QStringLiteral("themeList"));
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area->setMinimumWidth(listMinimumWidth);
    area->setMaximumWidth(listMaximumWidth);
    area->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    return area;
}

QList<ThemeCard *> ThemeBrowserView::cards() const
{
    return m_cards.widgets();
}

void ThemeBrowserView::scheduleRefresh()
{
    // Operations change several properties in a row (a theme run patches
    // every application); one refresh after them is enough, and it never
    // runs inside the handler of a card it might replace.
    if (m_refreshScheduled)
        return;
    // Stays set until refresh() clears it: three signals in a row start one timer and give one
    // refresh. Passing this as the context also drops the pending call if the view is destroyed
    // first.
    m_refreshScheduled = true;
    QTimer::singleShot(0, this, &ThemeBrowserView::refresh);
}

void ThemeBrowserView::refresh()
{
    // Cleared before the work starts, so a change signalled during the refresh schedules another
    // one instead of being swallowed.
    m_refreshScheduled = false;
    // A report looks for each icon file on disk: one per theme serves the
    // cards and the selected theme's detail alike.
    QList<ThemeResourceReport> reports;
    for (const IconTheme &theme : m_state->themes())
        reports.append(m_state->resourceReport(theme));
    refreshCards(reports);
    refreshDetail(reports);
}

void ThemeBrowserView::refreshCards(const QList<ThemeResourceReport> &reports)
{
    const QList<AppIconRecord> apps = m_state->apps();
    // Empty when nothing is selected; comparing an empty optional with an id gives false, so then
    // no card is marked. The callbacks below capture this local by reference and must not be kept
    // beyond this call.
    const std::optional<QString> selectedID = m_state->selectedThemeID();
    QList<CardContent> contents;
    for (const ThemeResourceReport &report : reports)
        contents.append({report.theme, report.theme.matchedCount(apps), report.realAssetCount()});

    // Cards are matched to contents by theme id. The second callback makes a card for a content,
    // and the third updates an existing card or returns false when it cannot stand for the new
    // content.
    m_cards.show(
        contents, [](const CardContent &content) { return content.theme.id; },
        [this, &selectedID](const CardContent &content) {
            // Copied because the click handlers outlive this call, while content belongs to the
            // local list. Each handler captures its own copy of the theme.
            const IconTheme theme = content.theme;
            auto *card = new ThemeCard(
                theme, content.matchedCount, content.realAssetCount, selectedID == theme.id,
                [this, theme] { m_state->selectTheme(theme); },
                [this, theme] { m_state->prepareThemeApplication(theme); },
                [this, theme] { m_state->exportTheme(theme); });
            card->setObjectName(QStringLiteral("themeCard"));
            return card;
        },
        [&selectedID](ThemeCard *card, const CardContent &content) {
            if (!content.shownBy(*card))
                return false;
            card->setSelected(selectedID == content.theme.id);
            return true;
        });
}

void ThemeBrowserView::refreshDetail(const QList<ThemeResourceReport> &reports)
{
    const std::optional<IconTheme> selected = m_state->selectedTheme();
    // Gives the end iterator both when nothing is selected and when the selected theme has no
    // report in the list, so one test below covers the two cases.
    const auto report = selected ? std::find_if(reports.cbegin(), reports.cend(),
                                                [&selected](const ThemeResourceReport &candidate) {
                                                    return candidate.theme.id == selected->id;
                                                })
                                 : reports.cend();
    if (report == reports.cend()) {
        // Deleting a null pointer is harmless, so this also works when no preview exists. The
        // pointer is reset because resourcePreview() hands it out and the next refresh tests it. A
        // deleted widget leaves its layout by itself.
        delete m_preview;
        m_preview = nullptr;
        m_emptyState->show();
        return;
    }
    m_emptyState->hide();
    if (m_preview) {
        // The existing preview is given the new report even if another theme is now selected; it
        // is created only after a time with nothing to show.
        m_preview->setReport(*report);
        return;
    }
    m_preview = new ThemeResourcePreviewView(m_state, *report);
    m_detailLayout->addWidget(m_preview);
}

} // namespace sorvella
