// Ini files read and written one value at a time, and message texts by key.
#include <QtTest>

#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <sys/stat.h>

#include "services/ini.h"
#include "services/lingua.h"
#include "services/piattaforma.h"
#include "services/stato.h"
#include "supporto.h"

namespace {

// Size in bytes up to which LeggiIni reads a file as an ini reader does. One byte more and it
// scans line by line, with different rules for sections, blanks and quotes. The soglia test pins
// this border, so a change to the limit in the service has to be matched here.
constexpr qint64 kSoglia = 64000;

// Replaces the whole content of the file. The folder must exist already, since opening a QFile
// does not create one. A failed check marks the test as failed but returns from this helper alone,
// so the calling test goes on to its next line.
void Scrivi(const QString &percorso, const QByteArray &byte)
{
    QFile f(percorso);
    QVERIFY2(f.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(percorso));
    // The bytes may still sit in QFile's buffer here. They reach the disk when f is destroyed at
    // the end of the function, before the caller reads the file back.
    QCOMPARE(f.write(byte), byte.size());
}

QByteArray Leggi(const QString &percorso)
{
    QFile f(percorso);
    // A file that cannot be opened gives a marker instead of an empty array, so a comparison can
    // tell a missing file from an empty one.
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray("<missing>");
    return f.readAll();
}

// The text followed by a filler section, the whole exactly dimensione bytes long.
QByteArray Riempito(const QByteArray &testo, qint64 dimensione)
{
    // Works on a copy, which then grows by a line end if needed, the filler head, the start of one
    // long value, and the padding.
    QByteArray b = testo;
    // A text whose last line is open gets a line end, or the filler head would be glued to the
    // last value. An empty text needs none.
    if (!b.isEmpty() && !b.endsWith('\n'))
        b += "\r\n";
    b += "[Riempitivo]\r\nz=";
    // The 2 is the final CR LF, added after the padding. For the 21 bytes of
    // "[Strings]\r\n0012=abc\r\n" and a size of 64000, the head and "z=" bring b to 37, which
    // leaves 64000 - 37 - 2 = 63961 letters.
    const qint64 mancano = dimensione - b.size() - 2;
    // The text and the filler head must fit in the requested size. Being an assertion, this is
    // checked in builds that keep Q_ASSERT.
    Q_ASSERT(mancano >= 0);
    b += QByteArray(mancano, 'x');
    b += "\r\n";
    Q_ASSERT(b.size() == dimensione);
    return b;
}

}  // namespace

// Qt Test runs the private slots in the order they are declared, and calls a slot once per row of
// the slot with the same name plus _data. init and cleanup run around each row, so every row has
// its own temporary folder with an empty program folder in it. Tests may therefore reuse file
// names such as LangSetting.ini. What init does not undo is a touch screen once simulated, which
// is why sceltaNeiDueFile orders its rows.
class TestIni : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void leggiPiccolo_data();
    void leggiPiccolo();
    void leggiGrande_data();
    void leggiGrande();
    void soglia_data();
    void soglia();
    void fileMancante();

    void scriviSostituisce();
    void scriviAggiungeChiave_data();
    void scriviAggiungeChiave();
    void scriviAggiungeSezione_data();
    void scriviAggiungeSezione();
    void scriviCreaFile();
    void scriviWindows1252();
    void ogniByteWindows1252_data();
    void ogniByteWindows1252();
    void scriviFileUtf8_data();
    void scriviFileUtf8();
    void scriviUtf8();
    void sceltaPerUtente_data();
    void sceltaPerUtente();
    void sceltaNeiDueFile_data();
    void sceltaNeiDueFile();
    void nomiEsatti_data();
    void nomiEsatti();
    void scriviRifiuta_data();
    void scriviRifiuta();

    void testoLingua();
    void testoLinguaFallisce_data();
    void testoLinguaFallisce();
    void linguaGiaScelta();
    void rilettoSoloSeCambia();
    void bomUtf8_data();
    void bomUtf8();
    void fileOstili_data();
    void fileOstili();
    void letturaSenzaSpreco();
    void nomeNonSemplice_data();
    void nomeNonSemplice();
    void percorsi();

private:
    // Owns the folder of the current row. Resetting the pointer deletes the folder and whatever
    // the test left in it.
    std::unique_ptr<QTemporaryDir> cartella_;
    // Builds a path inside the temporary folder without creating anything. It needs cartella_ to
    // be set, so it works between init and cleanup.
    QString percorso(const QString &nome) const { return cartella_->filePath(nome); }
};

void TestIni::init()
{
    cartella_ = std::make_unique<QTemporaryDir>();
    QVERIFY(cartella_->isValid());
    // The program folder is a subfolder, not the temporary folder itself, so that nomeNonSemplice
    // can place files outside it and check that they are not reached.
    QVERIFY(QDir(cartella_->path()).mkdir(QStringLiteral("programma")));
    Piattaforma::ImpostaCartellaProgramma(percorso(QStringLiteral("programma")));
    // Moves the user's configuration folder into the temporary one, so that the tests do not touch
    // the settings of whoever runs them. The folder is only named here: a test that writes there
    // itself has to create it first.
    qputenv("XDG_CONFIG_HOME", percorso(QStringLiteral("config")).toLocal8Bit());
    // The tests that take the language from the settings file count on no language being chosen
    // yet, so a choice made by the row before must not carry over.
    AzzeraStato();
}

void TestIni::cleanup()
{
    // The program folder is unset before the directory behind it is deleted, so nothing is left
    // pointing at a folder that is gone.
    Piattaforma::ImpostaCartellaProgramma(QString());
    AzzeraStato();
    cartella_.reset();
}

