// "Graduated lines": a number line of 21 ticks, a tenth or a hundredth apart;
// the pupil reads the value of the red tick. Three questions per line.
#include <QFontMetrics>
#include <QIcon>
#include <algorithm>
#include <QPainter>

#include "exercises/graphic/lineegraduate.h"
#include "services/aiuto.h"
#include "services/colorisuoni.h"
#include "services/esercizio.h"
#include "services/lingua.h"
#include "services/piattaforma.h"
#include "services/stato.h"

namespace {

// Draws a line with 21 ticks, fills it with consecutive tenths or hundredths, and asks for the
// value of one red tick at a time. A new line is built in a fixed order: clear the old one, draw
// the start, compute the values, then label the ends and middle and pick a tick. ValoriLinea holds
// the values, rosse_ the ticks that can no longer be asked, and TaccaChiesta links the question to
// the expected answer. A correct answer labels its tick and advances RisposteLinea, which decides
// between another tick and a new line.
const QColor Rosso(0xFF, 0x00, 0x00);
const QColor Nero(0x00, 0x00, 0x00);

// The two ends and the middle: they are drawn longer, have larger labels, and show their values
// from the start.
bool Lunga(int i) { return i == 0 || i == 10 || i == 20; }

QIcon IconaAiuto()
{
    QPixmap p(64, 64);
    // A new pixmap has undefined contents, so without this the corners outside the circle could
    // show garbage.
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(Nero, 3));
    g.setBrush(QColor(0xFF, 0xE0, 0x40));
    g.drawEllipse(QRectF(4, 4, 56, 56));
    QFont f = Carattere(QStringLiteral("Arial"), 10);
    // The pixel size replaces the 10 points, tying the question mark to the 64-pixel picture
    // rather than to the screen's resolution.
    f.setPixelSize(42);
    g.setFont(f);
    g.drawText(QRect(0, 0, 64, 64), Qt::AlignCenter, QStringLiteral("?"));
    return QIcon(p);
}

}  // namespace

class FormGradi : public SchermataEsercizio {
    Q_OBJECT
public:
    FormGradi()
        : SchermataEsercizio(QStringLiteral("FormGradi"), QSize(9270, 6435),
                             {.menuRitorno = QStringLiteral("FormMenuGrafici"),
                              .pannelloAlto = false,
                              .pannello = QPoint(5040, 360),
                              .avanti = QPoint(7080, 5160)})
    {
        Line1 = new Linea(Area(), Nero, 3);
        Line1->ImpostaEstremi(405, 3405, 8805, 3405);
        Registra(Line1, QStringLiteral("Line1"));
        // The line tells a screen reader what a pupil reads on it; the ticks
        // say where they stand.
        ImpostaAccessibile(Line1, QStringLiteral("Linea graduata"),
                           QString::fromUtf8("Da %1 a %2, con %3 a metà: 20 spazi uguali. Una tacca è rossa."));
        for (int i = 0; i < TaccheLinea; ++i) {
            auto *t = new Linea(Area(), Lunga(i) ? Rosso : Nero, 3);
            t->ImpostaEstremi(405 + 420 * i, Lunga(i) ? 2880 : 3090, 405 + 420 * i, 3405);
            Registra(t, QStringLiteral("Line2"), i);
            ImpostaAccessibile(t, QStringLiteral("Tacca"), QStringLiteral("Tacca %1 di 20"));
            DescriviAccessibile(t, {Formatta(i, QStringLiteral("##0"))});
            Line2[i] = t;
            rosse_[i] = Lunga(i);
        }
        for (int i = 0; i < TaccheLinea; ++i) {
            Etichetta *e = NuovaEtichetta(nullptr, QStringLiteral("Label3"), i, QRect(405 + 420 * i, 3405, 0, 0),
                                          QString(), Carattere(QStringLiteral("Arial"), Lunga(i) ? 18 : 12),
                                          Qt::AlignHCenter | Qt::AlignTop);
            e->setWordWrap(false);
            e->hide();
            Label3[i] = e;
            CentraSottoTacca(i);
        }
        Label4 = NuovaEtichetta(nullptr, QStringLiteral("Label4"), -1, QRect(360, 480, 4335, 1095), QString(),
                                Carattere(QStringLiteral("MS Sans Serif"), 12));
        Label4->ConBordo();
        Label4->hide();
        Command1 = NuovoBottone(nullptr, QStringLiteral("Command1"), -1, QRect(240, 5040, 1935, 975), QString(),
                                Carattere(QStringLiteral("Arial"), 12));
        Command1->setIcon(IconaAiuto());
        Command1->setIconSize(QSize(48, 48));
        ImpostaAccessibile(Command1, QStringLiteral("Aiuto"), QStringLiteral("Mostra come leggere la linea graduata"));
        Text1 = NuovaCasella(nullptr, QStringLiteral("Text1"), -1, QRect(2880, 5040, 3195, 1065), 5,
                             Carattere(QStringLiteral("Arial"), 24), CasellaRisposta::Invio::Rilascio);
        Text1->setText(QStringLiteral("Text1"));
        CreaCornice();
        ImpostaSfondo(QColor(0xC0, 0x00, 0xC0));

        connect(Command1, &QPushButton::clicked, this, [this] {
            Label4->show();
            if (Text1->isEnabled())
                Text1->setFocus();
        });
    }

