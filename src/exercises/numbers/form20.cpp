// "Gli zeri inutili": a number written with zeros in front and behind; the pupil
// writes it again without them. The answer is compared as text.
#include <QFrame>

#include "services/colorisuoni.h"
#include "services/esercizio.h"
#include "services/piattaforma.h"
#include "services/stato.h"

class Form20 : public SchermataEsercizio {
    Q_OBJECT
public:
    Form20()
        : SchermataEsercizio(QStringLiteral("Form20"), QSize(9810, 6900),
                             {.menuRitorno = QStringLiteral("FormMenuNumeri"),
                              .pannelloAlto = false,
                              .pannello = QPoint(4680, 360),
                              .avanti = QPoint(7200, 5760)})
    {
        const QFont grande = Carattere(QStringLiteral("Arial"), 36);
        Label3 = NuovaEtichetta(nullptr, QStringLiteral("Label3"), -1, QRect(960, 2160, 7920, 840),
                                QStringLiteral("Label3"), grande, Qt::AlignCenter);
        Label3->setWordWrap(false);
        Label3->ConBordo();
        Text1 = NuovaCasella(nullptr, QStringLiteral("Text1"), -1, QRect(2520, 4200, 4785, 930), 11, grande,
                             CasellaRisposta::Invio::Pressione);
        CreaIstruzione(QRect(960, 5400, 6000, 1335), 12);
        CreaCornice();
    }

    void GeneraEsercizio() override
    {
        IniziaEsercizio();
        // Eight places, tens of thousands to thousandths, in thousandths.
        static constexpr qint64 valorePosto[8] = {10000000, 1000000, 100000, 10000, 1000, 100, 10, 1};
        qint64 millesimi = 0;
        bool cinqueCifre = true;
        do {
            int cifre[8];
            for (int &c : cifre)
                c = Int(Rnd() * 2) == 0 ? Int(Rnd() * 9) : 0;
            cinqueCifre = Int(Rnd() * 2) == 0;
            millesimi = 0;
            for (int i = cinqueCifre ? 0 : 2; i < 8; ++i)
                millesimi += cifre[i] * valorePosto[i];
        } while (millesimi == 0);

        const NumeroFisso numero = NumeroFisso::Frazione(millesimi, 1000);
        Label3->setText(Formatta(numero, cinqueCifre ? QStringLiteral("00,000.000") : QStringLiteral("000.000")));
        Stato().RispostaEsatta = numero;
        AttendiRisposta();
    }

    // The shortest standard writing is the only right one: 305,020 is the same
    // number as 305,02 but still has a useless zero.
    void VerificaRisposta() override
    {
        if (!Text1->isEnabled())
            return;
        QString testo = Text1->text();
        if (testo.isEmpty())
            return;
        if (!SintassiAccettata(testo)) {   // trims the blanks at both ends
            Text1->setFocus();
            return;
        }
        if (testo == Atteso())
            SegnaEsatto();
        else
            SegnaErrato();
    }

    QString DomandaRegistro() const override
    {
        return QStringLiteral("Scrivi senza zeri inutili: ") + Label3->text().trimmed();
    }
    QString AttesaRegistro() const override { return Atteso(); }

    Etichetta *Label3 = nullptr;
    CasellaRisposta *Text1 = nullptr;

protected:
    void Attiva() override
    {
        PrimoEsercizio(false);
    }

private:
    QString Atteso() const
    {
        const NumeroFisso n = Stato().RispostaEsatta;
        return Formatta(n, n.Intero() ? QStringLiteral("##,##0") : QStringLiteral("##,##0.###"));
    }
};

REGISTRA_SCHERMATA(Form20);

#include "form20.moc"
