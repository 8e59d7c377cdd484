#include "exercises/numbers/colonna.h"

#include <QPainter>
#include <algorithm>

#include "services/aiuto.h"
#include "services/colorisuoni.h"
#include "services/lingua.h"
#include "services/numero.h"
#include "services/piattaforma.h"
#include "services/stato.h"
#include "services/tastierino.h"
#include "services/trascina.h"
#include "services/voce.h"

namespace {

constexpr int Pesi[Colonne] = {100000, 10000, 1000, 100, 10, 1};
// Why a dropped digit stays out: it is not the box's digit; the box is full.
constexpr const char *ChiaveAltraCasella = "0090";
constexpr const char *ChiaveCasellaPiena = "0091";

NumeroFisso DaMillesimi(int millesimi) { return NumeroFisso::Frazione(millesimi, 1000); }

// A leading-number reading of one character: a digit is its value, anything
// else (or nothing) is 0.
int LeggiCifra(const QString &t)
{
    if (t.isEmpty())
        return 0;
    const QChar c = t.at(0);
    return c >= QLatin1Char('0') && c <= QLatin1Char('9') ? c.unicode() - '0' : 0;
}

// The names of the controls, by column.
constexpr const char *CifreRiga1[Colonne] = {"Lh1", "Lda1", "Lu1", "Ld1", "Lc1", "Lm1"};
constexpr const char *CifreRiga2[Colonne] = {"Lh2", "Lda2", "Lu2", "Ld2", "Lc2", "Lm2"};
constexpr int LeftCifre1[Colonne] = {180, 630, 1110, 1710, 2190, 2670};
constexpr int LeftCifre2[Colonne] = {3510, 3990, 4470, 5190, 5670, 6150};
constexpr const char *CaselleRiga1[Colonne] = {"Eh1", "Eda1", "Eu1", "Ed1", "Ec1", "Em1"};
constexpr const char *CaselleRiga2[Colonne] = {"Eh2", "Eda2", "Eu2", "Ed2", "Ec2", "Em2"};
constexpr const char *CaselleRisultato[Colonne] = {"Ehr", "Edar", "Eur", "Edr", "Ecr", "Emr"};
// Every box of a column has the same left and width, and every box of a row the
// same top, so that the digits stand in columns and rows.
constexpr int LeftCaselle[Colonne] = {360, 1680, 3000, 4680, 6000, 7320};
constexpr int LatoCasella = 1005;
constexpr int TopRighe[3] = {3360, 4680, 6360};   // first row, second row, result
// The comma between the units and the tenths boxes, in the middle of the gap.
constexpr int LarghezzaVirgola = 495;
constexpr int LeftVirgola = (LeftCaselle[ColU] + LatoCasella + LeftCaselle[ColD] - LarghezzaVirgola) / 2;

struct Intestazione {
    const char *nome;
    int indice;
    const char *caption;
};
constexpr Intestazione Intestazioni[Colonne] = {{"Eh", 0, "h"}, {"Label4", -1, "da"}, {"Label5", -1, "u"},
                                                {"Eh", 2, "d"}, {"Eh", 3, "c"},       {"Eh", 4, "m"}};
constexpr int LarghezzaIntestazione = 495;

// The gaps of the operation line, in pixels: between the digits and the comma of
// a number (and so between the letters of the result), and around the signs.
constexpr int SpazioCifre = 7;
constexpr int SpazioSegni = 20;

// The y of the baseline of a one-line box's text, in its parent's pixels.
int LineaDiBaseCasella(const QLineEdit *t)
{
    // A line box centres its one line of text, its frame alike on both sides.
    const QFontMetrics m(t->font());
    return t->y() + (t->height() - m.height() + 1) / 2 + m.ascent();
}

}  // namespace

void CorniceCasella::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const int nero = qMax(1, Margine() / 3);
    p.fillRect(rect(), Qt::black);
    p.fillRect(rect().adjusted(nero, nero, -nero, -nero), Qt::white);
}

int CorniceCasella::Margine() const { return qMax(3, height() / 14); }

