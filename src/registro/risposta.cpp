/*
 * Shares one destination pointer program-wide.
 */
#include "registro/risposta.h"

namespace registro {

namespace {
Destinazione *attuale = nullptr;
}

// Replace it before d is destroyed.
void ImpostaDestinazione(Destinazione *d) { attuale = d; }
Destinazione *DestinazioneAttuale() { return attuale; }

}  // namespace registro
