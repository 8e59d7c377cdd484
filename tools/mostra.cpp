// A developer's tool: opens one screen straight away, in a real window, with the
// program folder's language, so that a screen can be looked at (and shot) at any
// display size without walking the menus. Usage: virgolati_mostra Screen [Tipo]
#include <QApplication>
#include <QTextStream>

#include "services/controlli.h"
#include "services/lingua.h"
#include "services/piattaforma.h"
#include "services/schermata.h"
#include "services/stato.h"

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    const QStringList argomenti = app.arguments();
    if (argomenti.size() < 2 || !EsisteSchermata(argomenti[1])) {
        QTextStream(stderr) << "usage: virgolati_mostra Screen [TipoEsercizio]\nscreens: "
                            << SchermateRegistrate().join(QLatin1Char(' ')) << '\n';
        return 2;
    }
    ImpostaCaratteri();
    SemeCasuale();
    Stato().LinguaCorrente = LinguaImpostata();
    Stato().TestoGrande = TestoGrandeImpostato() || qEnvironmentVariableIsSet("VIRGOLATI_TESTO_GRANDE");
    Stato().Tastierino = qEnvironmentVariableIsSet("VIRGOLATI_TASTIERINO");
    ApplicaTraduzioniQt();
    Stato().MessaggioUscita = TestoLingua(QStringLiteral("0011"));
    Stato().SuoniAttivi = false;
    if (argomenti.size() > 2)
        Stato().TipoEsercizio = static_cast<qint16>(argomenti[2].toInt());
    CreaSchermata(argomenti[1])->Apri();
    return app.exec();
}
