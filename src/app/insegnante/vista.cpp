/*
 * Runs the teacher's full-screen window: a password page first, then the register with its tabs
 * for a class, a pupil, a screen and the managing of names. A successful login leads to Entra,
 * which loads the classes, then the pupils, and then the tab in sight through AggiornaScheda.
 * Reads and changes of the register go through dati_, which is the local archive until a login to
 * the school's server replaces it. Each tab remembers for which choices it was filled and is read
 * again only when they change or Invalida clears that memory. Closing the window runs one of the
 * two callbacks, once.
 */
#include "app/insegnante/vista.h"
#include "app/menuesercizi.h"

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QListWidget>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QStyleOptionHeader>
#include <QSaveFile>
#include <QScrollArea>
#include <QScroller>
#include <QSqlDatabase>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "app/insegnante/scheda.h"
#include "registro/archivioscuola.h"
#include "registro/esportazione.h"
#include "registro/famiglie.h"
#include "registro/parola.h"
#include "services/controlli.h"
#include "services/piattaforma.h"
#include "services/stile.h"

namespace insegnante {

namespace {

// When set, answers in place of the save dialog; see ScegliFile.
SceltaFile sceltaFile;
// A QPointer becomes null by itself when the window is deleted, so Aperta does not hand out a
// window that is gone.
QPointer<Vista> aperta;

const QString Titolo = QStringLiteral("Registro dell'insegnante");
// The class table's column of the way of thinking, after the families; shown
// first, beside the names.
constexpr int ColonnaRagiona = registro::NumeroFamiglie;
// Qt::UserRole itself holds the pupil's id in these cells, hence the roles that follow it.
constexpr int RuoloGruppo = Qt::UserRole + 1;     // int(Gruppo) of the pupil's way of thinking
constexpr int RuoloSchemi = Qt::UserRole + 2;     // int(Schema) of the patterns shown for the pupil
// The answers of a diagnosis in sight at once; more scroll.
constexpr int ProveInVista = 6;
const QString GiorniDellaDiagnosi =
    QStringLiteral("Dalle risposte degli ultimi %1 giorni, qualunque sia il periodo scelto.").arg(registro::GiorniDiagnosi);
// The limit both for a pupil's latest wrong answers and for the class's most mistaken exercises.
constexpr int QuantiErrori = 20;
constexpr int ErroriNellaScheda = 8;

// Returns an empty string when the teacher cancels, and the callers then stop. The proposed path
// goes to the dialog only, not to sceltaFile.
QString ScegliFile(QWidget *genitore, const QString &titolo, const QString &filtro, const QString &proposto)
{
    if (sceltaFile)
        return sceltaFile(titolo, filtro);
    return QFileDialog::getSaveFileName(genitore, titolo, proposto, filtro);
}

// A name the teacher may keep for a file: the class's or pupil's name without
// what a file system refuses.
QString PerNomeFile(QString nome)
{
    // Each refused or control character becomes an underscore, so "3/A" gives "3_A".
    static const QString vietati = QStringLiteral("/\\:*?\"<>|");
    for (QChar &c : nome)
        if (vietati.contains(c) || c.unicode() < 32)
            c = QLatin1Char('_');
    // A name of blanks alone would leave a file name with nothing in it, so a fixed word stands
    // in.
    return nome.trimmed().isEmpty() ? QStringLiteral("registro") : nome.trimmed();
}

QString CartellaProposta()
{
    // Qt gives an empty string when the system has no such folder; the home folder is then
    // proposed.
    const QString documenti = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return documenti.isEmpty() ? QDir::homePath() : documenti;
}

// The families' names turned upright over their columns: the columns are then
// as narrow as their cells, and eleven of them fit beside the pupils' names.
class IntestazioneRitta : public QHeaderView {
public:
    explicit IntestazioneRitta(QWidget *genitore) : QHeaderView(Qt::Horizontal, genitore)
    {
        setSectionsClickable(false);
    }

protected:
    QSize sectionSizeFromContents(int indice) const override
    {
        const QStringList righe = Righe(indice);
        const QFontMetrics m(font());
        int lunga = 0;
        for (const QString &r : righe)
            lunga = qMax(lunga, m.horizontalAdvance(r));
        const int margine = m.height() / 2;
        return QSize(int(righe.size()) * m.lineSpacing() + margine, lunga + margine);
    }
    void paintSection(QPainter *p, const QRect &r, int indice) const override
    {
        if (!r.isValid())
            return;
        QStyleOptionHeader opt;
        initStyleOption(&opt);
        opt.rect = r;
        opt.section = indice;
        // The style draws the section's frame and background without text; the upright text is
        // painted over it below.
        opt.text.clear();
        style()->drawControl(QStyle::CE_Header, &opt, p, this);
        p->save();
        p->setClipRect(r);
        p->setFont(font());
        p->setPen(palette().color(QPalette::ButtonText));
        const QFontMetrics m(font());
        const int margine = m.height() / 4;
        // The names carry a line break from DueRighe; simplified turns it back into a blank, to
        // test whether the name fits on one line.
        const QString testo = model() ? model()->headerData(indice, orientation()).toString().simplified() : QString();
        // A column wide enough for its name (the way of thinking) reads it across.
        if (m.horizontalAdvance(testo) + 2 * margine <= r.width()) {
            p->drawText(r.adjusted(margine, margine, -margine, -margine), Qt::AlignLeft | Qt::AlignBottom, testo);
            p->restore();
            return;
        }
        // With the origin at the lower left corner and a quarter turn to the left, x runs up the
        // section and y to the right. The rectangle below therefore takes the section's height as
        // its width.
        p->translate(r.left(), r.bottom());
        p->rotate(-90);
        p->drawText(QRect(margine, 0, r.height() - 2 * margine, r.width()), Qt::AlignLeft | Qt::AlignVCenter,
                    Righe(indice).join(QLatin1Char('\n')));
        p->restore();
    }

private:
    // No lines when there is no model, as before the header is put on its table.
    QStringList Righe(int indice) const
    {
        return model() ? model()->headerData(indice, orientation()).toString().split(QLatin1Char('\n'))
                       : QStringList();
    }
};

// Cells can be selected but not edited: the flags leave out Qt::ItemIsEditable.
QTableWidgetItem *Voce(const QString &testo, Qt::Alignment allineamento = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto *v = new QTableWidgetItem(testo);
    v->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    v->setTextAlignment(allineamento);
    return v;
}

// The tables share these settings; what a page wants otherwise, such as the row names of the class
// table, it changes afterwards.
QTableWidget *NuovaTabella(QWidget *genitore, const QString &nome, const QStringList &colonne)
{
    auto *t = new QTableWidget(0, int(colonne.size()), genitore);
    t->setObjectName(nome);
    t->setHorizontalHeaderLabels(colonne);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setWordWrap(true);
    t->verticalHeader()->setVisible(false);
    // Scrolling by pixels lets the table follow the finger instead of jumping a whole row or
    // column.
    t->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    t->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    QScroller::grabGesture(t->viewport(), QScroller::TouchGesture);
    return t;
}

// A choice the teacher makes from a list, named as the label beside it says.
QComboBox *NuovaScelta(QWidget *genitore, const QString &nome, const QString &detto, int caratteri,
                       QComboBox::SizeAdjustPolicy misura = QComboBox::AdjustToContents)
{
    auto *c = new QComboBox(genitore);
    c->setObjectName(nome);
    c->setAccessibleName(detto);
    c->setSizeAdjustPolicy(misura);
    c->setMinimumContentsLength(caratteri);
    return c;
}

QLabel *Etichetta(const QString &testo, QWidget *genitore, const QString &nome = {})
{
    auto *l = new QLabel(testo, genitore);
    // Plain text, so that a name holding signs such as < is shown as typed and not read as markup.
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    if (!nome.isEmpty())
        l->setObjectName(nome);
    return l;
}

QPushButton *Bottone(const QString &testo, QWidget *genitore, const QString &nome)
{
    auto *b = new QPushButton(testo, genitore);
    b->setObjectName(nome);
    // Outside a dialog a push button does not answer Enter unless this is set.
    b->setAutoDefault(true);
    return b;
}

// "Si basa su 24 risposte", without the full stop.
QString BaseDi(int risposte)
{
    return risposte == 1 ? QStringLiteral("Si basa su 1 risposta")
                         : QStringLiteral("Si basa su %1 risposte").arg(risposte);
}

// The screen as the pupil's menu names it, else by its own name.
QString NomeDaMenu(const QString &schermata, int tipo)
{
    // TitoloEsercizio gives an empty string for a screen without a title, and the screen's own
    // name is then used.
    const QString titolo = TitoloEsercizio(schermata, tipo);
    return titolo.isEmpty() ? schermata : titolo;
}

// A label in bold type: a title.
QLabel *Intestazione(const QString &testo, QWidget *genitore, const QString &nome)
{
    QLabel *t = Etichetta(testo, genitore, nome);
    QFont grassetto = genitore->font();
    grassetto.setBold(true);
    t->setFont(grassetto);
    return t;
}

QString Data(qint64 quando)
{
    return QLocale(QLocale::Italian, QLocale::Italy)
        .toString(QDateTime::fromMSecsSinceEpoch(quando).date(), QStringLiteral("d/MM/yyyy"));
}

QString DataOra(qint64 quando)
{
    return QLocale(QLocale::Italian, QLocale::Italy)
        .toString(QDateTime::fromMSecsSinceEpoch(quando), QStringLiteral("d/MM/yyyy HH:mm"));
}

// The period in words, with its dates, for the report.
QString PeriodoInParole(Intervallo i, const registro::Periodo &p, qint64 adesso)
{
    // A period without a start is the whole register, as PeriodoDi returns for Tutto; it has no
    // first date to name.
    if (!p.da)
        return QStringLiteral("tutte le risposte fino al %1").arg(Giorno(adesso));
    return QStringLiteral("%1, dal %2 al %3").arg(NomeIntervallo(i).toLower(), Giorno(p.da), Giorno(adesso));
}

// A family's name over two lines at most, broken at the blank nearest its middle.
QString DueRighe(QString nome)
{
    // No blank found yet. Of two blanks equally near the middle the first stays: in "aa bbb cc",
    // with middle 4, the blanks at 2 and 6 tie and the break goes at 2. A name without blanks
    // comes back unchanged.
    int migliore = -1;
    for (int i = 0; i < nome.size(); ++i)
        if (nome[i] == QLatin1Char(' ') && (migliore < 0 || qAbs(i - nome.size() / 2) < qAbs(migliore - nome.size() / 2)))
            migliore = i;
    if (migliore >= 0)
        nome[migliore] = QLatin1Char('\n');
    return nome;
}

// Builds the entry for the list of screens: "title (screen, family)" when the menu has a title,
// else "screen, esercizio 3 (family)". The family is dropped where FamigliaDi finds none.
QString Schermata(const QPair<QString, int> &s)
{
    registro::Famiglia f;
    const QString famiglia = registro::FamigliaDi(s.first, s.second, &f) ? registro::NomeFamiglia(f) : QString();
    // As the pupil's menu names it, then the screen itself; exercise 0: a
    // screen of one exercise only.
    const QString titolo = TitoloEsercizio(s.first, s.second);
    if (!titolo.isEmpty())
        return titolo + QStringLiteral(" (") + s.first + (famiglia.isEmpty() ? QString() : QStringLiteral(", ") + famiglia)
               + QLatin1Char(')');
    QString t = s.second ? QStringLiteral("%1, esercizio %2").arg(s.first).arg(s.second) : s.first;
    return famiglia.isEmpty() ? t : t + QStringLiteral(" (") + famiglia + QLatin1Char(')');
}

}  // namespace

void ImpostaSceltaFile(SceltaFile f) { sceltaFile = std::move(f); }

// Too few answers give a dash; otherwise the name is that of the group the way of thinking belongs
// to, the same grouping the filter uses.
QString TestoRagionamento(registro::Ragionamento r)
{
    return r == registro::Ragionamento::PocheRisposte ? QStringLiteral("—")
                                                       : registro::NomeRagionamento(registro::Gruppo(r));
}

// Turns a choice into a starting time, at local midnight so that the first day counts whole. The
// second field stays 0 in each case, and for Tutto the first does too.
registro::Periodo PeriodoDi(Intervallo i, qint64 adesso)
{
    const QDateTime ora = QDateTime::fromMSecsSinceEpoch(adesso);
    QDate da;
    switch (i) {
    case Intervallo::Settimana:
        // Six days back and today make seven.
        da = ora.date().addDays(-6);
        break;
    case Intervallo::Mese:
        // One month back and a day on: 15 March gives 16 February. addMonths stops at a month's
        // last day, so 31 March goes to 28 February and then to 1 March.
        da = ora.date().addMonths(-1).addDays(1);
        break;
    case Intervallo::AnnoScolastico:
        // The school year starts on 1 September: October 2026 and March 2027 both give 1 September
        // 2026.
        da = QDate(ora.date().month() >= 9 ? ora.date().year() : ora.date().year() - 1, 9, 1);
        break;
    case Intervallo::Tutto:
        return {};
    }
    return {QDateTime(da, QTime(0, 0)).toMSecsSinceEpoch(), 0};
}

QString NomeIntervallo(Intervallo i)
{
    switch (i) {
    case Intervallo::Settimana:
        return QStringLiteral("Ultima settimana");
    case Intervallo::Mese:
        return QStringLiteral("Ultimo mese");
    case Intervallo::AnnoScolastico:
        return QStringLiteral("Quest'anno scolastico");
    case Intervallo::Tutto:
        break;
    }
    return QStringLiteral("Tutto");
}

// The share is kept within 0 and 1, as fromHsvF refuses a hue out of range. A share of 0.5 gives
// 60 of 360 degrees, yellow.
QColor ColoreQuota(double quota)
{
    // Light enough for black text on it; hue 0 red, 60 yellow, 120 green.
    return QColor::fromHsvF(qBound(0.0, quota, 1.0) * 120.0 / 360.0, 0.55, 0.97);
}

QColor ColoreScarso() { return QColor(0xd8, 0xd8, 0xd8); }

// The archive is kept as a plain pointer and must outlive the window. Whether the computer is tied
// to a school's server is read once, here.
Vista::Vista(registro::Archivio *archivio, std::function<void()> chiusa, ApriSchermata apri)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint),
      archivio_(archivio),
      collegato_(archivio->Collegato()),
      dati_(archivio),
      chiusa_(std::move(chiusa)),
      apri_(std::move(apri))
{
    setObjectName(QStringLiteral("VistaInsegnante"));
    setWindowTitle(Titolo);
    // The window deletes itself when closed, so it must be made with new and not deleted by
    // whoever opened it.
    setAttribute(Qt::WA_DeleteOnClose);
    aperta = this;

    // Readable from the back of a classroom, yet a table of eleven families
    // still fits a small display.
    const QSize display = Piattaforma::Display();
    // The shorter side, so that a display turned upright gets the same type: 1080 gives 31, held
    // at 28; 768 gives 22; 480 gives 14, raised to 15.
    const int lato = qMin(display.width(), display.height());
    QFont f = font();
    f.setPixelSize(qBound(15, lato / 34, 28));
    // Set before the pages are made: they measure widths and heights from this font.
    setFont(f);

    pagine_ = new QStackedWidget(this);
    // The access page is number 0 and the register number 1, the index Entra switches to.
    pagine_->addWidget(CreaAccesso());
    pagine_->addWidget(CreaRegistro());
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(pagine_);

    // Targets a finger hits: two lines of text high, or the program's own
    // target size on a touch board when that is larger.
    const int dito = qMax(LatoBersaglio(), f.pixelSize() * 2);
    // Goes over the widgets of both pages, so it must come after they are built. Buttons made
    // later, in Sezione, set this height themselves.
    for (QWidget *w : findChildren<QWidget *>())
        if (qobject_cast<QPushButton *>(w) || qobject_cast<QComboBox *>(w) || qobject_cast<QLineEdit *>(w))
            w->setMinimumHeight(dito);
    for (QListWidget *l : {classi_, alunni_})
        l->setStyleSheet(QStringLiteral("QListWidget::item { min-height: %1px; }").arg(dito * 4 / 5));

    setGeometry(QRect(QPoint(0, 0), display));
    // Comes last, since it shows, hides and focuses widgets that the access page has just made.
    PreparaAccesso();
}

