// Any file given to the class import either adds exactly its new pupils (each
// name once, trimmed, none blank, none over 100 characters) or, refused, adds
// nothing at all; the pupils already there stay.
#include <QCoreApplication>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include "comune.h"
#include "registro/esportazione.h"
#include "registro/schema.h"

namespace {

// Ordering by id keeps the pupils already there at the front of the list, which lets the caller
// compare them as a prefix.
QStringList Alunni(QSqlDatabase &db)
{
    QStringList nomi;
    QSqlQuery q(db);
    q.exec(QStringLiteral("SELECT nome FROM alunni ORDER BY id"));
    while (q.next())
        nomi << q.value(0).toString();
    return nomi;
}

QSqlDatabase &Registro()
{
    // QCoreApplication keeps references to argc and argv, so they are static and live as long as
    // it does.
    static int argc = 1;
    static char nome[] = "fuzz_importa";
    static char *argv[] = {nome, nullptr};
    static QCoreApplication app(argc, argv);
    // Built on the first call only: every input shares this in-memory register, holding class 4B
    // with Anna.
    static QSqlDatabase db = [] {
        QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fuzz"));
        d.setDatabaseName(QStringLiteral(":memory:"));
        if (!d.open())
            Fallisci("open", d.lastError().text());
        QString errore;
        if (!registro::AggiornaSchema(d, &errore))
            Fallisci("schema", errore);
        QSqlQuery q(d);
        q.exec(QStringLiteral("INSERT INTO classi (id, uuid, nome) VALUES (1, 'c1', '4B')"));
        q.exec(QStringLiteral("INSERT INTO alunni (uuid, classe, nome) VALUES ('a1', 1, 'Anna')"));
        return d;
    }();
    return db;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dati, size_t dimensione)
{
    QSqlDatabase &db = Registro();
    const QStringList prima = Alunni(db);
    // The import runs inside a transaction so that its rows can be undone before the next input.
    db.transaction();
    const QByteArray contenuto(reinterpret_cast<const char *>(dati), qsizetype(dimensione));
    const registro::Importazione esito = registro::ImportaClasse(db, QStringLiteral("4B"), contenuto);
    // Read before the rollback, or rows left behind by a refused import would go unseen.
    const QStringList dopo = Alunni(db);
    db.rollback();
    const QString dettagli = Visibile(QString::fromUtf8(contenuto).left(300));
    if (!esito.riuscita) {
        VERIFICA(dopo == prima, dettagli);
        VERIFICA(!esito.errore.isEmpty(), dettagli);
        return 0;
    }
    VERIFICA(dopo.mid(0, prima.size()) == prima, dettagli);
    // If Bruno alone is imported, the list goes from [Anna] to [Anna, Bruno] and aggiunti must be
    // 1.
    VERIFICA(esito.aggiunti == dopo.size() - prima.size(), dettagli);
    // The set covers old and new names together, so a second Anna fails too.
    VERIFICA(QSet<QString>(dopo.begin(), dopo.end()).size() == dopo.size(), dettagli);
    for (const QString &n : dopo.mid(prima.size())) {
        VERIFICA(!n.trimmed().isEmpty() && n == n.trimmed(), Visibile(n));
        // size() counts UTF-16 units, and a character outside the basic plane takes two.
        VERIFICA(n.size() <= 100 * 2, Visibile(n));
    }
    VERIFICA(Alunni(db) == prima, dettagli);
    return 0;
}
