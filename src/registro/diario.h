#pragma once
// The journal of one running program beside its register: every answer is
// appended to it with one write before the writer thread has it in the file,
// so that an answer survives the program being killed (the kernel keeps what
// was written). Emptied once every answer in it is in the register. A
// living program holds a lock on its journal; a journal nobody holds belongs
// to a program that ended without emptying it, and is replayed by the next.
#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>

#include "registro/risposta.h"

namespace registro {

// An answer on its way: the pupil it was given by (by their lasting id: a
// row id may be given again to a pupil added after one removed), and the id
// that makes writing it twice harmless.
struct Voce {
    QString uuid;
    QString alunno;
    Risposta risposta;
};

QByteArray RigaDiario(const Voce &v);
// False for a line that is not one (a torn end).
bool LeggiRigaDiario(const QByteArray &riga, Voce *v);

class Diario {
public:
    Diario() = default;
    ~Diario();
    Diario(const Diario &) = delete;
    Diario &operator=(const Diario &) = delete;

    // Creates this program's journal beside the register, with its permission bits.
    bool Apri(const QString &registro, int permessi);
    bool Aperto() const { return fd_ >= 0; }
    // One write(2), nothing else: 0, or the errno of a failed or short write
    // (the journal is then cut back to where it was).
    int Aggiungi(const QByteArray &riga);
    // Empties the journal once all of it is in the register. Cutting a file
    // costs the file system a wait that a write to it would share: the journal
    // is instead swapped for a spare made beforehand, and the old one removed
    // after, by the writer's thread alone (Prepara, Scarta).
    void Svuota();
    void Prepara();
    void Scarta();
    qint64 Dimensione() const { return dimensione_; }
    // Removes the journal when all of it is in the register (or it is empty);
    // keeps it for the next program otherwise.
    void Chiudi(bool tuttoScritto = false);
    QString Percorso() const { return percorso_; }

    // Each journal beside the register that no living program holds: its lines
    // go to scrivi, and the journal is removed when scrivi returns true.
    static void Recupera(const QString &registro, const std::function<bool(const QList<Voce> &)> &scrivi);

private:
    struct File {
        int fd = -1;
        QString percorso;
    };
    bool Crea(File *f) const;

    int fd_ = -1;
    qint64 dimensione_ = 0;
    QString percorso_;
    QString registro_;
    int permessi_ = 0600;
    File riserva_;   // empty and locked, ready to take the journal's place
    File vecchio_;   // a journal all written, to remove
};

}  // namespace registro
