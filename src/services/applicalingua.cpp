#include "services/applicalingua.h"

#include "services/controlli.h"
#include "services/ini.h"
#include "services/lingua.h"
#include "services/schermata.h"

void ApplicaLingua(Schermata *schermata)
{
    if (!schermata)
        return;
    const QString percorso = PercorsoFileLingua();
    if (percorso.isEmpty())
        return;
    const auto file = CaricaIni(percorso);
    if (!file)
        return;
    const QString sezione = schermata->Nome();
    for (const Controllo &c : schermata->Controlli()) {
        QObject *o = c.oggetto;
        if (!o)
            continue;
        const QString base = c.indice >= 0 ? QStringLiteral("%1(%2)").arg(c.nome).arg(c.indice) : c.nome;
        const QString caption = file->Leggi(sezione, base + QStringLiteral(".Caption"));
        if (!caption.isEmpty())
            ImpostaCaption(o, caption);
        const QString tip = file->Leggi(sezione, base + QStringLiteral(".ToolTipText"));
        if (!tip.isEmpty())
            ImpostaToolTip(o, tip);
        const QString tag = file->Leggi(sezione, base + QStringLiteral(".Tag"));
        if (!tag.isEmpty())
            ImpostaTag(o, tag);
    }
}
