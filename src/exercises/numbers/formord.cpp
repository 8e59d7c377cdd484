// " Ordinare i numeri": three to eight decimal numbers as buttons; the pupil
// clicks them in the order asked and confirms. Menus choose how many numbers
// and which order.
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QPalette>
#include <QRadioButton>
#include <algorithm>
#include <array>

#include "services/colorisuoni.h"
#include "services/esercizio.h"
#include "services/frecce.h"
#include "services/informazioni.h"
#include "services/lingua.h"
#include "services/piattaforma.h"
#include "services/stato.h"

namespace {

// Runs the ordering exercise, from drawing the numbers to judging the order in which they were
// picked. GeneraEsercizio fills NumeriProposti in button order, and Scegli copies each clicked
// value to the next slot of NumeriOrdinati and to the label beside it. Conferma lets
// VerificaOrdine judge only a full set of picks. QuantiNumeri, NumeriScelti and OrdineCrescente
// are the state these steps share, so the count must be set before an exercise is generated. The
// panel that chooses the count lies over the same area and takes over keyboard focus while it is
// visible.
constexpr int MassimoNumeri = 8;
constexpr int Opzioni = 6;   // 3 to 8 numbers

// One of ten sizes first, then the number: one exercise mixes numbers of
// different sizes and decimal lengths.
NumeroFisso EstraiNumero()
{
    // The +1 inside each draw keeps zero out: case 1 gives 0.001 to 9.999, case 7 gives 0.001 to
    // 0.009, case 4 the whole numbers 1 to 9. Nothing stops two draws from being equal, and
    // VerificaOrdine accepts equal neighbours.
    switch (Int(Rnd() * 10) + 1) {
    case 1: return NumeroFisso::Frazione(Int(Rnd() * 9999 + 1), 1000);
    case 2: return NumeroFisso::Frazione(Int(Rnd() * 999 + 1), 100);
    case 3: return NumeroFisso::Frazione(Int(Rnd() * 99 + 1), 10);
    case 4: return NumeroFisso::Intero(Int(Rnd() * 9 + 1));
    case 5: return NumeroFisso::Frazione(Int(Rnd() * 999 + 1), 1000);
    case 6: return NumeroFisso::Frazione(Int(Rnd() * 99 + 1), 1000);
    case 7: return NumeroFisso::Frazione(Int(Rnd() * 9 + 1), 1000);
    case 8: return NumeroFisso::Frazione(Int(Rnd() * 99 + 1), 100);
    case 9: return NumeroFisso::Frazione(Int(Rnd() * 9 + 1), 100);
    default: return NumeroFisso::Frazione(Int(Rnd() * 9 + 1), 10);
    }
}

QString Scritto(NumeroFisso n)
{
    // A whole number takes a pattern with no decimal part. Other values show up to three decimals,
    // enough for the largest divisor used by EstraiNumero, 1000.
    return Formatta(n, n.Intero() ? QStringLiteral("#0") : QStringLiteral("0.###"));
}

// An option of the count panel. The arrow keys only move among the options, the
// way they point, so that the panel does not close on the first key; the space
// bar and Enter choose.
class OpzioneConteggio : public QRadioButton {
public:
    using QRadioButton::QRadioButton;

protected:
    void keyPressEvent(QKeyEvent *e) override
    {
        switch (e->key()) {
        case Qt::Key_Up:
        case Qt::Key_Left:
        case Qt::Key_Down:
        case Qt::Key_Right: {
            QList<QWidget *> opzioni;
            for (auto *o : parentWidget()->findChildren<OpzioneConteggio *>(Qt::FindDirectChildrenOnly))
                if (o->isVisible() && o->isEnabled())
                    opzioni << o;
            if (QWidget *la = Frecce::Vicino(this, opzioni, e->key()))
                la->setFocus(e->key() == Qt::Key_Right || e->key() == Qt::Key_Down ? Qt::TabFocusReason
                                                                                    : Qt::BacktabFocusReason);
            // Returns even when no neighbour was found, so QRadioButton never sees an arrow key.
            // Its own handling would select the option it moves to, which emits clicked and would
            // close the panel.
            return;
        }
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // A held Enter key chooses once; its repeats are swallowed.
            if (!e->isAutoRepeat())
                click();
            return;
        default:
            QRadioButton::keyPressEvent(e);
        }
    }
};

// The count panel: a frame round the whole of it, with the title inside, at its
// top left (a title too long for the panel is drawn smaller).
class PannelloConteggio : public QGroupBox {
public:
    using QGroupBox::QGroupBox;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        // The margin grows with the font but never falls below 4 pixels.
        const int m = qMax(4, fontMetrics().height() / 4);
        // The style's own group frame would leave the title's line out of it.
        const QRect cornice = rect().adjusted(m, m, -m - 1, -m - 1);
        p.setPen(QPen(palette().color(QPalette::Dark), 1));
        p.drawRect(cornice);
        const QRect spazio = cornice.adjusted(m, m / 2, -m, -m);
        constexpr int flag = Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine;
        // The fit is measured with the same rectangle and flags that drawText uses below; change
        // them together, or the measured size no longer matches what is drawn.
        p.setFont(CarattereCheEntra(font(), [&](const QFont &c) { return TestoEntra(c, spazio, flag, title()); }));
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(spazio, flag, title());
    }
};

}  // namespace

