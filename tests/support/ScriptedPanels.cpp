/*
 * Plays back a queue of prepared answers in place of modal panels. The panel methods hand their
 * request to next(), which logs it and takes the oldest answer, so a test queues answers in the
 * order the code under test will ask.
 */
#include "support/ScriptedPanels.h"

#include <gtest/gtest.h>

namespace sorvella::testing {

void ScriptedPanels::answer(const QString &path, WhileOpen whileOpen)
{
    m_answers.append(Answer{QStringList{path}, std::move(whileOpen)});
}

void ScriptedPanels::answerFiles(const QStringList &paths, WhileOpen whileOpen)
{
    m_answers.append(Answer{paths, std::move(whileOpen)});
}

void ScriptedPanels::cancelNext(WhileOpen whileOpen)
{
    m_answers.append(Answer{std::nullopt, std::move(whileOpen)});
}

std::optional<QStringList> ScriptedPanels::next(Request request)
{
    m_requests.append(request);
    // The failure is non-fatal, so the code under test goes on as it would after a cancel.
    if (m_answers.isEmpty()) {
        ADD_FAILURE() << "a panel was shown that the test did not script: " << request.message.toStdString();
        return std::nullopt;
    }
    Answer answer = m_answers.takeFirst();
    // The answer has already left the queue, so a callback that opens another panel gets the
    // following one.
    if (answer.whileOpen)
        answer.whileOpen();
    return answer.paths;
}

std::optional<QString> ScriptedPanels::openImageFile(const QString &message)
{
    const std::optional<QStringList> paths = next({Kind::openImageFile, message, {}});
    if (!paths || paths->isEmpty())
        return std::nullopt;
    return paths->first();
}

QStringList ScriptedPanels::openImageFiles(const QString &message)
{
    // A cancelled choice becomes an empty list, since this method has no optional to return.
    return next({Kind::openImageFiles, message, {}}).value_or(QStringList());
}

std::optional<QString> ScriptedPanels::openFolder(const QString &message)
{
    const std::optional<QStringList> paths = next({Kind::openFolder, message, {}});
    if (!paths || paths->isEmpty())
        return std::nullopt;
    return paths->first();
}

std::optional<QString> ScriptedPanels::saveLocation(const QString &proposedName, const QString &message)
{
    const std::optional<QStringList> paths = next({Kind::saveLocation, message, proposedName});
    if (!paths || paths->isEmpty())
        return std::nullopt;
    return paths->first();
}

} // namespace sorvella::testing
