// The main menu, with the language menu.
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QMenu>
#include <QPointer>
#include <optional>

#include "app/modulo1.h"
#include "app/registroapp.h"
#include "app/insegnante/ingresso.h"
#include "services/applicalingua.h"
#include "services/colorisuoni.h"
#include "services/frecce.h"
#include "services/lingua.h"
#include "services/modulo.h"
#include "services/piattaforma.h"
#include "services/schermata.h"
#include "services/stato.h"
#include "services/voce.h"

class FormMenu : public Schermata {
    Q_OBJECT
public:
    FormMenu() : Schermata(QStringLiteral("FormMenu"), QSize(9945, 6270), true)
    {
        ImpostaSfondo(QColor(0x80, 0x00, 0x80));
        const QFont f = Carattere(QStringLiteral("Arial"), 15.75);
        auto *grafici = NuovoBottone(nullptr, QStringLiteral("Command2"), -1, QRect(2640, 240, 4500, 1155),
                                     QStringLiteral("Esercizi con supporto grafico"), f);
        auto *numeri = NuovoBottone(nullptr, QStringLiteral("Command3"), -1, QRect(2640, 1560, 4500, 1155),
                                    QStringLiteral("Esercizi con solo numeri"), f);
        Check1 = new QCheckBox(Area());
        Check1->setText(QStringLiteral("Suoni attivati"));
        Check1->setFont(Carattere(QStringLiteral("Arial"), 12));
        Check1->setCursor(PuntatorePersonalizzato());
        Frecce::SegueDisplay(Check1);
        ImpostaTwip(Check1, QRect(3120, 3360, 3135, 375));
        Registra(Check1, QStringLiteral("Check1"));
        auto *esci = NuovoBottone(nullptr, QStringLiteral("Command1"), -1, QRect(2640, 4200, 4500, 1275),
                                  QStringLiteral("Esci"), f, QStringLiteral("esci"));
        esci->setIconSize(QSize(48, 48));

        // Who plays, and the way to say it is someone else: only when the
        // register has classes to choose from; otherwise the menu is as ever.
        registro::Archivio *registro = RegistroAperto();
        if (registro)
            AggiornaChiGioca(registro);
        if (registro && !registro->Classi().isEmpty()) {
            // Its text once the language is known (Carica).
            LabelAlunno = NuovaEtichetta(nullptr, QStringLiteral("LabelAlunno"), -1, QRect(240, 5595, 9465, 555), QString(),
                                         Carattere(QStringLiteral("Arial"), 12), Qt::AlignCenter);
            auto *cambia = NuovoBottone(nullptr, QStringLiteral("CambiaAlunno"), -1, QRect(7380, 1560, 2325, 1155),
                                        QStringLiteral("Cambia alunno"), f);
            connect(cambia, &QPushButton::clicked, this, [this] { VaiA(QStringLiteral("FormChiSei")); });
        }
        // For the teacher, in a corner the menu leaves free: the answers wait
        // on this computer until the school's server takes them again. Only
        // with a server, and only while it cannot be reached.
        if (registro && !registro->Collegato().Vuoto()) {
            SegnoServer = NuovaEtichetta(nullptr, QStringLiteral("SegnoServer"), -1, QRect(7380, 240, 2325, 375),
                                         QString(), Carattere(QStringLiteral("Arial"), 9),
                                         Qt::AlignRight | Qt::AlignTop);
            SegnoServer->hide();
            SeguiStatoServer(this, [this](registro::StatoServer) { MostraSegnoServer(); });
        }

        mnuLanguages = BarraMenu()->addMenu(QStringLiteral("Lingua"));
        Registra(mnuLanguages, QStringLiteral("mnuLanguages"));
        AggiungiVoce(0)->setText(QStringLiteral("mnuLanguage 0"));

        // The choices, in a menu of their own: an item on the bar itself shows no tick.
        mnuOpzioni = BarraMenu()->addMenu(QStringLiteral("Opzioni"));
        Registra(mnuOpzioni, QStringLiteral("mnuOpzioni"));
        const auto scelta = [this](const QString &nome, const QString &caption, auto cambia) {
            QAction *a = mnuOpzioni->addAction(caption);
            a->setCheckable(true);
            Registra(a, nome);
            connect(a, &QAction::toggled, this, cambia);
            return a;
        };
        // Fonts that follow the screen's size, for wide classroom displays.
        mnuTestoGrande = scelta(QStringLiteral("mnuTestoGrande"), QStringLiteral("Testo grande"),
                                [this](bool si) { SceltaTestoGrande(si); });
        mnuTastierino = scelta(QStringLiteral("mnuTastierino"), QStringLiteral("Tastierino"), [this](bool si) {
            if (Stato().Tastierino != si) {
                Stato().Tastierino = si;
                ScriviTastierinoImpostato(si);
                // Lingua and Opzioni become a finger's targets at once.
                RimisuraBarra();
            }
        });
        mnuLeggi = scelta(QStringLiteral("mnuLeggi"), QStringLiteral("Leggi ad alta voce"), [this](bool si) {
            if (Stato().LeggiAdAltaVoce != si) {
                Stato().LeggiAdAltaVoce = si;
                ScriviLetturaImpostata(si);
            }
            if (!localeVerificato_.isEmpty())
                AggiornaLeggi();
        });
        mnuRegistro = mnuOpzioni->addAction(QStringLiteral("Registro dell'insegnante\u2026"));
        Registra(mnuRegistro, QStringLiteral("mnuRegistro"));
        connect(mnuRegistro, &QAction::triggered, this, [this] { VistaInsegnante(); });
        // Whether a voice can be had is asked when the pupil opens the menu, not
        // at the start: the answer comes later, without waiting for the speech service.
        connect(mnuOpzioni, &QMenu::aboutToShow, this, [this] { VerificaLettura(); });

        connect(grafici, &QPushButton::clicked, this, [this] { VaiA(QStringLiteral("FormMenuGrafici")); });
        connect(numeri, &QPushButton::clicked, this, [this] { VaiA(QStringLiteral("FormMenuNumeri")); });
        connect(esci, &QPushButton::clicked, this, [] { ConfermaUscita(); });
        connect(Check1, &QCheckBox::clicked, this, [this] { Stato().SuoniAttivi = Check1->isChecked(); });
    }