Vista::~Vista() = default;

Vista *Vista::Aperta() { return aperta; }
bool Vista::Entrato() const { return entrato_; }

// Zero stands for no class; the archive gives 0 as an id only for a failure.
qint64 Vista::ClasseScelta() const { return classe_->currentIndex() >= 0 ? classe_->currentData().toLongLong() : 0; }
qint64 Vista::AlunnoScelto() const { return alunno_->currentIndex() >= 0 ? alunno_->currentData().toLongLong() : 0; }
Intervallo Vista::IntervalloScelto() const { return Intervallo(periodo_->currentData().toInt()); }

void Vista::closeEvent(QCloseEvent *e)
{
    QWidget::closeEvent(e);
    // A window can be closed a second time before it is deleted; the flag keeps the callback to
    // one call.
    if (!chiamata_) {
        chiamata_ = true;
        // An exercise chosen for a pupil takes the place of the plain closing callback, so exactly
        // one of the two runs at most.
        if (alunnoDaAprire_ && apri_)
            apri_(alunnoDaAprire_, daAprire_.schermata, daAprire_.tipo);
        else if (chiusa_)
            chiusa_();
    }
}

// --- the password -------------------------------------------------------------

QWidget *Vista::CreaAccesso()
{
    auto *pagina = new QWidget(this);
    pagina->setObjectName(QStringLiteral("accesso"));
    auto *fuori = new QVBoxLayout(pagina);
    auto *centro = new QWidget(pagina);
    // A fixed width: the wrapped texts then know their height.
    centro->setFixedWidth(qMin(Piattaforma::Display().width() - 2 * font().pixelSize(),
                               fontMetrics().averageCharWidth() * 46));
    // The free height is shared one part above and two below, which puts the form a little over
    // the middle.
    fuori->addStretch(1);
    fuori->addWidget(centro, 0, Qt::AlignHCenter);
    fuori->addStretch(2);

    auto *l = new QVBoxLayout(centro);
    auto *titolo = Etichetta(Titolo, centro);
    QFont grande = font();
    grande.setPixelSize(font().pixelSize() * 3 / 2);
    grande.setBold(true);
    titolo->setFont(grande);
    l->addWidget(titolo);
    spiegazione_ = Etichetta(QString(), centro, QStringLiteral("spiegazione"));
    l->addWidget(spiegazione_);

    // The school's register asks for the teacher's own name on its server.
    nome_ = new QLineEdit(centro);
    nome_->setObjectName(QStringLiteral("nome"));
    nome_->setAccessibleName(QStringLiteral("Nome"));
    etichettaNome_ = Etichetta(QStringLiteral("Nome"), centro);
    l->addWidget(etichettaNome_);
    l->addWidget(nome_);
    parola_ = new QLineEdit(centro);
    parola_->setObjectName(QStringLiteral("parola"));
    parola_->setEchoMode(QLineEdit::Password);
    parola_->setAccessibleName(QStringLiteral("Password"));
    l->addWidget(Etichetta(QStringLiteral("Password"), centro));
    l->addWidget(parola_);
    conferma_ = new QLineEdit(centro);
    conferma_->setObjectName(QStringLiteral("conferma"));
    conferma_->setEchoMode(QLineEdit::Password);
    conferma_->setAccessibleName(QStringLiteral("Ripeti la password"));
    etichettaConferma_ = Etichetta(QStringLiteral("Ripeti la password"), centro);
    l->addWidget(etichettaConferma_);
    l->addWidget(conferma_);

    avviso_ = Etichetta(QString(), centro, QStringLiteral("avviso"));
    avviso_->setStyleSheet(QStringLiteral("color: #a00000;"));
    // Room for two lines of warning, kept whether there is one or not: the
    // page does not jump when one appears.
    avviso_->setMinimumHeight(avviso_->fontMetrics().lineSpacing() * 2);
    // The width left for wrapped text inside the margins. heightForWidth needs it in
    // PreparaAccesso and Avvisa, before the layout has given the labels their size.
    larghezzaTesti_ = centro->width() - l->contentsMargins().left() - l->contentsMargins().right();
    l->addWidget(avviso_);

    auto *bottoni = new QHBoxLayout;
    entra_ = Bottone(QStringLiteral("Entra"), centro, QStringLiteral("entra"));
    entra_->setDefault(true);
    auto *chiudi = Bottone(QStringLiteral("Chiudi"), centro, QStringLiteral("chiudiAccesso"));
    bottoni->addWidget(entra_);
    bottoni->addStretch(1);
    bottoni->addWidget(chiudi);
    l->addLayout(bottoni);

    connect(entra_, &QPushButton::clicked, this, &Vista::ProvaParola);
    connect(chiudi, &QPushButton::clicked, this, &QWidget::close);
    // On the first time Enter goes on to the second field while that is still empty; otherwise it
    // tries the password at once.
    connect(parola_, &QLineEdit::returnPressed, this, [this] {
        if (nuova_ && conferma_->text().isEmpty())
            conferma_->setFocus();
        else
            ProvaParola();
    });
    connect(conferma_, &QLineEdit::returnPressed, this, &Vista::ProvaParola);
    // setFocus has two forms, and the one without arguments must be picked by hand.
    connect(nome_, &QLineEdit::returnPressed, parola_, qOverload<>(&QWidget::setFocus));

    // Ticks once a second to count down the wait after wrong passwords. AggiornaAttesa starts and
    // stops it.
    attesa_ = new QTimer(this);
    attesa_->setObjectName(QStringLiteral("attesa"));
    attesa_->setInterval(1000);
    connect(attesa_, &QTimer::timeout, this, &Vista::AggiornaAttesa);
    return pagina;
}

bool Vista::DellaScuola() const { return !collegato_.Vuoto(); }

