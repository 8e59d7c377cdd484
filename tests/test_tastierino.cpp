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

QString Risposta(const NumeroFisso &n) { return Formatta(n, QStringLiteral("##0.###")); }

const QStringList Scritte{"FormCent",  "Form1000a", "FormCent1", "For9999b", "Form12", "Form13",
                          "Form14",    "Form15",    "Form18",    "Form19",   "FormGradi", "Form10",
                          "Form16",    "Form17",    "Form20",    "Form2",    "Formx10", "Formd10",
                          "FormeqL",   "FormCola",  "FormColb"};
const QList<QSize> Misure{{800, 600}, {1280, 1024}, {1920, 1080}, {768, 1024}};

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

    // Every screen with typed answers, at every display size: the keypad is in
    // the area, over no control, its keys a finger wide and never smaller than a box.
    void disposizione_data()
    {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QSize>("display");
        for (const QString &n : Scritte)
            for (QSize d : Misure)
                QTest::newRow(qPrintable(QStringLiteral("%1 %2x%3").arg(n).arg(d.width()).arg(d.height())))
                    << n << d;
    }
    void disposizione()
    {
        QFETCH(QString, nome);
        QFETCH(QSize, display);
        Ambiente amb(true, display);
        Stato().Tastierino = true;
        Stato().TipoEsercizio = 1;
        amb.RndLibero(7);
        Schermata *s = amb.Apri(nome);
        Tastierino *t = Di(s);
        QVERIFY(t && t->isVisibleTo(s));
        QVERIFY2(s->Area()->rect().contains(t->geometry()),
                 qPrintable(QStringLiteral("%1,%2 %3x%4 in %5x%6, shape %7")
                                .arg(t->x()).arg(t->y()).arg(t->width()).arg(t->height())
                                .arg(s->Area()->width()).arg(s->Area()->height()).arg(int(t->Disposizione()))));
        QCOMPARE(Coperti(s), QStringList());
        const int minimo = LatoMinimoTasto(s->screen()->physicalDotsPerInch());
        int casella = 0;
        for (CasellaRisposta *c : s->findChildren<CasellaRisposta *>())
            casella = qMax(casella, c->height());
        QVERIFY(casella > 0);
        for (QPushButton *k : t->Tasti()) {
            QVERIFY2(k->width() >= minimo && k->height() >= minimo, qPrintable(k->objectName()));
            QVERIFY2(k->height() >= casella, qPrintable(QStringLiteral("%1: %2 < %3").arg(k->objectName())
                                                             .arg(k->height()).arg(casella)));
            QCOMPARE(k->focusPolicy(), Qt::NoFocus);
        }
        // A keypad docked to an edge keeps its band; one in a free band takes nothing.
        const QMargins m = s->MarginiRiservati();
        if (!m.isNull())
            QVERIFY(!QRect(QPoint(0, 0), s->Area()->size()).marginsRemoved(m).intersects(t->geometry()));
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

    // The key that reads again is there only with reading aloud; it writes
    // nothing and leaves the focus in the box.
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
        QPushButton *leggi = Di(s)->Tasto(QStringLiteral("TastoLeggi"));
        QCOMPARE(leggi->isEnabled(), voce);
        QTest::mouseClick(leggi, Qt::LeftButton);
        QCOMPARE(box->text(), QStringLiteral("3"));
        QCOMPARE(s->focusWidget(), box);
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
