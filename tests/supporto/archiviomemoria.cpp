/*
 * Keeps registers in a map from path to data that lives until Dimentica empties it, so every
 * object made for the same path reads and adds to the same classes, pupils and answers. Each
 * object holds the pupil chosen, the callbacks and the state of a pretended server link. Collega
 * sets that state silently, while ImpostaStato changes it and calls the callback. A mutex guards
 * the link's settings and that callback.
 */
#include "archiviomemoria.h"

#include <QHash>
#include <algorithm>

namespace {
struct Dati {
    QList<registro::Classe> classi;
    QList<registro::Alunno> alunni;
    QList<std::pair<qint64, registro::Risposta>> risposte;
    // Classes and pupils draw their ids from this one counter. Starting at 1 keeps 0 free, which
    // Registra takes as no pupil chosen.
    qint64 prossimo = 1;
};
QHash<QString, Dati> &Tutti()
{
    static QHash<QString, Dati> d;
    return d;
}
}  // namespace

// The [] makes an empty register for a new path and leaves a known one as it is, so reopening a
// path finds its earlier data.
ArchivioMemoria::ArchivioMemoria(const QString &percorso) : percorso_(percorso) { Tutti()[percorso]; }

registro::Archivio *ArchivioMemoria::Apri(const QString &percorso, int, QString *) { return new ArchivioMemoria(percorso); }

void ArchivioMemoria::Dimentica()
{
    Tutti().clear();
    RifiutoCollega().clear();
    Collegamenti().clear();
}

QString &ArchivioMemoria::RifiutoCollega()
{
    static QString r;
    return r;
}

QList<registro::Collegamento> &ArchivioMemoria::Collegamenti()
{
    static QList<registro::Collegamento> c;
    return c;
}

bool ArchivioMemoria::Collega(const registro::Collegamento &c, QString *errore)
{
    // Noted before the refusal is looked at, so refused attempts are in the list too.
    Collegamenti().append(c);
    if (!RifiutoCollega().isEmpty()) {
        if (errore)
            *errore = RifiutoCollega();
        return false;
    }
    {
        std::lock_guard<std::mutex> l(mutex_);
        collegato_ = c;
    }
    // Not on line until the server answers: a state the sender starts in,
    // not a change it tells.
    stato_ = registro::StatoServer::NonInLinea;
    return true;
}

registro::Collegamento ArchivioMemoria::Collegato() const
{
    std::lock_guard<std::mutex> l(mutex_);
    return collegato_;
}

void ArchivioMemoria::QuandoStatoCambia(std::function<void(registro::StatoServer)> f)
{
    std::lock_guard<std::mutex> l(mutex_);
    cambia_ = std::move(f);
}

std::function<void(registro::StatoServer)> ArchivioMemoria::Richiamo() const
{
    std::lock_guard<std::mutex> l(mutex_);
    return cambia_;
}

void ArchivioMemoria::ImpostaStato(registro::StatoServer s)
{
    // exchange gives back the old state, so setting NonInLinea right after Collega calls nothing.
    if (stato_.exchange(s) == s)
        return;
    // Called on a copy with the mutex released, so the callback may itself use Collegato or
    // QuandoStatoCambia, which lock it.
    if (const auto f = Richiamo())
        f(s);
}

void ArchivioMemoria::ImpostaElenchi(const QString &percorso, const QList<registro::Classe> &classi,
                                     const QList<registro::Alunno> &alunni)
{
    Dati &d = Tutti()[percorso];
    d.classi = classi;
    d.alunni = alunni;
    // New ids must stay above those given: class 3 and pupil 7 raise a counter at 1 to 4, then 8.
    for (const auto &c : classi)
        d.prossimo = qMax(d.prossimo, c.id + 1);
    for (const auto &a : alunni)
        d.prossimo = qMax(d.prossimo, a.id + 1);
}

QList<std::pair<qint64, registro::Risposta>> ArchivioMemoria::Risposte(const QString &percorso)
{
    // value() copies and, unlike [], adds no entry for an unknown path.
    return Tutti().value(percorso).risposte;
}

void ArchivioMemoria::Registra(const registro::Risposta &r)
{
    if (alunno_ != 0)
        Tutti()[percorso_].risposte.append({alunno_, r});
}

QList<registro::Classe> ArchivioMemoria::Classi()
{
    QList<registro::Classe> c = Tutti()[percorso_].classi;
    std::sort(c.begin(), c.end(), [](const auto &a, const auto &b) { return a.nome.localeAwareCompare(b.nome) < 0; });
    return c;
}

QList<registro::Alunno> ArchivioMemoria::Alunni(qint64 classe)
{
    QList<registro::Alunno> a;
    for (const registro::Alunno &x : std::as_const(Tutti()[percorso_].alunni))
        if (x.classe == classe)
            a.append(x);
    std::sort(a.begin(), a.end(), [](const auto &x, const auto &y) { return x.nome.localeAwareCompare(y.nome) < 0; });
    return a;
}

qint64 ArchivioMemoria::AggiungiClasse(const QString &nome, QString *)
{
    Dati &d = Tutti()[percorso_];
    d.classi.append({d.prossimo, nome});
    return d.prossimo++;
}

qint64 ArchivioMemoria::AggiungiAlunno(qint64 classe, const QString &nome, QString *)
{
    Dati &d = Tutti()[percorso_];
    d.alunni.append({d.prossimo, classe, nome});
    return d.prossimo++;
}

int ArchivioMemoria::RisposteDi(qint64 alunno)
{
    const auto &r = Tutti()[percorso_].risposte;
    return int(std::count_if(r.begin(), r.end(), [alunno](const auto &p) { return p.first == alunno; }));
}

bool ArchivioMemoria::Scrivi(const std::function<bool(QSqlDatabase &, QString *)> &, QString *errore)
{
    if (errore)
        *errore = QStringLiteral("no database in memory");
    return false;
}