void CorniceCasella::Attorno(QWidget *casella)
{
    const int m = qMax(3, casella->height() / 12);
    setGeometry(casella->geometry().adjusted(-m, -m, m, m));
    lower();
    show();
}

int EstraiNumero()
{
    switch (Int(Rnd() * 9) + 1) {
    case 1: return (Int(Rnd() * 399) + 1) * 1000;
    case 2: return (Int(Rnd() * 99) + 1) * 1000;
    case 3: return 10000;
    case 4: return (Int(Rnd() * 999) + 1) * 100;
    case 5: return (Int(Rnd() * 999) + 1) * 10;
    case 6: return Int(Rnd() * 999) + 1;
    case 7: return (Int(Rnd() * 99) + 1) * 100;
    case 8: return (Int(Rnd() * 99) + 1) * 10;
    default: return Int(Rnd() * 99) + 1;
    }
}

Cifre ScomponiCifre(int millesimi)
{
    Cifre c{};
    for (int i = 0; i < Colonne; ++i)
        c[i] = millesimi / Pesi[i] % 10;
    return c;
}

int Millesimi(const Cifre &c)
{
    int v = 0;
    for (int i = 0; i < Colonne; ++i)
        v += c[i] * Pesi[i];
    return v;
}

int CifreDaTrascinare(int millesimi)
{
    const bool intero = millesimi % 1000 == 0;
    const QString scritto = intero ? Formatta(qint64(millesimi / 1000), QStringLiteral("##0"))
                                   : Formatta(DaMillesimi(millesimi), QStringLiteral("##0.###"));
    return int(scritto.trimmed().size()) - (intero ? 0 : 1);
}

std::array<bool, Colonne> CifreMostrate(const Cifre &c)
{
    return {c[ColH] > 0,
            c[ColDa] > 0 || c[ColH] > 0,
            true,
            c[ColD] > 0 || c[ColC] > 0 || c[ColM] > 0,
            c[ColC] > 0 || c[ColM] > 0,
            c[ColM] > 0};
}

Cifre SommaConRiporto(const Cifre &a, const Cifre &b)
{
    Cifre r{};
    for (int i = 0; i < Colonne; ++i)
        r[i] = a[i] + b[i];
    // Once, from the thousandths to the tens; the hundreds are at most 3 + 3 + 1.
    for (int i = ColM; i > ColH; --i)
        if (r[i] > 9) {
            r[i] -= 10;
            r[i - 1] += 1;
        }
    return r;
}

Cifre DifferenzaConPrestito(const Cifre &a, const Cifre &b)
{
    Cifre r{};
    int prestito = 0;
    for (int i = ColM; i > ColH; --i) {
        if (prestito + b[i] > a[i]) {
            r[i] = a[i] + 10 - b[i] - prestito;
            prestito = 1;
        } else {
            r[i] = a[i] - b[i] - prestito;
            prestito = 0;
        }
    }
    r[ColH] = a[ColH] - b[ColH] - prestito;
    return r;
}

QString TestoRisultato(const Cifre &r)
{
    if (r[ColD] > 0 || r[ColC] > 0 || r[ColM] > 0)
        return Formatta(DaMillesimi(Millesimi(r)), QStringLiteral("##0.###"));
    return Formatta(qint64(Millesimi(r) / 1000), QStringLiteral("##0"));
}

// ---------------------------------------------------------------------------


// ---------------------------------------------------------------------------