    QCheckBox *Check1;
    QMenu *mnuLanguages;
    QMenu *mnuOpzioni;
    QAction *mnuTestoGrande;
    QAction *mnuTastierino;
    QAction *mnuLeggi;
    QAction *mnuRegistro;
    Etichetta *LabelAlunno = nullptr;
    Etichetta *SegnoServer = nullptr;
    // The position in this list is the index k that each entry hands to SceltaLingua, so entries
    // must stay in the order they were added.
    QList<QAction *> mnuLanguage;

    // The teacher may have renamed or removed the pupil who plays meanwhile:
    // a removed pupil's answers would go nowhere, so the program says it is a
    // guest who plays; a renamed one is shown by the new name.
    // In the language of the moment: it is no caption the language file gives.
    void MostraChiGioca()
    {
        if (LabelAlunno)
            LabelAlunno->setText(Stato().IdAlunno != 0 ? TestoRegistro(QStringLiteral("RegistroAlunno"))
                                                             .arg(Stato().Alunno, Stato().Classe)
                                                       : TestoRegistro(QStringLiteral("RegistroOspite")));
    }

    void MostraSegnoServer()
    {
        if (!SegnoServer)
            return;
        SegnoServer->setText(TestoRegistro(QStringLiteral("RegistroNonInLinea")));
        SegnoServer->setVisible(StatoServerAperto() == registro::StatoServer::NonInLinea);
    }

    static void AggiornaChiGioca(registro::Archivio *a)
    {
        if (Stato().IdAlunno == 0) {
            // A guest, whatever was chosen before: nothing is kept.
            if (registro::DestinazioneAttuale() == a) {
                a->ScegliAlunno(0);
                registro::ImpostaDestinazione(nullptr);
            }
            return;
        }
        for (const registro::Alunno &al : a->Alunni(Stato().IdClasse))
            if (al.id == Stato().IdAlunno) {
                Stato().Alunno = al.nome;
                for (const registro::Classe &c : a->Classi())
                    if (c.id == al.classe)
                        Stato().Classe = c.nome;
                return;
            }
        // Removed meanwhile.
        GiocaOspite();
    }