class Formord : public SchermataEsercizio {
    Q_OBJECT
public:
    // Creates all eight buttons and labels once, whatever the count; exercises only show or hide
    // them. Rows are 960 apart, so the last button starts at 120 + 960 * 7 = 6840 and ends at
    // 7640, inside the form height of 7935.
    Formord()
        : SchermataEsercizio(QStringLiteral("Formord"), QSize(11070, 7935),
                             {.menuRitorno = QStringLiteral("FormMenuNumeri"),
                              .pannelloAlto = true,
                              .pannello = QPoint(7800, 1800),
                              .avanti = QPoint(8040, 6360),
                              .bordoSottile = true})
    {
        const QFont f24 = Carattere(QStringLiteral("Arial"), 24);
        const QFont f14 = Carattere(QStringLiteral("Arial"), 14.25);
        for (int i = 0; i < MassimoNumeri; ++i) {
            ComandoNumero[i] = NuovoBottone(nullptr, QStringLiteral("ComandoNumero"), i,
                                            QRect(360, 120 + 960 * i, 2775, 800), QStringLiteral("1"), f24);
            connect(ComandoNumero[i], &QPushButton::clicked, this, [this, i] { Scegli(i); });
        }
        const QColor finestra = QGuiApplication::palette().color(QPalette::Base);
        for (int i = 0; i < MassimoNumeri; ++i) {
            Etichetta *e = NuovaEtichetta(nullptr, QStringLiteral("EtNumero"), i, QRect(4680, 120 + 960 * i, 2295, 795),
                                          QString(), f24, Qt::AlignCenter);
            e->setWordWrap(false);
            ImpostaColoreSfondo(e, finestra);
            e->hide();
            EtNumero[i] = e;
        }
        Label3 = NuovaEtichetta(nullptr, QStringLiteral("Label3"), -1, QRect(7680, 240, 2655, 1215), QString(), f14);
        Label3->ConBordo();
        MostraIstruzioneIn(Label3);

        BottoneRicomincia = NuovoBottone(nullptr, QStringLiteral("BottoneRicomincia"), -1,
                                         QRect(8040, 4080, 1905, 1110), QStringLiteral("Ricomincia"), f14,
                                         QStringLiteral("ricomincia"));
        BottoneConferma = NuovoBottone(nullptr, QStringLiteral("BottoneConferma"), -1, QRect(8040, 5280, 1905, 990),
                                       QStringLiteral("Conferma"), f14, QStringLiteral("conferma"));
        connect(BottoneRicomincia, &QPushButton::clicked, this, [this] { Ricomincia(); });
        connect(BottoneConferma, &QPushButton::clicked, this, [this] { Conferma(); });
        CreaCornice();

        // The count panel covers the whole screen when shown.
        EtNumeri = new PannelloConteggio(Area());
        EtNumeri->setTitle(QStringLiteral("Scegli quanti numeri vuoi ordinare"));
        EtNumeri->setFont(f24);
        ImpostaTwip(EtNumeri, QRect(QPoint(0, 0), Disegno()));
        Registra(EtNumeri, QStringLiteral("EtNumeri"));
        EtNumeri->hide();
        // From the first designed top to the last one, in even steps.
        constexpr int primo = 1680, passo = (4935 - primo) / (Opzioni - 1);
        for (int i = 0; i < Opzioni; ++i) {
            auto *o = new OpzioneConteggio(QString::number(3 + i), EtNumeri);
            o->setFont(f24);
            o->setCursor(PuntatorePersonalizzato());
            ImpostaTwip(o, QRect(1470, primo + passo * i, 855, 465));
            Registra(o, QStringLiteral("Option3D1"), i);
            // On every click, also of the count already chosen: the panel
            // closes only through its options.
            connect(o, &QAbstractButton::clicked, this, [this, i] { SceltaConteggio(i); });
            Option3D1[i] = o;
        }

        // The menu bar: Azzera, the two menus of this screen, Informazioni, Esci.
        MenuQuantiNumeri = new QAction(QStringLiteral("Scegli quanti numeri da ordinare        "), BarraMenu());
        // Both this action and the menu below are inserted before MenuInformazioni, so they appear
        // in the order of the two calls.
        BarraMenu()->insertAction(MenuInformazioni, MenuQuantiNumeri);
        Registra(MenuQuantiNumeri, QStringLiteral("MenuQuantiNumeri"));
        MenuOrdinamento = new QMenu(QStringLiteral("Tipo di ordinamento        "), BarraMenu());
        BarraMenu()->insertMenu(MenuInformazioni, MenuOrdinamento);
        Registra(MenuOrdinamento, QStringLiteral("MenuOrdinamento"));
        MenuSu = MenuOrdinamento->addAction(QStringLiteral("Dal minore al maggiore"));
        MenuGiu = MenuOrdinamento->addAction(QStringLiteral("Dal maggiore al minore"));
        // The two entries are not in an exclusive group; ScegliOrdine keeps exactly one of them
        // checked.
        for (QAction *a : {MenuSu, MenuGiu})
            a->setCheckable(true);
        Registra(MenuSu, QStringLiteral("MenuSu"));
        Registra(MenuGiu, QStringLiteral("MenuGiu"));
        connect(MenuQuantiNumeri, &QAction::triggered, this, [this] { MostraConteggio(); });
        connect(MenuSu, &QAction::triggered, this, [this] { ScegliOrdine(true); });
        connect(MenuGiu, &QAction::triggered, this, [this] { ScegliOrdine(false); });
    }

