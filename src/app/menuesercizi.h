#pragma once
// The two menus of exercises: a button per exercise, the sound switch and the
// way back to the main menu.
#include <QCheckBox>
#include <vector>

#include "services/schermata.h"

struct VoceMenu {
    const char *controllo;
    const char *caption;
    int left;
    int top;
    const char *schermata;
    int tipoEsercizio;   // 0 when the screen serves one exercise only
};

// With reading aloud on, a button of the screen says its accessible name (its
// caption, when it has none) as the pointer or the focus comes onto it: a
// screen of large buttons calls it from its event filter.
void DiBottoneRaggiunto(const Schermata &s, QObject *o, QEvent *e);

// A menu's entries, known to the teacher's view by their captions. Returns true
// (for a static initialiser).
bool RegistraVociMenu(const std::vector<VoceMenu> &voci);
// The caption, blanks collapsed, of the menu entry that opens the screen for
// the exercise ("Aggiungi un'unità" for Form10, 3); empty when none does.
QString TitoloEsercizio(const QString &schermata, int tipo);

class MenuEsercizi : public Schermata {
    Q_OBJECT
public:
    MenuEsercizi(const QString &nome, QSize disegno, QSize bottone, const std::vector<VoceMenu> &voci,
                 QPoint check, QPoint torna);
    QCheckBox *Check1 = nullptr;

protected:
    void Carica() override;
    void Attiva() override;
    bool eventFilter(QObject *o, QEvent *e) override;
};
