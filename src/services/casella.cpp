#include "services/casella.h"

#include <QKeyEvent>
#include <QValidator>

bool FiltraTasto(int codice)
{
    return (codice >= '0' && codice <= '9') || codice == '.' || codice == ',' || codice == 13 || codice == 8;
}

namespace {
// Judges every character that reaches a filtered box, however it arrives (typed
// with any modifier, pasted, dropped, composed): the rest is left out.
class ValidatoreCifre : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString &testo, int &pos) const override
    {
        QString tenuto;
        int cursore = pos;
        for (int i = 0; i < testo.size(); ++i) {
            const QChar c = testo.at(i);
            if (c.isPrint() && FiltraTasto(c.unicode()))
                tenuto += c;
            else if (i < pos)
                --cursore;
        }
        if (tenuto != testo) {
            testo = tenuto;
            pos = cursore;
        }
        return Acceptable;
    }
};
}  // namespace

CasellaRisposta::CasellaRisposta(QWidget *genitore, Invio quando) : QLineEdit(genitore), quando_(quando)
{
    setAlignment(Qt::AlignCenter);
    // Nothing to choose from a menu in a box that takes a number.
    setContextMenuPolicy(Qt::NoContextMenu);
    ImpostaFiltro(true);
    // A box disabled after a right answer keeps its text readable.
    QPalette p = palette();
    p.setColor(QPalette::Disabled, QPalette::Text, p.color(QPalette::Active, QPalette::Text));
    setPalette(p);
}

void CasellaRisposta::ImpostaFiltro(bool si)
{
    filtro_ = si;
    setValidator(si ? new ValidatoreCifre(this) : nullptr);
}

static bool eInvio(const QKeyEvent *e) { return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter; }

void CasellaRisposta::keyPressEvent(QKeyEvent *e)
{
    if (eInvio(e)) {
        if (e->isAutoRepeat())
            return;
        if (quando_ == Invio::Pressione)
            emit invio();
        else
            invioPremutoQui_ = true;
        return;
    }
    const QString t = e->text();
    // Keys that write no character (cursor keys, Home, End, Delete, Tab) and
    // shortcuts keep working as in any text box; written characters are filtered.
    const bool scrive = !t.isEmpty() && t.at(0).isPrint() && !(e->modifiers() & Qt::ControlModifier);
    if (filtro_ && scrive && !FiltraTasto(t.at(0).unicode()))
        return;
    // A box of one character: a new one, typed or pasted, takes the place of the
    // one there, so that nothing the pupil writes is silently refused.
    if (maxLength() == 1 && (scrive || e->matches(QKeySequence::Paste)) && !text().isEmpty())
        selectAll();
    QLineEdit::keyPressEvent(e);
}

void CasellaRisposta::keyReleaseEvent(QKeyEvent *e)
{
    if (eInvio(e) && quando_ == Invio::Rilascio) {
        if (e->isAutoRepeat())
            return;
        // Only an Enter pressed in this same box counts: the Enter that closed
        // a message box must not answer again.
        const bool mio = invioPremutoQui_;
        invioPremutoQui_ = false;
        if (mio)
            emit invio();
        return;
    }
    QLineEdit::keyReleaseEvent(e);
}

void CasellaRisposta::focusOutEvent(QFocusEvent *e)
{
    invioPremutoQui_ = false;
    QLineEdit::focusOutEvent(e);
}
