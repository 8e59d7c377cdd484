// The sound module: Qt's sound effect, built apart from the program and loaded
// when the first sound plays, so that the start carries no multimedia library.
#include <QSoundEffect>
#include <QUrl>

#include "services/lettorewav.h"

namespace {

class Lettore final : public LettoreWav {
public:
    // One player for the whole program: a new sound replaces the one playing.
    void Riproduci(const QString &percorso) override
    {
        effetto_.stop();
        effetto_.setSource(QUrl::fromLocalFile(percorso));
        effetto_.play();
    }

private:
    QSoundEffect effetto_;
};

}  // namespace

extern "C" Q_DECL_EXPORT LettoreWav *virgolati_crea_lettore_wav()
{
    return new Lettore;
}
