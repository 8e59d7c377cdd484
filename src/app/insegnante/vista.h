#pragma once
// The teacher's view of the register: the password first, then the class at a
// glance, one pupil, one screen, the classes and pupils, and the exports. A
// tool of tables and charts, laid out by Qt's layouts over the whole display.
#include <QColor>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

#include "registro/consultazioni.h"
#include "registro/diagnosi.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStackedWidget;
class QTabWidget;
class QTableWidget;
class QTimer;
class QSqlDatabase;

class QChartView;

namespace registro {
class ArchivioScuola;
}

namespace insegnante {

// The file the teacher chooses to write (empty: none). The real one is Qt's
// save dialog; tests put their own in its place.
using SceltaFile = std::function<QString(const QString &titolo, const QString &filtro)>;
void ImpostaSceltaFile(SceltaFile f);   // empty = the real dialog


// The periods the teacher chooses among.
enum class Intervallo { Settimana, Mese, AnnoScolastico, Tutto };
registro::Periodo PeriodoDi(Intervallo i, qint64 adesso);
QString NomeIntervallo(Intervallo i);

// From red (0) through yellow to green (1).
QColor ColoreQuota(double quota);
// The grey of a cell with too few answers.
QColor ColoreScarso();

// A screen of the program opened for a pupil, as its menu opens it: what a
// suggestion of the pupil's page asks once the view has closed.
using ApriSchermata = std::function<void(qint64 alunno, const QString &schermata, int tipo)>;

// The way of thinking in the class table: the group's name, "—" when the
// answers are too few.
QString TestoRagionamento(registro::Ragionamento r);

class Vista : public QWidget {
    Q_OBJECT
public:
    // chiusa runs when the view closes; apri in its place when the view closes
    // to open a screen that helps a pupil.
    Vista(registro::Archivio *archivio, std::function<void()> chiusa, ApriSchermata apri = {});
    ~Vista() override;

    // The view on display, if any.
    static Vista *Aperta();

    bool Entrato() const;
    qint64 ClasseScelta() const;
    qint64 AlunnoScelto() const;
    Intervallo IntervalloScelto() const;
    // Opens the pupil's page.
    void MostraAlunno(qint64 alunno);

protected:
    void closeEvent(QCloseEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    QWidget *CreaAccesso();
    QWidget *CreaRegistro();
    QWidget *CreaPaginaClasse();
    QWidget *CreaPaginaAlunno();
    QWidget *CreaPaginaSchermata();
    QWidget *CreaPaginaGestione();

    void PreparaAccesso();
    bool DellaScuola() const;
    void ProvaParola();
    void ProvaScuola();
    void Avvisa(const QString &testo);
    void AggiornaAttesa();
    void Entra();
    void SegnalaServer();

    QSqlDatabase Db() const;
    void RicaricaClassi(qint64 scegli);
    void RicaricaAlunni(qint64 scegli);
    void Invalida();
    void AggiornaScheda();
    void AggiornaClasse();
    void AdattaColonne();
    void AggiornaAlunno();
    void AggiornaDiagnosi(qint64 alunno);
    QWidget *Sezione(const QString &titolo, const QString &frase, const QString &base, QTableWidget *prove,
                     const QList<registro::Aiuto> &aiuti, qint64 alunno);
    void Filtra();
    void ApriPerAlunno(qint64 alunno, const registro::Aiuto &aiuto);
    void AggiornaSchermate();
    void AggiornaSbagliati();
    void AggiornaGestione();

    void AggiungiClasse();
    void RinominaClasse();
    void RimuoviClasse();
    void AggiungiAlunno();
    void RinominaAlunno();
    void RimuoviAlunno();

    void Esporta();
    void SchedaPdf();
    void Errore(const QString &testo);

    // The computer's register: its password, and the school's server it is
    // connected to, if any.
    registro::Archivio *archivio_;
    registro::Collegamento collegato_;
    // On a school's server, the school's register as the teacher who entered;
    // gone with the view.
    std::unique_ptr<registro::ArchivioScuola> scuola_;
    // The register the pages read and change: the computer's or the school's.
    registro::Archivio *dati_;
    bool inLinea_ = true;   // the school's server answered the last queries
    std::function<void()> chiusa_;
    ApriSchermata apri_;
    // The screen to open once closed; empty: none, chiusa_ runs.
    qint64 alunnoDaAprire_ = 0;
    registro::Aiuto daAprire_;
    bool chiamata_ = false;
    bool entrato_ = false;
    bool nuova_ = false;

    QStackedWidget *pagine_ = nullptr;
    // The password's page.
    QLabel *spiegazione_ = nullptr;
    QLabel *etichettaNome_ = nullptr;
    QLineEdit *nome_ = nullptr;   // the teacher's name on the school's server
    QLineEdit *parola_ = nullptr;
    QLabel *etichettaConferma_ = nullptr;
    QLineEdit *conferma_ = nullptr;
    QPushButton *entra_ = nullptr;
    QLabel *avviso_ = nullptr;
    int larghezzaTesti_ = 0;
    QTimer *attesa_ = nullptr;

    // The register's page.
    QComboBox *classe_ = nullptr;
    QComboBox *periodo_ = nullptr;
    QPushButton *esporta_ = nullptr;
    QPushButton *schedaPdf_ = nullptr;
    QLabel *stato_ = nullptr;
    QTabWidget *schede_ = nullptr;
    QWidget *paginaClasse_ = nullptr;
    QWidget *paginaAlunno_ = nullptr;
    QWidget *paginaSchermata_ = nullptr;
    QWidget *paginaGestione_ = nullptr;
    QTableWidget *tabella_ = nullptr;
    QComboBox *filtro_ = nullptr;
    QLabel *filtrati_ = nullptr;
    QLabel *vuota_ = nullptr;
    int larghezzaColonna_ = 0;   // what the widest family's cells need
    QList<registro::DiagnosiAlunno> diagnosiClasse_;
    qint64 classeDiagnosi_ = -1;   // whose diagnosiClasse_ is; -1: none
    int ragionaUnaRiga_ = 0;     // what the ways of thinking need on one line
    int ragionaDueRighe_ = 0;    // and on two
    QComboBox *alunno_ = nullptr;
    QWidget *diagnosi_ = nullptr;   // a section per diagnosis and pattern
    QChartView *grafico_ = nullptr;
    QLabel *tempo_ = nullptr;
    QTableWidget *errori_ = nullptr;
    QComboBox *schermata_ = nullptr;
    QTableWidget *sbagliati_ = nullptr;
    QListWidget *classi_ = nullptr;
    QListWidget *alunni_ = nullptr;
    QLineEdit *nomeClasse_ = nullptr;
    QLineEdit *nomeAlunno_ = nullptr;
    // What each page last showed; a page shown again with other choices reloads.
    QString mostrato_[4];
};

}  // namespace insegnante
