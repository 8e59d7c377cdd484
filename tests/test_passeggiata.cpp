// A pupil let loose on the whole program: thousands of seeded random actions
// (clicks, keys, menu entries, drags, answers to message boxes) from the splash
// screen through the menus into every screen and back, with the rules that must
// hold after each action.
//
// Replay one walk with its actions written as they happen:
//   VIRGOLATI_PASSEGGIATA=<seed> ./test_passeggiata
// (a seed of the table below walks as in the suite; any other seed walks 4000
// actions on a 1024 × 768 display).
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QRandomGenerator>
#include <QFile>
#include <QtTest>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <deque>
#include <map>
#include <set>
#include <unistd.h>

#include "app/menuesercizi.h"
#include "app/modulo1.h"
#include "exercises/graphic/numerazione.h"
#include "services/esercizio.h"
#include "services/stato.h"
#include "services/trascina.h"
#include "app/registroapp.h"
#include "registro/archivio.h"
#include "supporto.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

using Piattaforma::Risposta;

namespace {

// --- what a crash leaves behind ----------------------------------------------
// The last actions, in plain memory, so that a crash handler can still write them.
constexpr int Ricordate = 20;
char ultime[Ricordate][200];
long eseguite = 0;
char intestazione[300];

void ScriviUltime()
{
    const auto scrivi = [](const char *t) { [[maybe_unused]] auto n = ::write(2, t, std::strlen(t)); };
    scrivi("\n--- walk interrupted: ");
    scrivi(intestazione);
    scrivi("; last actions:\n");
    for (long k = std::max(0L, eseguite - Ricordate); k < eseguite; ++k) {
        scrivi(ultime[k % Ricordate]);
        scrivi("\n");
    }
}

struct sigaction precedenti[32];
void AllaCaduta(int segnale)
{
    ScriviUltime();
    sigaction(segnale, &precedenti[segnale], nullptr);
    raise(segnale);
}

void ProteggiDalleCadute()
{
    for (int s : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL}) {
        struct sigaction a {};
        a.sa_handler = AllaCaduta;
        sigemptyset(&a.sa_mask);
        sigaction(s, &a, &precedenti[s]);
    }
#if defined(__SANITIZE_ADDRESS__)
    __sanitizer_set_death_callback(ScriviUltime);
#endif
}

// --- looking at a screen -----------------------------------------------------
QString NomeDi(Schermata *s, const QObject *o)
{
    if (!o)
        return QStringLiteral("nothing");
    for (const auto &c : s->Controlli())
        if (c.oggetto == o)
            return c.indice >= 0 ? QStringLiteral("%1(%2)").arg(c.nome).arg(c.indice) : c.nome;
    if (o == s)
        return QStringLiteral("window");
    if (o == s->Area())
        return QStringLiteral("background");
    const auto *w = qobject_cast<const QWidget *>(o);
    const QString classe = QString::fromLatin1(o->metaObject()->className());
    return w && w->parentWidget() ? classe + QStringLiteral(" in ") + NomeDi(s, w->parentWidget()) : classe;
}

bool NelMenu(Schermata *s, const QWidget *w)
{
    return s->BarraMenu() && (w == s->BarraMenu() || s->BarraMenu()->isAncestorOf(w));
}

// What a pupil can point at: every shown widget of the screen but the menu bar,
// whose entries the walk chooses as menu entries.
QList<QWidget *> Visibili(Schermata *s)
{
    QList<QWidget *> v;
    for (QWidget *w : s->findChildren<QWidget *>())
        if (w->isVisible() && !w->isWindow() && w->width() > 0 && w->height() > 0 && !NelMenu(s, w))
            v.append(w);
    return v;
}

// The sources of drags are the program's own controls made with RendiSorgente.
bool EsSorgente(const QWidget *w) { return Trascina::ESorgente(w); }

