#include "services/lingua.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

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

QString LinguaImpostata()
{
    return LeggiIni(PercorsoImpostazioni(), QStringLiteral("Language"), QStringLiteral("CurrentLanguage"));
}

void ScriviLinguaImpostata(const QString &lingua)
{
    ScriviIni(PercorsoImpostazioni(), QStringLiteral("Language"), QStringLiteral("CurrentLanguage"), lingua);
}

bool TestoGrandeImpostato()
{
    return LeggiIni(PercorsoImpostazioni(), QStringLiteral("Display"), QStringLiteral("LargeText")) ==
           QLatin1String("1");
}

void ScriviTestoGrandeImpostato(bool si)
{
    ScriviIni(PercorsoImpostazioni(), QStringLiteral("Display"), QStringLiteral("LargeText"),
              si ? QStringLiteral("1") : QStringLiteral("0"));
}

QString LocaleLingua()
{
    const QString file = PercorsoFileLingua();
    if (!file.isEmpty() && QFileInfo::exists(file)) {
        const QString scritto = LeggiIni(file, QStringLiteral("Language"), QStringLiteral("Locale")).trimmed();
        if (!scritto.isEmpty())
            return scritto;
    }
    // Files written before the key existed.
    static const QHash<QString, QString> spediti = {
        {QStringLiteral("Italiano"), QStringLiteral("it")},
        {QStringLiteral("English"), QStringLiteral("en")},
    };
    return spediti.value(Stato().LinguaCorrente);
}

void ApplicaTraduzioniQt()
{
    static QTranslator *qt = nullptr;
    if (qt) {
        QCoreApplication::removeTranslator(qt);
        delete qt;
        qt = nullptr;
    }
    const QString locale = LocaleLingua();
    if (locale.isEmpty())
        return;
    auto *t = new QTranslator;
    if (t->load(QLocale(locale), QStringLiteral("qtbase"), QStringLiteral("_"),
                QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(t);
        qt = t;
    } else {
        delete t;
    }
}

QString TestoLingua(const QString &chiave)
{
    if (Stato().LinguaCorrente.isEmpty())
        Stato().LinguaCorrente = LinguaImpostata();
    const QString file = PercorsoFileLingua();
    if (file.isEmpty())
        return QString();
    // A file that cannot be read gives the empty text too.
    return LeggiIni(file, QStringLiteral("Strings"), chiave);
}
