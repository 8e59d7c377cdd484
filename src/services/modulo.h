#pragma once
// A part of the program kept in a module of its own beside the program's
// library, loaded the first time it is wanted, so that the libraries it needs
// (speech, sound) are not mapped at start.
#include <QCoreApplication>
#include <QLibrary>

// The object the module's function `crea` makes, or null when the module
// cannot be loaded (one warning then says why, with `cosa` naming what is
// missing). Tried once; the object goes with the application, and the module
// stays loaded (QLibrary does not unload it when it goes).
template <typename T>
T *CaricaModulo(T *&oggetto, bool &provato, const char *nome, const char *crea, const char *cosa)
{
    if (provato || !QCoreApplication::instance())
        return oggetto;
    provato = true;
    // Beside the program's library, wherever the folder was copied or installed.
    QLibrary modulo(QCoreApplication::applicationDirPath() + QLatin1Char('/') + QLatin1String(nome));
    if (!modulo.load()) {
        qWarning("VIRGOLATI: %s not available: %s", cosa, qPrintable(modulo.errorString()));
        return nullptr;
    }
    using Crea = T *(*)();
    if (auto f = reinterpret_cast<Crea>(modulo.resolve(crea)))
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