// Sets the page for one of three cases: the school's register with name and password, a first
// password to choose and repeat, or the password already chosen. It fits the texts and the fields
// in sight to the case.
void Vista::PreparaAccesso()
{
    etichettaNome_->setVisible(DellaScuola());
    nome_->setVisible(DellaScuola());
    if (DellaScuola()) {
        // The computer's own password does not open the school's register.
        nuova_ = false;
        spiegazione_->setText(QStringLiteral("Questo computer usa il registro della scuola: scrivi il tuo nome e la "
                                             "tua password del registro della scuola."));
        spiegazione_->setMinimumHeight(spiegazione_->heightForWidth(larghezzaTesti_));
        etichettaConferma_->setVisible(false);
        conferma_->setVisible(false);
        entra_->setText(QStringLiteral("Entra"));
        avviso_->clear();
        nome_->setFocus();
        return;
    }
    // No stored hash means that no password has been chosen yet on this computer.
    nuova_ = archivio_->HashParola().isEmpty();
    spiegazione_->setText(nuova_ ? QStringLiteral("È la prima volta: scegli una password per il registro, "
                                                  "di almeno %1 caratteri, e scrivila due volte.")
                                       .arg(registro::LunghezzaMinimaParola)
                                 : QStringLiteral("Scrivi la password del registro."));
    // A wrapped text in a page of fixed width: its height told beforehand.
    spiegazione_->setMinimumHeight(spiegazione_->heightForWidth(larghezzaTesti_));
    etichettaConferma_->setVisible(nuova_);
    conferma_->setVisible(nuova_);
    entra_->setText(nuova_ ? QStringLiteral("Conferma") : QStringLiteral("Entra"));
    avviso_->clear();
    // The failed attempts are kept in the archive, so a wait may still be running from an earlier
    // opening of the window.
    AggiornaAttesa();
    parola_->setFocus();
}

// Blocks the password field while the wait lasts and opens it again afterwards. It is called by
// the timer, when the page is prepared and after a failed attempt.
void Vista::AggiornaAttesa()
{
    // Worked out again from the stored attempts at each call, so a late tick shows the right
    // number. A password still to be chosen has nothing to wait for.
    const int secondi = nuova_ ? 0 : registro::SecondiPrimaDelProssimo(archivio_->TentativiParola(), Piattaforma::OraUtc());
    if (secondi > 0) {
        parola_->clear();
        parola_->setEnabled(false);
        entra_->setEnabled(false);
        Avvisa(secondi == 1 ? QStringLiteral("Troppi tentativi sbagliati: aspetta 1 secondo prima di riprovare.")
                                      : QStringLiteral("Troppi tentativi sbagliati: aspetta %1 secondi prima di riprovare.")
                                            .arg(secondi));
        if (!attesa_->isActive())
            attesa_->start();
        return;
    }
    // The timer runs only during a wait, so this message appears when one has just ended and not
    // when the page first opens.
    if (attesa_->isActive()) {
        attesa_->stop();
        Avvisa(QStringLiteral("Ora puoi riprovare."));
    }
    // Enabled before taking the focus, which a disabled field cannot have.
    parola_->setEnabled(true);
    entra_->setEnabled(true);
    parola_->setFocus();
}

// Entry point for the button and for Enter. It passes on to the school's login, or saves a first
// password, or checks the one typed against the stored hash.
void Vista::ProvaParola()
{
    if (DellaScuola()) {
        ProvaScuola();
        return;
    }
    // Copied before the fields are cleared, which happens whatever the outcome: after an error the
    // teacher types again from nothing.
    const QString parola = parola_->text();
    const QString ripetuta = conferma_->text();
    parola_->clear();
    conferma_->clear();
    parola_->setFocus();
    if (nuova_) {
        if (!registro::ParolaAccettabile(parola)) {
            Avvisa(QStringLiteral("La password deve avere almeno %1 caratteri.")
                                 .arg(registro::LunghezzaMinimaParola));
            return;
        }
        if (parola != ripetuta) {
            Avvisa(QStringLiteral("Le due parole d'ordine non sono uguali: scrivile di nuovo."));
            return;
        }
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const QByteArray hash = registro::HashParola(parola);
        QString errore;
        // An empty hash counts as a failure and is not saved; errore is then still empty, and the
        // general message below is shown.
        const bool salvata = !hash.isEmpty() && archivio_->SalvaHashParola(hash, &errore);
        QApplication::restoreOverrideCursor();
        if (!salvata) {
            Avvisa(errore.isEmpty() ? QStringLiteral("Non riesco a salvare la password.") : errore);
            return;
        }
        Entra();
        return;
    }
    registro::Tentativi t = archivio_->TentativiParola();
    const qint64 adesso = Piattaforma::OraUtc();
    // Checked again here against the archive, before the password is looked at; an attempt made
    // during the wait is not counted.
    if (registro::SecondiPrimaDelProssimo(t, adesso) > 0) {
        AggiornaAttesa();
        return;
    }
    // An empty field is not a wrong password and does not add to the count.
    if (parola.isEmpty())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool giusta = registro::ParolaGiusta(archivio_->HashParola(), parola);
    QApplication::restoreOverrideCursor();
    if (giusta) {
        // The count is written back to zero only when there is something to clear.
        if (t.errati)
            archivio_->SalvaTentativiParola({});
        Entra();
        return;
    }
    // Saved at once with its time, so the count survives closing the window.
    ++t.errati;
    t.ultimo = adesso;
    archivio_->SalvaTentativiParola(t);
    Avvisa(QStringLiteral("La password non è giusta."));
    // Not each wrong attempt brings a wait; when this one does, the field is blocked and the
    // countdown takes the place of the message.
    if (registro::SecondiPrimaDelProssimo(t, adesso) > 0)
        AggiornaAttesa();
}

// A warning wrapped in the fixed width takes the height it needs: the
// server's words may run to several lines.
void Vista::Avvisa(const QString &testo)
{
    avviso_->setText(testo);
    // Never under two lines, the room kept when the page was made, and more when the text needs
    // it.
    avviso_->setMinimumHeight(qMax(avviso_->fontMetrics().lineSpacing() * 2, avviso_->heightForWidth(larghezzaTesti_)));
}

