/*
 * Support for the screen tests. An Ambiente object points the program's process-wide hooks
 * (message boxes, sounds, voice, end, random draws, register storage) at its own lists and script,
 * and its destructor clears them again, so two of them alive at once would overwrite each other.
 * Between the two, the free functions send Qt key, mouse and touch events to a Schermata and read
 * back its captions, focus and pixels. Answers and random values have to be queued before the
 * event that uses them, since the hooks reply during that event.
 */
#include "supporto.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLibrary>
#include <QMimeData>
#include <memory>
#include <QRandomGenerator>
#include <QScreen>

#include "app/modulo1.h"
#include "app/registroapp.h"
#include "archiviomemoria.h"
#include "registro/archivio.h"
#include "exercises/graphic/quadrati.h"
#include "exercises/numbers/colonna.h"
#include "services/controlli.h"
#include "services/ridimensiona.h"
#include "services/stato.h"
#include "services/trascina.h"

Ambiente::Ambiente(bool lingua, QSize display)
{
    // Tests that preset fields of Stato() do it after constructing their Ambiente, because the
    // state starts over here.
    AzzeraStato();
    ImpostaCaratteri();
    Piattaforma::ImpostaCartellaProgramma(dir_.path());
    // The single-copy lock of a test lives in the test's own runtime folder, so
    // that a running program or another test does not count as a second copy.
    QDir(dir_.path()).mkdir(QStringLiteral("runtime"));
    // A runtime folder is expected to be open to its owner alone; the execute right is what lets
    // the owner enter a directory.
    QFile::setPermissions(dir_.filePath(QStringLiteral("runtime")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", dir_.filePath(QStringLiteral("runtime")).toLocal8Bit());
    // The user's own settings of a test live in the test's folder too.
    qputenv("XDG_CONFIG_HOME", dir_.filePath(QStringLiteral("config")).toLocal8Bit());
    Piattaforma::ImpostaDisplay(display);
    // No test ever touches the user's own register: each has one of its own,
    // made when the program first opens it. A build whose register library has
    // no storage yet keeps it in memory.
    qputenv("XDG_DATA_HOME", dir_.filePath(QStringLiteral("data")).toLocal8Bit());
    qputenv("VIRGOLATI_REGISTRO", dir_.filePath(QStringLiteral("registro.sqlite")).toLocal8Bit());
    ImpostaRegistroAperto(nullptr);
    // Static, so the library is looked up once per process and every later Ambiente reuses the
    // answer. resolve() gives null both when the library cannot be loaded and when it lacks the
    // symbol.
    static const bool conArchivio =
        QLibrary(QCoreApplication::applicationDirPath() + QStringLiteral("/libvirgolati_registro"))
            .resolve("virgolati_apri_archivio") != nullptr;
    ImpostaApriArchivio(conArchivio ? nullptr : &ArchivioMemoria::Apri);
    PausaRivelazioneMs() = 0;
    if (lingua) {
        // The tests are built into the program folder itself.
        const QString origine = QCoreApplication::applicationDirPath();
        for (const char *f : {"Italiano.lng", "LangSetting.ini"})
            QFile::copy(origine + QLatin1Char('/') + QLatin1String(f), dir_.filePath(QLatin1String(f)));
    }
    // The box is recorded before the reply is chosen, so messaggi also holds the boxes no reply
    // was queued for. The handlers capture this, which is why the destructor has to take them out.
    Piattaforma::ImpostaGestoreMessaggi([this](const Piattaforma::Messaggio &m) {
        messaggi.append(m);
        if (!risposte.isEmpty())
            return risposte.takeFirst();
        // With nothing queued, a question is declined: a test that wants Yes must say so in
        // risposte.
        return m.bottoni == Piattaforma::Bottoni::Ok ? Piattaforma::Risposta::Ok : Piattaforma::Risposta::No;
    });
    // Only the file name is kept, so tests compare with "no.wav" whatever the program folder is.
    Piattaforma::ImpostaGestoreSuoni([this](const QString &p) { suoni.append(QFileInfo(p).fileName()); });
    Piattaforma::ImpostaGestoreTermina([this] { terminato = true; });
    // No test reaches the real speech service unless it means to.
    Piattaforma::ImpostaGestoreVoce([this](const QString &f, const QString &l) { dette.append({f, l}); });
    // The reply comes inside the call itself and reads voceMancante at that moment, so a test sets
    // it before the screen asks.
    Piattaforma::ImpostaGestoreVerificaVoce(
        [this](const QString &, const Piattaforma::EsitoVoce &esito) { esito(voceMancante); });
    // A draw past the script does not stop the test: it yields 0 and leaves a note that the
    // destructor turns into a failure. At the 100001st such draw the process aborts, since a
    // looping screen would never reach the destructor.
    ImpostaGeneratoreRnd([this] {
        if (rnd_.isEmpty()) {
            erroreRnd = QStringLiteral("Rnd drawn beyond the scripted values");
            // A screen that draws until it likes the value would loop for ever.
            if (++oltre_ > 100000)
                qFatal("Rnd drawn far beyond the scripted values: the screen is looping");
            return 0.0;
        }
        return rnd_.takeFirst();
    });
}

// Screens go first, while the handlers, register and state they may still use are in place. The
// script is judged last, and a draw beyond it takes precedence over values left over.
Ambiente::~Ambiente()
{
    // Deleting one screen may take another with it; the QPointer then reads null and the delete
    // does nothing.
    QList<QPointer<Schermata>> schermate;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *s = qobject_cast<Schermata *>(w))
            schermate.append(s);
    for (const QPointer<Schermata> &s : schermate)
        delete s.data();
    // Objects released with deleteLater() are destroyed now, before the hooks and the folder
    // disappear.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The register written out and closed before its folder goes.
    ChiudiRegistro();
    ImpostaApriArchivio(nullptr);
    ArchivioMemoria::Dimentica();
    Piattaforma::ImpostaGestoreMessaggi({});
    Piattaforma::ImpostaGestoreSuoni({});
    Piattaforma::ImpostaGestoreTermina({});
    Piattaforma::ImpostaGestoreVoce({});
    Piattaforma::ImpostaGestoreVerificaVoce({});
    ImpostaGeneratoreRnd({});
    Piattaforma::ImpostaCartellaProgramma(QString());
    Piattaforma::ImpostaDisplay(QSize());
    AzzeraStato();
    if (!erroreRnd.isEmpty())
        QTest::qFail(qPrintable(erroreRnd), __FILE__, __LINE__);
    else if (!rnd_.isEmpty())
        QTest::qFail(qPrintable(QStringLiteral("%1 scripted Rnd values never drawn").arg(rnd_.size())),
                     __FILE__, __LINE__);
}

// This replaces the scripted generator but leaves rnd_ as it is, so values already queued and not
// drawn still fail the test at the end.
void Ambiente::RndLibero(quint32 seme)
{
    // The generator lives inside the lambda, hence mutable: each draw advances it, and the same
    // seed repeats the same sequence.
    ImpostaGeneratoreRnd([g = QRandomGenerator(seme)]() mutable { return g.generateDouble(); });
}

void Ambiente::ScriviFile(const QString &nome, const QByteArray &contenuto) const
{
    QFile f(dir_.filePath(nome));
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(contenuto);
}

// A file that cannot be opened reads the same as an empty one.
QByteArray Ambiente::LeggiFile(const QString &nome) const
{
    QFile f(dir_.filePath(nome));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

Schermata *Ambiente::Apri(const QString &nome)
{
    Schermata *s = CreaSchermata(nome);
    if (s)
        s->Apri();
    // As the event loop would: the window system activates the new window.
    QCoreApplication::processEvents();
    // processEvents() does not deliver deferred deletions, so they are sent explicitly, as in the
    // other helpers here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return s;
}

// Gives null unless exactly one open, visible screen exists, so a screen left behind by a change
// of screen shows up as a failure. Pending deletions are sent first to keep dying screens out of
// the count.
Schermata *Ambiente::Corrente()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Schermata *trovata = nullptr;
    int quante = 0;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *s = qobject_cast<Schermata *>(w); s && !s->Chiusa() && s->isVisible()) {
            trovata = s;
            ++quante;
        }
    return quante == 1 ? trovata : nullptr;
}

