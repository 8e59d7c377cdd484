#pragma once
// The two "colour the grid" screens: the pupil colours squares with buttons and
// confirms; the answer is the count of coloured hundredths.
#include "services/esercizio.h"

class SchermataColora : public SchermataEsercizio {
    Q_OBJECT
public:
    using SchermataEsercizio::SchermataEsercizio;

    // "Conferma": the coloured hundredths against RispostaEsatta, a whole count here.
    void VerificaRisposta() override;
    // The number to colour, and the number the coloured squares make.
    QString AttesaRegistro() const override;

    Bottone *BottoneRicomincia = nullptr;
    Bottone *BottoneConferma = nullptr;

protected:
    // Hundredths coloured so far, units counted as 100.
    virtual int ColoratiInCentesimi() const = 0;
    // "Ricomincia": nothing coloured, every square white.
    virtual void Ricomincia() = 0;
    // The button that has the focus when an exercise starts.
    virtual QWidget *PrimoBottone() const = 0;

    void CreaBottoniRisposta(QPoint ricomincia, QPoint conferma);
    // A colouring button: its colour as background, the custom pointer.
    Bottone *NuovoBottoneColore(const QString &nome, const QRect &twip, const QString &caption, const QFont &font,
                                const QColor &colore);
    // The last step of a new exercise.
    void AttendiColorazione();

    // A solved exercise: only "avanti" leads on, the colouring buttons still paint.
    void BloccaRisposta() override;
    void Avanti() override;

private:
    static QString InCentesimi(qint64 centesimi);
};
