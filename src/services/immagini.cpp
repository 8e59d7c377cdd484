#include "services/immagini.h"

#include <QHash>
#include <QImage>

#include "services/figurepronte.h"

QPixmap Immagine(const QString &nome, QSize dimensione)
{
    // Every screen shows the same few pictures: each is made once. They come
    // drawn from their SVG files by the build, at the size they are shown at;
    // any other size is scaled from the largest drawn.
    static QHash<QString, QPixmap> fatte;
    const QString chiave = QStringLiteral("%1-%2x%3").arg(nome).arg(dimensione.width()).arg(dimensione.height());
    if (const auto i = fatte.constFind(chiave); i != fatte.constEnd())
        return *i;
    const FiguraPronta *scelta = nullptr;
    for (int i = 0; i < NumeroFigurePronte; ++i) {
        const FiguraPronta &f = FigurePronte[i];
        if (nome != QLatin1String(f.nome))
            continue;
        if (QSize(f.lato, f.lato) == dimensione) {
            scelta = &f;
            break;
        }
        if (!scelta || f.lato > scelta->lato)
            scelta = &f;
    }
    QPixmap p;
    if (scelta) {
        const QImage img(reinterpret_cast<const uchar *>(scelta->pixel), scelta->lato, scelta->lato,
                         scelta->lato * 4, QImage::Format_ARGB32_Premultiplied);
        p = QPixmap::fromImage(QSize(scelta->lato, scelta->lato) == dimensione
                                   ? img
                                   : img.scaled(dimensione, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    } else {
        p = QPixmap(dimensione);
        p.fill(Qt::transparent);
    }
    fatte.insert(chiave, p);
    return p;
}

QCursor PuntatorePersonalizzato()
{
    static const QCursor c(Immagine(QStringLiteral("puntatore"), QSize(32, 32)), 0, 0);
    return c;
}
