/*
 * Puts a symbol beside a title and a message in nested layouts and paints a bordered panel behind
 * them. The labels hold the shown content: the getters read from them and setContent writes into
 * them, so the box keeps no copy to bring into step.
 */
#include "ui/kit/InfoBox.h"

#include "ui/kit/DesignToken.h"
#include "ui/kit/ElidedLabel.h"
#include "ui/kit/Shapes.h"
#include "ui/kit/SymbolLabel.h"
#include "ui/kit/SystemFont.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace sorvella {

InfoBox::InfoBox(const QString &symbolName, const QString &title, const QString &message, QWidget *parent)
    : QWidget(parent)
    , m_symbol(new SymbolLabel(symbolName, 14, DesignToken::primary()))
    , m_title(new ElidedLabel(title, systemFont(12, QFont::Bold), {}, 0))
    , m_message(new ElidedLabel(message, systemFont(12), DesignToken::muted(), 0))
{
    // A fixed symbol column starts the texts at 10 + 22 + 8 = 40 from the left, whichever symbol
    // is shown.
    m_symbol->setFixedWidth(22);
    m_title->setObjectName(QStringLiteral("infoBoxTitle"));
    m_message->setObjectName(QStringLiteral("infoBoxMessage"));

    auto *texts = new QVBoxLayout;
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(2);
    texts->addWidget(m_title);
    texts->addWidget(m_message);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(10, 10, 10, 10);
    row->setSpacing(8);
    row->addWidget(m_symbol, 0, Qt::AlignTop);
    row->addLayout(texts, 1);

    // Maximum lets the box shrink but not grow past its size hint. The height depends on the width
    // because the message wraps.
    QSizePolicy policy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

QString InfoBox::symbolName() const
{
    return m_symbol->symbolName();
}

QString InfoBox::title() const
{
    return m_title->text();
}

QString InfoBox::message() const
{
    return m_message->text();
}

void InfoBox::setContent(const QString &symbolName, const QString &title, const QString &message)
{
    m_symbol->setSymbolName(symbolName);
    m_title->setText(title);
    m_message->setText(message);
}

void InfoBox::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    Shapes::paintPanel(painter, QRectF(rect()), DesignToken::radius(), DesignToken::panel(), DesignToken::line());
}

} // namespace sorvella