    void GeneraEsercizio() override
    {
        BottoneAvanti->setEnabled(false);
        ImpostaSfondo(ColoreCasuale());
        NumeriScelti = 0;
        NumeriOrdinati.fill(NumeroFisso());
        // Hides all eight rows, not just QuantiNumeri of them: after going from 8 numbers to 3,
        // rows 3 to 7 would otherwise stay on screen.
        for (int i = 0; i < MassimoNumeri; ++i) {
            EtNumero[i]->hide();
            ComandoNumero[i]->hide();
        }
        for (int i = 0; i < QuantiNumeri; ++i) {
            ComandoNumero[i]->show();
            ComandoNumero[i]->setEnabled(true);
            NumeriProposti[i] = EstraiNumero();
            ComandoNumero[i]->setText(Scritto(NumeriProposti[i]));
        }
        ComandoNumero[0]->setFocus();
    }

    // The numbers to put in order stand on buttons, which are not read by themselves.
    QString TestoEsercizio() const override
    {
        QStringList numeri;
        // A picked button is disabled and blank, so only numbers still to be placed are read out.
        // isVisibleTo tests the button's own hidden state relative to this screen, even if the
        // screen itself is not showing.
        for (const Bottone *b : ComandoNumero)
            if (b && b->isVisibleTo(this) && b->isEnabled())
                numeri << b->text();
        const QString base = SchermataEsercizio::TestoEsercizio();
        if (numeri.isEmpty())
            return base;
        return base.isEmpty() ? numeri.join(QStringLiteral("; ")) : base + QLatin1Char(' ') + numeri.join(QStringLiteral("; "));
    }

    // The numbers as proposed, in the order asked.
    QString DomandaRegistro() const override
    {
        return (OrdineCrescente ? QStringLiteral("Ordina dal minore al maggiore: ")
                                : QStringLiteral("Ordina dal maggiore al minore: ")) +
               Elenco(NumeriProposti, QuantiNumeri);
    }
    QString AttesaRegistro() const override
    {
        // Sorts a copy: Scegli and Ricomincia look up NumeriProposti by button index, so its order
        // must not change during an exercise.
        QList<NumeroFisso> ordinati(NumeriProposti.begin(), NumeriProposti.begin() + QuantiNumeri);
        std::sort(ordinati.begin(), ordinati.end());
        if (!OrdineCrescente)
            std::reverse(ordinati.begin(), ordinati.end());
        QStringList scritti;
        for (const NumeroFisso &n : std::as_const(ordinati))
            scritti << Scritto(n);
        return scritti.join(QLatin1Char(' '));
    }

