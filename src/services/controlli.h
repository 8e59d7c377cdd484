#pragma once
// The kinds of control the screens are made of, placed in twips, with their
// captions, tool tips and tags; each kind has a header of its own, included here.
#include <QRect>
#include <QString>
#include <QWidget>

#include "services/accessibile.h"
#include "services/bottone.h"
#include "services/caratteri.h"
#include "services/casella.h"
#include "services/colori.h"
#include "services/etichetta.h"
#include "services/forme.h"
#include "services/immagini.h"
#include "services/twip.h"

// Captions, tool tips and tags, whatever the kind of control. Language texts are
// always shown as plain text.
void ImpostaCaption(QObject *o, const QString &testo);
QString Caption(const QObject *o);
void ImpostaToolTip(QObject *o, const QString &testo);
// The tool tip's text that shows testo as it is, for what is no control (a
// table's item): Qt would read a text that looks like markup as markup.
QString ToolTipInChiaro(const QString &testo);
QString ToolTip(const QObject *o);
void ImpostaTag(QObject *o, const QString &tag);
QString Tag(const QObject *o);
