// Start, the main menu, the exercise menus, the about box, the exit and the languages.
#include <QAction>
#include <QCheckBox>
#include <QPointer>
#include <QLockFile>
#include <QMenu>
#include <QtTest>
#include <QtTest/qtestspontaneevent.h>

#include "app/modulo1.h"
#include "services/ini.h"
#include "services/lingua.h"
#include "services/ridimensiona.h"
#include "services/stato.h"
#include "supporto.h"

using Piattaforma::Icona;
using Piattaforma::Risposta;

// Drives the whole program through its screens with Qt Test and checks what the user would see,
// what shared state holds and what reaches the settings and language files. Each test builds an
// Ambiente first, which supplies the display, the program folder, the message box answers and the
// record of messages. Random values go to Rnd before the step that opens a screen, because the
// screen uses them while opening. Stato() outlives single screens, so tests set its fields
// beforehand, or call AzzeraStato to imitate a new start in which only the files carry anything
// over.
static const double C0 = Ambiente::V(0, 18);   // a background colour

class TestMenu : public QObject {
    Q_OBJECT

    static QList<QAction *> VociLingua(Schermata *s)
    {
        // All the language entries share one control name, so they are gathered by name and told
        // apart by position in the list. Callers index the result and rely on the order in which
        // Controlli() gives them.
        QList<QAction *> voci;
        for (const auto &c : s->Controlli())
            if (c.nome == QLatin1String("mnuLanguage"))
                voci.append(qobject_cast<QAction *>(c.oggetto));
        return voci;
    }

private slots:
    // Qt Test calls this after each test function and each data row, even after a failed check, so
    // a single-copy lock taken in one test can't make Main() refuse to start in the next.
    void cleanup() { RilasciaBloccoCopiaUnica(); }

    // Follows the real start: Main() opens the splash screen, and its button leads to the main
    // menu.
    void startShowsSplashThenMainMenu()
    {
        Ambiente amb;
        amb.Rnd({C0});
        QVERIFY(Main());
        Schermata *avvio = Ambiente::Corrente();
        QVERIFY(avvio);
        QCOMPARE(avvio->Nome(), QStringLiteral("FormAvvio"));
        QCOMPARE(Stato().MessaggioUscita, TestoLingua(QStringLiteral("0011")));
        // A missing key gives an empty text, so the comparison above would also pass with two
        // empty strings. This check rules that out.
        QVERIFY(!Stato().MessaggioUscita.isEmpty());
        QVERIFY(Stato().SuoniAttivi);
        QCOMPARE(Stato().LinguaCorrente, QStringLiteral("Italiano"));
        QCOMPARE(avvio->geometry(), QRect(0, 0, 1024, 768));

        // A count other than zero is planted here, so the zero found later proves that going to
        // the menu resets it.
        Stato().ContaEsatti = 4;
        // The main menu takes its background from this value, which has to be in place before the
        // click. V(13, 18) must come out as FFC0FF.
        amb.Rnd({Ambiente::V(13, 18)});
        Clicca(avvio, QStringLiteral("BottoneAvvio"));
        Schermata *menu = Ambiente::Corrente();
        QVERIFY(menu);
        QCOMPARE(menu->Nome(), QStringLiteral("FormMenu"));
        QCOMPARE(Stato().ContaEsatti, qint16(0));
        QCOMPARE(menu->Sfondo(), QColor(0xFF, 0xC0, 0xFF));
        QVERIFY(Controllo<QCheckBox>(menu, QStringLiteral("Check1"))->isChecked());
        QCOMPARE(Stato().Ridimensionatore->SourceForm(), menu);
    }

    // The screen left gives back its window, and the picture of the whole
    // display it was drawn into, before the next one is first painted: two
    // of them at once were the start's peak of memory.
    void leavingAScreenFreesItsWindowAtOnce()
    {
        Ambiente amb;
        amb.Rnd({C0});
        QVERIFY(Main());
        // QPointer turns null when its object is deleted, so the test can tell a screen that has
        // only lost its window from one that is gone.
        QPointer<Schermata> avvio = Ambiente::Corrente();
        QVERIFY(avvio && avvio->windowHandle());
        QVERIFY(avvio->testAttribute(Qt::WA_WState_Created));
        amb.Rnd({Ambiente::V(13, 18)});
        avvio->VaiA(QStringLiteral("FormMenu"));
        QVERIFY(avvio);   // deleted later, from the event loop
        // The widget object is still alive here, but its native window must already be destroyed.
        // Both the handle and the created flag are checked.
        QVERIFY(!avvio->windowHandle());
        QVERIFY(!avvio->testAttribute(Qt::WA_WState_Created));
        Schermata *menu = Ambiente::Corrente();
        QCOMPARE(menu->Nome(), QStringLiteral("FormMenu"));
        QVERIFY(menu->isVisible() && menu->windowHandle());
    }

