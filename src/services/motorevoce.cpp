// Reading aloud on the platform: the speech module loaded when first wanted.
#include "services/motorevoce.h"

#include <QCoreApplication>
#include <QHash>
#include <QTimer>

#include "services/modulo.h"
#include "services/piattaforma.h"

namespace {

MotoreVoce *motore = nullptr;
MotoreVoce *motoreProva = nullptr;
Piattaforma::GestoreVoce gestoreVoce;
Piattaforma::GestoreVerificaVoce gestoreVerifica;

// How long the check waits for the speech service before it counts as not answering.
constexpr int AttesaVerificaMs = 15000;
int attesaVerificaMs = AttesaVerificaMs;

// The answer for a locale holds for the whole run; callers that ask while the
// first check runs wait for the same answer.
QHash<QString, Piattaforma::VoceMancante> esiti;
QHash<QString, QList<Piattaforma::EsitoVoce>> inAttesa;

MotoreVoce *Motore()
{
    return motoreProva ? motoreProva : CaricaMotoreVoce();
}

// Counts the times the answers were forgotten.
quint64 giro = 0;

void Dimentica()
{
    ++giro;
    esiti.clear();
    inAttesa.clear();
}

}  // namespace

MotoreVoce *CaricaMotoreVoce()
{
    static bool provato = false;
    return CaricaModulo(motore, provato, "virgolati_voce", NomeCreaMotoreVoce, "reading aloud is");
}

void ImpostaMotoreVoce(MotoreVoce *m)
{
    motoreProva = m;
    Dimentica();
}

void ImpostaAttesaVerificaVoce(int ms)
{
    attesaVerificaMs = ms > 0 ? ms : AttesaVerificaMs;
    Dimentica();
}

namespace Piattaforma {

void Pronuncia(const QString &frase, const QString &locale)
{
    if (gestoreVoce) {
        gestoreVoce(frase, locale);
        return;
    }
    if (MotoreVoce *m = Motore())
        m->Di(frase, locale, {});
}

void ImpostaGestoreVoce(GestoreVoce g) { gestoreVoce = std::move(g); }

void VerificaVoce(const QString &locale, EsitoVoce esito)
{
    if (gestoreVerifica) {
        gestoreVerifica(locale, std::move(esito));
        return;
    }
    if (const auto e = esiti.constFind(locale); e != esiti.constEnd()) {
        QTimer::singleShot(0, qApp, [esito, m = *e] { esito(m); });
        return;
    }
    const bool primo = !inAttesa.contains(locale);
    inAttesa[locale].append(std::move(esito));
    if (!primo)
        return;
    // The first answer counts, the engine's or the wait's end; a check
    // forgotten meanwhile (by a test) answers no one.
    const auto rispondi = [locale, g = giro](const VoceMancante &mancante) {
        if (g != giro || esiti.contains(locale))
            return;
        esiti.insert(locale, mancante);
        if (mancante.causa == VoceMancante::NonRisponde)
            qWarning("VIRGOLATI: reading aloud in \"%s\": the speech service does not answer", qPrintable(locale));
        else if (mancante.Manca())
            qWarning("VIRGOLATI: reading aloud in \"%s\" needs the packages %s", qPrintable(locale),
                     qPrintable(mancante.pacchetti));
        for (const EsitoVoce &e : inAttesa.take(locale))
            e(mancante);
    };
    MotoreVoce *m = Motore();
    if (!m) {
        QTimer::singleShot(0, qApp, [rispondi] {
            rispondi(VoceMancante(VoceMancante::Servizio, QStringLiteral("libqt6texttospeech6")));
        });
        return;
    }
    // A service that never answers leaves reading aloud off.
    QTimer::singleShot(attesaVerificaMs, qApp, [rispondi] { rispondi(VoceMancante(VoceMancante::NonRisponde)); });
    m->Verifica(locale, rispondi);
}

void ImpostaGestoreVerificaVoce(GestoreVerificaVoce g) { gestoreVerifica = std::move(g); }

}  // namespace Piattaforma
