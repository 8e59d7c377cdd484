// The splash screen.
#include <QEvent>
#include <QFileInfo>
#include <QTimer>

#include "app/registroapp.h"
#include "registro/archivio.h"
#include "services/colorisuoni.h"
#include "services/lingua.h"
#include "services/schermata.h"
#include "services/stato.h"

class FormAvvio : public Schermata {
    Q_OBJECT
public:
    FormAvvio() : Schermata(QStringLiteral("FormAvvio"), QSize(10350, 7620), false)
    {
        ImpostaSfondo(QColor(0xC0, 0x00, 0xC0));
        const auto centro = Qt::AlignHCenter | Qt::AlignTop;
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
        connect(avvio, &QPushButton::clicked, this, [this] {
            // Opened by now, unless the pupil was quicker than the first picture.
            registro::Archivio *a = AvviaRegistro();
            // Without a class nobody is to be asked who plays: a guest, as ever.
            VaiA(a && !a->Classi().isEmpty() ? QStringLiteral("FormChiSei") : QStringLiteral("FormMenu"));
        });
        // The register is opened once the splash screen is on display, never
        // before: its library and the database's take their time after the
        // pupil already sees the program.
        Area()->installEventFilter(this);
    }

protected:
    void PrimaDellaLingua() override
    {
        // A missing settings file means no language: every text stays as designed.
        Stato().LinguaCorrente = LinguaImpostata();
        Stato().TestoGrande = TestoGrandeImpostato();
        Stato().Tastierino = TastierinoImpostato();
        Stato().LeggiAdAltaVoce = LetturaImpostata();
        ApplicaTraduzioniQt();
    }
    void Carica() override { ImpostaSfondo(ColoreCasuale()); }
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (o == Area() && e->type() == QEvent::Paint && !dipinta_) {
            dipinta_ = true;
            QTimer::singleShot(0, this, [] { AvviaRegistro(); });
        }
        return Schermata::eventFilter(o, e);
    }
    void Attiva() override
    {
        if (auto *b = qobject_cast<QWidget *>(Trova(QStringLiteral("BottoneAvvio"))))
            b->setFocus();
    }

private:
    bool dipinta_ = false;
};

REGISTRA_SCHERMATA(FormAvvio);

#include "formavvio.moc"
