#pragma once
// The record of state shared by every screen, alive as long as the program.
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <array>
#include <memory>

#include "services/numero.h"

class clsResize;

struct StatoCondiviso {
    QString LinguaCorrente;
    bool SuoniAttivi = false;
    qint16 ContaEsatti = 0;
    qint16 ContaErrati = 0;
    qint16 TipoEsercizio = 0;
    NumeroFisso RispostaEsatta;
    bool NumeroValido = false;
    QString MessaggioUscita;
    std::unique_ptr<clsResize> Ridimensionatore;
    std::array<QString, 7> EtichetteOrdini;
    // "Testo grande": fonts follow the screen's scale (remembered in the settings file).
    bool TestoGrande = false;
    // "Tastierino": the on-screen keypad beside typed answers (remembered too).
    bool Tastierino = false;
    // "Leggi ad alta voce": exercises and answers read aloud (remembered too).
    bool LeggiAdAltaVoce = false;
    // Who plays, chosen on "Chi sei?": the pupil's register id, name and
    // class (0 and empty: a guest, whose answers are kept nowhere).
    qint64 IdAlunno = 0;
    qint64 IdClasse = 0;
    QString Alunno;
    QString Classe;
};

StatoCondiviso &Stato();

// Resets the record to its start values (tests start each case from here).
void AzzeraStato();

// Raise a count by one; it stops at the largest 16-bit value.
void Incrementa(qint16 &conta);
