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

    // The application at this position of the run's targets got its theme icon and record.
    void recordSuccess(qsizetype position);
    // Any step failed. `iconSetAt` is the position when the bundle already
    // carries the theme icon: the rollback must put that one back as well.
    void recordFailure(const QString &appName, const QString &errorText, std::optional<qsizetype> iconSetAt);
    void recordRollbackFailure() { ++m_rollbackFailureCount; }

    int successCount() const { return m_successCount; }
    int failureCount() const { return int(m_failureDetails.size()); }
    QStringList failureDetails() const { return m_failureDetails; }
    // Every position in the targets whose bundle the run changed, in processing order.
    QList<qsizetype> changedPositions() const { return m_changedPositions; }
    int rollbackFailureCount() const { return m_rollbackFailureCount; }

    bool needsRollback() const { return failureCount() > 0 && !m_changedPositions.isEmpty(); }

    QString rollbackText() const;
    QString successText(const QString &themeName, bool cachesRefreshed) const;
    static QString nothingAppliedText();

private:
    QMap<QString, IconReplacement> m_savedBefore;
    int m_successCount = 0;
    QStringList m_failureDetails;
    QList<qsizetype> m_changedPositions;
    int m_rollbackFailureCount = 0;
};

} // namespace sorvella
