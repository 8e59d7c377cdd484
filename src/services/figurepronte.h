#pragma once
// The program's pictures, drawn from their SVG files during the build
// (tools/generafigure.cpp), each at the size it is shown at.
#include <QtGlobal>

struct FiguraPronta {
    const char *nome;       // the SVG file's base name
    int lato;               // side, in pixels
    const quint32 *pixel;   // lato × lato, premultiplied ARGB, row by row
};

extern const FiguraPronta FigurePronte[];
extern const int NumeroFigurePronte;
