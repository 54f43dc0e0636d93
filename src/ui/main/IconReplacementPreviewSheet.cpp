/*
 * Lays out a dialog of fixed size that sets an application's current icon beside the one about to
 * replace it. The constructor stores the pending replacement first, since the three row builders
 * read the name and both images from it. Cancel and confirm only call the application state, and
 * confirm passes the stored replacement along; neither handler closes the dialog itself.
 */
#include "ui/main/IconReplacementPreviewSheet.h"

#include "services/IconImageProcessor.h"
#include "state/AppState.h"
#include "ui/kit/SheetSizing.h"
#include "ui/kit/ButtonStyle.h"
#include "ui/kit/DecorativeAccessibility.h"
#include "ui/kit/DesignToken.h"
#include "ui/kit/DetailSurface.h"
#include "ui/kit/ElidedLabel.h"
#include "ui/kit/Rule.h"
#include "ui/kit/StyledButton.h"
#include "ui/kit/SymbolLabel.h"
#include "ui/kit/SymbolTile.h"
#include "ui/kit/SystemFont.h"
#include "ui/kit/WaitCursor.h"
#include "ui/main/ReplacementPreviewWell.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>

namespace sorvella {

namespace {

constexpr int sheetWidth = 600;
constexpr int sheetHeight = 420;
// Half of this, 18, is the corner radius that turns the square badge into a circle.
constexpr int arrowSide = 36;
constexpr int confirmFrameWidth = 96;
// The side margins, and the upper limit for the top and bottom ones, which may shrink. It leaves
// 600 - 2 * 32 = 536 for the rows.
constexpr int padding = 32;

} // namespace

IconReplacementPreviewSheet::IconReplacementPreviewSheet(AppState *state, PendingIconReplacement pending,
                                                         QWidget *parent)
    : QDialog(parent)
    , m_state(state)
    , m_pending(std::move(pending))
{
    setObjectName(QStringLiteral("iconReplacementPreviewSheet"));
    setWindowTitle(QStringLiteral("预览替换图标"));
    setFixedSize(sheetWidth, sheetHeight);
    useDetailSurface(this);

    auto *stack = new QVBoxLayout(this);
    // The vertical margins start at zero so that the height measured below is that of the parts
    // and their spacing alone.
    stack->setContentsMargins(padding, 0, padding, 0);
    stack->setSpacing(24);
    stack->addWidget(headerRow());
    stack->addWidget(new Rule(Qt::Horizontal));
    stack->addWidget(comparisonRow());
    // Any height left over goes between the comparison and the footer, which keeps the footer at
    // the bottom.
    stack->addStretch(1);
    stack->addWidget(footerRow());
    // The parts need more than the fixed height leaves inside the padding: the
    // stack keeps its parts whole and takes the shortfall from the top and
    // bottom padding alike, instead of letting the wells and captions overlap.
    const int needed = layoutHeightForWidth(stack, sheetWidth);
    // Splits the free height between top and bottom. Parts needing 380 leave (420 - 380) / 2 = 20
    // on each side. Parts needing 340 would give 40, which is cut to 32, and the stretch takes the
    // remaining 16. Parts taller than the sheet give a negative number, raised to 0.
    const int vertical = std::clamp((sheetHeight - needed) / 2, 0, padding);
    stack->setContentsMargins(padding, vertical, padding, vertical);
}

QString IconReplacementPreviewSheet::targetText(const AppIconRecord &app)
{
    return QStringLiteral("将应用到：") + app.name;
}

// The texts take all the width the cancel button leaves, which pushes the button to the right
// edge, level with the top of the title.
QWidget *IconReplacementPreviewSheet::headerRow()
{
    auto *title = new ElidedLabel(QStringLiteral("预览替换图标"), systemFont(20, QFont::Bold), {}, 0);
    title->setObjectName(QStringLiteral("sheetTitle"));
    auto *target = new ElidedLabel(targetText(m_pending.app), systemFont(13), DesignToken::muted(), 0);
    target->setObjectName(QStringLiteral("sheetTarget"));
    auto *cancel = new StyledButton(SecondaryButtonStyle(), QStringLiteral("取消"));
    cancel->setObjectName(QStringLiteral("cancelReplacementButton"));
    connect(cancel, &QPushButton::clicked, this, [this] { m_state->cancelIconReplacement(); });

    auto *texts = new QVBoxLayout;
    texts->setSpacing(4);
    texts->addWidget(title);
    texts->addWidget(target);

    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);
    layout->addLayout(texts, 1);
    layout->addWidget(cancel, 0, Qt::AlignTop);
    return row;
}

// Sets m_current and m_replacement, which stay unset until this has run. The stretches at both
// ends keep the wells and the badge together in the middle of the row.
QWidget *IconReplacementPreviewSheet::comparisonRow()
{
    m_current = new ReplacementPreviewWell(QStringLiteral("当前"), m_pending.app.icon);
    m_current->setObjectName(QStringLiteral("currentIconWell"));
    // The new icon is shown after normalizing, not as it was chosen. Only the preview uses this
    // result: m_pending keeps the image as it came, and that is what confirming hands over.
    m_replacement =
        new ReplacementPreviewWell(QStringLiteral("待应用"), IconImageProcessor().normalizedImage(m_pending.image));
    m_replacement->setObjectName(QStringLiteral("replacementIconWell"));

    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(20);
    layout->addStretch(1);
    layout->addWidget(m_current, 0, Qt::AlignVCenter);
    // The round badge between the two wells.
    layout->addWidget(new SymbolTile(QStringLiteral("arrow.right"), 13, arrowSide, DesignToken::primaryText(),
                                     DesignToken::primaryWeak(), arrowSide / 2.0),
                      0, Qt::AlignVCenter);
    layout->addWidget(m_replacement, 0, Qt::AlignVCenter);
    layout->addStretch(1);
    return row;
}

// The note has the only stretch factor in the row, so it takes the spare width and holds the
// confirm button against the right edge.
QWidget *IconReplacementPreviewSheet::footerRow()
{
    auto *info = new SymbolLabel(QStringLiteral("info.circle"), defaultSystemFontSize, DesignToken::muted());
    info->setObjectName(QStringLiteral("noteSymbol"));
    markDecorative(info);
    auto *note = new ElidedLabel(QStringLiteral("确认后会保存图标副本，之后可在“重新应用”页面恢复。"), systemFont(12),
                                 DesignToken::muted(), 0);
    note->setObjectName(QStringLiteral("sheetNote"));
    auto *confirm = new StyledButton(PrimaryButtonStyle(), QStringLiteral("确认替换"));
    confirm->setObjectName(QStringLiteral("confirmReplacementButton"));
    connect(confirm, &QPushButton::clicked, this, [this] {
        // Must be a named local: it then lives until confirmIconReplacement returns, whereas an
        // unnamed temporary would be gone before the call began.
        const WaitCursor busy;
        m_state->confirmIconReplacement(m_pending);
    });

    auto *confirmFrame = new QWidget;
    // A minimum, not a fixed width: a narrower button is centred in 96, and a wider one widens the
    // frame instead of being cut.
    confirmFrame->setMinimumWidth(confirmFrameWidth);
    auto *frameLayout = new QHBoxLayout(confirmFrame);
    frameLayout->setContentsMargins(0, 0, 0, 0);
    frameLayout->addWidget(confirm, 0, Qt::AlignCenter);

    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    layout->addWidget(info, 0, Qt::AlignVCenter);
    layout->addWidget(note, 1, Qt::AlignVCenter);
    layout->addWidget(confirmFrame, 0, Qt::AlignVCenter);
    return row;
}

} // namespace sorvella
