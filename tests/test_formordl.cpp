// Rebuild the abacus: the cyclic deal of the seven labels, right and wrong drops,
// the seventh right drop as the one correct answer, drops that reach no box.
#include <QMimeData>
#include <QtTest>
#include <memory>

#include "services/colorisuoni.h"
#include "services/esercizio.h"
#include "services/stato.h"
#include "services/trascina.h"
#include "supporto.h"

using V = QList<double>;
using Testi = QStringList;

namespace {

const QString Nome = QStringLiteral("FormOrdl");

// The draws of one deal: the background, then one Int(Rnd × 7) per button.
V Mano(const QList<int> &estratti, int sfondo = 0)
{
    // Eight values in the order the screen uses them: with sfondo 7 and InOrdine, 7 of 18 first,
    // then 0 to 6 of 7. One draw per button is enough, because a label already taken is replaced
    // by another and not drawn again.
    V v{Ambiente::V(sfondo, 18)};
    for (int e : estratti)
        v << Ambiente::V(e, 7);
    return v;
}
const QList<int> InOrdine{0, 1, 2, 3, 4, 5, 6};

Schermata *ApriCon(Ambiente &amb, const QList<int> &estratti)
{
    // The draws must be in place before Apri, because opening the screen already makes the first
    // deal.
    amb.Rnd(Mano(estratti));
    return amb.Apri(Nome);
}

QWidget *Casella(Schermata *s, int i) { return Controllo<QWidget>(s, QStringLiteral("EtNumero"), i); }
QWidget *Pulsante(Schermata *s, int i) { return Controllo<QWidget>(s, QStringLiteral("ComandoNumero"), i); }
QWidget *Avanti(Schermata *s) { return Controllo<QWidget>(s, QStringLiteral("BottoneAvanti")); }
bool Visibile(Schermata *s, const char *nome) { return Controllo<QWidget>(s, QLatin1String(nome))->isVisibleTo(s); }
// Both counters read "0" after opening, but a counted number has a leading space, as in " 1"; the
// tests compare the raw text.
QString Esatti(Schermata *s) { return Testo(s, QStringLiteral("EtichettaEsatti")); }
QString Errati(Schermata *s) { return Testo(s, QStringLiteral("EtichettaErrati")); }

Testi Bottoni(Schermata *s)
{
    Testi t;
    for (int i = 0; i < 7; ++i)
        t << Testo(s, QStringLiteral("ComandoNumero"), i);
    return t;
}
Testi Caselle(Schermata *s)
{
    Testi t;
    for (int i = 0; i < 7; ++i)
        t << Testo(s, QStringLiteral("EtNumero"), i);
    return t;
}

// Button b dropped on box i, through the handler a real drop reaches.
void Lascia(Schermata *s, int b, int i) { Trascina::Rilascia(Casella(s, i), Pulsante(s, b)); }

// The index of the button that carries a label.
int BottoneCon(Schermata *s, const QString &etichetta) { return Bottoni(s).indexOf(etichetta); }

// Label i belongs to box i, from thousands on the left to thousandths on the right. With the draws
// of InOrdine button b carries label b, so there a drop is right exactly when the two indices are
// equal.
const Testi Ordini{"uK", "h", "da", "u", "d", "c", "m"};

}  // namespace

class TestFormOrdl : public QObject {
    Q_OBJECT

private slots:
    void distribuzione_data();
    void distribuzione();
    void rilascio_data();
    void rilascio();
    void abacoCompleto();
    void bottoneVuoto();
    void nuovoEsercizioRimette();
    void fuoriDaiBersagli_data();
    void fuoriDaiBersagli();
    void avantiDistribuisceAncora();
    void clicFuoriDaAvanti_data();
    void clicFuoriDaAvanti();
    void trascinaConIlMouse();
    void dalMenu();
};

