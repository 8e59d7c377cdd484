#pragma once
// The teacher's password: only libsodium's Argon2id hash of it is kept.
#include <QByteArray>
#include <QString>

#include "registro/archivio.h"

namespace registro {

constexpr int LunghezzaMinimaParola = 6;
constexpr int TentativiPrimaDellAttesa = 5;
constexpr int SecondiDiAttesa = 30;

// At least LunghezzaMinimaParola characters (as a person counts them).
bool ParolaAccettabile(const QString &parola);
// crypto_pwhash_str's text; empty when it could not be made.
QByteArray HashParola(const QString &parola);
bool ParolaGiusta(const QByteArray &hash, const QString &parola);
// Seconds before another try may be made, at the time adesso (ms since the
// epoch): 0 unless TentativiPrimaDellAttesa wrong tries came last.
int SecondiPrimaDelProssimo(const Tentativi &t, qint64 adesso);

}  // namespace registro
