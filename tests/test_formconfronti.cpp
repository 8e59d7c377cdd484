// The comparison test: the pairs asked in order, each answered once by one
// click, sign, touch or key, and kept in the register marked right or wrong,
// while the pupil sees and hears no verdict and no count; at the end the
// thank-you alone, and Esci.
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QtTest>

#include "app/menuesercizi.h"
#include "exercises/numbers/coppieconfronti.h"
#include "registro/risposta.h"
#include "services/aiuto.h"
#include "services/esercizio.h"
#include "services/piattaforma.h"
#include "services/stato.h"
#include "services/voce.h"
#include "supporto.h"

using registro::Esito;

namespace {


qint64 adesso = 0;   // the scripted clock, ms

// The right sign of each pair of CoppieConfronti, worked out by hand.
const char *const Giusti[] = {">", "<", "=", ">", "<", ">", ">", "<", "<", "=", ">", "<",
                              ">", ">", "<", "=", "<", "<", ">", "<", ">", "=", "<", ">"};
static_assert(std::size(Giusti) == CoppieConfronti.size());

const char *const Segni[3] = {">", "<", "="};

QPushButton *Segno(Schermata *s, int i) { return Controllo<QPushButton>(s, QStringLiteral("comando"), i); }

void Clic(QWidget *w)
{
    QTest::mouseClick(w, Qt::LeftButton);
    QCoreApplication::processEvents();
}

// A key as the window system sends it, held (auto-repeated) or not.
void Tasto(QWidget *w, QEvent::Type tipo, int tasto, bool ripetuto)
{
    QKeyEvent e(tipo, tasto, Qt::NoModifier, tasto == Qt::Key_Space ? QStringLiteral(" ") : QString(), ripetuto);
    QApplication::sendEvent(w, &e);
    QCoreApplication::processEvents();
}

// What the pupil sees of right and wrong: a face, or a count.
QString Verdetto(SchermataEsercizio *s)
{
    QStringList visti;
    for (QWidget *w : {static_cast<QWidget *>(s->PicturesattiErrati), static_cast<QWidget *>(s->ComandoIconaSi),
                       static_cast<QWidget *>(s->ComandoIconaNo), static_cast<QWidget *>(s->EtichettaEsatti),
                       static_cast<QWidget *>(s->EtichettaErrati)})
        if (w->isVisibleTo(s))
            visti << w->objectName();
    if (Stato().ContaEsatti || Stato().ContaErrati)
        visti << QStringLiteral("counts %1 %2").arg(Stato().ContaEsatti).arg(Stato().ContaErrati);
    return visti.join(QLatin1Char(' '));
}

}  // namespace

