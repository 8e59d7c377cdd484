#pragma once
// What the pupil's page and the parents' report share: the chart of the weeks,
// the words for a cell and for the time spent, and the A4 report itself.
#include <QList>
#include <QString>
#include <QStringList>
#include <array>

#include "registro/consultazioni.h"

class QChart;
class QIODevice;

namespace insegnante {

// "82 %\n(34)"; a dash when the answers are too few to tell.
QString TestoCella(const registro::Conteggio &c);
// "Quadretti: 28 giuste su 34" and the refused ones: the cell's tool tip.
QString DettaglioCella(const registro::Conteggio &c);
// "3 gennaio 2027": the day of a time in ms since the epoch, in Italian.
QString Giorno(qint64 quando);
// "3 h 25 min in 12 giorni, 842 risposte".
QString DescriviTempo(const registro::TempoSpeso &t);
// A week's share of one family, in percent, and whether the week has any.
bool QuotaSettimana(const registro::Settimana &s, int famiglia, double *percento);

// One line per family with answers in the weeks: the share of right answers
// per week, 0-100 %, the weeks on a date axis. Type of pixelTesto pixels.
QChart *CreaGrafico(const QList<registro::Settimana> &settimane, int pixelTesto);

struct DatiScheda {
    QString alunno;
    QString classe;
    QString periodo;       // in words, with its dates
    QList<registro::Settimana> settimane;
    registro::TempoSpeso tempo;
    QList<registro::RispostaRegistrata> errori;   // newest first
    QStringList comeRagiona;   // a sentence per diagnosis and pattern
};
// The pupil's report for a parents' meeting: one or two A4 pages of PDF.
bool ScriviScheda(QIODevice &uscita, const DatiScheda &d, QString *errore);

}  // namespace insegnante