    // The teacher's view, from its own library: Qt's charts are loaded only
    // now. The menu goes first (one screen on display at a time) and a new one
    // comes back when the view closes.
    void VistaInsegnante()
    {
        registro::Archivio *a = RegistroAperto();
        const auto avvisa = [](const QString &testo) {
            Piattaforma::MostraMessaggio(testo, Piattaforma::TitoloApplicazione, Piattaforma::Icona::Informazione,
                                         Piattaforma::Bottoni::Ok);
        };
        if (!a) {
            avvisa(TestoRegistro(QStringLiteral("RegistroChiuso")));
            return;
        }
        using Vista = decltype(&virgolati_vista_insegnante);
        QString mancante;
        const auto vista = FunzioneDelModulo<Vista>("virgolati_insegnante", "virgolati_vista_insegnante", &mancante);
        if (!vista) {
            qWarning("VIRGOLATI: the teacher's view is not available: %s", qPrintable(mancante));
            avvisa(TestoRegistro(QStringLiteral("RegistroSenzaVista")).arg(mancante));
            return;
        }
        VaiA(static_cast<Schermata *>(nullptr));
        vista(
            a,
            [] {
                if (Schermata *menu = CreaSchermata(QStringLiteral("FormMenu")))
                    menu->Apri();
            },
            &ApriPerAlunno);
    }

    // Gives each usable language file an entry, in name order regardless of case, then ticks the
    // saved language. With no usable file it shows a message and returns, leaving entries and
    // LinguaCorrente as they were.
    void MLSFillMenuLanguages()
    {
        QDir cartella(Piattaforma::CartellaProgramma());
        // Only what can be opened and remembered by its exact name: the language
        // is opened as its name followed by ".lng", so "X.LNG" could never be.
        QStringList file;
        for (const QString &f : cartella.entryList({QStringLiteral("*.lng")}, QDir::Files | QDir::CaseSensitive,
                                                   QDir::Name | QDir::IgnoreCase))
            if (LinguaApribile(f.left(f.size() - 4)))
                file << f;
        if (file.isEmpty()) {
            Piattaforma::MostraMessaggio(QStringLiteral("Non è presente alcun file di linguaggio!"),
                                         Piattaforma::TitoloApplicazione,
                                         Piattaforma::Icona::Nessuna, Piattaforma::Bottoni::Ok);
            return;
        }
        for (int k = 0; k < file.size(); ++k) {
            QAction *voce = k < mnuLanguage.size() ? mnuLanguage[k] : AggiungiVoce(k);
            voce->setVisible(true);
            // The 4 is the length of ".lng": "Italiano.lng" has 12 characters and leaves the first
            // 8, "Italiano". This text is later compared with the saved language and saved in its
            // turn, so it must remain the bare file name.
            voce->setText(file[k].left(file[k].size() - 4));
        }
        Stato().LinguaCorrente = LinguaImpostata();
        for (QAction *voce : std::as_const(mnuLanguage)) {
            // The comparison is exact, upper and lower case included; a saved language without an
            // entry leaves the menu with no tick from this loop.
            if (voce->text() == Stato().LinguaCorrente) {
                // setChecked does not emit triggered, so SceltaLingua does not run and the setting
                // is not written again.
                voce->setChecked(true);
                break;
            }
        }
    }

