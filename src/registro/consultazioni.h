#pragma once
// What the teacher's view reads of the register. Each function runs one or a
// few queries on the connection given (one of Archivio::ConnessioneLettura),
// binding every value.
#include <QDate>
#include <QList>
#include <QString>
#include <array>

#include "registro/archivio.h"
#include "registro/famiglie.h"

class QSqlDatabase;

namespace registro {

// [da, a) in ms since the epoch; a == 0 means "up to now and later".
struct Periodo {
    qint64 da = 0;
    qint64 a = 0;
};

// Scored answers only: refused ones are counted apart.
struct Conteggio {
    int risposte = 0;     // right + wrong
    int giuste = 0;
    int rifiutate = 0;
    double Quota() const { return risposte ? double(giuste) / risposte : 0.0; }
};

// Below this many scored answers a cell tells nothing (shown grey).
constexpr int MinimoRisposte = 5;

struct RigaClasse {
    Alunno alunno;
    std::array<Conteggio, NumeroFamiglie> famiglie;
};
// The pupils of a class, alphabetical: the class table's order.
QList<Alunno> AlunniInOrdine(QSqlDatabase &db, qint64 classe);
// One row per pupil of the class, alphabetical, every family.
QList<RigaClasse> TabellaClasse(QSqlDatabase &db, qint64 classe, const Periodo &p);

struct Settimana {
    QDate lunedi;         // the week's Monday, local time
    std::array<Conteggio, NumeroFamiglie> famiglie;
};
// The pupil's weeks that hold answers, oldest first.
QList<Settimana> AndamentoAlunno(QSqlDatabase &db, qint64 alunno, const Periodo &p);

struct RispostaRegistrata {
    qint64 quando = 0;
    QString classe;
    QString alunno;
    Risposta risposta;
};
// The pupil's last wrong answers, newest first.
QList<RispostaRegistrata> UltimiErrori(QSqlDatabase &db, qint64 alunno, int quanti);

struct TempoSpeso {
    double secondi = 0;   // sum of the answers' seconds
    int giorni = 0;       // days with at least one answer
    int risposte = 0;     // every answer, refused ones too
};
TempoSpeso TempoAlunno(QSqlDatabase &db, qint64 alunno, const Periodo &p);

struct EsercizioSbagliato {
    QString domanda;
    QString attesa;
    int errori = 0;       // wrong answers of the class to it
    int risposte = 0;     // scored answers of the class to it
};
// The exercises of one screen (and TipoEsercizio; -1 for all) the class gets
// wrong most, most wrong first.
QList<EsercizioSbagliato> EserciziPiuSbagliati(QSqlDatabase &db, qint64 classe, const QString &schermata,
                                              int tipo, const Periodo &p, int quanti);
// The screens (with their TipoEsercizio) the class has answered in the period.
QList<QPair<QString, int>> SchermateUsate(QSqlDatabase &db, qint64 classe, const Periodo &p);

}  // namespace registro