void VociDi(const QList<QAction *> &azioni, QList<QAction *> &voci)
{
    for (QAction *a : azioni) {
        if (!a->isVisible() || !a->isEnabled() || a->isSeparator())
            continue;
        // The teacher's view, behind its password, is no pupil's: its own tests walk it.
        if (a->objectName() == QLatin1String("mnuRegistro"))
            continue;
        if (a->menu())
            VociDi(a->menu()->actions(), voci);
        else
            voci.append(a);
    }
}

QWidget *Fuoco(Schermata *s)
{
    QWidget *f = QApplication::focusWidget();
    if (f && f->window() == s)
        return f;
    return s->focusWidget() ? s->focusWidget() : s;
}

void Elabora()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// What the rules compare an action's outcome with.
struct Fotografia {
    QPointer<Schermata> schermata;
    qint16 esatti = 0, errati = 0;
    bool avanti = false;
    qsizetype suoni = 0;
};

class Passeggiata {
public:
    Passeggiata(Ambiente &amb, quint32 seme, bool traccia) : amb_(amb), g_(seme), seme_(seme), traccia_(traccia)
    {
        amb.RndLibero(seme ^ 0x5eed5eedu);
        Piattaforma::ImpostaGestoreMessaggi([this](const Piattaforma::Messaggio &m) {
            const bool si = m.bottoni == Piattaforma::Bottoni::SiNo && g_.bounded(2);
            const Risposta r = m.bottoni == Piattaforma::Bottoni::Ok ? Risposta::Ok : si ? Risposta::Si : Risposta::No;
            messaggi_ << QStringLiteral("«%1» %2").arg(m.testo.left(30).replace(QLatin1Char('\n'), QLatin1Char(' ')),
                                                     r == Risposta::Ok ? QStringLiteral("Ok")
                                                     : si              ? QStringLiteral("Sì")
                                                                       : QStringLiteral("No"));
            vuoti_ += m.testo.trimmed().isEmpty();
            return r;
        });
        // A drag, once press and move have started it, ends on a target at
        // random, inside the move as the window system's drag would.
        Trascina::ImpostaAvvio([this](QWidget *sorgente, QPoint) {
            Schermata *s = Ambiente::Corrente();
            QList<QWidget *> bersagli;
            for (QWidget *w : s ? Visibili(s) : QList<QWidget *>())
                if (w->acceptDrops())
                    bersagli.append(w);
            // The pupil learns: a drop that changed nothing in this exercise
            // is seldom tried again.
            QList<QWidget *> nuovi;
            for (QWidget *b : std::as_const(bersagli))
                if (!inutili_.count({sorgente, b}))
                    nuovi.append(b);
            if (!nuovi.isEmpty() && !Prob(15))
                bersagli = nuovi;
            if (bersagli.isEmpty())
                return;
            QWidget *b = bersagli[Caso(int(bersagli.size()))];
            Descrivi(descrizione_ + QStringLiteral(" → on %1").arg(NomeDi(s, b)));
            const QString prima = Caption(b);
            const qint16 esatti = Stato().ContaEsatti;
            QPointer<QWidget> guardia(b);
            Trascina::Sorvola(b, sorgente);
            if (guardia)
                Trascina::Rilascia(b, sorgente);
            if (guardia && Caption(b) == prima && Stato().ContaEsatti == esatti)
                inutili_.insert({sorgente, b});
            ++trascinamenti_;
        });
    }
    ~Passeggiata()
    {
        Trascina::ImpostaAvvio({});
        Piattaforma::ImpostaGestoreMessaggi({});
        RilasciaBloccoCopiaUnica();
    }

    // Empty when every rule held after every action.
    QString Cammina(int azioni)
    {
        Avvia();
        for (numero_ = 1; numero_ <= azioni; ++numero_) {
            Schermata *s = Ambiente::Corrente();
            if (!s)
                return Errore(QStringLiteral("no screen, or more than one, on display"));
            const Fotografia prima = Fotografa(s);
            descrizione_.clear();
            messaggi_.clear();
            vuoti_ = 0;
            avantiCliccato_ = false;
            azzera_ = false;
            fuocoPrima_.clear();
            schermata_ = s->Nome();
            Descrivi(QString());
            Agisci(s);
            Ricorda();
            const QString errore = Controlla(prima);
            if (!errore.isEmpty())
                return Errore(errore);
            if (amb_.terminato)
                Avvia();
        }
        return QString();
    }