// Rules of the reader for files up to kSoglia bytes: section and key match in any case, blanks
// around key and value are dropped, and one outer pair of quotes is removed. The first match in
// file order wins.
void TestIni::leggiPiccolo_data()
{
    // QFETCH looks the columns up by these names and needs the same types, so a rename has to be
    // made in the test function too.
    QTest::addColumn<QByteArray>("contenuto");
    QTest::addColumn<QString>("sezione");
    QTest::addColumn<QString>("chiave");
    QTest::addColumn<QString>("atteso");

    const QString s = QStringLiteral("Strings");
    const QString k = QStringLiteral("0012");
    QTest::newRow("quoted") << QByteArray("[Strings]\r\n0012=\"x\"\r\n") << s << k << "x";
    QTest::newRow("unquoted, whole text") << QByteArray("[Strings]\r\n0012=abc\r\n") << s << k << "abc";
    QTest::newRow("blanks around") << QByteArray("[Strings]\r\n  0012 =  \"x y\"  \r\n") << s << k << "x y";
    QTest::newRow("blanks inside quotes kept") << QByteArray("[Strings]\r\n0012=\" x \"\r\n") << s << k << " x ";
    QTest::newRow("blanks unquoted") << QByteArray("[Strings]\r\n0012 = a b \r\n") << s << k << "a b";
    // Only the outer pair goes: the value "a"b" in the file gives a"b. In the next row the quote
    // has no partner at the end, so it stays as part of the text.
    QTest::newRow("inner quotes kept") << QByteArray("[Strings]\r\n0012=\"a\"b\"\r\n") << s << k << "a\"b";
    QTest::newRow("lone quote kept") << QByteArray("[Strings]\r\n0012=\"abc\r\n") << s << k << "\"abc";
    QTest::newRow("section any case") << QByteArray("[STRINGS]\r\n0012=\"x\"\r\n") << "strings" << k << "x";
    QTest::newRow("key any case") << QByteArray("[Form1]\r\nCommand2.Caption=\"Vai\"\r\n") << "Form1"
                                  << "COMMAND2.caption" << "Vai";
    QTest::newRow("right section") << QByteArray("[A]\r\n0012=\"a\"\r\n[Strings]\r\n0012=\"s\"\r\n") << s << k << "s";
    QTest::newRow("key in another section only") << QByteArray("[A]\r\n0012=\"a\"\r\n[Strings]\r\n0013=\"s\"\r\n")
                                                 << s << k << "";
    QTest::newRow("key in a later section") << QByteArray("[Strings]\r\n0013=\"s\"\r\n[A]\r\n0012=\"a\"\r\n")
                                            << s << k << "";
    // The search does not stop at the end of the first [Strings]: when the key is not there it
    // goes on to a later section of that name, here written in lower case. sceltaNeiDueFile relies
    // on this, because its files repeat a section head.
    QTest::newRow("second section of the same name")
        << QByteArray("[Strings]\r\n0011=\"a\"\r\n[A]\r\n0012=\"a\"\r\n[strings]\r\n0012=\"2\"\r\n") << s << k << "2";
    QTest::newRow("first across sections of the same name")
        << QByteArray("[Strings]\r\n0012=\"1\"\r\n[A]\r\n[Strings]\r\n0012=\"2\"\r\n") << s << k << "1";
    QTest::newRow("head without its bracket") << QByteArray("[Strings\r\n0012=\"x\"\r\n") << s << k << "x";
    QTest::newRow("head in blanks") << QByteArray("  [ Strings ]  \r\n0012=\"x\"\r\n") << s << k << "x";
    QTest::newRow("last line a head") << QByteArray("[A]\r\n0012=\"a\"\r\n[Strings]") << s << k << "";
    // A key above the first head belongs to no section, so asking for it under [Strings] finds
    // nothing.
    QTest::newRow("key before any section") << QByteArray("0012=\"a\"\r\n[Strings]\r\n") << s << k << "";
    QTest::newRow("missing key") << QByteArray("[Strings]\r\n0013=\"x\"\r\n") << s << k << "";
    QTest::newRow("missing section") << QByteArray("[Altro]\r\n0012=\"x\"\r\n") << s << k << "";
    QTest::newRow("empty value") << QByteArray("[Strings]\r\n0012=\r\n") << s << k << "";
    QTest::newRow("first of two") << QByteArray("[Strings]\r\n0012=\"1\"\r\n0012=\"2\"\r\n") << s << k << "1";
    QTest::newRow("LF line ends") << QByteArray("[Strings]\n0011=\"a\"\n0012=\"x\"\n") << s << k << "x";
    QTest::newRow("no final line end") << QByteArray("[Strings]\r\n0012=\"x\"") << s << k << "x";
    // An array with an explicit size, because QByteArray built from a plain C string would stop at
    // the embedded NUL. The 1 taken off is the terminator the compiler adds.
    static const char conNul[] = "[Strings]\r\n0012=\"ab\0cd\"\r\n";
    QTest::newRow("cut at NUL") << QByteArray(conNul, sizeof conNul - 1) << s << k << "ab";
    // Byte E8 is è and byte 80 is the euro sign in Windows-1252. The expected text is spelled in
    // UTF-8, where they take two and three bytes.
    QTest::newRow("Windows-1252") << QByteArray("[Strings]\r\n0012=\"perch\xE8 \x80\"\r\n") << s << k
                                  << QString::fromUtf8("perch\xC3\xA8 \xE2\x82\xAC");
    // The quotes come off before the cut. Cutting first would keep the opening quote and 510
    // letters, while the row expects 511 letters and no quote.
    QTest::newRow("600 quoted cut at 511") << ("[Strings]\r\n0012=\"" + QByteArray(600, 'a') + "\"\r\n") << s << k
                                           << QString(511, QLatin1Char('a'));
    // The first 511 characters are a and the other 89 are b, so a cut made even one character late
    // would show a b.
    QTest::newRow("600 unquoted cut at 511") << ("[Strings]\r\n0012=" + QByteArray(511, 'a') + QByteArray(89, 'b') + "\r\n")
                                             << s << k << QString(511, QLatin1Char('a'));
}

void TestIni::leggiPiccolo()
{
    QFETCH(QByteArray, contenuto);
    QFETCH(QString, sezione);
    QFETCH(QString, chiave);
    QFETCH(QString, atteso);
    const QString file = percorso(QStringLiteral("piccolo.ini"));
    Scrivi(file, contenuto);
    bool ok = false;
    QCOMPARE(LeggiIni(file, sezione, chiave, &ok), atteso);
    // ok tells whether the file could be read, not whether the key was found: it is true for the
    // rows with a missing key or section as well.
    QVERIFY(ok);
}

