/*
 * Builds the centred message shown instead of the library grid, with wording and a button that
 * depend on why the grid is empty. The constructor takes the texts from contentOf and wires the
 * button straight to the state, which does the import or clears the search. The content sits in a
 * column widget that no outer layout manages; resizeEvent places it, and the size hints ask the
 * column's own layout. The kind is fixed at construction, so another reason needs a new view.
 */
#include "ui/library/EmptyLibraryView.h"

#include "state/AppState.h"
#include "ui/kit/ButtonStyle.h"
#include "ui/kit/DesignToken.h"
#include "ui/kit/DetailSurface.h"
#include "ui/kit/StyledButton.h"
#include "ui/kit/SymbolTile.h"
#include "ui/kit/SystemFont.h"
#include "ui/kit/WaitCursor.h"

#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace sorvella {

namespace {

constexpr int columnMaximumWidth = 420;
constexpr int tileSide = 72;

struct EmptyLibraryContent
{
    QString symbol;
    QString title;
    QString message;
    QString buttonText;
    QString buttonName;
};

// The object name of the button differs by kind as well, so the two actions can be told apart by
// lookup.
EmptyLibraryContent contentOf(EmptyLibraryKind kind)
{
    if (kind == EmptyLibraryKind::noItems)
        return {u"rectangle.stack.badge.plus"_s, u"还没有导入图标"_s,
                u"支持 PNG、JPG、TIFF 和 ICNS。导入后可在这里预览并应用到当前选中的应用。"_s, u"导入图标"_s,
                u"libraryEmptyImportButton"_s};
    return {u"magnifyingglass"_s, u"没有匹配的图标"_s, u"换一个关键词，或清空搜索后查看全部本地图标。"_s,
            u"清空搜索"_s, u"libraryEmptyClearSearchButton"_s};
}

QLabel *centredText(const QString &text, const QFont &font, const QColor &colour, const QString &objectName)
{
    auto *label = new QLabel(text);
    label->setObjectName(objectName);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setWordWrap(true);
    label->setFont(font);
    // An invalid colour, such as the {} passed for the title, leaves the label's own palette in
    // force.
    if (colour.isValid()) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, colour);
        label->setPalette(palette);
    }
    return label;
}

} // namespace

EmptyLibraryView::EmptyLibraryView(AppState *state, EmptyLibraryKind kind, QWidget *parent)
    : QWidget(parent)
    , m_kind(kind)
{
    const EmptyLibraryContent content = contentOf(kind);
    setObjectName(kind == EmptyLibraryKind::noItems ? u"libraryEmptyNoItems"_s : u"libraryEmptyNoResults"_s);
    useDetailSurface(this);

    // The labels, tile and button are made without a parent and become children of this widget
    // through its layout.
    m_column = new QWidget(this);
    auto *column = m_column;
    auto *stack = new QVBoxLayout(column);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(14);

    auto *texts = new QVBoxLayout;
    texts->setSpacing(4);
    texts->addWidget(centredText(content.title, systemFont(16, QFont::Bold), {}, u"libraryEmptyTitle"_s));
    texts->addWidget(centredText(content.message, systemFont(13), DesignToken::muted(), u"libraryEmptyMessage"_s));

    if (kind == EmptyLibraryKind::noItems) {
        m_button = new StyledButton(PrimaryButtonStyle(), content.buttonText);
        // With the state as context object, the connection ends when the state is destroyed.
        connect(m_button, &QPushButton::clicked, state, [state] {
            // Lives until importLibraryIcons returns, so the wait cursor covers the whole call.
            const WaitCursor busy;
            state->importLibraryIcons();
        });
    } else {
        m_button = new StyledButton(SecondaryButtonStyle(), content.buttonText);
        connect(m_button, &QPushButton::clicked, state, [state] { state->setLibrarySearchText(QString()); });
    }
    m_button->setObjectName(content.buttonName);

    auto *tile = new SymbolTile(content.symbol, 34, tileSide, DesignToken::primary(), DesignToken::primaryWeak(),
                                DesignToken::radius());
    stack->addWidget(tile, 0, Qt::AlignHCenter);
    stack->addLayout(texts);
    stack->addWidget(m_button, 0, Qt::AlignHCenter);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

QSize EmptyLibraryView::sizeHint() const
{
    // The message wraps, so the height is asked for at the column's greatest width.
    return {columnMaximumWidth, m_column->layout()->totalHeightForWidth(columnMaximumWidth)};
}

QSize EmptyLibraryView::minimumSizeHint() const
{
    return m_column->layout()->totalMinimumSize();
}

void EmptyLibraryView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Placed by hand: a layout would measure the wrapped message at the whole
    // width, not at the column's, and cut its last line.
    const int width = qMin(this->width(), columnMaximumWidth);
    // In a view 1000 wide the column is 420 wide and starts at x = 290; in one 300 wide it takes
    // all 300. When the text is taller than the view, the top is held at 0, so the tile and title
    // stay visible and the overflow falls off the bottom.
    const int height = m_column->layout()->totalHeightForWidth(width);
    m_column->setGeometry((this->width() - width) / 2, qMax(0, (this->height() - height) / 2), width, height);
}

QString EmptyLibraryView::title() const
{
    // Relies on the constructor having given a label this object name; findChild would return null
    // after a rename of it in one place only.
    return findChild<QLabel *>(u"libraryEmptyTitle"_s)->text();
}

QString EmptyLibraryView::message() const
{
    return findChild<QLabel *>(u"libraryEmptyMessage"_s)->text();
}

} // namespace sorvella
