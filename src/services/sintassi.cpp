/*
 * Maps the rule a typed number breaks to two consecutive language texts, shown together in one
 * message box.
 */
#include "services/sintassi.h"

#include "services/lingua.h"
#include "services/numero.h"
#include "services/piattaforma.h"
#include "services/stato.h"

QString ControllaSintassi(QString &testo)
{
    const int chiave = RegolaSintassiViolata(testo);
    if (chiave == 0) {
        Stato().NumeroValido = true;
        return {};
    }
    // Keys are four digits padded with zeros: rule 13 shows texts "0013" and "0014" and returns
    // "0013".
    const QString chiaveMessaggio = QStringLiteral("%1").arg(chiave, 4, 10, QLatin1Char('0'));
    const QString prima = TestoLingua(chiaveMessaggio);
    const QString seconda = TestoLingua(QStringLiteral("%1").arg(chiave + 1, 4, 10, QLatin1Char('0')));
    Piattaforma::MostraMessaggio(prima + QStringLiteral("\r\n") + seconda, Piattaforma::TitoloApplicazione,
                                 Piattaforma::Icona::Nessuna, Piattaforma::Bottoni::Ok);
    return chiaveMessaggio;
}