// Logs in to the school's server with the teacher's own name. On failure the name stays in its
// field and the password has to be typed again.
void Vista::ProvaScuola()
{
    const QString nome = nome_->text().trimmed();
    const QString parola = parola_->text();
    parola_->clear();
    if (nome.isEmpty() || parola.isEmpty()) {
        Avvisa(QStringLiteral("Scrivi il tuo nome e la tua password del registro della scuola."));
        (nome.isEmpty() ? nome_ : parola_)->setFocus();
        return;
    }
    parola_->setFocus();
    registro::Server server;
    QString errore;
    // Reads the stored address and the ssl mode into a Server; a value it cannot use ends the
    // login here, before a connection is tried.
    if (!registro::LeggiServer(collegato_.server, collegato_.sslmode, &server, &errore)) {
        Avvisa(errore);
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    std::unique_ptr<registro::ArchivioScuola> scuola = registro::ArchivioScuola::Apri(server, nome, parola, &errore);
    QApplication::restoreOverrideCursor();
    if (!scuola) {
        Avvisa(errore);
        return;
    }
    // scuola_ owns the connection and dati_ only points to it. From here on the window reads and
    // changes the school's register, so scuola_ must not be released while dati_ is in use.
    scuola_ = std::move(scuola);
    dati_ = scuola_.get();
    stato_->setText(QStringLiteral("Registro della scuola, come %1").arg(nome));
    Entra();
}

// On the school's server: says when it stops answering, and reads everything
// again once it answers.
void Vista::SegnalaServer()
{
    // The local archive has no server to report on.
    if (!scuola_)
        return;
    // Opened again if it was dropped, as any page would.
    scuola_->ConnessioneLettura();
    // Nothing to do unless the state has changed since the last call.
    if (scuola_->InLinea() == inLinea_)
        return;
    // Turned before the reload below: that one ends in AggiornaScheda, which calls this method
    // again, and the inner call must find the new state or it would reload without end.
    inLinea_ = !inLinea_;
    if (inLinea_) {
        stato_->setText(QStringLiteral("Registro della scuola, come %1").arg(nome_->text().trimmed()));
        // The lists and pages read while it was away are empty.
        RicaricaClassi(0);
        return;
    }
    stato_->setText(QStringLiteral("Il server del registro della scuola non risponde: le pagine restano vuote finché "
                                   "non torna."));
}

void Vista::Entra()
{
    // Must be set before the classes are loaded: until then AggiornaScheda returns without reading
    // anything.
    entrato_ = true;
    avviso_->clear();
    pagine_->setCurrentIndex(1);
    RicaricaClassi(0);
    // With no class there is nothing to show in the other tabs, so the register opens where one
    // can be added.
    if (!classe_->count())
        schede_->setCurrentWidget(paginaGestione_);
    schede_->currentWidget()->setFocus();
}

// --- the register's pages -------------------------------------------------------

QSqlDatabase Vista::Db() const { return QSqlDatabase::database(dati_->ConnessioneLettura()); }

// Builds the bar of choices, the buttons and the four tabs. The tabs are made before the
// connections, because the handlers touch widgets of more than one of them.
QWidget *Vista::CreaRegistro()
{
    auto *pagina = new QWidget(this);
    pagina->setObjectName(QStringLiteral("registro"));
    auto *l = new QVBoxLayout(pagina);

    auto *scelte = new QHBoxLayout;
    classe_ = NuovaScelta(pagina, QStringLiteral("classe"), QStringLiteral("Classe"), 6);
    periodo_ = new QComboBox(pagina);
    periodo_->setObjectName(QStringLiteral("periodo"));
    periodo_->setAccessibleName(QStringLiteral("Periodo"));
    // The number of the choice is kept as data, and IntervalloScelto turns it back.
    for (Intervallo i : {Intervallo::Settimana, Intervallo::Mese, Intervallo::AnnoScolastico, Intervallo::Tutto})
        periodo_->addItem(NomeIntervallo(i), int(i));
    // The school year is the first choice. It is set before the signal is connected, so nothing is
    // read yet.
    periodo_->setCurrentIndex(periodo_->findData(int(Intervallo::AnnoScolastico)));
    scelte->addWidget(Etichetta(QStringLiteral("Classe:"), pagina));
    scelte->addWidget(classe_, 2);
    scelte->addSpacing(font().pixelSize());
    scelte->addWidget(Etichetta(QStringLiteral("Periodo:"), pagina));
    scelte->addWidget(periodo_, 2);
    scelte->addStretch(1);
    l->addLayout(scelte);

    auto *azioni = new QHBoxLayout;
    esporta_ = Bottone(QStringLiteral("Esporta…"), pagina, QStringLiteral("esporta"));
    schedaPdf_ = Bottone(QStringLiteral("Scheda PDF…"), pagina, QStringLiteral("schedaPdf"));
    stato_ = Etichetta(QString(), pagina, QStringLiteral("stato"));
    stato_->setWordWrap(false);
    // The label takes the width that is left and asks for none, so a long file name or message
    // does not push the window wider.
    stato_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto *chiudi = Bottone(QStringLiteral("Chiudi"), pagina, QStringLiteral("chiudi"));
    azioni->addWidget(esporta_);
    azioni->addWidget(schedaPdf_);
    azioni->addWidget(stato_, 1);
    azioni->addWidget(chiudi);
    l->addLayout(azioni);

    schede_ = new QTabWidget(pagina);
    schede_->setObjectName(QStringLiteral("schede"));
    schede_->setDocumentMode(true);
    paginaClasse_ = CreaPaginaClasse();
    paginaAlunno_ = CreaPaginaAlunno();
    paginaSchermata_ = CreaPaginaSchermata();
    paginaGestione_ = CreaPaginaGestione();
    // The order counts: AggiornaScheda picks what to read by the index, 0 the class, 1 the pupil,
    // 2 the screen, and keeps its memory by the same index.
    schede_->addTab(paginaClasse_, QStringLiteral("La classe"));
    schede_->addTab(paginaAlunno_, QStringLiteral("Un alunno"));
    schede_->addTab(paginaSchermata_, QStringLiteral("Una schermata"));
    schede_->addTab(paginaGestione_, QStringLiteral("Classi e alunni"));
    l->addWidget(schede_, 1);

    // The class chosen above is chosen in the managing tab's list as well, and its pupils are
    // loaded. That in turn clears what the tabs remember and fills the one in sight.
    connect(classe_, &QComboBox::currentIndexChanged, this, [this] {
        const qint64 c = ClasseScelta();
        for (int i = 0; i < classi_->count(); ++i)
            if (classi_->item(i)->data(Qt::UserRole).toLongLong() == c && classi_->currentRow() != i) {
                // Without this the list would report the change and set the combo box in its turn.
                const QSignalBlocker b(classi_);
                classi_->setCurrentRow(i);
                nomeClasse_->setText(classi_->item(i)->text());
            }
        RicaricaAlunni(0);
    });
    // The period and the tab lead to the same method, which reads again only if the choices differ
    // from those the tab was filled for.
    connect(periodo_, &QComboBox::currentIndexChanged, this, &Vista::AggiornaScheda);
    connect(schede_, &QTabWidget::currentChanged, this, &Vista::AggiornaScheda);
    connect(esporta_, &QPushButton::clicked, this, &Vista::Esporta);
    connect(schedaPdf_, &QPushButton::clicked, this, &Vista::SchedaPdf);
    connect(chiudi, &QPushButton::clicked, this, &QWidget::close);
    return pagina;
}

QWidget *Vista::CreaPaginaClasse()
{
    auto *pagina = new QWidget(this);
    pagina->setObjectName(QStringLiteral("paginaClasse"));
    auto *l = new QVBoxLayout(pagina);
    vuota_ = Etichetta(QString(), pagina, QStringLiteral("vuota"));
    l->addWidget(vuota_);
    // The pupils who think alike, for a lesson to a group of them.
    auto *filtro = new QHBoxLayout;
    filtro_ = NuovaScelta(pagina, QStringLiteral("filtro"), QStringLiteral("Come ragiona"), 10);
    ImpostaToolTip(filtro_, QStringLiteral("Mostra solo gli alunni che ragionano in un modo: un gruppo per la stessa "
                                           "lezione. ")
                                + GiorniDellaDiagnosi);
    filtrati_ = Etichetta(QString(), pagina, QStringLiteral("filtrati"));
    filtrati_->setWordWrap(false);
    filtro->addWidget(Etichetta(QStringLiteral("Come ragiona:"), pagina));
    filtro->addWidget(filtro_);
    filtro->addWidget(filtrati_, 1);
    l->addLayout(filtro);
    QStringList colonne;
    for (registro::Famiglia f : registro::TutteLeFamiglie)
        colonne << DueRighe(registro::NomeFamiglia(f));
    colonne << QStringLiteral("Come ragiona");
    tabella_ = NuovaTabella(pagina, QStringLiteral("tabella"), colonne);
    // The labels given by NuovaTabella belong to the table's model and stay when the header is
    // replaced. The replacement comes before the header is set up, or those settings would go with
    // the old one.
    tabella_->setHorizontalHeader(new IntestazioneRitta(tabella_));
    // Only the place on the screen changes: item and setColumnWidth go on using ColonnaRagiona,
    // the column after the families.
    tabella_->horizontalHeader()->moveSection(ColonnaRagiona, 0);
    tabella_->horizontalHeaderItem(ColonnaRagiona)
        ->setToolTip(ToolTipInChiaro(QStringLiteral("Come confronta i numeri decimali. ") + GiorniDellaDiagnosi));
    // A little smaller than the rest: more pupils and families in sight.
    QFont celle = font();
    celle.setPixelSize(qMax(14, font().pixelSize() * 4 / 5));
    tabella_->setFont(celle);
    QFont piccolo = font();
    piccolo.setPixelSize(qMax(13, font().pixelSize() * 4 / 5));
    tabella_->horizontalHeader()->setFont(piccolo);
    const QFontMetrics misure(celle);
    // The pupils' names stay in sight while the families scroll past them.
    QHeaderView *nomi = tabella_->verticalHeader();
    // Hidden by NuovaTabella; here it holds the pupils' names and, as data, their ids.
    nomi->setVisible(true);
    nomi->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    nomi->setSectionResizeMode(QHeaderView::Fixed);
    // Two lines of text, percentage and count, with a third of a line to spare.
    nomi->setDefaultSectionSize(misure.lineSpacing() * 2 + misure.height() / 3);
    nomi->setMaximumWidth(Piattaforma::Display().width() / 4);
    nomi->setSectionsClickable(true);
    nomi->setHighlightSections(true);
    nomi->setTextElideMode(Qt::ElideRight);
    // A cell is not cut short with an ellipsis, which would hide the count or part of the
    // percentage.
    tabella_->setTextElideMode(Qt::ElideNone);
    l->addWidget(tabella_, 1);
    l->addWidget(Etichetta(QStringLiteral("Ogni casella: la parte di risposte giuste e, tra parentesi, quante risposte. "
                                          "Dal rosso (poche giuste) al verde (tutte giuste); grigia con meno di %1 "
                                          "risposte. «Come ragiona»: come confronta i numeri decimali negli ultimi %2 giorni, "
                                          "— se le risposte sono ancora poche. Scegli un alunno per vederne "
                                          "l'andamento.")
                               .arg(registro::MinimoRisposte)
                               .arg(registro::GiorniDiagnosi),
                           pagina));
    // Opens the pupil of a row by the id kept in the row's header. The signals for cells also give
    // a column, which the function does not take and Qt drops.
    auto apri = [this](int riga) {
        if (QTableWidgetItem *v = tabella_->verticalHeaderItem(riga))
            MostraAlunno(v->data(Qt::UserRole).toLongLong());
    };
    // For the table's changes of size, on which eventFilter spreads the columns again.
    tabella_->installEventFilter(this);
    connect(tabella_, &QTableWidget::cellClicked, this, apri);
    connect(tabella_, &QTableWidget::cellActivated, this, apri);
    connect(nomi, &QHeaderView::sectionClicked, this, apri);
    connect(filtro_, &QComboBox::currentIndexChanged, this, &Vista::Filtra);
    return pagina;
}

// Builds the pupil's tab as one scrolling page, with the diagnosis above the chart, the time and
// the latest wrong answers. The contents arrive in AggiornaAlunno.
QWidget *Vista::CreaPaginaAlunno()
{
    auto *pagina = new QWidget(this);
    pagina->setObjectName(QStringLiteral("paginaAlunno"));
    auto *l = new QVBoxLayout(pagina);
    auto *scelta = new QHBoxLayout;
    alunno_ = NuovaScelta(pagina, QStringLiteral("alunno"), QStringLiteral("Alunno"), 12);
    scelta->addWidget(Etichetta(QStringLiteral("Alunno:"), pagina));
    scelta->addWidget(alunno_, 1);
    l->addLayout(scelta);

    auto *scorre = new QScrollArea(pagina);
    // The inner page follows the width of the scroll area, so that only its height needs
    // scrolling.
    scorre->setWidgetResizable(true);
    scorre->setFrameShape(QFrame::NoFrame);
    QScroller::grabGesture(scorre->viewport(), QScroller::TouchGesture);
    auto *dentro = new QWidget(scorre);
    auto *d = new QVBoxLayout(dentro);
    d->setContentsMargins(0, 0, 0, 0);
    // What the pupil thinks comes first: what the teacher acts on.
    diagnosi_ = new QWidget(dentro);
    diagnosi_->setObjectName(QStringLiteral("diagnosi"));
    // Stays empty here; AggiornaDiagnosi takes this layout and fills it anew for each pupil.
    auto *sezioni = new QVBoxLayout(diagnosi_);
    sezioni->setContentsMargins(0, 0, 0, 0);
    d->addWidget(diagnosi_);
    // Made with its chart: a view made without one makes a chart of its own,
    // which a chart set later leaves to nobody.
    grafico_ = new QChartView(CreaGrafico({}, font().pixelSize()), dentro);
    grafico_->setObjectName(QStringLiteral("grafico"));
    grafico_->setRenderHint(QPainter::Antialiasing);
    grafico_->setMinimumHeight(qMax(240, font().pixelSize() * 14));
    d->addWidget(grafico_, 3);
    tempo_ = Etichetta(QString(), dentro, QStringLiteral("tempo"));
    d->addWidget(tempo_);
    d->addWidget(Etichetta(QStringLiteral("Ultime risposte sbagliate"), dentro));
    errori_ = NuovaTabella(dentro, QStringLiteral("errori"),
                           {QStringLiteral("Data"), QStringLiteral("Schermata"), QStringLiteral("Esercizio"),
                            QStringLiteral("Attesa"), QStringLiteral("Risposta data")});
    errori_->setMinimumHeight(font().pixelSize() * 9);
    // The exercise's text, column 2, takes the width the others leave.
    for (int i = 0; i < errori_->columnCount(); ++i)
        errori_->horizontalHeader()->setSectionResizeMode(i, i == 2 ? QHeaderView::Stretch : QHeaderView::ResizeToContents);
    d->addWidget(errori_, 2);
    scorre->setWidget(dentro);
    l->addWidget(scorre, 1);

    connect(alunno_, &QComboBox::currentIndexChanged, this, &Vista::AggiornaScheda);
    return pagina;
}

QWidget *Vista::CreaPaginaSchermata()
{
    auto *pagina = new QWidget(this);
    pagina->setObjectName(QStringLiteral("paginaSchermata"));
    auto *l = new QVBoxLayout(pagina);
    auto *scelta = new QHBoxLayout;
    // The width depends on a number of characters and not on the longest title, which could be
    // wider than the display.
    schermata_ = NuovaScelta(pagina, QStringLiteral("schermata"), QStringLiteral("Schermata"), 16,
                             QComboBox::AdjustToMinimumContentsLengthWithIcon);
    scelta->addWidget(Etichetta(QStringLiteral("Schermata:"), pagina));
    scelta->addWidget(schermata_, 1);
    l->addLayout(scelta);
    l->addWidget(Etichetta(QStringLiteral("Gli esercizi che la classe sbaglia di più, dal più sbagliato."), pagina));
    sbagliati_ = NuovaTabella(pagina, QStringLiteral("sbagliati"),
                              {QStringLiteral("Esercizio"), QStringLiteral("Attesa"), QStringLiteral("Sbagliate")});
    for (int i = 0; i < sbagliati_->columnCount(); ++i)
        sbagliati_->horizontalHeader()->setSectionResizeMode(i, i == 0 ? QHeaderView::Stretch : QHeaderView::ResizeToContents);
    l->addWidget(sbagliati_, 1);
    connect(schermata_, &QComboBox::currentIndexChanged, this, &Vista::AggiornaSbagliati);
    return pagina;
}

QWidget *Vista::CreaPaginaGestione()
{
    auto *pagina = new QWidget(this);
    pagina->setObjectName(QStringLiteral("paginaGestione"));
    // Side by side on a wide display, one above the other on a tall one.
    const QSize display = Piattaforma::Display();
    QBoxLayout *l = display.width() >= display.height() ? static_cast<QBoxLayout *>(new QHBoxLayout(pagina))
                                                        : new QVBoxLayout(pagina);
    // Makes one column with its list, name field and three buttons, and hands list and field back
    // through the two pointers. It runs once for the classes and once for the pupils.
    auto colonna = [&](const QString &titolo, const QString &lista, const QString &oggetto, QListWidget **elenco,
                       QLineEdit **casella, const QString &segnaposto) {
        auto *c = new QVBoxLayout;
        c->addWidget(Etichetta(titolo, pagina));
        *elenco = new QListWidget(pagina);
        (*elenco)->setObjectName(lista);
        (*elenco)->setAccessibleName(titolo);
        QScroller::grabGesture((*elenco)->viewport(), QScroller::TouchGesture);
        c->addWidget(*elenco, 1);
        *casella = new QLineEdit(pagina);
        (*casella)->setObjectName(QStringLiteral("nome") + oggetto);
        (*casella)->setPlaceholderText(segnaposto);
        (*casella)->setAccessibleName(segnaposto);
        (*casella)->setMaxLength(100);
        c->addWidget(*casella);
        auto *b = new QHBoxLayout;
        for (const QString &azione : {QStringLiteral("Aggiungi"), QStringLiteral("Rinomina"), QStringLiteral("Rimuovi")}) {
            // The object name is the action in small letters and the thing it acts on, as
            // "aggiungiClasse"; the connections below look the buttons up by these names, so both
            // must change together.
            QPushButton *bottone = Bottone(azione, pagina, azione.toLower() + oggetto);
            bottone->setAccessibleName(azione + QLatin1Char(' ') + oggetto.toLower());
            b->addWidget(bottone);
        }
        c->addLayout(b);
        l->addLayout(c, 1);
    };
    colonna(QStringLiteral("Classi"), QStringLiteral("classi"), QStringLiteral("Classe"), &classi_, &nomeClasse_,
            QStringLiteral("Nome della classe"));
    colonna(QStringLiteral("Alunni della classe"), QStringLiteral("alunni"), QStringLiteral("Alunno"), &alunni_,
            &nomeAlunno_, QStringLiteral("Nome e cognome dell'alunno"));
    auto trova = [pagina](const QString &n) { return pagina->findChild<QPushButton *>(n); };

    connect(trova(QStringLiteral("aggiungiClasse")), &QPushButton::clicked, this, &Vista::AggiungiClasse);
    connect(trova(QStringLiteral("rinominaClasse")), &QPushButton::clicked, this, &Vista::RinominaClasse);
    connect(trova(QStringLiteral("rimuoviClasse")), &QPushButton::clicked, this, &Vista::RimuoviClasse);
    connect(trova(QStringLiteral("aggiungiAlunno")), &QPushButton::clicked, this, &Vista::AggiungiAlunno);
    connect(trova(QStringLiteral("rinominaAlunno")), &QPushButton::clicked, this, &Vista::RinominaAlunno);
    connect(trova(QStringLiteral("rimuoviAlunno")), &QPushButton::clicked, this, &Vista::RimuoviAlunno);
    connect(nomeAlunno_, &QLineEdit::returnPressed, this, &Vista::AggiungiAlunno);
    connect(nomeClasse_, &QLineEdit::returnPressed, this, &Vista::AggiungiClasse);
    // Choosing a class here chooses it in the combo box above, which loads its pupils. The combo
    // box finds this row already current and does not answer back.
    connect(classi_, &QListWidget::currentRowChanged, this, [this](int riga) {
        // The row is -1 when nothing is selected, and there is no item to read then.
        if (riga < 0)
            return;
        nomeClasse_->setText(classi_->item(riga)->text());
        const int i = classe_->findData(classi_->item(riga)->data(Qt::UserRole));
        if (i >= 0)
            classe_->setCurrentIndex(i);
    });
    // Only fills the name field for a change of name; the pupil shown in the other tab stays as it
    // is.
    connect(alunni_, &QListWidget::currentRowChanged, this, [this](int riga) {
        if (riga >= 0)
            nomeAlunno_->setText(alunni_->item(riga)->text());
    });
    return pagina;
}

// Fills the combo box and the list from the archive. With scegli 0 the class chosen until now is
// kept, if it is still there; otherwise the first is taken.
void Vista::RicaricaClassi(qint64 scegli)
{
    // Read before the lists are cleared, which would lose it.
    const qint64 prima = scegli ? scegli : ClasseScelta();
    const QList<registro::Classe> classi = dati_->Classi();
    {
        // Clearing and filling would send a signal at several steps, each loading pupils; the one
        // load needed comes after the block.
        const QSignalBlocker b1(classe_), b2(classi_);
        classe_->clear();
        classi_->clear();
        for (const registro::Classe &c : classi) {
            classe_->addItem(c.nome, c.id);
            auto *v = new QListWidgetItem(c.nome, classi_);
            v->setData(Qt::UserRole, c.id);
        }
        // findData gives -1 for a class that is gone, and the first takes its place.
        const int i = qMax(0, classe_->findData(prima));
        if (classe_->count()) {
            classe_->setCurrentIndex(i);
            classi_->setCurrentRow(i);
            nomeClasse_->setText(classi_->item(i)->text());
        } else {
            nomeClasse_->clear();
        }
    }
    // Called by hand because the signals were held back; it also goes on to refresh the tab in
    // sight.
    RicaricaAlunni(0);
}

// Fills the pupils of the chosen class in both lists, keeping the order of the two equal so that
// one index serves for both.
void Vista::RicaricaAlunni(qint64 scegli)
{
    const qint64 classe = ClasseScelta();
    const qint64 prima = scegli ? scegli : AlunnoScelto();
    const QList<registro::Alunno> alunni = classe ? dati_->Alunni(classe) : QList<registro::Alunno>();
    {
        const QSignalBlocker b1(alunno_), b2(alunni_);
        alunno_->clear();
        alunni_->clear();
        for (const registro::Alunno &a : alunni) {
            alunno_->addItem(a.nome, a.id);
            auto *v = new QListWidgetItem(a.nome, alunni_);
            v->setData(Qt::UserRole, a.id);
        }
        // The wanted pupil, else the first, else -1 in a class without pupils; an index of -1
        // leaves both lists with no choice.
        int i = alunno_->findData(prima);
        if (i < 0 && !alunni.isEmpty())
            i = 0;
        alunno_->setCurrentIndex(i);
        alunni_->setCurrentRow(i);
        nomeAlunno_->setText(i >= 0 ? alunni_->item(i)->text() : QString());
    }
    // Names or pupils may have changed while the ids of the choices are the same, so what the tabs
    // remember no longer holds.
    Invalida();
}

void Vista::Invalida()
{
    // Not 0, which stands for no class: -1 equals no choice and makes AggiornaClasse renew the
    // diagnosis.
    classeDiagnosi_ = -1;
    for (QString &m : mostrato_)
        m.clear();
    // Reads the tab in sight now; the others find their memory empty when they are opened.
    AggiornaScheda();
}

void Vista::MostraAlunno(qint64 alunno)
{
    const int i = alunno_->findData(alunno);
    if (i < 0)
        return;
    // This and the change of tab may each call AggiornaScheda. The pupil is chosen first, so the
    // tab opens with the right one, and the last call finds nothing left to read.
    alunno_->setCurrentIndex(i);
    schede_->setCurrentWidget(paginaAlunno_);
    AggiornaScheda();
}

// The one place from which the tabs are filled. It also sets the two export buttons for the tab in
// sight, even when nothing has to be read again.
void Vista::AggiornaScheda()
{
    if (!entrato_)
        return;
    const int scheda = schede_->currentIndex();
    // Names the choices a tab depends on. The pupil counts in the pupil's tab alone: class 4 with
    // pupil 17 ends in "/17" there and in "/0" in the others, so choosing a pupil does not read
    // the class table again.
    const QString chiave = QStringLiteral("%1/%2/%3")
                               .arg(ClasseScelta())
                               .arg(int(IntervalloScelto()))
                               .arg(scheda == 1 ? AlunnoScelto() : 0);
    const bool alunno = schede_->currentWidget() == paginaAlunno_;
    schedaPdf_->setEnabled(alunno && AlunnoScelto());
    esporta_->setEnabled(alunno ? AlunnoScelto() != 0 : ClasseScelta() != 0);
    ImpostaToolTip(esporta_,
                   alunno ? QStringLiteral("Le risposte di %1, nel periodo scelto, in un file CSV").arg(alunno_->currentText())
                          : QStringLiteral("Le risposte della classe %1, nel periodo scelto, in un file CSV")
                                .arg(classe_->currentText()));
    ImpostaToolTip(schedaPdf_, alunno ? QStringLiteral("La scheda di %1 per i genitori, in PDF").arg(alunno_->currentText())
                                      : QStringLiteral("Scegli prima un alunno"));
    // The index is -1 when no tab is current, and must be tested before it is used on mostrato_.
    if (scheda < 0 || mostrato_[scheda] == chiave) {
        SegnalaServer();
        return;
    }
    // Noted before reading, so that a call arriving from within finds the tab already taken care
    // of.
    mostrato_[scheda] = chiave;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    switch (scheda) {
    case 0:
        AggiornaClasse();
        break;
    case 1:
        AggiornaAlunno();
        break;
    case 2:
        AggiornaSchermate();
        break;
    // The managing tab is filled by RicaricaClassi and RicaricaAlunni and has nothing to read
    // here.
    default:
        break;
    }
    QApplication::restoreOverrideCursor();
    // Comes after the reading: if the server has just come back, the pages are read again from the
    // start.
    SegnalaServer();
}

// Fills the table in two passes, the families of the chosen period and then the way of thinking,
// and afterwards measures the columns and rebuilds the filter.
void Vista::AggiornaClasse()
{
    const qint64 classe = ClasseScelta();
    QSqlDatabase db = Db();
    const QList<registro::RigaClasse> righe =
        classe ? registro::TabellaClasse(db, classe, PeriodoDi(IntervalloScelto(), Piattaforma::OraUtc()))
               : QList<registro::RigaClasse>();
    const QFontMetrics misure(tabella_->verticalHeader()->font());
    // The header's greatest width less one text height as margin: the room a name has before it is
    // cut.
    const int largo = tabella_->verticalHeader()->maximumWidth() - misure.height();
    // Keeps the table from being drawn cell by cell; it is turned on again once the columns have
    // their widths.
    tabella_->setUpdatesEnabled(false);
    tabella_->clearContents();
    tabella_->setRowCount(int(righe.size()));
    for (int r = 0; r < righe.size(); ++r) {
        const registro::RigaClasse &riga = righe[r];
        // A long name cut short with an ellipsis; the tool tip has it whole.
        QTableWidgetItem *nome = Voce(misure.elidedText(riga.alunno.nome, Qt::ElideRight, largo));
        // The id a click on the row goes by, read in the page's apri.
        nome->setData(Qt::UserRole, riga.alunno.id);
        nome->setToolTip(ToolTipInChiaro(riga.alunno.nome));
        tabella_->setVerticalHeaderItem(r, nome);
        for (int i = 0; i < registro::NumeroFamiglie; ++i) {
            const registro::Conteggio &c = riga.famiglie[i];
            QTableWidgetItem *v = Voce(TestoCella(c), Qt::AlignCenter);
            // The same limit as in TestoCella, so a cell with a dash is also a grey one.
            const bool scarsa = c.risposte < registro::MinimoRisposte;
            v->setBackground(scarsa ? ColoreScarso() : ColoreQuota(c.Quota()));
            // The backgrounds are light, and a dark theme's pale text would be lost on them.
            v->setForeground(Qt::black);
            v->setData(Qt::UserRole, riga.alunno.id);
            v->setToolTip(ToolTipInChiaro(QStringLiteral("%1 — %2\n%3")
                                                .arg(riga.alunno.nome,
                                                     registro::NomeFamiglia(registro::TutteLeFamiglie[i]),
                                                     DettaglioCella(c))));
            tabella_->setItem(r, i, v);
        }
    }
    // The diagnosis over its own days, whatever the period of the families:
    // read again for another class, not for another period.
    if (classe != classeDiagnosi_) {
        diagnosiClasse_ =
            classe ? registro::DiagnosiClasse(db, classe, Piattaforma::OraUtc()) : QList<registro::DiagnosiAlunno>();
        // Noted for the class just read, 0 included; Invalida sets it back to -1.
        classeDiagnosi_ = classe;
    }
    // The pointers lead into diagnosiClasse_, so the list must not change while this table is in
    // use.
    QHash<qint64, const registro::DiagnosiAlunno *> diagnosiDi;
    for (const registro::DiagnosiAlunno &d : std::as_const(diagnosiClasse_))
        diagnosiDi.insert(d.alunno.id, &d);
    QList<int> gruppi, schemi;
    for (int r = 0; r < righe.size(); ++r) {
        const registro::RigaClasse &riga = righe[r];
        // Null for a pupil without an entry in the diagnosis, who is then treated as having too
        // few answers.
        const registro::DiagnosiAlunno *d = diagnosiDi.value(riga.alunno.id);
        const registro::Ragionamento ragionamento = d ? d->confronti.ragionamento : registro::Ragionamento::PocheRisposte;
        QTableWidgetItem *v = Voce(TestoRagionamento(ragionamento));
        v->setData(Qt::UserRole, riga.alunno.id);
        const int gruppo = int(registro::Gruppo(ragionamento));
        v->setData(RuoloGruppo, gruppo);
        if (!gruppi.contains(gruppo))
            gruppi << gruppo;
        // The same pattern can be found in more than one exercise; here it counts once, and in
        // schemi once for the class.
        QVariantList suoi;
        QStringList nomiSchemi;
        if (d)
            for (const registro::SchemaTrovato &s : d->schemi)
                if (!suoi.contains(int(s.schema))) {
                    suoi << int(s.schema);
                    nomiSchemi << registro::NomeSchema(s.schema);
                    if (!schemi.contains(int(s.schema)))
                        schemi << int(s.schema);
                }
        // Kept as a list of numbers, in which Filtra looks for the chosen pattern.
        v->setData(RuoloSchemi, suoi);
        QString suggerimento = QStringLiteral("%1 — %2").arg(riga.alunno.nome, registro::NomeRagionamento(ragionamento));
        if (d) {
            suggerimento += QLatin1Char('\n') + registro::Spiegazione(d->confronti);
            // With too few answers the number they rest on is left out of the tool tip.
            if (ragionamento != registro::Ragionamento::PocheRisposte)
                suggerimento += QLatin1Char('\n') + BaseDi(d->confronti.Risposte()) + QLatin1Char('.');
        }
        if (!nomiSchemi.isEmpty())
            suggerimento += QStringLiteral("\nAltri errori ricorrenti: %1.").arg(nomiSchemi.join(QStringLiteral("; ")));
        v->setToolTip(ToolTipInChiaro(suggerimento + QLatin1Char('\n') + GiorniDellaDiagnosi));
        tabella_->setItem(r, ColonnaRagiona, v);
    }
    // Gives each column the width of its contents, from which the needed widths are taken below.
    tabella_->resizeColumnsToContents();
    // The way of thinking over two lines at most, as the families' names: the
    // families keep their room beside it.
    const QFontMetrics celle(tabella_->font());
    // Two widths are measured, the text on one line and broken over two, each with a text height
    // as margin; AdattaColonne chooses between them when it knows the room.
    ragionaDueRighe_ = ragionaUnaRiga_ = 0;
    for (int r = 0; r < tabella_->rowCount(); ++r) {
        const QString testo = tabella_->item(r, ColonnaRagiona)->text();
        ragionaUnaRiga_ = qMax(ragionaUnaRiga_, celle.horizontalAdvance(testo) + celle.height());
        for (const QString &riga : DueRighe(testo).split(QLatin1Char('\n')))
            ragionaDueRighe_ = qMax(ragionaDueRighe_, celle.horizontalAdvance(riga) + celle.height());
    }
    // The widest family sets the least width for them all.
    larghezzaColonna_ = 0;
    for (int i = 0; i < registro::NumeroFamiglie; ++i)
        larghezzaColonna_ = qMax(larghezzaColonna_, tabella_->columnWidth(i));
    AdattaColonne();
    tabella_->setUpdatesEnabled(true);
    // The filter offers the ways of thinking and the patterns of this class.
    {
        // The choice is remembered by its data and not by its place, since another class can offer
        // other entries.
        const QString prima = filtro_->currentData().toString();
        const QSignalBlocker b(filtro_);
        filtro_->clear();
        filtro_->addItem(QStringLiteral("Tutti"), QString());
        std::sort(gruppi.begin(), gruppi.end());
        for (int g : gruppi)
            filtro_->addItem(registro::NomeRagionamento(registro::Ragionamento(g)), QStringLiteral("r%1").arg(g));
        std::sort(schemi.begin(), schemi.end());
        for (int s : schemi)
            filtro_->addItem(registro::NomeSchema(registro::Schema(s)), QStringLiteral("s%1").arg(s));
        // A choice this class does not offer gives -1, and the filter falls back to "Tutti".
        filtro_->setCurrentIndex(qMax(0, filtro_->findData(prima)));
    }
    // Called by hand, the filter's signals having been held back; it also shows rows again that an
    // earlier choice had hidden.
    Filtra();
    vuota_->setVisible(righe.isEmpty());
    vuota_->setText(!classe ? QStringLiteral("Non ci sono ancora classi: aggiungile in «Classi e alunni».")
                            : QStringLiteral("Questa classe non ha ancora alunni: aggiungili in «Classi e alunni»."));
}

// Called after the table is filled and whenever its size changes. Before the first filling
// larghezzaColonna_ is 0 and there is nothing to share out.
void Vista::AdattaColonne()
{
    // One width for every family, a regular grid read down and across; wider
    // when the display has room, up to twice what the cells need.
    if (!larghezzaColonna_)
        return;
    // The room left of the names and of a scroll bar, shown or soon shown;
    // the way of thinking on one line when the families still have theirs.
    const int barra = tabella_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, tabella_);
    const int resta = tabella_->width() - tabella_->verticalHeader()->sizeHint().width() - 2 * tabella_->frameWidth() - barra;
    if (ragionaDueRighe_)
        tabella_->setColumnWidth(ColonnaRagiona,
                                 resta - ragionaUnaRiga_ >= registro::NumeroFamiglie * larghezzaColonna_ ? ragionaUnaRiga_
                                                                                                         : ragionaDueRighe_);
    // An equal part of what is left beside the way of thinking; it is negative or small on a
    // narrow display.
    const int libera = (resta - tabella_->columnWidth(ColonnaRagiona)) / registro::NumeroFamiglie;
    // With cells that need 50, a part of 70 gives 70, one of 130 is held at 100, and one of 30 is
    // raised to 50, and the table then scrolls sideways.
    const int larghezza = qBound(larghezzaColonna_, libera, larghezzaColonna_ * 2);
    for (int i = 0; i < registro::NumeroFamiglie; ++i)
        tabella_->setColumnWidth(i, larghezza);
}

