/*
 * Shows the teacher's view over the register it is given, turning the caller's plain function
 * pointers into the callbacks the view takes.
 */
#include "app/insegnante/ingresso.h"

#include "app/insegnante/vista.h"
#include "services/piattaforma.h"

extern "C" void virgolati_vista_insegnante(registro::Archivio *archivio, void (*chiusa)(), FunzioneApriPerAlunno apri)
{
    if (!archivio) {
        Piattaforma::MostraMessaggio(QStringLiteral("Il registro non è disponibile: non si è potuto aprire."),
                                     QStringLiteral("Registro dell'insegnante"), Piattaforma::Icona::Errore,
                                     Piattaforma::Bottoni::Ok);
        // The caller may have closed its menu already, as FormMenu does, and relies on this call
        // to come back.
        if (chiusa)
            chiusa();
        return;
    }
    insegnante::ApriSchermata perAlunno;
    if (apri)
        perAlunno = [apri](qint64 alunno, const QString &schermata, int tipo) {
            // The UTF-8 bytes live only until apri returns.
            apri(alunno, schermata.toUtf8().constData(), tipo);
        };
    auto *vista = new insegnante::Vista(
        archivio,
        [chiusa] {
            if (chiusa)
                chiusa();
        },
        perAlunno);
    vista->show();
    vista->raise();
    vista->activateWindow();
}
