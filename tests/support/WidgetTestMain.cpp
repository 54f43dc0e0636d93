/*
 * Picks Qt's offscreen platform when none is set, before QApplication reads the variable, then
 * runs the tests.
 */
#include <QApplication>
#include <QImageReader>

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QImageReader::setAllocationLimit(1024);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
