#include "services/esercizio.h"

#include <QKeyEvent>
#include <QLoggingCategory>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QRegularExpression>
#include <utility>

#include "services/aiuto.h"
#include "services/colorisuoni.h"
#include "services/informazioni.h"
#include "services/piattaforma.h"
#include "services/sintassi.h"
#include "services/stato.h"
#include "services/tastierino.h"
#include "services/voce.h"

namespace {

// One line per answer kept, for whoever watches the register fill (off by default).
Q_LOGGING_CATEGORY(RegistroRisposte, "virgolati.registro", QtInfoMsg)

// A face drawn as large as its box allows and centred in it: the box is
// designed wider than high, the face is round.
class Faccia : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent *) override
    {
        const QPixmap immagine = pixmap();
        if (immagine.isNull())
            return;
        // The face keeps its proportions. In an unscaled box of 1095 x 975 twips, which is 73 x 65
        // pixels, a square picture is drawn 65 x 65 with its left edge at 4.
        QRect r(QPoint(0, 0), immagine.size().scaled(size(), Qt::KeepAspectRatio));
        r.moveCenter(rect().center());
        QPainter p(this);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawPixmap(r, immagine);
    }
};

}  // namespace

SchermataEsercizio::SchermataEsercizio(const QString &nome, QSize disegno, const AspettoEsercizio &aspetto)
    : Schermata(nome, disegno, true, aspetto.bordoSottile), aspetto_(aspetto)
{
    // A click on the background, a label or a picture leaves the focus where it
    // is, so that the keyboard keeps answering.
    Area()->setFocusPolicy(Qt::NoFocus);
    MenuAzzera = BarraMenu()->addAction(QStringLiteral("Azzera conteggio") + QString(aspetto.spaziAzzera, QLatin1Char(' ')));
    MenuInformazioni = BarraMenu()->addAction(QStringLiteral("Informazioni") + QString(aspetto.spaziInformazioni, QLatin1Char(' ')));
    mnuAiuto = BarraMenu()->addAction(QStringLiteral("Aiuto"));
    mnuEsci = BarraMenu()->addAction(QStringLiteral("Esci"));
    Registra(MenuAzzera, QStringLiteral("MenuAzzera"));
    Registra(MenuInformazioni, QStringLiteral("MenuInformazioni"));
    Registra(mnuAiuto, QStringLiteral("mnuAiuto"));
    Registra(mnuEsci, aspetto.nomeEsci);
    // A screen of one exercise keeps 0, whatever exercise was chosen before it.
    const QList<int> tipi = TipiEsercizio(nome);
    tipo_ = qint16(tipi.contains(Stato().TipoEsercizio) ? Stato().TipoEsercizio : tipi.first());
    mnuAiuto->setShortcut(QKeySequence(Qt::Key_F1));
    connect(mnuAiuto, &QAction::triggered, this, [this] { MostraAiuto(); });
    // F2 says the last sentence again.
    auto *ripeti = new QAction(this);
    ripeti->setShortcut(QKeySequence(Qt::Key_F2));
    addAction(ripeti);
    connect(ripeti, &QAction::triggered, this, [] { Voce::Ripeti(); });
    connect(MenuAzzera, &QAction::triggered, this, [this] { AzzeraConteggio(); });
    connect(MenuInformazioni, &QAction::triggered, this, [] { MostraInformazioni(); });
    connect(mnuEsci, &QAction::triggered, this, [this] { Esci(); });
    // A touch board with no keyboard: the keypad shows itself beside any answer box.
    if (Stato().Tastierino)
        new Tastierino(this);
}

void SchermataEsercizio::CasellaCreata(CasellaRisposta *c)
{
    // Kept for the methods that clear, enable, focus and check the box; they take a null casella_
    // to mean a screen without one.
    casella_ = c;
    connect(c, &CasellaRisposta::invio, this, [this] { VerificaRisposta(); });
}

