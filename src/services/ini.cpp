#include "services/ini.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QSaveFile>
#include <QStringEncoder>
#include <QStringList>
#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Larger files are scanned line by line instead of being parsed as ini files.
constexpr qint64 kSogliaFilePiccolo = 64000;
// The value buffer of the ordinary reader holds 512 characters with its NUL.
constexpr qsizetype kLunghezzaMassima = 511;

// Windows-1252, as Windows reads it: Latin-1 but for 0x80–0x9F, whose five
// unassigned bytes stand for the control characters of the same number. Done
// here with one small table, since Qt would load ICU and its data for it, a
// megabyte more at every start, only to read the language file.
QString Decodifica(QByteArrayView byte)
{
    static constexpr char16_t Da80[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    // Latin-1 at Qt's speed, then the few bytes of that range put right.
    QString testo = QString::fromLatin1(byte);
    char16_t *d = reinterpret_cast<char16_t *>(testo.data());
    for (qsizetype i = 0; i < testo.size(); ++i)
        if (const unsigned c = d[i] - 0x80u; c < 0x20u)
            d[i] = Da80[c];
    return testo;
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

FileIni::FileIni(const QByteArray &byte)
{
    // A byte-order mark says UTF-8, as modern editors save; otherwise the file
    // is Windows-1252.
    static const QByteArray Bom("\xEF\xBB\xBF");
    const QString testo = byte.startsWith(Bom) ? QString::fromUtf8(byte.mid(Bom.size())) : Decodifica(byte);
    piccolo_ = byte.size() <= kSogliaFilePiccolo;
    if (piccolo_) {
        // Only where the sections stand: lines end at LF, the CR before it
        // dropped; what comes before the first section belongs to none.
        testo_ = testo;
        const QStringView t(testo_);
        QString sezione;
        qsizetype inizioCorpo = -1;
        qsizetype pos = 0;
        while (pos <= t.size()) {
            qsizetype lf = t.indexOf(QLatin1Char('\n'), pos);
            if (lf < 0)
                lf = t.size();
            QStringView riga = t.mid(pos, lf - pos);
            if (riga.endsWith(QLatin1Char('\r')))
                riga.chop(1);
            if (const auto nome = NomeSezione(riga)) {
                if (inizioCorpo >= 0)
                    righeSezioni_[sezione].append({inizioCorpo, pos});
                sezione = nome->toString().toCaseFolded();
                inizioCorpo = qMin(lf + 1, t.size());
            }
            pos = lf + 1;
        }
        if (inizioCorpo >= 0)
            righeSezioni_[sezione].append({inizioCorpo, t.size()});
        return;
    }
    // Line by line, sections not considered: the first line that begins with
    // the key followed at once by the equals sign («0012 = "x"» is not a line of
    // key 0012). What stands before a line's first equals sign is the only key
    // it can be the line of.
    qsizetype pos = 0;
    while (pos <= testo.size()) {
        qsizetype fine = pos;
        while (fine < testo.size() && testo.at(fine) != QLatin1Char('\r') && testo.at(fine) != QLatin1Char('\n'))
            ++fine;
        const QStringView riga = QStringView(testo).mid(pos, fine - pos);
        const qsizetype uguale = riga.indexOf(QLatin1Char('='));
        if (uguale >= 0) {
            const QString chiave = riga.left(uguale).toString();
            if (!valori_.contains(chiave)) {
                const QStringView resto = riga.mid(uguale + 1);
                // No room for both quotes: no value.
                valori_.insert(chiave, resto.size() < 2 ? QString() : resto.mid(1, resto.size() - 2).toString());
            }
        }
        if (fine >= testo.size())
            break;
        pos = fine + 1;
        if (testo.at(fine) == QLatin1Char('\r') && pos < testo.size() && testo.at(pos) == QLatin1Char('\n'))
            ++pos;
    }
}

const FileIni::Valori &FileIni::Sezione(const QString &piegata) const
{
    if (const auto i = sezioni_.constFind(piegata); i != sezioni_.constEnd())
        return *i;
    // As an ini reader: the first line of the key in a section of that name
    // (later sections of the same name count too), names in any case.
    Valori valori;
    const QStringView t(testo_);
    for (const auto &[inizio, fine] : righeSezioni_.value(piegata)) {
        qsizetype pos = inizio;
        while (pos < fine) {
            qsizetype lf = t.indexOf(QLatin1Char('\n'), pos);
            if (lf < 0 || lf > fine)
                lf = fine;
            QStringView riga = t.mid(pos, lf - pos);
            pos = lf + 1;
            if (riga.endsWith(QLatin1Char('\r')))
                riga.chop(1);
            const auto k = ChiaveDellaRiga(riga);
            if (!k || k->isEmpty())
                continue;
            const QString chiave = k->toString().toCaseFolded();
            if (valori.contains(chiave))
                continue;
            QStringView valore = Spunta(riga.mid(riga.indexOf(QLatin1Char('=')) + 1));
            if (valore.size() >= 2 && valore.startsWith(QLatin1Char('"')) && valore.endsWith(QLatin1Char('"')))
                valore = valore.mid(1, valore.size() - 2);
            valore = valore.left(kLunghezzaMassima);
            const qsizetype nul = valore.indexOf(QChar(0));
            if (nul >= 0)
                valore = valore.left(nul);
            valori.insert(chiave, valore.toString());
        }
    }
    return *sezioni_.insert(piegata, valori);
}

QString FileIni::Leggi(const QString &sezione, const QString &chiave) const
{
    if (chiave.isEmpty())
        return QString();
    if (piccolo_) {
        const QMutexLocker blocco(&mutex_);
        return Sezione(sezione.toCaseFolded()).value(chiave.toCaseFolded());
    }
    if (chiave.contains(QLatin1Char('=')))
        return QString();   // no key of the program has one
    return valori_.value(chiave);
}

namespace {

struct Impronta {
    qint64 dimensione = -1;
    qint64 modificaNs = 0;
    quint64 inode = 0;
    quint64 dispositivo = 0;
    bool operator==(const Impronta &) const = default;
};

Impronta ImprontaDi(const struct stat &st)
{
    Impronta i;
    i.dimensione = st.st_size;
    i.modificaNs = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    i.inode = st.st_ino;
    i.dispositivo = st.st_dev;
    return i;
}

struct VoceCache {
    Impronta impronta;
    EsitoLettura esito = EsitoLettura::Mancante;
    std::shared_ptr<const FileIni> file;
};

qint64 letture = 0;

QHash<QString, VoceCache> &cache()
{
    static QHash<QString, VoceCache> c;
    return c;
}

void Avvisa(const QString &file, EsitoLettura esito)
{
    const char *perche = esito == EsitoLettura::TroppoGrande ? "is larger than a settings or language file can be"
                         : esito == EsitoLettura::NonRegolare ? "is not a regular file"
                                                              : "cannot be read";
    qWarning("VIRGOLATI: %s %s; it is treated as missing", qPrintable(QDir::toNativeSeparators(file)), perche);
}

}  // namespace

EsitoLettura LeggiFileLimitato(const QString &file, QByteArray &byte)
{
    byte.clear();
    const QByteArray nome = QFile::encodeName(file);
    // Without blocking: a pipe or a device named like a language file must not
    // hold the program up.
    const int fd = ::open(nome.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT || errno == ENOTDIR ? EsitoLettura::Mancante : EsitoLettura::Illeggibile;
    struct stat st {};
    EsitoLettura esito = EsitoLettura::Letto;
    if (::fstat(fd, &st) != 0)
        esito = EsitoLettura::Illeggibile;
    else if (!S_ISREG(st.st_mode))
        esito = EsitoLettura::NonRegolare;
    else if (st.st_size > DimensioneMassimaIni)
        esito = EsitoLettura::TroppoGrande;
    if (esito == EsitoLettura::Letto) {
        // Never more than the limit, even if the file grows meanwhile. Room for
        // what the file holds now, and more only if it grows: every settings
        // and language read would otherwise take megabytes it never uses.
        byte.resize(qsizetype(st.st_size) + 1);
        qsizetype letti = 0;
        while (letti < DimensioneMassimaIni + 1) {
            if (letti == byte.size())
                byte.resize(qMin<qsizetype>(byte.size() * 2, DimensioneMassimaIni + 1));
            const ssize_t n = ::read(fd, byte.data() + letti, size_t(byte.size() - letti));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                esito = EsitoLettura::Illeggibile;
                break;
            }
            if (n == 0)
                break;
            letti += n;
        }
        byte.resize(letti);
        if (letti > DimensioneMassimaIni)
            esito = EsitoLettura::TroppoGrande;
    }
    ::close(fd);
    if (esito != EsitoLettura::Letto)
        byte.clear();
    return esito;
}

std::shared_ptr<const FileIni> CaricaIni(const QString &file, EsitoLettura *esito)
{
    struct stat st {};
    const QByteArray nome = QFile::encodeName(file);
    auto &c = cache();
    if (::stat(nome.constData(), &st) != 0) {
        c.remove(file);
        if (esito)
            *esito = errno == ENOENT || errno == ENOTDIR ? EsitoLettura::Mancante : EsitoLettura::Illeggibile;
        return nullptr;
    }
    const Impronta impronta = ImprontaDi(st);
    if (const auto i = c.constFind(file); i != c.constEnd() && i->impronta == impronta) {
        if (esito)
            *esito = i->esito;
        return i->file;
    }
    // Read once, and again only when the file changes on disk.
    VoceCache v;
    QByteArray byte;
    ++letture;
    v.esito = LeggiFileLimitato(file, byte);
    if (v.esito == EsitoLettura::Letto)
        v.file = std::make_shared<const FileIni>(byte);
    else if (v.esito != EsitoLettura::Mancante)
        Avvisa(file, v.esito);
    v.impronta = impronta;
    if (c.size() > 32)
        c.clear();
    c.insert(file, v);
    if (esito)
        *esito = v.esito;
    return v.file;
}

qint64 LettureIni() { return letture; }

QString LeggiIni(const QString &file, const QString &sezione, const QString &chiave, bool *ok)
{
    const auto f = CaricaIni(file);
    if (ok)
        *ok = f != nullptr;
    return f ? f->Leggi(sezione, chiave) : QString();
}

int ScriviIni(const QString &file, const QString &sezione, const QString &chiave, const QString &valore)
{
    if (sezione.isEmpty() || chiave.isEmpty() || !NomeAccettabile(sezione) || !NomeAccettabile(chiave)
        || !NomeAccettabile(valore))
        return 0;

    QByteArray byte;
    switch (LeggiFileLimitato(file, byte)) {
    case EsitoLettura::Letto:
    case EsitoLettura::Mancante:
        break;
    default:
        return 0;   // never written over something that is not a settings file
    }

    static const QByteArray Bom("\xEF\xBB\xBF");
    bool utf8 = byte.startsWith(Bom);
    const QString nuove = chiave + QLatin1Char('=') + valore + QLatin1Char('[') + sezione + QLatin1Char(']');
    if (!utf8) {
        QStringEncoder prova("windows-1252");
        const QByteArray provato = prova(nuove);
        if (prova.hasError()) {
            // A character outside the code page: the file becomes UTF-8 with its
            // mark, every other line keeping its text.
            byte = Bom + Decodifica(byte).toUtf8();
            utf8 = true;
        }
    }
    const auto codifica = [utf8](const QString &t) {
        if (utf8)
            return t.toUtf8();
        QStringEncoder c("windows-1252");
        return QByteArray(c(t));
    };
    const auto decodifica = [utf8](QByteArrayView b) { return utf8 ? QString::fromUtf8(b) : Decodifica(b); };
    const QByteArray rigaNuova = codifica(chiave + QLatin1Char('=') + valore);
    const QByteArray testaNuova = codifica(QLatin1Char('[') + sezione + QLatin1Char(']'));
    const QByteArray capo("\r\n");
    // The line end a last line lacks: a CR alone is the first half of one.
    const QByteArray chiusura = byte.endsWith('\r') ? QByteArray("\n") : capo;

    // Work on the bytes so that every other line stays exactly as it was; the
    // byte-order mark stands before the first line.
    const qsizetype inizioTesto = utf8 ? Bom.size() : 0;
    std::vector<RigaGrezza> righe = DividiRighe(byte.mid(inizioTesto));
    for (RigaGrezza &r : righe) {
        r.inizio += inizioTesto;
        r.fine += inizioTesto;
        r.dopo += inizioTesto;
    }
    auto testoRiga = [&](const RigaGrezza &r) {
        return decodifica(QByteArrayView(byte).sliced(r.inizio, r.fine - r.inizio));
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
            inserto += chiusura;
        inserto += rigaNuova + capo;
        byte.insert(r.dopo, inserto);
    } else if (!sezioneTrovata) {
        if (byte.size() > inizioTesto && !byte.endsWith('\n'))
            byte += chiusura;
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
