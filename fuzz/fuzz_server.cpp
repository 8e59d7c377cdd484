// Any text the administrator may put in Server= and SslMode= is either taken,
// with no password in it and, for a server elsewhere, with TLS on, or refused
// with plain words; a password in it is always refused, whatever else is
// there, and the words on a string libpq cannot read quote none of it.
#include <QRegularExpression>
#include <QString>
#include <libpq-fe.h>

#include "comune.h"
#include "registro/scuola.h"

namespace {

// libpq's own reading of the text: whether it reads at all, and whether it
// holds a password.
struct Lettura {
    bool letta = false;
    bool parola = false;
};
Lettura Leggi(const QByteArray &stringa)
{
    char *errore = nullptr;
    PQconninfoOption *opzioni = PQconninfoParse(stringa.constData(), &errore);
    PQfreemem(errore);
    Lettura l;
    l.letta = opzioni != nullptr;
    for (PQconninfoOption *o = opzioni; o && o->keyword; ++o)
        l.parola = l.parola || (o->val && (qstrcmp(o->keyword, "password") == 0 || qstrcmp(o->keyword, "sslpassword") == 0));
    PQconninfoFree(opzioni);
    return l;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char *dati, unsigned long quanti)
{
    const QByteArray tutto(reinterpret_cast<const char *>(dati), qsizetype(quanti));
    if (tutto.contains('\0'))
        return 0;
    // The first line is Server=, the rest SslMode=, as the settings file gives them.
    const qsizetype a_capo = tutto.indexOf('\n');
    const QByteArray stringa = a_capo < 0 ? tutto : tutto.left(a_capo);
    const QString sslmode = a_capo < 0 ? QString() : QString::fromUtf8(tutto.mid(a_capo + 1));
    const QString server = QString::fromUtf8(stringa);

    registro::Server s;
    QString errore;
    const bool preso = registro::LeggiServer(server, sslmode, &s, &errore);
    const QString dettagli = QStringLiteral("Server=%1\nSslMode=%2\nerrore=%3").arg(Visibile(server), Visibile(sslmode), errore);
    const Lettura l = Leggi(server.toUtf8());
    VERIFICA(!(preso && l.parola), dettagli);
    if (!preso) {
        VERIFICA(!errore.isEmpty(), dettagli);
        if (!l.letta) {
            // Only the pieces libpq's words may keep: "=" and the ellipsis.
            static const QRegularExpression pezzo(QStringLiteral("\"[^\"]*\""));
            for (auto m = pezzo.globalMatch(errore); m.hasNext();) {
                const QString p = m.next().captured();
                VERIFICA(p == QLatin1String("\"=\"") || p == QStringLiteral("\"…\""), dettagli);
            }
        }
        return 0;
    }
    VERIFICA(s.Locale() || s.sslmode == QLatin1String("require") || s.sslmode == QLatin1String("verify-ca")
                 || s.sslmode == QLatin1String("verify-full"),
             dettagli + QStringLiteral("\nsslmode=") + s.sslmode);
    for (const QString &o : s.opzioni)
        VERIFICA(!o.contains(QLatin1Char(';')) && !o.startsWith(QLatin1String("password=")), dettagli + QStringLiteral("\n") + o);
    return 0;
}