QString Testo(Schermata *s, const QString &nome, int indice)
{
    return s ? Caption(s->Trova(nome, indice)) : QString();
}

// Each character goes through Latin-1, where one without an equivalent becomes 0; the comma and
// digits of the answers are fine.
void Scrivi(QWidget *w, const QString &testo)
{
    for (QChar c : testo)
        QTest::keyClick(w, c.toLatin1());
}

void PremiInvio(QWidget *w)
{
    // The press may already close and destroy the widget; the release is then skipped instead of
    // reaching a dead pointer.
    QPointer<QWidget> p(w);
    QTest::keyPress(w, Qt::Key_Return);
    if (p)
        QTest::keyRelease(p, Qt::Key_Return);
}

void InvioGiu(QWidget *w) { QTest::keyPress(w, Qt::Key_Return); }

void InvioSu(QWidget *w) { QTest::keyRelease(w, Qt::Key_Return); }

// A control that is not found is passed over without failing, so the caller has to check the
// effect of the click.
void Clicca(Schermata *s, const QString &nome, int indice)
{
    if (auto *w = Controllo<QWidget>(s, nome, indice))
        QTest::mouseClick(w, Qt::LeftButton);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Expects a screen on its first answer: the counts go from 0 to 1, and amb.suoni must have been
// empty before it.
void VerificaEsito(const Ambiente &amb, Schermata *s, QLineEdit *casella, const QString &scritto, bool esatto,
                   const QString &suonoEsatto)
{
    QWidget *avanti = Controllo<QWidget>(s, QStringLiteral("BottoneAvanti"));
    QCOMPARE(Testo(s, QStringLiteral("EtichettaEsatti")), esatto ? QStringLiteral(" 1") : QStringLiteral("0"));
    QCOMPARE(Testo(s, QStringLiteral("EtichettaErrati")), esatto ? QStringLiteral("0") : QStringLiteral(" 1"));
    QCOMPARE(Controllo<QWidget>(s, QStringLiteral("ComandoIconaSi"))->isVisible(), esatto);
    QCOMPARE(Controllo<QWidget>(s, QStringLiteral("ComandoIconaNo"))->isVisible(), !esatto);
    QCOMPARE(amb.suoni, QStringList{esatto ? suonoEsatto : QStringLiteral("no.wav")});
    QCOMPARE(casella->text(), scritto);
    QCOMPARE(casella->isEnabled(), !esatto);
    QCOMPARE(avanti->isEnabled(), esatto);
    QCOMPARE(s->focusWidget(), esatto ? avanti : static_cast<QWidget *>(casella));
}

// Hidden labels are skipped, so visible labels "4", "0", "," and "5" read as "40,5". isHidden()
// looks at the label's own flag, not at whether its window is shown.
QString NumeroDellaRiga(Schermata *s)
{
    QString n;
    for (const char *nome : {"Lh1", "Lda1", "Lu1", "Virgola1", "Ld1", "Lc1", "Lm1"})
        if (auto *e = Controllo<QLabel>(s, QLatin1String(nome)); e && !e->isHidden())
            n += e->text().trimmed();
    return n;
}

// Rows between the two may be blank: ink in rows 12 and 15 alone gives {12, 15}. r must lie inside
// the image.
std::pair<int, int> RigheScure(const QImage &img, const QRect &r)
{
    int alto = -1, basso = -1;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (qGray(img.pixel(x, y)) < 60) {
                if (alto < 0)
                    alto = y;
                basso = y;
                break;
            }
    return {alto, basso};
}

// Each matching pixel widens the rectangle: (3, 5) and (7, 6) give x 3, y 5, width 5, height 2.
// Greys from 60 to 200 count as neither dark nor light.
QRect Inchiostro(const QImage &img, const QRect &r, bool chiaro)
{
    QRect ink;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const int g = qGray(img.pixel(x, y));
            if (chiaro ? g > 200 : g < 60)
                ink |= QRect(x, y, 1, 1);
        }
    return ink;
}

