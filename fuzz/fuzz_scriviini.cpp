// ScriviIni on arbitrary files and values: a value it accepts reads back with
// LeggiIni exactly; the file changes by that one line (or a new section at
// its end) and nothing else, but for becoming UTF-8 when the code page cannot
// write the line; every other key keeps its value; writing the same
// again changes nothing; a value it refuses leaves the file as it was.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QStringList>
#include <QTemporaryDir>
#include <vector>

#include "comune.h"
#include "services/ini.h"

namespace {

constexpr qsizetype kSoglia = 64000;
const QByteArray kBom("\xEF\xBB\xBF");

QString Da1252(const std::string &s)
{
    QStringDecoder d("windows-1252");
    return d(QByteArrayView(s.data(), qsizetype(s.size())));
}

bool Blank(QChar c) { return c == u' ' || c == u'\t'; }
bool BlankAiLati(const QString &s) { return !s.isEmpty() && (Blank(s.front()) || Blank(s.back())); }

// A name as the program uses them, in some case, or any text.
QString Nome(FuzzedDataProvider &fdp, const QStringList &noti)
{
    const uint8_t scelta = fdp.ConsumeIntegral<uint8_t>();
    if (scelta < 160) {
        const QString n = noti.at(scelta % noti.size());
        return scelta & 0x10 ? n.toUpper() : scelta & 0x20 ? n.toLower() : n;
    }
    return Da1252(fdp.ConsumeRandomLengthString(40));
}

QByteArray Contenuto(const QString &percorso, bool *esiste)
{
    QFile f(percorso);
    *esiste = f.exists();
    if (!*esiste || !f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

// Lines with their line end, as they stand in the file.
std::vector<QByteArray> Righe(const QByteArray &byte)
{
    std::vector<QByteArray> righe;
    qsizetype pos = 0;
    while (pos < byte.size()) {
        qsizetype lf = byte.indexOf('\n', pos);
        lf = lf < 0 ? byte.size() : lf + 1;
        righe.push_back(byte.mid(pos, lf - pos));
        pos = lf;
    }
    return righe;
}

QByteArray FineRiga(const QByteArray &riga)
{
    if (riga.endsWith("\r\n"))
        return "\r\n";
    return riga.endsWith('\n') ? QByteArray("\n") : QByteArray();
}

// The new file is the old one with one line replaced (its line end kept), one
// line added, or the section head and the line added at the end; a last line
// without a line end may gain one (LF only after a CR alone).
bool UnaRigaCambiata(const QByteArray &prima, const QByteArray &dopo, const QByteArray &riga, const QByteArray &testa)
{
    // The byte-order mark stands before the first line.
    const bool bom = prima.startsWith(kBom);
    if (bom != dopo.startsWith(kBom))
        return false;
    const std::vector<QByteArray> a = Righe(bom ? prima.mid(kBom.size()) : prima);
    const std::vector<QByteArray> b = Righe(bom ? dopo.mid(kBom.size()) : dopo);
    auto uguali = [&](size_t i, size_t j) {
        if (a[i] == b[j])
            return true;
        const bool ultima = i + 1 == a.size() && !a[i].endsWith('\n');
        return ultima && b[j] == a[i] + (a[i].endsWith('\r') ? "\n" : "\r\n");
    };
    size_t p = 0;
    while (p < a.size() && p < b.size() && uguali(p, p))
        ++p;
    size_t s = 0;
    while (s < a.size() - p && s < b.size() - p && uguali(a.size() - 1 - s, b.size() - 1 - s))
        ++s;
    const size_t restaA = a.size() - p - s;
    const size_t restaB = b.size() - p - s;
    // The key's line already said exactly this: the file stays as it was.
    if (restaA == 0 && restaB == 0)
        return std::any_of(a.begin(), a.end(), [&](const QByteArray &r) { return r == riga + FineRiga(r); });
    if (restaA == 1 && restaB == 1)
        return b[p] == riga + FineRiga(a[p]);
    if (restaA == 0 && restaB == 1)
        return b[p] == riga + "\r\n";
    if (restaA == 0 && restaB == 2 && s == 0)
        return b[p] == testa + "\r\n" && b[p + 1] == riga + "\r\n";
    return false;
}

// Every section and key named in a file, as an ini reader sees them.
std::vector<std::pair<QString, QString>> Chiavi(const QByteArray &byte)
{
    QStringDecoder d("windows-1252");
    const QString testo = byte.startsWith(kBom) ? QString::fromUtf8(byte.mid(kBom.size())) : QString(d(byte));
    std::vector<std::pair<QString, QString>> chiavi;
    QString sezione;
    for (const QString &riga : testo.split(u'\n')) {
        const QString t = riga.trimmed();
        if (t.startsWith(u'[')) {
            sezione = t.mid(1).section(u']', 0, 0).trimmed();
            continue;
        }
        if (riga.contains(u'='))
            chiavi.emplace_back(sezione, riga.section(u'=', 0, 0).trimmed());
    }
    return chiavi;
}

QTemporaryDir &Cartella()
{
    static QTemporaryDir c;
    return c;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dati, size_t dimensione)
{
    FuzzedDataProvider fdp(dati, dimensione);
    const uint8_t modo = fdp.ConsumeIntegral<uint8_t>();
    const QString sezione = Nome(fdp, {QStringLiteral("Language"), QStringLiteral("Strings"), QStringLiteral("FormMenu")});
    const QString chiave = Nome(fdp, {QStringLiteral("CurrentLanguage"), QStringLiteral("0012"), QStringLiteral("Command2.Caption")});
    QString valore = Da1252(fdp.ConsumeRandomLengthString(600));
    // Now and then a character the code page cannot write.
    if (modo & 2)
        valore.insert(valore.size() / 2, QChar(0x3B1));
    const bool esisteva = modo & 1;
    const QByteArray prima = esisteva ? QByteArray::fromStdString(fdp.ConsumeRemainingBytesAsString()) : QByteArray();

    // A new name every time: the reading keeps what it read of a file until
    // the file changes on disk.
    static int numero = 0;
    const QString percorso = Cartella().filePath(QStringLiteral("f%1.ini").arg(++numero));
    if (esisteva) {
        QFile f(percorso);
        if (!f.open(QIODevice::WriteOnly) || f.write(prima) != prima.size())
            Fallisci("the fuzz file can be written", percorso);
    }

    const int esito = ScriviIni(percorso, sezione, chiave, valore);
    bool esiste = false;
    const QByteArray dopo = Contenuto(percorso, &esiste);

    // A file that starts with the byte-order mark is read as UTF-8, and so
    // written; one in the code page becomes UTF-8, with the mark and every
    // line's text kept, when the code page cannot write the new line.
    auto in1252 = [](const QString &s) {
        QStringEncoder e("windows-1252");
        const QByteArray b = e(s);
        return !e.hasError();
    };
    const bool utf8 = prima.startsWith(kBom) || !in1252(chiave + u'=' + valore + u'[' + sezione + u']');
    QStringDecoder d1252("windows-1252");
    const QByteArray base = utf8 && !prima.startsWith(kBom) ? kBom + QString(d1252(prima)).toUtf8() : prima;
    auto codifica = [utf8](const QString &s) {
        QStringEncoder e = utf8 ? QStringEncoder(QStringConverter::Utf8) : QStringEncoder("windows-1252");
        return QByteArray(e(s));
    };
    auto scrivibile = [](const QString &s) {
        return !s.contains(u'\r') && !s.contains(u'\n') && !s.contains(QChar(0));
    };
    const bool accettabile = !sezione.isEmpty() && !chiave.isEmpty() && scrivibile(sezione) && scrivibile(chiave)
                             && scrivibile(valore);
    const QString caso = QStringLiteral("[%1] %2=%3, file of %4 bytes%5")
                             .arg(Visibile(sezione), Visibile(chiave), Visibile(valore))
                             .arg(prima.size())
                             .arg(esisteva ? QString() : QStringLiteral(" (missing)"));
    VERIFICA((esito != 0) == accettabile, caso);
    if (!esito) {
        VERIFICA(esiste == esisteva && dopo == prima, caso);
        QFile::remove(percorso);
        return 0;
    }

    const QByteArray riga = codifica(chiave + u'=' + valore);
    const QByteArray testa = codifica(u'[' + sezione + u']');
    VERIFICA(UnaRigaCambiata(base, dopo, riga, testa),
             caso + QStringLiteral("\nbecame:\n") + Visibile(QString::fromLatin1(dopo)));

    // Names an ini reader gives back as they were written.
    const bool nomiLeggibili = !BlankAiLati(sezione) && !sezione.contains(u']') && !BlankAiLati(chiave)
                               && !chiave.contains(u'=') && !chiave.startsWith(u'[');
    const bool valoreLeggibile = !BlankAiLati(valore) && valore.size() <= 511
                                 && !(valore.size() >= 2 && valore.startsWith(u'"') && valore.endsWith(u'"'));
    if (nomiLeggibili && valoreLeggibile && dopo.size() <= kSoglia) {
        bool ok = false;
        const QString letto = LeggiIni(percorso, sezione, chiave, &ok);
        VERIFICA(ok && letto == valore, caso + QStringLiteral("\nread back [%1]").arg(Visibile(letto)));
    }

    if (nomiLeggibili && esisteva && prima.size() <= kSoglia && dopo.size() <= kSoglia) {
        const FileIni vecchio(prima);
        const FileIni nuovo(dopo);
        for (const auto &[s, k] : Chiavi(prima)) {
            if (s.compare(sezione, Qt::CaseInsensitive) == 0 && k.compare(chiave, Qt::CaseInsensitive) == 0)
                continue;
            VERIFICA(vecchio.Leggi(s, k) == nuovo.Leggi(s, k),
                     caso + QStringLiteral("\nchanged [%1] %2: [%3] became [%4]")
                                .arg(Visibile(s), Visibile(k), Visibile(vecchio.Leggi(s, k)), Visibile(nuovo.Leggi(s, k))));
        }
    }

    if (nomiLeggibili) {
        VERIFICA(ScriviIni(percorso, sezione, chiave, valore) != 0, caso);
        bool c = false;
        VERIFICA(Contenuto(percorso, &c) == dopo, caso + QStringLiteral("\nchanged by writing the same again"));
    }
    QFile::remove(percorso);
    return 0;
}
