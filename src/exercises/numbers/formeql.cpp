// "   Equivalenze": an amount of one decimal order asked in another, as
// «k 250 = h» followed by the answer box; the seven orders stand above as a chart.
#include <QGuiApplication>
#include <QPalette>
#include <algorithm>
#include <array>
#include <vector>

#include "services/aiuto.h"
#include "services/esercizio.h"
#include "services/piattaforma.h"
#include "services/stato.h"

namespace {

enum { K, H, Da, U, D, C, M };

// How an amount is drawn: (Int(Rnd × n) + 1) / divisore.
struct Classe {
    int n;
    int divisore;
};
constexpr Classe Fino9{9, 1}, Fino99{99, 1}, Fino999{999, 1}, Decimi9_9{99, 10}, Centesimi0_99{99, 100},
    Decimi99_9{999, 10}, Centesimi9_99{999, 100}, Decimi0_9{9, 10}, Centesimi0_09{9, 100};

// The kinds of each order, kind 1 first. Hundredths to 0,99 have two kinds, so
// they come up twice as often.
const std::vector<Classe> SpecieKH = {Fino9,         Fino99,        Decimi9_9, Centesimi0_99, Centesimi0_99,
                                      Decimi99_9,    Centesimi9_99, Decimi0_9, Centesimi0_09};
const std::vector<Classe> SpecieDaUD = {Fino9,         Fino99,     Fino999,       Decimi9_9, Centesimi0_99,
                                        Centesimi0_99, Decimi99_9, Centesimi9_99, Decimi0_9, Centesimi0_09};
const std::array<std::vector<Classe>, 7> Specie = {
    SpecieKH, SpecieKH, SpecieDaUD, SpecieDaUD, SpecieDaUD, {Fino9, Fino99, Fino999, Decimi9_9}, {Fino9, Fino99, Fino999}};

// A row of an order's target table: the order asked and, for the kinds named,
// a power of ten the drawn amount is scaled by before it is shown.
struct Riga {
    int ordine;
    int prima = 0;
    std::vector<int> specie = {};
};
const std::array<std::vector<Riga>, 7> Righe = {{
    {{K}, {H}, {Da}, {U}},
    {{H}, {Da}, {U}, {K}},
    {{H, 1, {5, 6, 8, 10}}, {Da}, {U, -1, {3}}},
    {{Da, 1, {5, 6, 8, 10}}, {U}, {D}, {C, -1, {3}}, {M, -2, {3}}},
    {{U, 1, {5, 6, 8, 10}}, {D}, {C, -1, {3}}, {M, -1, {3}}},
    {{U, 1, {4}}, {C}, {M, -1, {3}}, {D}},
    {{U}, {C}, {M}, {D}},
}};

// v × 10^e, exactly: every amount has at most two decimals and every quotient
// of the tables at most three.
NumeroFisso PerPotenzaDiDieci(NumeroFisso v, int e)
{
    qint64 p = 1;
    for (int i = 0; i < std::abs(e); ++i)
        p *= 10;
    return e >= 0 ? v * p : NumeroFisso::Frazione(v.diecimillesimi, p * 10000);
}

}  // namespace

