// The English language file: every screen in English, nothing left in Italian
// that a key could have replaced, and the language chosen from the main menu.
#include <QAction>
#include <QFile>
#include <QRegularExpression>
#include <QtTest>

#include "services/aiuto.h"
#include "services/applicalingua.h"
#include "services/controlli.h"
#include "services/ini.h"
#include "services/lingua.h"
#include "services/stato.h"
#include "supporto.h"

namespace {

const QString Inglese = QStringLiteral("English");
const QString Italiano = QStringLiteral("Italiano");

QString FileDi(const QString &lingua)
{
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') + lingua + QStringLiteral(".lng");
}

void ConInglese(Ambiente &amb)
{
    QFile::copy(FileDi(Inglese), amb.cartella() + QStringLiteral("/English.lng"));
}

// Words, not numbers, symbols or the abbreviations of the places ("da", "uK"),
// nor the designer's placeholder that the code replaces (a label named and
// captioned "Label3").
bool Linguaggio(const QString &testo, const QString &nome)
{
    return testo.trimmed() != nome && !RigaDiSimboli(testo);
}

enum Voce { Caption_, ToolTip_, Nome_, Descrizione_ };
const char *const Suffissi[] = {".Caption", ".ToolTipText", ".AccessibleName", ".AccessibleDescription"};

QString Di(QObject *o, Voce v)
{
    auto *w = qobject_cast<QWidget *>(o);
    switch (v) {
    case Caption_: return Caption(o);
    case ToolTip_: return ToolTip(o);
    case Nome_: return w ? NomeAccessibile(w) : QString();
    default: return w ? ModelloDescrizioneAccessibile(w) : QString();
    }
}

QString Base(const struct Controllo &c)
{
    return c.indice >= 0 ? QStringLiteral("%1(%2)").arg(c.nome).arg(c.indice) : c.nome;
}

// Every text of every control, by its key: the screen's area as "Area".
QMap<QString, QString> Testi(Schermata *s)
{
    QMap<QString, QString> t;
    for (const auto &c : s->Controlli())
        for (Voce v : {Caption_, ToolTip_, Nome_, Descrizione_})
            t.insert(Base(c) + QLatin1String(Suffissi[v]), Di(c.oggetto, v));
    t.insert(QStringLiteral("Area.AccessibleDescription"), ModelloDescrizioneAccessibile(s->Area()));
    return t;
}

// The screen as built, then given a language.
QMap<QString, QString> TestiIn(const QString &schermata, const QString &lingua)
{
    Stato().LinguaCorrente = lingua;
    std::unique_ptr<Schermata> s(CreaSchermata(schermata));
    ApplicaLingua(s.get());
    return Testi(s.get());
}


// What the screen shows once open, with the draws of that seed.
QMap<QString, QString> Aperta(Ambiente &amb, const QString &schermata, int tipo, const QString &lingua)
{
    // The splash screen and the main menu read the language from the settings.
    amb.ScriviFile(QStringLiteral("LangSetting.ini"), "[Language]\r\nCurrentLanguage=" + lingua.toLatin1() + "\r\n");
    Stato().LinguaCorrente = lingua;
    Stato().TipoEsercizio = static_cast<qint16>(tipo);
    amb.RndLibero(quint32(7 + tipo));
    Schermata *s = amb.Apri(schermata);
    QMap<QString, QString> t;
    for (const auto &c : s->Controlli())
        for (Voce v : {Caption_, ToolTip_})
            t.insert(Base(c) + QLatin1String(Suffissi[v]), Di(c.oggetto, v));
    delete s;
    return t;
}

// The texts the program writes itself in Italian, whatever the language: the
// words after the count of "Scrivi il numero"; and the language menu's items,
// the names of the language files. (The sentence of the counting-back screens
// is Italian too, but its last line comes from the language.)
bool ItalianoFisso(const QString &schermata, const QString &chiave, const QString &testo)
{
    static const QRegularExpression parole(QStringLiteral("^\\d+ (unità|decimi|centesimi|millesimi)$"));
    if (schermata == QLatin1String("Form10") && chiave == QLatin1String("Label3.Caption"))
        return parole.match(testo).hasMatch();
    return schermata == QLatin1String("FormMenu") && chiave.startsWith(QLatin1String("mnuLanguage("));
}

}  // namespace

class TestInglese : public QObject {
    Q_OBJECT

private slots:
    void ogniSchermata_data()
    {
        QTest::addColumn<QString>("schermata");
        for (const QString &s : SchermateRegistrate())
            QTest::newRow(qPrintable(s)) << s;
    }

    // Every designed caption, tool tip and accessible text in words is given by
    // the English file, in other words; the Italian file rewords none of them.
    void ogniSchermata()
    {
        QFETCH(QString, schermata);
        Ambiente amb;
        ConInglese(amb);
        const auto disegnati = TestiIn(schermata, QString());
        const auto italiani = TestiIn(schermata, Italiano);
        const auto inglesi = TestiIn(schermata, Inglese);
        const auto file = CaricaIni(FileDi(Inglese));
        QVERIFY(file);
        QStringList mancanti;
        for (auto i = disegnati.cbegin(); i != disegnati.cend(); ++i) {
            const QString &chiave = i.key(), &disegnato = i.value();
            QCOMPARE(italiani.value(chiave), disegnato);
            const QString nome = chiave.section(QLatin1Char('.'), 0, 0).section(QLatin1Char('('), 0, 0);
            if (!Linguaggio(disegnato, nome) || ItalianoFisso(schermata, chiave, disegnato))
                continue;
            // An array's accessible texts may stand once for all its members.
            const QString tutti = nome + QLatin1Char('.') + chiave.section(QLatin1Char('.'), 1);
            const bool perTutti =
                chiave.contains(QLatin1String(".Accessible")) && !file->Leggi(schermata, tutti).isEmpty();
            if ((file->Leggi(schermata, chiave).isEmpty() && !perTutti) || inglesi.value(chiave) == disegnato)
                mancanti << QStringLiteral("%1 \"%2\"").arg(chiave, disegnato);
        }
        QVERIFY2(mancanti.isEmpty(), qPrintable(QStringLiteral("[%1] left in Italian: %2")
                                                    .arg(schermata, mancanti.join(QStringLiteral("; ")))));
    }