// A drawn index whose label is taken steps down to the next free one, and below 0 goes on from 6.
// In "mixed", 2 and 0 give da and uK; the second 2 steps to 1, h; 6 gives m; 1 passes 0 and 6 to
// reach 5, c; 5 steps to 4, d; the last 0 ends on 3, u.
void TestFormOrdl::distribuzione_data()
{
    QTest::addColumn<QList<int>>("estratti");
    QTest::addColumn<Testi>("bottoni");
    QTest::newRow("in order") << InOrdine << Ordini;
    QTest::newRow("reversed") << QList<int>{6, 5, 4, 3, 2, 1, 0} << Testi{"m", "c", "d", "u", "da", "h", "uK"};
    QTest::newRow("always 0 wraps to the last")
        << QList<int>{0, 0, 0, 0, 0, 0, 0} << Testi{"uK", "m", "c", "d", "u", "da", "h"};
    QTest::newRow("always 6 steps down") << QList<int>{6, 6, 6, 6, 6, 6, 6} << Testi{"m", "c", "d", "u", "da", "h", "uK"};
    QTest::newRow("down past two, then round")
        << QList<int>{3, 3, 3, 0, 0, 0, 0} << Testi{"u", "da", "h", "uK", "m", "c", "d"};
    QTest::newRow("mixed") << QList<int>{2, 0, 2, 6, 1, 5, 0} << Testi{"da", "uK", "h", "m", "c", "d", "u"};
}

void TestFormOrdl::distribuzione()
{
    QFETCH(QList<int>, estratti);
    QFETCH(Testi, bottoni);
    Ambiente amb;
    // A leftover count, so that the 0 checked below shows that opening the screen resets it.
    Stato().ContaErrati = 3;
    amb.Rnd(Mano(estratti, 7));
    Schermata *s = amb.Apri(Nome);
    QVERIFY(s);
    QCOMPARE(Bottoni(s), bottoni);
    QCOMPARE(Caselle(s), Testi(7, QString()));
    // The table in Stato() is shared: FormSimL1 expects "uk" in the same slot, so this screen has
    // to fill in its own labels when it opens.
    QCOMPARE(Stato().EtichetteOrdini[0], QStringLiteral("uK"));
    // The colour index is the draw plus one: background draw 7 gives entry 8.
    QCOMPARE(s->Sfondo(), ColoriSfondo[8]);
    QVERIFY(!Avanti(s)->isEnabled());
    QCOMPARE(int(Stato().ContaErrati), 0);
    QCOMPARE(Errati(s), QStringLiteral("0"));
    QCOMPARE(ColoreSfondo(Casella(s, 3)), QColor(0xFF, 0, 0));
}

void TestFormOrdl::rilascio_data()
{
    QTest::addColumn<int>("bottone");
    QTest::addColumn<int>("casella");
    QTest::newRow("u on the red box") << 3 << 3;
    QTest::newRow("u on thousands") << 3 << 0;
    QTest::newRow("u on tenths") << 3 << 4;
    QTest::newRow("uK on the leftmost") << 0 << 0;
    QTest::newRow("uK on hundreds") << 0 << 1;
    QTest::newRow("m on the rightmost") << 6 << 6;
    QTest::newRow("d on c") << 4 << 5;
}

// One drop: right fills the box and empties the button, silently; wrong counts.
void TestFormOrdl::rilascio()
{
    QFETCH(int, bottone);
    QFETCH(int, casella);
    const bool giusto = bottone == casella;
    Ambiente amb;
    // Sounds are switched on so that an empty amb.suoni means a silent right drop, not a muted
    // program.
    Stato().SuoniAttivi = true;
    Schermata *s = ApriCon(amb, InOrdine);
    Lascia(s, bottone, casella);
    Testi caselle(7, QString()), bottoni = Ordini;
    if (giusto) {
        caselle[casella] = Ordini[casella];
        bottoni[bottone].clear();
    }
    QCOMPARE(Caselle(s), caselle);
    QCOMPARE(Bottoni(s), bottoni);
    QCOMPARE(Visibile(s, "ComandoIconaSi"), giusto);
    QCOMPARE(Visibile(s, "ComandoIconaNo"), !giusto);
    QCOMPARE(amb.suoni, giusto ? QStringList() : QStringList{QStringLiteral("no.wav")});
    QCOMPARE(Errati(s), giusto ? QStringLiteral("0") : QStringLiteral(" 1"));
    QCOMPARE(int(Stato().ContaErrati), giusto ? 0 : 1);
    QCOMPARE(Esatti(s), QStringLiteral("0"));
    QVERIFY(!Avanti(s)->isEnabled());
}