// Rules of the line scan used above kSoglia bytes. It looks for the first line that starts with
// the exact key followed at once by an equals sign, whatever section it is in, and drops the first
// and last character of the value without checking that they are quotes.
void TestIni::leggiGrande_data()
{
    QTest::addColumn<QByteArray>("contenuto");
    QTest::addColumn<QString>("sezione");
    QTest::addColumn<QString>("chiave");
    QTest::addColumn<QString>("atteso");

    const QString s = QStringLiteral("Strings");
    const QString k = QStringLiteral("0012");
    QTest::newRow("quoted") << QByteArray("[Strings]\r\n0012=\"x\"\r\n") << s << k << "x";
    // The value abcd loses a and d as if they were quotes. The same kind of line in a small file
    // comes back whole.
    QTest::newRow("unquoted loses first and last") << QByteArray("[Strings]\r\n0012=abcd\r\n") << s << k << "bc";
    // The section argument plays no part here: the key under [FormMenu] comes first in the file,
    // so it is the one returned.
    QTest::newRow("earlier section wins") << QByteArray("[FormMenu]\r\n0012=\"menu\"\r\n[Strings]\r\n0012=\"x\"\r\n")
                                          << s << k << "menu";
    // The scan compares the line with "0012=" from its first character, so a blank before the
    // equals sign or before the key means no match. The ini reader accepts both.
    QTest::newRow("blank before equals") << QByteArray("[Strings]\r\n0012 = \"x\"\r\n") << s << k << "";
    QTest::newRow("leading blank") << QByteArray("[Strings]\r\n 0012=\"x\"\r\n") << s << k << "";
    QTest::newRow("key case must match") << QByteArray("[Form1]\r\ncommand2.caption=\"Vai\"\r\n") << "Form1"
                                         << "Command2.Caption" << "";
    QTest::newRow("section case ignored, sections ignored") << QByteArray("[Altro]\r\n0012=\"x\"\r\n") << s << k << "x";
    // Looking for the key together with its equals sign keeps 00123 from being taken for 0012.
    QTest::newRow("longer key is another key") << QByteArray("[Strings]\r\n00123=\"y\"\r\n0012=\"x\"\r\n") << s << k << "x";
    // A value needs at least two characters to lose its first and last. With one or none the
    // result is empty, as it is for a bare pair of quotes.
    QTest::newRow("too short: one char") << QByteArray("[Strings]\r\n0012=x\r\n") << s << k << "";
    QTest::newRow("too short: nothing") << QByteArray("[Strings]\r\n0012=\r\n") << s << k << "";
    QTest::newRow("two quotes") << QByteArray("[Strings]\r\n0012=\"\"\r\n") << s << k << "";
    QTest::newRow("missing key") << QByteArray("[Strings]\r\n0013=\"x\"\r\n") << s << k << "";
    QTest::newRow("LF line ends") << QByteArray("[Strings]\n0011=\"a\"\n0012=\"x\"\n") << s << k << "x";
    QTest::newRow("CR line ends") << QByteArray("[Strings]\r0011=\"a\"\r0012=\"x\"\r") << s << k << "x";
    // The cut at 511 characters belongs to the ini reader. Here all 600 letters come back.
    QTest::newRow("no cut at 511") << ("[Strings]\r\n0012=\"" + QByteArray(600, 'a') + "\"\r\n") << s << k
                                   << QString(600, QLatin1Char('a'));
    QTest::newRow("Windows-1252") << QByteArray("[Strings]\r\n0012=\"\xE8\"\r\n") << s << k << QString(QChar(0xE8));
}

void TestIni::leggiGrande()
{
    QFETCH(QByteArray, contenuto);
    QFETCH(QString, sezione);
    QFETCH(QString, chiave);
    QFETCH(QString, atteso);
    const QString file = percorso(QStringLiteral("grande.lng"));
    // 1000 bytes over the limit puts every row in the line scan. The filler follows the text, so
    // it cannot hide a key or come before one.
    Scrivi(file, Riempito(contenuto, kSoglia + 1000));
    bool ok = false;
    QCOMPARE(LeggiIni(file, sezione, chiave, &ok), atteso);
    QVERIFY(ok);
}

// The same text on both sides of the limit. The unquoted value abc shows which reader ran: the ini
// reader returns it whole, the line scan strips it to b.
void TestIni::soglia_data()
{
    QTest::addColumn<qint64>("dimensione");
    QTest::addColumn<QString>("atteso");

    QTest::newRow("64000 bytes: ini reader") << kSoglia << "abc";
    QTest::newRow("64001 bytes: line scan") << kSoglia + 1 << "b";
}

void TestIni::soglia()
{
    QFETCH(qint64, dimensione);
    QFETCH(QString, atteso);
    const QString file = percorso(QStringLiteral("soglia.lng"));
    Scrivi(file, Riempito("[Strings]\r\n0012=abc\r\n", dimensione));
    // Checks the size on disk first, since a filler off by one byte would test the wrong side of
    // the limit.
    QCOMPARE(QFileInfo(file).size(), dimensione);
    QCOMPARE(LeggiIni(file, QStringLiteral("Strings"), QStringLiteral("0012")), atteso);
}

void TestIni::fileMancante()
{
    // The flag starts at the opposite of what is expected, here and below, so a LeggiIni that
    // leaves it untouched fails the test.
    bool ok = true;
    QCOMPARE(LeggiIni(percorso(QStringLiteral("nessuno.ini")), QStringLiteral("Language"),
                      QStringLiteral("CurrentLanguage"), &ok),
             QString());
    QVERIFY(!ok);

    ok = true;
    // A folder in place of a file counts as a file that cannot be read.
    QCOMPARE(LeggiIni(cartella_->path(), QStringLiteral("Language"), QStringLiteral("CurrentLanguage"), &ok),
             QString());
    QVERIFY(!ok);

    // An empty file is read, and holds no key.
    const QString vuoto = percorso(QStringLiteral("vuoto.ini"));
    Scrivi(vuoto, QByteArray());
    ok = false;
    QCOMPARE(LeggiIni(vuoto, QStringLiteral("Language"), QStringLiteral("CurrentLanguage"), &ok), QString());
    QVERIFY(ok);
}

void TestIni::scriviSostituisce()
{
    // Odd lines around the key: a byte undefined in Windows-1252, LF alone, blanks, comments.
    const QByteArray prima("; impostazioni\r\n"
                           "[Language]\r\n"
                           "  CurrentLanguage = Italiano \r\n"
                           "Altro=\x81\xE8\r\n"
                           "\n"
                           "[Dopo]\r\n"
                           "CurrentLanguage=resta\r\n");
    // Only the line of the key differs from prima. It loses its blanks, while the other lines keep
    // their exact bytes, the lone LF included, and the key of the same name under [Dopo] keeps its
    // value.
    const QByteArray dopo("; impostazioni\r\n"
                          "[Language]\r\n"
                          "CurrentLanguage=English\r\n"
                          "Altro=\x81\xE8\r\n"
                          "\n"
                          "[Dopo]\r\n"
                          "CurrentLanguage=resta\r\n");
    const QString file = percorso(QStringLiteral("LangSetting.ini"));
    Scrivi(file, prima);
    // The section is asked for in lower case and still matches [Language], whose head keeps its
    // own spelling. A result other than 0 means the file was written.
    QVERIFY(ScriviIni(file, QStringLiteral("language"), QStringLiteral("CurrentLanguage"), QStringLiteral("English")) != 0);
    QCOMPARE(Leggi(file), dopo);
    QCOMPARE(LeggiIni(file, QStringLiteral("Language"), QStringLiteral("CurrentLanguage")), QStringLiteral("English"));

    // The key matches whatever its case; the line takes the key as written now.
    QVERIFY(ScriviIni(file, QStringLiteral("Language"), QStringLiteral("currentlanguage"), QStringLiteral("Deutsch")) != 0);
    // The replacement is made on a copy of dopo. The pattern includes the value English, so the
    // line under [Dopo], which says resta, is not affected.
    QCOMPARE(Leggi(file), QByteArray(dopo).replace("CurrentLanguage=English", "currentlanguage=Deutsch"));
}

