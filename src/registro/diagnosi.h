#pragma once
// What each pupil misunderstands, diagnosed from the register: how they
// compare decimals and which systematic mistakes their typed answers show,
// from the answers of the last GiorniDiagnosi days. Also what the teacher is
// told of it, and which screens of the program address it.
#include <QList>
#include <QString>

#include "registro/archivio.h"
#include "registro/confronti.h"
#include "registro/schemi.h"

class QSqlDatabase;

namespace registro {

constexpr int GiorniDiagnosi = 30;

struct DiagnosiAlunno {
    Alunno alunno;
    Diagnosi confronti;
    QList<SchemaTrovato> schemi;
};

// One pupil, from their answers of the GiorniDiagnosi days up to adesso (ms
// since the epoch, UTC; both ends counted). On a connection of
// Archivio::ConnessioneLettura. A pupil no longer in the register comes back
// with alunno.id 0 and no answers.
DiagnosiAlunno DiagnosiDi(QSqlDatabase &db, qint64 alunno, qint64 adesso);
// Every pupil of a class, in the order of TabellaClasse.
QList<DiagnosiAlunno> DiagnosiClasse(QSqlDatabase &db, qint64 classe, qint64 adesso);

// One sentence in plain Italian for the teacher, with the pupil's own answers
// as examples: "Pensa che più cifre dopo la virgola facciano un numero più
// grande: ha scelto 4,63 > 4,8 …". For PocheRisposte it says how many more
// answers are needed, and of which pairs.
QString Spiegazione(const Diagnosi &d);
QString Spiegazione(const SchemaTrovato &s);

// A screen of the program that addresses a misunderstanding, as the menus open
// it.
struct Aiuto {
    QString schermata;
    int tipo = 0;
};
QList<Aiuto> SchermateCheAiutano(Ragionamento r);
QList<Aiuto> SchermateCheAiutano(Schema s);

}  // namespace registro
