// "Dalla frazione al numero decimale": a numerator over 10, 100 or 1000 in very
// large type; the pupil types the decimal number it equals.
#include <QPainter>

#include "services/colorisuoni.h"
#include "services/esercizio.h"
#include "services/piattaforma.h"
#include "services/stato.h"

namespace {

// The numerator: its underline is the fraction bar, as wide as the wider of the
// numerator's digits and the denominator, with the digits centred over it (the
// blanks that pad the text only make room, they are not drawn as width).
class EtichettaNumeratore : public Etichetta {
public:
    explicit EtichettaNumeratore(QWidget *genitore) : Etichetta(genitore) { setWordWrap(false); }

    void ImpostaDenominatore(const QLabel *d) { denominatore_ = d; }

    QSize sizeHint() const override
    {
        const QFontMetrics fm(CarattereCifre());
        return QSize(LarghezzaBarra(fm), fm.height());
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

    // Where the bar is drawn, in the label's own pixels.
    QRect Barra() const
    {
        const QFontMetrics fm(CarattereCifre());
        const int larga = LarghezzaBarra(fm);
        const int base = (height() - fm.height()) / 2 + fm.ascent();
        return QRect((width() - larga) / 2, base + fm.underlinePos(), larga, qMax(1, fm.lineWidth()));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        const QFont f = CarattereCifre();
        const QFontMetrics fm(f);
        p.setFont(f);
        p.setPen(palette().color(QPalette::WindowText));
        const QString cifre = text().trimmed();
        const int base = (height() - fm.height()) / 2 + fm.ascent();
        p.drawText((width() - fm.horizontalAdvance(cifre)) / 2, base, cifre);
        p.fillRect(Barra(), palette().color(QPalette::WindowText));
    }

private:
    // The glyphs are drawn without the font's own underline: the bar is drawn
    // once, as wide as the fraction.
    QFont CarattereCifre() const
    {
        QFont f = font();
        f.setUnderline(false);
        return f;
    }
    int LarghezzaBarra(const QFontMetrics &fm) const
    {
        int w = fm.horizontalAdvance(text().trimmed());
        if (denominatore_)
            w = qMax(w, QFontMetrics(denominatore_->font()).horizontalAdvance(denominatore_->text()));
        return w;
    }
    const QLabel *denominatore_ = nullptr;
};

}  // namespace

class Form17 : public SchermataEsercizio {
    Q_OBJECT
public:
    Form17()
        : SchermataEsercizio(QStringLiteral("Form17"), QSize(10725, 6960),
                             {.menuRitorno = QStringLiteral("FormMenuNumeri"),
                              .pannelloAlto = true,
                              .pannello = QPoint(7560, 840),
                              .avanti = QPoint(7800, 5520),
                              .nomeEsci = QStringLiteral("mnuesci")})
    {
        Picture1 = NuovoRiquadro(nullptr, QStringLiteral("Picture1"), -1, QRect(2400, 360, 4095, 3615), Qt::white);
        // The bar is only drawn: the box reads the fraction as a whole.
        ImpostaAccessibile(Picture1, QStringLiteral("Frazione"), QStringLiteral("%1 fratto %2"));

        QFont sottolineato = Carattere(QStringLiteral("Arial"), 72);
        sottolineato.setUnderline(true);
        Numeratore = new EtichettaNumeratore(Picture1);
        Numeratore->setText(QStringLiteral(" 1 "));
        Numeratore->setFont(sottolineato);
        ImpostaTwip(Numeratore, QRect(0, 120, 0, 0));
        Registra(Numeratore, QStringLiteral("Numeratore"));
        Denominatore = NuovaEtichetta(Picture1, QStringLiteral("Denominatore"), -1, QRect(0, 120, 0, 0),
                                      QStringLiteral("10"), Carattere(QStringLiteral("Arial"), 72), Qt::AlignCenter);
        Denominatore->setWordWrap(false);
        Numeratore->ImpostaDenominatore(Denominatore);
        DisponiFrazione();

        Text1 = NuovaCasella(nullptr, QStringLiteral("Text1"), -1, QRect(1680, 5070, 5385, 1620), 6,
                             Carattere(QStringLiteral("Arial"), 48), CasellaRisposta::Invio::Rilascio);
        CreaCornice();
    }

    void GeneraEsercizio() override
    {
        IniziaEsercizio();
        static constexpr int limiti[5] = {999, 9, 99, 99, 99};
        const int limite = limiti[Int(Rnd() * 5)];
        const int n = Int(Rnd() * limite) + 1;
        static constexpr int denominatori[3] = {10, 100, 1000};
        const int d = denominatori[Int(Rnd() * 3)];

        // Three characters, as many as the largest numerator; one more over 1000.
        QString numeratore = QString::number(n);
        if (n < 10)
            numeratore = QLatin1Char(' ') + numeratore + QLatin1Char(' ');
        else if (n < 100)
            numeratore = QLatin1Char(' ') + numeratore;
        if (d == 1000)
            numeratore += QLatin1Char(' ');
        Numeratore->setText(numeratore);
        Denominatore->setText(QString::number(d));
        DisponiFrazione();
        DescriviAccessibile(Picture1, {Formatta(n, QStringLiteral("##0")), Formatta(d, QStringLiteral("##0"))});

        Stato().RispostaEsatta = NumeroFisso::Frazione(n, d);
        AttendiRisposta();
    }

    QFrame *Picture1 = nullptr;
    EtichettaNumeratore *Numeratore = nullptr;
    Etichetta *Denominatore = nullptr;
    CasellaRisposta *Text1 = nullptr;

protected:
    void Carica() override { AzzeraEtichette(); }
    void Attiva() override
    {
        Stato().ContaEsatti = 0;
        Stato().ContaErrati = 0;
        GeneraEsercizio();
    }
    // The scaler lays the controls out from their designed sizes; the two labels
    // size themselves to their texts again and keep their places in the box.
    void DopoRidimensionamento() override { DisponiFrazione(); }

private:
    // Both labels sized to their texts and centred across the box, the
    // denominator right under the numerator (made at every generation; the
    // numerator's top and height never change, so the denominator stays put).
    void DisponiFrazione()
    {
        const int larghezza = Twip(Picture1).width();
        for (QLabel *l : {static_cast<QLabel *>(Numeratore), static_cast<QLabel *>(Denominatore)}) {
            AdattaAlTesto(l);
            const QRect t = Twip(l);
            ImpostaTwip(l, QRect((larghezza - t.width()) / 2, t.y(), t.width(), t.height()));
        }
        const QRect n = Twip(Numeratore);
        const QRect d = Twip(Denominatore);
        ImpostaTwip(Denominatore, QRect(d.x(), n.y() + n.height(), d.width(), d.height()));
    }
};

REGISTRA_SCHERMATA(Form17);

#include "form17.moc"
