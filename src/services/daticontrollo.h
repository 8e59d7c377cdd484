#pragma once
// What the program keeps about a control beside Qt's own properties: its
// designed (or scaled) twips, its tag and its accessible texts. Looked up by
// pointer: a dynamic property costs a search by name at every read and write,
// and the scaler reads and writes these for every control.
#include <QRect>
#include <QString>
#include <QStringList>
#include <optional>

class QObject;

struct DatiControllo {
    std::optional<QRect> twip;
    QString tag;
    std::optional<QString> nomeAccessibile;
    std::optional<QString> modelloDescrizione;
    QStringList valoriDescrizione;
};

// The record of a control, made on first use and dropped with the control.
DatiControllo &DatiDi(QObject *o);
// The record when there is one.
const DatiControllo *DatiSeCi(const QObject *o);
