// What a screen reader hears: accessible names and descriptions from the language
// file, and the descriptions that follow the exercise.
#include <QAccessible>
#include <QAction>
#include <QtTest>

#include "services/applicalingua.h"
#include "services/controlli.h"
#include "services/stato.h"
#include "supporto.h"

static QString Detto(QObject *o, QAccessible::Text t)
{
    QAccessibleInterface *i = o ? QAccessible::queryAccessibleInterface(o) : nullptr;
    return i ? i->text(t) : QStringLiteral("<none>");
}
static QString Nome(QObject *o) { return Detto(o, QAccessible::Name); }
static QString Descrizione(QObject *o) { return Detto(o, QAccessible::Description); }

class TestAccessibile : public QObject {
    Q_OBJECT

    // A screen built but not opened, with the language file given.
    static Schermata *ConLingua(Ambiente &amb, const QByteArray &sezione)
    {
        amb.ScriviFile(QStringLiteral("L.lng"), "[FormCent]\r\n" + sezione);
        Stato().LinguaCorrente = QStringLiteral("L");
        Schermata *s = CreaSchermata(QStringLiteral("FormCent"));
        ApplicaLingua(s);
        return s;
    }

private slots:
    void modelliRiempiti_data()
    {
        QTest::addColumn<QString>("modello");
        QTest::addColumn<QStringList>("valori");
        QTest::addColumn<QString>("testo");
        QTest::newRow("in order") << "%1 di %2" << QStringList{"3", "5"} << "3 di 5";
        QTest::newRow("any order") << "%2, poi %1" << QStringList{"3", "5"} << "5, poi 3";
        QTest::newRow("twice") << "%1 e %1" << QStringList{"7"} << "7 e 7";
        QTest::newRow("no value: as written") << "%3 resta" << QStringList{"1"} << "%3 resta";
        QTest::newRow("a value is not read again") << "%1 %2" << QStringList{"%2", "x"} << "%2 x";
        QTest::newRow("a lone percent") << "100%" << QStringList{} << "100%";
    }
    void modelliRiempiti()
    {
        QFETCH(QString, modello);
        QFETCH(QStringList, valori);
        QFETCH(QString, testo);
        QCOMPARE(RiempiModello(modello, valori), testo);
    }

    // C(i) for one member, C for every member without its own, Area for the screen.
    void chiaviAccessibili_data()
    {
        QTest::addColumn<QByteArray>("sezione");
        QTest::addColumn<QString>("controllo");
        QTest::addColumn<int>("indice");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("descrizione");
        const QByteArray uno = "Centesimo(5).AccessibleName=\"five\"\r\nCentesimo(5).AccessibleDescription=\"d5\"\r\n";
        const QByteArray tutti = "Centesimo.AccessibleName=\"any\"\r\nCentesimo.AccessibleDescription=\"d\"\r\n";
        QTest::newRow("a control") << QByteArray("Frame1.AccessibleName=\"grid\"\r\nFrame1.AccessibleDescription=\"g\"\r\n")
                                   << "Frame1" << -1 << "grid" << "g";
        QTest::newRow("one member") << uno << "Centesimo" << 5 << "five" << "d5";
        QTest::newRow("not its neighbour") << uno << "Centesimo" << 6 << "Quadretto giallo" << "Un centesimo dell'unità";
        QTest::newRow("all members") << tutti << "Centesimo" << 6 << "any" << "d";
        QTest::newRow("its own first") << uno + tutti << "Centesimo" << 5 << "five" << "d5";
        QTest::newRow("the others from all") << uno + tutti << "Centesimo" << 99 << "any" << "d";
        QTest::newRow("a name alone") << QByteArray("ComandoIconaSi.AccessibleName=\"Right\"\r\n") << "ComandoIconaSi"
                                      << -1 << "Right" << "Faccina sorridente: la risposta è giusta.";
        QTest::newRow("the area") << QByteArray("Area.AccessibleName=\"a\"\r\nArea.AccessibleDescription=\"b\"\r\n")
                                  << "Area" << -1 << "a" << "b";
    }
    void chiaviAccessibili()
    {
        QFETCH(QByteArray, sezione);
        QFETCH(QString, controllo);
        QFETCH(int, indice);
        QFETCH(QString, nome);
        QFETCH(QString, descrizione);
        Ambiente amb(false);
        std::unique_ptr<Schermata> s(ConLingua(amb, sezione));
        QObject *o = controllo == QLatin1String("Area") ? s->Area() : s->Trova(controllo, indice);
        QCOMPARE(Nome(o), nome);
        QCOMPARE(Descrizione(o), descrizione);
    }