// Seven right drops with three wrong ones on the way: one abacus, three errors;
// the sound of a correct answer comes with the seventh only.
void TestFormOrdl::abacoCompleto()
{
    Ambiente amb;
    Stato().SuoniAttivi = true;
    Schermata *s = ApriCon(amb, {2, 0, 2, 6, 1, 5, 0});   // da uK h m c d u
    // The inverse of the deal: entry b is the box for button b. Button 0 carries da, hence 2;
    // button 3 carries m, hence 6.
    const QList<int> casellaGiusta{2, 0, 1, 6, 5, 4, 3};
    for (int b = 0; b < 7; ++b) {
        // The wrong drop goes one box past the right one. For b = 1 that is box 1, still empty;
        // for b = 4 and 6 it is box 6 and box 4, already filled, so the final look at the boxes
        // also shows that a wrong drop overwrites no label.
        if (b == 1 || b == 4 || b == 6)
            Lascia(s, b, (casellaGiusta[b] + 1) % 7);
        QCOMPARE(Esatti(s), QStringLiteral("0"));
        QVERIFY(!Avanti(s)->isEnabled());
        // Queued just before the seventh right drop, the one that needs it. Draw 2 of 4 selects
        // si3.wav, since the file numbers start from one.
        if (b == 6)
            amb.Rnd({Ambiente::V(2, 4)});   // the sound of the complete abacus
        Lascia(s, b, casellaGiusta[b]);
    }
    QCOMPARE(Caselle(s), Ordini);
    QCOMPARE(Bottoni(s), Testi(7, QString()));
    QCOMPARE(amb.suoni, (QStringList{"no.wav", "no.wav", "no.wav", "si3.wav"}));
    QCOMPARE(int(Stato().ContaEsatti), 1);
    QCOMPARE(int(Stato().ContaErrati), 3);
    QCOMPARE(Esatti(s), QStringLiteral(" 1"));
    QCOMPARE(Errati(s), QStringLiteral(" 3"));
    QVERIFY(Visibile(s, "ComandoIconaSi") && !Visibile(s, "ComandoIconaNo"));
    QVERIFY(Avanti(s)->isEnabled());
    QCOMPARE(s->focusWidget(), Avanti(s));
}

// An emptied button is done with: a drop of it on a box, its own or another,
// counts nothing, before the abacus is whole and after; it can be picked up by
// no tap and no key, and Tab passes it by.
void TestFormOrdl::bottoneVuoto()
{
    Ambiente amb(true, QSize(800, 600));
    Schermata *s = ApriCon(amb, InOrdine);
    Lascia(s, 3, 3);
    Lascia(s, 3, 3);
    Lascia(s, 3, 2);
    QCOMPARE(int(Stato().ContaErrati), 0);
    QCOMPARE(Testo(s, QStringLiteral("EtNumero"), 2), QString());
    DitoTocca(Pulsante(s, 3));
    QCOMPARE(Trascina::Preso(), nullptr);
    for (int b = 0; b < 7; ++b)
        Lascia(s, b, b);
    QCOMPARE(int(Stato().ContaEsatti), 1);
    QCOMPARE(int(Stato().ContaErrati), 0);
    Lascia(s, 0, 0);
    Lascia(s, 0, 1);
    QCOMPARE(int(Stato().ContaErrati), 0);
    QCOMPARE(int(Stato().ContaEsatti), 1);
    QVERIFY(Visibile(s, "ComandoIconaSi") && !Visibile(s, "ComandoIconaNo"));
    QCOMPARE(Caselle(s), Ordini);
    // From "avanti" round the whole screen: no emptied button on the way.
    QCOMPARE(s->focusWidget(), Avanti(s));
    for (int i = 0; i < 20; ++i) {
        TastoAlFuoco(s, Qt::Key_Tab);
        QWidget *f = QApplication::focusWidget();
        for (int b = 0; b < 7; ++b)
            QVERIFY(f != Pulsante(s, b));
        if (f == Avanti(s))
            break;
    }
    QCOMPARE(QApplication::focusWidget(), Avanti(s));
}