// The filter's data is empty for everybody, "r" and a number for a group, or "s" and a number for
// a pattern. Rows are hidden and not removed, so their numbers and the ids in the headers still
// match.
void Vista::Filtra()
{
    const QString scelto = filtro_->currentData().toString();
    // For the empty choice this is 0 and goes unused.
    const int valore = scelto.mid(1).toInt();
    int mostrate = 0;
    for (int r = 0; r < tabella_->rowCount(); ++r) {
        const QTableWidgetItem *v = tabella_->item(r, ColonnaRagiona);
        bool si = scelto.isEmpty();
        if (v && scelto.startsWith(QLatin1Char('r')))
            si = v->data(RuoloGruppo).toInt() == valore;
        else if (v && scelto.startsWith(QLatin1Char('s')))
            si = v->data(RuoloSchemi).toList().contains(valore);
        tabella_->setRowHidden(r, !si);
        // The bool adds 1 for a row in sight and 0 for a hidden one.
        mostrate += si;
    }
    filtrati_->setText(scelto.isEmpty() ? QString()
                       : mostrate == 1 ? QStringLiteral("1 alunno su %1").arg(tabella_->rowCount())
                                       : QStringLiteral("%1 alunni su %2").arg(mostrate).arg(tabella_->rowCount()));
}

