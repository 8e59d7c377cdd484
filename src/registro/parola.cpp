#include "registro/parola.h"

#include <QTextBoundaryFinder>
#include <sodium.h>

namespace registro {

namespace {

bool SodioPronto()
{
    // sodium_init is safe to call again, but once is enough; thread-safe as a
    // function-local static.
    static const bool pronto = sodium_init() >= 0;
    return pronto;
}

// The password's UTF-8 bytes, wiped when it goes out of scope.
class ParolaUtf8 {
public:
    explicit ParolaUtf8(const QString &parola) : byte_(parola.toUtf8()) {}
    ~ParolaUtf8() { sodium_memzero(byte_.data(), size_t(byte_.size())); }
    ParolaUtf8(const ParolaUtf8 &) = delete;
    ParolaUtf8 &operator=(const ParolaUtf8 &) = delete;
    const char *dati() const { return byte_.constData(); }
    unsigned long long lunghezza() const { return static_cast<unsigned long long>(byte_.size()); }

private:
    QByteArray byte_;
};

}  // namespace

bool ParolaAccettabile(const QString &parola)
{
    // Characters as one sees them: an emoji or a letter with its accent
    // written apart is one.
    QTextBoundaryFinder confini(QTextBoundaryFinder::Grapheme, parola);
    int caratteri = 0;
    while (confini.toNextBoundary() > 0)
        ++caratteri;
    return caratteri >= LunghezzaMinimaParola;
}

QByteArray HashParola(const QString &parola)
{
    if (!SodioPronto())
        return QByteArray();
    const ParolaUtf8 byte(parola);
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, byte.dati(), byte.lunghezza(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        return QByteArray();
    return QByteArray(hash);
}

bool ParolaGiusta(const QByteArray &hash, const QString &parola)
{
    // The stored text must end within the buffer libsodium reads.
    if (!SodioPronto() || hash.isEmpty() || hash.size() >= int(crypto_pwhash_STRBYTES))
        return false;
    const ParolaUtf8 byte(parola);
    return crypto_pwhash_str_verify(hash.constData(), byte.dati(), byte.lunghezza()) == 0;
}

int SecondiPrimaDelProssimo(const Tentativi &t, qint64 adesso)
{
    if (t.errati < TentativiPrimaDellAttesa)
        return 0;
    const qint64 attesaMs = qint64(SecondiDiAttesa) * 1000;
    const qint64 passati = adesso - t.ultimo;
    if (passati >= attesaMs)
        return 0;
    // A clock set back never makes the wait longer than the wait itself.
    if (passati < 0)
        return SecondiDiAttesa;
    return int((attesaMs - passati + 999) / 1000);
}

}  // namespace registro
