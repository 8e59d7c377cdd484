// Times the opening of every built screen (load, activate, first exercise) and
// one resize pass to another display size, under whatever platform Qt is given
// (offscreen by default), and the opening again with a language file of the
// largest size allowed. Prints the median of several runs per screen.
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <vector>

#include "exercises/graphic/quadrati.h"
#include "services/controlli.h"
#include "services/ini.h"
#include "services/lingua.h"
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
    // VIRGOLATI_GIRI sets the number of runs per screen (a profiler wants fewer).
    const int giri = qMax(1, qEnvironmentVariableIntValue("VIRGOLATI_GIRI") > 0 ? qEnvironmentVariableIntValue("VIRGOLATI_GIRI") : 7);
    // Every screen opens in the language the program would show: the shipped
    // Italian file, and then the same file grown to the largest size a language
    // file may have (4 MB, read by the line scan).
    const QString cartellaSpedita = Piattaforma::CartellaProgramma();
    Stato().LinguaCorrente = LinguaImpostata();
    QTemporaryDir cartellaGrande;
    {
        QByteArray byte;
        LeggiFileLimitato(PercorsoFileLingua(), byte);
        byte += "\r\n[Riempitivo]\r\n";
        const QByteArray riga = "Riga=\"" + QByteArray(70, 'x') + "\"\r\n";
        while (byte.size() + riga.size() <= DimensioneMassimaIni)
            byte += riga;
        QFile f(cartellaGrande.filePath(Stato().LinguaCorrente + QStringLiteral(".lng")));
        if (f.open(QIODevice::WriteOnly))
            f.write(byte);
    }

    QTextStream out(stdout);
    {
        QElapsedTimer t;
        t.start();
        CaricaIni(cartellaGrande.filePath(Stato().LinguaCorrente + QStringLiteral(".lng")));
        out << QStringLiteral("the 4 MB language file read once: %1 ms\n").arg(t.nsecsElapsed() / 1e6, 0, 'f', 1);
    }
    // "open" leaves out the squares that FormCent and FormCent1 let appear one
    // at a time, with a repaint after each: that animation is by design and is
    // shown on its own, as "reveal".
    out << QStringLiteral("%1 %2 %3 %4 %5\n").arg(QStringLiteral("screen"), -18).arg(QStringLiteral("open ms"), 10)
            .arg(QStringLiteral("resize ms"), 10).arg(QStringLiteral("reveal ms"), 10)
            .arg(QStringLiteral("4MB open ms"), 12);
    // Screens named on the command line, or all of them.
    QStringList nomi = QCoreApplication::arguments().mid(1);
    if (nomi.isEmpty())
        nomi = SchermateRegistrate();
    for (const QString &nome : std::as_const(nomi)) {
        if (!EsisteSchermata(nome))
            continue;
        std::vector<double> apertura, ridimensiona, rivelazione, aperturaGrande;
        for (const QString &cartella : {cartellaSpedita, cartellaGrande.path()}) {
            Piattaforma::ImpostaCartellaProgramma(cartella);
            const bool grande = cartella != cartellaSpedita;
            for (int g = 0; g < giri; ++g) {
                Piattaforma::ImpostaDisplay(QSize(1280, 800));
                QElapsedTimer t;
                const qint64 primaRivelazione = NanosecondiRivelazione();
                t.start();
                Schermata *s = CreaSchermata(nome);
                s->Apri();
                QCoreApplication::processEvents();
                const qint64 rivelato = NanosecondiRivelazione() - primaRivelazione;
                (grande ? aperturaGrande : apertura).push_back((t.nsecsElapsed() - rivelato) / 1e6);
                if (!grande) {
                    rivelazione.push_back(rivelato / 1e6);
                    t.restart();
                    s->ImpostaGeometria(QRect(0, 0, 1920, 1080));
                    s->RidisponiControlli();
                    QCoreApplication::processEvents();
                    ridimensiona.push_back(t.nsecsElapsed() / 1e6);
                }
                delete s;
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            }
        }
        Piattaforma::ImpostaCartellaProgramma(QString());
        out << QStringLiteral("%1 %2 %3 %4 %5\n").arg(nome, -18).arg(mediana(apertura), 10, 'f', 2)
                .arg(mediana(ridimensiona), 10, 'f', 2).arg(mediana(rivelazione), 10, 'f', 2)
                .arg(mediana(aperturaGrande), 12, 'f', 2);
        out.flush();
    }
    return 0;
}
