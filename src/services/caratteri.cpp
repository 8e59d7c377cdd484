#include "services/caratteri.h"

#include <QFontMetrics>
#include <QStringList>

#include "services/stile.h"

QFont Carattere(const QString &famiglia, double punti, bool grassetto)
{
    QFont f(famiglia);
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
