#include "app/modulo1.h"

#include <QDir>
#include <QLockFile>
#include <QStandardPaths>
#include <memory>
#include <unistd.h>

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
    if (!b->tryLock(0))
        return false;
    blocco = std::move(b);
    return true;
}

void RilasciaBloccoCopiaUnica() { blocco.reset(); }

bool Main()
{
    if (Stato().LinguaCorrente.isEmpty())
        Stato().LinguaCorrente = LinguaImpostata();
    ApplicaTraduzioniQt();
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
    Piattaforma::Termina();
}