SchermataColonna::SchermataColonna(const DisegnoColonna &d)
    : SchermataEsercizio(QString::fromLatin1(d.nome), d.forma,
                         {.menuRitorno = QStringLiteral("FormMenuNumeri"),
                          .pannelloAlto = false,
                          .pannello = d.pannello,
                          .avanti = d.avanti,
                          .nomeEsci = QStringLiteral("mnuesci")}),
      disegno_(d)
{
    if (d.sfondoDisegno.isValid())
        ImpostaSfondo(d.sfondoDisegno);

    const QFont f12 = Carattere(QStringLiteral("Arial"), 12);
    const QFont f36 = Carattere(QStringLiteral("Arial"), 36);

    Label3 = NuovaEtichetta(nullptr, QStringLiteral("Label3"), -1, QRect(240, 120, 5415, 735),
                            QStringLiteral("Label3"), f12);
    Label3->ConBordo();

    // The operation line, every label as wide as its text.
    auto voce = [&](const char *nome, int left, const QString &caption) {
        Etichetta *e = NuovaEtichetta(nullptr, QString::fromLatin1(nome), -1, QRect(left, 1695, 0, 840), caption, f36,
                                      Qt::AlignCenter);
        e->setWordWrap(false);
        AdattaAlTesto(e);
        linea_.append(e);
        return e;
    };
    auto riga = [&](int n, const char *const nomi[Colonne], const int lefts[Colonne], const char *virgola,
                    int leftVirgola) {
        for (int c = 0; c < Colonne; ++c) {
            if (c == ColD)
                Virgola[n] = voce(virgola, leftVirgola, QStringLiteral(","));
            Etichetta *e = voce(nomi[c], lefts[c], QStringLiteral("8"));
            e->setCursor(PuntatorePersonalizzato());
            Trascina::RendiSorgente(e);
            CifraNumero[n][c] = e;
        }
    };
    riga(0, CifreRiga1, LeftCifre1, "Virgola1", 1455);
    Piu = voce("Piu", d.leftPiu, QString::fromLatin1(d.segno));
    riga(1, CifreRiga2, LeftCifre2, "virgola2", 4935);
    Uguale = voce("Uguale", 6510, QStringLiteral("="));
    Lris = voce("Lris", 7290, QStringLiteral("risult"));

    // The grid: a caption over the middle of each column (no comma among them:
    // the comma stands between the boxes).
    for (int c = 0; c < Colonne; ++c) {
        const Intestazione &i = Intestazioni[c];
        NuovaEtichetta(nullptr, QString::fromLatin1(i.nome), i.indice,
                       QRect(LeftCaselle[c] + (LatoCasella - LarghezzaIntestazione) / 2, 3000, LarghezzaIntestazione,
                             255),
                       QString::fromLatin1(i.caption), f12, Qt::AlignHCenter | Qt::AlignTop)
            ->setWordWrap(false);
    }
    // The commas of the rows sit on the line of their row's digits (PosaVirgole).
    const QFont f26 = Carattere(QStringLiteral("Arial"), 26.25);
    constexpr int TopVirgole[3][2] = {{3840, 645}, {5160, 765}, {6840, 765}};
    for (int i = 0; i < 3; ++i) {
        VirgolaGriglia[i] = NuovaEtichetta(nullptr, QStringLiteral("Eh"), 5 + i,
                                           QRect(LeftVirgola, TopVirgole[i][0], LarghezzaVirgola, TopVirgole[i][1]),
                                           QStringLiteral(","), f26, Qt::AlignHCenter | Qt::AlignVCenter);
        VirgolaGriglia[i]->setWordWrap(false);
    }

    const QColor blu(0x00, 0x00, 0xFF);
    for (int n = 0; n < 2; ++n)
        for (int c = 0; c < Colonne; ++c) {
            Etichetta *e = NuovaEtichetta(nullptr, QString::fromLatin1(n == 0 ? CaselleRiga1[c] : CaselleRiga2[c]), -1,
                                          QRect(LeftCaselle[c], TopRighe[n], LatoCasella, LatoCasella),
                                          QStringLiteral("8"), f36, Qt::AlignCenter);
            e->setWordWrap(false);
            e->ConBordo(blu);
            Trascina::RendiBersaglio(e, [this, n, c](QWidget *s) { Rilascia(n, c, s); });
            CasellaRiga[n][c] = e;
        }
    for (int c = 0; c < Colonne; ++c) {
        // Any single character; Enter confirms on its release, an empty box too (a 0).
        auto *t = new CasellaRisposta(Area(), CasellaRisposta::Invio::Rilascio);
        t->ImpostaFiltro(false);
        t->setMaxLength(1);
        t->setFont(f36);
        t->setCursor(PuntatorePersonalizzato());
        ImpostaColoreSfondo(t, blu);
        ImpostaTwip(t, QRect(LeftCaselle[c], TopRighe[2], LatoCasella, LatoCasella));
        Registra(t, QString::fromLatin1(CaselleRisultato[c]));
        connect(t, &CasellaRisposta::invio, this, [this, c] { VerificaCifra(c); });
        CasellaRisultato[c] = t;
    }
    CasellaRisultato[ColH]->setEnabled(false);
    // The open result box stands in a frame, black outside and white inside, that
    // shows on any background; it lies behind the boxes.
    Aperta = new CorniceCasella(Area());
    Aperta->setObjectName(QStringLiteral("CasellaAperta"));
    Aperta->hide();

    auto linea = [&](const char *nome, int x1, int y1, int x2, int y2) {
        auto *l = new Linea(Area(), Qt::black, 3);
        l->ImpostaEstremi(x1, y1, x2, y2);
        Registra(l, QString::fromLatin1(nome));
    };
    linea("Line1", 120, 6000, 8760, 6000);
    linea("Line2", 8520, 3780, 9240, 3780);
    if (d.croce)
        linea("Line3", 8880, 3360, 8880, 4320);

    CreaCornice();
}

