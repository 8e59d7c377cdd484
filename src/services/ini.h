#pragma once
// Ini-style files in Windows-1252 with CR LF, read and written one value at a time.
#include <QHash>
#include <QMutex>
#include <QString>
#include <memory>

// Nothing larger is read as a settings or language file.
constexpr qint64 DimensioneMassimaIni = 4 * 1024 * 1024;

enum class EsitoLettura { Letto, Mancante, Illeggibile, NonRegolare, TroppoGrande };

// Reads a whole file without blocking and without going past the limit: only a
// regular file of at most DimensioneMassimaIni bytes is read.
EsitoLettura LeggiFileLimitato(const QString &file, QByteArray &byte);

// A file read and parsed once, looked up with the rules of LeggiIni.
class FileIni {
public:
    explicit FileIni(const QByteArray &byte);
    QString Leggi(const QString &sezione, const QString &chiave) const;
    // Read as an ini reader does (at most 64000 bytes): names in any case. A
    // caller with many lookups may fold its names once (toCaseFolded).
    bool NomiInOgniCaso() const { return piccolo_; }
private:
    using Valori = QHash<QString, QString>;
    const Valori &Sezione(const QString &piegata) const;
    bool piccolo_ = true;
    // A large file: every key, as written.
    Valori valori_;
    // A small file: its text, where each section's lines stand (by folded
    // name, in the file's order), and the keys of each section once looked
    // up. A section is read at its first lookup: a start needs two or three
    // of a language file's dozens.
    QString testo_;
    QHash<QString, QList<std::pair<qsizetype, qsizetype>>> righeSezioni_;
    mutable QHash<QString, Valori> sezioni_;
    mutable QMutex mutex_;
};

// The file as last read; read again only when it has changed on disk. Nothing
// (and esito says why) when it is missing, unreadable, not a regular file or
// too large; those but a missing one are reported once on standard error.
std::shared_ptr<const FileIni> CaricaIni(const QString &file, EsitoLettura *esito = nullptr);
// How many times a file has been read from disk so far.
qint64 LettureIni();

// The value of key in section, or an empty text. Files of at most 64000 bytes are
// read as an ini reader does (sections and keys without regard to case, blanks
// trimmed, quotes removed, at most 511 characters, cut at the first NUL); larger
// files are scanned line by line for the first line that begins with the key.
// A file starting with a UTF-8 byte-order mark is read as UTF-8. ok (when
// given) becomes false when the file cannot be read at all.
QString LeggiIni(const QString &file, const QString &sezione, const QString &chiave, bool *ok = nullptr);

// Writes key=value in section, keeping the rest of the file as it was; creates
// the key, the section or the file when missing. Gives nonzero on success.
int ScriviIni(const QString &file, const QString &sezione, const QString &chiave, const QString &valore);
