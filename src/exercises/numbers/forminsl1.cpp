// "Inserisci i numeri nell'abaco (1)": a number of units, with or without
// decimals, to put digit by digit into the abacus.
#include <QEvent>

#include "exercises/numbers/inserisci.h"
#include "services/piattaforma.h"

namespace {

// The pointer moving over a digit button.
class AlPassaggio : public QObject {
public:
    AlPassaggio(QObject *genitore, std::function<void()> f) : QObject(genitore), f_(std::move(f)) {}
    bool eventFilter(QObject *, QEvent *e) override
    {
        // Runs on every move, not just on entry, so the callback can be called many times during
        // one pass over the button.
        if (e->type() == QEvent::MouseMove)
            f_();
        // False lets the event go on to the button, which still handles its own moves and presses.
        return false;
    }

private:
    std::function<void()> f_;
};

}  // namespace

class FormInsL1 : public SchermataInserisci {
    Q_OBJECT
public:
    FormInsL1()
        : SchermataInserisci({.nome = "FormInsL1",
                              .forma = QSize(10815, 7545),
                              .sfondo = QColor(0xC0, 0xC0, 0xFF),
                              .topColonne = 2520,
                              .leftColonne = {480, 2160, 3600, 4920, 6480, 7920, 9360},
                              .topCaption = 2040,
                              .leftCaption = {720, 2640, 3960, 5280, 6840, 8400, 9720},
                              .topBottoni = 5400,
                              .leftBottoni = {3120, 4800, 6480},
                              .nomeTessere = "Label3",
                              .virgole = {QPoint(4440, 5640), QPoint(6120, 5640)},
                              .ordine = QPoint(),
                              .pannello = QPoint(6120, 360),
                              .avanti = QPoint(8520, 6480),
                              .migliaia = "k"})
    {
        for (int i = 0; i < 3; ++i) {
            // Without tracking, Qt sends move events only while a mouse button is held down, and
            // plain hovering would never reach the filter.
            ComandoNumero[i]->setMouseTracking(true);
            // The button is the filter's parent, so it deletes the filter with itself; i is
            // captured by value, so each button shows its own tile.
            ComandoNumero[i]->installEventFilter(new AlPassaggio(ComandoNumero[i], [this, i] { MostraTessera(i); }));
        }
    }

    void GeneraEsercizio() override
    {
        IniziaNumero();
        const std::array<int, 3> cifre = EstraiCifre();
        // The row of PostoU is fixed, so the units order always applies; the draw below picks
        // evenly among its arrangements, and that list must not be empty.
        const std::vector<Disposizione> &unita = DisposizioniConVirgola[PostoU];
        MostraNumero(cifre, unita[Int(Rnd() * int(unita.size()))]);
    }
};

REGISTRA_SCHERMATA(FormInsL1);

#include "forminsl1.moc"