void SchermataColonna::Carica()
{
    Stato().ContaEsatti = 0;
    Stato().ContaErrati = 0;
    AzzeraEtichette();
}

void SchermataColonna::Attiva()
{
    Stato().ContaEsatti = 0;
    Stato().ContaErrati = 0;
    NuovoEsercizio();
    PosaVirgole();
}

void SchermataColonna::GeneraEsercizio()
{
    BottoneAvanti->setEnabled(false);
    Aperta->hide();
    ImpostaSfondo(ColoreCasuale());
    for (Etichetta *v : Virgola)
        v->hide();
    Lris->setText(QString(disegno_.spaziRisultato, QLatin1Char(' ')));
    for (const auto &r : CasellaRiga)
        for (Etichetta *e : r)
            e->clear();
    for (CasellaRisposta *t : CasellaRisultato) {
        t->clear();
        t->setEnabled(false);
    }

    int primo = EstraiNumero();
    int secondo = EstraiNumero();
    if (disegno_.maggioreSopra && secondo > primo)
        std::swap(primo, secondo);
    ScomponiNumero(0, primo);
    ScomponiNumero(1, secondo);
    risultato_ = disegno_.risultato(cifre_[0], cifre_[1]);

    MostraMessaggio(disegno_.inizio);
    DisponiEspressione();
    // The first digit to drag takes the focus that the disabled "avanti" gave up.
    for (Etichetta *e : CifraNumero[0])
        if (Trascina::Trascinabile(e) && !e->isHidden()) {
            e->setFocus(Qt::TabFocusReason);
            break;
        }
}

void SchermataColonna::ScomponiNumero(int riga, int millesimi)
{
    const Cifre c = ScomponiCifre(millesimi);
    cifre_[riga] = c;
    (riga == 0 ? CifreMancanti1 : CifreMancanti2) = qint16(CifreDaTrascinare(millesimi));
    const auto mostrate = CifreMostrate(c);
    for (int i = 0; i < Colonne; ++i) {
        Etichetta *e = CifraNumero[riga][i];
        // The digit alone: a blank before it would push it off its column's
        // middle once dropped, and open the number up on the line.
        if (mostrate[i]) {
            e->setText(QString::number(c[i]));
            e->show();
        } else {
            e->clear();
            e->hide();
        }
        // The second number waits for the first row to be complete.
        Trascina::ImpostaTrascinabile(e, riga == 0 && mostrate[i]);
    }
    if (millesimi % 1000 != 0) {
        Virgola[riga]->setText(QStringLiteral(","));
        Virgola[riga]->show();
    } else {
        Virgola[riga]->hide();
    }
}

