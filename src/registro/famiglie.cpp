/*
 * Sorts a recorded answer into its family of exercises from the screen's name and, for one screen,
 * the exercise number, and gives each family its Italian label. A caller goes from screen and
 * number to a Famiglia, then from that to the text to show. The two steps share no changing state:
 * the table of screens is constant once built.
 */
#include "registro/famiglie.h"

#include <QHash>

namespace registro {

QString NomeFamiglia(Famiglia f)
{
    // No default case, so a compiler that checks switches over enums can warn when a new family
    // has no label here.
    switch (f) {
    case Famiglia::Quadretti: return QStringLiteral("Quadretti");
    case Famiglia::Abaco: return QStringLiteral("Abaco");
    case Famiglia::Numerazioni: return QStringLiteral("Numerazioni");
    case Famiglia::Linee: return QStringLiteral("Linee graduate");
    case Famiglia::ValorePosizionale: return QStringLiteral("Valore posizionale");
    case Famiglia::AggiungiTogli: return QStringLiteral("Aggiungi e togli");
    case Famiglia::Frazioni: return QStringLiteral("Frazioni");
    case Famiglia::ConfrontaOrdina: return QStringLiteral("Confronta e ordina");
    case Famiglia::ParoleSimboli: return QStringLiteral("Parole e simboli");
    case Famiglia::Trascina: return QStringLiteral("Trascina");
    case Famiglia::Colonne: return QStringLiteral("In colonna");
    }
    // Reached only by a value that is none of the enumerators, such as one cast from an integer;
    // the label is then a null string.
    return QString();
}

bool FamigliaDi(const QString &schermata, int tipo, Famiglia *famiglia)
{
    using F = Famiglia;
    // Built at the first call and only read afterwards; C++ makes that initialisation safe between
    // threads. Names must match exactly, case included. Form10 is absent because its family
    // depends on tipo, and an entry for it here would never be consulted.
    static const QHash<QString, F> famiglie = {
        {QStringLiteral("Form100g"), F::Quadretti},
        {QStringLiteral("FormCent"), F::Quadretti},
        {QStringLiteral("Form1000g"), F::Quadretti},
        {QStringLiteral("Form1000a"), F::Quadretti},
        {QStringLiteral("FormCent1"), F::Quadretti},
        {QStringLiteral("For9999a"), F::Abaco},
        {QStringLiteral("For9999b"), F::Abaco},
        {QStringLiteral("Form12"), F::Numerazioni},
        {QStringLiteral("Form13"), F::Numerazioni},
        {QStringLiteral("Form14"), F::Numerazioni},
        {QStringLiteral("Form15"), F::Numerazioni},
        {QStringLiteral("Form18"), F::Numerazioni},
        {QStringLiteral("Form19"), F::Numerazioni},
        {QStringLiteral("FormGradi"), F::Linee},
        {QStringLiteral("Form11"), F::ValorePosizionale},
        {QStringLiteral("Form21"), F::ValorePosizionale},
        {QStringLiteral("Form22"), F::ValorePosizionale},
        {QStringLiteral("Form16"), F::ValorePosizionale},
        {QStringLiteral("Form20"), F::ValorePosizionale},
        {QStringLiteral("FormeqL"), F::ValorePosizionale},
        {QStringLiteral("Formx10"), F::ValorePosizionale},
        {QStringLiteral("Formd10"), F::ValorePosizionale},
        {QStringLiteral("Form2"), F::AggiungiTogli},
        {QStringLiteral("Form17"), F::Frazioni},
        {QStringLiteral("Formmag"), F::ConfrontaOrdina},
        {QStringLiteral("Formord"), F::ConfrontaOrdina},
        {QStringLiteral("FormConfronti"), F::ConfrontaOrdina},
        {QStringLiteral("FormSimL"), F::ParoleSimboli},
        {QStringLiteral("FormSimL1"), F::ParoleSimboli},
        {QStringLiteral("FormOrdl"), F::Trascina},
        {QStringLiteral("FormInsL1"), F::Trascina},
        {QStringLiteral("FormInsL"), F::Trascina},
        {QStringLiteral("FormCola"), F::Colonne},
        {QStringLiteral("FormColb"), F::Colonne},
    };
    F f;
    if (schermata == QLatin1String("Form10")) {
        // One screen, two families: exercises 1 and 2 ask for the digits'
        // places, the others add or take away.
        if (tipo < 1 || tipo > 10)
            return false;
        // tipo is within 1 to 10 here: 2 gives ValorePosizionale, 3 gives AggiungiTogli, while 0
        // or 11 has already returned false.
        f = tipo <= 2 ? F::ValorePosizionale : F::AggiungiTogli;
    } else {
        // The other screens' exercises all fall in one family, whatever number
        // the answer was recorded with.
        const auto i = famiglie.constFind(schermata);
        if (i == famiglie.constEnd())
            return false;
        f = *i;
    }
    // Null is accepted from a caller that only asks whether the exercise is known. On false the
    // caller's variable keeps its old value.
    if (famiglia)
        *famiglia = f;
    return true;
}

}  // namespace registro
