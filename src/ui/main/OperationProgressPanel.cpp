/*
 * Shows a spinner and a progress text floating near the foot of the parent widget. Each
 * operationProgress signal of AppState sets the text, places the panel and brings it to the front,
 * until a step whose done count reaches the total hides it. An event filter on the parent places
 * the panel again when the parent changes size.
 */
#include "ui/main/OperationProgressPanel.h"

#include "state/AppState.h"
#include "ui/kit/DesignToken.h"
#include "ui/kit/Shapes.h"
#include "ui/kit/Spinner.h"
#include "ui/kit/SystemFont.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace sorvella {

namespace {

constexpr int bottomMargin = 18;

} // namespace

OperationProgressPanel::OperationProgressPanel(AppState *state, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("operationProgressPanel"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(14, 8, 16, 8);
    row->setSpacing(10);
    auto *spinner = new Spinner(this);
    spinner->setFixedSize(18, 18);
    row->addWidget(spinner);
    m_text = new QLabel(this);
    m_text->setObjectName(QStringLiteral("operationProgressText"));
    m_text->setTextFormat(Qt::PlainText);
    m_text->setFont(systemFont(13, QFont::DemiBold));
    row->addWidget(m_text);

    connect(state, &AppState::operationProgress, this, &OperationProgressPanel::showProgress);
    // The parent is dereferenced here, so it must not be null.
    parent->installEventFilter(this);
    hide();
}

QString OperationProgressPanel::text() const
{
    return m_text->text();
}

QString OperationProgressPanel::progressText(const QString &label, int done, int total)
{
    return label + u' ' + QString::number(done) + QStringLiteral(" / ") + QString::number(total);
}

void OperationProgressPanel::showProgress(const QString &label, int done, int total)
{
    // An empty run, 0 of 0, lands here too and never shows the panel.
    if (done >= total) {
        hide();
        return;
    }
    m_text->setText(progressText(label, done, total));
    // Comes after setText, because place() sizes the panel to its content.
    place();
    raise();
    show();
}

void OperationProgressPanel::place()
{
    adjustSize();
    const QWidget *host = parentWidget();
    // In a 1000 x 700 host a 240 x 40 panel goes to x = 380 and y = 642.
    move((host->width() - width()) / 2, host->height() - height() - bottomMargin);
}

bool OperationProgressPanel::eventFilter(QObject *watched, QEvent *event)
{
    // A hidden panel can be skipped, since showProgress places it before showing it.
    if (watched == parentWidget() && event->type() == QEvent::Resize && isVisible())
        place();
    return QWidget::eventFilter(watched, event);
}

void OperationProgressPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    Shapes::paintPanel(painter, rect(), DesignToken::radius(), DesignToken::panel(), DesignToken::line());
}

} // namespace sorvella