    std::array<Bottone *, MassimoNumeri> ComandoNumero{};
    std::array<Etichetta *, MassimoNumeri> EtNumero{};
    Etichetta *Label3 = nullptr;
    Bottone *BottoneRicomincia = nullptr;
    Bottone *BottoneConferma = nullptr;
    QGroupBox *EtNumeri = nullptr;
    std::array<QRadioButton *, Opzioni> Option3D1{};
    QAction *MenuQuantiNumeri = nullptr;
    QMenu *MenuOrdinamento = nullptr;
    QAction *MenuSu = nullptr;
    QAction *MenuGiu = nullptr;

protected:
    void Carica() override
    {
        Stato().ContaEsatti = 0;
        Stato().ContaErrati = 0;
        // setChecked does not emit clicked, so SceltaConteggio does not run here; the count is
        // therefore read explicitly on the next line, before NuovoEsercizio.
        Option3D1[2]->setChecked(true);
        QuantiNumeri = NumeroDellOpzione(2);
        EtNumeri->hide();
        Label3->setText(TestoLingua(QStringLiteral("0006")));
        OrdineCrescente = true;
        MenuSu->setChecked(true);
        MenuGiu->setChecked(false);
        AzzeraEtichette();
        for (Bottone *b : ComandoNumero)
            b->hide();
        NuovoEsercizio();
    }

    // Locks restart and confirm on top of what the base class blocks. GeneraEsercizio does not
    // enable them again, so Avanti and SceltaConteggio call SbloccaConferma before starting a new
    // exercise.
    void BloccaRisposta() override
    {
        SchermataEsercizio::BloccaRisposta();
        BottoneRicomincia->setEnabled(false);
        BottoneConferma->setEnabled(false);
    }

    // The scaler gives the panel its designed place; shown, it covers the area.
    void DopoRidimensionamento() override
    {
        if (EtNumeri->isVisible())
            ImpostaTwip(EtNumeri, QRect(QPoint(0, 0), Interno()));
    }

    void Avanti() override
    {
        SbloccaConferma();
        NuovoEsercizio();
    }

