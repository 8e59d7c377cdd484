// What every exercise screen shares: the key filter of the answer box however a
// character arrives, the focus that a click elsewhere leaves alone, readable
// text after a right answer and on coloured controls, the large-text choice,
// the language of the standard buttons, and Enter's press told from its release.
#include <QClipboard>
#include <QMimeData>
#include <QtTest>

#include "services/controlli.h"
#include "services/esercizio.h"
#include "services/lingua.h"
#include "services/piattaforma.h"
#include "services/ridimensiona.h"
#include "services/stato.h"
#include "supporto.h"

namespace {

// The screens with a typed answer, and whether Enter answers on its press.
struct Digitato {
    // Points to a string literal, turned into a QString when the test rows are made.
    const char *schermata;
    bool allaPressione;
};
// Both clicFuoriLasciaIlFuoco and invioMetaPerMeta take their rows from here, so a screen added to
// the list is covered by the two tests at once.
const Digitato ConRisposta[] = {
    {"FormCent", true},   {"FormCent1", true}, {"Form10", true},  {"Form20", true},  {"Form2", true},
    {"Form1000a", false}, {"For9999b", false}, {"FormGradi", false}, {"Form17", false},
    {"Formx10", false},   {"Formd10", false},
};

// Opens a screen whatever it draws, as the menus would (TipoEsercizio 1 is
// valid for every screen that reads it).
SchermataEsercizio *ApriLibero(Ambiente &amb, const QString &nome, quint32 seme = 7)
{
    // A fixed seed makes the exercise the same at each run. It and TipoEsercizio are set before
    // Apri, since the screen may draw its numbers while it opens.
    amb.RndLibero(seme);
    Stato().TipoEsercizio = 1;
    // Null when the screen opened is not an exercise screen.
    return qobject_cast<SchermataEsercizio *>(amb.Apri(nome));
}

// The darkest colour of a rendered widget, inside its border: the colour its
// text is drawn in, when the text is darker than the background.
QColor PiuScuro(QWidget *w)
{
    // grab() renders the widget itself, so whatever lies over it on the display does not count.
    const QImage img = w->grab().toImage();
    // White is the starting point: a widget with nothing darker, or one too small to have an
    // inside, gives white.
    QColor scuro = Qt::white;
    // Three pixels are left out on each side, so that a dark border is not taken for text.
    for (int y = 3; y < img.height() - 3; ++y)
        for (int x = 3; x < img.width() - 3; ++x) {
            const QColor c = img.pixelColor(x, y);
            if (c.lightness() < scuro.lightness())
                scuro = c;
        }
    return scuro;
}

}  // namespace

// Tests of the answer box alone put it in a bare window; the others open real screens through an
// Ambiente, which has to outlive the screen pointers taken from it.
class TestCornice : public QObject {
    Q_OBJECT

private slots:
    void filtroComunqueArrivi_data();
    void filtroComunqueArrivi();
    void tastiDiModificaFunzionano();
    void filtroSpento();
    void clicFuoriLasciaIlFuoco_data();
    void clicFuoriLasciaIlFuoco();
    void casellaDisabilitataLeggibile();
    void contrastoDelTesto_data();
    void contrastoDelTesto();
    void coloreSceltoRestaTale();
    void bottoneBluScriveInBianco();
    void testoGrande_data();
    void testoGrande();
    void testoGrandeDalMenuPrincipale();
    void bottoniStandardNellaLingua_data();
    void bottoniStandardNellaLingua();
    void invioMetaPerMeta_data();
    void invioMetaPerMeta();
    void bordoSottileAttornoATutto_data();
    void bordoSottileAttornoATutto();
};

void TestCornice::filtroComunqueArrivi_data()
{
    QTest::addColumn<QString>("via");
    QTest::addColumn<QString>("atteso");
    // The clipboard holds "1a,5": the letter is dropped and the rest is kept, rather than the
    // whole paste being refused.
    QTest::newRow("Ctrl+V") << "ctrl+v" << "1,5";
    QTest::newRow("Shift+Insert") << "shift+insert" << "1,5";
    QTest::newRow("a letter with Ctrl and Alt") << "ctrl+alt" << "";
    QTest::newRow("AltGr") << "altgr" << "";
    // The committed text is "é5x", of which the digit alone may stay.
    QTest::newRow("composed characters") << "input method" << "5";
    QTest::newRow("dropped text") << "drop" << "7";
}