// A tile picked up from the keyboard is put back when a new exercise is dealt:
// nothing is held in it.
void TestFormOrdl::nuovoEsercizioRimette()
{
    Ambiente amb(true, QSize(800, 600));
    Schermata *s = ApriCon(amb, InOrdine);
    QVERIFY(Raggiungi(s, Pulsante(s, 2), Qt::Key_Tab));
    TastoAlFuoco(s, Qt::Key_Space);
    QCOMPARE(Trascina::Preso(), Pulsante(s, 2));
    amb.Rnd(Mano(InOrdine));
    static_cast<SchermataEsercizio *>(s)->GeneraEsercizio();
    QCOMPARE(Trascina::Preso(), nullptr);
    QCOMPARE(QApplication::focusWidget(), Pulsante(s, 0));   // the first tile of the deal
    TastoAlFuoco(s, Qt::Key_Space);   // picks a tile up anew, not a drop
    QCOMPARE(Trascina::Preso(), Pulsante(s, 0));
    TastoAlFuoco(s, Qt::Key_Escape);
    QCOMPARE(Trascina::Preso(), nullptr);
    QCOMPARE(int(Stato().ContaErrati), 0);
}

// Index -1 goes with controls that have no index, and an empty name means the screen's Area();
// conta tells whether the label is expected to move.
void TestFormOrdl::fuoriDaiBersagli_data()
{
    QTest::addColumn<QString>("dove");
    QTest::addColumn<int>("indice");
    QTest::addColumn<bool>("conta");
    QTest::newRow("the background") << "" << -1 << false;
    QTest::newRow("another button") << "ComandoNumero" << 4 << false;
    QTest::newRow("the button itself") << "ComandoNumero" << 3 << false;
    QTest::newRow("the score panel") << "PicturesattiErrati" << -1 << false;
    QTest::newRow("avanti") << "BottoneAvanti" << -1 << false;
    QTest::newRow("the red box") << "EtNumero" << 3 << true;
}

// The events of a real drop: only a box takes it.
void TestFormOrdl::fuoriDaiBersagli()
{
    QFETCH(QString, dove);
    QFETCH(int, indice);
    QFETCH(bool, conta);
    Ambiente amb;
    Schermata *s = ApriCon(amb, InOrdine);
    QWidget *w = dove.isEmpty() ? s->Area() : Controllo<QWidget>(s, dove, indice);
    // Lascia calls the handler directly; here the drop goes to the widget itself, so it can also
    // be refused.
    LasciaSu(w, Pulsante(s, 3));
    QCOMPARE(Testo(s, QStringLiteral("EtNumero"), 3), conta ? QStringLiteral("u") : QString());
    QCOMPARE(Testo(s, QStringLiteral("ComandoNumero"), 3), conta ? QString() : QStringLiteral("u"));
    // A miss is not a mistake: no row may add an error or hide the yes icon.
    QCOMPARE(int(Stato().ContaErrati), 0);
    QVERIFY(Visibile(s, "ComandoIconaSi"));
}

void TestFormOrdl::avantiDistribuisceAncora()
{
    Ambiente amb;
    Schermata *s = ApriCon(amb, InOrdine);
    Lascia(s, 1, 0);
    for (int b = 0; b < 7; ++b)
        Lascia(s, b, b);
    // Queued before the click, which deals at once. Drawing 6 each time steps down from m to uK,
    // so uK moves from button 0 to button 6.
    amb.Rnd(Mano({6, 6, 6, 6, 6, 6, 6}, 4));
    Clicca(s, QStringLiteral("BottoneAvanti"));
    QCOMPARE(Bottoni(s), (Testi{"m", "c", "d", "u", "da", "h", "uK"}));
    QCOMPARE(Caselle(s), Testi(7, QString()));
    QCOMPARE(s->Sfondo(), ColoriSfondo[5]);
    QVERIFY(!Avanti(s)->isEnabled());
    QVERIFY(Visibile(s, "ComandoIconaSi"));   // the icons keep the last answer
    // A new deal carries the counts over, one right and one wrong here, while opening the screen
    // zeroes them.
    QCOMPARE(Esatti(s), QStringLiteral(" 1"));
    QCOMPARE(Errati(s), QStringLiteral(" 1"));
    Lascia(s, BottoneCon(s, QStringLiteral("uK")), 0);
    QCOMPARE(Testo(s, QStringLiteral("EtNumero"), 0), QStringLiteral("uK"));
    QCOMPARE(Testo(s, QStringLiteral("ComandoNumero"), 6), QString());
}

