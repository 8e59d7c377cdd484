#include "exercises/graphic/numerazione.h"

#include <QPainter>
#include <QResizeEvent>

#include "exercises/graphic/quadrati.h"
#include "services/accessibile.h"
#include "services/colorisuoni.h"
#include "services/lingua.h"
#include "services/piattaforma.h"
#include "services/stato.h"

namespace {

class Cornice3D : public QWidget {
public:
    explicit Cornice3D(QWidget *genitore) : QWidget(genitore)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    // Two pixels sunk in, drawn as filled lines: the outline of ten units is
    // repainted at every resize, and filling is far cheaper than drawing lines.
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        const QPalette &c = palette();
        const int w = width(), h = height();
        p.fillRect(0, 0, w, 1, c.dark());
        p.fillRect(0, 0, 1, h, c.dark());
        p.fillRect(1, 1, w - 2, 1, c.shadow());
        p.fillRect(1, 1, 1, h - 2, c.shadow());
        p.fillRect(0, h - 1, w, 1, c.light());
        p.fillRect(w - 1, 0, 1, h, c.light());
        p.fillRect(1, h - 2, w - 2, 1, c.button());
        p.fillRect(w - 2, 1, 1, h - 2, c.button());
    }
};

// A yellow strip or cell with its black border three pixels wide. Hundreds of
// them are on screen at once: filling the border is far cheaper than stroking
// it with a wide pen. (Marking them opaque costs more than it saves: the unit
// then works out the region its cells cover at every repaint.)
class Cella : public Forma {
public:
    explicit Cella(QWidget *genitore) : Forma(genitore, Forma::Tipo::Rettangolo, Giallo)
    {
        ImpostaBordo(Qt::black, Bordo);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::black);
        p.fillRect(rect().adjusted(Bordo, Bordo, -Bordo, -Bordo), Riempimento());
    }

private:
    static constexpr int Bordo = 3;
};

Forma *NuovaStriscia(QWidget *genitore) { return new Cella(genitore); }

// Each unit's accessible description counts the parts it shows.
template <class Unita>
void DescriviParti(const Unita &unita, int perUnita, int parti)
{
    for (int u = 0; u < int(unita.size()); ++u)
        DescriviAccessibile(unita[u], {Formatta(qBound(0, parti - perUnita * u, perUnita), QStringLiteral("##0"))});
}

constexpr int Colonne = 5;
constexpr int XGriglia = 240, PassoColonne = 1560, PassoRighe = 720;
constexpr QSize DimensioneCasella(1305, 540);
constexpr int MargineAvanti = 120;

// The tenths strips: strip j of a unit at x = 200 j, the fifth at 780, so that the
// red line at 975 falls between the fifth and the sixth.
int XStriscia(int j) { return j == 4 ? 780 : j * 200; }

// The model cell.
constexpr QSize CellaModello(292, 300);
constexpr int BordoCella = 3;

// The parts of a unit share their borders and fill it exactly; the red line runs
// down the border between the fifth column and the sixth, the half unit.
void DisponiParti(RiquadroUnita *unita, std::span<Forma *const> parti, int colonne, int righe, Linea *meta)
{
    DisponiGriglia(parti, unita->rect(), colonne, righe, BordoCella);
    const double x = (parti[std::size_t(colonne / 2 * righe)]->x() + BordoCella / 2) * TwipPerPixel;
    meta->ImpostaEstremi(x, meta->Y1(), x, meta->Y2());
}

}  // namespace

// --- the sequence ----------------------------------------------------------------

int SequenzaNumerazione::UltimaCasella() const
{
    if (PassoNumerazione <= 0)
        return 0;
    return qMin(capienza / PassoNumerazione, Caselle - 1);
}

NumeroFisso SequenzaNumerazione::Atteso(int casella) const
{
    return Passo() * (indietro ? UltimaCasella() - casella : casella);
}

int SequenzaNumerazione::Figura(int casella) const
{
    if (PassoNumerazione <= 0)
        return 0;
    const int i = qBound(0, casella, UltimaInUso());
    if (indietro)
        return (UltimaCasella() - i) * PassoNumerazione;
    // Beyond UltimaCasella the picture keeps the last total it can hold.
    return qMin(i, capienza / PassoNumerazione) * PassoNumerazione;
}

// --- picture boxes -----------------------------------------------------------------

RiquadroUnita::RiquadroUnita(QWidget *genitore) : QWidget(genitore)
{
    ImpostaColoreSfondo(this, Bianco);
    cornice_ = new Cornice3D(this);
}

