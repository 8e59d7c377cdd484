#include "app/insegnante/ingresso.h"

#include "app/insegnante/vista.h"

extern "C" void virgolati_vista_insegnante(registro::Archivio *archivio, void (*chiusa)())
{
    auto *vista = new insegnante::Vista(archivio, [chiusa] {
        if (chiusa)
            chiusa();
    });
    vista->show();
    vista->raise();
    vista->activateWindow();
}