void SchermataEsercizio::CreaCornice()
{
    const bool alto = aspetto_.pannelloAlto;
    auto *pannello = new QFrame(Area());
    ImpostaColoreSfondo(pannello, Qt::white);
    // Tall or wide panel: 2295 x 2175 twips make 153 x 145 pixels before scaling, 4095 x 1335 make
    // 273 x 89. The labels below choose their places by the same flag.
    ImpostaTwip(pannello, QRect(aspetto_.pannello, alto ? QSize(2295, 2175) : QSize(4095, 1335)));
    Registra(pannello, QStringLiteral("PicturesattiErrati"));
    PicturesattiErrati = pannello;

    // Both faces get the same rectangle, so only one may be visible at a time; MostraFaccia keeps
    // it so after each answer.
    auto icona = [&](const QString &nome, const QString &immagine) {
        auto *l = new Faccia(pannello);
        l->setPixmap(Immagine(immagine, QSize(128, 128)));
        ImpostaTwip(l, QRect(480, 120, 1095, 975));
        Registra(l, nome);
        return l;
    };
    ComandoIconaSi = icona(QStringLiteral("ComandoIconaSi"), QStringLiteral("si"));
    ComandoIconaNo = icona(QStringLiteral("ComandoIconaNo"), QStringLiteral("no"));
    // The faces are pictures only: a screen reader says what they mean.
    ImpostaAccessibile(ComandoIconaSi, QStringLiteral("Risposta esatta"),
                       QStringLiteral("Faccina sorridente: la risposta è giusta."));
    ImpostaAccessibile(ComandoIconaNo, QStringLiteral("Risposta sbagliata"),
                       QStringLiteral("Faccina triste: la risposta non è giusta, riprova."));
    // The smiling face is the one shown before any answer is given.
    ComandoIconaNo->hide();

    const QFont f12 = Carattere(QStringLiteral("Arial"), 12);
    const QFont f20 = Carattere(QStringLiteral("Arial"), 20.25);
    Label1Punteggio = NuovaEtichetta(pannello, QStringLiteral("Label1"), -1,
                                     alto ? QRect(120, 1185, 1215, 375) : QRect(1800, 225, 1215, 375),
                                     QStringLiteral("Esatti"), f12, Qt::AlignHCenter | Qt::AlignTop);
    Label2Punteggio = NuovaEtichetta(pannello, QStringLiteral("Label2"), -1,
                                     alto ? QRect(120, 1680, 1215, 495) : QRect(1800, 750, 1215, 405),
                                     QStringLiteral("Errati"), f12, Qt::AlignHCenter | Qt::AlignTop);
    EtichettaEsatti = NuovaEtichetta(pannello, QStringLiteral("EtichettaEsatti"), -1,
                                     alto ? QRect(1440, 1080, 615, 615) : QRect(3120, 120, 615, 615),
                                     QStringLiteral("0"), f20, Qt::AlignRight | Qt::AlignTop);
    EtichettaErrati = NuovaEtichetta(pannello, QStringLiteral("EtichettaErrati"), -1,
                                     alto ? QRect(1440, 1605, 615, 615) : QRect(3120, 615, 615, 615),
                                     QStringLiteral("0"), f20, Qt::AlignRight | Qt::AlignTop);
    for (Etichetta *e : {EtichettaEsatti, EtichettaErrati})
        e->setWordWrap(false);

    BottoneAvanti = NuovoBottone(nullptr, QStringLiteral("BottoneAvanti"), -1,
                                 QRect(aspetto_.avanti, QSize(1935, 975)), QStringLiteral("avanti"),
                                 Carattere(QStringLiteral("Arial"), 14.25), QStringLiteral("avanti"));
    // Stays closed until SegnaEsatto opens it; IniziaEsercizio closes it again.
    BottoneAvanti->setEnabled(false);
    if (aspetto_.avantiNascosto)
        BottoneAvanti->hide();
    connect(BottoneAvanti, &QPushButton::clicked, this, [this] {
        // The next exercise may let events through (squares appearing one by
        // one), and an Esci among them closes and destroys the screen.
        const QPointer<SchermataEsercizio> viva(this);
        Avanti();
        // viva has to be tested first, because Chiusa() is a call on a screen that may no longer
        // exist.
        if (viva && !Chiusa())
            LeggiEsercizio();
    });
}

void SchermataEsercizio::CreaIstruzione(const QRect &twip, double punti)
{
    EtichettaIstruzione = NuovaEtichetta(nullptr, QStringLiteral("EtichettaIstruzione"), -1, twip, QString(),
                                         Carattere(QStringLiteral("Arial"), punti));
    EtichettaIstruzione->setWordWrap(true);
    MostraIstruzioneIn(EtichettaIstruzione);
}

// Filled when the screen opens, in the language it opens in.
void SchermataEsercizio::PrimaDellaLingua()
{
    if (EtichettaIstruzione)
        EtichettaIstruzione->setText(Istruzione());
}

// Undoes what a right answer left behind: the advance button closes and the answer box opens
// again. The text in the box is left to AttendiRisposta.
void SchermataEsercizio::IniziaEsercizio()
{
    ImpostaSfondo(ColoreCasuale());
    BottoneAvanti->setEnabled(false);
    if (casella_)
        casella_->setEnabled(true);
}

