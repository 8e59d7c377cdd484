/*
 * Runs the abacus exercise, in which the digits of a number are dragged from buttons onto place
 * columns. The helpers build on each other in a fixed order: IniziaNumero clears the last
 * exercise, MostraOrdine names the order where the screen has a label for it, and MostraNumero
 * tags the buttons and writes the question and the expected answer. From then on Rilascio judges
 * each drop, and ControllaFine closes the exercise once CifreInserite reaches CifreDaInserire. The
 * column names are shared through Stato().EtichetteOrdini, which serves both the check of a drop
 * and the texts of the log.
 */
#include "exercises/numbers/inserisci.h"

#include <QGuiApplication>
#include <QPalette>
#include <algorithm>

#include "services/aiuto.h"
#include "services/piattaforma.h"
#include "services/stato.h"
#include "services/trascina.h"

namespace {

// The place names the buttons carry as tags, and the column captions.
const std::array<const char *, Posti> NomiPosti = {"uk", "h", "da", "u", "d", "c", "m"};

}  // namespace

// Indexed by Posto, so the rows must keep the order of the columns. They hold from three to six
// layouts, so an index has to be drawn within the row's own size. In row da, the entry PostoH,
// PostoDa, PostoU with comma 1 shows the digits 3, 5, 2 as 35,2: the comma follows the tens digit,
// and the number counts tens. No layout repeats a place, so each digit has a column to itself.
const std::array<std::vector<Disposizione>, Posti> DisposizioniConVirgola = {{
    // uk
    {{{PostoK}}, {{PostoK, PostoH}, 0}, {{PostoK, PostoH, PostoDa}, 0}},
    // h
    {{{PostoH}}, {{PostoH, PostoDa}, 0}, {{PostoH, PostoDa, PostoU}, 0}, {{PostoK, PostoH, PostoDa}, 1},
     {{PostoK, PostoH}}},
    // da
    {{{PostoDa}}, {{PostoDa, PostoU}, 0}, {{PostoDa, PostoU, PostoD}, 0}, {{PostoH, PostoDa, PostoU}, 1},
     {{PostoH, PostoDa}}, {{PostoK, PostoH, PostoDa}}},
    // u
    {{{PostoU}}, {{PostoU, PostoD}, 0}, {{PostoU, PostoD, PostoC}, 0}, {{PostoDa, PostoU, PostoD}, 1},
     {{PostoDa, PostoU}}, {{PostoH, PostoDa, PostoU}}},
    // d
    {{{PostoD}}, {{PostoD, PostoC}, 0}, {{PostoD, PostoC, PostoM}, 0}, {{PostoU, PostoD, PostoC}, 1},
     {{PostoU, PostoD}}, {{PostoDa, PostoU, PostoD}}},
    // c
    {{{PostoC}}, {{PostoC, PostoM}, 0}, {{PostoD, PostoC, PostoM}, 1}, {{PostoD, PostoC}},
     {{PostoU, PostoD, PostoC}}},
    // m
    {{{PostoM}}, {{PostoC, PostoM}}, {{PostoD, PostoC, PostoM}}},
}};

// With ultimo at PostoU and j at 2 the loop gives PostoH, PostoDa and PostoU, highest place first.
// j must stay between 0 and 2, since there are three buttons, and must not exceed ultimo, or the
// first place would fall before the first column.
Disposizione DisposizioneIntera(int ultimo, int j)
{
    Disposizione d;
    for (int p = ultimo - j; p <= ultimo; ++p)
        d.posti.push_back(p);
    return d;
}

