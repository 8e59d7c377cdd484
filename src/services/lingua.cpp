#include "services/lingua.h"

#include <QDir>

#include "services/ini.h"
#include "services/piattaforma.h"
#include "services/stato.h"

namespace {

// The language name comes from an editable settings file: only a plain name of a
// file in the program folder is accepted.
bool NomeSemplice(const QString &nome)
{
    if (nome.isEmpty() || nome == QLatin1String(".") || nome == QLatin1String(".."))
        return false;
    if (nome.contains(QLatin1Char('/')) || nome.contains(QLatin1Char('\\')) || nome.contains(QChar(0)))
        return false;
#ifdef Q_OS_WIN
    if (nome.contains(QLatin1Char(':')))   // "C:x" names a file on another drive
        return false;
#endif
    return !QDir::isAbsolutePath(nome);
}

}  // namespace

QString PercorsoImpostazioni()
{
    return Piattaforma::Percorso(QStringLiteral("LangSetting.ini"));
}

QString PercorsoFileLingua()
{
    const QString &lingua = Stato().LinguaCorrente;
    if (!NomeSemplice(lingua))
        return QString();
    return Piattaforma::Percorso(lingua + QStringLiteral(".lng"));
}

QString TestoLingua(const QString &chiave)
{
    if (Stato().LinguaCorrente.isEmpty())
        Stato().LinguaCorrente = LeggiIni(PercorsoImpostazioni(), QStringLiteral("Language"),
                                          QStringLiteral("CurrentLanguage"));
    const QString file = PercorsoFileLingua();
    if (file.isEmpty())
        return QString();
    // A file that cannot be read gives the empty text too.
    return LeggiIni(file, QStringLiteral("Strings"), chiave);
}
