// FileIni on arbitrary bytes gives, for keys drawn from those bytes, what a
// plain reading of the rules gives: up to 64000 bytes as an ini reader, beyond
// that by scanning the lines for the first one that begins with key=.
#include <fuzzer/FuzzedDataProvider.h>

#include <QByteArray>
#include <QStringDecoder>
#include <QStringList>
#include <vector>

#include "comune.h"
#include "services/ini.h"

namespace {

constexpr qsizetype kSoglia = 64000;
const QByteArray kBom("\xEF\xBB\xBF");

QString Testo(const QByteArray &byte)
{
    if (byte.startsWith(kBom))
        return QString::fromUtf8(byte.mid(kBom.size()));
    QStringDecoder d("windows-1252");
    return d(byte);
}

// Blanks are spaces and tabs.
QString SenzaBlank(QString s)
{
    while (!s.isEmpty() && (s.front() == u' ' || s.front() == u'\t'))
        s.remove(0, 1);
    while (!s.isEmpty() && (s.back() == u' ' || s.back() == u'\t'))
        s.chop(1);
    return s;
}

// Lines of the ini reader: ended by LF, a CR before it is not part of the line.
QStringList RigheIni(const QString &testo)
{
    QStringList righe;
    for (QString r : testo.split(u'\n')) {
        if (r.endsWith(u'\r'))
            r.chop(1);
        righe << r;
    }
    return righe;
}

// Lines of the line scan: ended by CR LF, LF or a CR alone, as a text reader does.
QStringList RigheTesto(const QString &testo)
{
    QStringList righe;
    QString riga;
    for (qsizetype i = 0; i < testo.size(); ++i) {
        const QChar c = testo.at(i);
        if (c == u'\r' || c == u'\n') {
            righe << riga;
            riga.clear();
            if (c == u'\r' && i + 1 < testo.size() && testo.at(i + 1) == u'\n')
                ++i;
        } else {
            riga += c;
        }
    }
    righe << riga;
    return righe;
}

// A section head: «[name]» with blanks allowed around; no closing bracket is
// needed. Gives the trimmed name, or nothing for another line.
bool Testa(const QString &riga, QString &nome)
{
    const QString t = SenzaBlank(riga);
    if (!t.startsWith(u'['))
        return false;
    nome = SenzaBlank(t.mid(1).section(u']', 0, 0));
    return true;
}

QString Riferimento(bool piccolo, const QStringList &righe, const QString &sezione, const QString &chiave)
{
    if (piccolo) {
        bool nellaSezione = false;
        for (const QString &riga : righe) {
            QString nome;
            if (Testa(riga, nome)) {
                nellaSezione = nome.compare(sezione, Qt::CaseInsensitive) == 0;
                continue;
            }
            const qsizetype uguale = riga.indexOf(u'=');
            if (!nellaSezione || uguale < 0)
                continue;
            const QString k = SenzaBlank(riga.left(uguale));
            if (k.isEmpty() || k.compare(chiave, Qt::CaseInsensitive) != 0)
                continue;
            QString v = SenzaBlank(riga.mid(uguale + 1));
            if (v.size() >= 2 && v.startsWith(u'"') && v.endsWith(u'"'))
                v = v.mid(1, v.size() - 2);
            v = v.left(511);   // the reader's buffer
            return v.section(QChar(0), 0, 0);
        }
        return QString();
    }
    if (chiave.isEmpty())
        return QString();
    for (const QString &riga : righe) {
        if (!riga.startsWith(chiave + u'='))
            continue;
        const QString resto = riga.mid(chiave.size() + 1);
        return resto.size() < 2 ? QString() : resto.mid(1, resto.size() - 2);
    }
    return QString();
}

QString CambiaMaiuscole(const QString &s, uint8_t modo)
{
    switch (modo % 3) {
    case 0: return s;
    case 1: return s.toUpper();
    default: return s.toLower();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *dati, size_t dimensione)
{
    FuzzedDataProvider fdp(dati, dimensione);
    const uint8_t modo = fdp.ConsumeIntegral<uint8_t>();
    const uint8_t maiuscole = fdp.ConsumeIntegral<uint8_t>();
    const QByteArray dato = QByteArray::fromStdString(fdp.ConsumeRemainingBytesAsString());
    QByteArray byte = dato;

    // Half the inputs are grown past (or up to) the size at which the reading
    // changes way, with lines that neither way takes for a key, before or
    // after what was given.
    if (modo & 1) {
        const qsizetype obiettivo = kSoglia - 2 + ((modo >> 1) & 3);
        const QByteArray fine = (modo & 8) ? QByteArray("\r\n") : QByteArray("\n");
        QByteArray riempitivo;
        while (byte.size() + riempitivo.size() < obiettivo) {
            const qsizetype resta = obiettivo - byte.size() - riempitivo.size();
            if (resta <= fine.size()) {
                riempitivo += QByteArray(resta, '\n');
                break;
            }
            const qsizetype lunga = qMin<qsizetype>(resta, 1000) - fine.size();
            riempitivo += ';' + QByteArray(lunga - 1, 'x') + fine;
        }
        byte = (modo & 16) ? riempitivo + byte : byte + riempitivo;
    }

    const FileIni file(byte);

    // Keys and sections drawn from the lines that were given, as they stand,
    // trimmed and in another case.
    std::vector<std::pair<QString, QString>> richieste;
    QString sezione;
    for (const QString &riga : RigheTesto(Testo(dato))) {
        QString nome;
        if (Testa(riga, nome)) {
            sezione = (maiuscole & 4) ? riga : nome;
            continue;
        }
        const qsizetype uguale = riga.indexOf(u'=');
        if (uguale < 0)
            continue;
        QString chiave = riga.left(uguale);
        if (maiuscole & 8)
            chiave = SenzaBlank(chiave);
        richieste.emplace_back(CambiaMaiuscole(sezione, maiuscole >> 4), CambiaMaiuscole(chiave, maiuscole >> 6));
        if (richieste.size() >= 16)
            break;
    }
    richieste.emplace_back(QStringLiteral("Strings"), QStringLiteral("0012"));

    const bool piccolo = byte.size() <= kSoglia;
    const QStringList righe = piccolo ? RigheIni(Testo(byte)) : RigheTesto(Testo(byte));
    for (const auto &[s, k] : richieste) {
        // No key of the program is empty or holds an equals sign: such a key
        // names no value either way.
        if (k.isEmpty() || k.contains(u'='))
            continue;
        const QString atteso = Riferimento(piccolo, righe, s, k);
        const QString letto = file.Leggi(s, k);
        VERIFICA(letto == atteso,
                 QStringLiteral("size %1, section [%2] key [%3]\nexpected [%4]\ngot      [%5]")
                     .arg(byte.size()).arg(Visibile(s), Visibile(k), Visibile(atteso), Visibile(letto)));
    }
    return 0;
}
