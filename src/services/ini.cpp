#include "services/ini.h"

#include <QByteArray>
#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QStringList>
#include <optional>
#include <vector>

namespace {

// Larger files are scanned line by line instead of being parsed as ini files.
constexpr qint64 kSogliaFilePiccolo = 64000;
// The value buffer of the ordinary reader holds 512 characters with its NUL.
constexpr qsizetype kLunghezzaMassima = 511;

QString Decodifica(QByteArrayView byte)
{
    QStringDecoder decodificatore("windows-1252");
    return decodificatore(byte);
}

bool Blank(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }

QStringView Spunta(QStringView s)
{
    qsizetype inizio = 0;
    qsizetype fine = s.size();
    while (inizio < fine && Blank(s.at(inizio)))
        ++inizio;
    while (fine > inizio && Blank(s.at(fine - 1)))
        --fine;
    return s.mid(inizio, fine - inizio);
}

// The name of a section head «[name]», or nothing when the line is not one.
std::optional<QStringView> NomeSezione(QStringView riga)
{
    const QStringView r = Spunta(riga);
    if (!r.startsWith(QLatin1Char('[')))
        return std::nullopt;
    QStringView nome = r.mid(1);
    const qsizetype chiusa = nome.indexOf(QLatin1Char(']'));
    if (chiusa >= 0)
        nome = nome.left(chiusa);
    return Spunta(nome);
}

bool StessoNome(QStringView a, QStringView b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// The key of a line «key=value», trimmed; nothing for a line without an equals sign.
std::optional<QStringView> ChiaveDellaRiga(QStringView riga)
{
    const qsizetype uguale = riga.indexOf(QLatin1Char('='));
    if (uguale < 0)
        return std::nullopt;
    return Spunta(riga.left(uguale));
}

// Lines end at LF, with the CR before it dropped.
QStringList Righe(const QString &testo)
{
    QStringList righe = testo.split(QLatin1Char('\n'));
    for (QString &r : righe) {
        if (r.endsWith(QLatin1Char('\r')))
            r.chop(1);
    }
    return righe;
}

QString LeggiComeIni(const QString &testo, const QString &sezione, const QString &chiave)
{
    bool dentro = false;
    for (const QString &riga : Righe(testo)) {
        if (const auto nome = NomeSezione(riga)) {
            // A later section of the same name is searched too when the first lacks the key.
            dentro = StessoNome(*nome, sezione);
            continue;
        }
        if (!dentro)
            continue;
        const auto k = ChiaveDellaRiga(riga);
        if (!k || k->isEmpty() || !StessoNome(*k, chiave))
            continue;
        QStringView valore = Spunta(QStringView(riga).mid(riga.indexOf(QLatin1Char('=')) + 1));
        if (valore.size() >= 2 && valore.startsWith(QLatin1Char('"')) && valore.endsWith(QLatin1Char('"')))
            valore = valore.mid(1, valore.size() - 2);
        valore = valore.left(kLunghezzaMassima);
        const qsizetype nul = valore.indexOf(QChar(0));
        if (nul >= 0)
            valore = valore.left(nul);
        return valore.toString();
    }
    return QString();
}

QString LeggiRigaPerRiga(const QString &testo, const QString &chiave)
{
    // The key must begin the line and be followed at once by the equals sign:
    // «0012 = "x"» is not a line of key 0012.
    const QString inizio = chiave + QLatin1Char('=');
    qsizetype pos = 0;
    while (pos <= testo.size()) {
        qsizetype fine = pos;
        while (fine < testo.size() && testo.at(fine) != QLatin1Char('\r') && testo.at(fine) != QLatin1Char('\n'))
            ++fine;
        const QStringView riga = QStringView(testo).mid(pos, fine - pos);
        if (riga.startsWith(inizio)) {
            const QStringView resto = riga.mid(inizio.size());
            // No room for both quotes: no value.
            if (resto.size() < 2)
                return QString();
            return resto.mid(1, resto.size() - 2).toString();
        }
        if (fine >= testo.size())
            break;
        pos = fine + 1;
        if (testo.at(fine) == QLatin1Char('\r') && pos < testo.size() && testo.at(pos) == QLatin1Char('\n'))
            ++pos;
    }
    return QString();
}

struct RigaGrezza {
    qsizetype inizio;   // first byte of the line
    qsizetype fine;     // end of its text, before CR LF or LF
    qsizetype dopo;     // first byte of the next line
};

std::vector<RigaGrezza> DividiRighe(const QByteArray &byte)
{
    std::vector<RigaGrezza> righe;
    qsizetype pos = 0;
    while (pos < byte.size()) {
        const qsizetype lf = byte.indexOf('\n', pos);
        if (lf < 0) {
            righe.push_back({pos, byte.size(), byte.size()});
            break;
        }
        const qsizetype fine = (lf > pos && byte.at(lf - 1) == '\r') ? lf - 1 : lf;
        righe.push_back({pos, fine, lf + 1});
        pos = lf + 1;
    }
    return righe;
}

bool NomeAccettabile(const QString &s)
{
    return !s.contains(QLatin1Char('\r')) && !s.contains(QLatin1Char('\n')) && !s.contains(QChar(0));
}

}  // namespace

QString LeggiIni(const QString &file, const QString &sezione, const QString &chiave, bool *ok)
{
    if (ok)
        *ok = false;
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    const qint64 dimensione = f.size();
    const QByteArray byte = f.readAll();
    f.close();
    if (ok)
        *ok = true;
    if (chiave.isEmpty())
        return QString();
    const QString testo = Decodifica(byte);
    if (dimensione <= kSogliaFilePiccolo)
        return LeggiComeIni(testo, sezione, chiave);
    return LeggiRigaPerRiga(testo, chiave);
}

int ScriviIni(const QString &file, const QString &sezione, const QString &chiave, const QString &valore)
{
    if (sezione.isEmpty() || chiave.isEmpty() || !NomeAccettabile(sezione) || !NomeAccettabile(chiave)
        || !NomeAccettabile(valore))
        return 0;

    QStringEncoder codificatore("windows-1252");
    const QByteArray rigaNuova = codificatore(chiave + QLatin1Char('=') + valore);
    const QByteArray testaNuova = codificatore(QLatin1Char('[') + sezione + QLatin1Char(']'));
    // A character outside the code page would come back as another text.
    if (codificatore.hasError())
        return 0;
    const QByteArray capo("\r\n");

    QByteArray byte;
    {
        QFile f(file);
        if (f.exists()) {
            if (!f.open(QIODevice::ReadOnly))
                return 0;
            byte = f.readAll();
        }
    }

    // Work on the bytes so that every other line stays exactly as it was.
    const std::vector<RigaGrezza> righe = DividiRighe(byte);
    auto testoRiga = [&](const RigaGrezza &r) {
        return Decodifica(QByteArrayView(byte).sliced(r.inizio, r.fine - r.inizio));
    };

    bool sezioneTrovata = false;
    qsizetype punto = -1;   // where the new key line goes when the key is missing
    bool dentro = false;
    qsizetype ultimaPiena = -1;
    auto chiudiSezione = [&] {
        if (dentro && punto < 0)
            punto = ultimaPiena;
        dentro = false;
    };
    for (qsizetype i = 0; i < static_cast<qsizetype>(righe.size()); ++i) {
        const QString t = testoRiga(righe[i]);
        if (const auto nome = NomeSezione(t)) {
            chiudiSezione();
            if (StessoNome(*nome, sezione)) {
                sezioneTrovata = true;
                dentro = true;
                ultimaPiena = i;
            }
            continue;
        }
        if (!dentro)
            continue;
        if (!Spunta(t).isEmpty())
            ultimaPiena = i;
        const auto k = ChiaveDellaRiga(t);
        if (k && StessoNome(*k, chiave)) {
            byte.replace(righe[i].inizio, righe[i].fine - righe[i].inizio, rigaNuova);
            punto = -2;   // replaced
            break;
        }
    }
    if (punto != -2)
        chiudiSezione();

    if (punto >= 0) {
        // After the section's last non-blank line, before the blank lines that part it from the next.
        const RigaGrezza &r = righe[punto];
        QByteArray inserto;
        if (r.dopo == r.fine)   // the last line of the file, without its line end
            inserto += capo;
        inserto += rigaNuova + capo;
        byte.insert(r.dopo, inserto);
    } else if (!sezioneTrovata) {
        if (!byte.isEmpty() && !byte.endsWith('\n'))
            byte += capo;
        byte += testaNuova + capo + rigaNuova + capo;
    }

    QSaveFile uscita(file);
    uscita.setDirectWriteFallback(true);
    if (!uscita.open(QIODevice::WriteOnly))
        return 0;
    if (uscita.write(byte) != byte.size()) {
        uscita.cancelWriting();
        return 0;
    }
    return uscita.commit() ? 1 : 0;
}
