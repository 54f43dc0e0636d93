/*
 * Builds one log row, all of it in the constructor, from a copy of the entry. The result picks the
 * tile's symbol and colours through OperationResultStyle, and the capsule looks up the same style
 * for itself, so the two agree. The labels are not updated later; entry() exposes the copy so that
 * a list can tell whether the row still shows the right content.
 */
#include "ui/reapply/OperationLogRow.h"

#include "ui/kit/DesignToken.h"
#include "ui/kit/ElidedLabel.h"
#include "ui/kit/OperationLogDateFormatter.h"
#include "ui/kit/SymbolTile.h"
#include "ui/kit/SystemFont.h"
#include "ui/reapply/OperationResultCapsule.h"
#include "ui/reapply/OperationResultStyle.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace sorvella {

OperationLogRow::OperationLogRow(const OperationLogEntry &entry, QWidget *parent)
    : QWidget(parent)
    , m_entry(entry)
{
    setObjectName(QStringLiteral("operationLogRow"));
    const OperationResultStyle style = OperationResultStyle::of(entry.result);

    auto *action = new ElidedLabel(entry.actionTitle(), systemFont(12, QFont::Bold));
    action->setObjectName(QStringLiteral("logAction"));
    auto *capsule = new OperationResultCapsule(entry.result);
    capsule->setObjectName(QStringLiteral("logResult"));
    auto *time = new ElidedLabel(OperationLogDateFormatter::shortText(entry.createdAt), systemFont(11),
                                 DesignToken::muted());
    time->setObjectName(QStringLiteral("logTime"));

    auto *firstLine = new QHBoxLayout;
    firstLine->setContentsMargins(0, 0, 0, 0);
    firstLine->setSpacing(8);
    firstLine->addWidget(action, 0, Qt::AlignVCenter);
    firstLine->addWidget(capsule, 0, Qt::AlignVCenter);
    firstLine->addWidget(time, 0, Qt::AlignVCenter);
    // The stretch takes the width left over, so the capsule and the time follow the title directly
    // instead of spreading out.
    firstLine->addStretch(1);

    auto *message = new ElidedLabel(entry.message, systemFont(12), DesignToken::text(), 2);
    message->setObjectName(QStringLiteral("logMessage"));

    auto *texts = new QVBoxLayout;
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(3);
    texts->addLayout(firstLine);
    texts->addWidget(message);
    // The identifier is optional. Without one no label is made, so the row gets shorter rather
    // than showing a gap.
    if (entry.bundleIdentifier) {
        auto *bundle = new ElidedLabel(*entry.bundleIdentifier, systemFont(11), DesignToken::muted());
        bundle->setObjectName(QStringLiteral("logBundleIdentifier"));
        texts->addWidget(bundle);
    }

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(12, 10, 12, 10);
    row->setSpacing(10);
    // The tile has stretch 0 and the texts 1, so spare width goes to the texts.
    row->addWidget(new SymbolTile(style.symbolName, 13, 28, style.colour, style.background), 0, Qt::AlignVCenter);
    row->addLayout(texts, 1);
}

} // namespace sorvella