void SchermataEsercizio::AttendiRisposta()
{
    if (!casella_)
        return;
    casella_->clear();
    // Enabled before the focus is asked for, since a disabled widget cannot take it.
    casella_->setEnabled(true);
    casella_->setFocus();
}

// Touches the labels only. The counters in Stato() are separate, and a caller that wants both at
// zero sets them itself.
void SchermataEsercizio::AzzeraEtichette()
{
    EtichettaEsatti->setText(QStringLiteral("0"));
    EtichettaErrati->setText(QStringLiteral("0"));
}

void SchermataEsercizio::PrimoEsercizio(bool azzeraConteggi)
{
    if (azzeraConteggi) {
        Stato().ContaEsatti = 0;
        Stato().ContaErrati = 0;
    }
    AzzeraEtichette();
    generando_ = true;
    NuovoEsercizio();
    generando_ = false;
    if (isVisible() && !primoLetto_) {
        primoLetto_ = true;
        LeggiEsercizio();
    }
}

NumeroFisso SchermataEsercizio::ValoreAtteso() const { return Stato().RispostaEsatta; }

void SchermataEsercizio::NuovoEsercizio()
{
    // A screen that reveals its exercise step by step lets repaints happen
    // while it does, and a pupil may leave it meanwhile.
    const QPointer<SchermataEsercizio> vivo(this);
    GeneraEsercizio();
    if (vivo)
        EsercizioMostrato();
}

void SchermataEsercizio::EsercizioMostrato() { mostrato_ = Piattaforma::Adesso(); }

QString SchermataEsercizio::AttesaRegistro() const
{
    const NumeroFisso v = ValoreAtteso();
    return Formatta(v, v.Intero() ? QStringLiteral("###,##0") : QStringLiteral("###,##0.###"));
}

QString SchermataEsercizio::TestoCasella() const { return casella_ ? casella_->text() : QString(); }

void SchermataEsercizio::RegistraRisposta(registro::Esito esito, const QString &data, const QString &messaggio)
{
    registro::Destinazione *destinazione = registro::DestinazioneAttuale();
    if (!destinazione)
        return;
    registro::Risposta r;
    r.quando = Piattaforma::OraUtc();
    r.schermata = Nome();
    r.tipo = tipo_;
    r.domanda = DomandaRegistro();
    r.attesa = AttesaRegistro();
    r.data = data;
    r.esito = esito;
    r.messaggio = messaggio;
    r.secondi = double(Piattaforma::Adesso() - mostrato_) / 1000.0;
    destinazione->Registra(r);
    qCDebug(RegistroRisposte, "%lld\t%s\t%d\t%s\t%s\t%s\t%d", r.quando, qUtf8Printable(r.schermata), r.tipo,
            qUtf8Printable(r.domanda), qUtf8Printable(r.attesa), qUtf8Printable(r.data), int(r.esito));
}

bool SchermataEsercizio::SintassiAccettata(QString &testo)
{
    // Kept as typed, blanks and all: the check trims its copy.
    const QString scritto = testo;
    Stato().NumeroValido = false;
    const QString chiave = ControllaSintassi(testo);
    if (Stato().NumeroValido)
        return true;
    RegistraRisposta(registro::Esito::Rifiutata, scritto, chiave);
    return false;
}

void SchermataEsercizio::VerificaRisposta()
{
    if (!casella_ || !casella_->isEnabled())
        return;
    QString testo = casella_->text();
    if (testo.isEmpty())
        return;
    if (!SintassiAccettata(testo)) {
        casella_->setFocus();
        return;
    }
    // A text that writes no number, or one beyond the range, is simply wrong.
    const auto valore = LeggiNumero(testo);
    if (valore && *valore == ValoreAtteso())
        SegnaEsatto();
    else
        SegnaErrato();
}

void SchermataEsercizio::MostraFaccia(bool esatto)
{
    ComandoIconaSi->setVisible(esatto);
    ComandoIconaNo->setVisible(!esatto);
    // The face tells a pupil who looks; the voice tells one who listens.
    const QString messaggio = std::exchange(messaggioEsito_, QString());
    DiEsito(messaggio.isEmpty() ? FraseEsito(esatto) : FraseEsito(esatto) + QLatin1Char(' ') + messaggio);
}

void SchermataEsercizio::Segna(bool esatto, const QString &data, bool suono)
{
    RegistraRisposta(esatto ? registro::Esito::Giusta : registro::Esito::Sbagliata, data);
    qint16 &conta = esatto ? Stato().ContaEsatti : Stato().ContaErrati;
    Incrementa(conta);
    if (suono && esatto)
        SuonoEsatto();
    else if (suono)
        SuonoErrato();
    (esatto ? EtichettaEsatti : EtichettaErrati)->setText(QStringLiteral(" %1").arg(conta));
    MostraFaccia(esatto);
}

