/*
 * Shows the current section's title and summary and offers search and rescan for the applications.
 * Input goes to the state, and what is displayed comes back through the state's signals, each
 * connected to the functions whose output it can change. The constructor ends by calling all four
 * show functions, since the signals report only later changes.
 */
#include "ui/main/HeaderView.h"

#include "state/AppState.h"
#include "ui/kit/ButtonStyle.h"
#include "ui/kit/DesignToken.h"
#include "ui/kit/ElidedLabel.h"
#include "ui/kit/SearchBox.h"
#include "ui/kit/Spinner.h"
#include "ui/kit/StyledButton.h"
#include "ui/kit/SystemFont.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace sorvella {

namespace {

// Builds the summary from live counts for the applications and from fixed text for the other
// sections. With 12 applications, 9 supported and 2 protected, the three numbers appear in that
// order; they need not add up.
QString summaryOfSection(const AppState &state)
{
    switch (state.selectedSection()) {
    case SidebarSection::apps:
        return QStringLiteral("已扫描 ") + QString::number(state.apps().size()) + QStringLiteral(" 个应用，")
            + QString::number(state.supportedCount()) + QStringLiteral(" 个支持替换，")
            + QString::number(state.protectedCount()) + QStringLiteral(" 个受系统保护。");
    case SidebarSection::themes:
        return QStringLiteral("管理内置和导入的主题包，检查真实图标资源覆盖与缺失项。");
    case SidebarSection::library:
        return QStringLiteral("导入、预览和复用本地图标素材。");
    case SidebarSection::reapply:
        return QStringLiteral("应用更新后，重新应用已保存的图标配置。");
    case SidebarSection::settings:
        return QStringLiteral("管理本地配置、主题包导入导出和缓存刷新。");
    }
    // Reached only by a value outside the listed sections; the summary is then empty.
    return {};
}

} // namespace

HeaderView::HeaderView(AppState *state, QWidget *parent)
    : Band(parent), m_state(state)
{
    setObjectName(QStringLiteral("header"));

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(18, 14, 18, 14);
    row->setSpacing(16);

    auto *titleBlock = new QVBoxLayout;
    titleBlock->setSpacing(4);
    m_title = new ElidedLabel(QString(), systemFont(20, QFont::Bold), DesignToken::text(), 1, this);
    m_title->setObjectName(QStringLiteral("headerTitle"));
    m_summary = new ElidedLabel(QString(), systemFont(13), DesignToken::muted(), 0, this);
    m_summary->setObjectName(QStringLiteral("headerSummary"));
    titleBlock->addWidget(m_title);
    titleBlock->addWidget(m_summary);
    // The stretch gives the texts all spare width and keeps the tools at the right edge. When the
    // tools are hidden, the texts get their space too.
    row->addLayout(titleBlock, 1);

    // Search field and rescan button share one container so that showTools can hide both with a
    // single call.
    m_tools = new QWidget(this);
    auto *tools = new QHBoxLayout(m_tools);
    tools->setContentsMargins(0, 0, 0, 0);
    tools->setSpacing(8);

    m_search = new SearchBox(QStringLiteral("搜索应用或 Bundle ID"), 14, m_tools);
    m_search->setFixedWidth(260);
    m_search->lineEdit()->setObjectName(QStringLiteral("headerSearchField"));
    tools->addWidget(m_search);

    m_rescan = new StyledButton(IconButtonStyle(), QString(), m_tools);
    m_rescan->setObjectName(QStringLiteral("headerRescanButton"));
    m_rescan->setSymbolName(QStringLiteral("arrow.clockwise"));
    m_rescan->setToolTip(QStringLiteral("刷新应用列表"));
    m_rescan->setAccessibleName(QStringLiteral("刷新应用列表"));
    tools->addWidget(m_rescan);
    row->addWidget(m_tools);

    // textEdited is emitted for the user's edits but not for setText, so text set by the program
    // doesn't travel back to the state as if it had been typed.
    connect(m_search->lineEdit(), &QLineEdit::textEdited, m_state, &AppState::setSearchText);
    // The scan's future is not needed: the state reports its end through isScanning.
    connect(m_rescan, &QPushButton::clicked, m_state, [this] { m_state->scanApplications(); });

    connect(m_state, &AppState::selectedSectionChanged, this, [this] {
        showTexts();
        showTools();
    });
    connect(m_state, &AppState::appsChanged, this, &HeaderView::showTexts);
    // The texts are refreshed as well, because the summary of an empty list depends on whether a
    // scan is running.
    connect(m_state, &AppState::isScanningChanged, this, [this] {
        showTexts();
        showScanning();
    });
    connect(m_state, &AppState::searchTextChanged, this, &HeaderView::showSearchText);

    showTexts();
    showTools();
    showSearchText();
    showScanning();
}

QString HeaderView::titleText(const AppState &state)
{
    return state.selectedSection() == SidebarSection::apps ? QStringLiteral("全部应用") : title(state.selectedSection());
}

QString HeaderView::summaryText(const AppState &state)
{
    // The scanning text needs an empty list. During a rescan with applications already listed, the
    // counts stay visible, and only the button shows the activity. This check comes before the
    // section is looked at, so it applies in every section.
    if (state.apps().isEmpty() && state.isScanning())
        return QStringLiteral("正在扫描 /Applications 和 ~/Applications。");
    return summaryOfSection(state);
}

void HeaderView::showTexts()
{
    m_title->setText(titleText(*m_state));
    m_summary->setText(summaryText(*m_state));
}

void HeaderView::showTools()
{
    m_tools->setVisible(m_state->selectedSection() == SidebarSection::apps);
}

void HeaderView::showSearchText()
{
    m_search->showText(m_state->searchText());
}

// Swaps the rescan button's symbol for a spinner while a scan runs.
void HeaderView::showScanning()
{
    const bool scanning = m_state->isScanning();
    // The presence of a label widget records what is shown now, so no separate flag is kept. A
    // repeated signal with the same value returns here and doesn't replace a running spinner.
    if (scanning == (m_rescan->labelWidget() != nullptr))
        return;
    if (scanning) {
        auto *spinner = new Spinner;
        spinner->setObjectName(QStringLiteral("headerRescanSpinner"));
        spinner->setFixedSize(18, 18);
        m_rescan->setLabelWidget(spinner);
    } else {
        m_rescan->setLabelWidget(nullptr);
    }
}

} // namespace sorvella