    // The click on "avanti": another tick of the line, or a new line after three.
    void GeneraEsercizio() override
    {
        IniziaEsercizio();
        Text1->clear();
        // The counter grows when an answer is locked, and Riparti sets it back to 0 for the next
        // line.
        if (RisposteLinea != 3)
            ColoraLinea();
        else
            NuovaLinea();
    }

    NumeroFisso ValoreAtteso() const override { return ValoriLinea[TaccaChiesta]; }
    QString DomandaRegistro() const override
    {
        const auto scritto = [this](int i) {
            const NumeroFisso v = ValoriLinea[i];
            return Formatta(v, v.Intero() ? QStringLiteral("##0") : QStringLiteral("##0.##"));
        };
        return QStringLiteral("Linea graduata da %1 a %2: tacca rossa %3 di 20")
            .arg(scritto(0), scritto(20))
            .arg(TaccaChiesta);
    }
    // The line tells its ticks in one sentence: the ticks one by one are not read.
    QString TestoEsercizio() const override
    {
        QList<const QWidget *> escludi = NonLetti();
        for (const Linea *t : Line2)
            escludi << t;
        return TestoVisibile(this, escludi, GiaDetto());
    }

    Linea *Line1;
    std::array<Linea *, TaccheLinea> Line2{};
    std::array<Etichetta *, TaccheLinea> Label3{};
    Etichetta *Label4;
    Bottone *Command1;
    CasellaRisposta *Text1;

    // Value of each tick, index 0 at the left end; refilled for each new line.
    ValoriTacche ValoriLinea{};
    int TaccaChiesta = 0;
    int RisposteLinea = 0;
    int InizioLinea = 0;
    int PassoTacche = 0;

protected:
    void Attiva() override
    {
        SistemaTacche();
        Stato().ContaEsatti = 0;
        Stato().ContaErrati = 0;
        AzzeraEtichette();
        RisposteLinea = 0;
        NuovaLinea();
        EsercizioMostrato();
    }

    // The scaler puts ticks and labels back where they were designed; place them again.
    void DopoRidimensionamento() override
    {
        SistemaTacche();
        for (int i = 0; i < TaccheLinea; ++i)
            CentraSottoTacca(i);
        MostraNumeri();
    }

    // A correct answer also writes the value under its tick.
    void BloccaRisposta() override
    {
        Etichetta *e = Label3[TaccaChiesta];
        e->setText(Formatta(ValoriLinea[TaccaChiesta], QStringLiteral("##0.###")));
        CentraSottoTacca(TaccaChiesta);
        lette_.removeAll(TaccaChiesta);
        lette_ << TaccaChiesta;
        MostraNumeri();
        ++RisposteLinea;
        SchermataEsercizio::BloccaRisposta();
    }

private:
    void NuovaLinea()
    {
        switch (Stato().TipoEsercizio) {
        case 1: GeneraNumero1(); break;
        case 2: GeneraNumero2(); break;
        case 3: GeneraNumero3(); break;
        default: break;
        }
    }

    void GeneraNumero1()
    {
        Riparti();
        ParteIntera();
        PreparaDecimi();
        SistemaLinee();
    }

    void GeneraNumero2()
    {
        Riparti();
        ParteIntera();
        PreparaCentesimi();
        SistemaLinee();
    }

    void GeneraNumero3()
    {
        Riparti();
        ParteIntera();
        // A coin flip: 1 gives a line of tenths, 2 one of hundredths.
        if (Int(Rnd() * 2) + 1 == 1)
            PreparaDecimi();
        else
            PreparaCentesimi();
        SistemaLinee();
    }

    void Riparti()
    {
        RisposteLinea = 0;
        lette_.clear();
        Label4->hide();
        for (int i = 0; i < TaccheLinea; ++i) {
            ColoraTacca(i, false);
            Label3[i]->hide();
        }
    }

    void ParteIntera()
    {
        // The start is counted in tick steps, not in units: 37 becomes 3,7 on a line of tenths and
        // 0,37 on one of hundredths. The three cases give 1 to 99, 1 to 9, or a multiple of ten
        // from 10 to 90, so no line starts at zero.
        switch (Int(Rnd() * 3) + 1) {
        case 1: inizio_ = Int(Rnd() * 99) + 1; break;
        case 2: inizio_ = Int(Rnd() * 9) + 1; break;
        default: inizio_ = (Int(Rnd() * 9) + 1) * 10; break;
        }
    }

