#include "services/applicalingua.h"

#include "services/controlli.h"
#include "services/ini.h"
#include "services/lingua.h"
#include "services/schermata.h"

void ApplicaLingua(Schermata *schermata)
{
    if (!schermata)
        return;
    const QString file = PercorsoFileLingua();
    if (file.isEmpty())
        return;
    const QString sezione = schermata->Nome();
    for (const Controllo &c : schermata->Controlli()) {
        QObject *o = c.oggetto;
        if (!o)
            continue;
        const QString base = c.indice >= 0 ? QStringLiteral("%1(%2)").arg(c.nome).arg(c.indice) : c.nome;
        const QString caption = LeggiIni(file, sezione, base + QStringLiteral(".Caption"));
        if (!caption.isEmpty())
            ImpostaCaption(o, caption);
        const QString tip = LeggiIni(file, sezione, base + QStringLiteral(".ToolTipText"));
        if (!tip.isEmpty())
            ImpostaToolTip(o, tip);
        const QString tag = LeggiIni(file, sezione, base + QStringLiteral(".Tag"));
        if (!tag.isEmpty())
            ImpostaTag(o, tag);
    }
}
