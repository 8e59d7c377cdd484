#pragma once
// What a screen reader is told of each control.
#include <QString>
#include <QStringList>

class QWidget;

// What a screen reader says of a control: its accessible name, and a
// description that may be a template with %1, %2 … that the screen fills with
// what the picture shows at the moment (DescriviAccessibile). A language file
// replaces either; the values last given are filled into the new template. A
// template with a placeholder left unfilled describes nothing.
// The pictures the program draws itself (squares, beads, lines, the frames that
// hold them) keep these texts beside them and give them to a screen reader only
// when it asks: setting them on a hundred squares costs nothing more.
void ImpostaNomeAccessibile(QWidget *w, const QString &nome);
QString NomeAccessibile(const QWidget *w);
void ImpostaDescrizioneAccessibile(QWidget *w, const QString &modello);
// The accessible name and the description (or its template) at once.
void ImpostaAccessibile(QWidget *w, const QString &nome, const QString &modello);
QString ModelloDescrizioneAccessibile(const QWidget *w);
void DescriviAccessibile(QWidget *w, const QStringList &valori);
// %1 … %9 replaced by the values, in one pass; a placeholder without a value
// stays as written.
QString RiempiModello(const QString &modello, const QStringList &valori);