SchermataInserisci::SchermataInserisci(const DisegnoInserisci &d)
    : SchermataEsercizio(QString::fromLatin1(d.nome), d.forma,
                         {.menuRitorno = QStringLiteral("FormMenuNumeri"),
                          .pannelloAlto = false,
                          .pannello = d.pannello,
                          .avanti = d.avanti,
                          .bordoSottile = true}),
      migliaia_(d.migliaia)
{
    const QFont f48 = Carattere(QStringLiteral("Arial"), 48);
    for (int i = 0; i < 7; ++i) {
        Etichetta *e = NuovaEtichetta(nullptr, QStringLiteral("EtNumero"), i,
                                      QRect(d.leftColonne[i], d.topColonne, 1200, 1200),
                                      QLatin1String(NomiPosti[i]), f48, Qt::AlignCenter);
        e->setWordWrap(false);
        e->ConBordo(i == PostoU ? QColor(0xFF, 0x00, 0x00) : QColor(Qt::white));
        e->AllineaSenzaSpazi();
        // The index is captured by value, so each handler still knows its own column after the
        // loop has ended.
        Trascina::RendiBersaglio(e, [this, i](QWidget *sorgente) { Rilascio(i, sorgente); });
        EtNumero[i] = e;
    }
    const QFont f20 = Carattere(QStringLiteral("Arial"), 20.25);
    for (int i = 0; i < 7; ++i) {
        // Sized to its caption and centred over its column (DisponiOrdine).
        Etichetta *e = NuovaEtichetta(nullptr, QStringLiteral("Label5"), i, QRect(d.leftCaption[i], d.topCaption, 0, 0),
                                      QLatin1String(NomiPosti[i]), f20, Qt::AlignHCenter | Qt::AlignTop);
        e->setWordWrap(false);
        AdattaAlTesto(e);
        Label5[i] = e;
    }
    // Tiles first, so that the buttons stand in front of them.
    for (int i = 0; i < 3; ++i) {
        Etichetta *e = NuovaEtichetta(nullptr, QLatin1String(d.nomeTessere), i,
                                      QRect(d.leftBottoni[i], d.topBottoni, 1215, 1140), QString(), f48,
                                      Qt::AlignCenter);
        e->setWordWrap(false);
        e->ConBordo(QColor(0xC0, 0xC0, 0xC0));
        e->AllineaSenzaSpazi();
        e->hide();
        Tessere[i] = e;
    }
    const QFont f49 = Carattere(QStringLiteral("Arial"), 49.5);
    for (int i = 0; i < 2; ++i) {
        Etichetta *e = NuovaEtichetta(nullptr, QStringLiteral("virgola"), i, QRect(d.virgole[i], QSize(375, 1335)),
                                      QStringLiteral(","), f49);
        e->setWordWrap(false);
        e->hide();
        virgola[i] = e;
    }
    for (int i = 0; i < 3; ++i) {
        Bottone *b = NuovoBottone(nullptr, QStringLiteral("ComandoNumero"), i,
                                  QRect(d.leftBottoni[i], d.topBottoni, 1200, 1200), QString(), f48);
        Trascina::RendiSorgente(b);
        ComandoNumero[i] = b;
    }
    // A null point stands for a screen without this label; Label3 then stays null, which is why
    // the methods that use it test it first.
    if (!d.ordine.isNull()) {
        Label3 = NuovaEtichetta(nullptr, QStringLiteral("Label3"), -1, QRect(d.ordine, QSize(0, 0)),
                                QStringLiteral("Label3"), f48);
        Label3->setWordWrap(false);
        ImpostaColoreSfondo(Label3, QGuiApplication::palette().color(QPalette::Base));
        AdattaAlTesto(Label3);
    }
    if (!d.istruzione.isEmpty())
        CreaIstruzione(d.istruzione);
    CreaCornice();
    ImpostaSfondo(d.sfondo);
}

void SchermataInserisci::Carica()
{
    Stato().ContaEsatti = 0;
    Stato().ContaErrati = 0;
    AzzeraEtichette();
    // Filled before NuovoEsercizio, because the texts of the exercise are built from these names.
    for (int i = 0; i < Posti; ++i)
        Stato().EtichetteOrdini[i] = QLatin1String(i == PostoK ? migliaia_ : NomiPosti[i]);
    NuovoEsercizio();
}

// The exercise was made on load; the label of the order fits its text again,
// and the commas find their line, once the screen has its full size.
void SchermataInserisci::Attiva() { DisponiOrdine(); }

// Scaling can undo the fitted sizes and places, so they are worked out again.
void SchermataInserisci::DopoRidimensionamento() { DisponiOrdine(); }

// Each caption is fitted before its rectangle is read, since the centring needs the final width. A
// column at x 1000, 1200 wide, with a caption 400 wide puts the caption at 1000 + (1200 - 400) / 2
// = 1400, its bottom edge on the column's top. Comma v takes the line of button v, the digit it
// follows.
void SchermataInserisci::DisponiOrdine()
{
    if (Label3)
        AdattaAlTesto(Label3);
    // Each caption fits its text and stands right over the middle of its column.
    for (int i = 0; i < Posti; ++i) {
        AdattaAlTesto(Label5[i]);
        const QRect c = Twip(EtNumero[i]);
        const QRect t = Twip(Label5[i]);
        ImpostaTwip(Label5[i], QRect(c.x() + (c.width() - t.width()) / 2, c.y() - t.height(), t.width(), t.height()));
    }
    // The commas stand on the line of the digits beside them, whatever the scale.
    for (int v = 0; v < 2; ++v)
        PosaSullaLinea(virgola[v], LineaDiBase(ComandoNumero[v]));
}

// Must come before MostraNumero: it brings back all three buttons, and MostraNumero then hides
// those the layout doesn't use. Enabling them also undoes BloccaRisposta. Only the count of digits
// placed is reset here; the count to reach depends on the layout.
void SchermataInserisci::IniziaNumero()
{
    IniziaEsercizio();
    for (int i = 0; i < 3; ++i) {
        Tessere[i]->hide();
        ComandoNumero[i]->show();
        ComandoNumero[i]->setEnabled(true);
    }
    for (Etichetta *e : EtNumero)
        e->clear();
    CifreInserite = 0;
}

// A draw of 0.5 gives Int(4.5) + 1 = 5. Zero can't come up, so a number never starts or ends with
// one. Three draws are made even for a single digit, which keeps the use of Rnd the same for all
// layouts.
std::array<int, 3> SchermataInserisci::EstraiCifre()
{
    std::array<int, 3> c{};
    for (int &x : c)
        x = Int(Rnd() * 9) + 1;
    return c;
}

