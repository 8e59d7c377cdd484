#pragma once
#include <array>
// What every test of screens needs: a program folder of its own, a display of a
// chosen size, recorded message boxes, sounds and end, a scripted Rnd.
#include <QKeyEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QPointingDevice>
#include <QPushButton>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <utility>

#include "registro/risposta.h"
#include "services/piattaforma.h"
#include "services/schermata.h"

// A register that keeps the rows the frame records, in memory, in order.
class Registratore : public registro::Destinazione {
public:
    void Registra(const registro::Risposta &r) override { righe << r; }
    QList<registro::Risposta> righe;
};

// An answer as a screen records it.
registro::Risposta RigaRegistrata(const QString &schermata, int tipo, const QString &domanda,
                                      const QString &attesa, const QString &data, registro::Esito esito,
                                      qint64 quando = 0);

class Ambiente {
public:
    // lingua: copy the Italian language file and its settings file in.
    explicit Ambiente(bool lingua = true, QSize display = QSize(1024, 768));
    ~Ambiente();

    QString cartella() const { return dir_.path(); }
    void ScriviFile(const QString &nome, const QByteArray &contenuto) const;
    QByteArray LeggiFile(const QString &nome) const;

    // Rnd gives these values in order; a draw beyond them or one left over fails the test.
    void Rnd(const QList<double> &valori) { rnd_ += valori; }
    int RndRimasti() const { return rnd_.size(); }
    // Rnd from a seeded generator instead of a script: for tests that walk
    // screens whatever they draw.
    void RndLibero(quint32 seme);
    // The value that makes Int(Rnd × n) give k.
    static double V(int k, int n) { return (k + 0.5) / n; }

    QList<Piattaforma::Messaggio> messaggi;
    QList<Piattaforma::Risposta> risposte;   // answers to the next boxes; Ok or No when empty
    QStringList suoni;
    // What the voice said (numbers already in words) and in which locale.
    struct Detta {
        QString frase;
        QString locale;
    };
    QList<Detta> dette;
    // The answer to "can a voice be had?": empty when it can, else what is missing.
    QString voceMancante;
    bool terminato = false;
    QString erroreRnd;

    // Creates and opens a screen by name.
    Schermata *Apri(const QString &nome);
    // The screen on display.
    static Schermata *Corrente();

private:
    QTemporaryDir dir_;
    QList<double> rnd_;
    int oltre_ = 0;
};

template <class T = QWidget>
T *Controllo(Schermata *s, const QString &nome, int indice = -1)
{
    return s ? qobject_cast<T *>(s->Trova(nome, indice)) : nullptr;
}

QString Testo(Schermata *s, const QString &nome, int indice = -1);   // caption of any control
void Scrivi(QWidget *w, const QString &testo);                       // typed key by key
void PremiInvio(QWidget *w);                                          // press and release Enter
// The two halves of Enter, so that a test tells which one a screen answers to.
void InvioGiu(QWidget *w);                                            // press only
void InvioSu(QWidget *w);                                             // release only
void Clicca(Schermata *s, const QString &nome, int indice = -1);
void ScegliMenu(Schermata *s, const QString &nome);                  // a menu-bar entry
// One typed answer scored as the frame scores it: the counts shown, the faces,
// the sound (suonoEsatto for a right one), the text kept; a right answer leaves
// the box off and "avanti" on with the focus, a wrong one the box on with it.
// The caller stops when it failed: if (QTest::currentTestFailed()) return;
void VerificaEsito(const Ambiente &amb, Schermata *s, QLineEdit *casella, const QString &scritto, bool esatto,
                   const QString &suonoEsatto = QStringLiteral("si1.wav"));
// The number a row of digit labels (Lh1 … Lm1) shows, without the blanks.
QString NumeroDellaRiga(Schermata *s);
// The first and the last row of r in which the image has a dark pixel (ink),
// or -1 and -1: where a glyph stands, read off the pixels.
std::pair<int, int> RigheScure(const QImage &img, const QRect &r);
// The bounding box of the ink of r: its dark pixels, or its light ones for a
// light glyph on a dark face; an empty rectangle when there is none.
QRect Inchiostro(const QImage &img, const QRect &r, bool chiaro = false);
// The events the window system sends for a drop of sorgente on dove.
void LasciaSu(QWidget *dove, QWidget *sorgente);
// A finger on a touch screen, through the touch events the window system sends.
QPointingDevice *Dito();
void DitoTocca(QWidget *w);                  // a tap in the middle of w
void DitoTrascina(QWidget *da, QWidget *a);  // pressed on da, moved over to a, lifted there
// A key pressed and released where the focus is (on finestra when nothing has it).
void TastoAlFuoco(QWidget *finestra, int tasto);
// Presses tasto where the focus is until the focus is on dove; whether it got there.
bool Raggiungi(QWidget *finestra, QWidget *dove, int tasto);
// "Esci" answered Yes: the name of the screen shown then, or empty.
QString EsciConSi(Ambiente &amb, Schermata *s);
// The start as the program makes it, up to the splash screen painted and the
// register opened after it (connected when the settings name a server); the
// screen shown, or null when the start failed.
Schermata *AvviaFinoAlloSplash();

// Where a designed x or y of the screen on display stands now, in twips of its
// area (the design scaled by one factor and centred), and a designed length.
double XOra(double x);
double YOra(double y);
double LunghezzaOra(double l);

// The column screens' first phase done at once: every digit of both rows
// dropped on its box. Gives the digits the result row asks for.
class SchermataColonna;
std::array<int, 6> RigheAlPosto(SchermataColonna *s);   // h da u d c m
