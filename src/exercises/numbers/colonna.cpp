#include "exercises/numbers/colonna.h"


#include "services/colorisuoni.h"
#include "services/lingua.h"
#include "services/numero.h"
#include "services/piattaforma.h"
#include "services/stato.h"
#include "services/trascina.h"

namespace {

constexpr int Pesi[Colonne] = {100000, 10000, 1000, 100, 10, 1};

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
constexpr int LeftCaselle[Colonne] = {360, 1680, 3000, 4680, 6000, 7320};
constexpr int TopRiga1[Colonne] = {3360, 3375, 3375, 3360, 3360, 3360};
constexpr int TopRiga2[Colonne] = {4680, 4680, 4740, 4680, 4680, 4680};

struct Intestazione {
    const char *nome;
    int indice;
    const char *caption;
    int left;
};
constexpr Intestazione Intestazioni[Colonne] = {{"Eh", 0, "h", 600},  {"Label4", -1, "da", 1800},
                                                {"Label5", -1, "u", 3120}, {"Eh", 2, "d", 4920},
                                                {"Eh", 3, "c", 6240},  {"Eh", 4, "m", 7560}};

}  // namespace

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

    // The grid.
    for (const Intestazione &i : Intestazioni)
        NuovaEtichetta(nullptr, QString::fromLatin1(i.nome), i.indice, QRect(i.left, 3000, 495, 255),
                       QString::fromLatin1(i.caption), f12, Qt::AlignHCenter | Qt::AlignTop)
            ->setWordWrap(false);
    NuovaEtichetta(nullptr, QStringLiteral("Eh"), 1, QRect(3960, 3120, 495, 375), QStringLiteral(","), f12,
                   Qt::AlignHCenter | Qt::AlignTop)
        ->setWordWrap(false);
    const QFont f26 = Carattere(QStringLiteral("Arial"), 26.25);
    constexpr int TopVirgole[3][2] = {{3840, 645}, {5160, 765}, {6840, 765}};
    for (int i = 0; i < 3; ++i)
        NuovaEtichetta(nullptr, QStringLiteral("Eh"), 5 + i, QRect(4080, TopVirgole[i][0], 495, TopVirgole[i][1]),
                       QStringLiteral(","), f26, Qt::AlignHCenter | Qt::AlignTop)
            ->setWordWrap(false);

    const QColor blu(0x00, 0x00, 0xFF);
    for (int n = 0; n < 2; ++n)
        for (int c = 0; c < Colonne; ++c) {
            Etichetta *e = NuovaEtichetta(nullptr, QString::fromLatin1(n == 0 ? CaselleRiga1[c] : CaselleRiga2[c]), -1,
                                          QRect(LeftCaselle[c], n == 0 ? TopRiga1[c] : TopRiga2[c], 1005, 1005),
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
        ImpostaTwip(t, QRect(LeftCaselle[c], 6360, 1000, 1000));
        Registra(t, QString::fromLatin1(CaselleRisultato[c]));
        connect(t, &CasellaRisposta::invio, this, [this, c] { VerificaCifra(c); });
        CasellaRisultato[c] = t;
    }
    CasellaRisultato[ColH]->setEnabled(false);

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
    GeneraEsercizio();
}

void SchermataColonna::GeneraEsercizio()
{
    BottoneAvanti->setEnabled(false);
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
}

void SchermataColonna::ScomponiNumero(int riga, int millesimi)
{
    const Cifre c = ScomponiCifre(millesimi);
    cifre_[riga] = c;
    (riga == 0 ? CifreMancanti1 : CifreMancanti2) = qint16(CifreDaTrascinare(millesimi));
    const auto mostrate = CifreMostrate(c);
    for (int i = 0; i < Colonne; ++i) {
        Etichetta *e = CifraNumero[riga][i];
        if (mostrate[i]) {
            e->setText(QStringLiteral(" %1").arg(c[i]));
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
    // The first label keeps its left; each next one follows the one before with
    // a gap of 100 twips, a hidden one counting as 0 wide.
    int left = 0;
    for (int i = 0; i < linea_.size(); ++i) {
        Etichetta *e = linea_[i];
        const QRect t = Twip(e);
        if (i == 0)
            left = t.x();
        const int larghezza = e->isHidden() ? 0 : e->sizeHint().width() * TwipPerPixel;
        const int altezza = e->isHidden() ? t.height() : e->sizeHint().height() * TwipPerPixel;
        ImpostaTwip(e, QRect(left, t.y(), larghezza, altezza));
        left += larghezza + 100;
    }
}

void SchermataColonna::DopoRidimensionamento()
{
    // The scaler stretches the line's labels from their designed sizes; they fit
    // their texts again and close up.
    DisponiEspressione();
}

void SchermataColonna::Rilascia(int riga, int colonna, QWidget *sorgente)
{
    Etichetta *casella = CasellaRiga[riga][colonna];
    if (!casella->text().isEmpty())
        return;
    // Any label showing the same digit will do: the texts are compared.
    Etichetta *propria = CifraNumero[riga][colonna];
    if (Caption(sorgente) != propria->text())
        return;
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
    CasellaRisultato[ColM]->setEnabled(true);
    CasellaRisultato[ColM]->setFocus();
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
        SegnaErrato();
        t->setFocus();
        return;
    }
    if (colonna == ColH) {
        t->setEnabled(false);
        Lris->setText(TestoRisultato(risultato_));
        AdattaAlTesto(Lris);
        SegnaEsatto();
        return;
    }
    t->setEnabled(false);
    CasellaRisposta *prossima = CasellaRisultato[colonna - 1];
    prossima->setEnabled(true);
    prossima->setFocus();
    MostraMessaggio(disegno_.dopoColonna[colonna]);
}

void SchermataColonna::MostraMessaggio(const char *chiave) { Label3->setText(TestoLingua(QString::fromLatin1(chiave))); }
