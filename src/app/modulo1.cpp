#include "app/modulo1.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>
#include <memory>
#include <unistd.h>

#include "app/registroapp.h"
#include "services/lingua.h"
#include "services/piattaforma.h"
#include "services/ridimensiona.h"
#include "services/schermata.h"
#include "services/stato.h"

namespace {
std::unique_ptr<QLockFile> blocco;
}  // namespace

QString PercorsoBlocco()
{
    QString cartella = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (cartella.isEmpty())
        cartella = QDir::tempPath();
    // Per user: the runtime folder is the user's own, and the user id tells
    // users apart where the temporary folder is shared.
    const QString utente = QString::number(::getuid());
    return cartella + QStringLiteral("/virgolati-") + utente + QStringLiteral(".lock");
}

bool PrendiBloccoCopiaUnica()
{
    if (blocco)
        return true;
    auto b = std::make_unique<QLockFile>(PercorsoBlocco());
    // A lock left by a copy that crashed names a process that no longer runs:
    // QLockFile takes it over instead of reporting a running copy.
    b->setStaleLockTime(0);
    if (b->tryLock(0)) {
        blocco = std::move(b);
        return true;
    }
    // Only a lock that another live copy holds means "already running". A lock
    // that cannot be made at all (no runtime folder, a folder that holds no
    // files) must not keep the pupil out: the program runs, unguarded.
    if (b->error() == QLockFile::LockFailedError)
        return false;
    qWarning("VIRGOLATI: cannot create the lock %s, starting without one",
             qPrintable(QDir::toNativeSeparators(b->fileName())));
    return true;
}

void RilasciaBloccoCopiaUnica() { blocco.reset(); }

bool Main()
{
    if (Stato().LinguaCorrente.isEmpty())
        Stato().LinguaCorrente = LinguaImpostata();
    ApplicaTraduzioniQt();
    // Without its language file every message is empty: tell whoever installed
    // the program where it looked.
    const QString fileLingua = PercorsoFileLingua();
    if (fileLingua.isEmpty() || !QFileInfo(fileLingua).isFile())
        qWarning("VIRGOLATI: no language file for \"%s\" in %s", qPrintable(Stato().LinguaCorrente),
                 qPrintable(QDir::toNativeSeparators(Piattaforma::CartellaProgramma())));
    if (!PrendiBloccoCopiaUnica()) {
        qWarning("VIRGOLATI is already running");
        Piattaforma::MostraMessaggio(TestoLingua(QStringLiteral("0009")), TestoLingua(QStringLiteral("0010")),
                                     Piattaforma::Icona::Errore, Piattaforma::Bottoni::Ok);
        return false;
    }
    SemeCasuale();
    Stato().MessaggioUscita = TestoLingua(QStringLiteral("0011"));
    Stato().SuoniAttivi = true;
    Schermata *avvio = CreaSchermata(QStringLiteral("FormAvvio"));
    if (!avvio)
        return false;
    avvio->Apri();
    return true;
}

void ConfermaUscita()
{
    const auto r = Piattaforma::MostraMessaggio(TestoLingua(QStringLiteral("0012")), TitoloProgramma,
                                                Piattaforma::Icona::Domanda, Piattaforma::Bottoni::SiNo);
    if (r != Piattaforma::Risposta::Si)
        return;
    Stato().Ridimensionatore.reset();
    // Every answer given is in the file before the program goes.
    ChiudiRegistro();
    Piattaforma::Termina();
}
