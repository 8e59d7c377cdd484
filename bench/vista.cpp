// The teacher's class view as the teacher opens it, on the register the
// queries' measure made: the view made and shown, the password given, and the
// class table filled; then another period chosen. The password's own check
// (Argon2id, made slow on purpose) is timed apart.
#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <QTextStream>
#include <memory>

#include "app/insegnante/vista.h"
#include "registro/archivio.h"
#include "registro/parola.h"
#include "services/piattaforma.h"

int MisuraVista(QTextStream &out, const QString &file)
{
    QString errore;
    std::unique_ptr<registro::Archivio> a(virgolati_apri_archivio(file, 0600, &errore));
    if (!a) {
        out << "register not opened: " << errore << "\n";
        return 1;
    }
    const QString parola = QStringLiteral("misura1");
    a->SalvaHashParola(registro::HashParola(parola), &errore);
    Piattaforma::ImpostaDisplay(QSize(1280, 1024));
    // The register's year is 2025-26: the view's "this school year" is then.
    Piattaforma::ImpostaOrologio([] { return QDateTime(QDate(2026, 6, 12), QTime(10, 0)).toMSecsSinceEpoch(); });

    QElapsedTimer t;
    t.start();
    (void)registro::ParolaGiusta(a->HashParola(), parola);
    const double controllo = t.nsecsElapsed() / 1e6;

    t.restart();
    auto *v = new insegnante::Vista(a.get(), {});
    v->show();
    QCoreApplication::processEvents();
    const double aperta = t.nsecsElapsed() / 1e6;

    auto *casella = v->findChild<QLineEdit *>(QStringLiteral("parola"));
    auto *tabella = v->findChild<QTableWidget *>(QStringLiteral("tabella"));
    if (!casella || !tabella) {
        out << "the view has no password box or class table\n";
        return 1;
    }
    casella->setText(parola);
    t.restart();
    QTest::keyClick(casella, Qt::Key_Return);
    QCoreApplication::processEvents();
    const double entrata = t.nsecsElapsed() / 1e6;
    const int righe = tabella->rowCount();

    double periodo = -1;
    if (auto *p = v->findChild<QComboBox *>(QStringLiteral("periodo")); p && p->count() > 1) {
        t.restart();
        p->setCurrentIndex((p->currentIndex() + 1) % p->count());
        QCoreApplication::processEvents();
        periodo = t.nsecsElapsed() / 1e6;
    }
    delete v;
    out << QStringLiteral("teacher's view made and shown (password page)              %1 ms\n").arg(aperta, 0, 'f', 1);
    out << QStringLiteral("password given to class table filled (%1 pupils)          %2 ms, of which the password's check %3 ms\n")
               .arg(righe).arg(entrata, 0, 'f', 1).arg(controllo, 0, 'f', 1);
    if (periodo >= 0)
        out << QStringLiteral("another period chosen, table filled again                %1 ms\n").arg(periodo, 0, 'f', 1);
    return 0;
}