void TestCornice::filtroComunqueArrivi()
{
    QFETCH(QString, via);
    QFETCH(QString, atteso);
    QWidget finestra;
    // The window owns the box and deletes it when the test returns.
    auto *box = new CasellaRisposta(&finestra, CasellaRisposta::Invio::Pressione);
    box->resize(200, 40);
    finestra.show();
    box->setFocus();
    // Set for every row, though only the two paste routes read it.
    QApplication::clipboard()->setText(QStringLiteral("1a,5"));
    if (via == QLatin1String("ctrl+v")) {
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    } else if (via == QLatin1String("shift+insert")) {
        QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier);
    } else if (via == QLatin1String("ctrl+alt")) {
        // The event is built by hand so that it carries the text \"@\" together with Ctrl and Alt,
        // the way Windows reports AltGr. A filter that lets Ctrl combinations through as shortcuts
        // would let this character in.
        QKeyEvent e(QEvent::KeyPress, Qt::Key_Q, Qt::ControlModifier | Qt::AltModifier, QStringLiteral("@"));
        QApplication::sendEvent(box, &e);
    } else if (via == QLatin1String("altgr")) {
        // On other platforms AltGr arrives as its own modifier, here with the euro sign as text.
        QKeyEvent e(QEvent::KeyPress, Qt::Key_E, Qt::GroupSwitchModifier, QString(QChar(0x20AC)));
        QApplication::sendEvent(box, &e);
    } else if (via == QLatin1String("input method")) {
        // Composed text reaches the widget without any key press, so a filter placed on key events
        // alone would miss it.
        QInputMethodEvent e;
        e.setCommitString(QStringLiteral("é5x"));
        QApplication::sendEvent(box, &e);
    } else if (via == QLatin1String("drop")) {
        // The events hold only a pointer to the data, which must therefore outlive both of them.
        QMimeData dati;
        dati.setText(QStringLiteral("7b"));
        const QPointF p(box->rect().center());
        // A drop is preceded by the drag entering the widget, so the two events are sent in that
        // order.
        QDragEnterEvent entra(p.toPoint(), Qt::CopyAction, &dati, Qt::LeftButton, {});
        QApplication::sendEvent(box, &entra);
        QDropEvent rilascio(p, Qt::CopyAction, &dati, Qt::LeftButton, {});
        QApplication::sendEvent(box, &rilascio);
    }
    QCOMPARE(box->text(), atteso);
    // The line edit's own menu offers Paste as well; with this policy it does not open.
    QCOMPARE(box->contextMenuPolicy(), Qt::NoContextMenu);
}

void TestCornice::tastiDiModificaFunzionano()
{
    QWidget finestra;
    auto *box = new CasellaRisposta(&finestra, CasellaRisposta::Invio::Pressione);
    finestra.show();
    box->setFocus();
    // Typed as 125, the text has the cursor at its end: Left puts it between 2 and 5, so Backspace
    // removes the 2.
    Scrivi(box, QStringLiteral("125"));
    QTest::keyClick(box, Qt::Key_Left);
    QTest::keyClick(box, Qt::Key_Backspace);   // 15
    QTest::keyClick(box, Qt::Key_Home);
    QTest::keyClick(box, Qt::Key_Delete);      // 5
    // Delete left the cursor at the start, so the comma goes before the 5; End then puts the 0
    // after it, giving \",50\".
    QTest::keyClick(box, ',');
    QTest::keyClick(box, Qt::Key_End);
    QTest::keyClick(box, '0');
    QCOMPARE(box->text(), QStringLiteral(",50"));
    // The cursor is at the end, so Shift+Home selects the whole text and the next key replaces it.
    QTest::keyClick(box, Qt::Key_Home, Qt::ShiftModifier);
    QCOMPARE(box->selectedText(), QStringLiteral(",50"));
    QTest::keyClick(box, '3');
    QCOMPARE(box->text(), QStringLiteral("3"));
}

