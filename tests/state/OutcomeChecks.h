/*
 * Gives the state tests one shared check of the newest operation log entry, which relies on the
 * log being ordered newest first.
 */
#pragma once

#include "model/QtPrinters.h"
#include "state/AppState.h"


#include <gtest/gtest.h>

#include <optional>

namespace sorvella::testing {

// The newest log entry records the outcome with the text that was shown.
inline void expectNewestLog(const AppState &state, OperationLogAction action, OperationLogResult result,
                            const QString &message, const std::optional<AppIconRecord> &app = std::nullopt)
{
    ASSERT_FALSE(state.operationLog().isEmpty());
    const OperationLogEntry entry = state.operationLog().first();
    EXPECT_EQ(rawText(entry.action), rawText(action));
    EXPECT_EQ(rawText(entry.result), rawText(result));
    EXPECT_EQ(entry.message, message);
    // Without an application both optional fields must be empty; an entry naming some application
    // would fail.
    EXPECT_EQ(entry.appName, app ? std::optional(app->name) : std::nullopt);
    EXPECT_EQ(entry.bundleIdentifier, app ? std::optional(app->bundleIdentifier) : std::nullopt);
}

} // namespace sorvella::testing
