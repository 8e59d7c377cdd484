/*
 * Turns a fixed-point number into a centred row of seven labels. EstraiDaClassi draws a number,
 * CifreDi splits it, TestiRiga decides what shows and SinistreRiga reckons positions, the last
 * three without touching a widget. RigaCifre::Mostra writes the texts and calls Disponi, which
 * measures the labels and moves them. CreaRigaCifre has to fill the structure first, since the
 * other methods use its pointers unchecked.
 */
#include "exercises/numbers/rigacifre.h"

#include "services/piattaforma.h"

#include <QGuiApplication>
#include <QPalette>

#include "services/schermata.h"

const std::array<const char *, EtichetteRiga> NomiRiga = {"Lh1", "Lda1", "Lu1", "Virgola1", "Ld1", "Lc1", "Lm1"};

NumeroFisso EstraiDaClassi(const ClasseNumero *classi, int n)
{
    const ClasseNumero &c = classi[Int(Rnd() * n)];
    // A class {99, 10} that draws 37 gives 370 thousandths, or 0.37. A limit of 0 skips the second
    // draw, so {0, 10000} is 10 each time.
    const qint64 millesimi = c.limite > 0 ? qint64(Int(Rnd() * c.limite) + 1) * c.fattore : c.fattore;
    return NumeroFisso::Frazione(millesimi, 1000);
}

std::array<int, Posti> CifreDi(NumeroFisso n)
{
    const qint64 millesimi = n.diecimillesimi / 10;
    std::array<int, Posti> c{};
    // Division brings the wanted digit to the units and the remainder cuts off what stands above
    // it: 12.34 is 12340 thousandths, and for the tenths 12340 / 100 = 123, which leaves 3. The
    // thousands entry stays 0.
    for (int p = PrimoPostoRiga; p < Posti; ++p)
        c[p] = int(millesimi / MillesimiDelPosto[p] % 10);
    return c;
}

std::array<QString, EtichetteRiga> TestiRiga(NumeroFisso n)
{
    const auto c = CifreDi(n);
    // Left of the comma a place shows when it or a higher one is not zero, right of it when it or
    // a lower one is not. So 305.04 shows 3, 0, 5, 0 and 4 and hides the thousandths; 0.5 still
    // shows its units.
    std::array<bool, Posti> mostrata = {
        false,
        c[PostoH] > 0,
        c[PostoDa] > 0 || c[PostoH] > 0,
        true,
        c[PostoD] > 0 || c[PostoC] > 0 || c[PostoM] > 0,
        c[PostoC] > 0 || c[PostoM] > 0,
        c[PostoM] > 0,
    };
    std::array<QString, EtichetteRiga> t;
    for (int p = PrimoPostoRiga; p < Posti; ++p)
        if (mostrata[p])
            t[IndiceDelPosto[p]] = QLatin1Char(' ') + QString::number(c[p]);
    if (!n.Intero())
        t[IndiceVirgola] = QStringLiteral(",");
    return t;
}

std::array<int, EtichetteRiga> SinistreRiga(int larghezzaRiquadro, const std::array<int, EtichetteRiga> &larghezze)
{
    int cifre = 0;
    for (int p = PrimoPostoRiga; p < Posti; ++p)
        cifre += larghezze[IndiceDelPosto[p]];
    std::array<int, EtichetteRiga> sinistre{};
    // In a box 9000 wide with digits adding up to 3000 the first left is 4500 - 1500 - 300 = 2700.
    // If that label is hidden, and so 0 wide, the next stands at 2800.
    sinistre[0] = larghezzaRiquadro / 2 - cifre / 2 - 300;
    for (int i = 1; i < EtichetteRiga; ++i)
        sinistre[i] = sinistre[i - 1] + larghezze[i - 1] + 100;
    return sinistre;
}

void RigaCifre::Mostra(NumeroFisso n)
{
    const auto testi = TestiRiga(n);
    for (int i = 0; i < EtichetteRiga; ++i) {
        Etichetta *e = Etichette[i];
        e->setText(testi[i]);
        e->setVisible(!testi[i].isEmpty());
        // A label that stays hidden keeps its old enabled state until a later number shows it.
        if (!testi[i].isEmpty())
            e->setEnabled(true);
    }
    Disponi();
}

void RigaCifre::Disponi()
{
    std::array<int, EtichetteRiga> larghezze{};
    for (int i = 0; i < EtichetteRiga; ++i) {
        Etichetta *e = Etichette[i];
        // isHidden tells only whether the label itself was hidden. isVisible would also be false
        // while the window is not yet on screen, and the whole row would shrink to nothing.
        if (e->isHidden()) {
            const QRect t = Twip(e);
            ImpostaTwip(e, QRect(t.x(), t.y(), 0, t.height()));
        } else {
            AdattaAlTesto(e);
        }
        larghezze[i] = Twip(e).width();
    }
    // The first left depends on the sum of the widths, so the labels are moved only after all of
    // them have been measured.
    const auto sinistre = SinistreRiga(Twip(Picture1).width(), larghezze);
    for (int i = 0; i < EtichetteRiga; ++i) {
        const QRect t = Twip(Etichette[i]);
        ImpostaTwip(Etichette[i], QRect(sinistre[i], t.y(), t.width(), t.height()));
    }
}

// An empty text converts to 0, so a hidden place reads like a shown zero; Mostrata tells them
// apart.
int RigaCifre::CifraMostrata(int posto) const { return Cifra(posto)->text().trimmed().toInt(); }

void CreaRigaCifre(Schermata *s, RigaCifre &r, const QRect &picture1, bool puntatore)
{
    r.Picture1 = s->NuovoRiquadro(nullptr, QStringLiteral("Picture1"), -1, picture1, Qt::white);
    const QFont f = Carattere(QStringLiteral("Arial"), 72);
    for (int i = 0; i < EtichetteRiga; ++i) {
        Etichetta *e = s->NuovaEtichetta(r.Picture1, QLatin1String(NomiRiga[i]), -1, QRect(0, 120, 0, 0),
                                         QString(), f, Qt::AlignCenter);
        e->setWordWrap(false);
        e->hide();
        if (puntatore && i != IndiceVirgola)
            e->setCursor(PuntatorePersonalizzato());
        ColoraCifra(e, Qt::black);
        r.Etichette[i] = e;
    }
}

void ColoraCifra(QLabel *l, const QColor &c)
{
    // A label disabled by a wrong click shows the program's greyed text, not
    // the colour its white box gives its text.
    QPalette p = l->palette();
    p.setColor(QPalette::Active, QPalette::WindowText, c);
    p.setColor(QPalette::Inactive, QPalette::WindowText, c);
    p.setColor(QPalette::Disabled, QPalette::WindowText,
               QGuiApplication::palette().color(QPalette::Disabled, QPalette::WindowText));
    l->setPalette(p);
}

// Reads the active group, which ColoraCifra sets, so the answer is the given colour even while the
// label is disabled and drawn grey.
QColor ColoreCifra(const QLabel *l) { return l->palette().color(QPalette::Active, QPalette::WindowText); }
