#pragma once
// A PostgreSQL server of the tests' own: a cluster made by initdb in a
// temporary folder, listening on a Unix socket in that folder and on no TCP
// port, stopped and removed with this object. Where the tests run as root
// (initdb refuses root) the server runs as the unprivileged account "nobody".
//
// Authentication: the administrator's role (Amministratore()) is trusted on the
// socket; every other role must give its password (SCRAM), as a school's server
// would ask.
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariantList>

class QSqlQuery;

// Runs sql on q binding valori; PostgreSQL prepares no utility statement
// (CREATE ROLE, ALTER ...), so one that binds nothing runs as it is.
bool Prepara(QSqlQuery &q, const QString &sql, const QVariantList &valori);

class ServerProva {
public:
    ServerProva();
    ~ServerProva();
    ServerProva(const ServerProva &) = delete;
    ServerProva &operator=(const ServerProva &) = delete;

    // Made and started; false (with the reason in Errore()) when the server
    // cannot be had on this machine: the tests then fail, they never skip.
    bool Pronto() const { return pronto_; }
    QString Errore() const { return errore_; }

    bool Avvia();
    // "fast": the clients' connections are cut and the server ends cleanly;
    // "immediate": as if the machine lost power.
    bool Ferma(const char *modo = "fast");
    bool Riavvia() { return Ferma() && Avvia(); }
    bool Acceso() const { return acceso_; }

    // The socket's folder, libpq's host for it.
    QString Cartella() const { return dir_.path(); }
    // The database made for the school.
    static QString Database() { return QStringLiteral("scuola"); }
    static QString Amministratore() { return QStringLiteral("virgolati_amministratore"); }
    // A libpq connection string to the school's database as utente, as the
    // settings' Server= holds it.
    QString Stringa(const QString &utente) const;

    // A new connection (named nome, removed by the caller or at the end) to the
    // school's database; opened, or not (see lastError()).
    QSqlDatabase Connetti(const QString &nome, const QString &utente, const QString &parola = QString()) const;
    // Runs sql as the administrator, binding valori; false with a warning when it fails.
    bool Esegui(const QString &sql, const QVariantList &valori = {});
    // The first column of the first row of sql, as the administrator.
    QVariant Valore(const QString &sql, const QVariantList &valori = {});
    // A login role with a password, member of gruppo (empty: none).
    bool CreaUtente(const QString &nome, const QString &parola, const QString &gruppo = QString());

    // The server's log so far (for a failing test's message).
    QString Registro() const;

private:
    bool Comando(const QString &programma, const QStringList &argomenti, QString *uscita = nullptr);
    QSqlDatabase Admin();

    QTemporaryDir dir_;
    QString bin_;
    QString errore_;
    QString nomeAdmin_;
    bool pronto_ = false;
    bool acceso_ = false;
    bool comeNobody_ = false;
};