// Looks on without stopping the event, which goes on to the table.
bool Vista::eventFilter(QObject *o, QEvent *e)
{
    if (o == tabella_ && e->type() == QEvent::Resize)
        AdattaColonne();
    return QWidget::eventFilter(o, e);
}

void Vista::AggiornaAlunno()
{
    const qint64 alunno = AlunnoScelto();
    QSqlDatabase db = Db();
    const registro::Periodo p = PeriodoDi(IntervalloScelto(), Piattaforma::OraUtc());
    const QList<registro::Settimana> settimane =
        alunno ? registro::AndamentoAlunno(db, alunno, p) : QList<registro::Settimana>();
    // setChart leaves the former chart to the caller, so it is kept aside here and deleted after
    // the new one is in place.
    QChart *vecchio = grafico_->chart();
    QChart *nuovo = CreaGrafico(settimane, font().pixelSize());
    grafico_->setChart(nuovo);
    delete vecchio;
    // A family's name in the legend, touched, hides its line or shows it again:
    // eleven lines over a year are read one or two at a time.
    for (QLegendMarker *m : nuovo->legend()->markers()) {
        // Connections with the new chart's markers; they go with the markers when the next pupil's
        // chart replaces this one.
        connect(m, &QLegendMarker::clicked, this, [m] {
            QAbstractSeries *s = m->series();
            s->setVisible(!s->isVisible());
            // Hiding a series hides its marker as well; it is shown again, or the line could not
            // be called back.
            m->setVisible(true);
            // A pale name, four tenths opaque, marks a hidden line.
            QColor c = m->labelBrush().color();
            c.setAlphaF(s->isVisible() ? 1.0 : 0.4);
            m->setLabelBrush(c);
        });
    }

    AggiornaDiagnosi(alunno);
    tempo_->setText(alunno ? QStringLiteral("Tempo dedicato: ") + DescriviTempo(registro::TempoAlunno(db, alunno, p))
                           : QStringLiteral("Nessun alunno scelto."));
    // The latest wrong answers take no period: they are the same whichever one is chosen above,
    // unlike the chart and the time.
    const QList<registro::RispostaRegistrata> errori =
        alunno ? registro::UltimiErrori(db, alunno, QuantiErrori) : QList<registro::RispostaRegistrata>();
    errori_->clearContents();
    errori_->setRowCount(int(errori.size()));
    for (int r = 0; r < errori.size(); ++r) {
        const registro::RispostaRegistrata &e = errori[r];
        errori_->setItem(r, 0, Voce(DataOra(e.quando)));
        errori_->setItem(r, 1, Voce(e.risposta.schermata));
        errori_->setItem(r, 2, Voce(e.risposta.domanda));
        errori_->setItem(r, 3, Voce(e.risposta.attesa));
        errori_->setItem(r, 4, Voce(e.risposta.data));
    }
    // Long exercises wrap, so the heights are set after the cells are filled.
    errori_->resizeRowsToContents();
}

