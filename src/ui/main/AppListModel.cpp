/*
 * Holds the rows that the table shows and tells attached views how far a new list changes them. A
 * list with the same ids in the same order is compared record by record and reported row by row; a
 * different one resets the model. Lookups by id scan from the start, so of two equal ids the first
 * row is found.
 */
#include "ui/main/AppListModel.h"

namespace sorvella {

AppListModel::AppListModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

bool AppListModel::hasSameRows(const QList<AppIconRecord> &apps) const
{
    if (apps.size() != m_apps.size())
        return false;
    for (qsizetype i = 0; i < apps.size(); ++i) {
        if (apps.at(i).id != m_apps.at(i).id)
            return false;
    }
    return true;
}

void AppListModel::setApps(const QList<AppIconRecord> &apps)
{
    if (!hasSameRows(apps)) {
        beginResetModel();
        m_apps = apps;
        endResetModel();
        return;
    }
    // m_apps must hold the new records before dataChanged goes out, because views read them back
    // through data() while the signal runs. The old ones are kept only for the comparison.
    const QList<AppIconRecord> previous = std::exchange(m_apps, apps);
    for (qsizetype i = 0; i < apps.size(); ++i) {
        if (!(apps.at(i) == previous.at(i))) {
            const QModelIndex changed = index(int(i));
            Q_EMIT dataChanged(changed, changed);
        }
    }
}

int AppListModel::rowOf(const QString &id) const
{
    for (qsizetype i = 0; i < m_apps.size(); ++i) {
        if (m_apps.at(i).id == id)
            return int(i);
    }
    return -1;
}

QString AppListModel::accessibleText(const AppIconRecord &app)
{
    const QString separator = QStringLiteral("，");
    return app.name + separator + app.bundleIdentifier + separator + app.path + separator + title(app.compatibility)
        + separator + app.displayTheme();
}

int AppListModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat: a valid parent is itself a row, and rows have no children.
    return parent.isValid() ? 0 : int(m_apps.size());
}

QVariant AppListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_apps.size())
        return {};
    const AppIconRecord &app = m_apps.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return accessibleText(app);
    case appIDRole:
        return app.id;
    default:
        return {};
    }
}

} // namespace sorvella
