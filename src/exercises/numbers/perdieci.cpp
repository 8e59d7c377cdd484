/*
 * Makes and shows one multiplication or division by 10, 100 or 1.000 at a time. GeneraEsercizio
 * draws the number and the factor, writes the operation into Label3 and keeps the exact result in
 * atteso_, which ValoreAtteso hands out for the check of the answer. The answer box has no fixed
 * place: it follows the label, so it is placed again after each new text and each change of size.
 */
#include "exercises/numbers/perdieci.h"

#include <QGuiApplication>
#include <QPalette>

#include "exercises/numbers/generatori.h"
#include "services/aiuto.h"
#include "services/piattaforma.h"
#include "services/stato.h"

SchermataPerDieci::SchermataPerDieci(const DisegnoPerDieci &d)
    : SchermataEsercizio(QString::fromLatin1(d.nome), d.forma,
                         {.menuRitorno = QStringLiteral("FormMenuNumeri"),
                          .pannelloAlto = false,
                          .pannello = d.pannello,
                          .avanti = d.avanti,
                          .nomeEsci = QStringLiteral("mnuesci"),
                          .spaziAzzera = d.spaziAzzera,
                          .spaziInformazioni = 11,
                          .bordoSottile = true}),
      divisione_(d.divisione)
{
    const QFont grande = Carattere(QStringLiteral("Arial"), 36);
    static const char *const ordini[7] = {"k", "h", "da", "u", "d", "c", "m"};
    for (int i = 0; i < 7; ++i) {
        const int top = (i == 0 || i == 6) ? 1800 : 1785;
        Etichetta *e = NuovaEtichetta(nullptr, QStringLiteral("EtNumero"), i, QRect(d.leftOrdini[i], top, 900, 1455),
                                      QLatin1String(ordini[i]), grande, Qt::AlignCenter);
        e->setWordWrap(false);
        e->ConBordo(i == 3 ? QColor(0xFF, 0x00, 0x00) : QColor(Qt::white));
        EtNumero[i] = e;
    }
    Label3 = NuovaEtichetta(nullptr, QStringLiteral("Label3"), -1, QRect(d.label3, QSize(2280, 840)),
                            QStringLiteral("Label3"), grande);
    Label3->setWordWrap(false);
    ImpostaColoreSfondo(Label3, QGuiApplication::palette().color(QPalette::Base));
    Text1 = NuovaCasella(nullptr, QStringLiteral("Text1"), -1, d.text1, 8, grande, CasellaRisposta::Invio::Rilascio);
    CreaCornice();
}

void SchermataPerDieci::Carica() { AzzeraEtichette(); }

// The counts start from zero at each activation, before the first exercise is made.
void SchermataPerDieci::Attiva()
{
    Stato().ContaEsatti = 0;
    Stato().ContaErrati = 0;
    // A screen reader names the places of the cards, as the voice does.
    for (Etichetta *e : EtNumero)
        ImpostaNomeAccessibile(e, NomePosto(e->text().trimmed()));
    NuovoEsercizio();
}

void SchermataPerDieci::GeneraEsercizio()
{
    IniziaEsercizio();

    // v in hundredths.
    int centesimi = 100;
    // Nine equal chances, the ninth falling to default. Each case sets a range and a step: case 6
    // drawing 352 gives 3520 hundredths, shown as 35,2, while case 7 drawing 352 gives 3,52. Cases
    // 4 and 5 are the same, so 0,01 to 0,99 comes up twice as often as the other ranges.
    switch (Int(Rnd() * 9) + 1) {
    case 1: centesimi = (Int(Rnd() * 9) + 1) * 100; break;
    case 2: centesimi = (Int(Rnd() * 99) + 1) * 100; break;
    case 3: centesimi = (Int(Rnd() * 99) + 1) * 10; break;
    case 4:
    case 5: centesimi = Int(Rnd() * 99) + 1; break;
    case 6: centesimi = (Int(Rnd() * 999) + 1) * 10; break;
    case 7: centesimi = Int(Rnd() * 999) + 1; break;
    case 8: centesimi = (Int(Rnd() * 9) + 1) * 10; break;
    default: centesimi = Int(Rnd() * 9) + 1; break;
    }
    const NumeroFisso v = NumeroFisso::Frazione(centesimi, 100);

    static const char *const fattori[3] = {"10", "100", "1.000"};
    const int f = Int(Rnd() * 3) + 1;
    // m is the factor to reckon with and fattore the same factor as the pupil reads it; both hang
    // on f and must stay in step.
    const qint64 m = f == 1 ? 10 : f == 2 ? 100 : 1000;
    const QString fattore = QLatin1String(fattori[f - 1]);

    if (divisione_) {
        // The dividend is v × M / 10, so that the quotient is v / 10 and never
        // has more than three decimals.
        const NumeroFisso dividendo = v * (m / 10);
        Label3->setText(QLatin1Char(' ') + TestoValore(dividendo) + QStringLiteral(" : ") + fattore +
                        QStringLiteral(" = "));
        // The field counts ten-thousandths, hence the extra 10000 in the divisor. With v = 0,07
        // and m = 100 the dividend is 0,7, or 7000 ten-thousandths, and 7000 / 1000000 gives
        // 0,007.
        atteso_ = NumeroFisso::Frazione(dividendo.diecimillesimi, m * 10000);
    } else {
        Label3->setText(QLatin1Char(' ') + TestoValore(v) + QStringLiteral(" x ") + fattore + QStringLiteral(" = "));
        atteso_ = v * m;
    }
    // The operation's text has just changed width, so the box is moved before the answer is
    // awaited; atteso_ is already set by then.
    DisponiOperazione();
    AttendiRisposta();
}

void SchermataPerDieci::DisponiOperazione() { PosaDopo(Label3, Text1); }

void SchermataPerDieci::DopoRidimensionamento()
{
    // The scaler puts the label and the box back at their designed places; the
    // label sizes itself again and the box follows it.
    DisponiOperazione();
}
