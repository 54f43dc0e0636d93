/*
 * Paints a panel with a symbol tile beside a title and a message, for a log that has no entries
 * yet. The content is fixed at construction and depends on no state.
 */
#include "ui/reapply/EmptyOperationLogView.h"

#include "ui/kit/DesignToken.h"
#include "ui/kit/ElidedLabel.h"
#include "ui/kit/Shapes.h"
#include "ui/kit/SymbolTile.h"
#include "ui/kit/SystemFont.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace sorvella {

EmptyOperationLogView::EmptyOperationLogView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(u"emptyOperationLog"_s);
    auto *title = new ElidedLabel(u"完成一次替换或主题应用后会显示在这里"_s, systemFont(13, QFont::Bold), {}, 0);
    // The 200 is part of the text, so a change of the log's limit has to be made here too.
    auto *message = new ElidedLabel(u"日志保存在本地配置目录，最多保留 200 条。"_s, systemFont(12),
                                    DesignToken::muted(), 0);
    auto *texts = new QVBoxLayout;
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(2);
    texts->addWidget(title);
    texts->addWidget(message);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(12, 12, 12, 12);
    row->setSpacing(10);
    row->addWidget(new SymbolTile(u"clock.arrow.circlepath"_s, 18, 34, DesignToken::primary(),
                                  DesignToken::primaryWeak()),
                   0, Qt::AlignVCenter);
    // The stretch gives the texts the width the tile leaves, and adding the layout makes this
    // widget the labels' parent.
    row->addLayout(texts, 1);
}

void EmptyOperationLogView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    Shapes::paintPanel(painter, QRectF(rect()), DesignToken::radius(), DesignToken::panel(), DesignToken::line());
}

} // namespace sorvella