void TestFormOrdl::clicFuoriDaAvanti_data()
{
    QTest::addColumn<QString>("dove");
    QTest::addColumn<int>("indice");
    QTest::newRow("the background") << "" << -1;
    QTest::newRow("a box") << "EtNumero" << 2;
    QTest::newRow("an emptied button") << "ComandoNumero" << 5;
    QTest::newRow("the score panel") << "PicturesattiErrati" << -1;
}

// Once the abacus is whole, a click beside "avanti" leaves Enter on it.
void TestFormOrdl::clicFuoriDaAvanti()
{
    QFETCH(QString, dove);
    QFETCH(int, indice);
    Ambiente amb;
    Schermata *s = ApriCon(amb, InOrdine);
    for (int b = 0; b < 7; ++b)
        Lascia(s, b, b);
    QWidget *w = dove.isEmpty() ? s->Area() : Controllo<QWidget>(s, dove, indice);
    // The area is clicked near its lower left corner, because the default point, its centre, could
    // fall on a control.
    QTest::mouseClick(w, Qt::LeftButton, {}, dove.isEmpty() ? QPoint(5, s->Area()->height() - 5) : QPoint(3, 3));
    QCOMPARE(s->focusWidget(), Avanti(s));
    // The emptied boxes and the new deal show that Enter really worked "avanti", which the focus
    // check alone would not.
    amb.Rnd(Mano(InOrdine));
    PremiInvio(s->focusWidget());
    QCOMPARE(Caselle(s), Testi(7, QString()));
    QCOMPARE(Bottoni(s), Ordini);
}

// Press and move on a button starts a drag of that button, never of an emptied
// one; the right button does not.
void TestFormOrdl::trascinaConIlMouse()
{
    Ambiente amb;
    Schermata *s = ApriCon(amb, InOrdine);
    QList<QWidget *> avviati;
    Trascina::ImpostaAvvio([&](QWidget *w, QPoint) { avviati << w; });
    auto trascina = [&](QWidget *w, Qt::MouseButton tasto) {
        const QPoint p = w->rect().center();
        const QPoint q = p + QPoint(QApplication::startDragDistance() + 4, 0);
        QTest::mousePress(w, tasto, {}, p);
        QMouseEvent mossa(QEvent::MouseMove, QPointF(q), w->mapToGlobal(QPointF(q)), Qt::NoButton, tasto, {});
        QApplication::sendEvent(w, &mossa);
        QTest::mouseRelease(w, tasto, {}, q);
    };
    trascina(Pulsante(s, 5), Qt::LeftButton);
    trascina(Pulsante(s, 2), Qt::RightButton);
    for (int b = 0; b < 7; ++b)
        Lascia(s, b, b);
    trascina(Pulsante(s, 0), Qt::LeftButton);
    Trascina::ImpostaAvvio({});
    QCOMPARE(avviati, (QList<QWidget *>{Pulsante(s, 5)}));
}

void TestFormOrdl::dalMenu()
{
    Ambiente amb;
    // The menu takes one draw, for its background; the eight of the deal are queued just before
    // the click that opens the exercise.
    amb.Rnd({Ambiente::V(0, 18)});
    Schermata *menu = amb.Apri(QStringLiteral("FormMenuNumeri"));
    QVERIFY(Controllo<QWidget>(menu, QStringLiteral("Command17"))->isEnabled());
    Stato().ContaEsatti = 4;
    amb.Rnd(Mano(InOrdine));
    Clicca(menu, QStringLiteral("Command17"));
    Schermata *s = Ambiente::Corrente();
    QVERIFY(s);
    QCOMPARE(s->Nome(), Nome);
    QCOMPARE(Bottoni(s), Ordini);
    QCOMPARE(int(Stato().ContaEsatti), 0);
    QCOMPARE(EsciConSi(amb, s), QStringLiteral("FormMenuNumeri"));
}

// A class with Q_OBJECT defined in a .cpp needs its moc output included in that same file, or the
// program does not link.
QTEST_MAIN(TestFormOrdl)
#include "test_formordl.moc"