// The digits 7, 4, 1 with the layout PostoU, PostoD and comma 0 give the question "7,4" and the
// answer "7 in u, 4 in d"; the third digit is dropped and its button hidden. Call MostraOrdine
// first where there is an order label, because its text is copied into the question here. A layout
// may hold at most three places, one for each digit.
void SchermataInserisci::MostraNumero(const std::array<int, 3> &cifre, const Disposizione &d)
{
    const int n = int(d.posti.size());
    for (int i = 0; i < 3; ++i) {
        Bottone *b = ComandoNumero[i];
        if (i < n) {
            b->setText(QStringLiteral(" %1").arg(cifre[i]));
            ImpostaTag(b, QLatin1String(NomiPosti[d.posti[i]]));
            b->show();
        } else {
            b->hide();
        }
    }
    // A virgola of -1 matches neither index, so both commas are hidden for a whole number.
    for (int v = 0; v < 2; ++v)
        virgola[v]->setVisible(d.virgola == v);
    CifreDaInserire = qint16(n);
    QString numero;
    QStringList posti;
    for (int i = 0; i < n; ++i) {
        numero += QString::number(cifre[i]);
        if (d.virgola == i)
            numero += QLatin1Char(',');
        posti << QStringLiteral("%1 in %2").arg(cifre[i]).arg(Stato().EtichetteOrdini[d.posti[i]]);
    }
    if (Label3)
        numero += QLatin1Char(' ') + Label3->text().trimmed();
    domanda_ = QStringLiteral("Inserisci nell'abaco: ") + numero;
    attesa_ = posti.join(QStringLiteral(", "));
    // The buttons were hidden when "avanti" gave up the focus: the first takes it.
    ComandoNumero[0]->setFocus(Qt::TabFocusReason);
}

// The new text has another width, so the label has to be fitted again each time.
void SchermataInserisci::MostraOrdine(int posto)
{
    if (!Label3)
        return;
    Label3->setText(Stato().EtichetteOrdini[posto]);
    DisponiOrdine();
}

void SchermataInserisci::MostraTessera(int i)
{
    Tessere[i]->setText(ComandoNumero[i]->text());
    Tessere[i]->show();
}

// A digit button dropped on column i: right when its place is the column's.
void SchermataInserisci::Rilascio(int colonna, QWidget *sorgente)
{
    const auto it = std::find(ComandoNumero.begin(), ComandoNumero.end(), sorgente);
    if (it == ComandoNumero.end())
        return;
    const int i = int(it - ComandoNumero.begin());
    Bottone *b = *it;
    // The button's tag is compared with the column's name as text. A wrong drop leaves the button
    // and both counts as they were, so the pupil can try the same digit again.
    if (Tag(b) != Stato().EtichetteOrdini[colonna]) {
        SegnaErrato(b->text().trimmed() + QStringLiteral(" in ") + Stato().EtichetteOrdini[colonna]);
        return;
    }
    MostraFaccia(true);
    ++CifreInserite;
    EtNumero[colonna]->setText(b->text());
    // The digit stays, greyed, where it stood in the number, even when the
    // pointer was never seen over its button.
    MostraTessera(i);
    // Hiding the button keeps a placed digit from being dragged and counted twice.
    b->hide();
    ControllaFine();
}

// CifreInserite grows on right drops only, so equal counts mean that the whole number is in place.
// The columns are read from left to right, which gives the answer the same form as attesa_;
// Rilascio therefore has to write the digit into its column before calling this.
void SchermataInserisci::ControllaFine()
{
    if (CifreInserite != CifreDaInserire)
        return;
    // The answer given is the abacus as the pupil filled it.
    QStringList posti;
    for (int i = 0; i < Posti; ++i)
        if (!EtNumero[i]->text().trimmed().isEmpty())
            posti << EtNumero[i]->text().trimmed() + QStringLiteral(" in ") + Stato().EtichetteOrdini[i];
    SegnaEsatto(posti.join(QStringLiteral(", ")));
}

// The buttons stay disabled until IniziaNumero enables them for the next exercise.
void SchermataInserisci::BloccaRisposta()
{
    SchermataEsercizio::BloccaRisposta();
    for (Bottone *b : ComandoNumero)
        b->setEnabled(false);
}

// Only digits still on their buttons are read out: with 3, 5, 2 on show and the 3 already placed,
// the text starts "5 2". isVisibleTo looks at the widget's state relative to this screen, so the
// text is right even while the screen itself isn't showing. The null test covers a call made
// before the buttons exist.
QString SchermataInserisci::TestoEsercizio() const
{
    QStringList cifre;
    for (const Bottone *b : ComandoNumero)
        if (b && b->isVisibleTo(this) && !b->text().trimmed().isEmpty())
            cifre << b->text().trimmed();
    if (Label3 && Label3->isVisibleTo(this) && !Label3->text().trimmed().isEmpty())
        cifre << PostiInParole(Label3->text().trimmed());
    return cifre.join(QLatin1Char(' '));
}