void SchermataEsercizio::RegistraSoltanto(bool esatto, const QString &data)
{
    RegistraRisposta(esatto ? registro::Esito::Giusta : registro::Esito::Sbagliata, data);
}

void SchermataEsercizio::DiEsito(const QString &frase)
{
    if (!Stato().LeggiAdAltaVoce)
        return;
    Voce::Leggi(rispostaDaDire_ ? FraseRisposta(rispostaScritta_) + QLatin1Char(' ') + frase : frase);
    rispostaDaDire_ = false;
}

void SchermataEsercizio::SegnaEsatto() { SegnaEsatto(TestoCasella()); }

void SchermataEsercizio::SegnaEsatto(const QString &data)
{
    Segna(true, data);
    BottoneAvanti->setEnabled(true);
    BloccaRisposta();
}

void SchermataEsercizio::BloccaRisposta()
{
    // The focus moves before the box is disabled, otherwise Qt would choose the next widget
    // itself. Area() accepts it despite Qt::NoFocus, which rules out clicks and Tab but not
    // setFocus().
    if (aspetto_.avantiPrendeFuoco)
        BottoneAvanti->setFocus();
    else
        Area()->setFocus();
    if (casella_)
        casella_->setEnabled(false);
}

void SchermataEsercizio::SegnaErrato() { SegnaErrato(TestoCasella()); }

void SchermataEsercizio::SegnaErrato(const QString &data)
{
    Segna(false, data);
    if (casella_)
        casella_->setFocus();
}

void SchermataEsercizio::AzzeraConteggio()
{
    AzzeraEtichette();
    Stato().ContaEsatti = 0;
    Stato().ContaErrati = 0;
}

void SchermataEsercizio::Avanti() { NuovoEsercizio(); }

void SchermataEsercizio::Esci()
{
    // A screen already closed must not ask again or change screen a second time.
    if (Chiusa())
        return;
    const auto r = Piattaforma::MostraMessaggio(Stato().MessaggioUscita, TitoloProgramma,
                                                Piattaforma::Icona::Domanda, Piattaforma::Bottoni::SiNo);
    // Only an explicit yes leaves; any other reply keeps the exercise and its score.
    if (r != Piattaforma::Risposta::Si)
        return;
    VaiA(aspetto_.menuRitorno);
    Stato().ContaEsatti = 0;
    Stato().ContaErrati = 0;
}

QString SchermataEsercizio::Istruzione() const { return ::Istruzione(Nome(), tipo_); }

void SchermataEsercizio::MostraAiuto()
{
    // The box says its text as it appears.
    const QString testo = Istruzione();
    // The box may stand over the score panel, avanti, and the instruction box
    // that says the same.
    MostraIstruzione(this, testo, TitoloProgramma, {PicturesattiErrati, BottoneAvanti, EtichettaIstruzione});
}

QList<const QWidget *> SchermataEsercizio::NonLetti() const
{
    return {PicturesattiErrati, BottoneAvanti, istruzioneMostrata_.data()};
}

QString SchermataEsercizio::GiaDetto() const
{
    return istruzioneMostrata_ ? Istruzione() + QLatin1Char(' ') + istruzioneMostrata_->text().simplified()
                               : Istruzione();
}

QString SchermataEsercizio::TestoEsercizio() const { return TestoVisibile(this, NonLetti(), GiaDetto()); }

namespace {

// The sentences of a text: its lines, each cut after a full stop, a question
// or an exclamation mark (a quote closed after the stop, as in «Conferma».,
// stays with its sentence).
QStringList Frasi(const QString &testo)
{
    static const QRegularExpression fine(QStringLiteral("(?:(?<=[.?!])|(?<=[.?!][\\x{BB}\\x{201D}]))\\s+"),
                                         QRegularExpression::UseUnicodePropertiesOption);
    QStringList frasi;
    for (const QString &riga : testo.split(QLatin1Char('\n')))
        frasi << riga.simplified().split(fine, Qt::SkipEmptyParts);
    return frasi;
}

// A sentence too long to be said first is cut after its first colon or
// semicolon ("Confronta i due numeri:"), when it has one.
QStringList Inizio(const QString &frase)
{
    static const QRegularExpression due(QStringLiteral("(?<=[:;])\\s+"));
    const QRegularExpressionMatch m = due.match(frase);
    if (!m.hasMatch())
        return {frase};
    return {frase.left(m.capturedStart()), frase.mid(m.capturedEnd())};
}

// The words of the text as the voice says them.
int ParoleDette(const QString &testo)
{
    return int(Voce::FraseDaDire(testo, Voce::LocaleVoce()).split(QLatin1Char(' '), Qt::SkipEmptyParts).size());
}

}  // namespace