void LasciaSu(QWidget *dove, QWidget *sorgente)
{
    // The events hold just a pointer to the data, so it has to outlive both of them.
    std::unique_ptr<QMimeData> dati(Trascina::DatiDi(sorgente));
    const QPoint p = dove->rect().center();
    QDragEnterEvent entra(p, Qt::MoveAction, dati.get(), Qt::LeftButton, {});
    QApplication::sendEvent(dove, &entra);
    QDropEvent rilascio(QPointF(p), Qt::MoveAction, dati.get(), Qt::LeftButton, {});
    QApplication::sendEvent(dove, &rilascio);
}

QPointingDevice *Dito()
{
    static QPointingDevice *d = QTest::createTouchDevice();
    return d;
}

// The window system finds no window for a touch off its screen.
static bool SulloSchermo(QWidget *w, QPoint p)
{
    return w->screen() && w->screen()->geometry().contains(w->mapToGlobal(p));
}

// Each touchEvent() temporary sends its points when it is destroyed at the end of the statement,
// so the press arrives before the release. QFAIL leaves this helper only, not the calling test.
void DitoTocca(QWidget *w)
{
    const QPoint p = w->rect().center();
    if (!SulloSchermo(w, p))
        QFAIL("a tap off the screen: open the screen on a display that fits it");
    QTest::touchEvent(w, Dito()).press(0, p, w);
    QTest::touchEvent(w, Dito()).release(0, p, w);
}

