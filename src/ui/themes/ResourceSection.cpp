/*
 * Fills a framed section with one row per application, up to the limit set by the frame. A
 * KeyedWidgetList matches rows to applications by id, so setContent can be called again with a new
 * list and hands kept rows their new data. The status text, status and preview flag are fixed at
 * construction and shared by all rows.
 */
#include "ui/themes/ResourceSection.h"

#include "ui/themes/ResourceAppRow.h"

#include <QVBoxLayout>

namespace sorvella {

ResourceSection::ResourceSection(const QString &title, const QString &subtitle, const QString &emptyText,
                                 const QList<AppIconRecord> &apps, const QString &statusText,
                                 CompatibilityStatus status, bool showIconPreview, const IconTheme &theme,
                                 QWidget *parent)
    : ResourceSectionFrame(title, subtitle, emptyText, parent)
    , m_statusText(statusText)
    , m_status(status)
    , m_showIconPreview(showIconPreview)
    , m_rowsByApp(&rowsLayout())
{
    setObjectName(QStringLiteral("resourceSection"));
    setContent(apps, theme);
}

void ResourceSection::setContent(const QList<AppIconRecord> &apps, const IconTheme &theme)
{
    m_rowsByApp.show(
        apps.mid(0, maximumRows), [](const AppIconRecord &app) { return app.id; },
        [&](const AppIconRecord &app) {
            return new ResourceAppRow(app, theme, m_statusText, m_status, m_showIconPreview);
        },
        [&](ResourceAppRow *row, const AppIconRecord &app) {
            row->setContent(app, theme, m_statusText, m_status, m_showIconPreview);
            return true;
        });
    setEmpty(apps.isEmpty());
    // With 20 applications, 18 get rows and the footer counts 2; at 18 or fewer the empty text
    // hides the footer.
    setFooterText(apps.size() > maximumRows ? overflowText(apps.size()) : QString());
}

QList<ResourceAppRow *> ResourceSection::rows() const
{
    return m_rowsByApp.widgets();
}

// Expects a count above the limit, otherwise the number would be zero or negative.
QString ResourceSection::overflowText(qsizetype appCount)
{
    return QStringLiteral("另有 ") + QString::number(appCount - maximumRows) + QStringLiteral(" 个应用未显示");
}

} // namespace sorvella
