#pragma once
// The peak resident memory of this process, printed for the start measure.
#include <QCoreApplication>
#include <QFile>
#include <cstdio>

// The first screen on display: where a start ends for the pupil.
inline void StampaSchermo()
{
    QCoreApplication::processEvents();
    std::printf("schermo\n");
    std::fflush(stdout);
}

inline void StampaMemoria()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return;
    for (const QByteArray &riga : f.readAll().split('\n'))
        if (riga.startsWith("VmHWM:"))
            std::printf("picco_kB %lld\n", riga.mid(6).trimmed().split(' ').value(0).toLongLong());
    std::fflush(stdout);
}
