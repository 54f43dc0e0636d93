/*
 * Builds the sections of the detail pane and fills them from an application record. The preview,
 * compatibility and action sections create their widgets once, and setApp then changes texts,
 * icons and enabled states in place, so it can be called again for each new selection. The action
 * section also keeps a copy of the record, which its click handlers pass to the shared AppState.
 * The theme section takes no record and is complete after construction.
 */
#include "ui/main/AppDetailSections.h"

#include "model/IconTheme.h"
#include "state/AppState.h"
#include "ui/kit/ButtonStyle.h"
#include "ui/kit/DesignToken.h"
#include "ui/kit/ElidedLabel.h"
#include "ui/kit/InfoBox.h"
#include "ui/kit/OutsideText.h"
#include "ui/kit/RoundedIconView.h"
#include "ui/kit/SmallThemeCard.h"
#include "ui/kit/StyledButton.h"
#include "ui/kit/SystemFont.h"
#include "ui/kit/WaitCursor.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace sorvella {

namespace {

// An icon above its caption, centred.
QWidget *iconColumn(RoundedIconView *icon, const QString &caption, const QString &objectName)
{
    auto *column = new QWidget;
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    auto *label = new ElidedLabel(caption, systemFont(10), DesignToken::muted());
    label->setObjectName(objectName + QStringLiteral("Caption"));
    icon->setObjectName(objectName);
    layout->addWidget(icon, 0, Qt::AlignHCenter);
    layout->addWidget(label, 0, Qt::AlignHCenter);
    // Fixed in both directions, so that spare width in the row goes to the texts beside the icons.
    column->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return column;
}

// Only systemProtected gets the lock; every other status shows the checkmark.
QString statusSymbol(CompatibilityStatus status)
{
    return status == CompatibilityStatus::systemProtected ? QStringLiteral("lock.fill") : QStringLiteral("checkmark");
}

} // namespace

AppPreviewSection::AppPreviewSection(QWidget *parent)
    : QWidget(parent)
    , m_icon(new RoundedIconView(QSize(96, 96), 22))
    , m_originalIcon(new RoundedIconView(QSize(58, 58), 14))
    , m_name(new ElidedLabel(QString(), systemFont(17, QFont::Bold), {}, 2))
    , m_bundleIdentifier(new ElidedLabel(QString(), systemFont(13), DesignToken::muted(), 1))
    , m_version(new ElidedLabel(QString(), systemFont(12), DesignToken::muted(), 0))
{
    setObjectName(QStringLiteral("appPreviewSection"));
    m_name->setObjectName(QStringLiteral("detailName"));
    m_bundleIdentifier->setObjectName(QStringLiteral("detailBundleIdentifier"));
    m_version->setObjectName(QStringLiteral("detailVersion"));
    // Kept as a member, unlike the column of the current icon, because setApp hides and shows it
    // as a whole.
    m_originalColumn = iconColumn(m_originalIcon, QStringLiteral("原始"), QStringLiteral("detailOriginalIcon"));

    auto *identity = new QVBoxLayout;
    identity->setContentsMargins(0, 0, 0, 0);
    identity->setSpacing(6);
    // Stretches centre the texts: an aligned layout would ignore the name's height for its width.
    identity->addStretch(1);
    identity->addWidget(m_name);
    identity->addWidget(m_bundleIdentifier);
    identity->addWidget(m_version);
    identity->addStretch(1);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(14);
    row->addWidget(iconColumn(m_icon, QStringLiteral("当前"), QStringLiteral("detailCurrentIcon")), 0,
                   Qt::AlignVCenter);
    row->addWidget(m_originalColumn, 0, Qt::AlignVCenter);
    // The only item in the row with a stretch factor, so the texts take the width the icon columns
    // leave.
    row->addLayout(identity, 1);
}

void AppPreviewSection::setApp(const AppIconRecord &app)
{
    m_icon->setIcon(app.icon);
    // Hiding the column rather than the icon removes the caption too, and the layout closes the
    // gap.
    m_originalColumn->setVisible(app.originalIcon.has_value());
    // Without an original icon the view gets an empty image, so it does not hold on to the one of
    // the application shown before.
    m_originalIcon->setIcon(app.originalIcon.value_or(IconImage()));
    m_name->setText(app.name);
    m_bundleIdentifier->setText(app.bundleIdentifier);
    m_version->setText(QStringLiteral("版本 ") + app.version);
}