void SchermataColonna::DisponiEspressione()
{
    // The result is written as the numbers are: its letters as far apart as the
    // digits, which stand SpazioCifre after one another, in the same font.
    QFont f = Lris->font();
    f.setLetterSpacing(QFont::AbsoluteSpacing, SpazioCifre);
    Lris->setFont(f);
    // With the keypad on a finger picks the digits up: while some are left to
    // drag, each digit's label, the piece it takes, is at least a finger's side
    // on both sides, its digit in the middle, and the line's labels are all that
    // tall, so that they stay on one line. Once all are in the line closes up,
    // and the result has room beside the keypad.
    const bool pezzi = CifreMancanti1 > 0 || CifreMancanti2 > 0;
    const int dito = Stato().Tastierino && pezzi ? LatoMinimoTasto(Piattaforma::PuntiPerPollice()) : 0;
    const auto cifra = [this](const Etichetta *e) {
        return std::find(CifraNumero[0].begin(), CifraNumero[0].end(), e) != CifraNumero[0].end()
            || std::find(CifraNumero[1].begin(), CifraNumero[1].end(), e) != CifraNumero[1].end();
    };
    // The first label keeps its left; each shown one follows the shown one before,
    // further apart around the signs; a hidden one takes no room.
    // Whole pixels are added to the first left, so that every gap is drawn alike.
    int left = Twip(linea_.first()).x();
    const Etichetta *prima = nullptr;
    for (Etichetta *e : std::as_const(linea_)) {
        const QRect t = Twip(e);
        if (e->isHidden()) {
            ImpostaTwip(e, QRect(left, t.y(), 0, t.height()));
            continue;
        }
        if (prima) {
            const bool segno = e == Piu || e == Uguale || prima == Piu || prima == Uguale;
            left += (segno ? SpazioSegni : SpazioCifre) * TwipPerPixel;
        }
        QSize d = e->sizeHint();
        if (dito > 0)
            d = QSize(cifra(e) ? qMax(d.width(), dito) : d.width(), qMax(d.height(), dito));
        ImpostaTwip(e, QRect(left, t.y(), d.width() * TwipPerPixel, d.height() * TwipPerPixel));
        left += d.width() * TwipPerPixel;
        prima = e;
    }
}

void SchermataColonna::PosaVirgole()
{
    PosaSullaLinea(VirgolaGriglia[0], LineaDiBase(CasellaRiga[0][ColU]));
    PosaSullaLinea(VirgolaGriglia[1], LineaDiBase(CasellaRiga[1][ColU]));
    PosaSullaLinea(VirgolaGriglia[2], LineaDiBaseCasella(CasellaRisultato[ColU]));
}

QString SchermataColonna::DomandaRegistro() const
{
    static const char *const cifra[Colonne] = {"cifra delle centinaia", "cifra delle decine", "cifra delle unità",
                                               "cifra dei decimi",      "cifra dei centesimi", "cifra dei millesimi"};
    const auto numero = [](const Cifre &c) {
        const int m = Millesimi(c);
        return m % 1000 == 0 ? Formatta(qint64(m / 1000), QStringLiteral("##0"))
                             : Formatta(DaMillesimi(m), QStringLiteral("##0.###"));
    };
    return numero(cifre_[0]) + QLatin1Char(' ') + Piu->text().trimmed() + QLatin1Char(' ') + numero(cifre_[1]) +
           QStringLiteral(": ") + QString::fromUtf8(cifra[colonnaAperta_]);
}

QString SchermataColonna::AttesaRegistro() const { return QString::number(risultato_[colonnaAperta_]); }

void SchermataColonna::Apri(CasellaRisposta *t)
{
    colonnaAperta_ = int(std::find(CasellaRisultato.begin(), CasellaRisultato.end(), t) - CasellaRisultato.begin());
    t->setEnabled(true);
    t->setFocus();
    Aperta->Attorno(t);
}

void SchermataColonna::DopoRidimensionamento()
{
    // The scaler stretches the line's labels from their designed sizes; they fit
    // their texts again and close up.
    DisponiEspressione();
    PosaVirgole();
    for (CasellaRisposta *t : CasellaRisultato)
        if (t->isEnabled() && Aperta->isVisible())
            Aperta->Attorno(t);
}

