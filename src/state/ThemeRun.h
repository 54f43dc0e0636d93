#pragma once

#include "model/IconReplacement.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

namespace sorvella {

// The ledger of one theme application: the records saved before it, what it
// changed and what failed, and the texts its ending reports.
class ThemeRun
{
public:
    explicit ThemeRun(QMap<QString, IconReplacement> savedBefore);

    // The record the application had on disk before the run.
    std::optional<IconReplacement> savedRecord(const QString &bundleIdentifier) const;

    // The application with this id got its theme icon and record.
    void recordSuccess(const QString &appID);
    // Any step failed. `iconSetOn` is the application's id when its bundle
    // already carries the theme icon: the rollback must put that one back as well.
    void recordFailure(const QString &appName, const QString &errorText, const std::optional<QString> &iconSetOn);
    void recordRollbackFailure() { ++m_rollbackFailureCount; }

    int successCount() const { return m_successCount; }
    int failureCount() const { return int(m_failureDetails.size()); }
    QStringList failureDetails() const { return m_failureDetails; }
    // The id of every application whose bundle the run changed, in processing order.
    QStringList changedApps() const { return m_changedApps; }
    int rollbackFailureCount() const { return m_rollbackFailureCount; }

    bool needsRollback() const { return failureCount() > 0 && !m_changedApps.isEmpty(); }

    QString rollbackText() const;
    QString successText(const QString &themeName, bool cachesRefreshed) const;
    static QString nothingAppliedText();

private:
    QMap<QString, IconReplacement> m_savedBefore;
    int m_successCount = 0;
    QStringList m_failureDetails;
    QStringList m_changedApps;
    int m_rollbackFailureCount = 0;
};

} // namespace sorvella