CompatibilitySection::CompatibilitySection(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("compatibilitySection"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto *updates = new InfoBox(QStringLiteral("arrow.up.forward"), QStringLiteral("更新后可重新应用"),
                                QStringLiteral("保存替换记录后，检测到应用更新时可以重新应用配置。"));
    updates->setObjectName(QStringLiteral("reapplyNoteBox"));
    column->addWidget(updates, 0, Qt::AlignLeft);
}

// The status box does not exist until the first call, since its content depends on the record;
// later calls only replace its content. Until then statusBox() answers null.
void CompatibilitySection::setApp(const AppIconRecord &app)
{
    const QString symbol = statusSymbol(app.compatibility);
    const QString heading = title(app.compatibility);
    if (m_statusBox) {
        m_statusBox->setContent(symbol, heading, explanation(app.compatibility));
        return;
    }
    m_statusBox = new InfoBox(symbol, heading, explanation(app.compatibility));
    m_statusBox->setObjectName(QStringLiteral("compatibilityBox"));
    // Index 0 puts the box above the re-apply note, which the constructor has already added. The
    // cast relies on the constructor having installed a QVBoxLayout.
    static_cast<QVBoxLayout *>(layout())->insertWidget(0, m_statusBox, 0, Qt::AlignLeft);
    // The section may already be on screen, and a child added then is not visible at once. It must
    // follow the insertion: showing a widget that has no parent would open it as a window.
    m_statusBox->show();
}

ActionSection::ActionSection(AppState *state, QWidget *parent)
    : QWidget(parent)
    , m_state(state)
    , m_choose(new StyledButton(PrimaryButtonStyle(), QStringLiteral("选择图标")))
    , m_restore(new StyledButton(SecondaryButtonStyle(), QStringLiteral("恢复默认")))
    , m_reapply(new StyledButton(DashedButtonStyle()))
{
    setObjectName(QStringLiteral("actionSection"));
    m_choose->setObjectName(QStringLiteral("chooseIconButton"));
    m_choose->setSymbolName(QStringLiteral("plus"));
    m_restore->setObjectName(QStringLiteral("restoreDefaultButton"));
    m_reapply->setObjectName(QStringLiteral("reapplyButton"));
    m_reapply->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    // Equal stretches on both sides keep the two buttons centred.
    buttons->addStretch(1);
    buttons->addWidget(m_choose, 0, Qt::AlignVCenter);
    buttons->addWidget(m_restore, 0, Qt::AlignVCenter);
    buttons->addStretch(1);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addLayout(buttons);
    column->addWidget(m_reapply);

    // The handlers read m_app at the time of the click, so they act on the record last given to
    // setApp and need no new connection when the selection changes.
    connect(m_choose, &QPushButton::clicked, this, [this] {
        // A named object, so that it lives until the handler returns; an unnamed temporary would
        // be gone before the call below.
        const WaitCursor busy;
        m_state->chooseReplacementIcon(m_app);
    });
    connect(m_restore, &QPushButton::clicked, this, [this] { m_state->requestRestoreDefaultIcon(m_app); });
    connect(m_reapply, &QPushButton::clicked, this, [this] {
        const WaitCursor busy;
        m_state->reapply(m_app);
    });
}

// With the applied theme "Ocean" the title is "重新应用 Ocean"; without a theme name it ends in the
// general wording for a saved configuration.
QString ActionSection::reapplyTitle(const AppIconRecord &app)
{
    return QStringLiteral("重新应用 ") + app.appliedThemeName.value_or(QStringLiteral("已保存配置"));
}

void ActionSection::setApp(const AppIconRecord &app)
{
    m_app = app;
    m_choose->setEnabled(!app.isProtected());
    m_restore->setEnabled(!app.isProtected());
    // Needs a stored replacement as well: with nothing saved there is nothing to apply again.
    m_reapply->setEnabled(app.replacement.has_value() && !app.isProtected());
    // A button reads "&" in its text as a mnemonic mark, and a theme name may contain one, so the
    // title is converted first.
    m_reapply->setText(OutsideText::asMnemonicText(reapplyTitle(app)));
}

RecommendedThemesSection::RecommendedThemesSection(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("recommendedThemesSection"));
    QFont captionFont = systemFont(11, QFont::Bold);
    captionFont.setCapitalization(QFont::AllUppercase);
    auto *caption = new ElidedLabel(QStringLiteral("推荐主题"), captionFont, DesignToken::muted());
    caption->setObjectName(QStringLiteral("recommendedThemesCaption"));

    auto *cards = new QHBoxLayout;
    cards->setSpacing(8);
    for (const IconTheme &theme : IconTheme::samples()) {
        auto *card = new SmallThemeCard(theme);
        card->setObjectName(QStringLiteral("recommendedTheme_") + theme.id);
        // The same stretch for each card shares the row's width among them.
        cards->addWidget(card, 1);
    }

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    column->addWidget(caption);
    column->addLayout(cards);
}

} // namespace sorvella
