// Reading aloud on the platform: the speech module loaded when first wanted.
#include "services/motorevoce.h"

#include <QCoreApplication>
#include <QHash>
#include <QTimer>

#include "services/modulo.h"
#include "services/piattaforma.h"

namespace {

MotoreVoce *motore = nullptr;
Piattaforma::GestoreVoce gestoreVoce;
Piattaforma::GestoreVerificaVoce gestoreVerifica;

// How long the check waits for the speech service before it counts as missing.
constexpr int AttesaVerificaMs = 15000;

}  // namespace

MotoreVoce *CaricaMotoreVoce()
{
    static bool provato = false;
    return CaricaModulo(motore, provato, "virgolati_voce", NomeCreaMotoreVoce, "reading aloud is");
}

namespace Piattaforma {

void Pronuncia(const QString &frase, const QString &locale)
{
    if (gestoreVoce) {
        gestoreVoce(frase, locale);
        return;
    }
    if (MotoreVoce *m = CaricaMotoreVoce())
        m->Di(frase, locale, {});
}

void ImpostaGestoreVoce(GestoreVoce g) { gestoreVoce = std::move(g); }

void VerificaVoce(const QString &locale, EsitoVoce esito)
{
    if (gestoreVerifica) {
        gestoreVerifica(locale, std::move(esito));
        return;
    }
    // The answer for a locale holds for the whole run; callers that ask while
    // the first check runs wait for the same answer.
    static QHash<QString, QString> esiti;
    static QHash<QString, QList<EsitoVoce>> inAttesa;
    if (const auto e = esiti.constFind(locale); e != esiti.constEnd()) {
        QTimer::singleShot(0, qApp, [esito, m = *e] { esito(m); });
        return;
    }
    const bool primo = !inAttesa.contains(locale);
    inAttesa[locale].append(std::move(esito));
    if (!primo)
        return;
    const auto rispondi = [locale](const QString &mancante) {
        if (esiti.contains(locale))
            return;
        esiti.insert(locale, mancante);
        if (!mancante.isEmpty())
            qWarning("VIRGOLATI: reading aloud in \"%s\" needs the packages %s", qPrintable(locale),
                     qPrintable(mancante));
        for (const EsitoVoce &e : inAttesa.take(locale))
            e(mancante);
    };
    MotoreVoce *m = CaricaMotoreVoce();
    if (!m) {
        QTimer::singleShot(0, qApp, [rispondi] { rispondi(QStringLiteral("libqt6texttospeech6")); });
        return;
    }
    // A service that never answers counts as missing.
    QTimer::singleShot(AttesaVerificaMs, qApp,
                       [rispondi] { rispondi(QStringLiteral("speech-dispatcher speech-dispatcher-espeak-ng")); });
    m->Verifica(locale, rispondi);
}

void ImpostaGestoreVerificaVoce(GestoreVerificaVoce g) { gestoreVerifica = std::move(g); }

}  // namespace Piattaforma
