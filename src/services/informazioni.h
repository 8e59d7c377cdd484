#pragma once
// The about box and the title of the program's own message boxes.
#include <QString>

inline const QString TitoloProgramma = QStringLiteral("Uso dei numeri virgolati");

// The credit block, then the language file's lines 9996 to 9999 after a dashed line.
QString TestoInformazioni();
void MostraInformazioni();
