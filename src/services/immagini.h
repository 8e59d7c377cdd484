#pragma once
// The program's own pictures and its mouse pointer.
#include <QCursor>
#include <QPixmap>
#include <QSize>
#include <QString>

QCursor PuntatorePersonalizzato();
// assets/immagini/<nome>.svg, as the build drew it (FigurePronte).
QPixmap Immagine(const QString &nome, QSize dimensione);
