#include "services/caratteri.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QHash>
#include <QSet>
#include <cmath>
#include <QStringList>

#include "services/stile.h"

namespace {

bool Installata(const QString &famiglia)
{
    // The system's families, looked up by name only: QFontDatabase::hasFamily
    // asks fontconfig to resolve every name as an alias first, slowly.
    static const QSet<QString> installate = [] {
        QSet<QString> s;
        for (const QString &f : QFontDatabase::families()) {
            const qsizetype fonderia = f.indexOf(QLatin1String(" ["));   // "Family [Foundry]"
            s.insert((fonderia > 0 ? f.left(fonderia) : f).toCaseFolded());
        }
        return s;
    }();
    return installate.contains(famiglia.toCaseFolded());
}

// The first installed family among the designed one and its stand-ins. Asked
// for a family that is not installed, Qt first looks for that family's
// fallbacks, and fontconfig sorts every font of the system to answer.
QString FamigliaInstallata(const QString &famiglia)
{
    // Remembered for the stand-ins the family had when asked.
    static QHash<QString, QString> scelte;
    const QStringList sostituti = QFont::substitutes(famiglia);
    const QString chiave = famiglia + QChar(0) + sostituti.join(QChar(0));
    if (const auto i = scelte.constFind(chiave); i != scelte.constEnd())
        return *i;
    QString scelta = famiglia;
    if (!Installata(famiglia)) {
        for (const QString &s : sostituti) {
            if (Installata(s)) {
                scelta = s;
                break;
            }
        }
    }
    scelte.insert(chiave, scelta);
    return scelta;
}

}  // namespace

QFont Carattere(const QString &famiglia, double punti, bool grassetto)
{
    QFont f(FamigliaInstallata(famiglia));
    f.setPointSizeF(punti);
    f.setBold(grassetto);
    return f;
}

void ImpostaCaratteri()
{
    InstallaStile();
    // The designed families are Windows fonts; Debian's metric-compatible and
    // look-alike fonts stand in for them so that captions fit their boxes.
    const QStringList sans = {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                              QStringLiteral("DejaVu Sans")};
    QFont::insertSubstitutions(QStringLiteral("Arial"), sans);
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"), sans);
    QFont::insertSubstitutions(QStringLiteral("Comic Sans MS"),
                               {QStringLiteral("Comic Neue"), QStringLiteral("Comic Relief"),
                                QStringLiteral("Liberation Sans")});
}


bool TestoEntra(const QFont &f, const QRect &spazio, int flag, const QString &testo)
{
    const QRect r = QFontMetrics(f).boundingRect(spazio, flag, testo);
    return r.width() <= spazio.width() && r.height() <= spazio.height();
}

double StimaCheEntra(const QFont &f, const QRect &spazio, int flag, const QString &testo)
{
    const double alto = f.pointSizeF();
    if (alto <= 4 || spazio.isEmpty() || TestoEntra(f, spazio, flag, testo))
        return alto;
    // Text grows about in proportion to its font, line breaks included: at
    // size s it fits about as it fits at the given size in a space alto/s times
    // as large. So every size is tried with the one font already loaded; each
    // size actually tried costs a font of its own, which is slow to make.
    const auto entraA = [&](double s) {
        const double k = alto / s;
        return TestoEntra(f, QRect(0, 0, int(spazio.width() * k), int(spazio.height() * k)), flag, testo);
    };
    int basso = 1, altoJ = int(std::ceil((alto - 4) * 2)), trovato = altoJ;
    while (basso <= altoJ) {
        const int j = (basso + altoJ) / 2;
        if (entraA(alto - j * 0.5)) {
            trovato = j;
            altoJ = j - 1;
        } else {
            basso = j + 1;
        }
    }
    return alto - trovato * 0.5;
}

namespace {
double passoTesto = 1;

QFont CercaCheEntra(const QFont &f, const std::function<bool(const QFont &)> &entra, double stima);
}  // namespace

void ImpostaPassoTesto(double passo) { passoTesto = passo > 1 ? passo : 1; }
double PassoTesto() { return passoTesto; }

QFont CarattereCheEntra(const QFont &f, const std::function<bool(const QFont &)> &entra, double stima)
{
    const QFont trovato = CercaCheEntra(f, entra, stima);
    const double senzaPasso = f.pointSizeF() / passoTesto;
    if (passoTesto <= 1 || trovato.pointSizeF() >= senzaPasso)
        return trovato;
    // The same text without the step: the larger of the two.
    QFont senza = f;
    senza.setPointSizeF(senzaPasso);
    const QFont minimo = CercaCheEntra(senza, entra, stima > 0 ? qMin(stima, senzaPasso) : 0);
    return minimo.pointSizeF() > trovato.pointSizeF() ? minimo : trovato;
}

namespace {
QFont CercaCheEntra(const QFont &f, const std::function<bool(const QFont &)> &entra, double stima)
{
    const double alto = f.pointSizeF();
    if (alto <= 4 || entra(f))
        return f;
    // Candidate j is alto - j/2, for j = 1 … n, the last one 4 points or less.
    const int n = int(std::ceil((alto - 4) * 2));
    const auto di = [&](int j) {
        QFont c = f;
        c.setPointSizeF(alto - j * 0.5);
        return c;
    };
    int primoCheEntra = n + 1, basso = 1, altoJ = n;
    if (stima > 4 && stima < alto) {
        // The guess fits: only the few sizes just above it are left to try.
        const int j = qBound(1, int(std::ceil((alto - stima) * 2)), n);
        if (entra(di(j))) {
            primoCheEntra = j;
            while (primoCheEntra > 1 && entra(di(primoCheEntra - 1)))
                --primoCheEntra;
            return di(primoCheEntra);
        }
        // A guess from the proportion is most often just too large: the next
        // sizes down come first.
        for (int k = j + 1; k <= qMin(n, j + 2); ++k)
            if (entra(di(k)))
                return di(k);
        basso = j + 3;
    }
    while (basso <= altoJ) {
        const int j = (basso + altoJ) / 2;
        if (entra(di(j))) {
            primoCheEntra = j;
            altoJ = j - 1;
        } else {
            basso = j + 1;
        }
    }
    return di(qMin(primoCheEntra, n));
}
}  // namespace
