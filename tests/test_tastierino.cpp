// The on-screen keypad of a touch board: where it stands at every display size,
// the size of its keys, and whole exercises done with it and a mouse alone.
#include <QApplication>
#include <QScreen>
#include <QtTest>

#include "exercises/graphic/numerazione.h"
#include "exercises/numbers/colonna.h"
#include "services/stato.h"
#include "services/tastierino.h"
#include "services/trascina.h"
#include "supporto.h"

namespace {

double V(int k, int n) { return Ambiente::V(k, n); }

Tastierino *Di(Schermata *s) { return s ? s->findChild<Tastierino *>() : nullptr; }

// Taps the keys, one character each: a digit, ",", "<" Backspace, "\n" Enter.
// No tap ever moves the focus.
void Tocca(Schermata *s, const QString &tasti)
{
    Tastierino *t = Di(s);
    QVERIFY(t);
    for (QChar c : tasti) {
        QString nome = c == QLatin1Char(',')   ? QStringLiteral("TastoVirgola")
                       : c == QLatin1Char('<')  ? QStringLiteral("TastoCancella")
                       : c == QLatin1Char('\n') ? QStringLiteral("TastoInvio")
                                                : QStringLiteral("Tasto") + c;
        QPushButton *tasto = t->Tasto(nome);
        QVERIFY2(tasto, qPrintable(nome));
        QWidget *prima = s->focusWidget();
        QTest::mouseClick(tasto, Qt::LeftButton);
        QVERIFY(!t->isAncestorOf(s->focusWidget()));
        if (c != QLatin1Char('\n'))
            QCOMPARE(s->focusWidget(), prima);
    }
}

// The controls of the design the keypad overlaps.
QStringList Coperti(Schermata *s)
{
    const QRect tastierino = Di(s)->geometry();
    QStringList coperti;
    for (const auto &c : s->Controlli()) {
        auto *w = qobject_cast<QWidget *>(c.oggetto.data());
        if (!w || !w->isVisibleTo(s) || !s->Area()->isAncestorOf(w))
            continue;
        if (QRect(w->mapTo(s->Area(), QPoint(0, 0)), w->size()).intersects(tastierino))
            coperti << QStringLiteral("%1(%2)").arg(c.nome).arg(c.indice);
    }
    return coperti;
}

// A display of this density, for one test.
struct Densita {
    explicit Densita(double dpi) { Piattaforma::ImpostaPuntiPerPollice(dpi); }
    ~Densita() { Piattaforma::ImpostaPuntiPerPollice(std::nullopt); }
};

// A clock the test moves by hand.
qint64 adesso = 0;
struct Orologio {
    Orologio()
    {
        adesso = 10000;
        Piattaforma::ImpostaOrologio([] { return adesso; });
    }
    ~Orologio() { Piattaforma::ImpostaOrologio({}); }
};

QString Risposta(const NumeroFisso &n) { return Formatta(n, QStringLiteral("##0.###")); }

}  // namespace

class TestTastierino : public QObject {
    Q_OBJECT
private slots:
    void latoMinimo_data()
    {
        QTest::addColumn<double>("dpi");
        QTest::addColumn<int>("lato");
        QTest::newRow("96 dpi") << 96.0 << 46;
        QTest::newRow("a wall board, 34 dpi") << 34.0 << 17;
        QTest::newRow("a tablet, 300 dpi") << 300.0 << 142;
        QTest::newRow("the sparsest believed, 20 dpi") << 20.0 << 10;
        QTest::newRow("the densest believed, 1200 dpi") << 1200.0 << 567;
        QTest::newRow("sparser than that") << 19.9 << 46;
        QTest::newRow("denser than that") << 1200.5 << 46;
        QTest::newRow("none reported") << 0.0 << 46;
        QTest::newRow("negative") << -72.0 << 46;
        QTest::newRow("not a number") << qQNaN() << 46;
        QTest::newRow("absurdly dense") << 1e6 << 46;
    }
    void latoMinimo()
    {
        QFETCH(double, dpi);
        QFETCH(int, lato);
        QCOMPARE(LatoMinimoTasto(dpi), lato);
    }

    void soloSeScelto()
    {
        Ambiente amb;
        amb.RndLibero(1);
        Schermata *s = amb.Apri(QStringLiteral("FormCent"));
        QVERIFY(!Di(s));
        QVERIFY(s->MarginiRiservati().isNull());
    }

