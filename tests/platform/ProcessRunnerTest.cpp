/*
 * Checks what a caller of QProcessRunner can rely on: run returns after the program has ended, an
 * exit status is no error, and a program that cannot be started gives a FileError with a text.
 */
#include "platform/FileError.h"
#include "platform/QProcessRunner.h"
#include "support/TemporaryFolder.h"

#include <QFileInfo>

#include <gtest/gtest.h>

using namespace sorvella;
using sorvella::testing::TemporaryFolder;

TEST(QProcessRunner, RunsWithExactlyTheArgumentsAndWaits)
{
    TemporaryFolder folder;
    // The spaces matter: split at them, this one argument would make other files and leave the
    // marker missing.
    const QString marker = folder.filePath(QStringLiteral("made by touch"));
    QProcessRunner().run(QStringLiteral("/usr/bin/touch"), {marker});
    EXPECT_TRUE(QFileInfo::exists(marker));
}

TEST(QProcessRunner, ExitStatusIsNotAFailure)
{
    EXPECT_NO_THROW(QProcessRunner().run(QStringLiteral("/bin/false"), {}));
}

TEST(QProcessRunner, ProgramThatCannotStartThrowsTheSystemText)
{
    TemporaryFolder folder;
    // This path exists and still must not start, unlike the missing one.
    const QString notRunnable = folder.writeFile(QStringLiteral("script"), "#!/bin/sh\n");
    for (const QString &program : {folder.filePath(QStringLiteral("missing")), notRunnable}) {
        try {
            QProcessRunner().run(program, {QStringLiteral("Dock")});
            ADD_FAILURE() << "started " << program.toStdString();
        } catch (const FileError &error) {
            EXPECT_FALSE(error.description().isEmpty());
        }
    }
}