// The section is there but the key is not: the new line goes after the last line of that section
// that is not blank, so blank lines keep separating it from what follows.
void TestIni::scriviAggiungeChiave_data()
{
    QTest::addColumn<QByteArray>("prima");
    QTest::addColumn<QByteArray>("dopo");

    QTest::newRow("before the blank line and the next section")
        << QByteArray("[Language]\r\nAltro=1\r\n\r\n[Dopo]\r\nk=2\r\n")
        << QByteArray("[Language]\r\nAltro=1\r\nCurrentLanguage=L\r\n\r\n[Dopo]\r\nk=2\r\n");
    QTest::newRow("empty section at the end")
        << QByteArray("[Prima]\r\na=1\r\n[Language]\r\n")
        << QByteArray("[Prima]\r\na=1\r\n[Language]\r\nCurrentLanguage=L\r\n");
    QTest::newRow("last line without line end")
        << QByteArray("[Language]\r\nAltro=1")
        << QByteArray("[Language]\r\nAltro=1\r\nCurrentLanguage=L\r\n");
    // A CR alone at the end is completed to CR LF. Adding a full line end after it would leave CR
    // CR LF.
    QTest::newRow("last line ending in a CR alone")
        << QByteArray("[Language]\r\nAltro=1\r")
        << QByteArray("[Language]\r\nAltro=1\r\nCurrentLanguage=L\r\n");
    QTest::newRow("same key elsewhere untouched")
        << QByteArray("[Altro]\r\nCurrentLanguage=X\r\n[Language]\r\n\r\n")
        << QByteArray("[Altro]\r\nCurrentLanguage=X\r\n[Language]\r\nCurrentLanguage=L\r\n\r\n");
}

void TestIni::scriviAggiungeChiave()
{
    QFETCH(QByteArray, prima);
    QFETCH(QByteArray, dopo);
    const QString file = percorso(QStringLiteral("LangSetting.ini"));
    Scrivi(file, prima);
    QVERIFY(ScriviIni(file, QStringLiteral("Language"), QStringLiteral("CurrentLanguage"), QStringLiteral("L")) != 0);
    QCOMPARE(Leggi(file), dopo);
}

// The section is missing, so its head and the key go at the end of the file, after closing an open
// last line. No blank line is put in between.
void TestIni::scriviAggiungeSezione_data()
{
    QTest::addColumn<QByteArray>("prima");
    QTest::addColumn<QByteArray>("dopo");

    QTest::newRow("after the last line")
        << QByteArray("[Altro]\r\na=1\r\n")
        << QByteArray("[Altro]\r\na=1\r\n[Language]\r\nCurrentLanguage=L\r\n");
    QTest::newRow("last line without line end")
        << QByteArray("[Altro]\r\na=1")
        << QByteArray("[Altro]\r\na=1\r\n[Language]\r\nCurrentLanguage=L\r\n");
    QTest::newRow("last line ending in a CR alone")
        << QByteArray("[Altro]\r\na=1\r")
        << QByteArray("[Altro]\r\na=1\r\n[Language]\r\nCurrentLanguage=L\r\n");
    // An existing file of no bytes needs no line end first, so the head is the very first thing in
    // it.
    QTest::newRow("empty file")
        << QByteArray()
        << QByteArray("[Language]\r\nCurrentLanguage=L\r\n");
}

void TestIni::scriviAggiungeSezione()
{
    QFETCH(QByteArray, prima);
    QFETCH(QByteArray, dopo);
    const QString file = percorso(QStringLiteral("LangSetting.ini"));
    Scrivi(file, prima);
    QVERIFY(ScriviIni(file, QStringLiteral("Language"), QStringLiteral("CurrentLanguage"), QStringLiteral("L")) != 0);
    QCOMPARE(Leggi(file), dopo);
}

void TestIni::scriviCreaFile()
{
    const QString file = percorso(QStringLiteral("nuovo.ini"));
    QVERIFY(!QFile::exists(file));
    // The value includes its own quotes, as a caller would pass them to protect blanks.
    QVERIFY(ScriviIni(file, QStringLiteral("Language"), QStringLiteral("CurrentLanguage"), QStringLiteral("\"L\"")) != 0);
    // Written unchanged: the quotes are the caller's, and the reader takes them off.
    QCOMPARE(Leggi(file), QByteArray("[Language]\r\nCurrentLanguage=\"L\"\r\n"));
    QCOMPARE(LeggiIni(file, QStringLiteral("Language"), QStringLiteral("CurrentLanguage")), QStringLiteral("L"));
}

void TestIni::scriviWindows1252()
{
    const QString file = percorso(QStringLiteral("LangSetting.ini"));
    const QString valore = QString(QChar(0xE8)) + QChar(0x20AC);   // è €
    QVERIFY(ScriviIni(file, QStringLiteral("Language"), QStringLiteral("CurrentLanguage"), valore) != 0);
    // Both characters exist in Windows-1252, one byte each, so the new file is written in that
    // code page with no byte-order mark.
    QCOMPARE(Leggi(file), QByteArray("[Language]\r\nCurrentLanguage=\xE8\x80\r\n"));
    QCOMPARE(LeggiIni(file, QStringLiteral("Language"), QStringLiteral("CurrentLanguage")), valore);
}

void TestIni::ogniByteWindows1252_data()
{
    // 0 leaves the text as it is, a few hundred bytes. 70000 pads it past kSoglia, so the line
    // scan reads the same value.
    QTest::addColumn<int>("riempimento");
    QTest::newRow("a small file, read as an ini reader") << 0;
    QTest::newRow("a large file, read line by line") << 70000;
}

// Every byte a value may hold reads as Qt's own Windows-1252 converter reads
// it, the five unassigned ones included, in both ways of reading.
void TestIni::ogniByteWindows1252()
{
    QFETCH(int, riempimento);
    QByteArray valore;
    // Starts above the blank, 0x20, and the control characters, which could be trimmed or end the
    // line. The 223 bytes up to 0xFF stay under the cut at 511, so both readers return the value
    // whole. The counter is an int because a char could not hold 0xFF plus one and end the loop.
    for (int b = 0x21; b <= 0xFF; ++b)
        valore += char(b);
    const QString file = percorso(QStringLiteral("tutti.lng"));
    QByteArray contenuto = "[Strings]\r\n0001=\"" + valore + "\"\r\n";
    if (riempimento)
        contenuto = Riempito(contenuto, riempimento);
    Scrivi(file, contenuto);
    QStringDecoder icu("windows-1252");
    const QString atteso = icu(valore);
    // The expected text is used only if the converter accepted each byte, so LeggiIni is not
    // compared with the output of a failed conversion.
    QVERIFY(!icu.hasError());
    QCOMPARE(LeggiIni(file, QStringLiteral("Strings"), QStringLiteral("0001")), atteso);
}

