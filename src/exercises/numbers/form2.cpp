// "Complete the unit": hundredths plus the missing addend make one.
#include "services/esercizio.h"
#include "services/piattaforma.h"
#include "services/stato.h"

class Form2 : public SchermataEsercizio {
    Q_OBJECT
public:
    Form2()
        : SchermataEsercizio(QStringLiteral("Form2"), QSize(10200, 6600),
                             {.menuRitorno = QStringLiteral("FormMenuNumeri"),
                              .pannelloAlto = false,
                              .pannello = QPoint(5400, 360),
                              .avanti = QPoint(7680, 5520)})
    {
        const QFont f48 = Carattere(QStringLiteral("Arial"), 48);
        Label3 = NuovaEtichetta(nullptr, QStringLiteral("Label3"), -1, QRect(360, 2760, 3405, 1230), QString(), f48,
                                Qt::AlignRight | Qt::AlignTop);
        Label3->setWordWrap(false);
        NuovaCasella(nullptr, QStringLiteral("Text1"), -1, QRect(3840, 2760, 3465, 1065), 5, f48,
                     CasellaRisposta::Invio::Pressione);
        Label4 = NuovaEtichetta(nullptr, QStringLiteral("Label4"), -1, QRect(7440, 2760, 1290, 1215), QStringLiteral("=1"),
                                f48);
        Label4->setWordWrap(false);
        CreaCornice();
    }

    void GeneraEsercizio() override
    {
        IniziaEsercizio();
        // The given addend is never 0 nor 1, so neither is the answer.
        const int k = Int(Rnd() * 99) + 1;
        Stato().RispostaEsatta = NumeroFisso::Intero(k);
        Label3->setText(Formatta(NumeroFisso::Frazione(k, 100), QStringLiteral("##0.##")) + QStringLiteral(" + "));
        DisponiRiga();
        AttendiRisposta();
    }

    // RispostaEsatta holds the count of hundredths given, not the answer.
    NumeroFisso ValoreAtteso() const override
    {
        const qint64 k = Stato().RispostaEsatta.diecimillesimi / 10000;
        return NumeroFisso::Frazione(100 - k, 100);
    }

    QString DomandaRegistro() const override
    {
        return Label3->text().simplified() + QStringLiteral(" ? ") + Label4->text().simplified();
    }

    Etichetta *Label3;
    Etichetta *Label4;

protected:
    void Attiva() override
    {
        PrimoEsercizio(false);
    }

    // The scaler puts the box back at its designed height and top.
    void DopoRidimensionamento() override { DisponiRiga(); }

private:
    // "0,35 + [  ] =1" reads as one line.
    void DisponiRiga() { PosaSullaRiga(Label3, Casella(), Label4); }
};

REGISTRA_SCHERMATA(Form2);

#include "form2.moc"