    // Opened, with the same exercises in both languages, every text in words
    // differs, but for those the program writes in Italian by design.
    void ogniSchermataAperta_data() { ogniSchermata_data(); }
    void ogniSchermataAperta()
    {
        QFETCH(QString, schermata);
        Ambiente amb;
        ConInglese(amb);
        QStringList uguali;
        for (int tipo : TipiEsercizio(schermata)) {
            const auto italiani = Aperta(amb, schermata, tipo, Italiano);
            const auto inglesi = Aperta(amb, schermata, tipo, Inglese);
            for (auto i = italiani.cbegin(); i != italiani.cend(); ++i) {
                const QString nome = i.key().section(QLatin1Char('.'), 0, 0).section(QLatin1Char('('), 0, 0);
                if (Linguaggio(i.value(), nome) && inglesi.value(i.key()) == i.value() &&
                    !ItalianoFisso(schermata, i.key(), i.value()))
                    uguali << QStringLiteral("%1 \"%2\" (%3)").arg(i.key(), i.value()).arg(tipo);
            }
        }
        QVERIFY2(uguali.isEmpty(), qPrintable(QStringLiteral("[%1] the same in both: %2")
                                                  .arg(schermata, uguali.join(QStringLiteral("; ")))));
    }

    void messaggi_data()
    {
        QTest::addColumn<QString>("chiave");
        for (int k = 1; k <= 65; ++k) {
            const QString chiave = QStringLiteral("%1").arg(k, 4, 10, QLatin1Char('0'));
            QTest::newRow(qPrintable(chiave)) << chiave;
        }
    }
    void messaggi()
    {
        QFETCH(QString, chiave);
        const QString inglese = LeggiIni(FileDi(Inglese), QStringLiteral("Strings"), chiave);
        QVERIFY(!inglese.isEmpty());
        QVERIFY(inglese != LeggiIni(FileDi(Italiano), QStringLiteral("Strings"), chiave));
    }

    // Both files are read by sections, as a small file is, and say their locale.
    void fileDiLingua_data()
    {
        QTest::addColumn<QString>("lingua");
        QTest::addColumn<QString>("locale");
        QTest::newRow("Italiano") << Italiano << "it";
        QTest::newRow("English") << Inglese << "en";
    }
    void fileDiLingua()
    {
        QFETCH(QString, lingua);
        QFETCH(QString, locale);
        Ambiente amb;
        ConInglese(amb);
        QVERIFY(QFileInfo(FileDi(lingua)).size() <= 64000);
        QCOMPARE(LeggiIni(FileDi(lingua), QStringLiteral("Language"), QStringLiteral("Locale")), locale);
        Stato().LinguaCorrente = lingua;
        QCOMPARE(LocaleLingua(), locale);
    }

    // "Lingua" turns the main menu into English at once, and every screen opened
    // after; choosing Italian turns it back.
    void sceltaDalMenu()
    {
        Ambiente amb;
        ConInglese(amb);
        amb.Rnd({Ambiente::V(0, 18)});
        Schermata *menu = amb.Apri(QStringLiteral("FormMenu"));
        const auto scegli = [&](const QString &lingua) {
            for (const auto &c : menu->Controlli())
                if (auto *a = qobject_cast<QAction *>(c.oggetto);
                    a && c.nome == QLatin1String("mnuLanguage") && a->text() == lingua)
                    a->trigger();
        };
        scegli(Inglese);
        QCOMPARE(Testo(menu, QStringLiteral("Command2")), QStringLiteral("Exercises with pictures"));
        QCOMPARE(Testo(menu, QStringLiteral("Check1")), QStringLiteral("Sounds on"));
        QCOMPARE(Testo(menu, QStringLiteral("mnuLanguages")), QStringLiteral("Language"));
        QCOMPARE(Testo(menu, QStringLiteral("mnuOpzioni")), QStringLiteral("Options"));
        QCOMPARE(Testo(menu, QStringLiteral("mnuTestoGrande")), QStringLiteral("Large text"));
        QCOMPARE(Testo(menu, QStringLiteral("mnuTastierino")), QStringLiteral("Keypad"));
        QCOMPARE(Testo(menu, QStringLiteral("mnuLeggi")), QStringLiteral("Read aloud"));
        scegli(Italiano);
        QCOMPARE(Testo(menu, QStringLiteral("Command2")), QStringLiteral("Esercizi con supporto grafico"));
        QCOMPARE(Testo(menu, QStringLiteral("mnuLanguages")), QStringLiteral("Lingua"));
        scegli(Inglese);
        amb.Rnd({Ambiente::V(1, 18)});
        Clicca(menu, QStringLiteral("Command3"));
        Schermata *numeri = Ambiente::Corrente();
        QVERIFY(numeri);
        QCOMPARE(Testo(numeri, QStringLiteral("Command25")), QStringLiteral("Write the number"));
        QCOMPARE(Testo(numeri, QStringLiteral("Command1")), QStringLiteral("Back to the main menu"));
        QCOMPARE(TestoLingua(QStringLiteral("0012")), QStringLiteral("Do you really want to close the program?"));
    }
};

QTEST_MAIN(TestInglese)
#include "test_inglese.moc"
