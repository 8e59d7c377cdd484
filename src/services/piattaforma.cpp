#include "services/piattaforma.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QRandomGenerator>
#include <QScreen>

#include "services/lettorewav.h"
#include "services/modulo.h"
#include "services/voce.h"

namespace {
QSize displayImpostato;
std::optional<double> dpiImpostati;
std::function<qint64()> orologio;
double scalaMessaggi = 1;
int messaggiMostrati = 0;
QString cartellaImpostata;
Piattaforma::GestoreMessaggi gestoreMessaggi;
Piattaforma::GestoreSuoni gestoreSuoni;
GeneratoreRnd generatoreRnd;
QRandomGenerator generatoreReale;

// The sound module, loaded when the first sound plays; nothing when it cannot
// be loaded (its libraries are missing), and the program goes on silent.
LettoreWav *lettoreWav = nullptr;

LettoreWav *lettore()
{
    static bool provato = false;
    return CaricaModulo(lettoreWav, provato, "virgolati_suoni", NomeCreaLettoreWav, "sounds are");
}
}  // namespace

namespace Piattaforma {

QSize Display()
{
    if (displayImpostato.isValid() && !displayImpostato.isEmpty())
        return displayImpostato;
    if (QScreen *s = QGuiApplication::primaryScreen())
        return s->geometry().size();
    return QSize(1024, 768);
}

void ImpostaDisplay(QSize pixel) { displayImpostato = pixel; }

double PuntiPerPollice()
{
    if (dpiImpostati)
        return *dpiImpostati;
    const QScreen *s = QGuiApplication::primaryScreen();
    return s ? s->physicalDotsPerInch() : 0;
}

void ImpostaPuntiPerPollice(std::optional<double> dpi) { dpiImpostati = dpi; }

qint64 Adesso()
{
    if (orologio)
        return orologio();
    static QElapsedTimer partenza;
    if (!partenza.isValid())
        partenza.start();
    return partenza.elapsed();
}

void ImpostaOrologio(std::function<qint64()> o) { orologio = std::move(o); }

QString CartellaProgramma()
{
    if (!cartellaImpostata.isEmpty())
        return cartellaImpostata;
    return QCoreApplication::applicationDirPath();
}

void ImpostaCartellaProgramma(const QString &cartella) { cartellaImpostata = cartella; }

QString Percorso(const QString &nome)
{
    QString c = CartellaProgramma();
    if (!c.endsWith(QLatin1Char('/')))
        c += QLatin1Char('/');
    return c + nome;
}

Risposta MostraMessaggio(const QString &testo, const QString &titolo, Icona icona, Bottoni bottoni, bool detto)
{
    const QString &t = titolo;
    ++messaggiMostrati;
    if (detto)
        Voce::Leggi(QString(testo).replace(QStringLiteral("\r\n"), QStringLiteral(" ")).simplified());
    if (gestoreMessaggi)
        return gestoreMessaggi(Messaggio{testo, t, icona, bottoni});

    QMessageBox box;
    if (scalaMessaggi != 1) {
        QFont f = box.font();
        f.setPointSizeF(f.pointSizeF() * scalaMessaggi);
        box.setFont(f);
    }
    box.setTextFormat(Qt::PlainText);
    // Messages join their lines with CR LF; the box wants plain line feeds.
    box.setText(QString(testo).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    box.setWindowTitle(t);
    switch (icona) {
    case Icona::Nessuna: box.setIcon(QMessageBox::NoIcon); break;
    case Icona::Informazione: box.setIcon(QMessageBox::Information); break;
    case Icona::Domanda: box.setIcon(QMessageBox::Question); break;
    case Icona::Errore: box.setIcon(QMessageBox::Critical); break;
    }
    if (bottoni == Bottoni::SiNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
    } else {
        box.setStandardButtons(QMessageBox::Ok);
    }
    const int r = box.exec();
    if (bottoni == Bottoni::Ok)
        return Risposta::Ok;
    return r == QMessageBox::Yes ? Risposta::Si : Risposta::No;
}

int MessaggiMostrati() { return messaggiMostrati; }

void ImpostaScalaMessaggi(double fattore) { scalaMessaggi = fattore > 0 ? fattore : 1; }
double ScalaMessaggi() { return scalaMessaggi; }

void ImpostaGestoreMessaggi(GestoreMessaggi g) { gestoreMessaggi = std::move(g); }

void RiproduciWav(const QString &percorso)
{
    if (gestoreSuoni) {
        gestoreSuoni(percorso);
        return;
    }
    if (LettoreWav *l = lettore())
        l->Riproduci(percorso);
}

void ImpostaGestoreSuoni(GestoreSuoni g) { gestoreSuoni = std::move(g); }

namespace {
std::function<void()> gestoreTermina;
}

void Termina()
{
    if (gestoreTermina) {
        gestoreTermina();
        return;
    }
    // Every screen goes away at once, without further handlers.
    for (QWidget *w : QApplication::topLevelWidgets())
        w->hide();
    QCoreApplication::exit(0);
}

void ImpostaGestoreTermina(std::function<void()> g) { gestoreTermina = std::move(g); }

}  // namespace Piattaforma

double Rnd()
{
    if (generatoreRnd)
        return generatoreRnd();
    return generatoreReale.generateDouble();
}

void SemeCasuale()
{
    generatoreReale.seed(static_cast<quint32>(QDateTime::currentMSecsSinceEpoch()));
}

void ImpostaGeneratoreRnd(GeneratoreRnd g) { generatoreRnd = std::move(g); }