    std::set<QString> visitate;
    std::map<QString, int> vociMenu;   // "menu.button" → clicks
    int trascinamenti() const { return trascinamenti_; }
    int esatti = 0, errati = 0;

private:
    int Caso(int n) { return n > 0 ? int(g_.bounded(n)) : 0; }
    bool Prob(int percento) { return Caso(100) < percento; }

    // The program starts again, as after its end: a clean state and Main.
    void Avvia()
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *s = qobject_cast<Schermata *>(w))
                s->deleteLater();
        Elabora();
        AzzeraStato();
        amb_.terminato = false;
        Main();
        Elabora();
        coda_.clear();
        giusta_ = false;
    }

    Fotografia Fotografa(Schermata *s) const
    {
        Fotografia f;
        f.schermata = s;
        f.esatti = Stato().ContaEsatti;
        f.errati = Stato().ContaErrati;
        auto *e = qobject_cast<SchermataEsercizio *>(s);
        f.avanti = e && e->BottoneAvanti && e->BottoneAvanti->isEnabled();
        f.suoni = amb_.suoni.size();
        return f;
    }

    // --- the actions ---------------------------------------------------------
    void Agisci(Schermata *s)
    {
        visitate.insert(s->Nome());
        if (!coda_.empty()) {
            auto passo = std::move(coda_.front());
            coda_.pop_front();
            passo(s);
            return;
        }
        const QList<QWidget *> visibili = Visibili(s);
        const Qt::MouseButton tasto = Prob(10) ? Qt::RightButton : Qt::LeftButton;
        // Half of the clicks go to buttons and boxes, which a grid of a
        // hundred squares would otherwise drown.
        QList<QWidget *> comandi;
        for (QWidget *w : visibili)
            if (qobject_cast<QAbstractButton *>(w) || qobject_cast<QLineEdit *>(w))
                comandi.append(w);
        const QList<QWidget *> &dove = comandi.isEmpty() || Prob(50) ? visibili : comandi;
        const int r = Caso(100);
        if (!qobject_cast<SchermataEsercizio *>(s)) {
            if (r < 65)
                return VoceDelMenu(s);
            if (r < 80)
                return Clic(s, dove, tasto);
            return r < 90 ? Tastiera(s) : MenuBarra(s);
        }
        // An exercise: a menu entry now and then (Esci answered Yes leaves),
        // and on the screens answered by dragging, many drags. A pupil who has
        // stayed long enough asks to leave until the answer is Yes.
        if (s != qui_) {
            qui_ = s;
            azioniQui_ = 0;
            limiteQui_ = 60 + Caso(120);
        }
        if (++azioniQui_ > limiteQui_)
            return Scegli(s, static_cast<SchermataEsercizio *>(s)->mnuEsci);
        const int trascina = std::any_of(visibili.begin(), visibili.end(), EsSorgente) ? 35 : 0;
        if (r < 6)
            return MenuBarra(s);
        if (r < 6 + trascina)
            return Trascinamento(s);
        return r < 6 + trascina + (94 - trascina) / 2 ? Clic(s, dove, tasto) : Tastiera(s);
    }

    // An entry of a menu screen, the least chosen first, so that every entry
    // and every exercise behind it is reached; the entries of the main menu's
    // menu bar ("Testo grande", the languages) take their turn with the buttons.
    void VoceDelMenu(Schermata *s)
    {
        // From an exercise menu the pupil often goes back to the main menu, so
        // that both groups of exercises share the walk.
        if (auto *torna = Controllo<QWidget>(s, QStringLiteral("Command1")); qobject_cast<MenuEsercizi *>(s) && Prob(25))
            return Clic(s, {torna}, Qt::LeftButton);
        QList<QObject *> voci;
        for (QWidget *w : Visibili(s))
            if (qobject_cast<QAbstractButton *>(w) && w->isEnabled())
                voci.append(w);
        QList<QAction *> barra;
        if (s->BarraMenu())
            VociDi(s->BarraMenu()->actions(), barra);
        for (QAction *a : std::as_const(barra))
            voci.append(a);
        QList<QObject *> meno;
        int minimo = INT_MAX;
        for (QObject *o : std::as_const(voci)) {
            const int n = vociMenu[s->Nome() + QLatin1Char('.') + NomeDi(s, o)];
            if (n < minimo)
                meno.clear(), minimo = n;
            if (n == minimo)
                meno.append(o);
        }
        if (meno.isEmpty())
            return Tastiera(s);
        QObject *o = meno[Caso(int(meno.size()))];
        if (auto *a = qobject_cast<QAction *>(o)) {
            ++vociMenu[s->Nome() + QLatin1Char('.') + NomeDi(s, a)];
            return Scegli(s, a);
        }
        Clic(s, {static_cast<QWidget *>(o)}, Qt::LeftButton);
    }

    // A click at a random point of a control, delivered as the window system
    // would: to the topmost control under the pointer.
    void Clic(Schermata *s, const QList<QWidget *> &scelta, Qt::MouseButton tasto)
    {
        if (scelta.isEmpty())
            return Tastiera(s);
        QWidget *w = scelta[Caso(int(scelta.size()))];
        const QPoint p = w->mapTo(s, QPoint(Caso(w->width()), Caso(w->height())));
        ClicIn(s, p, tasto);
        // Now and then a second click on the same place: the second half of a
        // double click, or a click that lands on the screen the first one opened.
        if (Prob(8))
            coda_.push_back([this, p, tasto, doppio = Prob(50)](Schermata *ora) { ClicIn(ora, p, tasto, doppio); });
    }

    void ClicIn(Schermata *s, QPoint p, Qt::MouseButton tasto, bool doppio = false)
    {
        QWidget *w = s->childAt(p);
        if (!w || NelMenu(s, w))
            w = s;
        const QPoint locale = w->mapFrom(s, p);
        Descrivi(QStringLiteral("%1 %2 on %3 at %4,%5")
                     .arg(tasto == Qt::LeftButton ? QStringLiteral("left") : QStringLiteral("right"),
                          doppio ? QStringLiteral("double click") : QStringLiteral("click"), NomeDi(s, w))
                     .arg(locale.x())
                     .arg(locale.y()));
        if (auto *e = qobject_cast<SchermataEsercizio *>(s);
            e && tasto == Qt::LeftButton && w == e->BottoneAvanti && w->isEnabled())
            avantiCliccato_ = true;
        // What a click on a label, a picture or the background must not move.
        bool prendeFuoco = false;
        for (QWidget *a = w; a && !prendeFuoco; a = a->parentWidget())
            prendeFuoco = qobject_cast<QAbstractButton *>(a) || qobject_cast<QLineEdit *>(a);
        if (!prendeFuoco)
            fuocoPrima_ = Fuoco(s);
        if (const QString voce = s->Nome() + QLatin1Char('.') + NomeDi(s, w); qobject_cast<QAbstractButton *>(w))
            ++vociMenu[voce];
        QPointer<QWidget> guardia(w);
        if (doppio)
            QTest::mouseDClick(w, tasto, {}, locale);
        else
            QTest::mousePress(w, tasto, {}, locale);
        Elabora();
        if (guardia)
            QTest::mouseRelease(guardia, tasto, {}, locale);
        Elabora();
    }

    // One key into whatever has the focus at that moment; a whole number is
    // typed key by key, one action each.
    void Tastiera(Schermata *s)
    {
        const int r = Caso(100);
        if (r < 15)
            return TastoInvio(s, Caso(4));
        if (r < 40 && qobject_cast<QLineEdit *>(Fuoco(s)))
            return ScriviNumero(s);
        static const char tasti[] = "0123456789,.,.aZk -";
        if (r < 80)
            return Premi(s, tasti[Caso(int(sizeof tasti) - 1)]);
        static const Qt::Key speciali[] = {Qt::Key_Backspace, Qt::Key_Tab, Qt::Key_Escape, Qt::Key_Space};
        Tasto(s, speciali[Caso(4)]);
    }

    // A number into an answer box, often the one expected, then Enter; the
    // pupil mostly erases what the box holds first.
    void ScriviNumero(Schermata *s)
    {
        auto *e = qobject_cast<SchermataEsercizio *>(s);
        if (auto *box = qobject_cast<QLineEdit *>(Fuoco(s)); box && !box->text().isEmpty() && Prob(75)) {
            coda_.push_back([this](Schermata *ora) { Tasto(ora, Qt::Key_End); });
            for (qsizetype k = box->text().size(); k > 0; --k)
                coda_.push_back([this](Schermata *ora) { Tasto(ora, Qt::Key_Backspace); });
        }
        QString testo;
        if (e && qobject_cast<CasellaRisposta *>(Fuoco(s)) && Prob(60)) {
            // The counting screens expect a value of their sequence in each box.
            const auto *n = qobject_cast<SchermataNumerazione *>(e);
            const NumeroFisso v = n ? n->Sequenza().Atteso(n->CasellaCorrente()) : e->ValoreAtteso();
            testo = Formatta(v, v.Intero() ? QStringLiteral("###,##0") : QStringLiteral("###,##0.###"));
        } else {
            static const char cifre[] = "0123456789012345678,";
            for (int k = Caso(5) + 1; k > 0; --k)
                testo += QLatin1Char(cifre[Caso(int(sizeof cifre) - 1)]);
        }
        for (QChar c : std::as_const(testo))
            coda_.push_back([this, c](Schermata *ora) { Premi(ora, c.toLatin1()); });
        coda_.push_back([this](Schermata *ora) { TastoInvio(ora, 0); });
        auto passo = std::move(coda_.front());
        coda_.pop_front();
        passo(s);
    }

    void Premi(Schermata *s, char c)
    {
        QWidget *w = Fuoco(s);
        Descrivi(QStringLiteral("key «%1» into %2").arg(QLatin1Char(c)).arg(NomeDi(s, w)));
        QTest::keyPress(w, c);
        Elabora();
        if (Schermata *ora = Ambiente::Corrente())
            QTest::keyRelease(Fuoco(ora), c);
        Elabora();
    }

    void Tasto(Schermata *s, Qt::Key k)
    {
        QWidget *w = Fuoco(s);
        Descrivi(QStringLiteral("key %1 into %2").arg(QKeySequence(k).toString(), NomeDi(s, w)));
        QTest::keyPress(w, k);
        Elabora();
        // The release goes where the focus is now, as a real keyboard's does.
        if (Schermata *ora = Ambiente::Corrente())
            QTest::keyRelease(Fuoco(ora), k);
        Elabora();
    }

    // Enter: 0 press and release, 1 press only, 2 release only, 3 held down
    // (repeated presses, then the release).
    void TastoInvio(Schermata *s, int modo)
    {
        QWidget *w = Fuoco(s);
        static const char *const modi[] = {"Enter", "Enter press", "Enter release", "Enter held"};
        Descrivi(QStringLiteral("%1 into %2").arg(QLatin1String(modi[modo]), NomeDi(s, w)));
        if (modo != 2) {
            QTest::keyPress(w, Qt::Key_Return);
            Elabora();
        }
        for (int k = 0; modo == 3 && k < 2; ++k)
            if (Schermata *ora = Ambiente::Corrente()) {
                QKeyEvent ripetuto(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), true);
                QApplication::sendEvent(Fuoco(ora), &ripetuto);
                Elabora();
            }
        if (modo != 1)
            if (Schermata *ora = Ambiente::Corrente())
                QTest::keyRelease(Fuoco(ora), Qt::Key_Return);
        Elabora();
    }

    // Press and move on a source, as a pupil starts a drag; the drop itself
    // happens in the drag (see the constructor).
    void Trascinamento(Schermata *s)
    {
        // Mostly what can be dragged now; now and then what cannot.
        QList<QWidget *> sorgenti, pronte;
        for (QWidget *w : Visibili(s))
            if (EsSorgente(w)) {
                sorgenti.append(w);
                if (w->isEnabled() && Trascina::Trascinabile(w))
                    pronte.append(w);
            }
        if (!pronte.isEmpty() && !Prob(15))
            sorgenti = pronte;
        if (sorgenti.isEmpty())
            return Clic(s, Visibili(s), Qt::LeftButton);
        QWidget *w = sorgenti[Caso(int(sorgenti.size()))];
        Descrivi(QStringLiteral("drag of %1 «%2»").arg(NomeDi(s, w), Caption(w)));
        const QPoint p(Caso(w->width()), Caso(w->height()));
        const QPoint q = p + QPoint(QApplication::startDragDistance() + 5, 0);
        QPointer<QWidget> guardia(w);
        QTest::mousePress(w, Qt::LeftButton, {}, p);
        if (guardia) {
            QMouseEvent mossa(QEvent::MouseMove, QPointF(q), w->mapToGlobal(QPointF(q)), Qt::NoButton,
                              Qt::LeftButton, {});
            QApplication::sendEvent(w, &mossa);
        }
        // A drag that did not start ends with the button let go far away.
        if (guardia)
            QTest::mouseRelease(guardia, Qt::LeftButton, {}, QPoint(-50, -50));
        Elabora();
    }

    void MenuBarra(Schermata *s)
    {
        QList<QAction *> voci;
        if (s->BarraMenu())
            VociDi(s->BarraMenu()->actions(), voci);
        if (voci.isEmpty())
            return Tastiera(s);
        Scegli(s, voci[Caso(int(voci.size()))]);
    }

    void Scegli(Schermata *s, QAction *a)
    {
        Descrivi(QStringLiteral("menu «%1»").arg(a->text().trimmed()));
        azzera_ = a == qobject_cast<QAction *>(s->Trova(QStringLiteral("MenuAzzera")));
        a->trigger();
        Elabora();
    }

    // --- the rules -------------------------------------------------------------
    QString Controlla(const Fotografia &prima)
    {
        if (amb_.terminato)
            return QString();
        Schermata *ora = Ambiente::Corrente();
        if (!ora)
            return QStringLiteral("no screen, or more than one, on display");
        const bool cambiata = ora != prima.schermata;
        const qint16 e = Stato().ContaEsatti, r = Stato().ContaErrati;
        const int de = e - prima.esatti, dr = r - prima.errati;
        const bool azzerati = e == 0 && r == 0 && (cambiata || azzera_);
        if (!azzerati && (de < 0 || dr < 0 || de + dr > 1))
            return QStringLiteral("the counts went from %1/%2 to %3/%4 in one action")
                .arg(prima.esatti).arg(prima.errati).arg(e).arg(r);
        if (vuoti_)
            return QStringLiteral("a message box without text");

        // Sounds: only when switched on, and only with the count they tell of.
        const QStringList suoni = amb_.suoni.mid(prima.suoni);
        if (!suoni.isEmpty() && !Stato().SuoniAttivi)
            return QStringLiteral("sound %1 with the sounds switched off").arg(suoni.join(QLatin1Char(' ')));
        const auto quanti = [&](bool esatto) {
            return std::count_if(suoni.begin(), suoni.end(),
                                 [&](const QString &f) { return f.startsWith(QLatin1String("si")) == esatto; });
        };
        if (!azzerati && (quanti(true) > de || quanti(false) != (Stato().SuoniAttivi ? dr : 0)))
            return QStringLiteral("sounds %1 for %2 right and %3 wrong").arg(suoni.join(QLatin1Char(' '))).arg(de).arg(dr);

        auto *es = qobject_cast<SchermataEsercizio *>(ora);
        const bool avanti = es && es->BottoneAvanti->isEnabled();
        // Unless the click answered, the keyboard still answers where it did.
        if (fuocoPrima_ && fuocoPrima_->isVisible() && fuocoPrima_->isEnabled() && !cambiata && de == 0 && dr == 0 &&
            avanti == prima.avanti && Fuoco(ora) != fuocoPrima_)
            return QStringLiteral("a click on what takes no focus moved the keyboard from %1 to %2")
                .arg(NomeDi(ora, fuocoPrima_), NomeDi(ora, Fuoco(ora)));
        if (!es)
            return QString();
        esatti += std::max(de, 0);
        errati += std::max(dr, 0);
        if (es->EtichettaEsatti->text().trimmed() != QString::number(e) ||
            es->EtichettaErrati->text().trimmed() != QString::number(r))
            return QStringLiteral("the score panel shows %1/%2 for the counts %3/%4")
                .arg(es->EtichettaEsatti->text(), es->EtichettaErrati->text()).arg(e).arg(r);

        // "avanti" leads on only from an exercise answered right; once it has
        // led on, the next exercise waits for its own right answer. No screen
        // enables it otherwise: the counting screens count every right box and
        // enable it after the last, the abacus and column screens count one
        // right answer when they enable it, the screens that show a designed
        // hidden "avanti" (Form100g, Form1000g, Form1000a) show it disabled, and
        // "Azzera conteggio" zeroes the counts of an answered exercise, which
        // is why the rule remembers the right answer rather than the count.
        if (cambiata || (prima.avanti && !avanti)) {
            giusta_ = false;
            inutili_.clear();
        }
        if (de > 0)
            giusta_ = true;
        if (avanti && !giusta_)
            return QStringLiteral("\"avanti\" enabled with no right answer since the exercise began");
        if (avantiCliccato_ && !cambiata && avanti)
            return QStringLiteral("\"avanti\" still enabled after it made the next exercise");
        return QString();
    }

    // What the action is about to do, for a crash in the middle of it.
    void Descrivi(const QString &descrizione)
    {
        descrizione_ = descrizione;
        snprintf(intestazione, sizeof intestazione, "seed %u, action %d, screen %s: %s", seme_, numero_,
                 qPrintable(schermata_), descrizione.toUtf8().constData());
    }

    void Ricorda()
    {
        QString riga = QStringLiteral("%1 [%2] %3 (%4/%5)")
                           .arg(numero_, 5)
                           .arg(schermata_, descrizione_)
                           .arg(Stato().ContaEsatti)
                           .arg(Stato().ContaErrati);
        if (!messaggi_.isEmpty())
            riga += QStringLiteral("; box ") + messaggi_.join(QStringLiteral(", box "));
        snprintf(ultime[eseguite % Ricordate], sizeof ultime[0], "%s", riga.toUtf8().constData());
        ++eseguite;
        storia_.push_back(riga);
        if (storia_.size() > Ricordate)
            storia_.pop_front();
        if (traccia_)
            fprintf(stderr, "%s\n", riga.toUtf8().constData());
    }

    QString Errore(const QString &regola) const
    {
        QString t = QStringLiteral("%1\n  seed %2, action %3, screen %4 (replay: VIRGOLATI_PASSEGGIATA=%2)\n  last actions:")
                        .arg(regola)
                        .arg(seme_)
                        .arg(numero_)
                        .arg(schermata_);
        for (const QString &riga : storia_)
            t += QStringLiteral("\n    ") + riga;
        return t;
    }

    Ambiente &amb_;
    QRandomGenerator g_;
    quint32 seme_;
    bool traccia_;
    int numero_ = 0;
    std::deque<std::function<void(Schermata *)>> coda_;
    QString schermata_;   // where the action began
    QString descrizione_;
    QStringList messaggi_;
    int vuoti_ = 0;
    QPointer<Schermata> qui_;   // the screen of the last actions
    int azioniQui_ = 0, limiteQui_ = 0;
    bool avantiCliccato_ = false;
    QPointer<QWidget> fuocoPrima_;
    bool azzera_ = false;
    bool giusta_ = false;
    std::deque<QString> storia_;
    int trascinamenti_ = 0;
    std::set<std::pair<const QWidget *, const QWidget *>> inutili_;
};

}  // namespace