void SchermataColonna::Rilascia(int riga, int colonna, QWidget *sorgente)
{
    Etichetta *casella = CasellaRiga[riga][colonna];
    if (!casella->text().isEmpty()) {
        Fuori(ChiaveCasellaPiena);
        return;
    }
    // Any label showing the same digit will do: the texts are compared.
    Etichetta *propria = CifraNumero[riga][colonna];
    if (Caption(sorgente) != propria->text()) {
        Fuori(ChiaveAltraCasella);
        return;
    }
    // The step's message comes back in place of the reason.
    Label3->setText(TestoLingua(QString::fromLatin1(messaggio_)));
    casella->setText(propria->text());
    Trascina::ImpostaTrascinabile(propria, false);
    if (riga == 0) {
        --CifreMancanti1;
        Controlla1();
    } else {
        --CifreMancanti2;
        Controlla2();
    }
}

void SchermataColonna::Controlla1()
{
    if (CifreMancanti1 > 0)
        return;
    // First-row digits dropped on second-row boxes alike may have filled the
    // second row already: then the result comes next, not the second number.
    if (CifreMancanti2 == 0) {
        Controlla2();
        return;
    }
    MostraMessaggio(disegno_.primaRiga);
    PassaAlSecondo();
}

void SchermataColonna::PassaAlSecondo()
{
    // The labels of the digits the second number lacks are already empty and
    // hidden (ScomponiNumero); a box already filled wants no more digits.
    const auto mostrate = CifreMostrate(cifre_[1]);
    for (int i = 0; i < Colonne; ++i)
        if (mostrate[i] && CasellaRiga[1][i]->text().isEmpty())
            Trascina::ImpostaTrascinabile(CifraNumero[1][i], true);
}

void SchermataColonna::Controlla2()
{
    // The result is written under both rows, never before the first is complete.
    if (CifreMancanti1 > 0 || CifreMancanti2 > 0)
        return;
    MostraMessaggio(disegno_.secondaRiga);
    DisponiEspressione();
    Apri(CasellaRisultato[ColM]);
}

void SchermataColonna::VerificaCifra(int colonna)
{
    CasellaRisposta *t = CasellaRisultato[colonna];
    if (!t->isEnabled())
        return;
    const QString scritto = t->text();
    const int atteso = risultato_[colonna];
    // An empty box confirms a 0, and only a 0.
    if (scritto.isEmpty() && atteso != 0)
        return;
    if (LeggiCifra(scritto) != atteso) {
        SegnaErrato(scritto);
        t->setFocus();
        return;
    }
    if (colonna == ColH) {
        t->setEnabled(false);
        Aperta->hide();
        Lris->setText(TestoRisultato(risultato_));
        AdattaAlTesto(Lris);
        // Nothing is left to write: the instruction says so instead of
        // naming the hundreds, and is said after the verdict.
        Label3->setText(IstruzioneRisolta(Nome()));
        messaggioEsito_ = Label3->text().simplified();
        SegnaEsatto(scritto);
        return;
    }
    t->setEnabled(false);
    Apri(CasellaRisultato[colonna - 1]);
    // A right digit scores nothing yet: it is said right, with the next step.
    messaggio_ = disegno_.dopoColonna[colonna];
    Label3->setText(TestoLingua(QString::fromLatin1(messaggio_)));
    DiEsito(FraseEsito(true) + QLatin1Char(' ') + Label3->text().simplified());
}

void SchermataColonna::MostraMessaggio(const char *chiave)
{
    messaggio_ = chiave;
    Label3->setText(TestoLingua(QString::fromLatin1(chiave)));
    // Each step is said as it appears; a new exercise says its first one with
    // the rest of the exercise.
    if (Stato().LeggiAdAltaVoce && chiave != disegno_.inizio)
        Voce::Leggi(Label3->text().simplified());
}

void SchermataColonna::Fuori(const char *chiave)
{
    // Nothing is counted, so the wrong answer's sound is not played: the pupil
    // reads, and hears when reading aloud is on, why the digit stays out.
    const QString perche = TestoLingua(QString::fromLatin1(chiave));
    Label3->setText(perche);
    Voce::Leggi(perche);
}
