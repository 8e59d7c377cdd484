#pragma once
// The peak resident memory of this process, printed for the start measure.
#include <QApplication>
#include <QWidget>
#include <QFile>
#include <cstdio>

// The first screen on display: where a start ends for the pupil. Its
// painting is made to happen here, for the bare program as for ours: one pass
// of the event loop may leave it for the next.
inline void StampaSchermo()
{
    QCoreApplication::processEvents();
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible())
            w->repaint();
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