void TestIni::scriviFileUtf8_data()
{
    QTest::addColumn<QByteArray>("prima");
    QTest::addColumn<QString>("valore");
    QTest::addColumn<QByteArray>("dopo");

    // The mark stands right before the first head. Unless it is set aside, that line does not
    // begin with a bracket, [Language] is not recognised and a second section would be added.
    const QByteArray bom("\xEF\xBB\xBF");
    // The literal is split after A7 because the a of "ais" is a hexadecimal digit and would be
    // read as part of the escape.
    QTest::newRow("key in the first section")
        << bom + "[Language]\r\nCurrentLanguage=Italiano\r\n" << QString::fromUtf8("Fran\xC3\xA7" "ais")
        << bom + "[Language]\r\nCurrentLanguage=Fran\xC3\xA7" "ais\r\n";
    QTest::newRow("key added after a UTF-8 line")
        << bom + "[Language]\r\nAltro=perch\xC3\xA8\r\n" << QString::fromUtf8("Fran\xC3\xA7" "ais")
        << bom + "[Language]\r\nAltro=perch\xC3\xA8\r\nCurrentLanguage=Fran\xC3\xA7" "ais\r\n";
    // The letter U+0142 is not in Windows-1252 but takes two bytes, C5 82, in UTF-8, so a file
    // that has the mark can hold it as it is.
    QTest::newRow("beyond the code page")
        << bom + "[Language]\r\nCurrentLanguage=x\r\n" << QString::fromUtf8("Polski \xC5\x82")
        << bom + "[Language]\r\nCurrentLanguage=Polski \xC5\x82\r\n";
}

// A settings file saved as UTF-8 with a byte-order mark is written as UTF-8:
// the key is found in its first section and the value reads back.
void TestIni::scriviFileUtf8()
{
    QFETCH(QByteArray, prima);
    QFETCH(QString, valore);
    QFETCH(QByteArray, dopo);
    const QString file = percorso(QStringLiteral("LangSetting.ini"));
    Scrivi(file, prima);
    QVERIFY(ScriviIni(file, QStringLiteral("Language"), QStringLiteral("CurrentLanguage"), valore) != 0);
    QCOMPARE(Leggi(file), dopo);
    QCOMPARE(LeggiIni(file, QStringLiteral("Language"), QStringLiteral("CurrentLanguage")), valore);
}

// A name the code page cannot write: the file becomes UTF-8 with its mark, the
// other lines keep their text, and the name reads back exactly.
void TestIni::scriviUtf8()
{
    const QString file = percorso(QStringLiteral("LangSetting.ini"));
    // The line Nota starts with è as the single byte E8. Turning the file into UTF-8 has to
    // rewrite it as C3 A8, or it would no longer be valid text under the new mark.
    Scrivi(file, "[Display]\r\nNota=perch\xE8\r\n");
    const QString valore = QStringLiteral("Polski ") + QChar(0x0142);
    QVERIFY(ScriviIni(file, QStringLiteral("Language"), QStringLiteral("CurrentLanguage"), valore) != 0);
    QCOMPARE(Leggi(file), QByteArray("\xEF\xBB\xBF[Display]\r\nNota=perch\xC3\xA8\r\n[Language]\r\nCurrentLanguage=Polski \xC5\x82\r\n"));
    QCOMPARE(LeggiIni(file, QStringLiteral("Language"), QStringLiteral("CurrentLanguage")), valore);
    QCOMPARE(LeggiIni(file, QStringLiteral("Display"), QStringLiteral("Nota")), QString::fromUtf8("perch\xC3\xA8"));
    // Written again, it stays UTF-8.
    QVERIFY(ScriviIni(file, QStringLiteral("Language"), QStringLiteral("CurrentLanguage"), QString(QChar(0xE8))) != 0);
    // The value just written, è, would fit in Windows-1252. The mark already in the file decides
    // the encoding, not the new value.
    QVERIFY(Leggi(file).startsWith("\xEF\xBB\xBF[Display]"));
    QCOMPARE(LeggiIni(file, QStringLiteral("Language"), QStringLiteral("CurrentLanguage")), QString(QChar(0xE8)));
}

void TestIni::sceltaPerUtente_data()
{
    QTest::addColumn<bool>("cartellaScrivibile");
    QTest::addColumn<bool>("fileUtentePrima");
    QTest::addColumn<bool>("fileUtenteDopo");
    // A program folder that can be written keeps its choices there and no user's file appears. If
    // it cannot, the user's file is created. A user's file that is already there stays in use.
    QTest::newRow("portable, writable folder") << true << false << false;
    QTest::newRow("folder that cannot be written") << false << false << true;
    QTest::newRow("writable, user already has a file") << true << true << true;
}

// The choices last, for every user, whether or not the program folder can be
// written; a portable folder keeps working as it always has.
void TestIni::sceltaPerUtente()
{
    QFETCH(bool, cartellaScrivibile);
    QFETCH(bool, fileUtentePrima);
    QFETCH(bool, fileUtenteDopo);
    if (cartellaScrivibile)
        Scrivi(PercorsoImpostazioni(), "[Language]\r\nCurrentLanguage=Italiano\r\n");
    else   // even root cannot write a file where a folder stands
        QVERIFY(QDir().mkpath(PercorsoImpostazioni()));
    if (fileUtentePrima) {
        // The test writes this file itself, so it has to make the folder first. In the row with
        // the folder that cannot be written nothing is prepared, and the program has to create
        // folder and file on its own.
        QVERIFY(QDir().mkpath(QFileInfo(PercorsoImpostazioniUtente()).path()));
        Scrivi(PercorsoImpostazioniUtente(), "[Language]\r\nCurrentLanguage=Vecchia\r\n");
    }
    // Two choices in a row, kept under different sections, so the second write must leave the
    // first one in place.
    ScriviLinguaImpostata(QStringLiteral("English"));
    ScriviTestoGrandeImpostato(true);
    QCOMPARE(QFileInfo::exists(PercorsoImpostazioniUtente()), fileUtenteDopo);
    // When the user already has a file, this and the reading below together show that both files
    // took the new name: the user's file comes first when reading, so an old Vecchia left in it
    // would win.
    if (cartellaScrivibile)
        QCOMPARE(LeggiIni(PercorsoImpostazioni(), QStringLiteral("Language"), QStringLiteral("CurrentLanguage")),
                 QStringLiteral("English"));
    // The next start.
    QCOMPARE(LinguaImpostata(), QStringLiteral("English"));
    QVERIFY(TestoGrandeImpostato());
}

