// The register's measures, in a program of their own: the start measure
// (virgolati_bench --avvio) runs the program's start inside virgolati_bench,
// which must then map no more than the program does at start, and the
// register's library with Qt's SQL library is no part of it.
//   --scrittura      the cost of recording an answer (scrittura.cpp)
//   --consultazioni  the teacher's queries and the export on a school year
//                    (consultazioni.cpp), then the teacher's view on it (vista.cpp)
//   --diagnosi       the diagnosis of the class on the same year (diagnosi.cpp)
#include <QApplication>
#include <QTextStream>
#include <cstdio>

int MisuraConsultazioni(QTextStream &out);
int MisuraDiagnosi(QTextStream &out);
void MisuraScrittura(QTextStream &out);

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    const QString modo = QCoreApplication::arguments().value(1);
    if (modo == QLatin1String("--scrittura"))
        return MisuraScrittura(out), 0;
    if (modo == QLatin1String("--consultazioni"))
        return MisuraConsultazioni(out);
    if (modo == QLatin1String("--diagnosi"))
        return MisuraDiagnosi(out);
    std::fprintf(stderr, "Uso: virgolati_bench_registro --scrittura | --consultazioni | --diagnosi\n");
    return 2;
}
