// "Test dei confronti": the pairs of CoppieConfronti one after the other, each
// answered once with the signs of Formmag. A test listens, it does not teach:
// the register marks every answer, the pupil sees no face and no count and
// hears no sound; one click answers a pair and brings the next. At the end a
// thank-you, and Esci.
#include <QEvent>
#include <QRegularExpression>
#include <array>

#include "exercises/numbers/confronto.h"
#include "exercises/numbers/coppieconfronti.h"
#include "services/aiuto.h"
#include "services/colorisuoni.h"
#include "services/stato.h"
#include "services/voce.h"

class FormConfronti : public SchermataConfronto {
    Q_OBJECT
public:
    static constexpr int Coppie = int(CoppieConfronti.size());

    FormConfronti()
        : SchermataConfronto(QStringLiteral("FormConfronti"), QSize(11265, 7620),
                             {.menuRitorno = QStringLiteral("FormMenuNumeri"),
                              .pannelloAlto = false,
                              .pannello = QPoint(600, 240),
                              .avanti = QPoint(8400, 6240),
                              .avantiNascosto = true,
                              .spaziInformazioni = 11})
    {
        // Where Formmag has its score: what to do, and how far the test has come.
        CreaIstruzione(QRect(1560, 240, 5880, 1380), 12);
        Avanzamento = NuovaEtichetta(nullptr, QStringLiteral("EtichettaAvanzamento"), -1,
                                     QRect(7680, 240, 1800, 615), QString(),
                                     Carattere(QStringLiteral("Arial"), 18), Qt::AlignRight | Qt::AlignTop);
        Avanzamento->setWordWrap(false);

        // No sign between the numbers: the answer is not shown to be true.
        CreaNumeriESegni();
        // The second press of a double click would answer the pair that its
        // first one brought.
        for (Bottone *b : comando)
            b->installEventFilter(this);

        EtichettaGrazie = NuovaEtichetta(nullptr, QStringLiteral("EtichettaGrazie"), -1,
                                         QRect(600, 2160, 10065, 2400), QStringLiteral("Grazie! Hai finito il test."),
                                         Carattere(QStringLiteral("Arial"), 28), Qt::AlignCenter);
        EtichettaGrazie->setWordWrap(true);
        EtichettaGrazie->hide();

        CreaCornice();
        // Nothing tells right from wrong, and there is no count to reset.
        PicturesattiErrati->hide();
        MenuAzzera->setVisible(false);
        // Once the test is over there is nothing to lose: Esci goes back at once.
        disconnect(mnuEsci, &QAction::triggered, this, nullptr);
        connect(mnuEsci, &QAction::triggered, this, [this] {
            if (Finito())
                VaiA(aspetto_.menuRitorno);
            else
                Esci();
        });
    }

    void GeneraEsercizio() override
    {
        const CoppiaConfronto &c = CoppieConfronti[size_t(coppia_)];
        // As written: the test asks 0,8 against 0,80.
        const QString a = QString::fromLatin1(c.a), b = QString::fromLatin1(c.b);
        QString x = a, y = b;   // read in place
        MostraCoppia(a, *LeggiNumero(x), b, *LeggiNumero(y));
        Avanzamento->setText(QStringLiteral("%1 / %2").arg(coppia_ + 1).arg(Coppie));
    }

    // Every pair answered.
    bool Finito() const { return coppia_ >= Coppie; }

    Etichetta *Avanzamento = nullptr;
    Etichetta *EtichettaGrazie = nullptr;

protected:
    void Carica() override
    {
        // One background for the whole test: a new colour would look like a verdict.
        ImpostaSfondo(ColoreCasuale());
        coppia_ = 0;
        PrimoEsercizio(true);
        comando[0]->setFocus(Qt::TabFocusReason);
    }

    // The progress is the pupil's to look at: the voice says the pair.
    QString TestoEsercizio() const override
    {
        return TestoVisibile(this, NonLetti() << Avanzamento, GiaDetto());
    }

    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::MouseButtonDblClick)
            for (Bottone *b : comando)
                if (o == b)
                    return true;
        return SchermataConfronto::eventFilter(o, e);
    }

private:
    void Rispondi(int i) override
    {
        if (Finito())
            return;
        RegistraSoltanto(i == SegnoEsatto, comando[i]->text());
        ++coppia_;
        if (Finito()) {
            Ringrazia();
            return;
        }
        NuovoEsercizio();
        LeggiEsercizio();
    }

    // The thank-you alone: no pair, no sign, no help for a test that is over.
    void Ringrazia()
    {
        for (QWidget *w : std::initializer_list<QWidget *>{EtichettaIstruzione, Avanzamento, EtNumero[0],
                                                            EtNumero[1], comando[0], comando[1], comando[2]})
            w->hide();
        mnuAiuto->setVisible(false);
        MenuInformazioni->setVisible(false);
        // A sentence a line: "Grazie!" above "Hai finito il test.", never a word alone below.
        static const QRegularExpression fineFrase(QStringLiteral("(?<=[.!?])\\s+"));
        const QString grazie = EtichettaGrazie->text().simplified();
        EtichettaGrazie->setText(QString(grazie).replace(fineFrase, QStringLiteral("\n")));
        EtichettaGrazie->show();
        Area()->setFocus();
        if (Stato().LeggiAdAltaVoce)
            Voce::Leggi(grazie);
    }

    int coppia_ = 0;
};

REGISTRA_SCHERMATA(FormConfronti);

#include "formconfronti.moc"
