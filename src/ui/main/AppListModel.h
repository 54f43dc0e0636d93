#pragma once

#include "model/AppIconRecord.h"

#include <QAbstractListModel>
#include <QList>

namespace sorvella {

// The rows of the application table, keyed by application id. Its text for
// assistive technology (the display role) carries the whole row.
class AppListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role { appIDRole = Qt::UserRole + 1 };

    explicit AppListModel(QObject *parent = nullptr);

    // Takes the rows shown now. The same ids in the same order only refresh
    // the rows that changed, so the view keeps its scroll position and state.
    void setApps(const QList<AppIconRecord> &apps);

    const QList<AppIconRecord> &apps() const { return m_apps; }
    const AppIconRecord &app(int row) const { return m_apps.at(row); }
    // Row of the application id, or -1.
    int rowOf(const QString &id) const;

    static QString accessibleText(const AppIconRecord &app);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    bool hasSameRows(const QList<AppIconRecord> &apps) const;

    QList<AppIconRecord> m_apps;
};

} // namespace sorvella
