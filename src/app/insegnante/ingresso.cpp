#include "app/insegnante/ingresso.h"

#include "app/insegnante/vista.h"
#include "services/piattaforma.h"

extern "C" void virgolati_vista_insegnante(registro::Archivio *archivio, void (*chiusa)())
{
    if (!archivio) {
        Piattaforma::MostraMessaggio(QStringLiteral("Il registro non è disponibile: non si è potuto aprire."),
                                     QStringLiteral("Registro dell'insegnante"), Piattaforma::Icona::Errore,
                                     Piattaforma::Bottoni::Ok);
        if (chiusa)
            chiusa();
        return;
    }
    auto *vista = new insegnante::Vista(archivio, [chiusa] {
        if (chiusa)
            chiusa();
    });
    vista->show();
    vista->raise();
    vista->activateWindow();
}