void RiquadroUnita::InPrimoPiano(QWidget *w)
{
    w->raise();
    cornice_->raise();
}

void RiquadroUnita::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    cornice_->setGeometry(rect());
}

// --- the screen ----------------------------------------------------------------------

SchermataNumerazione::SchermataNumerazione(const DisegnoNumerazione &d, const SequenzaNumerazione &regole)
    : SchermataEsercizio(QString::fromLatin1(d.nome), d.forma,
                         {.menuRitorno = QStringLiteral("FormMenuGrafici"),
                          .pannelloAlto = true,
                          .pannello = d.pannello,
                          .avanti = d.avanti}),
      disegno_(d),
      sequenza_(regole)
{
    ImpostaSfondo(d.sfondo);
}

void SchermataNumerazione::CreaControlli()
{
    const QFont f = Carattere(QStringLiteral("Arial"), 15.75);
    const int riga = disegno_.rigaGriglia;
    Label3 = NuovaEtichetta(nullptr, QStringLiteral("Label3"), -1, QRect(QPoint(XGriglia, riga), DimensioneCasella),
                            QString(), f, Qt::AlignCenter);
    Label3->ConBordo(VerdeDisegno);
    Label3->setWordWrap(false);
    // Label3 takes the first place of the grid; the boxes follow it like text.
    for (int i = 0; i < SequenzaNumerazione::Caselle; ++i) {
        const int posto = i + 1;
        const QRect r(QPoint(XGriglia + PassoColonne * (posto % Colonne), riga + PassoRighe * (posto / Colonne)),
                      DimensioneCasella);
        CasellaRisposta *c = NuovaCasella(nullptr, QStringLiteral("Text1"), i, r, 5, f,
                                          CasellaRisposta::Invio::Rilascio, false);
        c->setText(QStringLiteral("33,87"));
        connect(c, &CasellaRisposta::invio, this, [this, i] { VerificaCasella(i); });
        Text1[i] = c;
    }
    // The instructions are designed partly below the screen's edge and under
    // "avanti": they keep to the screen, left of the button, so that they show whole.
    QRect istruzioni = disegno_.label4;
    istruzioni.setBottom(qMin(istruzioni.bottom(), disegno_.forma.height() - 1));
    if (istruzioni.bottom() >= disegno_.avanti.y())
        istruzioni.setRight(qMin(istruzioni.right(), disegno_.avanti.x() - MargineAvanti - 1));
    Label4 = NuovaEtichetta(nullptr, QStringLiteral("Label4"), -1, istruzioni, QString(),
                            Carattere(QStringLiteral("Arial"), disegno_.puntiLabel4));
    // Two lines, as written: a line too long for the label makes the text
    // smaller; with large text it breaks instead, the label growing into the
    // free space below it, so that the instructions grow with the rest.
    Label4->setWordWrap(Stato().TestoGrande);
    MostraIstruzioneIn(Label4);
    CreaCornice();
}

void SchermataNumerazione::Carica()
{
    if (disegno_.sfondoCasuale)
        ImpostaSfondo(ColoreCasuale());
}

void SchermataNumerazione::Attiva()
{
    // The counts go on from the menu; only their labels start again.
    AzzeraEtichette();
    if (disegno_.chiaviIstruzioni[0])
        Label4->setText(TestoLingua(QLatin1String(disegno_.chiaviIstruzioni[0])) + QLatin1Char('\n') +
                        TestoLingua(QLatin1String(disegno_.chiaviIstruzioni[1])));
    DisponiFigura();
    NuovoEsercizio();
}

void SchermataNumerazione::DopoRidimensionamento() { DisponiFigura(); }

void SchermataNumerazione::GeneraEsercizio()
{
    for (CasellaRisposta *t : Text1) {
        t->clear();
        t->show();
        t->setEnabled(false);
        if (sequenza_.tutteLeCaselle)
            ImpostaColoreSfondo(t, Bianco);
    }
    BottoneAvanti->setEnabled(false);

    sequenza_.PassoNumerazione = EstraiPasso();
    for (int i = 0; i < SequenzaNumerazione::Caselle; ++i) {
        if (!sequenza_.InUso(i))
            Text1[i]->hide();
        else if (sequenza_.OltreLaFigura(i))
            ImpostaColoreSfondo(Text1[i], Giallo);
    }
    const NumeroFisso passo = sequenza_.Passo();
    Stato().RispostaEsatta = passo;
    Label3->setText((sequenza_.indietro ? QStringLiteral(" - ") : QStringLiteral(" + ")) +
                    Formatta(passo, sequenza_.parti == 10 ? QStringLiteral("0.#") : QStringLiteral("0.#0")));
    if (sequenza_.indietro) {
        // The sentence is built per exercise from the language's model, its last
        // line from the language too.
        QString modello = TestoLingua(QStringLiteral("NumerazioneIndietro"));
        if (modello.isEmpty())
            modello = QStringLiteral("Parti da %1 e completa la numerazione togliendo sempre %2");
        Label4->setText(RiempiModello(modello, {Formatta(sequenza_.Inizio(), QStringLiteral("#0.##")),
                                                Formatta(passo, QStringLiteral("#0.##"))}) +
                        QLatin1Char('\n') + TestoLingua(QLatin1String(disegno_.chiaveChiusura)));
    }
    MostraFigura(sequenza_.Figura(0));

    corrente_ = 0;
    Text1[0]->setEnabled(true);
    Text1[0]->setFocus();
}