class FormeqL : public SchermataEsercizio {
    Q_OBJECT
public:
    FormeqL()
        : SchermataEsercizio(QStringLiteral("FormeqL"), QSize(10050, 6870),
                             {.menuRitorno = QStringLiteral("FormMenuNumeri"),
                              .pannelloAlto = false,
                              .pannello = QPoint(4800, 240),
                              .avanti = QPoint(7560, 5760),
                              .nomeEsci = QStringLiteral("mnuesci"),
                              .bordoSottile = true})
    {
        const QFont f36 = Carattere(QStringLiteral("Arial"), 36);
        static const char *const ordini[7] = {"k", "h", "da", "u", "d", "c", "m"};
        static constexpr int left[7] = {600, 1920, 3240, 4560, 5880, 7200, 8520};
        for (int i = 0; i < 7; ++i) {
            const int top = (i == 0 || i == 6) ? 1800 : 1785;
            Etichetta *e = NuovaEtichetta(nullptr, QStringLiteral("EtNumero"), i, QRect(left[i], top, 900, 1455),
                                          QLatin1String(ordini[i]), f36, Qt::AlignCenter);
            e->setWordWrap(false);
            e->ConBordo(i == U ? QColor(0xFF, 0x00, 0x00) : QColor(Qt::white));
            EtNumero[i] = e;
        }
        Label3 = NuovaEtichetta(nullptr, QStringLiteral("Label3"), -1, QRect(2160, 4320, 2280, 960),
                                QStringLiteral("Label3"), f36);
        Label3->setWordWrap(false);
        ImpostaColoreSfondo(Label3, QGuiApplication::palette().color(QPalette::Base));
        Text1 = NuovaCasella(nullptr, QStringLiteral("Text1"), -1, QRect(5280, 4320, 3450, 1095), 7, f36,
                             CasellaRisposta::Invio::Rilascio);
        CreaCornice();
        ImpostaSfondo(QColor(0xFF, 0x80, 0x80));
    }

    void GeneraEsercizio() override
    {
        IniziaEsercizio();
        Text1->clear();
        const int o = Int(Rnd() * 7);
        const std::vector<Classe> &specie = Specie[o];
        const int k = Int(Rnd() * int(specie.size())) + 1;
        const Classe &c = specie[k - 1];
        NumeroFisso n = NumeroFisso::Frazione(Int(Rnd() * c.n) + 1, c.divisore);
        const std::vector<Riga> &righe = Righe[o];
        const Riga &r = righe[Int(Rnd() * int(righe.size()))];
        if (std::find(r.specie.begin(), r.specie.end(), k) != r.specie.end())
            n = PerPotenzaDiDieci(n, r.prima);
        atteso_ = PerPotenzaDiDieci(n, r.ordine - o);
        const auto &nomi = Stato().EtichetteOrdini;
        Label3->setText(nomi[o] + QLatin1Char(' ') +
                        Formatta(n, n.Intero() ? QStringLiteral("###,##0") : QStringLiteral("###,##0.###")) +
                        QStringLiteral(" = ") + nomi[r.ordine] + QLatin1Char(' '));
        ImpostaNomeAccessibile(Label3, PostiInParole(Label3->text().simplified()));
        DisponiRisposta();
        AttendiRisposta();
    }

    NumeroFisso ValoreAtteso() const override { return atteso_; }
    QString DomandaRegistro() const override { return Label3->text().simplified() + QStringLiteral(" ?"); }

    std::array<Etichetta *, 7> EtNumero{};
    Etichetta *Label3 = nullptr;
    CasellaRisposta *Text1 = nullptr;

protected:
    void Carica() override
    {
        AzzeraEtichette();
        Stato().EtichetteOrdini = {QStringLiteral("k"), QStringLiteral("h"), QStringLiteral("da"),
                                   QStringLiteral("u"), QStringLiteral("d"), QStringLiteral("c"),
                                   QStringLiteral("m")};
    }

    void Attiva() override
    {
        Stato().ContaEsatti = 0;
        Stato().ContaErrati = 0;
        // A screen reader names the places of the cards, as the voice does.
        for (Etichetta *e : EtNumero)
            ImpostaNomeAccessibile(e, NomePosto(e->text().trimmed()));
        NuovoEsercizio();
    }

    // The scaler puts the label and the box back where they were designed.
    void DopoRidimensionamento() override { DisponiRisposta(); }

private:
    // The label fits its text; the box stands right after it, on its top, as
    // large as drawn.
    void DisponiRisposta() { PosaDopo(Label3, Text1); }

    NumeroFisso atteso_;
};

REGISTRA_SCHERMATA(FormeqL);

#include "formeql.moc"