    // A language's template takes the numbers the picture gave the designed one.
    void ilModelloDellaLinguaTieneIValori()
    {
        Ambiente amb(false);
        std::unique_ptr<Schermata> s(CreaSchermata(QStringLiteral("FormCent")));
        auto *frame = Controllo<QWidget>(s.get(), QStringLiteral("Frame1"));
        ImpostaDescrizioneAccessibile(frame, QStringLiteral("%1 gialli"));
        DescriviAccessibile(frame, {QStringLiteral("35")});
        QCOMPARE(Descrizione(frame), QStringLiteral("35 gialli"));
        amb.ScriviFile(QStringLiteral("L.lng"), "[FormCent]\r\nFrame1.AccessibleDescription=\"%1 yellow\"\r\n");
        Stato().LinguaCorrente = QStringLiteral("L");
        ApplicaLingua(s.get());
        QCOMPARE(Descrizione(frame), QStringLiteral("35 yellow"));
        DescriviAccessibile(frame, {QStringLiteral("7")});
        QCOMPARE(Descrizione(frame), QStringLiteral("7 yellow"));
    }

    // A language that lacks a key gives the designed text back, also after another
    // language has replaced it: choosing Italian again in the menu.
    void unaLinguaSenzaLaChiaveRidaIlDisegnato()
    {
        Ambiente amb(false);
        amb.ScriviFile(QStringLiteral("L.lng"),
                       "[FormMenu]\r\nCommand2.Caption=\"Pictures\"\r\nCommand2.ToolTipText=\"t\"\r\n"
                       "Command2.AccessibleName=\"n\"\r\nCommand2.Tag=\"@L\"\r\n");
        amb.ScriviFile(QStringLiteral("M.lng"), "[Strings]\r\n0011=\"?\"\r\n");
        amb.ScriviFile(QStringLiteral("LangSetting.ini"), "[Language]\r\nCurrentLanguage=L\r\n");
        amb.Rnd({Ambiente::V(0, 18)});
        Schermata *menu = amb.Apri(QStringLiteral("FormMenu"));
        QObject *b = menu->Trova(QStringLiteral("Command2"));
        QCOMPARE(Caption(b), QStringLiteral("Pictures"));
        QCOMPARE(Nome(b), QStringLiteral("n"));
        const auto scegli = [menu](const QString &lingua) {
            for (const auto &c : menu->Controlli())
                if (c.nome == QLatin1String("mnuLanguage") && qobject_cast<QAction *>(c.oggetto)->text() == lingua)
                    qobject_cast<QAction *>(c.oggetto)->trigger();
            QCOMPARE(Stato().LinguaCorrente, lingua);
        };
        scegli(QStringLiteral("L"));   // chosen again: the designed text is still the designed one
        scegli(QStringLiteral("M"));
        QCOMPARE(Caption(b), QStringLiteral("Esercizi con supporto grafico"));
        QCOMPARE(ToolTip(b), QString());
        QCOMPARE(Tag(b), QString());
        QCOMPARE(Nome(b), QStringLiteral("Esercizi con supporto grafico"));   // a button says its caption
    }
};

QTEST_MAIN(TestAccessibile)
#include "test_accessibile.moc"
