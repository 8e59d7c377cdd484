// The cost of recording an answer on the screens' thread, and how long until
// every answer is in the register's file: a register in a temporary folder,
// answers recorded one after another as fast as the thread can.
#include <QElapsedTimer>
#include <QString>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <memory>
#include <vector>

#include "registro/archivio.h"

// Two clocks run here: one restarted for each Registra call, whose times are sorted into
// percentiles, and one over the whole run, read when the loop ends and again when Svuota returns.
// What the caller pays is thus kept apart from when the answers reach the file.
void MisuraScrittura(QTextStream &out)
{
    // Declared before the register, so destroyed after it: the folder goes only once the register
    // is closed.
    QTemporaryDir dir;
    QString errore;
    std::unique_ptr<registro::Archivio> a(
        virgolati_apri_archivio(dir.filePath(QStringLiteral("registro.sqlite")), 0600, &errore));
    if (!a) {
        out << "register not opened: " << errore << '\n';
        return;
    }
    const qint64 classe = a->AggiungiClasse(QStringLiteral("5ª A"), &errore);
    a->ScegliAlunno(a->AggiungiAlunno(classe, QStringLiteral("Ada"), &errore));

    const int n = 10000;
    std::vector<double> costi;
    // Growing the vector would add to the whole run's time.
    costi.reserve(n);
    QElapsedTimer tutto;
    tutto.start();
    for (int i = 0; i < n; ++i) {
        registro::Risposta r;
        // The product is an int, at most 9999 * 4000 = 39,996,000, then widened by the 64-bit
        // literal.
        r.quando = 1'700'000'000'000 + i * 4000;
        r.schermata = QStringLiteral("Formmag");
        r.tipo = 3;
        r.domanda = QStringLiteral("4,8 ? 4,%1").arg(i % 100);
        r.attesa = QStringLiteral(">");
        r.data = QStringLiteral("<");
        r.esito = registro::Esito::Sbagliata;
        r.secondi = 3.5;
        // Started once the answer is built, so its strings are not counted.
        QElapsedTimer t;
        t.start();
        a->Registra(r);
        costi.push_back(t.nsecsElapsed() / 1e6);
    }
    const double registrate = tutto.nsecsElapsed() / 1e6;
    // On false, the next figure is when the wait ended, and the report says so.
    const bool svuotato = a->Svuota(120000);
    const double nelFile = tutto.nsecsElapsed() / 1e6;
    // The report picks by position: of 10000 costs, index 5000 is the median, 9900 the 99th
    // percentile.
    std::sort(costi.begin(), costi.end());
    const auto oltre = std::count_if(costi.begin(), costi.end(), [](double ms) { return ms > 0.5; });
    out << QStringLiteral("Registra on the calling thread, %1 answers: median %2 ms, 99th percentile %3 ms, max %4 ms; %5 over 0.5 ms\n")
               .arg(n)
               .arg(costi[costi.size() / 2], 0, 'f', 4)
               .arg(costi[costi.size() * 99 / 100], 0, 'f', 4)
               .arg(costi.back(), 0, 'f', 4)
               .arg(oltre);
    out << QStringLiteral("all recorded after %1 ms; all in the file after %2 ms%3\n")
               .arg(registrate, 0, 'f', 1)
               .arg(nelFile, 0, 'f', 1)
               .arg(svuotato ? QString() : QStringLiteral(" (NOT all written)"));
}