void SchermataNumerazione::VerificaCasella(int i)
{
    CasellaRisposta *t = Text1[i];
    if (i != corrente_ || !t->isEnabled())
        return;
    const QString scritto = t->text();
    QString testo = scritto;
    if (testo.isEmpty())
        return;
    if (!SintassiAccettata(testo)) {
        t->setFocus();
        return;
    }
    // A text that writes no number is simply wrong.
    const auto valore = LeggiNumero(testo);
    if (valore && *valore == sequenza_.Atteso(i)) {
        CasellaEsatta(i, scritto);
    } else {
        SegnaErrato(scritto);
        t->setFocus();
    }
}

namespace {
QString ScrittoNumerazione(NumeroFisso v)
{
    return Formatta(v, v.Intero() ? QStringLiteral("##0") : QStringLiteral("##0.##"));
}
}  // namespace

// The box to fill, after the count so far: "Numerazione + 0,2: casella 4, dopo 0,6".
QString SchermataNumerazione::DomandaRegistro() const
{
    QString d = QStringLiteral("Numerazione ") + Label3->text().simplified();
    if (sequenza_.indietro)
        d += QStringLiteral(" da ") + ScrittoNumerazione(sequenza_.Inizio());
    d += QStringLiteral(": casella %1").arg(corrente_ + 1);
    if (corrente_ > 0)
        d += QStringLiteral(", dopo ") + ScrittoNumerazione(sequenza_.Atteso(corrente_ - 1));
    return d;
}

QString SchermataNumerazione::AttesaRegistro() const { return ScrittoNumerazione(sequenza_.Atteso(corrente_)); }

void SchermataNumerazione::CasellaEsatta(int i, const QString &scritto)
{
    // Scored as any correct answer, but without a sound: while counting, the
    // pupil hears only the mistakes. Every box is an answer of its own.
    Segna(true, scritto, false);

    if (i >= sequenza_.UltimaInUso()) {
        BottoneAvanti->setEnabled(true);
        Text1[i]->setEnabled(false);
        // Enter goes on to the next exercise.
        BottoneAvanti->setFocus();
        return;
    }
    // The next box opens before this one closes, so that the focus has somewhere to go.
    corrente_ = i + 1;
    Text1[i + 1]->setEnabled(true);
    Text1[i]->setEnabled(false);
    MostraFigura(sequenza_.Figura(i + 1));
    Text1[i + 1]->setFocus();
}

// --- tenth strips ------------------------------------------------------------------------

void StrisceDecimi::Crea(Schermata *s)
{
    // Two rows of five, 100 apart side by side, the lower row a unit's width and
    // 200 below the top of the upper one: where the layout rule puts them at the
    // designed size, which one factor keeps at every size. On a design too narrow
    // for them after a margin of 200 they are centred instead.
    const int lato = 2010, righe = 5 * lato + 4 * 100, libero = s->Disegno().width() - righe;
    const int sinistra = 200 + righe <= s->Disegno().width() ? 200 : libero / 2;
    for (int u = 0; u < 10; ++u) {
        auto *p = new RiquadroUnita(s->Area());
        ImpostaTwip(p, QRect(sinistra + (u % 5) * (lato + 100), u < 5 ? 100 : lato + 200, lato, 1935));
        s->Registra(p, QStringLiteral("Picture1"), u);
        ImpostaAccessibile(p, QStringLiteral("Unità divisa in decimi"), QStringLiteral("%1 strisce gialle su 10"));
        Picture1[u] = p;
    }
    for (int i = 0; i < 100; ++i) {
        Forma *f = NuovaStriscia(Picture1[i / 10]);
        ImpostaTwip(f, QRect(XStriscia(i % 10), 0, 194, 2000));
        f->hide();
        ImpostaAccessibile(f, QStringLiteral("Striscia gialla"), QStringLiteral("Un decimo"));
        s->Registra(f, QStringLiteral("Shape1"), i);
        Shape1.append(f);
    }
    for (int u = 0; u < 10; ++u) {
        auto *l = new Linea(Picture1[u], Rosso, 2);
        l->ImpostaEstremi(975, 0, 975, 2000);
        s->Registra(l, QStringLiteral("Line3"), u);
        Line3[u] = l;
    }
}