// The result boxes of the column operations take any character.
void TestCornice::filtroSpento()
{
    QWidget finestra;
    auto *box = new CasellaRisposta(&finestra, CasellaRisposta::Invio::Rilascio);
    // The same letter is dropped by the filter in filtroComunqueArrivi; here it has to stay.
    box->ImpostaFiltro(false);
    finestra.show();
    box->setFocus();
    QTest::keyClick(box, 'x');
    QCOMPARE(box->text(), QStringLiteral("x"));
}

void TestCornice::clicFuoriLasciaIlFuoco_data()
{
    QTest::addColumn<QString>("schermata");
    for (const Digitato &d : ConRisposta)
        QTest::newRow(d.schermata) << QString::fromLatin1(d.schermata);
}

// A pupil clicks the number shown, a square, the score panel or the background,
// then goes on typing: the keys still reach the answer box.
void TestCornice::clicFuoriLasciaIlFuoco()
{
    QFETCH(QString, schermata);
    Ambiente amb;
    SchermataEsercizio *s = ApriLibero(amb, schermata);
    QVERIFY(s);
    CasellaRisposta *box = s->Casella();
    QVERIFY(box);
    // The box must hold the focus before the first click, or the checks in the loop would say
    // nothing about the clicks.
    QCOMPARE(s->focusWidget(), box);
    int cliccati = 0;
    // The area stands for the background. The list is complete before the first click, so nothing
    // a click changes alters what gets clicked.
    QList<QWidget *> daCliccare{s->Area()};
    // Controls that accept focus, such as buttons, are left out: a click may rightly move the
    // focus to them.
    for (const auto &c : s->Controlli())
        if (auto *w = qobject_cast<QWidget *>(c.oggetto); w && w->isVisible() && w->focusPolicy() == Qt::NoFocus)
            daCliccare << w;
    for (QWidget *w : std::as_const(daCliccare)) {
        // The click is delivered to the widget named, even where another one covers its centre.
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
        QVERIFY2(s->focusWidget() == box, qPrintable(w->objectName()));
        ++cliccati;
    }
    // Keeps the test from passing on an almost empty list: at least three controls besides the
    // area must have been clicked.
    QVERIFY(cliccati > 3);
    box->clear();
    // Sent to whatever widget has the application's focus, not to the box directly, which is where
    // a real key would go.
    QTest::keyClick(QApplication::focusWidget(), '5');
    QCOMPARE(box->text(), QStringLiteral("5"));
}

void TestCornice::casellaDisabilitataLeggibile()
{
    QWidget finestra;
    auto *box = new CasellaRisposta(&finestra, CasellaRisposta::Invio::Pressione);
    // At this size the strokes are several pixels wide, so some pixels have the full text colour
    // and not a blend with the background.
    box->setFont(Carattere(QStringLiteral("Arial"), 24));
    box->resize(200, 60);
    box->setText(QStringLiteral("888"));
    finestra.show();
    const QColor attivo = PiuScuro(box);
    // Qt draws a disabled widget from a separate palette group, normally greyed; the digits must
    // come out as dark as before.
    box->setEnabled(false);
    QCOMPARE(PiuScuro(box), attivo);
    // Also after its colours change.
    ImpostaColoreSfondo(box, QColor(0xC0, 0x40, 0x00));
    box->setEnabled(true);
    // The palette is read here instead of the picture because this background calls for white
    // text, and PiuScuro finds text only when it is darker than what is behind it.
    const QColor suScuro = box->palette().color(QPalette::Active, QPalette::Text);
    box->setEnabled(false);
    QCOMPARE(box->palette().color(QPalette::Disabled, QPalette::Text), suScuro);
}

