// The splash screen.
#include <QFileInfo>

#include "services/colorisuoni.h"
#include "services/lingua.h"
#include "services/schermata.h"
#include "services/stato.h"

// Shows the opening screen and loads the saved settings into Stato(). The constructor lays out the
// labels and the start button, whose click goes to FormMenu. PrimaDellaLingua fills Stato() with
// the language and three options; FormMenu takes its ticks for those options from there without
// loading them itself.
class FormAvvio : public Schermata {
    Q_OBJECT
public:
    FormAvvio() : Schermata(QStringLiteral("FormAvvio"), QSize(10350, 7620), false)
    {
        ImpostaSfondo(QColor(0xC0, 0x00, 0xC0));
        const auto centro = Qt::AlignHCenter | Qt::AlignTop;
        // Two labels share the name Label2 and are told apart by index, 1 here and 0 below; the
        // controls with a name of their own pass -1.
        NuovaEtichetta(nullptr, QStringLiteral("Label2"), 1, QRect(3240, 360, 4935, 855),
                       QStringLiteral("Esercitazioni matematiche"), Carattere(QStringLiteral("Comic Sans MS"), 18), centro);
        NuovaEtichetta(nullptr, QStringLiteral("Label2"), 0, QRect(600, 840, 9255, 4455),
                       QStringLiteral("Numeri virgolati"), Carattere(QStringLiteral("Comic Sans MS"), 72),
                       Qt::AlignCenter);
        NuovaEtichetta(nullptr, QStringLiteral("Label1"), -1, QRect(240, 6000, 2775, 855),
                       QStringLiteral("Dicembre 2026"), Carattere(QStringLiteral("Comic Sans MS"), 14.25), centro);
        auto *avvio = NuovoBottone(nullptr, QStringLiteral("BottoneAvvio"), -1, QRect(3360, 5520, 4110, 1515),
                                   QStringLiteral("Avvio"), Carattere(QStringLiteral("Comic Sans MS"), 18),
                                   QStringLiteral("avvio"));
        avvio->setIconSize(QSize(48, 48));
        connect(avvio, &QPushButton::clicked, this, [this] { VaiA(QStringLiteral("FormMenu")); });
    }

protected:
    void PrimaDellaLingua() override
    {
        // A missing settings file means no language: every text stays as designed.
        Stato().LinguaCorrente = LinguaImpostata();
        Stato().TestoGrande = TestoGrandeImpostato();
        Stato().Tastierino = TastierinoImpostato();
        Stato().LeggiAdAltaVoce = LetturaImpostata();
        // Comes after LinguaCorrente is set, the same order as in FormMenu::SceltaLingua.
        ApplicaTraduzioniQt();
    }
    void Carica() override { ImpostaSfondo(ColoreCasuale()); }
    void Attiva() override
    {
        // If Trova gives null or an object that is no widget, the cast gives null and the focus
        // stays where it is.
        if (auto *b = qobject_cast<QWidget *>(Trova(QStringLiteral("BottoneAvvio"))))
            b->setFocus();
    }
};

REGISTRA_SCHERMATA(FormAvvio);

#include "formavvio.moc"
