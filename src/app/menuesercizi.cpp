/*
 * Builds a menu screen from a table of entries, giving each entry a button that stores its
 * exercise type in the shared state and moves to its screen. Loading the screen resets the score
 * counters and picks a new background, and activating it focuses a button. An event filter on the
 * buttons feeds the reading aloud. Separately, menu tables register themselves in a list, which is
 * searched to turn a screen and type back into a caption.
 */
#include "app/menuesercizi.h"

#include <QEvent>

#include "services/colorisuoni.h"
#include "services/frecce.h"
#include "services/stato.h"
#include "services/voce.h"

MenuEsercizi::MenuEsercizi(const QString &nome, QSize disegno, QSize bottone, const std::vector<VoceMenu> &voci,
                           QPoint check, QPoint torna)
    : Schermata(nome, disegno, false)
{
    ImpostaSfondo(QColor(0x80, 0x00, 0x80));
    const QFont f = Carattere(QStringLiteral("Arial"), 14.25);
    for (const VoceMenu &v : voci) {
        auto *b = NuovoBottone(nullptr, QString::fromLatin1(v.controllo), -1,
                               QRect(v.left, v.top, bottone.width(), bottone.height()),
                               QString::fromUtf8(v.caption), f);
        const QString schermata = QString::fromLatin1(v.schermata);
        // Screens not built yet keep their place, disabled.
        b->setEnabled(EsisteSchermata(schermata));
        const int tipo = v.tipoEsercizio;
        // Screen name and type are captured by value, so the click needs nothing from the table.
        // The type is stored before VaiA, ready for the screen that opens; an entry with 0 leaves
        // the previous type as it was.
        connect(b, &QPushButton::clicked, this, [this, schermata, tipo] {
            if (tipo != 0)
                Stato().TipoEsercizio = static_cast<qint16>(tipo);
            VaiA(schermata);
        });
    }
    Check1 = new QCheckBox(Area());
    Check1->setText(QStringLiteral("Suoni attivati"));
    Check1->setFont(Carattere(QStringLiteral("Arial"), 12));
    Check1->setCursor(PuntatorePersonalizzato());
    Frecce::SegueDisplay(Check1);
    ImpostaTwip(Check1, QRect(check, QSize(bottone.width(), 375)));
    Registra(Check1, QStringLiteral("Check1"));
    // clicked comes from the user's action and not from setChecked, so Carica can set the box
    // without writing the state back.
    connect(Check1, &QCheckBox::clicked, this, [this] { Stato().SuoniAttivi = Check1->isChecked(); });
    auto *torna1 = NuovoBottone(nullptr, QStringLiteral("Command1"), -1, QRect(torna, bottone),
                                QStringLiteral("Torna al menù principale"), f);
    connect(torna1, &QPushButton::clicked, this, [this] { VaiA(QStringLiteral("FormMenu")); });
    // With reading aloud on, a button says its caption when the pointer comes
    // onto it or the focus does.
    for (const Controllo &c : Controlli())
        if (auto *b = qobject_cast<QAbstractButton *>(c.oggetto.data()))
            b->installEventFilter(this);
}

void DiBottoneRaggiunto(const Schermata &s, QObject *o, QEvent *e)
{
    if ((e->type() == QEvent::Enter || e->type() == QEvent::FocusIn) && Stato().LeggiAdAltaVoce && !s.Chiusa())
        if (auto *b = qobject_cast<QAbstractButton *>(o); b && b->isVisible())
            Voce::Leggi(b->accessibleName().isEmpty() ? b->text().simplified() : b->accessibleName());
}

bool MenuEsercizi::eventFilter(QObject *o, QEvent *e)
{
    DiBottoneRaggiunto(*this, o, e);
    return Schermata::eventFilter(o, e);
}

void MenuEsercizi::Carica()
{
    Stato().ContaEsatti = 0;
    Stato().ContaErrati = 0;
    Check1->setChecked(Stato().SuoniAttivi);
    ImpostaSfondo(ColoreCasuale());
    ImpostaColoreSfondo(Check1, Sfondo());
}

void MenuEsercizi::Attiva()
{
    // The cast passes over Check1, which is no QPushButton, and disabled buttons are skipped
    // because they cannot take the focus.
    for (const Controllo &c : Controlli())
        if (auto *b = qobject_cast<QPushButton *>(c.oggetto); b && b->isEnabled()) {
            b->setFocus();
            break;
        }
}

namespace {
std::vector<const std::vector<VoceMenu> *> &MenuRegistrati()
{
    // Built on the first call, so menus registered by static initialisers find it ready whatever
    // order the files are initialised in.
    static std::vector<const std::vector<VoceMenu> *> menu;
    return menu;
}
}  // namespace

bool RegistraVociMenu(const std::vector<VoceMenu> &voci)
{
    // Only the address is kept: the table must live as long as titles are looked up.
    MenuRegistrati().push_back(&voci);
    return true;
}

QString TitoloEsercizio(const QString &schermata, int tipo)
{
    // Screen and type must both match, and the first match in order of registration wins.
    for (const auto *voci : MenuRegistrati())
        for (const VoceMenu &v : *voci)
            if (schermata == QLatin1String(v.schermata) && tipo == v.tipoEsercizio)
                return QString::fromUtf8(v.caption).simplified();
    return {};
}
