#pragma once
// The program's command line, read before any window exists: the
// administrator's options run with no display, anything else is the drill.
// The program and libvirgolati_insegnante read it with this one reader, so
// that what one takes for an option the other runs.
#include <QString>
#include <QStringList>
#include <cstring>

namespace rigadicomando {

inline constexpr char Uso[] =
    "Uso: virgolati --importa-classe CLASSE FILE | --esporta FILE [--classe CLASSE] | --nuova-password"
    " | --prepara-server\n";

enum class Comando { Nessuno, ImportaClasse, Esporta, NuovaParola, PreparaServer, Sbagliato };

struct Richiesta {
    Comando comando = Comando::Nessuno;
    QString classe;
    QString file;
    bool conClasse = false;    // --esporta of one class only
    QString opzione;    // the option not understood, for Sbagliato
};

// Qt's own options (its platform's too), as Qt reads them with one dash or
// two: they are Qt's, never a wrong option.
inline bool OpzioneDiQt(const char *nome, bool *conValore)
{
    static const char *const conArgomento[] = {
        "platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry", "geometry",
        "qwindowicon", "icon", "qwindowtitle", "title", "session", "style", "stylesheet", "display",
        "name", "visual"};
    static const char *const senza[] = {"reverse", "testability", "widgetcount", "dograb", "nograb",
                                        "qmljsdebugger"};
    const char *uguale = std::strchr(nome, '=');
    const size_t n = uguale ? size_t(uguale - nome) : std::strlen(nome);
    for (const char *o : conArgomento)
        if (std::strlen(o) == n && std::strncmp(o, nome, n) == 0) {
            *conValore = !uguale;
            return true;
        }
    for (const char *o : senza)
        if (std::strlen(o) == n && std::strncmp(o, nome, n) == 0) {
            *conValore = false;
            return true;
        }
    return false;
}

// What argv asks for. An option of ours takes the words after it as its
// values whatever they look like (a class may be called "-1"), and admits
// nothing else on the line; a word beginning with "--" that is neither ours
// nor Qt's is wrong. Words of one dash, and loose words, are left to Qt as
// they always were.
inline Richiesta LeggiRichiesta(int argc, char **argv)
{
    auto parola = [&](int i) { return QString::fromLocal8Bit(argv[i]); };
    Richiesta r;
    int primo = 0;
    for (int i = 1; i < argc && !primo; ++i) {
        const char *a = argv[i];
        if (a[0] != '-')
            continue;
        const bool dueTrattini = a[1] == '-';
        const char *nome = a + (dueTrattini ? 2 : 1);
        bool conValore = false;
        if (OpzioneDiQt(nome, &conValore)) {
            i += conValore;
            continue;
        }
        if (!dueTrattini)
            continue;
        if (!std::strcmp(nome, "importa-classe") || !std::strcmp(nome, "esporta")
            || !std::strcmp(nome, "nuova-password") || !std::strcmp(nome, "prepara-server")) {
            primo = i;
            break;
        }
        r.comando = Comando::Sbagliato;
        r.opzione = parola(i);
        return r;
    }
    if (!primo)
        return r;
    // One of ours: then the whole line is the command's.
    r.comando = Comando::Sbagliato;
    if (primo != 1) {
        r.opzione = parola(1);
        return r;
    }
    const QString opzione = parola(1);
    const int resto = argc - 2;
    if (opzione == QLatin1String("--importa-classe")) {
        if (resto != 2)
            return r;
        r.comando = Comando::ImportaClasse;
        r.classe = parola(2);
        r.file = parola(3);
    } else if (opzione == QLatin1String("--esporta")) {
        if (resto == 1) {
            r.comando = Comando::Esporta;
            r.file = parola(2);
        } else if (resto == 3 && parola(3) == QLatin1String("--classe")) {
            r.comando = Comando::Esporta;
            r.file = parola(2);
            r.classe = parola(4);
            r.conClasse = true;
        } else if (resto == 3) {
            r.opzione = parola(3);
        }
    } else if (resto == 0) {
        r.comando = opzione == QLatin1String("--nuova-password") ? Comando::NuovaParola : Comando::PreparaServer;
    } else {
        r.opzione = parola(2);
    }
    return r;
}

}  // namespace rigadicomando