    // While the count panel covers the screen, Tab and the arrows go round its
    // options only, never to the numbers hidden under it.
    bool focusNextPrevChild(bool avanti) override
    {
        if (!EtNumeri->isVisible())
            return SchermataEsercizio::focusNextPrevChild(avanti);
        int i = 0;
        while (i < Opzioni && !Option3D1[i]->hasFocus())
            ++i;
        // With no option focused the search ends at Opzioni and focus goes to the first. Otherwise
        // it wraps: back from 0 gives (0 + 5) % 6 = 5, forward from 5 gives 0. Adding Opzioni - 1
        // instead of subtracting 1 keeps the remainder from going negative.
        i = i == Opzioni ? 0 : (i + (avanti ? 1 : Opzioni - 1)) % Opzioni;
        Option3D1[i]->setFocus(avanti ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    }

private:
    static QString Elenco(const std::array<NumeroFisso, MassimoNumeri> &numeri, int quanti)
    {
        QStringList scritti;
        for (int i = 0; i < quanti; ++i)
            scritti << Scritto(numeri[i]);
        return scritti.join(QLatin1Char(' '));
    }

    void SbloccaConferma()
    {
        BottoneRicomincia->setEnabled(true);
        BottoneConferma->setEnabled(true);
    }

    // NumeriScelti is the slot to fill: if button 3 is clicked first, its value goes to
    // NumeriOrdinati[0] and its text to label 0. The guard ignores buttons already used, those
    // beyond the count, and clicks after the last slot is filled.
    void Scegli(int i)
    {
        Bottone *b = ComandoNumero[i];
        if (!b->isEnabled() || i >= QuantiNumeri || NumeriScelti >= QuantiNumeri)
            return;
        NumeriOrdinati[NumeriScelti] = NumeriProposti[i];
        b->setEnabled(false);
        // The label takes the button's text before it is blanked below; Ricomincia rebuilds that
        // text from NumeriProposti.
        EtNumero[NumeriScelti]->setText(b->text());
        EtNumero[NumeriScelti]->show();
        b->setText(QString());
        ++NumeriScelti;
        // Every number picked: the next key confirms, never starts again.
        if (NumeriScelti >= QuantiNumeri)
            BottoneConferma->setFocus(Qt::TabFocusReason);
    }

    // Undoes the picks but keeps the same numbers. NumeriOrdinati is not cleared: with
    // NumeriScelti back at 0 the old entries are not read, and new picks overwrite them.
    void Ricomincia()
    {
        NumeriScelti = 0;
        for (Etichetta *e : EtNumero)
            e->hide();
        for (int i = 0; i < QuantiNumeri; ++i) {
            ComandoNumero[i]->show();
            ComandoNumero[i]->setText(Scritto(NumeriProposti[i]));
            ComandoNumero[i]->setEnabled(true);
        }
        ComandoNumero[0]->setFocus();
    }

    void Conferma()
    {
        // An incomplete row only brings up a message; neither SegnaErrato nor SegnaEsatto is
        // called, and the picks stay as they are.
        if (NumeriScelti >= QuantiNumeri) {
            VerificaOrdine();
            return;
        }
        Errore(TestoLingua(QStringLiteral("0001")));
    }

    // Values are compared, not texts: 0,099 comes before 0,1.
    void VerificaOrdine()
    {
        // Checking neighbours is enough to prove the whole row sorted. For ascending picks 0.5,
        // 0.1, 4 the pair at i = 1 fails, since 0.1 < 0.5. The first bad pair is explained and the
        // method returns, so one confirmation marks at most one error.
        for (int i = 1; i < NumeriScelti; ++i) {
            const NumeroFisso prima = NumeriOrdinati[i - 1];
            const NumeroFisso dopo = NumeriOrdinati[i];
            // Both comparisons are strict, so equal numbers are right in either order.
            const bool sbagliata = OrdineCrescente ? dopo < prima : prima < dopo;
            if (!sbagliata)
                continue;
            const QString legame = TestoLingua(OrdineCrescente ? QStringLiteral("0002") : QStringLiteral("0004"));
            const QString spiegazione = TestoLingua(OrdineCrescente ? QStringLiteral("0003") : QStringLiteral("0005"));
            Errore(Scritto(prima) + legame + Scritto(dopo) + QStringLiteral(".\r\n") + spiegazione);
            SegnaErrato(Elenco(NumeriOrdinati, NumeriScelti));
            return;
        }
        SegnaEsatto(Elenco(NumeriOrdinati, NumeriScelti));
    }

    static void Errore(const QString &testo)
    {
        Piattaforma::MostraMessaggio(testo, TitoloProgramma, Piattaforma::Icona::Errore, Piattaforma::Bottoni::Ok);
    }

    void MostraConteggio()
    {
        ImpostaTwip(EtNumeri, QRect(QPoint(0, 0), Interno()));
        // GeneraEsercizio gives the screen a random background, so the panel takes its colour at
        // each opening rather than once in the constructor.
        ImpostaColoreSfondo(EtNumeri, Sfondo());
        EtNumeri->show();
        EtNumeri->raise();
        for (QRadioButton *o : Option3D1)
            if (o->isChecked())
                o->setFocus();
    }

    // The count written in the option's caption; a caption that holds no count
    // of 3 to 8 (a language file may change it) keeps the option's own.
    int NumeroDellOpzione(int i) const
    {
        bool ok = false;
        const int n = Option3D1[i]->text().trimmed().toInt(&ok);
        // For option 2, the caption "5" gives 5, while "12" or a word falls back to 3 + 2 = 5. The
        // range check also keeps QuantiNumeri within the arrays of MassimoNumeri elements.
        return ok && n >= 3 && n <= MassimoNumeri ? n : 3 + i;
    }

    void SceltaConteggio(int i)
    {
        QuantiNumeri = NumeroDellOpzione(i);
        EtNumeri->hide();
        // A new exercise must be open to answer, also after a correct one.
        SbloccaConferma();
        NuovoEsercizio();
    }

    // Starts no new exercise: the numbers and picks stay, and VerificaOrdine applies whichever
    // order is set at confirmation.
    void ScegliOrdine(bool crescente)
    {
        Label3->setText(TestoLingua(crescente ? QStringLiteral("0008") : QStringLiteral("0007")));
        OrdineCrescente = crescente;
        // Triggering a checkable action toggles it, so choosing the checked entry again would
        // leave both unchecked; setting both states restores the pair.
        MenuSu->setChecked(crescente);
        MenuGiu->setChecked(!crescente);
    }

    qint16 QuantiNumeri = 5;
    bool OrdineCrescente = true;
    std::array<NumeroFisso, MassimoNumeri> NumeriProposti{};
    std::array<NumeroFisso, MassimoNumeri> NumeriOrdinati{};
    // Both the number of picks made and the index of the next free slot, from 0 to QuantiNumeri.
    qint16 NumeriScelti = 0;
};

REGISTRA_SCHERMATA(Formord);

#include "formord.moc"
