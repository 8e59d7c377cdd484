#include "services/immagini.h"

#include <QHash>
#include <QPainter>
#include <QSvgRenderer>

QPixmap Immagine(const QString &nome, QSize dimensione)
{
    // Every screen shows the same few pictures: each is drawn from its SVG once.
    static QHash<QString, QPixmap> disegnate;
    const QString chiave = QStringLiteral("%1-%2x%3").arg(nome).arg(dimensione.width()).arg(dimensione.height());
    if (const auto i = disegnate.constFind(chiave); i != disegnate.constEnd())
        return *i;
    QPixmap p(dimensione);
    p.fill(Qt::transparent);
    QSvgRenderer r(QStringLiteral(":/immagini/%1.svg").arg(nome));
    QPainter pittore(&p);
    r.render(&pittore);
    pittore.end();
    disegnate.insert(chiave, p);
    return p;
}

QCursor PuntatorePersonalizzato()
{
    static const QCursor c(Immagine(QStringLiteral("puntatore"), QSize(32, 32)), 0, 0);
    return c;
}
