// "Dalla frazione al numero decimale": a numerator over 10, 100 or 1000 in very
// large type; the pupil types the decimal number it equals.
#include <QPainter>
#include <optional>

#include "services/colorisuoni.h"
#include "services/esercizio.h"
#include "services/piattaforma.h"
#include "services/stato.h"

namespace {

// The numerator: its underline is the fraction bar, as wide as the wider of the
// numerator's digits and the denominator, with the digits centred over it (the
// blanks that pad the text only make room, they are not drawn as width). The
// digits stand at the top, their baseline at the font's ascent; the bar lies
// the given distance below that line.
class EtichettaNumeratore : public Etichetta {
public:
    explicit EtichettaNumeratore(QWidget *genitore) : Etichetta(genitore) { setWordWrap(false); }

    void ImpostaDenominatore(const QLabel *d) { denominatore_ = d; }
    // From the digits' baseline down to the bar's top, in pixels.
    void ImpostaDistanzaBarra(int pixel) { distanza_ = pixel; }

    QSize sizeHint() const override
    {
        const QFontMetrics fm(CarattereCifre());
        return QSize(LarghezzaBarra(fm), qMax(fm.height(), Barra(fm).bottom() + 1));
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

    // Where the bar is drawn, in the label's own pixels.
    QRect Barra() const { return Barra(QFontMetrics(CarattereCifre())); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        const QFont f = CarattereCifre();
        const QFontMetrics fm(f);
        p.setFont(f);
        p.setPen(palette().color(QPalette::WindowText));
        const QString cifre = text().trimmed();
        p.drawText((width() - fm.horizontalAdvance(cifre)) / 2, fm.ascent(), cifre);
        p.fillRect(Barra(), palette().color(QPalette::WindowText));
    }

private:
    // The glyphs are drawn without the font's own underline: the bar is drawn
    // once, as wide as the fraction, as thick as the underline would be.
    QFont CarattereCifre() const
    {
        QFont f = font();
        f.setUnderline(false);
        return f;
    }
    QRect Barra(const QFontMetrics &fm) const
    {
        const int larga = LarghezzaBarra(fm);
        const int distanza = distanza_ >= 0 ? distanza_ : fm.underlinePos();
        return QRect((width() - larga) / 2, fm.ascent() + distanza, larga, qMax(1, fm.lineWidth()));
    }
    int LarghezzaBarra(const QFontMetrics &fm) const
    {
        int w = fm.horizontalAdvance(text().trimmed());
        if (denominatore_)
            w = qMax(w, QFontMetrics(denominatore_->font()).horizontalAdvance(denominatore_->text()));
        return w;
    }
    const QLabel *denominatore_ = nullptr;
    int distanza_ = -1;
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
        CreaIstruzione(QRect(1680, 4080, 5385, 870));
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

    QString DomandaRegistro() const override
    {
        return Numeratore->text().trimmed() + QLatin1Char('/') + Denominatore->text().trimmed();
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
        NuovoEsercizio();
    }
    // The scaler lays the controls out from their designed sizes; the two labels
    // size themselves to their texts again and keep their places in the box.
    void DopoRidimensionamento() override
    {
        carattere_ = Denominatore->font();
        DisponiFrazione();
    }

private:
    // The fraction in the middle of the box: both labels sized to their texts
    // and centred across it; down it, the numerator's digits, a gap, the bar,
    // the same gap and the denominator's digits, the whole centred (by the ink
    // of the digits, not by the lines of the font, whose room above a digit is
    // far more than below it). Where large text would fill the box, the
    // fraction is drawn smaller, to keep a gap of room all round.
    void DisponiFrazione()
    {
        if (!carattere_)
            carattere_ = Denominatore->font();
        QFont f = *carattere_;
        int sopra = 0, sotto = 0, spessore = 0, spazio = 0, totale = 0;
        for (;;) {
            const QFontMetrics fm(f);
            const QRect cifre = fm.tightBoundingRect(QStringLiteral("0123456789"));
            sopra = -cifre.top();           // ink above the baseline
            sotto = cifre.bottom() + 1;     // and below it (round digits)
            spessore = qMax(1, fm.lineWidth());
            spazio = qMax(2, (sopra + sotto) / 5);
            totale = 2 * (sopra + sotto) + 2 * spazio + spessore;
            const int larga = qMax(fm.horizontalAdvance(Numeratore->text().trimmed()),
                                   fm.horizontalAdvance(Denominatore->text()));
            if (f.pointSizeF() <= 4 ||
                (totale + 2 * spazio <= Picture1->height() && larga + 2 * spazio <= Picture1->width()))
                break;
            f.setPointSizeF(f.pointSizeF() - 0.5);
        }
        if (Denominatore->font() != f)
            Denominatore->setFont(f);
        QFont sottolineato = f;
        sottolineato.setUnderline(true);
        if (Numeratore->font() != sottolineato)
            Numeratore->setFont(sottolineato);
        const QFontMetrics fm(f);
        const int baseNumeratore = (Picture1->height() - totale) / 2 + sopra;
        const int barra = baseNumeratore + sotto + spazio;
        const int baseDenominatore = barra + spessore + spazio + sopra;
        Numeratore->ImpostaDistanzaBarra(barra - baseNumeratore);

        const int larghezza = Twip(Picture1).width();
        for (QLabel *l : {static_cast<QLabel *>(Numeratore), static_cast<QLabel *>(Denominatore)}) {
            AdattaAlTesto(l);
            const QRect t = Twip(l);
            ImpostaTwip(l, QRect((larghezza - t.width()) / 2, t.y(), t.width(), t.height()));
        }
        const QRect n = Twip(Numeratore);
        ImpostaTwip(Numeratore, n.translated(0, (baseNumeratore - fm.ascent()) * TwipPerPixel - n.y()));
        PosaSullaLinea(Denominatore, baseDenominatore);
    }

    std::optional<QFont> carattere_;   // the numbers' font as the scaler sets it
};

REGISTRA_SCHERMATA(Form17);

#include "form17.moc"
