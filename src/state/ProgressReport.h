#pragma once

#include <QString>

#include <functional>

namespace sorvella {

// The progress of one long operation: done = 0 when it starts, one more for
// each finished step, and done == total on the way out, however it ends.
class ProgressReport
{
public:
    using Emit = std::function<void(const QString &label, int done, int total)>;

    ProgressReport(QString label, int total, Emit emit)
        : m_label(std::move(label)), m_total(total), m_emit(std::move(emit))
    {
        m_emit(m_label, 0, m_total);
    }
    ~ProgressReport()
    {
        if (m_done != m_total)
            m_emit(m_label, m_total, m_total);
    }
    ProgressReport(const ProgressReport &) = delete;
    ProgressReport &operator=(const ProgressReport &) = delete;

    void stepFinished() { m_emit(m_label, ++m_done, m_total); }

private:
    QString m_label;
    int m_total;
    int m_done = 0;
    Emit m_emit;
};

} // namespace sorvella
