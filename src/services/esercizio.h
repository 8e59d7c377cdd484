#pragma once
// The frame every exercise screen stands on: the score panel, "avanti", the
// three menus, the scoring of an answer and the typed-answer check.
#include <QAction>
#include <QPoint>
#include <QPointer>

#include "registro/risposta.h"
#include "services/controlli.h"
#include "services/numero.h"
#include "services/schermata.h"

struct AspettoEsercizio {
    QString menuRitorno;               // the group menu Esci goes back to
    bool pannelloAlto = true;          // tall or wide score panel
    QPoint pannello;                   // its place, in twips
    QPoint avanti;                     // place of BottoneAvanti, in twips
    bool avantiNascosto = false;       // designed hidden, shown by the screen
    QString nomeEsci = QStringLiteral("mnuEsci");
    int spaziAzzera = 8;               // trailing blanks of the menu captions
    int spaziInformazioni = 10;
    bool bordoSottile = false;
    bool avantiPrendeFuoco = true;     // focus on avanti after a correct answer
};

class SchermataEsercizio : public Schermata {
    Q_OBJECT
public:
    SchermataEsercizio(const QString &nome, QSize disegno, const AspettoEsercizio &aspetto);

    // The screen's own exercise generator.
    virtual void GeneraEsercizio() = 0;
    // Checks the typed answer of Casella() against ValoreAtteso(); screens with
    // other answers override it.
    virtual void VerificaRisposta();
    virtual NumeroFisso ValoreAtteso() const;

    // A scored answer: counted, shown, and kept in the register with the answer
    // as the pupil gave it; by default the text of Casella() as typed.
    void SegnaEsatto();
    void SegnaEsatto(const QString &data);
    void SegnaErrato();
    void SegnaErrato(const QString &data);
    void AzzeraConteggio();

    // What the register keeps of the exercise on screen, in words a teacher
    // reads: the exercise as the pupil sees it ("0,35 + 0,4", "Colora 0,56"),
    // and the answer expected, by default ValoreAtteso() as the program writes
    // numbers.
    virtual QString DomandaRegistro() const = 0;
    virtual QString AttesaRegistro() const;
    void Esci();

    // What the pupil is asked to do, in the current language.
    QString Istruzione() const;
    // "Aiuto" and F1: the instruction in a box, and read aloud.
    void MostraAiuto();
    // Reads aloud the instruction, briefly, and the exercise on screen; the
    // rest of the instruction follows the first exercise of the screen.
    void LeggiEsercizio();
    // The first sentences of the instruction (the one the screen shows, if it
    // shows one) that are said within a few seconds; the others go to resto.
    QString IstruzioneBreve(QString *resto = nullptr) const;
    // How many words the brief instruction may take when said: about 7 s at
    // the voice's normal rate, so that the exercise starts within 8.
    static constexpr int ParoleIstruzioneBreve = 18;

    // The score panel's controls and the frame's buttons and menus.
    QWidget *PicturesattiErrati = nullptr;
    QLabel *ComandoIconaSi = nullptr;
    QLabel *ComandoIconaNo = nullptr;
    Etichetta *Label1Punteggio = nullptr;
    Etichetta *Label2Punteggio = nullptr;
    Etichetta *EtichettaEsatti = nullptr;
    Etichetta *EtichettaErrati = nullptr;
    Bottone *BottoneAvanti = nullptr;
    QAction *MenuAzzera = nullptr;
    QAction *MenuInformazioni = nullptr;
    QAction *mnuEsci = nullptr;
    QAction *mnuAiuto = nullptr;
    // The screen's instruction, where the screen has a box of its own for it.
    Etichetta *EtichettaIstruzione = nullptr;

    CasellaRisposta *Casella() const { return casella_; }

protected:
    void CasellaCreata(CasellaRisposta *c) override;
    // What is read of a new exercise after the instruction: by default what the
    // screen shows but the score panel, "avanti" and the instruction it shows.
    virtual QString TestoEsercizio() const;
    // What TestoEsercizio leaves out, and the texts it does not say again.
    QList<const QWidget *> NonLetti() const;
    QString GiaDetto() const;
    // The label in which the screen shows its own instruction: said in place
    // of the built-in one when a new exercise is read.
    void MostraIstruzioneIn(QLabel *etichetta) { istruzioneMostrata_ = etichetta; }
    // Says what the screen tells of an answer, after the answer just typed
    // when Enter confirmed one.
    void DiEsito(const QString &frase);
    // The message a scored answer brings up, said after its verdict.
    QString messaggioEsito_;
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

    // The score panel and "avanti"; screens call it where their collection order
    // wants them (usually last).
    void CreaCornice();

    // A box that shows the screen's instruction, in the current language, for
    // a screen whose exercise does not say what to do.
    void CreaIstruzione(const QRect &twip, double punti = 9.75);
    void PrimaDellaLingua() override;

    // GeneraEsercizio, and the time the new exercise is shown from.
    void NuovoEsercizio();
    // That time, for an exercise a screen makes other than by GeneraEsercizio.
    void EsercizioMostrato();
    // The syntax check of a typed answer (trimming it in place): an answer it
    // refuses is kept as refused, with its message's key.
    bool SintassiAccettata(QString &testo);

    // The first steps of a new typed exercise: background, avanti off, box on.
    void IniziaEsercizio();
    // The last: clear the box and give it the focus.
    void AttendiRisposta();
    // Both score labels "0".
    void AzzeraEtichette();
    // The first exercise of a screen that makes it in one go: the counts to 0
    // where the screen zeroes them, both score labels "0", GeneraEsercizio.
    void PrimoEsercizio(bool azzeraConteggi);
    // What a correct answer disables, and where the focus goes.
    virtual void BloccaRisposta();
    // The click on avanti; by default a new exercise.
    virtual void Avanti();

    AspettoEsercizio aspetto_;
    CasellaRisposta *casella_ = nullptr;
    // The yes or the no face alone, and its verdict said: a step on the way
    // that counts nothing.
    void MostraFaccia(bool esatto);
    // The face, the count, its label and (unless told not to) the sound of a
    // right or wrong answer; the answer given goes to the register.
    void Segna(bool esatto, const QString &data, bool suono = true);
    // The answer to the register and nothing else: no face, no count, no sound,
    // nothing said. A test marks itself, and tells the pupil nothing.
    void RegistraSoltanto(bool esatto, const QString &data);

private:
    // One answer to the register, when a pupil plays; nothing is made for a guest.
    void RegistraRisposta(registro::Esito esito, const QString &data, const QString &messaggio = QString());
    QString TestoCasella() const;

    qint16 tipo_ = 0;                // the exercise the screen was opened for
    qint64 mostrato_ = 0;            // when the exercise on screen appeared (Adesso)
    bool mostrata_ = false;
    bool generando_ = false;         // the first exercise is being made
    bool primoLetto_ = false;
    bool istruzioneIntera_ = false;   // the whole instruction has been said once
    QPointer<QLabel> istruzioneMostrata_;
    // The answer just confirmed with Enter, said with the verdict that follows
    // or, when none does, on its own.
    QString rispostaScritta_;
    bool rispostaDaDire_ = false;
};