    void PreparaDecimi()
    {
        // Needs inizio_ already drawn: from 37 the ticks run from 3,7 to 5,7.
        ValoriLinea = ValoriLineaGraduata(inizio_, 10);
        Label4->setText(TestoLingua(QStringLiteral("0038")) + QLatin1Char('\n') + TestoLingua(QStringLiteral("0039"))
                        + QLatin1Char('\n'));
    }

    void PreparaCentesimi()
    {
        ValoriLinea = ValoriLineaGraduata(inizio_, 100);
        Label4->setText(TestoLingua(QStringLiteral("0040")) + QLatin1Char('\n') + TestoLingua(QStringLiteral("0041"))
                        + QLatin1Char('\n'));
    }

    void SistemaLinee()
    {
        for (int i : {0, 10, 20}) {
            const NumeroFisso v = ValoriLinea[i];
            Label3[i]->setText(Formatta(v, v.Intero() ? QStringLiteral("##0") : QStringLiteral("##0.##")));
            ColoraTacca(i, true);
        }
        Text1->clear();
        ColoraLinea();
        for (int i = 0; i < TaccheLinea; ++i)
            CentraSottoTacca(i);
        MostraNumeri();
    }

    // The numbers under the ticks, where they do not run into one another: the
    // ends and the middle first, then the answers from the latest back; one that
    // would come within a blank of a number already shown is left out.
    void MostraNumeri()
    {
        QList<QRect> occupati;
        const auto prova = [&](int i) {
            Etichetta *e = Label3[i];
            const int spazio = QFontMetrics(e->CarattereDisegnato()).horizontalAdvance(QLatin1Char(' '));
            const QRect r = e->geometry();
            const bool libero = !e->text().isEmpty()
                && std::none_of(occupati.cbegin(), occupati.cend(),
                                [&](const QRect &o) { return o.adjusted(-spazio, 0, spazio, 0).intersects(r); });
            e->setVisible(libero);
            if (libero)
                occupati << r;
        };
        for (int i : {0, 20, 10})
            prova(i);
        for (int i = 0; i < TaccheLinea; ++i)
            if (!Lunga(i) && !lette_.contains(i))
                Label3[i]->hide();
        for (auto i = lette_.crbegin(); i != lette_.crend(); ++i)
            prova(*i);
    }

    void ColoraLinea()
    {
        // Every line keeps at least sixteen ticks that may be asked and asks three,
        // so the draw always ends; the guard only spares a line without any.
        if (ContaTaccheChiedibili(ValoriLinea, rosse_) == 0)
            return;
        do
            TaccaChiesta = Int(Rnd() * 19) + 1;
        while (!TaccaChiedibile(ValoriLinea, rosse_, TaccaChiesta));
        ColoraTacca(TaccaChiesta, true);
        const auto scritto = [this](int i) {
            const NumeroFisso v = ValoriLinea[i];
            return Formatta(v, v.Intero() ? QStringLiteral("##0") : QStringLiteral("##0.##"));
        };
        // Which tick is red is what the pupil counts: the line does not tell it.
        DescriviAccessibile(Line1, {scritto(0), scritto(20), scritto(10)});
        Text1->setFocus();
    }

    void ColoraTacca(int i, bool rossa)
    {
        // The draw looks at this array and not at the colour on screen, so both are changed
        // together here.
        rosse_[i] = rossa;
        Line2[i]->ImpostaColore(rossa ? Rosso : Nero);
    }

    // The ticks evenly from the left end of the base line, on the display's whole units.
    void SistemaTacche()
    {
        const double sinistra = qMin(Line1->X1(), Line1->X2()), destra = qMax(Line1->X1(), Line1->X2());
        InizioLinea = qRound(sinistra);
        PassoTacche = Int((destra - sinistra) / 20);
        for (int i = 0; i < TaccheLinea; ++i) {
            Linea *t = Line2[i];
            const int x = InizioLinea + i * PassoTacche;
            t->ImpostaEstremi(x, t->Y1(), x, t->Y2());
        }
    }

    // Sized to its text, hanging from the tick's lower end, centred on it; a
    // number at an end of the line that a large text makes wider than the
    // margin is pushed back onto the screen.
    void CentraSottoTacca(int i)
    {
        Etichetta *e = Label3[i];
        const Linea *t = Line2[i];
        // The label must be fitted to its text before its width is read for centring.
        AdattaAlTesto(e);
        const QRect r = Twip(e);
        // A label 1000 wide under a tick at 405 would start at -95 and is moved to 0. The outer
        // qMax also makes a label wider than the screen start at the left edge.
        const int x = qMax(0, qMin(qRound(t->X1()) - r.width() / 2, Interno().width() - r.width()));
        ImpostaTwip(e, QRect(x, qRound(qMax(t->Y1(), t->Y2())), r.width(), r.height()));
    }

    TaccheRosse rosse_{};
    int inizio_ = 0;
    QList<int> lette_;   // the ticks answered on this line, the latest last
};

REGISTRA_SCHERMATA(FormGradi);

#include "formgradi.moc"