// Each choice by where its key stands: the user's file decides when it holds
// the key, the program folder's otherwise; neither gives the choice's default.
void TestIni::sceltaNeiDueFile_data()
{
    QTest::addColumn<QString>("sezione");
    QTest::addColumn<QString>("chiave");
    QTest::addColumn<QString>("utente");     // the value in the user's file, empty = no key
    QTest::addColumn<QString>("condiviso");  // the same in the program folder's
    QTest::addColumn<bool>("tattile");       // a touch screen is there
    QTest::addColumn<QString>("atteso");     // "1"/"0" for a choice, the name for the language

    const QString lingua = QStringLiteral("Language"), schermo = QStringLiteral("Display");
    const QString corrente = QStringLiteral("CurrentLanguage");
    QTest::newRow("language, user's file only") << lingua << corrente << "English" << "" << false << "English";
    QTest::newRow("language, folder's file only") << lingua << corrente << "" << "Italiano" << false << "Italiano";
    QTest::newRow("language, both") << lingua << corrente << "English" << "Italiano" << false << "English";
    QTest::newRow("language, neither") << lingua << corrente << "" << "" << false << "";
    const char *const scelte[] = {"LargeText", "Keypad", "ReadAloud"};
    for (const char *chiave : scelte) {
        // Names the row after key and case, as in "Keypad, both, the user's off". The return type
        // is spelled out as a reference because the values must be added to the row Qt Test holds,
        // not to a copy.
        const auto riga = [&](const char *caso) -> QTestData & { return QTest::addRow("%s, %s", chiave, caso); };
        riga("user's file only, on") << schermo << chiave << "1" << "" << false << "1";
        riga("user's file only, off") << schermo << chiave << "0" << "" << false << "0";
        riga("folder's file only, on") << schermo << chiave << "" << "1" << false << "1";
        riga("folder's file only, off") << schermo << chiave << "" << "0" << false << "0";
        // An off in the user's file is an answer, not a missing key, so the 1 of the shared file
        // is not looked at.
        riga("both, the user's off") << schermo << chiave << "0" << "1" << false << "0";
        riga("both, the user's on") << schermo << chiave << "1" << "0" << false << "1";
        riga("neither") << schermo << chiave << "" << "" << false << "0";
        // A value edited by hand that is neither "1" nor "0" is off, in either
        // file, even over the other file's "1".
        riga("user's file 2") << schermo << chiave << "2" << "" << false << "0";
        riga("folder's file yes") << schermo << chiave << "" << "yes" << false << "0";
        riga("user's yes over the folder's 1") << schermo << chiave << "yes" << "1" << false << "0";
        riga("user's -1") << schermo << chiave << "-1" << "" << false << "0";
    }
    // A touch screen, once there, stays for the rest of the run: these rows come last.
    for (const char *chiave : scelte) {
        const auto riga = [&](const char *caso) -> QTestData & { return QTest::addRow("%s, %s", chiave, caso); };
        // Only the keypad starts on where fingers do the typing.
        riga("neither, touch screen") << schermo << chiave << "" << "" << true
                                      << (qstrcmp(chiave, "Keypad") == 0 ? "1" : "0");
        // The touch screen changes only what a missing key means. A key that is there with 0, or
        // with a value that is not 1, keeps the keypad off.
        riga("folder's file off, touch screen") << schermo << chiave << "" << "0" << true << "0";
        riga("folder's file 2, touch screen") << schermo << chiave << "" << "2" << true << "0";
    }
}

void TestIni::sceltaNeiDueFile()
{
    QFETCH(QString, sezione);
    QFETCH(QString, chiave);
    QFETCH(QString, utente);
    QFETCH(QString, condiviso);
    QFETCH(bool, tattile);
    QFETCH(QString, atteso);
    // Both files always exist, holding another key, so that only the key's
    // absence differs.
    const auto contenuto = [&](const QString &valore) {
        QByteArray b = "[Language]\r\nAltro=x\r\n[Display]\r\nAltro=1\r\n";
        // The key goes under a second head with the name of one already in the file, for example
        // [Display] with Altro and then [Display] with LargeText=1. It is found because the reader
        // carries on into later sections of the same name. An empty value adds no key at all,
        // which differs from a key with an empty value.
        if (!valore.isEmpty())
            b += "[" + sezione.toLatin1() + "]\r\n" + chiave.toLatin1() + "=" + valore.toLatin1() + "\r\n";
        return b;
    };
    // init only names the user's configuration folder, so it is created here before the file is
    // written.
    QVERIFY(QDir().mkpath(QFileInfo(PercorsoImpostazioniUtente()).path()));
    Scrivi(PercorsoImpostazioniUtente(), contenuto(utente));
    Scrivi(PercorsoImpostazioni(), contenuto(condiviso));
    if (tattile)
        Dito();   // a touch screen, from now on
    // Turns a yes or no into the "1" or "0" of the atteso column, so that one column serves the
    // language name and the three choices.
    const auto scelta = [](bool si) { return si ? QStringLiteral("1") : QStringLiteral("0"); };
    // The key picks the function under test. The last branch takes any key not named above it, so
    // a choice added to the rows needs a branch of its own here.
    QString letto;
    if (chiave == QLatin1String("CurrentLanguage"))
        letto = LinguaImpostata();
    else if (chiave == QLatin1String("LargeText"))
        letto = scelta(TestoGrandeImpostato());
    else if (chiave == QLatin1String("Keypad"))
        letto = scelta(TastierinoImpostato());
    else
        letto = scelta(LetturaImpostata());
    QCOMPARE(letto, atteso);
}

void TestIni::nomiEsatti_data()
{
    QTest::addColumn<QString>("nome");
    QTest::newRow("plain") << "English";
    // The ini reader trims blanks and takes off an outer pair of quotes, so this name and the
    // quoted one would come back changed if they were written bare. Writing and reading the
    // setting have to make up for that between them.
    QTest::newRow("leading and trailing blanks") << " Inglese 2 ";
    QTest::newRow("in quotes") << "\"Citato\"";
    QTest::newRow("an equals sign and brackets") << "a=b [c]";
    QTest::newRow("outside the code page") << QStringLiteral("Polski ") + QChar(0x0142);
}

// Every language the menu can list is remembered by its exact name.
void TestIni::nomiEsatti()
{
    QFETCH(QString, nome);
    QVERIFY(LinguaApribile(nome));
    // The name is saved and read back through the two functions the program uses, not through
    // ScriviIni, since it is this pair that must keep it exact.
    ScriviLinguaImpostata(nome);
    QCOMPARE(LinguaImpostata(), nome);
}

void TestIni::scriviRifiuta_data()
{
    QTest::addColumn<QString>("sezione");
    QTest::addColumn<QString>("chiave");
    QTest::addColumn<QString>("valore");

    // Written as it is, this value would end its line and open a section [Altro] of its own, so it
    // is refused. A line end in the key would split the line in the same way.
    QTest::newRow("line end in the value") << "Language" << "CurrentLanguage" << "a\r\n[Altro]";
    QTest::newRow("line end in the key") << "Language" << "a\nb" << "x";
    QTest::newRow("empty key") << "Language" << "" << "x";
    QTest::newRow("empty section") << "" << "CurrentLanguage" << "x";
}

