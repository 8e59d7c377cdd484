#pragma once
// A register of its own for the tests of what is read of it: a fresh SQLite
// file with the current schema, and rows put in with bound statements.
#include <QSemaphore>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>
#include <QVariant>
#include <array>
#include <ctime>
#include <thread>
#include <unistd.h>

#include "registro/archivio.h"
#include "registro/risposta.h"
#include "registro/schema.h"

class RegistroProva {
public:
    RegistroProva()
        : nome_(QStringLiteral("prova-%1").arg(QUuid::createUuid().toString(QUuid::WithoutBraces)))
    {
        db_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nome_);
        db_.setDatabaseName(dir_.filePath(QStringLiteral("registro.sqlite")));
        pronto_ = db_.open();
        QString errore;
        if (pronto_)
            pronto_ = registro::AggiornaSchema(db_, &errore);
        if (!pronto_)
            qWarning("register not made: %s %s", qPrintable(db_.lastError().text()), qPrintable(errore));
        Esegui(QStringLiteral("PRAGMA foreign_keys = ON"), {});
    }
    ~RegistroProva()
    {
        db_.close();
        db_ = QSqlDatabase();
        QSqlDatabase::removeDatabase(nome_);
    }
    RegistroProva(const RegistroProva &) = delete;
    RegistroProva &operator=(const RegistroProva &) = delete;

    bool Pronto() const { return pronto_; }
    QSqlDatabase &db() { return db_; }
    QString Percorso() const { return dir_.filePath(QStringLiteral("registro.sqlite")); }

    qint64 Classe(const QString &nome)
    {
        return Esegui(QStringLiteral("INSERT INTO classi (uuid, nome) VALUES (?, ?)"), {Uuid(), nome});
    }
    qint64 Alunno(qint64 classe, const QString &nome)
    {
        return Esegui(QStringLiteral("INSERT INTO alunni (uuid, classe, nome) VALUES (?, ?, ?)"),
                      {Uuid(), classe, nome});
    }
    // A class with its pupils, added in this order: the class's id, then each pupil's.
    template <class... Nomi>
    std::array<qint64, 1 + sizeof...(Nomi)> ClasseCon(const QString &classe, const Nomi &...alunni)
    {
        const qint64 id = Classe(classe);
        return {id, Alunno(id, alunni)...};
    }
    qint64 Risposta(qint64 alunno, const registro::Risposta &r)
    {
        return Esegui(QStringLiteral("INSERT INTO risposte (uuid, alunno, quando, schermata, tipo, domanda, attesa,"
                                     " data, esito, messaggio, secondi) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      {Uuid(), alunno, r.quando, Testo(r.schermata), r.tipo, Testo(r.domanda), Testo(r.attesa),
                       Testo(r.data), int(r.esito), Testo(r.messaggio), r.secondi});
    }
    // The shortest answer: when, where, right or not.
    qint64 Risposta(qint64 alunno, qint64 quando, const QString &schermata, int tipo, registro::Esito esito,
                    const QString &domanda = QStringLiteral("1 ? 2"), double secondi = 1)
    {
        registro::Risposta r;
        r.quando = quando;
        r.schermata = schermata;
        r.tipo = tipo;
        r.domanda = domanda;
        r.attesa = QStringLiteral("<");
        r.data = esito == registro::Esito::Giusta ? QStringLiteral("<") : QStringLiteral(">");
        r.esito = esito;
        r.secondi = secondi;
        return Risposta(alunno, r);
    }
    // A whole table as text, to see that nothing changed.
    QString Contenuto(const QString &tabella)
    {
        QSqlQuery q(db_);
        QString testo;
        if (!q.exec(QStringLiteral("SELECT * FROM %1 ORDER BY id").arg(tabella)))
            return q.lastError().text();
        while (q.next()) {
            for (int i = 0; i < q.record().count(); ++i)
                testo += q.value(i).toString() + u'|';
            testo += u'\n';
        }
        return testo;
    }
    qint64 Esegui(const QString &sql, const QVariantList &valori)
    {
        QSqlQuery q(db_);
        q.prepare(sql);
        for (const QVariant &v : valori)
            q.addBindValue(v);
        if (!q.exec()) {
            qWarning("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
            return 0;
        }
        return q.lastInsertId().toLongLong();
    }

private:
    // A null string would be bound as NULL.
    static QString Testo(const QString &s) { return s.isNull() ? QStringLiteral("") : s; }
    static QString Uuid() { return QUuid::createUuid().toString(QUuid::WithoutBraces); }
    QTemporaryDir dir_;
    QString nome_;
    QSqlDatabase db_;
    bool pronto_ = false;
};

// Tests of local days and weeks run in Italy's time, whatever the computer's:
// a POSIX rule, so that no time-zone files are needed.
inline void OraItaliana()
{
    qputenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3");
    tzset();
}

// Keeps the register's writer thread busy for good (a process about to be
// killed): from now on every answer is only in the journal.
inline void TieniOccupatoLoScrittore(registro::Archivio &a)
{
    static QSemaphore iniziato;
    std::thread([&a] {
        a.Scrivi([](QSqlDatabase &, QString *) {
            iniziato.release();
            for (;;)
                ::pause();
            return true;
        }, nullptr);
    }).detach();
    iniziato.acquire();
}