// Builds the sections of one pupil's diagnosis: first how decimal numbers are compared, then one
// section for each recurring pattern.
void Vista::AggiornaDiagnosi(qint64 alunno)
{
    // Another pupil's sections go.
    QLayout *sezioni = diagnosi_->layout();
    // takeAt hands over the layout item, which does not own its widget; both must be deleted.
    while (QLayoutItem *i = sezioni->takeAt(0)) {
        delete i->widget();
        delete i;
    }
    // Leaves the part empty when no pupil is chosen.
    if (!alunno)
        return;
    QSqlDatabase db = Db();
    const registro::DiagnosiAlunno d = registro::DiagnosiDi(db, alunno, Piattaforma::OraUtc());
    sezioni->addWidget(Intestazione(QStringLiteral("Come ragiona"), diagnosi_, QStringLiteral("titoloDiagnosi")));
    sezioni->addWidget(Etichetta(GiorniDellaDiagnosi, diagnosi_));

    const registro::Diagnosi &c = d.confronti;
    // Stays null when there are no answers to show, and Sezione then leaves the table out.
    QTableWidget *prove = nullptr;
    if (!c.prove.isEmpty()) {
        prove = NuovaTabella(diagnosi_, QStringLiteral("prove"),
                             {QStringLiteral("Coppia"), QStringLiteral("Ha scelto"), QStringLiteral("Esito"),
                              QStringLiteral("Giorno")});
        prove->setRowCount(int(c.prove.size()));
        for (int r = 0; r < c.prove.size(); ++r) {
            const registro::Confronto &p = c.prove[r];
            const QString dove = ToolTipInChiaro(
                QStringLiteral("%1: %2").arg(NomeDaMenu(p.schermata, 0), p.domanda));
            const QStringList celle = {QStringLiteral("%1 e %2").arg(p.a, p.b),
                                       QStringLiteral("%1 %2 %3").arg(p.a, registro::TestoSegno(p.detto), p.b),
                                       p.giusto ? QStringLiteral("giusta") : QStringLiteral("sbagliata"), Data(p.quando)};
            // The four cells share one tool tip, which says where the question was asked; the
            // outcome alone is coloured, green for right and red for wrong.
            for (int k = 0; k < celle.size(); ++k) {
                QTableWidgetItem *v = Voce(celle[k]);
                v->setToolTip(dove);
                if (k == 2) {
                    v->setBackground(ColoreQuota(p.giusto ? 1 : 0));
                    v->setForeground(Qt::black);
                }
                prove->setItem(r, k, v);
            }
        }
    }
    const bool poche = c.ragionamento == registro::Ragionamento::PocheRisposte;
    // A settled diagnosis says what it rests on; one with too few answers says how many there are
    // so far, with wordings of their own for none and one.
    const QString base = !poche              ? BaseDi(c.Risposte()) + QLatin1Char('.')
                         : c.Risposte() == 0 ? QStringLiteral("Finora nessuna risposta che conti.")
                         : c.Risposte() == 1 ? QStringLiteral("Si basa finora su 1 risposta.")
                                             : QStringLiteral("Si basa finora su %1 risposte.").arg(c.Risposte());
    // The table made above passes to the section, which becomes its parent.
    QWidget *confronti = Sezione(QStringLiteral("Come confronta i numeri decimali: %1")
                                     .arg(registro::NomeRagionamento(c.ragionamento)),
                                 registro::Spiegazione(c), base, prove, registro::SchermateCheAiutano(c.ragionamento),
                                 alunno);
    confronti->setObjectName(QStringLiteral("sezioneConfronti"));
    sezioni->addWidget(confronti);

    for (int k = 0; k < d.schemi.size(); ++k) {
        const registro::SchemaTrovato &s = d.schemi[k];
        // The variable is used again; the table of the section before already belongs to that
        // section.
        prove = NuovaTabella(diagnosi_, QStringLiteral("prove"),
                             {QStringLiteral("Esercizio"), QStringLiteral("Ha scritto"), QStringLiteral("Era"),
                              QStringLiteral("Giorno")});
        prove->setRowCount(int(s.prove.size()));
        for (int r = 0; r < s.prove.size(); ++r) {
            const registro::Risposta &p = s.prove[r];
            prove->setItem(r, 0, Voce(p.domanda));
            prove->setItem(r, 1, Voce(p.data));
            prove->setItem(r, 2, Voce(p.attesa));
            prove->setItem(r, 3, Voce(Data(p.quando)));
        }
        // With 5 explained out of 7 wrong it reads "Si basa su 5 risposte: 5 delle 7 risposte
        // sbagliate in questo esercizio."
        const QString base =
            BaseDi(s.spiegate)
            + QStringLiteral(": %1 delle %2 risposte sbagliate in questo esercizio.").arg(s.spiegate).arg(s.sbagliate);
        QWidget *sezione = Sezione(QStringLiteral("%1 — %2").arg(registro::NomeSchema(s.schema),
                                                                  Schermata({s.schermata, s.tipo})),
                                   registro::Spiegazione(s), base, prove, registro::SchermateCheAiutano(s.schema), alunno);
        sezione->setObjectName(QStringLiteral("sezioneSchema%1").arg(k));
        sezioni->addWidget(sezione);
    }
}

// Makes one framed section: title, sentence, what it rests on, the table of answers if there is
// one, and the buttons of the exercises that help. The caller puts it in the layout.
QWidget *Vista::Sezione(const QString &titolo, const QString &frase, const QString &base, QTableWidget *prove,
                        const QList<registro::Aiuto> &aiuti, qint64 alunno)
{
    auto *s = new QFrame(diagnosi_);
    s->setFrameShape(QFrame::StyledPanel);
    auto *l = new QVBoxLayout(s);
    l->addWidget(Intestazione(titolo, s, QStringLiteral("titolo")));
    l->addWidget(Etichetta(frase, s, QStringLiteral("frase")));
    l->addWidget(Etichetta(base, s, QStringLiteral("base")));
    if (prove) {
        prove->setParent(s);
        // One line an answer, a little smaller than the rest, as the class table.
        QFont celle = font();
        celle.setPixelSize(qMax(14, font().pixelSize() * 4 / 5));
        prove->setFont(celle);
        prove->setWordWrap(false);
        prove->setAccessibleName(QStringLiteral("Le risposte su cui si basa"));
        QHeaderView *h = prove->horizontalHeader();
        // Each column as wide as it needs, the rest of the width left after the last.
        h->setSectionResizeMode(QHeaderView::ResizeToContents);
        h->setStretchLastSection(true);
        // Comes before the heights are added up, which would otherwise be those of the default
        // rows.
        prove->resizeRowsToContents();
        // A few answers in sight, the others a scroll away: the page goes on below.
        int alta = h->sizeHint().height() + 2 * prove->frameWidth();
        // Six rows at most are counted; with three answers the table is just three rows high.
        for (int r = 0; r < qMin(prove->rowCount(), ProveInVista); ++r)
            alta += prove->rowHeight(r);
        // A fixed height, so that the page scrolls as a whole and the table does not stretch with
        // it.
        prove->setFixedHeight(alta);
        l->addWidget(prove);
    }
    if (!aiuti.isEmpty()) {
        l->addWidget(Etichetta(QStringLiteral("Gli esercizi che aiutano: si aprono per %1 e il registro si chiude.")
                                   .arg(alunno_->currentText()),
                               s));
        auto *g = new QGridLayout;
        const int dito = qMax(LatoBersaglio(), font().pixelSize() * 2);
        QList<QPushButton *> bottoni;
        int largo = 0;
        for (int k = 0; k < aiuti.size(); ++k) {
            // A copy, since the button's function keeps it after the list is gone.
            const registro::Aiuto a = aiuti[k];
            const QString nome = NomeDaMenu(a.schermata, a.tipo);
            // Qt reads a single & in a caption as the mark of a shortcut key; doubled, it is shown
            // as it is. The accessible name keeps the plain text.
            QPushButton *b = Bottone(QString(nome).replace(QLatin1Char('&'), QStringLiteral("&&")), s,
                                     QStringLiteral("aiuto%1").arg(k));
            b->setAccessibleName(nome);
            b->setMinimumHeight(dito);
            ImpostaToolTip(b, QStringLiteral("Chiude il registro e apre «%1» per %2").arg(nome, alunno_->currentText()));
            // Only what the program has, and only when the view can open it.
            b->setEnabled(apri_ && EsisteSchermata(a.schermata));
            connect(b, &QPushButton::clicked, this, [this, alunno, a] { ApriPerAlunno(alunno, a); });
            bottoni << b;
            // Room around the caption, as a menu's button has.
            largo = qMax(largo, b->sizeHint().width() + font().pixelSize());
        }
        // As many side by side as the widest lets the page hold, in columns
        // of one width.
        const int pagina = Piattaforma::Display().width() - 6 * font().pixelSize();
        // Each column takes its button, half a text height of gap and one pixel. On a display 1280
        // wide with type of 20 the page has 1160, and buttons of 250 need 261, so four fit. There
        // are never more columns than buttons, nor fewer than one.
        const int colonne = qBound(1, pagina / (largo + font().pixelSize() / 2 + 1), int(bottoni.size()));
        // Filled row by row: with four columns button 5 goes to row 1, column 1.
        for (int k = 0; k < bottoni.size(); ++k)
            g->addWidget(bottoni[k], k / colonne, k % colonne);
        for (int c = 0; c < colonne; ++c)
            g->setColumnMinimumWidth(c, largo);
        // The column after the last button is empty and takes the width that is left, so the
        // buttons stay together on the left.
        g->setColumnStretch(colonne, 1);
        l->addLayout(g);
    }
    return s;
}

// Only notes the choice and closes: closeEvent then finds the pupil and calls apri_, by which time
// the window has been told to close.
void Vista::ApriPerAlunno(qint64 alunno, const registro::Aiuto &aiuto)
{
    alunnoDaAprire_ = alunno;
    daAprire_ = aiuto;
    close();
}

void Vista::AggiornaSchermate()
{
    // The screen chosen before, as its pair of name and exercise; it is looked up again after the
    // list has been filled anew.
    const QVariant prima = schermata_->currentData();
    QSqlDatabase db = Db();
    const qint64 classe = ClasseScelta();
    const QList<QPair<QString, int>> usate =
        classe ? registro::SchermateUsate(db, classe, PeriodoDi(IntervalloScelto(), Piattaforma::OraUtc()))
               : QList<QPair<QString, int>>();
    {
        const QSignalBlocker b(schermata_);
        schermata_->clear();
        // The screen and its exercise travel as two strings, which AggiornaSbagliati takes apart.
        for (const QPair<QString, int> &s : usate)
            schermata_->addItem(Schermata(s), QStringList{s.first, QString::number(s.second)});
        const int i = schermata_->findData(prima);
        // The former choice, else the first, else none when the class has not used a screen in the
        // period.
        schermata_->setCurrentIndex(i >= 0 ? i : (usate.isEmpty() ? -1 : 0));
    }
    // Needed also when the choice is the same, since class or period may have changed.
    AggiornaSbagliati();
}

