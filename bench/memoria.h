#pragma once
// What a start measure reads of the process it runs: when the first screen is
// on display, and the peak resident memory.
#include <QApplication>
#include <QElapsedTimer>
#include <QSet>
#include <QThread>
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

// Which windows have been painted (any part of them), seen from the
// application's events.
class FinestreDipinte : public QObject {
public:
    FinestreDipinte() { qApp->installEventFilter(this); }
    bool Tutte() const
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible() && !dipinte_.contains(w))
                return false;
        return true;
    }
protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Paint && o->isWidgetType())
            dipinte_.insert(static_cast<QWidget *>(o)->window());
        return false;
    }
private:
    QSet<QWidget *> dipinte_;
};

// The first screen on display: where a start ends for the pupil. The events
// are processed until every window shown has been painted once, for the bare
// programs as for ours: one pass of the event loop may leave the painting for
// the next, and a window painted twice would make its program look slower.
// With VIRGOLATI_FINO_AL_PRIMO set the process ends here at once, so that a
// profiler (callgrind, perf stat) sees the start and nothing after it.
inline void StampaSchermo()
{
    {
        FinestreDipinte dipinte;
        QElapsedTimer t;
        t.start();
        QCoreApplication::processEvents();
        while (!dipinte.Tutte() && t.elapsed() < 2000) {
            QThread::usleep(100);
            QCoreApplication::processEvents();
        }
        // Painted before the measure began to look: painted now, once more.
        if (!dipinte.Tutte())
            for (QWidget *w : QApplication::topLevelWidgets())
                if (w->isVisible())
                    w->repaint();
    }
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
