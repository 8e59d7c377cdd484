#pragma once
// A screen of the program: a frameless top-level window designed in twips, whose
// controls form one ordered collection (for the language and the scaler).
#include <QList>
#include <QMenuBar>
#include <QPointer>
#include <QWidget>

#include "services/controlli.h"
#include "services/elencocontrolli.h"

class QAction;
class QFrame;

class Schermata : public QWidget, public ElencoControlli {
    Q_OBJECT
public:
    // disegno: the designed inner size in twips (below the menu bar, if any).
    Schermata(const QString &nome, QSize disegno, bool conMenu, bool bordoSottile = false);
    ~Schermata() override;

    QString Nome() const override { return objectName(); }
    QSize Disegno() const { return disegno_; }
    int Bordo() const { return bordo_; }
    QWidget *Finestra() override { return this; }
    QWidget *Area() const override { return area_; }
    QMenuBar *BarraMenu() const { return barra_; }

    const QList<Controllo> &Controlli() const override { return controlli_; }
    void Registra(QObject *o, const QString &nome, int indice = -1);
    QObject *Trova(const QString &nome, int indice = -1) const;

    // The inner size in twips: the area below the menu bar.
    QSize Interno() const override;
    // The design fills what the area leaves free of these margins (pixels): a
    // keypad docked to an edge keeps its band for itself.
    void RiservaMargini(const QMargins &pixel);
    QMargins MarginiRiservati() const { return riservati_; }
    QRect SpazioDisegno() const override;
    // From designed twips of the area to the pixels they are shown at now, and
    // the factor the design is scaled by.
    QRect DaDisegno(const QRect &twip) const;
    double Scala() const;

    void ImpostaSfondo(const QColor &c);
    QColor Sfondo() const;

    // Loads the screen (language, scaler, own load steps), shows it and lets it
    // take the whole display; then runs the own activate steps.
    void Apri();
    // Shows the next screen, then closes and destroys this one.
    void VaiA(Schermata *prossima);
    void VaiA(const QString &nomeSchermata);
    bool Chiusa() const { return chiusa_; }

    // Builders that register the control under its designed name.
    Etichetta *NuovaEtichetta(QWidget *genitore, const QString &nome, int indice, const QRect &twip,
                              const QString &caption, const QFont &font,
                              Qt::Alignment allineamento = Qt::AlignLeft | Qt::AlignTop);
    Bottone *NuovoBottone(QWidget *genitore, const QString &nome, int indice, const QRect &twip,
                          const QString &caption, const QFont &font, const QString &immagine = QString());
    CasellaRisposta *NuovaCasella(QWidget *genitore, const QString &nome, int indice, const QRect &twip,
                                  int lunghezzaMassima, const QFont &font, CasellaRisposta::Invio quando,
                                  bool principale = true);
    Forma *NuovaForma(QWidget *genitore, const QString &nome, int indice, const QRect &twip, Forma::Tipo tipo,
                      const QColor &riempimento);
    QFrame *NuovoRiquadro(QWidget *genitore, const QString &nome, int indice, const QRect &twip,
                          const QColor &sfondo);

    // Places the window (pixels) and lays out the menu bar and the area at once,
    // without waiting for the window system to report the new size.
    void ImpostaGeometria(const QRect &pixel) override;
    // Scales the controls to the present size; once the screen has been
    // activated, its own layout steps follow (DopoRidimensionamento).
    void RidisponiControlli();
    // The menu bar and its menus measured again, and the area laid out below
    // it: the keypad, switched on or off, makes their items a finger's size or not.
    void RimisuraBarra();

signals:
    // The controls have been laid out again (after the screen's own steps).
    void ControlliRidisposti();
public:

protected:
    virtual void PrimaDellaLingua() {}
    virtual void Carica() {}
    virtual void Attiva() {}
    // Layout a screen computes from its scaled controls (beads, ticks, a box
    // that follows a label): the scaler alone would put them back where designed.
    virtual void DopoRidimensionamento() {}
    // The answer box of an exercise screen, made by NuovaCasella.
    virtual void CasellaCreata(CasellaRisposta *) {}
    void resizeEvent(QResizeEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void paintEvent(QPaintEvent *e) override;

private:
    void DisponiArea(QSize esterno);
    void RiprendiSpazioTesti();
    void AdattaBarra();

    QSize disegno_;
    QSize interno_;
    QMargins riservati_;
    int bordo_ = 0;   // the thin frame's width in pixels, 0 without one
    QWidget *area_ = nullptr;
    QMenuBar *barra_ = nullptr;
    QList<Controllo> controlli_;
    bool chiusa_ = false;
    bool attivata_ = false;
};

// Screens by name, so that menus open what is built and nothing else.
using FabbricaSchermata = Schermata *(*)();
bool RegistraSchermata(const char *nome, FabbricaSchermata f);
Schermata *CreaSchermata(const QString &nome);
bool EsisteSchermata(const QString &nome);
QStringList SchermateRegistrate();

#define REGISTRA_SCHERMATA(Classe)                                                                 \
    static const bool registrata_##Classe = RegistraSchermata(#Classe, []() -> Schermata * { return new Classe; })