void Vista::AggiornaSbagliati()
{
    // With nothing chosen the list is empty, the size test fails and the table is simply cleared.
    const QStringList s = schermata_->currentData().toStringList();
    QList<registro::EsercizioSbagliato> sbagliati;
    if (s.size() == 2 && ClasseScelta()) {
        QSqlDatabase db = Db();
        sbagliati = registro::EserciziPiuSbagliati(db, ClasseScelta(), s[0], s[1].toInt(),
                                                   PeriodoDi(IntervalloScelto(), Piattaforma::OraUtc()), QuantiErrori);
    }
    sbagliati_->clearContents();
    sbagliati_->setRowCount(int(sbagliati.size()));
    for (int r = 0; r < sbagliati.size(); ++r) {
        const registro::EsercizioSbagliato &e = sbagliati[r];
        sbagliati_->setItem(r, 0, Voce(e.domanda));
        sbagliati_->setItem(r, 1, Voce(e.attesa));
        sbagliati_->setItem(r, 2, Voce(QStringLiteral("%1 su %2").arg(e.errori).arg(e.risposte)));
    }
    sbagliati_->resizeRowsToContents();
}

// --- classes and pupils ---------------------------------------------------------

void Vista::Errore(const QString &testo)
{
    Piattaforma::MostraMessaggio(testo, Titolo, Piattaforma::Icona::Errore, Piattaforma::Bottoni::Ok, false);
}

// Adds the class named in the field. On an error the lists and the typed name stay as they are.
void Vista::AggiungiClasse()
{
    const QString nome = nomeClasse_->text().trimmed();
    if (nome.isEmpty()) {
        Errore(QStringLiteral("Scrivi il nome della nuova classe."));
        return;
    }
    QString errore;
    const qint64 id = dati_->AggiungiClasse(nome, &errore);
    // An id of 0 means that nothing was added, and errore holds the reason.
    if (!id) {
        Errore(errore);
        return;
    }
    // The new class becomes the chosen one, and the focus goes on to the pupil's name, the next
    // thing to write.
    RicaricaClassi(id);
    nomeAlunno_->setFocus();
}

void Vista::RinominaClasse()
{
    const qint64 classe = ClasseScelta();
    const QString nome = nomeClasse_->text().trimmed();
    if (!classe || nome.isEmpty()) {
        Errore(QStringLiteral("Scegli una classe e scrivi il suo nuovo nome."));
        return;
    }
    QString errore;
    if (!dati_->RinominaClasse(classe, nome, &errore))
        Errore(errore);
    // Read again after a failure too, so that the lists and the field show what the archive really
    // holds.
    RicaricaClassi(classe);
}

// A class can be removed when it has no pupils, and then after a question.
void Vista::RimuoviClasse()
{
    const qint64 classe = ClasseScelta();
    if (!classe)
        return;
    const QString nome = classe_->currentText();
    // Asked of the archive and not taken from the list in sight, which may be older.
    const qsizetype alunni = dati_->Alunni(classe).size();
    if (alunni) {
        Piattaforma::MostraMessaggio(
            alunni == 1 ? QStringLiteral("La classe %1 ha ancora un alunno: rimuovilo prima di rimuovere la classe.")
                              .arg(nome)
                        : QStringLiteral("La classe %1 ha ancora %2 alunni: rimuovili prima di rimuovere la classe.")
                              .arg(nome)
                              .arg(alunni),
            Titolo, Piattaforma::Icona::Informazione, Piattaforma::Bottoni::Ok, false);
        return;
    }
    if (Piattaforma::MostraMessaggio(QStringLiteral("Rimuovere la classe %1?").arg(nome), Titolo,
                                     Piattaforma::Icona::Domanda, Piattaforma::Bottoni::SiNo,
                                     false) != Piattaforma::Risposta::Si)
        return;
    QString errore;
    if (!dati_->RimuoviClasse(classe, &errore))
        Errore(errore);
    // The removed class is no longer found, so the first of the others is chosen.
    RicaricaClassi(0);
}

void Vista::AggiungiAlunno()
{
    const qint64 classe = ClasseScelta();
    const QString nome = nomeAlunno_->text().trimmed();
    if (!classe) {
        Errore(QStringLiteral("Aggiungi prima una classe."));
        return;
    }
    if (nome.isEmpty()) {
        Errore(QStringLiteral("Scrivi il nome del nuovo alunno."));
        return;
    }
    QString errore;
    const qint64 id = dati_->AggiungiAlunno(classe, nome, &errore);
    if (!id) {
        Errore(errore);
        return;
    }
    // Chooses the new pupil and writes the name in the field; that is why the field is cleared
    // after this call and not before. It is then ready for the next name.
    RicaricaAlunni(id);
    nomeAlunno_->clear();
    nomeAlunno_->setFocus();
}

void Vista::RinominaAlunno()
{
    // The pupil is the one selected in this tab's list, which may differ from the one chosen in
    // the pupil's tab.
    const int riga = alunni_->currentRow();
    const QString nome = nomeAlunno_->text().trimmed();
    if (riga < 0 || nome.isEmpty()) {
        Errore(QStringLiteral("Scegli un alunno e scrivi il suo nuovo nome."));
        return;
    }
    const qint64 alunno = alunni_->item(riga)->data(Qt::UserRole).toLongLong();
    QString errore;
    if (!dati_->RinominaAlunno(alunno, nome, &errore))
        Errore(errore);
    RicaricaAlunni(alunno);
}

void Vista::RimuoviAlunno()
{
    const int riga = alunni_->currentRow();
    if (riga < 0) {
        Errore(QStringLiteral("Scegli l'alunno da rimuovere."));
        return;
    }
    const qint64 alunno = alunni_->item(riga)->data(Qt::UserRole).toLongLong();
    const QString nome = alunni_->item(riga)->text();
    // Counted beforehand for the question, so that the teacher knows how many answers go with the
    // pupil.
    const int risposte = dati_->RisposteDi(alunno);
    const QString domanda = risposte == 0 ? QStringLiteral("Rimuovere %1? Non ha ancora risposte.").arg(nome)
                            : risposte == 1 ? QStringLiteral("Rimuovere %1 e la sua risposta?").arg(nome)
                                            : QStringLiteral("Rimuovere %1 e le sue %2 risposte?").arg(nome).arg(risposte);
    if (Piattaforma::MostraMessaggio(domanda, Titolo, Piattaforma::Icona::Domanda, Piattaforma::Bottoni::SiNo,
                                     false) != Piattaforma::Risposta::Si)
        return;
    QString errore;
    if (!dati_->RimuoviAlunno(alunno, &errore))
        Errore(errore);
    // If the removed pupil was the one in the pupil's tab, the first of the class takes the place.
    RicaricaAlunni(0);
}

// --- exports ----------------------------------------------------------------------

void Vista::Esporta()
{
    // In the pupil's tab the export is of that pupil, in the others of the whole class. Just one
    // of the two ids is given to EsportaCsv, the other being 0.
    const bool diAlunno = schede_->currentWidget() == paginaAlunno_;
    const qint64 classe = diAlunno ? 0 : ClasseScelta();
    const qint64 alunno = diAlunno ? AlunnoScelto() : 0;
    if (!classe && !alunno)
        return;
    const QString chi = diAlunno ? alunno_->currentText() : classe_->currentText();
    const QString proposto =
        QDir(CartellaProposta())
            .filePath(QStringLiteral("%1 %2.csv").arg(PerNomeFile(chi), QDate::currentDate().toString(Qt::ISODate)));
    QString file = ScegliFile(this, QStringLiteral("Esporta le risposte"), QStringLiteral("File CSV (*.csv)"), proposto);
    if (file.isEmpty())
        return;
    // A name typed without an ending gets one; one that has an ending keeps it.
    if (QFileInfo(file).suffix().isEmpty())
        file += QStringLiteral(".csv");
    // Writes to a temporary file that takes the final name at commit, so a file already there
    // stays whole if the export fails.
    QSaveFile uscita(file);
    QString errore;
    bool riuscita = uscita.open(QIODevice::WriteOnly);
    if (riuscita) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        QSqlDatabase db = Db();
        riuscita = registro::EsportaCsv(db, uscita, classe, alunno, PeriodoDi(IntervalloScelto(), Piattaforma::OraUtc()), &errore);
        QApplication::restoreOverrideCursor();
        // Commit can fail as well, with a full disk for example, so its result counts; after a
        // failed export the temporary file is thrown away.
        if (riuscita)
            riuscita = uscita.commit();
        else
            uscita.cancelWriting();
    }
    // When the export gave no reason, as when the file could not be opened, the device's own
    // message is shown.
    if (!riuscita) {
        Errore(QStringLiteral("Non riesco a scrivere il file %1: %2")
                   .arg(QDir::toNativeSeparators(file), errore.isEmpty() ? uscita.errorString() : errore));
        return;
    }
    stato_->setText(QStringLiteral("Scritto: %1").arg(QFileInfo(file).fileName()));
}

// Gathers the chosen pupil's data, then writes the report with ScriviScheda. The data are read
// after the file is chosen, so cancelling costs no reading.
void Vista::SchedaPdf()
{
    const qint64 alunno = AlunnoScelto();
    if (!alunno)
        return;
    DatiScheda d;
    d.alunno = alunno_->currentText();
    d.classe = classe_->currentText();
    // One moment for the period, its wording and the diagnosis, so that they agree even around
    // midnight.
    const qint64 adesso = Piattaforma::OraUtc();
    const registro::Periodo p = PeriodoDi(IntervalloScelto(), adesso);
    d.periodo = PeriodoInParole(IntervalloScelto(), p, adesso);
    const QString proposto = QDir(CartellaProposta())
                                 .filePath(QStringLiteral("Scheda %1 %2.pdf")
                                               .arg(PerNomeFile(d.alunno), QDate::currentDate().toString(Qt::ISODate)));
    QString file = ScegliFile(this, QStringLiteral("Scheda PDF"), QStringLiteral("Documenti PDF (*.pdf)"), proposto);
    if (file.isEmpty())
        return;
    if (QFileInfo(file).suffix().isEmpty())
        file += QStringLiteral(".pdf");
    QApplication::setOverrideCursor(Qt::WaitCursor);
    {
        QSqlDatabase db = Db();
        d.settimane = registro::AndamentoAlunno(db, alunno, p);
        d.tempo = registro::TempoAlunno(db, alunno, p);
        // The latest errors whatever the period, as in the pupil's tab, but fewer, as the report
        // has two pages at most.
        d.errori = registro::UltimiErrori(db, alunno, ErroriNellaScheda);
        // What the pupil thinks, over the diagnosis's own days.
        const registro::DiagnosiAlunno diagnosi = registro::DiagnosiDi(db, alunno, adesso);
        // With too few answers the report says nothing on how the pupil compares numbers, rather
        // than a guess for the parents to read; the patterns found are added all the same.
        if (diagnosi.confronti.ragionamento != registro::Ragionamento::PocheRisposte)
            d.comeRagiona << registro::Spiegazione(diagnosi.confronti);
        for (const registro::SchemaTrovato &s : diagnosi.schemi)
            d.comeRagiona << registro::Spiegazione(s);
    }
    QSaveFile uscita(file);
    QString errore;
    bool riuscita = uscita.open(QIODevice::WriteOnly) && ScriviScheda(uscita, d, &errore);
    // cancelWriting returns nothing, so the comma gives false as the value of that branch.
    riuscita = riuscita ? uscita.commit() : (uscita.cancelWriting(), false);
    // The normal cursor comes back before a message that waits for an answer.
    QApplication::restoreOverrideCursor();
    if (!riuscita) {
        Errore(QStringLiteral("Non riesco a scrivere il file %1: %2")
                   .arg(QDir::toNativeSeparators(file), errore.isEmpty() ? uscita.errorString() : errore));
        return;
    }
    stato_->setText(QStringLiteral("Scritta: %1").arg(QFileInfo(file).fileName()));
}

}  // namespace insegnante
