#pragma once

#include <QElapsedTimer>
#include <QString>

#include <sys/resource.h>

#include <cstdio>
#include <functional>

namespace sorvella::bench {

inline long peakResidentKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// One figure: its label, a time, how the time was taken, and the peak memory so far.
inline void printFigure(const QString &label, double ms, const QString &how)
{
    std::printf("%-60s %10.2f ms  (%s)  peak RSS %ld KiB\n", qPrintable(label), ms, qPrintable(how),
                peakResidentKilobytes());
    std::fflush(stdout);
}

// The mean of `repetitions` runs that took `totalMs` together.
inline double printMean(const QString &label, double totalMs, int repetitions)
{
    const double meanMs = totalMs / repetitions;
    printFigure(label, meanMs, QStringLiteral("x%1").arg(repetitions));
    return meanMs;
}

// Runs the work the given number of times, prints the mean time and the peak
// memory so far, and gives the mean time in milliseconds.
inline double measure(const char *label, int repetitions, const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < repetitions; ++i)
        work();
    return printMean(QString::fromUtf8(label), double(timer.nsecsElapsed()) / 1e6, repetitions);
}

// The program's time beside the bare work's time on every core.
inline void printRatio(const char *label, double programMs, double floorMs)
{
    std::printf("    %s: program %.0f ms, floor %.0f ms, ratio %.2f\n", label, programMs, floorMs, programMs / floorMs);
    std::fflush(stdout);
}

} // namespace sorvella::bench