class TestPasseggiata : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { ProteggiDalleCadute(); }
    void cleanup() { RilasciaBloccoCopiaUnica(); }

    void everyScreenSurvivesARandomPupil();
};

void TestPasseggiata::everyScreenSurvivesARandomPupil()
{
    struct Giro {
        quint32 seme;
        QSize display;
        int azioni;
    };
    QList<Giro> giri = {{20261201, QSize(1024, 768), 10000},
                        {7, QSize(800, 600), 10000},
                        {4242, QSize(1920, 1080), 10000}};
    bool traccia = false;
    if (const QByteArray r = qgetenv("VIRGOLATI_PASSEGGIATA"); !r.isEmpty()) {
        for (const Giro &g : std::as_const(giri))
            if (g.seme == r.toUInt())
                giri = {g};
        if (giri.size() != 1)
            giri = {{r.toUInt(), QSize(1024, 768), 4000}};
        traccia = true;
    }

    std::set<QString> visitate;
    std::map<QString, int> voci;
    int trascinamenti = 0;
    for (const Giro &g : std::as_const(giri)) {
        Ambiente amb(true, g.display);
        // A class in the register: every start asks who plays.
        if (registro::Archivio *a = AvviaRegistro()) {
            QString errore;
            const qint64 classe = a->AggiungiClasse(QStringLiteral("4\u00aa B"), &errore);
            for (const char *nome : {"Maria Rossi", "Luca Bianchi", "Anna Verdi"})
                a->AggiungiAlunno(classe, QString::fromUtf8(nome), &errore);
        }
        QElapsedTimer t;
        t.start();
        Passeggiata p(amb, g.seme, traccia);
        const QString errore = p.Cammina(g.azioni);
        QVERIFY2(errore.isEmpty(), qPrintable(errore));
        qInfo("seed %u at %dx%d: %d actions, %zu screens, %d right and %d wrong answers, %d drags, %lld ms", g.seme,
              g.display.width(), g.display.height(), g.azioni, p.visitate.size(), p.esatti, p.errati,
              p.trascinamenti(), t.elapsed());
        visitate.insert(p.visitate.begin(), p.visitate.end());
        for (const auto &[voce, n] : p.vociMenu)
            voci[voce] += n;
        trascinamenti += p.trascinamenti();
    }
    if (traccia)
        return;

    QStringList mancanti;
    for (const QString &s : SchermateRegistrate())
        if (!visitate.count(s))
            mancanti << s;
    QVERIFY2(mancanti.isEmpty(), qPrintable(QStringLiteral("screens never reached: ") + mancanti.join(QLatin1Char(' '))));
    // Every entry of the menus, with the exercise number it sets, was chosen.
    for (const auto &[voce, n] : voci)
        if (n == 0)
            mancanti << voce;
    QVERIFY2(mancanti.isEmpty(), qPrintable(QStringLiteral("menu entries never chosen: ") + mancanti.join(QLatin1Char(' '))));
    QVERIFY2(trascinamenti > 0, "no drag ever started");
    // Every screen showed its pictures without Qt's SVG library, which the
    // program does not load: the build drew them.
    QFile mappa(QStringLiteral("/proc/self/maps"));
    QVERIFY(mappa.open(QIODevice::ReadOnly));
    QVERIFY(!mappa.readAll().contains("libQt6Svg"));
}

QTEST_MAIN(TestPasseggiata)
#include "test_passeggiata.moc"