void TestCornice::contrastoDelTesto_data()
{
    QTest::addColumn<QColor>("sfondo");
    QTest::addColumn<QColor>("testo");
    QTest::newRow("pure blue") << QColor(0x00, 0x00, 0xFF) << QColor(Qt::white);
    QTest::newRow("the menus' purple") << QColor(0x80, 0x00, 0x80) << QColor(Qt::white);
    QTest::newRow("brown background") << QColor(0xC0, 0x40, 0x00) << QColor(Qt::white);
    // The closest case: by relative luminance red is 0.2126, so black contrasts (0.2126 + 0.05) /
    // 0.05 = 5.25 to 1 and white 1.05 / 0.2626 = 4.0 to 1. Black reads better, though red looks
    // like a dark colour.
    QTest::newRow("red") << QColor(0xFF, 0x00, 0x00) << QColor(Qt::black);
    QTest::newRow("green") << QColor(0x00, 0xC0, 0x00) << QColor(Qt::black);
    QTest::newRow("pastel pink") << QColor(0xFF, 0xC0, 0xFF) << QColor(Qt::black);
    QTest::newRow("white") << QColor(Qt::white) << QColor(Qt::black);
}

void TestCornice::contrastoDelTesto()
{
    QFETCH(QColor, sfondo);
    QFETCH(QColor, testo);
    // The rule is checked by itself first, then through a label, whose text is drawn in the
    // palette's WindowText.
    QCOMPARE(ColoreTestoPerSfondo(sfondo), testo);
    QLabel etichetta;
    ImpostaColoreSfondo(&etichetta, sfondo);
    QCOMPARE(etichetta.palette().color(QPalette::WindowText), testo);
}

void TestCornice::coloreSceltoRestaTale()
{
    QLabel etichetta;
    // Blue by itself would turn the text white, as the pure blue row shows. A colour chosen
    // beforehand must survive the change of background.
    ImpostaColoreTesto(&etichetta, Qt::red);
    ImpostaColoreSfondo(&etichetta, Qt::blue);
    QCOMPARE(etichetta.palette().color(QPalette::WindowText), QColor(Qt::red));
}

// "unità" on Form1000g's pure blue button reads in white.
void TestCornice::bottoneBluScriveInBianco()
{
    Ambiente amb;
    SchermataEsercizio *s = ApriLibero(amb, QStringLiteral("Form1000g"));
    auto *unita = Controllo<QPushButton>(s, QStringLiteral("Command3"));
    QVERIFY(unita);
    // The caption confirms that this is the right button before its colours are judged. Pure blue
    // has a lightness of about 127, so the limit below is about 117, while black text would bring
    // the darkest pixel close to 0.
    QCOMPARE(unita->text(), QStringLiteral("unità"));
    // Nothing on it is darker than the blue itself: the text is light.
    QVERIFY(PiuScuro(unita).lightness() >= QColor(Qt::blue).lightness() - 10);
}

void TestCornice::testoGrande_data()
{
    QTest::addColumn<bool>("grande");
    QTest::addColumn<QSize>("display");
    QTest::newRow("off, wide display") << false << QSize(1920, 1080);
    QTest::newRow("on, wide display") << true << QSize(1920, 1080);
    QTest::newRow("on, small display") << true << QSize(800, 600);
}

