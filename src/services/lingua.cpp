/*
 * Finds, reads and writes the program's remembered choices, and looks up texts in the current
 * language's file. Choices pass through one reader and one writer, which work on two settings
 * files: the user's own is read first, the program folder's is written first. Text lookups depend
 * on the language name in Stato(), which TestoLingua fills from the settings when it is empty.
 * LocaleLingua and ApplicaTraduzioniQt use that name as it stands, so it must be set before they
 * are called.
 */
#include "services/lingua.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QInputDevice>
#include <QLibraryInfo>
#include <QLocale>
#include <QStandardPaths>
#include <QTranslator>
#include <algorithm>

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
    // The backslash is refused on every platform, so "..\x" fails on Linux too, where it would be
    // an ordinary character in a name.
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
    // "Italiano" gives Italiano.lng in the program folder. The extension is added after the check,
    // so the setting holds the bare name.
    return Piattaforma::Percorso(lingua + QStringLiteral(".lng"));
}

QString PercorsoImpostazioniUtente()
{
    QString cartella = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (cartella.isEmpty())
        return QString();
    return cartella + QStringLiteral("/virgolati/LangSetting.ini");
}

bool LinguaApribile(const QString &nome)
{
    // The name is stored as one key=value line, so a line break in it would cut the value short
    // and leave a stray line in the settings.
    return NomeSemplice(nome) && !nome.contains(QLatin1Char('\r')) && !nome.contains(QLatin1Char('\n'));
}

namespace {

const QString SezioneLingua = QStringLiteral("Language");
const QString ChiaveLingua = QStringLiteral("CurrentLanguage");
const QString SezioneSchermo = QStringLiteral("Display");
const QString ChiaveTestoGrande = QStringLiteral("LargeText");
const QString ChiaveTastierino = QStringLiteral("Keypad");
const QString ChiaveLettura = QStringLiteral("ReadAloud");

// The user's own value when the user's file holds the key, else the shared one.
QString LeggiImpostazione(const QString &sezione, const QString &chiave)
{
    const QString utente = PercorsoImpostazioniUtente();
    if (!utente.isEmpty())
        if (const auto f = CaricaIni(utente)) {
            const QString v = f->Leggi(sezione, chiave);
            // An empty value counts as no value: a key present but blank in the user's file still
            // falls through to the shared one.
            if (!v.isEmpty())
                return v;
        }
    return LeggiIni(PercorsoImpostazioni(), sezione, chiave);
}

void ScriviImpostazione(const QString &sezione, const QString &chiave, const QString &valore)
{
    // The reader trims blanks and takes off enclosing quotes: such a value is
    // written quoted, so that it comes back exactly.
    QString scritto = valore;
    if (valore != valore.trimmed() || (valore.size() >= 2 && valore.startsWith(QLatin1Char('"')) &&
                                       valore.endsWith(QLatin1Char('"'))))
        scritto = QLatin1Char('"') + valore + QLatin1Char('"');
    const bool condiviso = ScriviIni(PercorsoImpostazioni(), sezione, chiave, scritto) != 0;
    const QString utente = PercorsoImpostazioniUtente();
    // With the shared file written, the user's file is left alone unless it already exists. It
    // must then be updated too: it is read first, so its older value would hide the new one.
    if (utente.isEmpty() || (condiviso && !QFileInfo::exists(utente)))
        return;
    QDir().mkpath(QFileInfo(utente).path());
    // A failure here matters only if the shared file failed as well; otherwise the choice is
    // stored in at least one place.
    if (ScriviIni(utente, sezione, chiave, scritto) == 0 && !condiviso)
        qWarning("VIRGOLATI: the choice could not be remembered in %s nor in %s",
                 qPrintable(QDir::toNativeSeparators(PercorsoImpostazioni())),
                 qPrintable(QDir::toNativeSeparators(utente)));
}

bool SceltaImpostata(const QString &chiave, bool predefinita)
{
    const QString v = LeggiImpostazione(SezioneSchermo, chiave);
    // Only an exact "1" means on. Any other text, such as "true", means off, and the default
    // applies only when the value is empty.
    return v.isEmpty() ? predefinita : v == QLatin1String("1");
}

void ScriviScelta(const QString &chiave, bool si)
{
    ScriviImpostazione(SezioneSchermo, chiave, si ? QStringLiteral("1") : QStringLiteral("0"));
}

bool SchermoTattile()
{
    const auto dispositivi = QInputDevice::devices();
    return std::any_of(dispositivi.begin(), dispositivi.end(), [](const QInputDevice *d) {
        return d->type() == QInputDevice::DeviceType::TouchScreen;
    });
}

}  // namespace

QString LinguaImpostata() { return LeggiImpostazione(SezioneLingua, ChiaveLingua); }

void ScriviLinguaImpostata(const QString &lingua) { ScriviImpostazione(SezioneLingua, ChiaveLingua, lingua); }

bool TestoGrandeImpostato() { return SceltaImpostata(ChiaveTestoGrande, false); }
void ScriviTestoGrandeImpostato(bool si) { ScriviScelta(ChiaveTestoGrande, si); }

// Fingers on a touch screen type more easily on the keypad than on a keyboard
// that covers half the screen.
bool TastierinoImpostato() { return SceltaImpostata(ChiaveTastierino, SchermoTattile()); }
void ScriviTastierinoImpostato(bool si) { ScriviScelta(ChiaveTastierino, si); }

bool LetturaImpostata() { return SceltaImpostata(ChiaveLettura, false); }
void ScriviLetturaImpostata(bool si) { ScriviScelta(ChiaveLettura, si); }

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
    // The match is exact, case included: "Italiano" gives "it", while "italiano" gives an empty
    // text, as does any name not in the table.
    return spediti.value(Stato().LinguaCorrente);
}

void ApplicaTraduzioniQt()
{
    static QTranslator *qt = nullptr;
    // The old translator goes before the new locale is known, so a language without a Qt
    // translation gets Qt's built-in texts rather than those of the language before it.
    if (qt) {
        QCoreApplication::removeTranslator(qt);
        delete qt;
        qt = nullptr;
    }
    const QString locale = LocaleLingua();
    if (locale.isEmpty())
        return;
    auto *t = new QTranslator;
    // For the locale "it" this finds qtbase_it.qm in Qt's translations folder.
    if (t->load(QLocale(locale), QStringLiteral("qtbase"), QStringLiteral("_"),
                QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(t);
        // Kept because an installed translator must stay alive while in use, and the next call
        // needs it for removal.
        qt = t;
    } else {
        delete t;
    }
}

QString TestoLingua(const QString &chiave)
{
    // Read on the first lookup and kept in the shared state. While no language is stored the name
    // stays empty, so each call asks the settings again and returns an empty text.
    if (Stato().LinguaCorrente.isEmpty())
        Stato().LinguaCorrente = LinguaImpostata();
    const QString file = PercorsoFileLingua();
    if (file.isEmpty())
        return QString();
    // A file that cannot be read gives the empty text too.
    return LeggiIni(file, QStringLiteral("Strings"), chiave);
}
