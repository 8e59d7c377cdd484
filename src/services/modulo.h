#pragma once
// A part of the program kept in a module of its own beside the program's
// library, loaded the first time it is wanted, so that the libraries it needs
// (speech, sound) are not mapped at start.
#include <QCoreApplication>
#include <QLibrary>

// The function `funzione` of the module `nome` beside the program's library,
// wherever the folder was copied or installed; null, with the loader's reason
// in errore, when either is missing. The module stays loaded (QLibrary does
// not unload it when it goes).
template <typename F>
F FunzioneDelModulo(const char *nome, const char *funzione, QString *errore = nullptr)
{
    QLibrary modulo(QCoreApplication::applicationDirPath() + QLatin1Char('/') + QLatin1String(nome));
    const QFunctionPointer f = modulo.load() ? modulo.resolve(funzione) : nullptr;
    if (!f && errore)
        *errore = modulo.errorString();
    return reinterpret_cast<F>(f);
}

// The object the module's function `crea` makes, or null when the module
// cannot be loaded (one warning then says why, with `cosa` naming what is
// missing). Tried once; the object goes with the application.
template <typename T>
T *CaricaModulo(T *&oggetto, bool &provato, const char *nome, const char *crea, const char *cosa)
{
    if (provato || !QCoreApplication::instance())
        return oggetto;
    provato = true;
    QString perche;
    using Crea = T *(*)();
    const auto f = FunzioneDelModulo<Crea>(nome, crea, &perche);
    if (!f) {
        qWarning("VIRGOLATI: %s not available: %s", cosa, qPrintable(perche));
        return nullptr;
    }
    oggetto = f();
    if (oggetto) {
        static T **daCancellare = &oggetto;
        qAddPostRoutine([] {
            delete *daCancellare;
            *daCancellare = nullptr;
        });
    }
    return oggetto;
}
