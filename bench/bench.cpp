// Times the opening of every built screen (load, activate, first exercise) and
// one resize pass to another display size, under whatever platform Qt is given
// (offscreen by default). Prints the median of several runs per screen.
#include <QApplication>
#include <QElapsedTimer>
#include <QTextStream>
#include <algorithm>
#include <vector>

#include "exercises/graphic/quadrati.h"
#include "services/controlli.h"
#include "services/piattaforma.h"
#include "services/ridimensiona.h"
#include "services/schermata.h"
#include "services/stato.h"

static double mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ImpostaCaratteri();
    PausaRivelazioneMs() = 0;   // the reveal's pauses are design, not cost
    Piattaforma::ImpostaGestoreSuoni([](const QString &) {});
    Piattaforma::ImpostaGestoreMessaggi([](const Piattaforma::Messaggio &) { return Piattaforma::Risposta::Ok; });
    SemeCasuale();
    Stato().SuoniAttivi = true;
    const int giri = 7;
    QTextStream out(stdout);
    out << QStringLiteral("%1 %2 %3\n").arg(QStringLiteral("screen"), -18).arg(QStringLiteral("open ms"), 10)
            .arg(QStringLiteral("resize ms"), 10);
    for (const QString &nome : SchermateRegistrate()) {
        std::vector<double> apertura, ridimensiona;
        for (int g = 0; g < giri; ++g) {
            Piattaforma::ImpostaDisplay(QSize(1280, 800));
            QElapsedTimer t;
            t.start();
            Schermata *s = CreaSchermata(nome);
            s->Apri();
            QCoreApplication::processEvents();
            apertura.push_back(t.nsecsElapsed() / 1e6);
            t.restart();
            s->ImpostaGeometria(QRect(0, 0, 1920, 1080));
            s->RidisponiControlli();
            QCoreApplication::processEvents();
            ridimensiona.push_back(t.nsecsElapsed() / 1e6);
            delete s;
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        out << QStringLiteral("%1 %2 %3\n").arg(nome, -18).arg(mediana(apertura), 10, 'f', 2)
                .arg(mediana(ridimensiona), 10, 'f', 2);
        out.flush();
    }
    return 0;
}
