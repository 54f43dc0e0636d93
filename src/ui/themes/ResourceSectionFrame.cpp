/*
 * Builds a titled panel that switches between an empty text and a column of rows, with an optional
 * footer. Derived classes put rows into rowsLayout and must call setEmpty and setFooterText
 * themselves, since neither follows from the rows. The empty text and the footer each sit in a
 * wrapper widget, and the wrapper's visibility is the state that the getters read back.
 */
#include "ui/themes/ResourceSectionFrame.h"

#include "ui/kit/DesignToken.h"
#include "ui/kit/ElidedLabel.h"
#include "ui/kit/Shapes.h"
#include "ui/kit/SystemFont.h"
#include "ui/themes/NamedWidget.h"

#include <QPainter>
#include <QVBoxLayout>

namespace sorvella {

namespace {

// The label inside a frame of its own, so hiding the label hides the margins too.
QWidget *inset(ElidedLabel *label, int margin)
{
    auto *frame = new QWidget;
    auto *layout = new QVBoxLayout(frame);
    layout->setContentsMargins(margin, margin, margin, margin);
    // This makes the frame the label's parent, which the code below relies on when it shows or
    // hides parentWidget().
    layout->addWidget(label);
    return frame;
}

} // namespace

// Paints the rounded background, separators and border of the box. It looks up the rows at paint
// time, so it keeps no list that could fall out of step with the layout.
class ResourceSectionFrame::Panel : public QWidget
{
public:
    explicit Panel(QWidget *rowsHolder)
        : m_rowsHolder(rowsHolder)
    {
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QPainterPath shape = Shapes::roundedRect(QRectF(rect()), DesignToken::radius());
        painter.fillPath(shape, DesignToken::panel());
        painter.save();
        // Keeps separators from running past the rounded corners; the clip is lifted again before
        // the border is stroked.
        painter.setClipPath(shape);
        if (m_rowsHolder->isVisible()) {
            // Only direct children are rows. A recursive search would also draw separators for the
            // icons and labels inside them.
            for (const QWidget *row : m_rowsHolder->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
                // Row geometry is relative to the holder, so the holder's position is added: a row
                // at y 48 in a holder at y 10 is drawn at y 58.
                if (row->isVisible())
                    Shapes::paintRowSeparator(painter, QRectF(row->geometry().translated(m_rowsHolder->pos())));
            }
        }
        painter.restore();
        Shapes::strokeBorder(painter, QRectF(rect()), DesignToken::radius(), DesignToken::line());
    }

private:
    QWidget *m_rowsHolder;
};

ResourceSectionFrame::ResourceSectionFrame(const QString &title, const QString &subtitle, const QString &emptyText,
                                           QWidget *parent)
    : QWidget(parent)
    , m_title(new ElidedLabel(title, systemFont(14, QFont::Bold), {}, 0))
    , m_emptyText(new ElidedLabel(emptyText, systemFont(12), DesignToken::muted(), 0))
    , m_rowsHolder(new QWidget)
    , m_rows(new QVBoxLayout(m_rowsHolder))
    , m_footer(new ElidedLabel(QString(), systemFont(12), DesignToken::muted(), 0))
{
    // Created here and not in the initialiser list, because m_panel is declared before
    // m_rowsHolder and would be initialised while that pointer was still unset.
    m_panel = new Panel(m_rowsHolder);
    m_title->setObjectName(QStringLiteral("sectionTitle"));
    auto *subtitleLabel = new ElidedLabel(subtitle, systemFont(12), DesignToken::muted(), 0);
    subtitleLabel->setObjectName(QStringLiteral("sectionSubtitle"));
    m_emptyText->setObjectName(QStringLiteral("sectionEmptyText"));
    m_footer->setObjectName(QStringLiteral("sectionFooter"));
    m_panel->setObjectName(QStringLiteral("sectionBox"));

    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(0);

    auto *box = new QVBoxLayout(m_panel);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    box->addWidget(inset(m_emptyText, 12));
    box->addWidget(m_rowsHolder);
    box->addWidget(inset(m_footer, 10));

    auto *heading = new QVBoxLayout;
    heading->setContentsMargins(0, 0, 0, 0);
    heading->setSpacing(3);
    heading->addWidget(m_title);
    heading->addWidget(subtitleLabel);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addLayout(heading);
    column->addWidget(m_panel);

    // A new frame starts out empty and without a footer until a derived class says otherwise.
    setEmpty(true);
    setFooterText(QString());
}

QString ResourceSectionFrame::title() const
{
    return m_title->text();
}

bool ResourceSectionFrame::showsEmptyText() const
{
    // isHidden reports the explicit flag, so the answer holds even before the section is on
    // screen, when isVisible would be false.
    return !m_emptyText->parentWidget()->isHidden();
}

QString ResourceSectionFrame::footerText() const
{
    return m_footer->parentWidget()->isHidden() ? QString() : m_footer->text();
}

QList<QWidget *> ResourceSectionFrame::rowWidgets() const
{
    return widgetsIn<QWidget>(*m_rows);
}

void ResourceSectionFrame::setEmpty(bool empty)
{
    m_emptyText->parentWidget()->setVisible(empty);
    m_rowsHolder->setVisible(!empty);
}

void ResourceSectionFrame::setFooterText(const QString &text)
{
    m_footer->setText(text);
    // Hiding the wrapper removes its margins of 10 as well, so no gap is left under the rows.
    m_footer->parentWidget()->setVisible(!text.isEmpty());
}

} // namespace sorvella