    void soloConCaselle()
    {
        Ambiente amb(true, QSize(800, 600));
        Stato().Tastierino = true;
        amb.RndLibero(1);
        Schermata *s = amb.Apri(QStringLiteral("Form11"));
        QVERIFY(!Di(s) || !Di(s)->isVisibleTo(s));
        QVERIFY(s->MarginiRiservati().isNull());
    }

    // The keys are 12 mm at the display's density, whatever the screen: at the
    // densities believed at both ends, on a display large enough to hold them.
    void lato_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<double>("dpi");
        QTest::addColumn<QSize>("display");
        QTest::addColumn<int>("lato");
        QTest::newRow("Form17 at 20 dpi") << "Form17" << 20.0 << QSize(1920, 1080) << 10;
        QTest::newRow("Form12 at 20 dpi") << "Form12" << 20.0 << QSize(1920, 1080) << 10;
        // Tall enough for the menu bar too, a finger's height with the keypad on.
        QTest::newRow("Form17 at 1200 dpi") << "Form17" << 1200.0 << QSize(2400, 4000) << 567;
        QTest::newRow("Form12 at 1200 dpi") << "Form12" << 1200.0 << QSize(2400, 4000) << 567;
        QTest::newRow("Form17 with none reported") << "Form17" << 0.0 << QSize(1920, 1080) << 46;
    }
    void lato()
    {
        QFETCH(QString, nome);
        QFETCH(double, dpi);
        QFETCH(QSize, display);
        QFETCH(int, lato);
        const Densita densita(dpi);
        Ambiente amb(true, display);
        Stato().Tastierino = true;
        amb.RndLibero(5);
        Schermata *s = amb.Apri(nome);
        Tastierino *t = Di(s);
        QVERIFY(t && t->isVisibleTo(s));
        QCOMPARE(t->Lato(), lato);
        for (QPushButton *k : t->Tasti())
            if (k->isVisibleTo(t))
                QCOMPARE(qMin(k->width(), k->height()), lato);
        QVERIFY(s->Area()->rect().contains(t->geometry()));
        QCOMPARE(Coperti(s), QStringList());
    }

    // A display too small for keys 12 mm wide: they are as large as it allows,
    // and the keypad stays on it.
    void displayPiccolo()
    {
        const Densita densita(1200);
        Ambiente amb(true, QSize(1920, 1080));
        Stato().Tastierino = true;
        amb.RndLibero(5);
        Schermata *s = amb.Apri(QStringLiteral("Form2"));
        Tastierino *t = Di(s);
        QVERIFY(t && t->isVisibleTo(s));
        QVERIFY(t->Lato() < LatoMinimoTasto(1200));
        QVERIFY(t->Lato() > 150);
        QVERIFY(s->Area()->rect().contains(t->geometry()));
    }

    // FormCent in portrait leaves room for the keypad near its box: the keypad
    // takes it, and the design keeps its scale; its place moves only by half of
    // what the menu bar, a finger's height with the keypad on, takes more.
    void bandaLibera()
    {
        QRect senza;
        double scala = 0;
        int barra = 0;
        {
            Ambiente amb(true, QSize(768, 1024));
            amb.Rnd({V(0, 18), V(0, 10), V(34, 100)});
            Schermata *s = amb.Apri(QStringLiteral("FormCent"));
            senza = Controllo<QWidget>(s, QStringLiteral("Text1"))->geometry();
            scala = s->Scala();
            barra = s->BarraMenu()->height();
        }
        Ambiente amb(true, QSize(768, 1024));
        Stato().Tastierino = true;
        amb.Rnd({V(0, 18), V(0, 10), V(34, 100)});
        Schermata *s = amb.Apri(QStringLiteral("FormCent"));
        Tastierino *t = Di(s);
        QVERIFY(t && t->isVisibleTo(s));
        QVERIFY(s->MarginiRiservati().isNull());
        QCOMPARE(s->Scala(), scala);
        QWidget *box = Controllo<QWidget>(s, QStringLiteral("Text1"));
        QCOMPARE(box->size(), senza.size());
        QCOMPARE(box->x(), senza.x());
        QVERIFY2(qAbs(box->y() - (senza.y() - (s->BarraMenu()->height() - barra) / 2)) <= 1,
                 qPrintable(QStringLiteral("%1, without the keypad %2").arg(box->y()).arg(senza.y())));
        QCOMPARE(Coperti(s), QStringList());
        // Over or under the box, nearer to it than it is tall.
        const QRect b = box->geometry(), k = t->geometry();
        QVERIFY2(k.left() <= b.right() && b.left() <= k.right() &&
                     qMax(b.top() - k.bottom(), k.top() - b.bottom()) < k.height(),
                 qPrintable(QStringLiteral("keypad %1,%2 %3x%4, the box %5,%6 %7x%8")
                                .arg(k.x()).arg(k.y()).arg(k.width()).arg(k.height())
                                .arg(b.x()).arg(b.y()).arg(b.width()).arg(b.height())));
    }

    // A new size lays the keypad out again, as if the screen had opened at it.
    void ridimensiona_data()
    {
        QTest::addColumn<QSize>("prima");
        QTest::addColumn<QSize>("poi");
        QTest::newRow("wide to small") << QSize(1920, 1080) << QSize(800, 600);
        QTest::newRow("small to tall") << QSize(800, 600) << QSize(768, 1024);
        QTest::newRow("tall to wide") << QSize(768, 1024) << QSize(1920, 1080);
    }
    void ridimensiona()
    {
        QFETCH(QSize, prima);
        QFETCH(QSize, poi);
        QRect atteso;
        QMargins margini;
        {
            Ambiente amb(true, poi);
            Stato().Tastierino = true;
            amb.RndLibero(3);
            Schermata *s = amb.Apri(QStringLiteral("FormCola"));
            atteso = Di(s)->geometry();
            margini = s->MarginiRiservati();
        }
        Ambiente amb(true, prima);
        Stato().Tastierino = true;
        amb.RndLibero(3);
        Schermata *s = amb.Apri(QStringLiteral("FormCola"));
        const QRect daPrima = Di(s)->geometry();
        s->resize(poi);
        QCOMPARE(Di(s)->geometry(), atteso);
        QVERIFY(Di(s)->geometry() != daPrima);
        QCOMPARE(s->MarginiRiservati(), margini);
        QCOMPARE(Coperti(s), QStringList());
    }

    // FormCent confirms on Enter's press: a wrong answer, Backspace, the right
    // one, and then the keys write nothing into the box that is done.
    void formCent()
    {
        Ambiente amb(true, QSize(1920, 1080));
        Stato().Tastierino = true;
        Stato().SuoniAttivi = true;
        amb.Rnd({V(0, 18), V(0, 10), V(34, 100)});
        Schermata *s = amb.Apri(QStringLiteral("FormCent"));
        auto *box = Controllo<QLineEdit>(s, QStringLiteral("Text1"));
        QCOMPARE(s->focusWidget(), box);
        Tocca(s, QStringLiteral("0,36\n"));
        VerificaEsito(amb, s, box, QStringLiteral("0,36"), false);
        if (QTest::currentTestFailed())
            return;
        Tocca(s, QStringLiteral("<5"));
        amb.Rnd({V(0, 4)});   // the sound of a right answer
        Tocca(s, QStringLiteral("\n"));
        QCOMPARE(Testo(s, QStringLiteral("EtichettaEsatti")), QStringLiteral(" 1"));
        QCOMPARE(Stato().ContaErrati, qint16(1));
        QVERIFY(!box->isEnabled());
        Tocca(s, QStringLiteral("7<\n"));
        QCOMPARE(box->text(), QStringLiteral("0,35"));
        QCOMPARE(Stato().ContaEsatti, qint16(1));
        QCOMPARE(Stato().ContaErrati, qint16(1));
        // The next exercise, and its answer, by the keypad again.
        amb.Rnd({V(1, 18), V(0, 10), V(6, 100)});
        Clicca(s, QStringLiteral("BottoneAvanti"));
        QCOMPARE(s->focusWidget(), box);
        amb.Rnd({V(0, 4)});
        Tocca(s, QStringLiteral("0,07\n"));
        QCOMPARE(Testo(s, QStringLiteral("EtichettaEsatti")), QStringLiteral(" 2"));
    }

    // Form2, Enter on its press as well: once right, "avanti" has the focus, and
    // the keypad's Enter neither answers again nor presses "avanti".
    void form2()
    {
        Ambiente amb(true, QSize(800, 600));
        Stato().Tastierino = true;
        Stato().SuoniAttivi = true;
        amb.Rnd({V(0, 18), V(36, 99), V(0, 4)});
        Schermata *s = amb.Apri(QStringLiteral("Form2"));
        auto *box = Controllo<QLineEdit>(s, QStringLiteral("Text1"));
        Tocca(s, QStringLiteral("0,63\n"));
        VerificaEsito(amb, s, box, QStringLiteral("0,63"), true);
        if (QTest::currentTestFailed())
            return;
        Tocca(s, QStringLiteral("\n5\n"));
        VerificaEsito(amb, s, box, QStringLiteral("0,63"), true);
    }

    // Form12 confirms on Enter's release: nineteen boxes, each typed and
    // confirmed by the keypad, one wrong on the way, to "avanti".
    void form12()
    {
        Ambiente amb(true, QSize(1280, 1024));
        Stato().Tastierino = true;
        amb.Rnd({V(0, 18), V(2, 9)});
        auto *s = qobject_cast<SchermataNumerazione *>(amb.Apri(QStringLiteral("Form12")));
        QVERIFY(s);
        const int ultima = s->Sequenza().UltimaInUso();
        QCOMPARE(ultima, 18);
        for (int i = 0; i <= ultima; ++i) {
            CasellaRisposta *box = s->Text1[i];
            QCOMPARE(s->focusWidget(), box);
            if (i == 5) {
                Tocca(s, QStringLiteral("9\n"));
                QCOMPARE(Stato().ContaErrati, qint16(1));
                QCOMPARE(s->focusWidget(), box);
                Tocca(s, QStringLiteral("<"));
                QVERIFY(box->text().isEmpty());
            }
            Tocca(s, Risposta(s->Sequenza().Atteso(i)) + QLatin1Char('\n'));
            QCOMPARE(Stato().ContaEsatti, qint16(i + 1));
            QVERIFY(!box->isEnabled());
        }
        QCOMPARE(Stato().ContaErrati, qint16(1));
        QVERIFY(Controllo<QWidget>(s, QStringLiteral("BottoneAvanti"))->isEnabled());
        Tocca(s, QStringLiteral("1\n"));
        QCOMPARE(Stato().ContaEsatti, qint16(ultima + 1));
        QCOMPARE(s->Text1[ultima]->text(), Risposta(s->Sequenza().Atteso(ultima)));
    }

    // FormCola: the digits dragged into the grid, then the result row written
    // with the keypad from the thousandths to the hundreds.
    void formCola_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QSize>("display");
        QTest::newRow("FormCola 768x1024") << "FormCola" << QSize(768, 1024);
        QTest::newRow("FormColb 1920x1080") << "FormColb" << QSize(1920, 1080);
    }
    void formCola()
    {
        QFETCH(QString, nome);
        QFETCH(QSize, display);
        Ambiente amb(true, display);
        Stato().Tastierino = true;
        amb.RndLibero(11);
        auto *s = qobject_cast<SchermataColonna *>(amb.Apri(nome));
        QVERIFY(s);
        const Cifre risultato = RigheAlPosto(s);
        for (int c = Colonne - 1; c >= 0; --c) {
            CasellaRisposta *box = s->CasellaRisultato[c];
            QCOMPARE(s->focusWidget(), box);
            if (c == ColD) {
                Tocca(s, QString::number((risultato[c] + 1) % 10) + QLatin1Char('\n'));
                QCOMPARE(Stato().ContaErrati, qint16(1));
                QVERIFY(box->isEnabled());
            }
            Tocca(s, QString::number(risultato[c]) + QLatin1Char('\n'));
            QVERIFY(!box->isEnabled());
        }
        QCOMPARE(Stato().ContaEsatti, qint16(1));
        QCOMPARE(Stato().ContaErrati, qint16(1));
        QCOMPARE(s->focusWidget(), Controllo<QWidget>(s, QStringLiteral("BottoneAvanti")));
        QCOMPARE(Testo(s, QStringLiteral("Lris")), TestoRisultato(risultato));
    }

    // The key that reads again is there only with reading aloud, on a row of
    // its own above the digits; it writes nothing and leaves the focus in the box.
    void leggi_data()
    {
        QTest::addColumn<bool>("voce");
        QTest::newRow("reading aloud on") << true;
        QTest::newRow("reading aloud off") << false;
    }
    void leggi()
    {
        QFETCH(bool, voce);
        Ambiente amb(true, QSize(1280, 1024));
        Stato().Tastierino = true;
        Stato().LeggiAdAltaVoce = voce;
        amb.Rnd({V(0, 18), V(36, 99)});
        Schermata *s = amb.Apri(QStringLiteral("Form2"));
        auto *box = Controllo<QLineEdit>(s, QStringLiteral("Text1"));
        Tocca(s, QStringLiteral("3"));
        Tastierino *t = Di(s);
        QPushButton *leggi = t->Tasto(QStringLiteral("TastoLeggi"));
        QCOMPARE(leggi->isVisibleTo(t), voce);
        QWidget *uno = t->Tasto(QStringLiteral("Tasto1"));
        QCOMPARE(uno->y() > t->Lato(), voce);
        if (!voce)
            return;
        QVERIFY(leggi->isEnabled());
        QVERIFY(leggi->geometry().bottom() < uno->y());
        amb.dette.clear();
        QTest::mouseClick(leggi, Qt::LeftButton);
        QVERIFY(!amb.dette.isEmpty());
        QCOMPARE(box->text(), QStringLiteral("3"));
        QCOMPARE(s->focusWidget(), box);
    }

    // A finger that bounces on Invio taps it twice within a moment: with the
    // answer unchanged that is one tap, one error. A tap later, or after the
    // answer changed, counts again; the keyboard's Enter counts every press.
    // Steps: keypad keys, "+N" the clock moved on N ms, "E" the keyboard's Enter.
    void rimbalzo_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QStringList>("passi");
        QTest::addColumn<int>("errori");
        for (const char *n : {"Form2", "Form12"}) {
            const auto riga = [n](const char *cosa) -> QTestData & {
                return QTest::addRow("%s: %s", n, cosa) << QString::fromLatin1(n);
            };
            riga("again at once") << QStringList{"\n", "\n"} << 1;
            riga("again 299 ms later") << QStringList{"\n", "+299", "\n"} << 1;
            riga("again 300 ms later") << QStringList{"\n", "+300", "\n"} << 2;
            riga("three taps 200 ms apart") << QStringList{"\n", "+200", "\n", "+200", "\n"} << 1;
            riga("a key between, the same answer") << QStringList{"\n", "<", "1", "\n"} << 2;
            riga("typed on the keyboard between") << QStringList{"\n", "K7", "\n"} << 2;
            riga("keypad, then the keyboard at once") << QStringList{"\n", "E"} << 2;
            riga("the keyboard twice at once") << QStringList{"E", "E"} << 2;
        }
    }
    void rimbalzo()
    {
        QFETCH(QString, nome);
        QFETCH(QStringList, passi);
        QFETCH(int, errori);
        const Orologio orologio;
        Ambiente amb(true, QSize(1280, 1024));
        Stato().Tastierino = true;
        amb.RndLibero(2);
        Schermata *s = amb.Apri(nome);
        auto *box = qobject_cast<QLineEdit *>(s->focusWidget());
        QVERIFY(box);
        // "91" is no answer on either screen: every confirmation is wrong.
        Tocca(s, QStringLiteral("91"));
        for (const QString &p : passi) {
            if (p.startsWith(QLatin1Char('+')))
                adesso += p.mid(1).toInt();
            else if (p == QLatin1String("E"))
                PremiInvio(box);
            else if (p.startsWith(QLatin1Char('K')))
                Scrivi(box, p.mid(1));
            else
                Tocca(s, p);
            QCOMPARE(s->focusWidget(), box);
        }
        QCOMPARE(Stato().ContaErrati, qint16(errori));
        QCOMPARE(Stato().ContaEsatti, qint16(0));
    }

    // A touch lands on a key as a finger would: the digit is written, the
    // focus stays in the box.
    void tocco()
    {
        Ambiente amb(true, QSize(1920, 1080));
        Stato().Tastierino = true;
        amb.Rnd({V(0, 18), V(36, 99)});
        Schermata *s = amb.Apri(QStringLiteral("Form2"));
        auto *box = Controllo<QLineEdit>(s, QStringLiteral("Text1"));
        QPushButton *tasto = Di(s)->Tasto(QStringLiteral("Tasto4"));
        QPointingDevice *dito = Dito();
        const QPoint p = tasto->mapTo(s, tasto->rect().center());
        QTest::touchEvent(s, dito).press(0, p, s);
        QTest::touchEvent(s, dito).release(0, p, s);
        QCoreApplication::processEvents();
        QCOMPARE(box->text(), QStringLiteral("4"));
        QCOMPARE(s->focusWidget(), box);
    }
};

QTEST_MAIN(TestTastierino)
#include "test_tastierino.moc"