void DitoTrascina(QWidget *da, QWidget *a)
{
    QWidget *finestra = da->window();
    const QPoint inizio = da->mapTo(finestra, da->rect().center());
    const QPoint fine = a->mapTo(finestra, a->rect().center());
    if (!SulloSchermo(finestra, inizio) || !SulloSchermo(finestra, fine))
        QFAIL("a drag off the screen: open the screen on a display that fits it");
    QTest::touchEvent(finestra, Dito()).press(0, inizio, finestra);
    // The finger travels in quarters: from x 100 to 180 it passes 120, 140, 160 and 180, so the
    // last move lands exactly on the target.
    for (int passo = 1; passo <= 4; ++passo)
        QTest::touchEvent(finestra, Dito()).move(0, inizio + (fine - inizio) * passo / 4, finestra);
    QTest::touchEvent(finestra, Dito()).release(0, fine, finestra);
}

void TastoAlFuoco(QWidget *finestra, int tasto)
{
    QWidget *w = QApplication::focusWidget();
    QTest::keyClick(w ? w : finestra, Qt::Key(tasto));
}

bool Raggiungi(QWidget *finestra, QWidget *dove, int tasto)
{
    // Forty presses bound the search when dove is not in the focus chain. If it already has the
    // focus, no key is sent.
    for (int i = 0; i < 40 && QApplication::focusWidget() != dove; ++i)
        TastoAlFuoco(finestra, tasto);
    return QApplication::focusWidget() == dove;
}

QString EsciConSi(Ambiente &amb, Schermata *s)
{
    amb.risposte << Piattaforma::Risposta::Si;
    amb.Rnd({Ambiente::V(0, 18)});   // the menu's background
    ScegliMenu(s, QStringLiteral("mnuEsci"));
    Schermata *ora = Ambiente::Corrente();
    return ora ? ora->Nome() : QString();
}

void ScegliMenu(Schermata *s, const QString &nome)
{
    if (auto *a = qobject_cast<QAction *>(s->Trova(nome)))
        a->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// With an origin at 300 and a factor of 1.5, a designed 120 stands at 480; a length takes the
// factor alone.
double XOra(double x)
{
    const auto &r = Stato().Ridimensionatore;
    return r->Origine().x() + x * r->Fattore();
}

double YOra(double y)
{
    const auto &r = Stato().Ridimensionatore;
    return r->Origine().y() + y * r->Fattore();
}

double LunghezzaOra(double l) { return l * Stato().Ridimensionatore->Fattore(); }

// The header spells the type out to avoid including colonna.h; this stops the build if Cifre ever
// differs.
static_assert(std::is_same_v<Cifre, std::array<int, 6>>);

// Hidden labels leave their place at 0 from the initialisation. Each digit is read before its
// label is dropped, and the screen's name decides between sum and difference.
std::array<int, 6> RigheAlPosto(SchermataColonna *s)
{
    std::array<Cifre, 2> cifre{};
    for (int riga = 0; riga < 2; ++riga)
        for (int c = 0; c < Colonne; ++c)
            if (Etichetta *e = s->CifraNumero[riga][c]; !e->isHidden()) {
                cifre[riga][c] = e->text().trimmed().toInt();
                Trascina::Rilascia(s->CasellaRiga[riga][c], e);
            }
    return s->Nome() == QLatin1String("FormCola") ? SommaConRiporto(cifre[0], cifre[1])
                                                   : DifferenzaConPrestito(cifre[0], cifre[1]);
}

registro::Risposta RigaRegistrata(const QString &schermata, int tipo, const QString &domanda,
                                      const QString &attesa, const QString &data, registro::Esito esito,
                                      qint64 quando)
{
    registro::Risposta r;
    r.quando = quando;
    r.schermata = schermata;
    r.tipo = tipo;
    r.domanda = domanda;
    r.attesa = attesa;
    r.data = data;
    r.esito = esito;
    return r;
}

Schermata *AvviaFinoAlloSplash()
{
    if (!Main())
        return nullptr;
    Schermata *s = Ambiente::Corrente();
    QElapsedTimer t;
    t.start();
    // qWait() keeps the event loop running so that the opening can proceed. After five seconds
    // there is a warning and the screen is still returned.
    while (!RegistroProvato() && t.elapsed() < 5000)
        QTest::qWait(1);
    if (!RegistroProvato())
        qWarning("the register was never opened");
    return s;
}