void TestIni::scriviRifiuta()
{
    QFETCH(QString, sezione);
    QFETCH(QString, chiave);
    QFETCH(QString, valore);
    const QString file = percorso(QStringLiteral("LangSetting.ini"));
    const QByteArray prima("[Language]\r\nCurrentLanguage=Italiano\r\n");
    Scrivi(file, prima);
    // 0 means nothing was written, and the comparison that follows checks that a refused call
    // leaves the old bytes alone.
    QCOMPARE(ScriviIni(file, sezione, chiave, valore), 0);
    QCOMPARE(Leggi(file), prima);

    // ScriviIni creates a missing file but not a missing folder: here it reports 0.
    QCOMPARE(ScriviIni(percorso(QStringLiteral("nessuna/cartella.ini")), QStringLiteral("Language"),
                       QStringLiteral("CurrentLanguage"), QStringLiteral("x")),
             0);
}

void TestIni::testoLingua()
{
    Scrivi(PercorsoImpostazioni(), "[Language]\r\nCurrentLanguage=L\r\n");
    // The same key stands first under [FormMenu], so the result x shows that message texts are
    // looked up in [Strings]. This holds for a small file such as this one, while the line scan
    // would return "no".
    Scrivi(Piattaforma::Percorso(QStringLiteral("L.lng")), "[FormMenu]\r\n0012=\"no\"\r\n[Strings]\r\n0012=\"x\"\r\n");
    QCOMPARE(TestoLingua(QStringLiteral("0012")), QStringLiteral("x"));
    // No language was chosen before the lookup. TestoLingua took the name from the settings file
    // and left it in the shared state, where later lookups find it.
    QCOMPARE(Stato().LinguaCorrente, QStringLiteral("L"));
}

void TestIni::testoLinguaFallisce_data()
{
    // A null array means the file is not created at all, which is not the same as an empty file.
    // The test function tells them apart with isNull.
    QTest::addColumn<QByteArray>("impostazioni");   // null: no settings file
    QTest::addColumn<QByteArray>("lingua");         // null: no L.lng
    QTest::addColumn<QString>("chiave");

    const QByteArray imp("[Language]\r\nCurrentLanguage=L\r\n");
    const QByteArray lng("[Strings]\r\n0012=\"x\"\r\n");
    QTest::newRow("missing key") << imp << lng << "0013";
    QTest::newRow("key in another section") << imp << QByteArray("[FormMenu]\r\n0013=\"x\"\r\n") << "0013";
    QTest::newRow("missing language file") << imp << QByteArray() << "0012";
    QTest::newRow("missing settings file") << QByteArray() << lng << "0012";
    QTest::newRow("settings without the key") << QByteArray("[Language]\r\nAltro=L\r\n") << lng << "0012";
}

void TestIni::testoLinguaFallisce()
{
    QFETCH(QByteArray, impostazioni);
    QFETCH(QByteArray, lingua);
    QFETCH(QString, chiave);
    if (!impostazioni.isNull())
        Scrivi(PercorsoImpostazioni(), impostazioni);
    if (!lingua.isNull())
        Scrivi(Piattaforma::Percorso(QStringLiteral("L.lng")), lingua);
    // A file named only ".lng" must not stand in for a language that is not named.
    Scrivi(Piattaforma::Percorso(QStringLiteral(".lng")), "[Strings]\r\n0012=\"y\"\r\n0013=\"y\"\r\n");
    // Each failure gives the same empty text. The decoy .lng holds both keys, so a language name
    // left empty and joined to the extension would return y.
    QCOMPARE(TestoLingua(chiave), QString());
}

void TestIni::linguaGiaScelta()
{
    Scrivi(PercorsoImpostazioni(), "[Language]\r\nCurrentLanguage=L\r\n");
    Scrivi(Piattaforma::Percorso(QStringLiteral("L.lng")), "[Strings]\r\n0012=\"x\"\r\n");
    Scrivi(Piattaforma::Percorso(QStringLiteral("M.lng")), "[Strings]\r\n0012=\"m\"\r\n");
    // A language already in the state goes before the settings file, which names L here. The
    // lookup reads M.lng and does not put L back.
    Stato().LinguaCorrente = QStringLiteral("M");
    QCOMPARE(TestoLingua(QStringLiteral("0012")), QStringLiteral("m"));
    QCOMPARE(Stato().LinguaCorrente, QStringLiteral("M"));
}

// Read once however many lookups it serves; read again when it changes on disk.
void TestIni::rilettoSoloSeCambia()
{
    Scrivi(PercorsoImpostazioni(), "[Language]\r\nCurrentLanguage=L\r\n");
    const QString file = Piattaforma::Percorso(QStringLiteral("L.lng"));
    Scrivi(file, "[Strings]\r\n0012=\"x\"\r\n0013=\"y\"\r\n");
    QCOMPARE(TestoLingua(QStringLiteral("0012")), QStringLiteral("x"));
    // Taken after the first lookup, so the readings of the settings file and of L.lng are already
    // counted and the hundred lookups below must add none.
    const qint64 letture = LettureIni();
    for (int i = 0; i < 100; ++i)
        QCOMPARE(TestoLingua(QStringLiteral("0013")), QStringLiteral("y"));
    QCOMPARE(LettureIni(), letture);
    // The new content also changes the size, from 31 bytes to 25, so the two versions differ even
    // if both writes get the same time stamp.
    Scrivi(file, "[Strings]\r\n0012=\"nuovo\"\r\n");
    QCOMPARE(TestoLingua(QStringLiteral("0012")), QStringLiteral("nuovo"));
    // One more reading and no more: the language file is read again, the settings file is not.
    QCOMPARE(LettureIni(), letture + 1);
    QVERIFY(QFile::remove(file));
    // Once the file is gone the remembered text must go too, or the lookup would still answer
    // nuovo.
    QCOMPARE(TestoLingua(QStringLiteral("0012")), QString());
}

void TestIni::bomUtf8_data()
{
    QTest::addColumn<qint64>("dimensione");
    // Written as qint64 because Qt Test wants the exact type of the column, and a plain 0 is an
    // int. Here 0 means no filler, while the other row goes 10 bytes over kSoglia to reach the
    // line scan.
    QTest::newRow("small file") << qint64(0);
    QTest::newRow("large file") << kSoglia + 10;
}

// Saved as UTF-8 with a byte-order mark, as modern editors do.
void TestIni::bomUtf8()
{
    QFETCH(qint64, dimensione);
    const QByteArray testo = "\xEF\xBB\xBF[Strings]\r\n0012=\"perch\xC3\xA8 \xE2\x82\xAC\"\r\n";
    const QString file = percorso(QStringLiteral("bom.lng"));
    // The mark counts towards the size, since the filler is worked out from the whole text. It
    // comes straight before the head in both cases.
    Scrivi(file, dimensione > 0 ? Riempito(testo, dimensione) : testo);
    QCOMPARE(LeggiIni(file, QStringLiteral("Strings"), QStringLiteral("0012")),
             QString::fromUtf8("perch\xC3\xA8 \xE2\x82\xAC"));
}

void TestIni::fileOstili_data()
{
    QTest::addColumn<QString>("tipo");
    QTest::newRow("larger than 4 MB") << "grande";
    QTest::newRow("a pipe") << "fifo";
    QTest::newRow("a link to a device") << "device";
}