class TestFormConfronti : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        registro_.righe.clear();
        adesso = 1000;
    }
    void cleanup()
    {
        registro::ImpostaDestinazione(nullptr);
        Piattaforma::ImpostaOrologio({});
    }

    // Every pair as shown, the zeros written kept; one row each, in order,
    // timed from the pair shown; no face, no count, no sound.
    void ventiquattroRighe()
    {
        Ambiente amb;
        Registra();
        Stato().SuoniAttivi = true;
        amb.Rnd({Ambiente::V(3, 18)});   // the background, once for the whole test
        auto *s = qobject_cast<SchermataEsercizio *>(amb.Apri(QStringLiteral("FormConfronti")));
        QVERIFY(s);
        const QColor sfondo = s->Sfondo();
        QCOMPARE(Testo(s, QStringLiteral("EtNumero"), 0), QStringLiteral("4,8"));
        QCOMPARE(Testo(s, QStringLiteral("EtNumero"), 1), QStringLiteral("4,63"));
        for (int k = 0; k < 24; ++k) {
            QCOMPARE(Testo(s, QStringLiteral("EtichettaAvanzamento")), QStringLiteral("%1 / 24").arg(k + 1));
            QCOMPARE(Testo(s, QStringLiteral("EtNumero"), 0), QLatin1String(CoppieConfronti[k].a));
            QCOMPARE(Testo(s, QStringLiteral("EtNumero"), 1), QLatin1String(CoppieConfronti[k].b));
            adesso += 500 + 100 * k;   // each pair a little longer
            Clic(Segno(s, (k * 2 + k / 3) % 3));
            QCOMPARE(Verdetto(s), QString());
        }
        QCOMPARE(registro_.righe.size(), 24);
        int giuste = 0;
        for (int k = 0; k < 24; ++k) {
            const registro::Risposta &r = registro_.righe[k];
            const QString dove = QStringLiteral("pair %1").arg(k + 1);
            const QString scelto = QLatin1String(Segni[(k * 2 + k / 3) % 3]);
            QCOMPARE(r.schermata, QStringLiteral("FormConfronti"));
            QCOMPARE(r.tipo, qint16(0));
            QVERIFY2(r.domanda == QStringLiteral("%1 ? %2").arg(QLatin1String(CoppieConfronti[k].a),
                                                              QLatin1String(CoppieConfronti[k].b)),
                     qPrintable(dove + QLatin1Char(' ') + r.domanda));
            QVERIFY2(r.attesa == QLatin1String(Giusti[k]), qPrintable(dove + QLatin1Char(' ') + r.attesa));
            QVERIFY2(r.data == scelto, qPrintable(dove + QLatin1Char(' ') + r.data));
            QVERIFY2(r.esito == (scelto == r.attesa ? Esito::Giusta : Esito::Sbagliata), qPrintable(dove));
            QVERIFY2(qFuzzyCompare(r.secondi, (500 + 100 * k) / 1000.0), qPrintable(dove + QString::number(r.secondi)));
            giuste += r.esito == Esito::Giusta;
        }
        // Right and wrong both among the answers, so that both marks are seen.
        QVERIFY(giuste > 0 && giuste < 24);
        QCOMPARE(registro_.righe[2].domanda, QStringLiteral("0,8 ? 0,80"));
        QCOMPARE(registro_.righe[22].domanda, QStringLiteral("0 ? 0,007"));
        QCOMPARE(amb.suoni, QStringList());
        QCOMPARE(s->Sfondo(), sfondo);
        QCOMPARE(amb.RndRimasti(), 0);
        QVERIFY(amb.erroreRnd.isEmpty());
    }

    // At the end the thank-you alone: nothing else shown or to click but Esci,
    // which goes back at once; a click that still arrives records nothing.
    void grazie()
    {
        Ambiente amb;
        Registra();
        amb.Rnd({Ambiente::V(0, 18)});
        auto *s = qobject_cast<SchermataEsercizio *>(amb.Apri(QStringLiteral("FormConfronti")));
        auto *grazie = Controllo<QLabel>(s, QStringLiteral("EtichettaGrazie"));
        QVERIFY(grazie && !grazie->isVisibleTo(s));
        for (int k = 0; k < 24; ++k)
            Clic(Segno(s, 0));
        QCOMPARE(registro_.righe.size(), 24);
        QVERIFY(grazie->isVisibleTo(s));
        QCOMPARE(grazie->text(), QStringLiteral("Grazie!\nHai finito il test."));
        QStringList mostrati;
        for (QWidget *w : s->Area()->findChildren<QWidget *>())
            if (w->isVisibleTo(s) && w != grazie && !grazie->isAncestorOf(w))
                mostrati << w->objectName();
        QVERIFY2(mostrati.isEmpty(), qPrintable(mostrati.join(QLatin1Char(' '))));
        QStringList voci;
        for (QAction *a : s->BarraMenu()->actions())
            if (a->isVisible())
                voci << a->text();
        QCOMPARE(voci, QStringList{Testo(s, QStringLiteral("mnuEsci"))});
        Segno(s, 1)->click();
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : s, Qt::Key_F1);
        QCOMPARE(registro_.righe.size(), 24);
        QCOMPARE(amb.messaggi.size(), 0);

        amb.Rnd({Ambiente::V(0, 18)});   // the menu's background
        ScegliMenu(s, QStringLiteral("mnuEsci"));
        QCOMPARE(amb.messaggi.size(), 0);   // nothing left to lose: no question
        QVERIFY(Ambiente::Corrente());
        QCOMPARE(Ambiente::Corrente()->Nome(), QStringLiteral("FormMenuNumeri"));
    }

    // Left in the middle, after the usual question: the pairs answered stay kept.
    void esciAMeta()
    {
        Ambiente amb;
        Registra();
        amb.Rnd({Ambiente::V(0, 18)});
        Schermata *s = amb.Apri(QStringLiteral("FormConfronti"));
        for (int k = 0; k < 3; ++k)
            Clic(Segno(s, 2));
        QCOMPARE(EsciConSi(amb, s), QStringLiteral("FormMenuNumeri"));
        QCOMPARE(amb.messaggi.size(), 1);
        QCOMPARE(amb.messaggi[0].testo, Stato().MessaggioUscita);
        QCOMPARE(registro_.righe.size(), 3);
        QCOMPARE(registro_.righe[2].domanda, QStringLiteral("0,8 ? 0,80"));
        QCOMPARE(registro_.righe[2].esito, Esito::Giusta);
    }

    // A double click, or a key held down, answers one pair: the second half
    // never lands on the pair the first one brought.
    void unaVoltaSola_data()
    {
        QTest::addColumn<QString>("come");
        QTest::newRow("double click") << "doppio";
        QTest::newRow("double tap") << "tocco";
        QTest::newRow("Enter held") << "invio";
        QTest::newRow("Space held") << "spazio";
    }
    void unaVoltaSola()
    {
        QFETCH(QString, come);
        Ambiente amb;
        Registra();
        amb.RndLibero(7);
        Schermata *s = amb.Apri(QStringLiteral("FormConfronti"));
        QPushButton *b = Segno(s, 1);
        if (come == QLatin1String("doppio")) {
            // Through the window system, which tells the second press a double click.
            QWindow *w = s->windowHandle();
            QVERIFY(w);
            QTest::mouseDClick(w, Qt::LeftButton, {}, b->mapTo(s, b->rect().center()));
            QCoreApplication::processEvents();
        } else if (come == QLatin1String("tocco")) {
            DitoTocca(b);
            DitoTocca(b);
            QCoreApplication::processEvents();
        } else {
            const int tasto = come == QLatin1String("invio") ? Qt::Key_Return : Qt::Key_Space;
            b->setFocus();
            Tasto(b, QEvent::KeyPress, tasto, false);
            for (int i = 0; i < 5; ++i) {
                Tasto(b, QEvent::KeyRelease, tasto, true);
                Tasto(b, QEvent::KeyPress, tasto, true);
            }
            Tasto(b, QEvent::KeyRelease, tasto, false);
        }
        QCOMPARE(registro_.righe.size(), 1);
        QCOMPARE(registro_.righe[0].data, QStringLiteral("<"));
        QCOMPARE(Testo(s, QStringLiteral("EtichettaAvanzamento")), QStringLiteral("2 / 24"));
        // The next press is the next pair's answer.
        Clic(b);
        QCOMPARE(registro_.righe.size(), 2);
        QCOMPARE(registro_.righe[1].domanda, QStringLiteral("0,3 ? 0,35"));
    }

    // The keyboard and a finger answer as on Formmag: F1 helps, the arrows go
    // from sign to sign, Enter and Space press one, a tap on a sign is a click.
    void tastieraEDito()
    {
        Ambiente amb;
        Registra();
        amb.RndLibero(8);
        auto *s = qobject_cast<SchermataEsercizio *>(amb.Apri(QStringLiteral("FormConfronti")));
        QCOMPARE(QApplication::focusWidget(), Segno(s, 0));
        // Help in the middle tells what to do, and answers nothing.
        TastoAlFuoco(s, Qt::Key_F1);
        QCOMPARE(amb.messaggi.size(), 1);
        QCOMPARE(amb.messaggi[0].testo, s->Istruzione());
        QVERIFY(amb.messaggi[0].testo.startsWith(QStringLiteral("Confronta i due numeri")));
        QCOMPARE(registro_.righe.size(), 0);
        QCOMPARE(QApplication::focusWidget(), Segno(s, 0));
        TastoAlFuoco(s, Qt::Key_Right);
        QCOMPARE(QApplication::focusWidget(), Segno(s, 1));
        TastoAlFuoco(s, Qt::Key_Return);
        TastoAlFuoco(s, Qt::Key_Right);
        QCOMPARE(QApplication::focusWidget(), Segno(s, 2));
        TastoAlFuoco(s, Qt::Key_Space);
        DitoTocca(Segno(s, 0));
        QCoreApplication::processEvents();
        QCOMPARE(registro_.righe.size(), 3);
        QCOMPARE(registro_.righe[0].data, QStringLiteral("<"));
        QCOMPARE(registro_.righe[0].esito, Esito::Sbagliata);
        QCOMPARE(registro_.righe[1].data, QStringLiteral("="));
        QCOMPARE(registro_.righe[1].esito, Esito::Sbagliata);
        QCOMPARE(registro_.righe[2].data, QStringLiteral(">"));
        QCOMPARE(registro_.righe[2].esito, Esito::Sbagliata);
        QCOMPARE(registro_.righe[2].domanda, QStringLiteral("0,8 ? 0,80"));
    }

    // Read aloud: the instruction and the pair, never the progress; after an
    // answer the next pair, with no verdict; at the end the thank-you.
    void detto()
    {
        Ambiente amb;
        Registra();
        amb.RndLibero(9);
        Stato().LeggiAdAltaVoce = true;
        auto *s = qobject_cast<SchermataEsercizio *>(amb.Apri(QStringLiteral("FormConfronti")));
        QCoreApplication::processEvents();
        QCOMPARE(amb.dette.size(), 1);
        const QString prima = amb.dette[0].frase;
        QVERIFY2(prima.startsWith(Voce::FraseDaDire(s->IstruzioneBreve(), QStringLiteral("it"))), qPrintable(prima));
        QVERIFY2(prima.contains(QStringLiteral("quattro virgola otto, quattro virgola sessantatré")), qPrintable(prima));
        QVERIFY2(!prima.contains(QStringLiteral("ventiquattro")), qPrintable(prima));

        amb.dette.clear();
        Clic(Segno(s, 0));
        QCOMPARE(amb.dette.size(), 1);
        const QString dopo = amb.dette[0].frase;
        QVERIFY2(dopo.contains(QStringLiteral("zero virgola tre, zero virgola trentacinque")), qPrintable(dopo));
        for (bool esatto : {true, false})
            QVERIFY2(!dopo.contains(FraseEsito(esatto)), qPrintable(dopo));
        QVERIFY2(!dopo.contains(QStringLiteral("ventiquattro")), qPrintable(dopo));

        for (int k = 1; k < 24; ++k)
            Clic(Segno(s, 2));
        QCOMPARE(amb.dette.last().frase, QStringLiteral("Grazie! Hai finito il test."));
    }

    // The numbers menu opens the test from its own button, and the teacher's
    // view calls the test by that button's caption.
    void dalMenu()
    {
        Ambiente amb;
        amb.RndLibero(10);
        Schermata *menu = amb.Apri(QStringLiteral("FormMenuNumeri"));
        QCOMPARE(Testo(menu, QStringLiteral("Command32")), QStringLiteral("Test dei confronti"));
        Clicca(menu, QStringLiteral("Command32"));
        QVERIFY(Ambiente::Corrente());
        QCOMPARE(Ambiente::Corrente()->Nome(), QStringLiteral("FormConfronti"));
        QCOMPARE(TitoloEsercizio(QStringLiteral("FormConfronti"), 0), QStringLiteral("Test dei confronti"));
    }

private:
    // After the environment, which starts every test as a guest.
    void Registra()
    {
        registro::ImpostaDestinazione(&registro_);
        Piattaforma::ImpostaOrologio([] { return adesso; });
    }
    Registratore registro_;
};

QTEST_MAIN(TestFormConfronti)
#include "test_formconfronti.moc"
