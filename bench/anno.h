#pragma once
// A register as a school year leaves it, for the register's measures: a class
// of 28 pupils, about 340 000 answers over the school days from 15 September
// 2025 to 10 June 2026. Each pupil compares decimals in a way of thinking of
// their own, and some add zeros to multiply by ten, as pupils do.
#include <QList>
#include <QString>
#include <QTextStream>
#include <functional>

class QSqlDatabase;

struct AnnoScolastico {
    qint64 classe = 0;
    QList<qint64> alunni;
    qint64 risposte = 0;
};

// Makes the register in file; false (and why, on out) when it cannot.
bool GeneraAnno(QTextStream &out, const QString &file, AnnoScolastico *anno);

// Runs f giri times, each on a connection to file opened for it as the
// teacher's view opens one, and writes the median and the first time, in ms.
void Misura(QTextStream &out, const QString &file, const QString &nome, int giri,
            const std::function<void(QSqlDatabase &)> &f);

// Writes how SQLite reads sql on file (EXPLAIN QUERY PLAN), under titolo.
void Piano(QTextStream &out, const QString &file, const QString &titolo, const QString &sql);