QString SchermataEsercizio::IstruzioneBreve(QString *resto) const
{
    const bool mostrata = istruzioneMostrata_ && istruzioneMostrata_->isVisibleTo(this) &&
                          !istruzioneMostrata_->text().trimmed().isEmpty();
    const QStringList frasi = Frasi(mostrata ? istruzioneMostrata_->text() : Istruzione());
    QStringList breve;
    int parole = 0;
    qsizetype i = 0;
    for (; i < frasi.size(); ++i) {
        const int n = ParoleDette(frasi[i]);
        if (parole + n > ParoleIstruzioneBreve)
            break;
        breve << frasi[i];
        parole += n;
    }
    QStringList dopo = frasi.mid(i);
    if (breve.isEmpty() && !dopo.isEmpty()) {
        const QStringList parti = Inizio(dopo.takeFirst());
        breve << parti.first();
        if (parti.size() > 1)
            dopo.prepend(parti.last());
    }
    if (resto)
        *resto = dopo.join(QLatin1Char(' '));
    return breve.join(QLatin1Char(' '));
}

void SchermataEsercizio::LeggiEsercizio()
{
    if (!Stato().LeggiAdAltaVoce || Chiusa())
        return;
    // The exercise comes within seconds; the whole instruction is heard once,
    // after the first exercise of the screen, and again with F1.
    QString resto;
    QStringList parti{IstruzioneBreve(&resto), TestoEsercizio()};
    if (!istruzioneIntera_)
        parti << resto;
    istruzioneIntera_ = true;
    parti.removeAll(QString());
    // Each part ends a sentence, so that the voice stops between them.
    QString frase;
    for (const QString &p : std::as_const(parti)) {
        if (!frase.isEmpty())
            frase += QStringLiteral(".?!:;").contains(frase.back()) ? QStringLiteral(" ") : QStringLiteral(". ");
        frase += p;
    }
    Voce::Leggi(frase);
}

void SchermataEsercizio::showEvent(QShowEvent *e)
{
    Schermata::showEvent(e);
    // A window can be shown many times; the filters and the first reading are set up only the
    // first time.
    if (mostrata_)
        return;
    mostrata_ = true;
    // Every answer box tells when Enter confirms it, whoever checks it.
    for (const Controllo &c : Controlli())
        if (auto *casella = qobject_cast<CasellaRisposta *>(c.oggetto.data()))
            casella->installEventFilter(this);
    // The first exercise is read once the screen has made it (on load or on
    // activate, whichever the screen uses).
    // A screen that lets repaints happen while it draws is read by PrimoEsercizio
    // once it has finished.
    QMetaObject::invokeMethod(this, [this] {
        // Runs from the event loop, after the work that showed the screen. If the exercise is
        // still being made, primoLetto_ stays false and PrimoEsercizio does the reading at its
        // end.
        if (primoLetto_ || generando_)
            return;
        primoLetto_ = true;
        LeggiEsercizio();
    }, Qt::QueuedConnection);
}

bool SchermataEsercizio::eventFilter(QObject *o, QEvent *e)
{
    auto *casella = qobject_cast<CasellaRisposta *>(o);
    if (casella && (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease) && Stato().LeggiAdAltaVoce) {
        auto *k = static_cast<QKeyEvent *>(e);
        const bool quando = (e->type() == QEvent::KeyPress) == (casella->Quando() == CasellaRisposta::Invio::Pressione);
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && !k->isAutoRepeat() && quando &&
            casella->isEnabled() && !casella->text().isEmpty()) {
            rispostaScritta_ = casella->text();
            rispostaDaDire_ = true;
            // Said alone when Enter scores nothing (a box that only moves on),
            // or before the message a badly written number raises: the box
            // said its text as it appeared, and is said again after the answer.
            const int prima = Piattaforma::MessaggiMostrati();
            QMetaObject::invokeMethod(this, [this, prima] {
                if (!rispostaDaDire_)
                    return;
                rispostaDaDire_ = false;
                const QString messaggio = Voce::UltimaFrase();
                Voce::Leggi(Piattaforma::MessaggiMostrati() != prima && !messaggio.isEmpty()
                                ? FraseRisposta(rispostaScritta_) + QLatin1Char(' ') + messaggio
                                : FraseRisposta(rispostaScritta_));
            }, Qt::QueuedConnection);
        }
    }
    return Schermata::eventFilter(o, e);
}