// Neither blocks nor reads without bound: each is a missing file, said once on
// standard error.
void TestIni::fileOstili()
{
    QFETCH(QString, tipo);
    const QString file = percorso(QStringLiteral("ostile.lng"));
    QString perche;
    if (tipo == QLatin1String("grande")) {
        // One byte over the limit. The key is at the very start, so an empty result shows that the
        // file is refused as a whole and not read up to the limit.
        Scrivi(file, Riempito("[Strings]\r\n0012=\"x\"\r\n", DimensioneMassimaIni + 1));
        perche = QStringLiteral("is larger");
    } else if (tipo == QLatin1String("fifo")) {
        // Opening a pipe for reading normally waits until somebody opens it for writing. Nobody
        // does here, so a reader that did not check the kind of file first would hang the test.
        QCOMPARE(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
        perche = QStringLiteral("is not a regular file");
    } else {
        // The link has an ordinary name, but /dev/zero has no end. The check has to look at what
        // the link points to, not at the link.
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), file));
        perche = QStringLiteral("is not a regular file");
    }
    // Must be set before the call that warns. Qt Test then swallows the message, and fails the
    // test if no matching one arrives.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QRegularExpression::escape(perche)));
    bool ok = true;
    QCOMPARE(LeggiIni(file, QStringLiteral("Strings"), QStringLiteral("0012"), &ok), QString());
    QVERIFY(!ok);
    // Said once, not at every lookup.
    QCOMPARE(LeggiIni(file, QStringLiteral("Strings"), QStringLiteral("0012"), &ok), QString());
    // Just under the limit is still a language file.
    if (tipo == QLatin1String("grande")) {
        QFile::remove(file);
        // Exactly DimensioneMassimaIni bytes are accepted, so the limit itself is still allowed.
        // The path is the one just refused, so the earlier refusal must not be remembered once the
        // file has changed.
        Scrivi(file, Riempito("[Strings]\r\n0012=\"x\"\r\n", DimensioneMassimaIni));
        QCOMPARE(LeggiIni(file, QStringLiteral("Strings"), QStringLiteral("0012"), &ok), QStringLiteral("x"));
        QVERIFY(ok);
    }
}

// A read takes room for what the file holds, not for the largest file
// allowed; and a file that says it is empty (as those of /proc do) is read
// whole all the same.
void TestIni::letturaSenzaSpreco()
{
    const QString file = percorso(QStringLiteral("piccolo.ini"));
    Scrivi(file, "[Display]\r\nLargeText=1\r\n");
    QByteArray byte;
    QCOMPARE(LeggiFileLimitato(file, byte), EsitoLettura::Letto);
    QCOMPARE(byte, QByteArray("[Display]\r\nLargeText=1\r\n"));
    // The content is 24 bytes. The bound leaves room for rounding up by the allocator but not for
    // a buffer of the largest size allowed.
    QVERIFY2(byte.capacity() < 4096, QByteArray::number(byte.capacity()).constData());

    // The kernel reports size 0 for this file although reading it gives the command line of the
    // test itself, so a reader that trusted the size would return nothing.
    QFile proc(QStringLiteral("/proc/self/cmdline"));
    QVERIFY(proc.open(QIODevice::ReadOnly));
    const QByteArray atteso = proc.readAll();
    QVERIFY(atteso.size() > 2);
    // The same array is passed again, still holding the earlier text: the new content must replace
    // it, not follow it.
    QCOMPARE(LeggiFileLimitato(proc.fileName(), byte), EsitoLettura::Letto);
    QCOMPARE(byte, atteso);
}

void TestIni::nomeNonSemplice_data()
{
    QTest::addColumn<QString>("nome");     // %1 stands for the folder above the program folder
    QTest::addColumn<QString>("bersaglio"); // the file the name would reach, relative to that folder

    QTest::newRow("../x") << "../x" << "x.lng";
    QTest::newRow("a/b") << "a/b" << "programma/a/b.lng";
    // On Linux a backslash is an ordinary character in a file name, so the target is a file
    // directly inside the program folder. The name is refused all the same.
    QTest::newRow("a\\b") << "a\\b" << "programma/a\\b.lng";
    QTest::newRow("absolute") << "%1/fuori" << "fuori.lng";
    // The extension is simply added to the name: "." gives "..lng" and ".." gives "...lng", which
    // are plain files in the program folder.
    QTest::newRow(".") << "." << "programma/..lng";
    QTest::newRow("..") << ".." << "programma/...lng";
    // The length is given so that the NUL and the x after it are kept. The target is L.lng, the
    // file that would open if the name were cut at the NUL on its way to the system.
    QTest::newRow("NUL") << QString::fromLatin1("L\0x", 3) << "programma/L.lng";
}

void TestIni::nomeNonSemplice()
{
    QFETCH(QString, nome);
    QFETCH(QString, bersaglio);
    nome.replace(QStringLiteral("%1"), cartella_->path());
    const QString file = percorso(bersaglio);
    QVERIFY(QDir().mkpath(QFileInfo(file).path()));
    // The file is really there with the key in it, so an empty text below comes from refusing the
    // name and not from a missing file.
    Scrivi(file, "[Strings]\r\n0012=\"fuori\"\r\n");

    // Named by the settings file (the reader cuts a NUL, so that name is set directly)...
    if (!nome.contains(QChar(0))) {
        Scrivi(PercorsoImpostazioni(), "[Language]\r\nCurrentLanguage=" + nome.toLatin1() + "\r\n");
        QCOMPARE(TestoLingua(QStringLiteral("0012")), QString());
        // The name read from the settings is stored as it stands. The refusal comes when the path
        // is built, where PercorsoFileLingua gives an empty path, so both ways of choosing a
        // language meet the same check.
        QCOMPARE(Stato().LinguaCorrente, nome);
        QCOMPARE(PercorsoFileLingua(), QString());
    }
    // ...or chosen in the program.
    Stato().LinguaCorrente = nome;
    QCOMPARE(PercorsoFileLingua(), QString());
    QCOMPARE(TestoLingua(QStringLiteral("0012")), QString());
}

void TestIni::percorsi()
{
    const QString programma = percorso(QStringLiteral("programma"));
    QCOMPARE(PercorsoImpostazioni(), programma + QStringLiteral("/LangSetting.ini"));
    Stato().LinguaCorrente = QStringLiteral("English");
    QCOMPARE(PercorsoFileLingua(), programma + QStringLiteral("/English.lng"));
    // A dot or a blank inside a name is allowed. The extension is added after the whole name, so
    // the ".0" is not taken for an extension and replaced.
    Stato().LinguaCorrente = QStringLiteral("Italiano 2.0");
    QCOMPARE(PercorsoFileLingua(), programma + QStringLiteral("/Italiano 2.0.lng"));
}

// With the GUI: a touch screen is a device the GUI knows of.
QTEST_MAIN(TestIni)
#include "test_ini.moc"
