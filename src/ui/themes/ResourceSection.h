#pragma once

#include "model/AppIconRecord.h"
#include "model/CompatibilityStatus.h"
#include "model/IconTheme.h"
#include "ui/kit/KeyedWidgetList.h"
#include "ui/themes/ResourceSectionFrame.h"

#include <QList>

namespace sorvella {

class ResourceAppRow;

// A titled box of installed applications, one row each for the first 18,
// then a line counting the rest. Rows are kept by application across
// refreshes, so a thumbnail already read is not read again.
class ResourceSection : public ResourceSectionFrame
{
    Q_OBJECT

public:
    ResourceSection(const QString &title, const QString &subtitle, const QString &emptyText,
                    const QList<AppIconRecord> &apps, const QString &statusText, CompatibilityStatus status,
                    bool showIconPreview, const IconTheme &theme, QWidget *parent = nullptr);

    void setContent(const QList<AppIconRecord> &apps, const IconTheme &theme);

    QList<ResourceAppRow *> rows() const;
    static QString overflowText(qsizetype appCount);

private:
    QString m_statusText;
    CompatibilityStatus m_status;
    bool m_showIconPreview;
    KeyedWidgetList<QString, ResourceAppRow> m_rowsByApp;
};

} // namespace sorvella
