#include "services/piattaforma.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDateTime>
#include <QDialog>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScreen>
#include <QStyle>
#include <QTimer>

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
    // Static like the pointer, so CaricaModulo finds at the second sound what it left at the
    // first.
    static bool provato = false;
    return CaricaModulo(lettoreWav, provato, "virgolati_suoni", NomeCreaLettoreWav, "sounds are");
}
}  // namespace

namespace Piattaforma {

QSize Display()
{
    // A size never set is -1 by -1 and counts as empty, as 0 by 600 does: both fall through to the
    // real screen.
    if (displayImpostato.isValid() && !displayImpostato.isEmpty())
        return displayImpostato;
    if (QScreen *s = QGuiApplication::primaryScreen())
        return s->geometry().size();
    // Without a screen the answer is still not empty, so layouts worked out from it never shrink
    // to zero.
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

qint64 OraUtc() { return orologio ? orologio() : QDateTime::currentMSecsSinceEpoch(); }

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

namespace {
// A box counts as shown, and is said (its lines joined) as it appears.
void DiMessaggio(const QString &testo)
{
    ++messaggiMostrati;
    Voce::Leggi(QString(testo).replace(QStringLiteral("\r\n"), QStringLiteral(" ")).simplified());
}
}  // namespace

Risposta MostraMessaggio(const QString &testo, const QString &titolo, Icona icona, Bottoni bottoni, bool detto)
{
    const QString &t = titolo;
    if (detto)
        DiMessaggio(testo);
    else
        ++messaggiMostrati;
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

Risposta MostraMessaggio(const QString &testo, const QString &titolo, Icona icona, Bottoni bottoni,
                         const QFont &carattere, const Collocatore &colloca)
{
    if (gestoreMessaggi || !colloca)
        return MostraMessaggio(testo, titolo, icona, bottoni);
    DiMessaggio(testo);
    // A box of its own rather than a QMessageBox, which chooses its width and
    // its place itself; and without a window frame: the window manager's, of a
    // size not known before it is shown, would push the box over what it was
    // placed beside. A border of its own sets it off from the screen.
    QDialog box(nullptr, Qt::Dialog | Qt::FramelessWindowHint);
    box.setWindowTitle(titolo);
    auto *fuori = new QGridLayout(&box);
    fuori->setContentsMargins(0, 0, 0, 0);
    auto *bordo = new QFrame(&box);
    bordo->setFrameStyle(QFrame::Box | QFrame::Plain);
    bordo->setLineWidth(2);
    fuori->addWidget(bordo);
    auto *griglia = new QGridLayout(bordo);
    const QStyle::StandardPixmap figura = icona == Icona::Informazione ? QStyle::SP_MessageBoxInformation
                                          : icona == Icona::Domanda    ? QStyle::SP_MessageBoxQuestion
                                                                       : QStyle::SP_MessageBoxCritical;
    if (icona != Icona::Nessuna) {
        const int lato = box.style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &box);
        auto *immagine = new QLabel(bordo);
        immagine->setPixmap(box.style()->standardIcon(figura, nullptr, &box).pixmap(lato, lato));
        griglia->addWidget(immagine, 0, 0, Qt::AlignTop);
    }
    auto *scritta = new QLabel(bordo);
    scritta->setObjectName(QStringLiteral("testo"));
    scritta->setTextFormat(Qt::PlainText);
    scritta->setWordWrap(true);
    scritta->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    scritta->setText(QString(testo).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    griglia->addWidget(scritta, 0, 1);
    auto *pulsanti = new QDialogButtonBox(bottoni == Bottoni::SiNo ? QDialogButtonBox::Yes | QDialogButtonBox::No
                                                                   : QDialogButtonBox::Ok, bordo);
    if (scalaMessaggi != 1) {
        QFont f = pulsanti->font();
        f.setPointSizeF(f.pointSizeF() * scalaMessaggi);
        pulsanti->setFont(f);
    }
    griglia->addWidget(pulsanti, 1, 0, 1, 2);
    QObject::connect(pulsanti, &QDialogButtonBox::accepted, &box, &QDialog::accept);
    QObject::connect(pulsanti, &QDialogButtonBox::rejected, &box, &QDialog::reject);
    if (QPushButton *b = pulsanti->button(bottoni == Bottoni::SiNo ? QDialogButtonBox::Yes : QDialogButtonBox::Ok)) {
        b->setDefault(true);
        b->setFocus();
    }
    const MisuraMessaggio misura = [&](int larghezza, double punti) {
        QFont f = carattere;
        if (punti > 0)
            f.setPointSizeF(punti);
        scritta->setFont(f);
        scritta->setFixedWidth(qMax(1, larghezza));
        // Laid out again now, not at the next turn of the event loop.
        for (QLayout *l : {static_cast<QLayout *>(griglia), static_cast<QLayout *>(fuori)}) {
            l->invalidate();
            l->activate();
        }
        // As tall as the text wants: adjustSize would stop at two thirds of the display.
        const QSize s = fuori->totalSizeHint();
        box.resize(s.width(), fuori->hasHeightForWidth() ? fuori->totalHeightForWidth(s.width()) : s.height());
        return box.size();
    };
    const Posto posto = colloca(misura);
    box.resize(misura(posto.larghezza, posto.punti));
    box.move(posto.angolo);
    // Active at once, its focus in view: a window manager may not be there to
    // activate it.
    QPointer<QWidget> prima = QApplication::activeWindow();
    QTimer::singleShot(0, &box, [&box] { box.activateWindow(); });
    const int r = box.exec();
    if (prima)
        prima->activateWindow();   // and the screen behind it gets its focus back
    if (bottoni == Bottoni::Ok)
        return Risposta::Ok;
    return r == QDialog::Accepted ? Risposta::Si : Risposta::No;
}

int MessaggiMostrati() { return messaggiMostrati; }

// Zero, a negative factor or NaN falls back to 1.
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
    // Only asks the event loop to end: control returns to the caller, whose remaining lines still
    // run.
    QCoreApplication::exit(0);
}

void ImpostaGestoreTermina(std::function<void()> g) { gestoreTermina = std::move(g); }

}  // namespace Piattaforma

double Rnd()
{
    if (generatoreRnd)
        return generatoreRnd();
    // Until SemeCasuale runs, the generator has Qt's fixed default seed and repeats the same
    // sequence at every start.
    return generatoreReale.generateDouble();
}

void SemeCasuale()
{
    // The cast keeps the low 32 bits of the milliseconds, which is enough to vary the seed.
    generatoreReale.seed(static_cast<quint32>(QDateTime::currentMSecsSinceEpoch()));
}

void ImpostaGeneratoreRnd(GeneratoreRnd g) { generatoreRnd = std::move(g); }
