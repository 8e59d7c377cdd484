// "Dalla frazione al numero decimale": a numerator over 10, 100 or 1000 in very
// large type; the pupil types the decimal number it equals.
#include <QPainter>

#include "services/colorisuoni.h"
#include "services/esercizio.h"
#include "services/piattaforma.h"
#include "services/stato.h"

namespace {

// The numerator: its underline is the fraction bar. Its text is padded with
// blanks to as many characters as the denominator has digits; in a proportional
// font a blank is narrower than a digit, so every blank is given a digit's width
// here, and the bar is exactly as wide as the denominator below.
class EtichettaNumeratore : public Etichetta {
public:
    explicit EtichettaNumeratore(QWidget *genitore) : Etichetta(genitore) { setWordWrap(false); }

    QSize sizeHint() const override
    {
        const QFontMetrics fm(CarattereCifre());
        return QSize(Larghezza(fm), fm.height());
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        const QFont f = CarattereCifre();
        const QFontMetrics fm(f);
        p.setFont(f);
        p.setPen(palette().color(QPalette::WindowText));
        int x = (width() - Larghezza(fm)) / 2;
        const int x0 = x;
        const int base = (height() - fm.height()) / 2 + fm.ascent();
        for (QChar c : text()) {
            if (c == QLatin1Char(' ')) {
                x += fm.horizontalAdvance(QLatin1Char('0'));
                continue;
            }
            p.drawText(x, base, QString(c));
            x += fm.horizontalAdvance(c);
        }
        const int spessore = qMax(1, fm.lineWidth());
        p.fillRect(x0, base + fm.underlinePos(), x - x0, spessore, palette().color(QPalette::WindowText));
    }

private:
    // The glyphs are drawn without the font's own underline: the bar is drawn
    // once, across the blanks too.
    QFont CarattereCifre() const
    {
        QFont f = font();
        f.setUnderline(false);
        return f;
    }
    int Larghezza(const QFontMetrics &fm) const
    {
        int w = 0;
        for (QChar c : text())
            w += fm.horizontalAdvance(c == QLatin1Char(' ') ? QChar(QLatin1Char('0')) : c);
        return w;
    }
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

        Stato().RispostaEsatta = NumeroFisso::Frazione(n, d);
        AttendiRisposta();
    }

    QFrame *Picture1 = nullptr;
    Etichetta *Numeratore = nullptr;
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
