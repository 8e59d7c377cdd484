/*
 * Reduces a name to one canonical spelling.
 */
#include "registro/nomi.h"

namespace registro {

QString NomePulito(const QString &nome)
{
    QString n = nome.trimmed().normalized(QString::NormalizationForm_C);
    // Blanks behind a mark may hide another mark.
    while (n.startsWith(QChar(0xFEFF)) || n.startsWith(QChar(0xFFFE)))
        n = n.mid(1).trimmed();
    return n;
}

}  // namespace registro
