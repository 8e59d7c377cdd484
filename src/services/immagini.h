#pragma once
// The program's own pictures and its mouse pointer.
#include <QCursor>
#include <QPixmap>
#include <QSize>
#include <QString>

QCursor PuntatorePersonalizzato();
QPixmap Immagine(const QString &nome, QSize dimensione);   // ":/immagini/<nome>.svg"