void StrisceDecimi::Disponi()
{
    for (int u = 0; u < 10; ++u) {
        DisponiParti(Picture1[u], std::span<Forma *const>(Shape1.constData() + 10 * u, 10), 10, 1, Line3[u]);
        Picture1[u]->InPrimoPiano(Line3[u]);
    }
}

void StrisceDecimi::Mostra(int parti)
{
    for (int i = 0; i < Shape1.size(); ++i)
        Shape1[i]->setVisible(i < parti);
    DescriviParti(Picture1, 10, parti);
}

void NumerazioneDecimi::DisponiFigura() { Figura.Disponi(); }

NumerazioneDecimi::NumerazioneDecimi(const DisegnoNumerazione &disegno, const SequenzaNumerazione &regole)
    : SchermataNumerazione(disegno, regole)
{
    Figura.Crea(this);
    CreaControlli();
}

// --- hundredth cells ---------------------------------------------------------------------

void GrigliaCentesimi::Crea(Schermata *s, const QVector<QPoint> &posti)
{
    for (int u = 0; u < posti.size(); ++u) {
        auto *p = new RiquadroUnita(s->Area());
        ImpostaTwip(p, QRect(posti[u], QSize(3000, 3000)));
        s->Registra(p, QStringLiteral("Picture1"), u);
        ImpostaAccessibile(p, QStringLiteral("Unità divisa in centesimi"),
                           QStringLiteral("%1 quadretti gialli su 100"));
        Picture1.append(p);
    }
    for (int u = 0; u < posti.size(); ++u) {
        auto *l = new Linea(Picture1[u], Rosso, 2);
        l->ImpostaEstremi(1440, 0, 1440, 3960);
        s->Registra(l, QStringLiteral("Line3"), u);
        Line3.append(l);
    }
    Forma *modello = NuovaStriscia(Picture1[0]);
    ImpostaTwip(modello, QRect(QPoint(0, 0), CellaModello));
    s->Registra(modello, QStringLiteral("Shape1"), 0);
    ImpostaAccessibile(modello, QStringLiteral("Quadretto giallo"), QStringLiteral("Un centesimo"));
    Shape1.append(modello);
}

void GrigliaCentesimi::Disponi(Schermata *s)
{
    const int celle = 100 * int(Picture1.size());
    if (Shape1.size() < celle) {
        // Copies of the model cell, each in its unit, hidden until coloured.
        Shape1.reserve(celle);
        for (int i = int(Shape1.size()); i < celle; ++i) {
            Forma *f = NuovaStriscia(Picture1[i / 100]);
            f->hide();
            // A copy says what the model cell says, in the language it was given.
            ImpostaAccessibile(f, NomeAccessibile(Shape1[0]), ModelloDescrizioneAccessibile(Shape1[0]));
            s->Registra(f, QStringLiteral("Shape1"), i);
            Shape1.append(f);
        }
        for (int u = 0; u < Picture1.size(); ++u)
            Picture1[u]->InPrimoPiano(Line3[u]);
    }

    for (int u = 0; u < Picture1.size(); ++u)
        DisponiParti(Picture1[u], std::span<Forma *const>(Shape1.constData() + 100 * u, 100), 10, 10, Line3[u]);
}

void GrigliaCentesimi::Mostra(int parti)
{
    for (int i = 0; i < Shape1.size(); ++i)
        Shape1[i]->setVisible(i < parti);
    DescriviParti(Picture1, 100, parti);
}

NumerazioneCentesimi::NumerazioneCentesimi(const DisegnoNumerazione &disegno, const SequenzaNumerazione &regole)
    : SchermataNumerazione(disegno, regole)
{
    Figura.Crea(this, {QPoint(120, 120), QPoint(3480, 120), QPoint(6840, 120)});
    CreaControlli();
}

int EstraiPassoCentesimi()
{
    switch (Int(Rnd() * 3)) {
    case 0: return Int(Rnd() * 9) + 1;
    case 1: return (Int(Rnd() * 9) + 1) * 10;
    default: return (Int(Rnd() * 3) + 1) * 25;
    }
}
