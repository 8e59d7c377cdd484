#include "services/applicalingua.h"

#include <QCoreApplication>
#include <QHash>
#include <array>
#include <optional>

#include "services/controlli.h"
#include "services/ini.h"
#include "services/lingua.h"
#include "services/elencocontrolli.h"

namespace {

enum Voce { VoceCaption, VoceToolTip, VoceTag, VoceNome, VoceDescrizione, Voci };

// The designed value of each text a language has replaced, so that a language
// without that key gives the designed one back. Only controls that a language
// has touched are here.
using Disegnati = std::array<std::optional<QString>, Voci>;

QHash<const QObject *, Disegnati> &disegnati()
{
    static QHash<const QObject *, Disegnati> d;
    return d;
}

QString Attuale(QObject *o, Voce v)
{
    auto *w = qobject_cast<QWidget *>(o);
    switch (v) {
    case VoceCaption: return Caption(o);
    case VoceToolTip: return ToolTip(o);
    case VoceTag: return Tag(o);
    case VoceNome: return w ? NomeAccessibile(w) : QString();
    default: return w ? ModelloDescrizioneAccessibile(w) : QString();
    }
}

void Imposta(QObject *o, Voce v, const QString &testo)
{
    auto *w = qobject_cast<QWidget *>(o);
    switch (v) {
    case VoceCaption: ImpostaCaption(o, testo); break;
    case VoceToolTip: ImpostaToolTip(o, testo); break;
    case VoceTag: ImpostaTag(o, testo); break;
    case VoceNome:
        if (w)
            ImpostaNomeAccessibile(w, testo);
        break;
    default:
        if (w)
            ImpostaDescrizioneAccessibile(w, testo);
        break;
    }
}

// The language's text, or the designed one when the language has none.
void Applica(QObject *o, Voce v, const QString &testo, Disegnati *&prima)
{
    // The designed text itself (the Italian file holds the accessible ones): nothing to do.
    if (!testo.isEmpty() && !(prima && (*prima)[v]) && testo == Attuale(o, v))
        return;
    if (!testo.isEmpty()) {
        if (!prima) {
            auto &d = disegnati();
            auto i = d.find(o);
            if (i == d.end()) {
                i = d.insert(o, Disegnati{});
                QObject::connect(o, &QObject::destroyed, qApp, [o] { disegnati().remove(o); });
            }
            prima = &*i;
        }
        if (!(*prima)[v])
            (*prima)[v] = Attuale(o, v);
        Imposta(o, v, testo);
    } else if (prima && (*prima)[v]) {
        Imposta(o, v, *(*prima)[v]);
    }
}

}  // namespace

void ApplicaLingua(ElencoControlli *schermata)
{
    if (!schermata)
        return;
    const QString percorso = PercorsoFileLingua();
    const auto file = percorso.isEmpty() ? nullptr : CaricaIni(percorso);
    // Without a file nothing changes, unless an earlier language changed something.
    if (!file && disegnati().isEmpty())
        return;
    // A file read by sections takes its names in any case: names folded once
    // here are not folded again at every one of the screen's lookups. A larger
    // file is scanned for the key as written.
    const bool perSezioni = file && file->NomiInOgniCaso();
    const auto forma = [perSezioni](const QString &k) { return perSezioni ? k.toCaseFolded() : k; };
    const QString sezione = forma(schermata->Nome());
    const auto leggi = [&](const QString &chiave) { return file ? file->Leggi(sezione, chiave) : QString(); };
    const QString caption = forma(QStringLiteral(".Caption")), tip = forma(QStringLiteral(".ToolTipText")),
                  tag = forma(QStringLiteral(".Tag")), nome = forma(QStringLiteral(".AccessibleName")),
                  descrizione = forma(QStringLiteral(".AccessibleDescription"));
    // The accessible texts given once for all members of an array, read once per array.
    QHash<QString, std::pair<QString, QString>> perArray;
    for (const Controllo &c : schermata->Controlli()) {
        QObject *o = c.oggetto;
        if (!o)
            continue;
        Disegnati *prima = nullptr;
        if (const auto i = disegnati().find(o); i != disegnati().end())
            prima = &*i;
        const QString base = forma(c.indice >= 0 ? QStringLiteral("%1(%2)").arg(c.nome).arg(c.indice) : c.nome);
        Applica(o, VoceCaption, leggi(base + caption), prima);
        Applica(o, VoceToolTip, leggi(base + tip), prima);
        Applica(o, VoceTag, leggi(base + tag), prima);
        if (!o->isWidgetType())
            continue;
        QString n = leggi(base + nome), d = leggi(base + descrizione);
        if (c.indice >= 0 && (n.isEmpty() || d.isEmpty())) {
            auto a = perArray.find(c.nome);
            if (a == perArray.end()) {
                const QString array = forma(c.nome);
                a = perArray.insert(c.nome, {leggi(array + nome), leggi(array + descrizione)});
            }
            if (n.isEmpty())
                n = a->first;
            if (d.isEmpty())
                d = a->second;
        }
        Applica(o, VoceNome, n, prima);
        Applica(o, VoceDescrizione, d, prima);
    }
    QWidget *area = schermata->Area();
    Disegnati *prima = nullptr;
    if (const auto i = disegnati().find(area); i != disegnati().end())
        prima = &*i;
    const QString chiaveArea = forma(QStringLiteral("Area"));
    Applica(area, VoceNome, leggi(chiaveArea + nome), prima);
    Applica(area, VoceDescrizione, leggi(chiaveArea + descrizione), prima);
}
