#include <QApplication>
#include <cstdio>

#include "app/modulo1.h"
#include "app/rigadicomando.h"
#include "services/controlli.h"
#include "services/modulo.h"

namespace {

// The administrator's options need no display: a QCoreApplication, and the
// teacher's library beside the executable, which does the work.
int RigaDiComando(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("VIRGOLATI"));
    using Entrata = int (*)(int, char **);
    QString mancante;
    const auto entrata = FunzioneDelModulo<Entrata>("virgolati_insegnante", "virgolati_riga_di_comando", &mancante);
    if (!entrata) {
        std::fprintf(stderr, "La parte del programma per l'insegnante non si può caricare: %s\n",
                     qPrintable(mancante));
        return 1;
    }
    return entrata(argc, argv);
}

}  // namespace

int main(int argc, char *argv[])
{
    switch (rigadicomando::LeggiRichiesta(argc, argv).comando) {
    case rigadicomando::Comando::Nessuno:
        break;
    case rigadicomando::Comando::Sbagliato:
        std::fputs(rigadicomando::Uso, stderr);
        return 2;
    default:
        return RigaDiComando(argc, argv);
    }
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("VIRGOLATI"));
    // The screens decide when the program ends, not the last closed window.
    app.setQuitOnLastWindowClosed(false);
    ImpostaCaratteri();
    if (!Main())
        return 0;
    return app.exec();
}
