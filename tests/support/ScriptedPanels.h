#pragma once

#include "state/Panels.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace sorvella::testing {

// Answers each panel from a queue scripted by the test and records what it
// was asked. An unscripted panel counts as cancelled and fails the test.
class ScriptedPanels final : public Panels
{
public:
    enum class Kind { openImageFile, openImageFiles, openFolder, saveLocation };

    struct Request
    {
        Kind kind = Kind::openImageFile;
        QString message;
        QString proposedName; // save panels only

        bool operator==(const Request &) const = default;
    };

    // Runs while the panel is "open", the way a modal panel runs the event loop.
    using WhileOpen = std::function<void()>;

    // The next panel answers OK with this path (or, for a multiple choice, these paths).
    void answer(const QString &path, WhileOpen whileOpen = {});
    void answerFiles(const QStringList &paths, WhileOpen whileOpen = {});
    void cancelNext(WhileOpen whileOpen = {});

    QList<Request> requests() const { return m_requests; }
    qsizetype unansweredCount() const { return m_answers.size(); }

    std::optional<QString> openImageFile(const QString &message) override;
    QStringList openImageFiles(const QString &message) override;
    std::optional<QString> openFolder(const QString &message) override;
    std::optional<QString> saveLocation(const QString &proposedName, const QString &message) override;

private:
    struct Answer
    {
        std::optional<QStringList> paths; // none: cancelled
        WhileOpen whileOpen;
    };

    std::optional<QStringList> next(Request request);

    QList<Answer> m_answers;
    QList<Request> m_requests;
};

} // namespace sorvella::testing