    void SceltaLingua(int indice)
    {
        for (QAction *voce : std::as_const(mnuLanguage))
            voce->setChecked(false);
        mnuLanguage[indice]->setChecked(true);
        Stato().LinguaCorrente = mnuLanguage[indice]->text();
        ApplicaTraduzioniQt();
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *s = qobject_cast<Schermata *>(w); s && !s->Chiusa())
                ApplicaLingua(s);
        ScriviLinguaImpostata(mnuLanguage[indice]->text());
        MostraChiGioca();
        MostraSegnoServer();
        // Another language wants a voice of its own.
        localeVerificato_.clear();
    }

    // Disables "Leggi ad alta voce" when no voice of the language can be had.
    void VerificaLettura()
    {
        const QString locale = Voce::LocaleVoce();
        if (locale == localeVerificato_)
            return;
        localeVerificato_ = locale;
        esitoVoce_.reset();
        AggiornaLeggi();
        Piattaforma::VerificaVoce(locale, [menu = QPointer<FormMenu>(this),
                                           locale](const Piattaforma::VoceMancante &mancante) {
            if (!menu || menu->localeVerificato_ != locale)
                return;
            menu->esitoVoce_ = mancante;
            menu->AggiornaLeggi();
        });
    }

    // "Leggi ad alta voce" can be ticked only once a voice is known to answer
    // (a service that hangs never makes it so); once ticked it can always be
    // taken off. Disabled, its tool tip says why.
    void AggiornaLeggi()
    {
        const bool pronta = esitoVoce_ && !esitoVoce_->Manca();
        mnuLeggi->setEnabled(pronta || mnuLeggi->isChecked());
        ImpostaToolTip(mnuLeggi, pronta ? QString() : PercheSenzaVoce(esitoVoce_));
        mnuOpzioni->setToolTipsVisible(!pronta);
    }

    static QString PercheSenzaVoce(const std::optional<Piattaforma::VoceMancante> &esito)
    {
        using Piattaforma::VoceMancante;
        if (!esito)
            return QStringLiteral("Ricerca del servizio di sintesi vocale in corso.");
        // "a, b e c"
        QStringList p = esito->pacchetti.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        const QString ultimo = p.isEmpty() ? QString() : p.takeLast();
        const QString pacchetti = p.isEmpty() ? ultimo : p.join(QStringLiteral(", ")) + QStringLiteral(" e ") + ultimo;
        switch (esito->causa) {
        case VoceMancante::Nessuna: break;
        case VoceMancante::Servizio:
            return QStringLiteral("Manca il servizio di sintesi vocale: per leggere ad alta voce installa i "
                                  "pacchetti Debian %1.").arg(pacchetti);
        case VoceMancante::Lingua:
            return QStringLiteral("Il servizio di sintesi vocale non ha una voce per la lingua scelta: installa i "
                                  "pacchetti Debian %1.").arg(pacchetti);
        case VoceMancante::NonRisponde:
            return QStringLiteral("Il servizio di sintesi vocale (speech-dispatcher) non risponde: la lettura ad "
                                  "alta voce non si può usare finché non si riavvia il programma.");
        }
        return {};
    }

    void SceltaTestoGrande(bool si)
    {
        // Also reached when PrimaDellaLingua sets the tick; the value then equals Stato(), and
        // neither the writing nor the new layout is needed.
        if (Stato().TestoGrande == si)
            return;
        Stato().TestoGrande = si;
        ScriviTestoGrandeImpostato(si);
        RidisponiControlli();
    }

protected:
    void PrimaDellaLingua() override
    {
        MLSFillMenuLanguages();
        mnuTestoGrande->setChecked(Stato().TestoGrande);
        mnuTastierino->setChecked(Stato().Tastierino);
        mnuLeggi->setChecked(Stato().LeggiAdAltaVoce);
    }
    void Carica() override
    {
        Stato().ContaEsatti = 0;
        Stato().ContaErrati = 0;
        Check1->setChecked(Stato().SuoniAttivi);
        MostraChiGioca();
        MostraSegnoServer();
        ImpostaSfondo(ColoreCasuale());
        ImpostaColoreSfondo(Check1, Sfondo());
    }
    void Attiva() override
    {
        if (auto *b = qobject_cast<QWidget *>(Trova(QStringLiteral("Command2"))))
            b->setFocus();
    }

private:
    QString localeVerificato_;
    std::optional<Piattaforma::VoceMancante> esitoVoce_;   // the check's answer, once it came

    // Requires k to equal the length of mnuLanguage, because the entry is appended and its click
    // calls SceltaLingua(k). With three files and one entry present, k = 0 is reused while 1 and 2
    // are added, each at its own position.
    QAction *AggiungiVoce(int k)
    {
        QAction *voce = mnuLanguages->addAction(QString());
        voce->setCheckable(true);
        Registra(voce, QStringLiteral("mnuLanguage"), k);
        mnuLanguage.append(voce);
        connect(voce, &QAction::triggered, this, [this, k] { SceltaLingua(k); });
        return voce;
    }
};

REGISTRA_SCHERMATA(FormMenu);

#include "formmenu.moc"
