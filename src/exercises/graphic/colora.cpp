/*
 * Handles the answer side of the colouring screens: a derived screen counts the coloured squares,
 * and this class compares that count with the expected one and marks it. Both numbers are whole
 * hundredths and become decimal text only for display and the register. BloccaRisposta and Avanti
 * form a pair, the first disabling the confirm and restart buttons and the second enabling them
 * again.
 */
#include "exercises/graphic/colora.h"

#include "services/stato.h"

void SchermataColora::CreaBottoniRisposta(QPoint ricomincia, QPoint conferma)
{
    const QFont f = Carattere(QStringLiteral("Arial"), 14.25);
    BottoneRicomincia = NuovoBottone(nullptr, QStringLiteral("BottoneRicomincia"), -1,
                                     QRect(ricomincia, QSize(1905, 1110)), QStringLiteral("Ricomincia"), f,
                                     QStringLiteral("ricomincia"));
    BottoneConferma = NuovoBottone(nullptr, QStringLiteral("BottoneConferma"), -1, QRect(conferma, QSize(1905, 990)),
                                   QStringLiteral("Conferma"), f, QStringLiteral("conferma"));
    connect(BottoneRicomincia, &QPushButton::clicked, this, [this] { Ricomincia(); });
    connect(BottoneConferma, &QPushButton::clicked, this, [this] { VerificaRisposta(); });
}

Bottone *SchermataColora::NuovoBottoneColore(const QString &nome, const QRect &twip, const QString &caption,
                                             const QFont &font, const QColor &colore)
{
    Bottone *b = NuovoBottone(nullptr, nome, -1, twip, caption, font);
    ImpostaColoreSfondo(b, colore);
    return b;
}

void SchermataColora::VerificaRisposta()
{
    // The button's enabled state doubles as the lock: once BloccaRisposta has disabled it, a
    // further call marks nothing.
    if (!BottoneConferma->isEnabled())
        return;
    const QString colorato = InCentesimi(ColoratiInCentesimi());
    // 235 coloured hundredths are compared as the whole number 235, although the text passed on
    // reads 2,35.
    if (NumeroFisso::Intero(ColoratiInCentesimi()) == Stato().RispostaEsatta)
        SegnaEsatto(colorato);
    else
        SegnaErrato(colorato);
}

QString SchermataColora::InCentesimi(qint64 centesimi)
{
    const NumeroFisso v = NumeroFisso::Frazione(centesimi, 100);
    return Formatta(v, v.Intero() ? QStringLiteral("0") : QStringLiteral("0.##"));
}

// RispostaEsatta counts the hundredths to colour.
QString SchermataColora::AttesaRegistro() const
{
    // The field holds ten-thousandths: an expected 235 is stored as 2350000, and the division
    // brings back 235.
    return InCentesimi(Stato().RispostaEsatta.diecimillesimi / 10000);
}

void SchermataColora::BloccaRisposta()
{
    SchermataEsercizio::BloccaRisposta();
    BottoneConferma->setEnabled(false);
    BottoneRicomincia->setEnabled(false);
}

void SchermataColora::Avanti()
{
    NuovoEsercizio();
    BottoneRicomincia->setEnabled(true);
    BottoneConferma->setEnabled(true);
}

void SchermataColora::AttendiColorazione()
{
    // Disabling a focused "avanti" would leave the focus wherever the chain
    // happens to go: start every exercise on the first colouring button.
    if (QWidget *b = PrimoBottone())
        b->setFocus();
}
