#pragma once
// What a start measure reads of the process it runs: when the first screen is
// on display, and the peak resident memory.
#include <QApplication>
#include <QFile>
#include <QWidget>
#include <cstdio>
#include <unistd.h>

inline long long PiccoMemoriaKB()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &riga : f.readAll().split('\n'))
        if (riga.startsWith("VmHWM:"))
            return riga.mid(6).trimmed().split(' ').value(0).toLongLong();
    return 0;
}

// The first screen on display: where a start ends for the pupil. Its
// painting is made to happen here, for the bare program as for ours: one pass
// of the event loop may leave it for the next. With VIRGOLATI_FINO_AL_PRIMO
// set the process ends here at once, so that a profiler (callgrind, perf
// stat) sees the start and nothing after it.
inline void StampaSchermo()
{
    QCoreApplication::processEvents();
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible())
            w->repaint();
    std::printf("schermo %lld\n", PiccoMemoriaKB());
    std::fflush(stdout);
    if (qEnvironmentVariableIsSet("VIRGOLATI_FINO_AL_PRIMO"))
        _exit(0);
}

inline void StampaMemoria()
{
    std::printf("picco_kB %lld\n", PiccoMemoriaKB());
    std::fflush(stdout);
}