// Every designed font follows the design's factor; "Testo grande" one step more.
void TestCornice::testoGrande()
{
    QFETCH(bool, grande);
    QFETCH(QSize, display);
    Ambiente amb(true, display);
    // Set before the screen opens, so that its first layout already uses it.
    Stato().TestoGrande = grande;
    SchermataEsercizio *s = ApriLibero(amb, QStringLiteral("Form100g"));
    // One factor serves both directions, the smaller of the two ratios, so the whole design fits:
    // ratios of 2.4 and 1.8 give 1.8.
    const double fattore =
        qMin(double(s->Interno().width()) / s->Disegno().width(), double(s->Interno().height()) / s->Disegno().height());
    const double passo = grande ? PassoTestoGrande : 1.0;
    const double atteso = fattore * passo;
    QCOMPARE(Stato().Ridimensionatore->FattoreCaratteri(), atteso);
    // Messages are enlarged with the screen but never reduced with it: with a factor of 0.8 the
    // controls shrink while the messages stay at 1.0 times the step.
    QCOMPARE(Piattaforma::ScalaMessaggi(), qMax(1.0, fattore) * passo);
    int controllati = 0;
    for (const auto &g : Stato().Ridimensionatore->ControlGeometry) {
        auto *w = qobject_cast<QWidget *>(g.controllo);
        // Entries that are not widgets, or have no designed font size, have nothing to compare.
        if (!w || g.punti <= 0)
            continue;
        QCOMPARE(w->font().pointSizeF(), g.punti * atteso);
        ++controllati;
    }
    // Without this the loop could skip every entry and the test would still pass.
    QVERIFY(controllati > 5);
    // Back to the designed size: the fonts go back too.
    s->ImpostaGeometria(QRect(QPoint(0, 0), QSize(PixelDaTwip(s->Disegno().width()),
                                                  PixelDaTwip(s->Disegno().height()) + s->BarraMenu()->height())));
    // The window now has the designed size in pixels plus the height of the menu bar, so the
    // factor is 1 and only the step is left. The geometry has to be set first, since the new
    // layout is worked out from it.
    s->RidisponiControlli();
    for (const auto &g : Stato().Ridimensionatore->ControlGeometry)
        if (auto *w = qobject_cast<QWidget *>(g.controllo); w && g.punti > 0)
            QCOMPARE(w->font().pointSizeF(), g.punti * passo);
}

void TestCornice::testoGrandeDalMenuPrincipale()
{
    Ambiente amb(true, QSize(1920, 1080));
    amb.Rnd({Ambiente::V(0, 18)});
    Schermata *menu = amb.Apri(QStringLiteral("FormMenu"));
    auto *voce = qobject_cast<QAction *>(menu->Trova(QStringLiteral("mnuTestoGrande")));
    QVERIFY(voce);
    QCOMPARE(voce->text(), QStringLiteral("Testo grande"));
    QVERIFY(voce->isCheckable() && !voce->isChecked());
    auto *bottone = Controllo<QWidget>(menu, QStringLiteral("Command2"));
    // Taken before the menu entry is used, as the size both later comparisons start from.
    const qreal progetto = bottone->font().pointSizeF();
    voce->trigger();
    QVERIFY(Stato().TestoGrande);
    // The open menu must change at once, without being opened again.
    QCOMPARE(bottone->font().pointSizeF(), progetto * PassoTestoGrande);
    QVERIFY(TestoGrandeImpostato());
    QVERIFY(amb.LeggiFile(QStringLiteral("LangSetting.ini")).contains("LargeText=1"));
    // The second use must undo all three effects: the state, the fonts and the saved setting.
    voce->trigger();
    QVERIFY(!Stato().TestoGrande);
    QCOMPARE(bottone->font().pointSizeF(), progetto);
    QVERIFY(!TestoGrandeImpostato());
    // The next start reads it back on the splash screen.
    ScriviTestoGrandeImpostato(true);
    // The state is still false at this point and only the saved setting is true, so the splash
    // screen can get the value from nowhere else.
    amb.Rnd({Ambiente::V(0, 18)});
    amb.Apri(QStringLiteral("FormAvvio"));
    QVERIFY(Stato().TestoGrande);
}

void TestCornice::bottoniStandardNellaLingua_data()
{
    QTest::addColumn<QString>("lingua");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("si");
    // The file names no locale, so the language has to be recognised from its name.
    QTest::newRow("Italiano, by its name") << "Italiano" << QByteArray("[Strings]\r\n0011=\"?\"\r\n") << "&Sì";
    QTest::newRow("a locale of its own") << "Francese" << QByteArray("[Language]\r\nLocale=\"fr\"\r\n") << "&Oui";
    QTest::newRow("unknown: Qt's own") << "Klingon" << QByteArray("[Strings]\r\n0011=\"?\"\r\n") << "&Yes";
}

