/*
 * Builds the about text as one CR LF string, fixed credits first and then whatever lines the
 * language file supplies, and shows it in an information box.
 */
#include "services/informazioni.h"

#include "services/lingua.h"
#include "services/piattaforma.h"

QString TestoInformazioni()
{
    const QString crlf = QStringLiteral("\r\n");
    const QString trattini = QStringLiteral("-----------------------");
    QString righe;
    for (const char *k : {"9996", "9997", "9998", "9999"}) {
        const QString t = TestoLingua(QString::fromLatin1(k));
        if (!t.isEmpty())
            righe += t + crlf;
    }
    // The leading line end closes the credits' last line, which has none; with no language lines
    // the dashes are left out and the text ends at the credits.
    if (!righe.isEmpty())
        righe = crlf + trattini + crlf + righe;
    const QString crediti = QStringLiteral("VIRGOLATI - realizzato dagli sviluppatori di VIRGOLATI") + crlf
        + QStringLiteral(" ") + trattini + QStringLiteral(" ") + crlf
        + QStringLiteral("Sito web: nessuno, il programma funziona senza rete") + crlf
        + QStringLiteral("Posta: chiedi al tuo insegnante");
    return crediti + righe;
}

void MostraInformazioni()
{
    Piattaforma::MostraMessaggio(TestoInformazioni(), TitoloProgramma, Piattaforma::Icona::Informazione,
                                 Piattaforma::Bottoni::Ok, false);
}
