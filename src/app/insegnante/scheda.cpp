/*
 * Turns counts of answers into Italian wording, a line chart of the weeks and a PDF report of one
 * or two A4 pages. The small text functions and CreaGrafico are shared: the teacher's window calls
 * them for its tables and its chart, and ScriviScheda calls some of them again for the page.
 * ScriviScheda sets up the PDF first, then hands writer and painter to Impaginatore, which keeps
 * the height already used and turns the page when a block does not fit. The chart comes back
 * without an owner, so whoever asks for it must place it in a view or a scene.
 */
#include "app/insegnante/scheda.h"

#include <QChart>
#include <QDateTime>
#include <QDateTimeAxis>
#include <QGraphicsScene>
#include <QLegend>
#include <QLineSeries>
#include <QLocale>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QValueAxis>
#include <cmath>

#include "registro/famiglie.h"

namespace insegnante {

namespace {

// One colour per family, told apart on a whiteboard and on paper.
constexpr std::array<QRgb, registro::NumeroFamiglie> ColoriFamiglie = {
    0x1f77b4, 0xff7f0e, 0x2ca02c, 0xd62728, 0x9467bd, 0x8c564b,
    0xe377c2, 0x555555, 0xa5a514, 0x17becf, 0x000080};

// Zero takes the plural, as Italian does: 0 gives "0 giuste", 1 gives "1 giusta", 28 gives "28
// giuste".
QString Plurale(int n, const QString &uno, const QString &molti)
{
    return n == 1 ? QStringLiteral("1 ") + uno : QStringLiteral("%1 %2").arg(n).arg(molti);
}

// Quota is a share of 1, scaled here and rounded to a whole percent: 0.8235 becomes 82.
int Percento(const registro::Conteggio &c) { return qRound(c.Quota() * 100); }

}  // namespace

QString TestoCella(const registro::Conteggio &c)
{
    // Below the minimum no percentage is given, since a few answers would swing it widely; the
    // count still shows under the dash, unless it is zero.
    if (c.risposte < registro::MinimoRisposte)
        return c.risposte ? QStringLiteral("–\n(%1)").arg(c.risposte) : QStringLiteral("–");
    return QStringLiteral("%1 %\n(%2)").arg(Percento(c)).arg(c.risposte);
}

QString DettaglioCella(const registro::Conteggio &c)
{
    QString t = c.risposte ? QStringLiteral("%1 su %2")
                                 .arg(Plurale(c.giuste, QStringLiteral("giusta"), QStringLiteral("giuste")))
                                 .arg(c.risposte)
                           : QStringLiteral("Nessuna risposta");
    if (c.risposte && c.risposte < registro::MinimoRisposte)
        t += QStringLiteral(": troppo poche per dire");
    // Refused answers are counted apart from the others, so this line can follow "Nessuna
    // risposta" too.
    if (c.rifiutate)
        t += QLatin1Char('\n') + Plurale(c.rifiutate, QStringLiteral("rifiutata"), QStringLiteral("rifiutate"))
             + QStringLiteral(" (scritte in modo non valido)");
    return t;
}

QString Giorno(qint64 quando)
{
    // The locale is named outright: the month is then in Italian whatever the system's language.
    // The day is the one in local time.
    return QLocale(QLocale::Italian, QLocale::Italy)
        .toString(QDateTime::fromMSecsSinceEpoch(quando).date(), QStringLiteral("d MMMM yyyy"));
}

QString DescriviTempo(const registro::TempoSpeso &t)
{
    // Rounded to whole minutes before the split, so that 3599 s reads "1 h 0 min" and not "60
    // min"; 12300 s are 205 minutes, "3 h 25 min".
    const qint64 minuti = qRound64(t.secondi / 60);
    const QString durata = minuti >= 60 ? QStringLiteral("%1 h %2 min").arg(minuti / 60).arg(minuti % 60)
                                        : QStringLiteral("%1 min").arg(minuti);
    return QStringLiteral("%1 in %2, %3")
        .arg(durata, Plurale(t.giorni, QStringLiteral("giorno"), QStringLiteral("giorni")),
             Plurale(t.risposte, QStringLiteral("risposta"), QStringLiteral("risposte")));
}

// The index famiglia must lie between 0 and NumeroFamiglie - 1; it is not checked. With no answers
// in the week percento keeps its old value, so the result must be looked at first.
bool QuotaSettimana(const registro::Settimana &s, int famiglia, double *percento)
{
    const registro::Conteggio &c = s.famiglie[famiglia];
    if (!c.risposte)
        return false;
    *percento = c.Quota() * 100;
    return true;
}

// Draws the series first, noting the first and last week met, and sets the date axis from those
// two afterwards. An empty list is allowed and gives a titled chart around today.
QChart *CreaGrafico(const QList<registro::Settimana> &settimane, int pixelTesto)
{
    auto *grafico = new QChart;
    QFont f = grafico->font();
    f.setPixelSize(pixelTesto);
    QFont piccolo = f;
    // Four fifths of the main type, never under 10 pixels: 18 gives 14, while 11 would give 8 and
    // is raised to 10.
    piccolo.setPixelSize(qMax(10, pixelTesto * 4 / 5));
    grafico->setFont(f);
    grafico->setTitleFont(f);
    grafico->legend()->setFont(piccolo);
    grafico->legend()->setAlignment(Qt::AlignBottom);
    grafico->setMargins(QMargins(4, 4, 4, 4));

    auto *asseX = new QDateTimeAxis;
    asseX->setFormat(QStringLiteral("dd/MM"));
    asseX->setLabelsFont(piccolo);
    asseX->setTitleFont(piccolo);
    asseX->setTitleText(QStringLiteral("Settimane"));
    auto *asseY = new QValueAxis;
    // A little room over 100 % and under 0 %: a point there is drawn whole.
    asseY->setRange(-4, 104);
    // Ticks counted from 0 in steps of 20 put the labels on 0, 20 … 100; ticks spread over the
    // range itself would start at -4.
    asseY->setTickType(QValueAxis::TicksDynamic);
    asseY->setTickAnchor(0);
    asseY->setTickInterval(20);
    asseY->setLabelFormat(QStringLiteral("%.0f %%"));
    asseY->setLabelsFont(piccolo);
    asseY->setTitleFont(piccolo);
    asseY->setTitleText(QStringLiteral("Risposte giuste"));
    // The axes must belong to the chart before a series can be attached to them in the loop below.
    grafico->addAxis(asseX, Qt::AlignBottom);
    grafico->addAxis(asseY, Qt::AlignLeft);

    // Zero in primo means that no week has been met yet.
    qint64 primo = 0, ultimo = 0;
    for (int i = 0; i < registro::NumeroFamiglie; ++i) {
        QLineSeries *serie = nullptr;
        for (const registro::Settimana &s : settimane) {
            double percento = 0;
            if (!QuotaSettimana(s, i, &percento))
                continue;
            // The series is made at the first week with answers, so a family without any gets
            // neither a line nor an entry in the legend. A week left out is bridged by the line
            // between its neighbours.
            if (!serie) {
                serie = new QLineSeries;
                serie->setName(registro::NomeFamiglia(registro::TutteLeFamiglie[i]));
                QPen penna(QColor::fromRgb(ColoriFamiglie[i]));
                penna.setWidthF(qMax(2.0, pixelTesto / 6.0));
                serie->setPen(penna);
                serie->setPointsVisible(true);
            }
            const qint64 quando = QDateTime(s.lunedi, QTime(0, 0)).toMSecsSinceEpoch();
            serie->append(double(quando), percento);
            primo = primo ? qMin(primo, quando) : quando;
            ultimo = qMax(ultimo, quando);
        }
        if (serie) {
            // Dots for a few weeks; over a school year they would hide the lines.
            serie->setPointsVisible(serie->count() <= 12);
            grafico->addSeries(serie);
            serie->attachAxis(asseX);
            serie->attachAxis(asseY);
        }
    }
    if (grafico->series().isEmpty()) {
        grafico->setTitle(QStringLiteral("Nessuna risposta nel periodo scelto"));
        const qint64 oggi = QDateTime(QDate::currentDate(), QTime(0, 0)).toMSecsSinceEpoch();
        primo = ultimo = oggi;
    }
    // A week on either side, and the ticks on Mondays, every passo weeks: a
    // single week is a point inside the chart, not an empty range.
    const qint64 settimana = 7LL * 24 * 3600 * 1000;
    // Going back in calendar days and taking midnight again keeps the start at midnight even when
    // the clocks change in between; subtracting milliseconds would shift it by an hour.
    const qint64 inizio = QDateTime(QDateTime::fromMSecsSinceEpoch(primo).date().addDays(-7), QTime(0, 0)).toMSecsSinceEpoch();
    // Half a week is added so that the division rounds to the nearest week and the hour of a clock
    // change does no harm; the 2 is the margin on both sides. A single week gives 2.
    qint64 settimaneInTutto = (ultimo - primo + settimana / 2) / settimana + 2;
    // At most eight steps: 42 weeks give (42 + 7) / 8 = 6 weeks a step, 2 weeks give 1.
    const qint64 passo = (settimaneInTutto + 7) / 8;
    // Rounded up to a whole number of steps, so that the last tick falls on the end of the axis:
    // 42 stays 42 with steps of 6, and 43 with the same step would become 48.
    settimaneInTutto = (settimaneInTutto + passo - 1) / passo * passo;
    const QDate fine = QDateTime::fromMSecsSinceEpoch(inizio).date().addDays(7 * settimaneInTutto);
    asseX->setRange(QDateTime::fromMSecsSinceEpoch(inizio), QDateTime(fine, QTime(0, 0)));
    // One tick more than the steps: 42 weeks by 6 are 7 steps and 8 ticks.
    asseX->setTickCount(int(settimaneInTutto / passo + 1));
    return grafico;
}

namespace {

// Text flowing down the pages of the report, at most two.
class Impaginatore {
public:
    Impaginatore(QPdfWriter &pdf, QPainter &p) : pdf_(pdf), p_(p)
    {
        // Measured in pixels of the writer's resolution, so page size, margins and resolution must
        // be set before this object is made.
        area_ = pdf.pageLayout().paintRectPixels(pdf.resolution());
        // The painter's origin already lies at the corner inside the margins; the area therefore
        // starts at 0, 0.
        area_.moveTo(0, 0);
    }
    int Larghezza() const { return area_.width(); }
    int Pagina() const { return pagina_; }
    // Room for altezza more, on this page or the next; false when the second is full.
    bool Spazio(int altezza)
    {
        if (y_ + altezza <= area_.height())
            return true;
        if (pagina_ == 2)
            return false;
        pdf_.newPage();
        ++pagina_;
        y_ = 0;
        return true;
    }
    // Writes a wrapped paragraph, with prima points of space above it, and returns false without
    // drawing when the pages are full. The font is set before measuring because boundingRect uses
    // the painter's own.
    bool Testo(const QString &testo, const QFont &f, int prima = 0)
    {
        p_.setFont(f);
        const QRect r = p_.boundingRect(QRect(0, 0, area_.width(), 100000), Qt::TextWordWrap, testo);
        // Points to pixels: 14 points at 150 dots per inch are 29 pixels.
        const int spazio = int(std::lround(prima * pdf_.resolution() / 72.0));
        if (!Spazio(spazio + r.height()))
            return false;
        // No space above the first text of a page, also when Spazio has just turned it.
        y_ += y_ ? spazio : 0;
        p_.drawText(QRect(0, y_, area_.width(), r.height()), Qt::TextWordWrap, testo);
        y_ += r.height();
        return true;
    }
    // Reserves a strip of full width for the caller to draw in, a sixth of an inch below what came
    // before; dove is set only on success.
    bool Riquadro(int altezza, QRect *dove)
    {
        const int spazio = pdf_.resolution() / 6;
        if (!Spazio(spazio + altezza))
            return false;
        y_ += spazio;
        *dove = QRect(0, y_, area_.width(), altezza);
        y_ += altezza;
        return true;
    }
    int Resta() const { return area_.height() - y_; }
    int AltezzaPagina() const { return area_.height(); }

private:
    QPdfWriter &pdf_;
    QPainter &p_;
    QRect area_;
    // Height already used on the current page, from the top of the area.
    int y_ = 0;
    int pagina_ = 1;
};

QFont Corpo(double punti, bool grassetto = false)
{
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPointSizeF(punti);
    f.setBold(grassetto);
    return f;
}

}  // namespace

// The device must already be open for writing, and stays the caller's to commit or discard. On
// false part of the PDF may have been written; errore may be null.
bool ScriviScheda(QIODevice &uscita, const DatiScheda &d, QString *errore)
{
    QPdfWriter pdf(&uscita);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageMargins(QMarginsF(18, 16, 18, 16), QPageLayout::Millimeter);
    pdf.setResolution(150);
    pdf.setTitle(QStringLiteral("Scheda di %1").arg(d.alunno));
    pdf.setCreator(QStringLiteral("VIRGOLATI"));
    QPainter p(&pdf);
    if (!p.isActive()) {
        if (errore)
            *errore = QStringLiteral("Non riesco a scrivere la scheda PDF.");
        return false;
    }
    Impaginatore pagine(pdf, p);

    pagine.Testo(QStringLiteral("Scheda di %1").arg(d.alunno), Corpo(20, true));
    pagine.Testo(QStringLiteral("Classe: %1").arg(d.classe), Corpo(12), 6);
    pagine.Testo(QStringLiteral("Periodo: %1").arg(d.periodo), Corpo(12), 2);

    // The weeks of the period added up family by family, starting from zeros.
    std::array<registro::Conteggio, registro::NumeroFamiglie> somme{};
    for (const registro::Settimana &s : d.settimane)
        for (int i = 0; i < registro::NumeroFamiglie; ++i) {
            somme[i].risposte += s.famiglie[i].risposte;
            somme[i].giuste += s.famiglie[i].giuste;
            somme[i].rifiutate += s.famiglie[i].rifiutate;
        }
    pagine.Testo(QStringLiteral("Risposte giuste per tipo di esercizio"), Corpo(14, true), 14);
    QStringList senza;
    QString righe;
    for (int i = 0; i < registro::NumeroFamiglie; ++i) {
        const registro::Conteggio &c = somme[i];
        const QString nome = registro::NomeFamiglia(registro::TutteLeFamiglie[i]);
        if (!c.risposte) {
            senza << nome;
            continue;
        }
        if (!righe.isEmpty())
            righe += QLatin1Char('\n');
        if (c.risposte < registro::MinimoRisposte)
            righe += QStringLiteral("%1: %2, troppo poche per un giudizio")
                         .arg(nome, Plurale(c.risposte, QStringLiteral("risposta"), QStringLiteral("risposte")));
        else
            righe += QStringLiteral("%1: %2 % giuste (%3 su %4)").arg(nome).arg(Percento(c)).arg(c.giuste).arg(c.risposte);
    }
    if (righe.isEmpty())
        righe = QStringLiteral("Nessuna risposta nel periodo.");
    pagine.Testo(righe, Corpo(12), 4);
    // When no family has answers the line above has already said so, and a list of them all would
    // repeat it.
    if (!senza.isEmpty() && senza.size() < registro::NumeroFamiglie)
        pagine.Testo(QStringLiteral("Nessuna risposta: %1.").arg(senza.join(QStringLiteral(", "))), Corpo(11), 4);

    pagine.Testo(QStringLiteral("Andamento settimana per settimana"), Corpo(14, true), 14);
    // The chart is laid out at a screen's size and drawn scaled onto the page.
    const QSizeF logica(900, 480);
    QRect dove;
    // The strip has the chart's proportions, 480 to 900, so the drawing is not distorted. Without
    // room for it the chart is left out and the text goes on.
    if (pagine.Riquadro(int(pagine.Larghezza() * logica.height() / logica.width()), &dove)) {
        QChart *grafico = CreaGrafico(d.settimane, 18);
        // The scene takes ownership of the chart and deletes it at the end of this block, after
        // the drawing.
        QGraphicsScene scena;
        scena.addItem(grafico);
        grafico->setGeometry(QRectF(QPointF(0, 0), logica));
        grafico->setBackgroundVisible(false);
        scena.setSceneRect(QRectF(QPointF(0, 0), logica));
        scena.render(&p, dove, QRectF(QPointF(0, 0), logica));
    }

    pagine.Testo(QStringLiteral("Tempo dedicato"), Corpo(14, true), 14);
    pagine.Testo(DescriviTempo(d.tempo), Corpo(12), 4);

    if (!d.comeRagiona.isEmpty()) {
        pagine.Testo(QStringLiteral("Come ragiona"), Corpo(14, true), 14);
        for (const QString &frase : d.comeRagiona)
            if (!pagine.Testo(frase, Corpo(11), 3))
                break;
    }

    if (!d.errori.isEmpty()) {
        pagine.Testo(QStringLiteral("Alcuni errori recenti"), Corpo(14, true), 14);
        for (const registro::RispostaRegistrata &e : d.errori) {
            const QString riga = QStringLiteral("%1 — %2: risposta data «%3», giusta «%4»")
                                     .arg(Giorno(e.quando), e.risposta.domanda, e.risposta.data, e.risposta.attesa);
            if (!pagine.Testo(riga, Corpo(11), 3))
                break;
        }
    }
    // Ending the painter finishes the document, so its failure must be known before the caller
    // commits the file.
    if (!p.end()) {
        if (errore)
            *errore = QStringLiteral("Non riesco a scrivere la scheda PDF.");
        return false;
    }
    return true;
}

}  // namespace insegnante