void TestCornice::bottoniStandardNellaLingua()
{
    QFETCH(QString, lingua);
    QFETCH(QByteArray, file);
    QFETCH(QString, si);
    Ambiente amb(false);
    // The language file must exist before ApplicaTraduzioniQt looks for a locale in it.
    amb.ScriviFile(lingua + QStringLiteral(".lng"), file);
    Stato().LinguaCorrente = lingua;
    ApplicaTraduzioniQt();
    // Qt looks up the captions of its standard buttons in this context; with no translation
    // installed, translate() returns the source text.
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "&Yes"), si);
    // Changing to an unknown language must also remove the translation installed just before, and
    // leaves none behind for the next row.
    Stato().LinguaCorrente = QStringLiteral("Klingon");
    ApplicaTraduzioniQt();
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("&Yes"));
}

void TestCornice::invioMetaPerMeta_data()
{
    QTest::addColumn<QString>("schermata");
    QTest::addColumn<bool>("allaPressione");
    for (const Digitato &d : ConRisposta)
        QTest::newRow(d.schermata) << QString::fromLatin1(d.schermata) << d.allaPressione;
}

// The half of Enter a screen does not answer to changes nothing; the other half
// checks the answer.
void TestCornice::invioMetaPerMeta()
{
    QFETCH(QString, schermata);
    QFETCH(bool, allaPressione);
    Ambiente amb;
    SchermataEsercizio *s = ApriLibero(amb, schermata);
    CasellaRisposta *box = s->Casella();
    // Whether 9 is right depends on the exercise drawn, so right and wrong answers are counted
    // together.
    Scrivi(box, QStringLiteral("9"));
    const auto contati = [] { return Stato().ContaEsatti + Stato().ContaErrati; };
    if (allaPressione) {
        // A release with no press before it, as when Enter was pressed on the previous screen and
        // let go on this one.
        InvioSu(box);
        QCOMPARE(contati(), 0);
        InvioGiu(box);
        QCOMPARE(contati(), 1);
        // The release that ends the same keystroke must not count a second answer.
        InvioSu(box);
        QCOMPARE(contati(), 1);
    } else {
        InvioGiu(box);
        QCOMPARE(contati(), 0);
        InvioSu(box);
        QCOMPARE(contati(), 1);
    }
}

void TestCornice::bordoSottileAttornoATutto_data()
{
    QTest::addColumn<QString>("schermata");
    QTest::addColumn<bool>("bordo");
    QTest::newRow("Formx10, thin frame") << "Formx10" << true;
    QTest::newRow("Formd10, thin frame") << "Formd10" << true;
    QTest::newRow("FormCent, none") << "FormCent" << false;
}

// The thin fixed frame runs round the whole window, the menu bar inside it.
void TestCornice::bordoSottileAttornoATutto()
{
    QFETCH(QString, schermata);
    QFETCH(bool, bordo);
    Ambiente amb(true, QSize(1280, 1024));
    SchermataEsercizio *s = ApriLibero(amb, schermata);
    const QImage img = s->grab().toImage();
    const int w = img.width(), h = img.height();
    // The middle of each of the four sides, then two points two pixels from the top, where a frame
    // drawn only round the area below the menu bar would be missing.
    const QPoint lati[] = {{w / 2, 0}, {0, h / 2}, {w - 1, h / 2}, {w / 2, h - 1}, {0, 2}, {w - 1, 2}};
    // Nearly black counts as frame. Comparing with bordo also makes the test fail when a screen
    // without a frame shows one.
    for (const QPoint &p : lati)
        QVERIFY2((qGray(img.pixel(p)) < 40) == bordo, qPrintable(QStringLiteral("%1,%2").arg(p.x()).arg(p.y())));
    QCOMPARE(s->BarraMenu()->geometry().topLeft(), bordo ? QPoint(1, 1) : QPoint(0, 0));
    // bordo counts as 1 or 0, and bottomRight() is the last pixel inside: in a window 800 wide the
    // area ends at 798 with the frame and at 799 without.
    QCOMPARE(s->Area()->geometry().bottomRight(), QPoint(w - 1 - bordo, h - 1 - bordo));
}

QTEST_MAIN(TestCornice)
#include "test_cornice.moc"