    // Each row ties a menu item to its caption and to its key in LangSetting.ini. The key also
    // selects the state field that the test reads.
    void choicesSitInTheOptionsMenu_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QByteArray>("chiave");
        QTest::newRow("large text") << "mnuTestoGrande" << "Testo grande" << QByteArray("LargeText");
        QTest::newRow("keypad") << "mnuTastierino" << "Tastierino" << QByteArray("Keypad");
        QTest::newRow("read aloud") << "mnuLeggi" << "Leggi ad alta voce" << QByteArray("ReadAloud");
    }

    // Each choice is an item of "Opzioni", where its tick shows, and is
    // remembered for the next start.
    void choicesSitInTheOptionsMenu()
    {
        QFETCH(QString, nome);
        QFETCH(QString, caption);
        QFETCH(QByteArray, chiave);
        // Reads Stato() afresh at each call, so the same lambda serves before and after
        // AzzeraStato. Any key other than the first two falls through to LeggiAdAltaVoce.
        const auto statoDi = [&] {
            return chiave == "LargeText" ? Stato().TestoGrande
                 : chiave == "Keypad"    ? Stato().Tastierino
                                         : Stato().LeggiAdAltaVoce;
        };
        Ambiente amb;
        amb.Rnd({C0});
        Schermata *menu = amb.Apri(QStringLiteral("FormMenu"));
        auto *opzioni = qobject_cast<QMenu *>(menu->Trova(QStringLiteral("mnuOpzioni")));
        QVERIFY(opzioni);
        QCOMPARE(opzioni->title(), QStringLiteral("Opzioni"));
        // A menu stands in the menu bar through its menuAction, so that is what the bar must hold.
        // The choice itself must be inside the menu and not directly on the bar.
        QVERIFY(menu->BarraMenu()->actions().contains(opzioni->menuAction()));
        auto *voce = qobject_cast<QAction *>(menu->Trova(nome));
        QVERIFY(voce);
        QVERIFY(opzioni->actions().contains(voce));
        QVERIFY(!menu->BarraMenu()->actions().contains(voce));
        QCOMPARE(voce->text(), caption);
        QVERIFY(voce->isCheckable() && !voce->isChecked());
        QVERIFY(!statoDi());

        // trigger() flips a checkable action and then signals it, as a user's click would. The
        // tick, the state and the file must all follow: for "Keypad" the file holds Keypad=1 after
        // this call and Keypad=0 after the next.
        voce->trigger();
        QVERIFY(voce->isChecked());
        QVERIFY(statoDi());
        QVERIFY(amb.LeggiFile(QStringLiteral("LangSetting.ini")).contains(chiave + "=1"));
        voce->trigger();
        QVERIFY(!statoDi());
        QVERIFY(amb.LeggiFile(QStringLiteral("LangSetting.ini")).contains(chiave + "=0"));

        // The next start: the splash screen reads it, the main menu ticks it.
        voce->trigger();
        // The third trigger has left the choice on. Clearing the state in memory means that the
        // value found below can only have come from the settings file.
        AzzeraStato();
        amb.Rnd({C0});
        // The splash screen has to be opened before the menu, since it is the one that loads the
        // saved choices into the state.
        amb.Apri(QStringLiteral("FormAvvio"));
        QVERIFY(statoDi());
        amb.Rnd({C0});
        // This is a new screen with its own actions, so the item is looked up again instead of
        // using the earlier pointer.
        menu = amb.Apri(QStringLiteral("FormMenu"));
        QVERIFY(qobject_cast<QAction *>(menu->Trova(nome))->isChecked());
    }

    void secondCopyWarnsAndShowsNothing()
    {
        Ambiente amb;
        QLockFile altraCopia(PercorsoBlocco());
        // The test itself plays the first copy by holding the lock file. A timeout of 0 means that
        // it doesn't wait, and the lock is released when altraCopia goes out of scope.
        QVERIFY(altraCopia.tryLock(0));
        QVERIFY(!Main());
        QCOMPARE(amb.messaggi.size(), 1);
        QCOMPARE(amb.messaggi[0].testo, TestoLingua(QStringLiteral("0009")));
        QCOMPARE(amb.messaggi[0].titolo, TestoLingua(QStringLiteral("0010")));
        QCOMPARE(amb.messaggi[0].icona, Icona::Errore);
        QCOMPARE(Ambiente::Corrente(), nullptr);
    }

    // A title key the file lacks gives an empty title, not the program's name.
    void secondCopyWithoutTitleKeyHasAnEmptyTitle()
    {
        // With false the program folder starts without language or settings files, so the program
        // finds only what the test writes.
        Ambiente amb(false);
        amb.ScriviFile(QStringLiteral("L.lng"), "[Strings]\r\n0009=\"gia aperto\"\r\n");
        amb.ScriviFile(QStringLiteral("LangSetting.ini"), "[Language]\r\nCurrentLanguage=L\r\n");
        QLockFile altraCopia(PercorsoBlocco());
        QVERIFY(altraCopia.tryLock(0));
        QVERIFY(!Main());
        QCOMPARE(amb.messaggi.size(), 1);
        QCOMPARE(amb.messaggi[0].testo, QStringLiteral("gia aperto"));
        // QString compares null and empty as equal, so either form of empty title passes.
        QCOMPARE(amb.messaggi[0].titolo, QString());
    }

    // Only what can be opened is listed: "X.LNG" would be opened as "X.lng".
    void languageFilesAreListedByTheirExactName()
    {
        Ambiente amb(false);
        amb.ScriviFile(QStringLiteral("Inglese.LNG"), "[Strings]\r\n0011=\"x\"\r\n");
        amb.ScriviFile(QStringLiteral("Italiano.lng"), "[Strings]\r\n0011=\"y\"\r\n");
        amb.Rnd({C0});
        Schermata *menu = amb.Apri(QStringLiteral("FormMenu"));
        const auto voci = VociLingua(menu);
        // One entry alone is not proof, since the designed item also remains when no file is
        // found. The text checked next shows that it comes from Italiano.lng.
        QCOMPARE(voci.size(), 1);
        QCOMPARE(voci[0]->text(), QStringLiteral("Italiano"));
    }

    // With no settings file the language name stays empty and the captions keep their designed
    // text.
    void missingSettingsFileMeansNoLanguage()
    {
        Ambiente amb(false);
        amb.Rnd({C0});
        Schermata *avvio = amb.Apri(QStringLiteral("FormAvvio"));
        QCOMPARE(Stato().LinguaCorrente, QString());
        QCOMPARE(Testo(avvio, QStringLiteral("Label2"), 0), QStringLiteral("Numeri virgolati"));
    }

    // The tail is expected only when the language file holds some of the translator lines. The
    // last row leaves out the keys between 9996 and 9999, and no blank line may stand in for them.
    void aboutBox_data()
    {
        QTest::addColumn<QByteArray>("righe");
        QTest::addColumn<QString>("coda");
        QTest::newRow("no lines") << QByteArray() << QString();
        QTest::newRow("only 9998") << QByteArray("9998=\"Tradotto da Anna\"\r\n")
                                   << QStringLiteral("\r\n-----------------------\r\nTradotto da Anna\r\n");
        QTest::newRow("9996 and 9999") << QByteArray("9996=\"a\"\r\n9999=\"b\"\r\n")
                                       << QStringLiteral("\r\n-----------------------\r\na\r\nb\r\n");
    }
    void aboutBox()
    {
        QFETCH(QByteArray, righe);
        QFETCH(QString, coda);
        Ambiente amb(false);
        amb.ScriviFile(QStringLiteral("LangSetting.ini"), "[Language]\r\nCurrentLanguage=L\r\n");
        amb.ScriviFile(QStringLiteral("L.lng"), "[Strings]\r\n" + righe);
        // No screen has been opened, so the language name L can reach the box only through the
        // settings file written above.
        MostraInformazioni();
        QCOMPARE(amb.messaggi.size(), 1);
        const auto &m = amb.messaggi[0];
        QCOMPARE(m.icona, Icona::Informazione);
        QCOMPARE(m.titolo, QStringLiteral("Uso dei numeri virgolati"));
        QVERIFY(m.testo.endsWith(coda));
        // Cuts the expected tail off by its length and splits what is left into lines. With an
        // empty tail endsWith is always true, so in the "no lines" row it is the count of four
        // that would reveal an unwanted separator or line.
        const QStringList crediti = m.testo.left(m.testo.size() - coda.size()).split(QStringLiteral("\r\n"));
        QCOMPARE(crediti.size(), 4);
        QCOMPARE(crediti[1], QStringLiteral(" ----------------------- "));
    }

    // The answer is put in place before the click, because the question is asked and answered
    // while the click is being handled.
    void exitAsksAndEndsOnlyOnYes()
    {
        Ambiente amb;
        amb.Rnd({C0});
        Schermata *menu = amb.Apri(QStringLiteral("FormMenu"));
        amb.risposte = {Risposta::No};
        Clicca(menu, QStringLiteral("Command1"));
        QCOMPARE(amb.messaggi.size(), 1);
        QCOMPARE(amb.messaggi[0].testo, TestoLingua(QStringLiteral("0012")));
        QCOMPARE(amb.messaggi[0].icona, Icona::Domanda);
        QVERIFY(!amb.terminato);
        QCOMPARE(Ambiente::Corrente(), menu);
        // The resizer doubles as a sign of life: it must survive a No and be gone after a Yes.
        QVERIFY(Stato().Ridimensionatore);

        amb.risposte = {Risposta::Si};
        Clicca(menu, QStringLiteral("Command1"));
        QVERIFY(amb.terminato);
        QVERIFY(!Stato().Ridimensionatore);
    }

    void aScreenStaysWhenTheDesktopAsksItToClose()
    {
        Ambiente amb;
        amb.Rnd({C0});
        Schermata *menu = amb.Apri(QStringLiteral("FormMenu"));
        // The close request of a window manager arrives as a spontaneous event.
        QCloseEvent richiesta;
        // A new QCloseEvent counts as accepted, so finding it not accepted below proves that the
        // screen refused it. The spontaneous flag marks the event as coming from the window system
        // and not from the program's own close().
        QSpontaneKeyEvent::setSpontaneous(&richiesta);
        // QWidget makes event() protected while QObject has it public, so the call goes through
        // the base class. It is virtual and still reaches the screen's own handling.
        static_cast<QObject *>(menu)->event(&richiesta);   // sendEvent would clear the flag
        QVERIFY(!richiesta.isAccepted());
        QCOMPARE(Ambiente::Corrente(), menu);
        // The program's own end (or the session's) still closes it.
        QVERIFY(menu->close());
        QVERIFY(!menu->isVisible());
    }

    // Switches the sound off in one menu and then visits two others, whose boxes must open
    // unticked because they read the shared state.
    void soundSwitchIsSharedByAllMenus()
    {
        Ambiente amb;
        // The screen is opened without Main(), so the starting value is set by hand.
        Stato().SuoniAttivi = true;
        amb.Rnd({C0});
        Schermata *menu = amb.Apri(QStringLiteral("FormMenu"));
        amb.Rnd({C0});
        Clicca(menu, QStringLiteral("Command2"));
        Schermata *grafici = Ambiente::Corrente();
        QCOMPARE(grafici->Nome(), QStringLiteral("FormMenuGrafici"));
        auto *check = Controllo<QCheckBox>(grafici, QStringLiteral("Check1"));
        QVERIFY(check->isChecked());
        QCOMPARE(ColoreSfondo(check), grafici->Sfondo());
        // A check box reacts only to clicks in its active area, which can be narrower than the
        // widget. Five pixels from the left edge, at mid height, hits the box itself.
        QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(5, check->height() / 2));
        QVERIFY(!Stato().SuoniAttivi);

        Stato().ContaErrati = 3;
        amb.Rnd({Ambiente::V(7, 18)});
        Clicca(grafici, QStringLiteral("Command1"));
        // The first main menu was left earlier and is due for deletion, so the pointer must be
        // taken again from the current screen.
        menu = Ambiente::Corrente();
        QCOMPARE(menu->Nome(), QStringLiteral("FormMenu"));
        QCOMPARE(menu->Sfondo(), QColor(0xC0, 0x40, 0x00));
        QCOMPARE(Stato().ContaErrati, qint16(0));
        QVERIFY(!Controllo<QCheckBox>(menu, QStringLiteral("Check1"))->isChecked());
        amb.Rnd({C0});
        Clicca(menu, QStringLiteral("Command3"));
        QCOMPARE(Ambiente::Corrente()->Nome(), QStringLiteral("FormMenuNumeri"));
        QVERIFY(!Controllo<QCheckBox>(Ambiente::Corrente(), QStringLiteral("Check1"))->isChecked());
    }

    void menuEntriesStandWhereDesignedAndOpenBuiltScreens()
    {
        // At the designed size no scaling moves the controls, so positions in twips can be
        // compared exactly with the design.
        Ambiente amb(true, QSize(763, 548));   // the graphic menu's own size: one twip, one twip
        amb.Rnd({C0});
        Schermata *grafici = amb.Apri(QStringLiteral("FormMenuGrafici"));
        QCOMPARE(Testo(grafici, QStringLiteral("Command9")), QStringLiteral("Numerazioni inverse  - i decimi   "));
        QCOMPARE(Testo(grafici, QStringLiteral("Command20")), QStringLiteral("Completa l'unità "));
        auto *b = Controllo<QWidget>(grafici, QStringLiteral("Command22"));
        QCOMPARE(Twip(b).topLeft(), QPoint(6240, 5400));
        QVERIFY(Controllo<QWidget>(grafici, QStringLiteral("Command13"))->isEnabled());
        // An entry is enabled exactly when its screen is built.
        QCOMPARE(Controllo<QWidget>(grafici, QStringLiteral("Command10"))->isEnabled(),
                 EsisteSchermata(QStringLiteral("For9999b")));
        // Two values are needed because the exercise screen draws twice while opening: first its
        // background, then its squares.
        amb.Rnd({C0, Ambiente::V(5, 10)});   // FormCent: background, a hundred squares
        Clicca(grafici, QStringLiteral("Command13"));
        QCOMPARE(Ambiente::Corrente()->Nome(), QStringLiteral("FormCent"));
    }

    // The columns and the rows of buttons stand equally apart, within a pixel.
    void menuGapsStayEqual_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QSize>("display");
        // Two menus on four displays give eight rows, named like "FormMenuNumeri 800x600". The
        // last size is taller than it is wide.
        for (const char *m : {"FormMenuNumeri", "FormMenuGrafici"})
            for (QSize d : {QSize(800, 600), QSize(1280, 1024), QSize(1920, 1080), QSize(768, 1024)})
                QTest::addRow("%s %dx%d", m, d.width(), d.height()) << QString::fromLatin1(m) << d;
    }
    void menuGapsStayEqual()
    {
        QFETCH(QString, menu);
        QFETCH(QSize, display);
        Ambiente amb(true, display);
        amb.Rnd({C0});
        Schermata *s = amb.Apri(menu);
        // The buttons by column, each column top to bottom.
        QMap<int, QList<QRect>> colonne;
        // Buttons with exactly the same left edge make up one column. QMap keeps its keys sorted,
        // so the loop below visits the columns from left to right.
        for (const auto &c : s->Controlli())
            if (auto *b = qobject_cast<QPushButton *>(c.oggetto))
                colonne[b->x()].append(b->geometry());
        QList<int> across, down;
        QRect prima;
        for (QList<QRect> &col : colonne) {
            std::sort(col.begin(), col.end(), [](const QRect &a, const QRect &b) { return a.top() < b.top(); });
            // QRect::right() is the last pixel inside the rectangle, hence the extra 1: a button
            // covering pixels 10 to 109 and a next one starting at 120 leave 120 - 109 - 1 = 10
            // free pixels. The first column has no neighbour on its left, and prima is still null
            // there.
            if (!prima.isNull())
                across.append(col.first().left() - prima.right() - 1);
            prima = col.first();
            // Only neighbouring rows count; a distance of a button's height or more separates
            // groups and is skipped. With buttons 30 high, a bottom at 49 and a next top at 60 the
            // distance is 11, so a gap of 10 is recorded, while a next top at 100 gives 51 and is
            // left out.
            for (qsizetype i = 1; i < col.size(); ++i)
                if (col[i].top() - col[i - 1].bottom() < col.first().height())   // the rows next to each other
                    down.append(col[i].top() - col[i - 1].bottom() - 1);
        }
        // The lambda below dereferences the largest and smallest elements, which an empty list
        // doesn't have. Asking for more than ten row gaps also shows that the filter above has not
        // thrown nearly everything away.
        QVERIFY(!across.isEmpty() && down.size() > 10);
        // Scaling to whole pixels may round gaps differently, so a spread of one is allowed: 10,
        // 11, 10 passes and 10, 12 does not.
        const auto uguali = [](const QList<int> &v) {
            return *std::max_element(v.begin(), v.end()) - *std::min_element(v.begin(), v.end()) <= 1;
        };
        QString letti;
        for (int v : across)
            letti += QString::number(v) + QLatin1Char(' ');
        QVERIFY2(uguali(across), qPrintable(QStringLiteral("the columns stand unequally apart: ") + letti));
        QVERIFY2(uguali(down), "the rows stand unequally apart");
    }

    // The last column says whether at least one caption of that menu is expected to break over
    // lines on that display.
    void captionsFitTheirButtonsOnASmallDisplay_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QSize>("display");
        QTest::addColumn<bool>("qualcunoACapo");
        QTest::newRow("numbers, 800x600") << QStringLiteral("FormMenuNumeri") << QSize(800, 600) << true;
        QTest::newRow("numbers, 1920x1080") << QStringLiteral("FormMenuNumeri") << QSize(1920, 1080) << true;
        QTest::newRow("graphic, 800x600") << QStringLiteral("FormMenuGrafici") << QSize(800, 600) << false;
    }

    // Every caption is drawn whole inside its button: a sentence breaks between
    // words, a row of symbols stays on one line; either shrinks only when it must.
    void captionsFitTheirButtonsOnASmallDisplay()
    {
        QFETCH(QString, menu);
        QFETCH(QSize, display);
        QFETCH(bool, qualcunoACapo);
        Ambiente amb(true, display);
        amb.Rnd({C0});
        Schermata *s = amb.Apri(menu);
        int aCapo = 0;
        for (const auto &c : s->Controlli()) {
            auto *b = qobject_cast<Bottone *>(c.oggetto);
            if (!b)
                continue;
            const QString chi = c.nome + QLatin1String(": ") + b->text();
            // The caption is measured against the room the button leaves for text, in the font it
            // really draws with, which may be smaller than font().
            const QRect spazio = b->SpazioTesto();
            const QFontMetrics m(b->CarattereDisegnato());
            // With word wrap the width decides where lines break, but the result may still be
            // larger than the given rectangle: a long word sticks out sideways and extra lines run
            // past the bottom. That is why both sides are compared.
            const QRect testo = m.boundingRect(QRect(QPoint(0, 0), spazio.size()),
                                               Qt::AlignCenter | (b->VaACapo() ? Qt::TextWordWrap : 0), b->text());
            QVERIFY2(testo.width() <= spazio.width() && testo.height() <= spazio.height(), qPrintable(chi));
            // Drawn on one line unless it says it breaks.
            QVERIFY2(b->VaACapo() || m.horizontalAdvance(b->text()) <= spazio.width(), qPrintable(chi));
            if (RigaDiSimboli(b->text()))
                QVERIFY2(!b->VaACapo(), qPrintable(chi));
            // A font is made smaller only when the designed one does not fit.
            if (b->CarattereDisegnato().pointSizeF() < b->font().pointSizeF()) {
                // Measures the caption again in the designed font, to show that shrinking was
                // necessary. It was if the wrapped text overflows in either direction, or if a row
                // of symbols, which may not wrap, is too wide for one line.
                const QFontMetrics progetto(b->font());
                const QRect intero = progetto.boundingRect(QRect(QPoint(0, 0), spazio.size()),
                                                           Qt::AlignCenter | Qt::TextWordWrap, b->text());
                QVERIFY2(intero.height() > spazio.height() || intero.width() > spazio.width() ||
                             (RigaDiSimboli(b->text()) && progetto.horizontalAdvance(b->text()) > spazio.width()),
                         qPrintable(chi));
            }
            aCapo += b->VaACapo();
        }
        // Works both ways: with true at least one caption must break, and with false none may.
        QCOMPARE(aCapo > 0, qualcunoACapo);
    }

    void rowsOfSymbolsAreToldFromSentences_data()
    {
        QTest::addColumn<QString>("testo");
        QTest::addColumn<bool>("riga");
        QTest::newRow("place names") << "k    h   da   u   d   c   m" << true;
        QTest::newRow("times") << "  x  10  100  1.000" << true;
        QTest::newRow("signs") << "   >  <  =" << true;
        // The digit and the brackets don't make this a row of symbols, and in the next row a lone
        // word without spaces isn't one either.
        QTest::newRow("sentence") << "Inserisci i numeri nell'abaco (1)" << false;
        QTest::newRow("one word") << "avanti" << false;
    }

    void rowsOfSymbolsAreToldFromSentences()
    {
        QFETCH(QString, testo);
        QFETCH(bool, riga);
        QCOMPARE(RigaDiSimboli(testo), riga);
    }

    void languageMenuListsMarksAndSwitches()
    {
        Ambiente amb(false);
        // L2 is written before L1, yet the menu must list L1 first. L2 translates only one
        // caption, so the others must keep their designed text after the switch.
        amb.ScriviFile(QStringLiteral("L2.lng"), "[FormMenu]\r\nCommand2.Caption=\"Graphic exercises\"\r\n");
        amb.ScriviFile(QStringLiteral("L1.lng"), "[Strings]\r\n0011=\"x\"\r\n");
        amb.ScriviFile(QStringLiteral("LangSetting.ini"), "[Language]\r\nCurrentLanguage=l1\r\n");
        // A marker that no language file contains. It must still be there after the switch, since
        // neither opening the main menu nor choosing a language replaces the exit question; the
        // splash screen sets it.
        Stato().MessaggioUscita = QStringLiteral("domanda di partenza");
        amb.Rnd({C0});
        Schermata *menu = amb.Apri(QStringLiteral("FormMenu"));
        const auto voci = VociLingua(menu);
        QCOMPARE(voci.size(), 2);
        QCOMPARE(voci[0]->text(), QStringLiteral("L1"));
        QCOMPARE(voci[1]->text(), QStringLiteral("L2"));
        QVERIFY(!voci[0]->isChecked() && !voci[1]->isChecked());   // «l1» is another name
        QCOMPARE(Testo(menu, QStringLiteral("Command2")), QStringLiteral("Esercizi con supporto grafico"));

        // The entries collected above stay valid, because switching changes the captions of the
        // open menu without building a new one.
        voci[1]->trigger();
        QVERIFY(!voci[0]->isChecked());
        QVERIFY(voci[1]->isChecked());
        QCOMPARE(Testo(menu, QStringLiteral("Command2")), QStringLiteral("Graphic exercises"));
        QCOMPARE(Testo(menu, QStringLiteral("Command3")), QStringLiteral("Esercizi con solo numeri"));
        QCOMPARE(LeggiIni(amb.cartella() + QStringLiteral("/LangSetting.ini"), QStringLiteral("Language"),
                          QStringLiteral("CurrentLanguage")),
                 QStringLiteral("L2"));
        QCOMPARE(Stato().MessaggioUscita, QStringLiteral("domanda di partenza"));

        // The next start takes the chosen language.
        AzzeraStato();
        // The state has just been cleared, so the name L2 can come back only from the settings
        // file.
        amb.Rnd({C0});
        amb.Apri(QStringLiteral("FormAvvio"));
        QCOMPARE(Stato().LinguaCorrente, QStringLiteral("L2"));
    }

    // Opening the main menu without any language file gives one message and leaves the designed
    // entry in place.
    void noLanguageFileKeepsTheDesignedItem()
    {
        Ambiente amb(false);
        amb.Rnd({C0});
        Schermata *menu = amb.Apri(QStringLiteral("FormMenu"));
        QCOMPARE(amb.messaggi.size(), 1);
        QCOMPARE(amb.messaggi[0].testo, QStringLiteral("Non è presente alcun file di linguaggio!"));
        QCOMPARE(amb.messaggi[0].titolo, QStringLiteral("VIRGOLATI"));
        QCOMPARE(amb.messaggi[0].icona, Icona::Nessuna);
        const auto voci = VociLingua(menu);
        QCOMPARE(voci.size(), 1);
        QCOMPARE(voci[0]->text(), QStringLiteral("mnuLanguage 0"));
        // The entry still works like a language: its own text becomes the current name and is
        // saved as it stands, though no file has that name.
        voci[0]->trigger();
        QCOMPARE(Stato().LinguaCorrente, QStringLiteral("mnuLanguage 0"));
        QVERIFY(amb.LeggiFile(QStringLiteral("LangSetting.ini")).contains("CurrentLanguage=mnuLanguage 0\r\n"));
    }

    void languageTextsArePlainAndOnlyWhatTheFileHolds()
    {
        Ambiente amb(false);
        amb.ScriviFile(QStringLiteral("LangSetting.ini"), "[Language]\r\nCurrentLanguage=X\r\n");
        // A number in brackets picks one control among those sharing a name, so Label2(1) and
        // Label2(0) are separate labels, while Label1 needs no number.
        amb.ScriviFile(QStringLiteral("X.lng"),
                       "[FormAvvio]\r\nLabel2(1).Caption=\"<b>grassetto</b>\"\r\nLabel1.ToolTipText=\"<i>t</i>\"\r\n"
                       "Label2(0).Caption=\"\"\r\n");
        amb.Rnd({C0});
        Schermata *avvio = amb.Apri(QStringLiteral("FormAvvio"));
        auto *l = Controllo<QLabel>(avvio, QStringLiteral("Label2"), 1);
        QCOMPARE(l->text(), QStringLiteral("<b>grassetto</b>"));
        // By default a QLabel guesses the format and would show this text in bold. Plain text
        // makes the tags appear as written.
        QCOMPARE(l->textFormat(), Qt::PlainText);
        QCOMPARE(ToolTip(Controllo<QLabel>(avvio, QStringLiteral("Label1"))), QStringLiteral("<i>t</i>"));
        // Qt also guesses the format of tooltips, so the stored text has to be escaped to show the
        // tags literally. The ToolTip helper used above gives back the readable form.
        QVERIFY(Controllo<QLabel>(avvio, QStringLiteral("Label1"))->toolTip().contains(QStringLiteral("&lt;i&gt;")));
        // An empty value keeps the designed caption.
        QCOMPARE(Testo(avvio, QStringLiteral("Label2"), 0), QStringLiteral("Numeri virgolati"));
    }

    void languageNameCannotLeaveTheProgramFolder()
    {
        Ambiente amb(false);
        QTemporaryDir fuori;
        QFile f(fuori.filePath(QStringLiteral("segreto.lng")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The file really exists and holds recognisable texts, so if neither appears, the name was
        // refused and not merely missing.
        f.write("[Strings]\r\n0012=\"letto fuori\"\r\n[FormAvvio]\r\nLabel1.Caption=\"fuori\"\r\n");
        f.close();
        // The name goes without ".lng", as in the settings file. The loop tries it as a path
        // relative to the program folder and then as an absolute one.
        const QString nome = QDir(amb.cartella()).relativeFilePath(fuori.filePath(QStringLiteral("segreto")));
        for (const QString &lingua : {nome, fuori.filePath(QStringLiteral("segreto"))}) {
            amb.ScriviFile(QStringLiteral("LangSetting.ini"), "[Language]\r\nCurrentLanguage=" + lingua.toUtf8() + "\r\n");
            // The name held in memory must not carry over from one round to the next, or the
            // second path would not be the one tested.
            Stato().LinguaCorrente.clear();
            QCOMPARE(TestoLingua(QStringLiteral("0012")), QString());
            amb.Rnd({C0});
            Schermata *avvio = amb.Apri(QStringLiteral("FormAvvio"));
            QCOMPARE(Testo(avvio, QStringLiteral("Label1")), QStringLiteral("Dicembre 2026"));
            // Removes the screen at once, so the next round opens a new one that reads the other
            // path.
            delete avvio;
        }
    }
};

// Supplies main() with a QApplication and runs the private slots as tests. The moc file has to be
// included below because the Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(TestMenu)
#include "test_menu.moc"
