/*
 * Keeps a five-wire abacus whose state is one count per wire, with the visible beads following
 * those counts. CreaAbaco builds the wires, the hidden beads and the red line, and has to run
 * before beads are added or shown; DisponiPalline then places the beads from where the wires stand
 * at that moment. Aggiungi, Togli and Mostra change a count together with its beads and refresh
 * the wire's spoken description, while Millesimi and Valore read the counts alone.
 */
#include "exercises/graphic/abaco.h"

#include "services/piattaforma.h"
#include "services/schermata.h"

const std::array<const char *, PostiAbaco> NomePalline = {"pal_da", "pal_u", "pal_d", "pal_c", "pal_m"};

namespace {
constexpr int LatoDisegno = 435;
// Worth of one bead in thousandths, by place, so that summing and splitting into digits stay in
// integers.
constexpr int Pesi[PostiAbaco] = {10000, 1000, 100, 10, 1};

// What a screen reader says of each wire and of its beads; the wire's
// description counts the beads on it.
struct TestiPosto {
    const char *filo;
    const char *pallina;
    const char *valore;
};
const TestiPosto Testi[PostiAbaco] = {
    {"Filo delle decine (da)", "Pallina delle decine", "Vale 10"},
    {"Filo delle unità (u)", "Pallina delle unità", "Vale 1"},
    {"Filo dei decimi (d)", "Pallina dei decimi", "Vale 0,1"},
    {"Filo dei centesimi (c)", "Pallina dei centesimi", "Vale 0,01"},
    {"Filo dei millesimi (m)", "Pallina dei millesimi", "Vale 0,001"},
};
}  // namespace

void Abaco::Descrivi(int posto)
{
    if (!conteggioDetto)
        return;
    DescriviAccessibile(FiloAbaco[posto], {Formatta(ContaPalline[posto], QStringLiteral("##0"))});
}

int Abaco::Millesimi() const
{
    int v = 0;
    // Beads 1, 2, 0, 5, 0 give 10000 + 2000 + 50 = 12050, that is 12,05. With at most nine beads
    // per wire the sum stays within 99999.
    for (int p = 0; p < PostiAbaco; ++p)
        v += ContaPalline[p] * Pesi[p];
    return v;
}

NumeroFisso Abaco::Valore() const { return NumeroFisso::DaDiecimillesimi(qint64(Millesimi()) * 10); }

void Abaco::Svuota()
{
    ContaPalline.fill(0);
    for (const auto &filo : Palline)
        for (Forma *f : filo)
            f->hide();
    for (int p = 0; p < PostiAbaco; ++p)
        Descrivi(p);
}

bool Abaco::Aggiungi(int posto)
{
    int &n = ContaPalline[posto];
    if (n >= 9)
        return false;
    // The old count is also the index of the lowest hidden bead: with 3 beads up, 0 to 2 are
    // showing and bead 3 appears. Incrementing first would skip one.
    Palline[posto][n]->show();
    ++n;
    Descrivi(posto);
    return true;
}

bool Abaco::Togli(int posto)
{
    int &n = ContaPalline[posto];
    if (n <= 0)
        return false;
    // Here the count drops first, because the top visible bead sits at count - 1.
    --n;
    Palline[posto][n]->hide();
    Descrivi(posto);
    return true;
}

void Abaco::Mostra(int millesimi)
{
    // The loop below only shows beads, so surplus ones from an earlier number would stay up
    // without this.
    Svuota();
    for (int p = 0; p < PostiAbaco; ++p) {
        // 12050 gives the digits 1, 2, 0, 5, 0; for hundredths, 12050 / 10 % 10 = 5.
        const int cifra = millesimi / Pesi[p] % 10;
        for (int i = 0; i < cifra; ++i)
            Palline[p][i]->show();
        ContaPalline[p] = cifra;
        Descrivi(p);
    }
}

QString Abaco::PallineScritte() const
{
    static const char *const sigle[PostiAbaco] = {"da", "u", "d", "c", "m"};
    QStringList fili;
    for (int p = 0; p < PostiAbaco; ++p)
        if (ContaPalline[p] > 0)
            fili << QStringLiteral("%1 %2").arg(QLatin1String(sigle[p])).arg(ContaPalline[p]);
    return fili.join(QStringLiteral("  "));
}

void CreaAbaco(Schermata *s, Abaco &a, const DisegnoAbaco &d)
{
    for (int p = 0; p < PostiAbaco; ++p) {
        auto *filo = new Linea(s->Area(), Qt::black, 3);
        filo->ImpostaEstremi(d.xFilo[p], d.yAlto, d.xFilo[p], p == FiloM ? d.yBassoM : d.yBasso);
        s->Registra(filo, QStringLiteral("FiloAbaco"), IndiceFilo[p]);
        ImpostaAccessibile(filo, QString::fromUtf8(Testi[p].filo), QStringLiteral("Palline: %1"));
        a.FiloAbaco[p] = filo;
    }
    // Designed where the layout puts them at the designed size; DisponiPalline
    // fits them to the display.
    for (int p = 0; p < PostiAbaco; ++p) {
        const QString pallina = QString::fromUtf8(Testi[p].pallina), valore = QString::fromUtf8(Testi[p].valore);
        for (int i = 0; i < 9; ++i) {
            Forma *f = s->NuovaForma(nullptr, QString::fromLatin1(NomePalline[p]), i,
                                     QRect(d.xFilo[p] - LatoDisegno / 2, d.yBassoM - LatoDisegno * (i + 1),
                                           LatoDisegno, LatoDisegno),
                                     Forma::Tipo::Cerchio, QColor(0x00, 0x00, 0xFF));
            f->hide();
            ImpostaAccessibile(f, pallina, valore);
            a.Palline[p].append(f);
        }
    }
    a.Line3 = new Linea(s->Area(), QColor(0xFF, 0x00, 0x00), 2);
    // Bead 4 spans from four to five sides above the base, so this is its top edge.
    const int yRossa = d.yBassoM - LatoDisegno * 5;
    a.Line3->ImpostaEstremi(d.xRossaDa, yRossa, d.xRossaA, yRossa);
    s->Registra(a.Line3, QStringLiteral("Line3"));
    for (int p = 0; p < PostiAbaco; ++p)
        a.Descrivi(p);
}

void DisponiPalline(Abaco &a)
{
    const Linea *m = a.FiloAbaco[FiloM];
    const double alto = qMin(m->Y1(), m->Y2()), basso = qMax(m->Y1(), m->Y2());
    // One side serves all the wires. A wire from 1320 to 6480 gives 5160 / 9, cut to 573, so nine
    // beads take 5157 and fit.
    const int lato = Int((basso - alto) / 9);
    const int base = qRound(basso);
    for (int p = 0; p < PostiAbaco; ++p) {
        const int x = qRound(a.FiloAbaco[p]->X1());
        for (int i = 0; i < 9; ++i)
            ImpostaTwip(a.Palline[p][i], QRect(x - lato / 2, base - lato * (i + 1), lato, lato));
    }
    // Read back from the fifth units bead, so this must follow the loop that places it.
    const int y = Twip(a.Palline[FiloU][4]).top();
    a.Line3->ImpostaEstremi(a.Line3->X1(), y, a.Line3->X2(), y);
}
