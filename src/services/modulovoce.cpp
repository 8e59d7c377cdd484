// The speech module: Qt's text to speech on a thread of its own, since reaching
// the speech service (starting it, at first) takes seconds, or never ends when
// the service is stuck. Built apart from the program and loaded only when wanted.
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLocale>
#include <QPointer>
#include <QTextToSpeech>
#include <QThread>
#include <atomic>
#include <csignal>
#include <optional>

#include "services/motorevoce.h"

namespace {

// The packages that bring the engine, the service and the voices.
const QString PacchettoMotore = QStringLiteral("qt6-speech-speechd-plugin");
const QString PacchettiServizio = QStringLiteral("speech-dispatcher speech-dispatcher-espeak-ng");
const QString PacchettiVoci = QStringLiteral("speech-dispatcher-espeak-ng espeak-ng");

template <class F>
void SulProgramma(F f)
{
    if (QCoreApplication *app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, std::move(f), Qt::QueuedConnection);
}

class Motore final : public MotoreVoce {
public:
    Motore()
    {
        // The speech library writes to the service's socket as to a pipe: a
        // service that went away (stopped, crashed, restarted) would end the
        // program at the next sentence with SIGPIPE. Unless the program
        // chose otherwise, the signal is ignored and the write merely fails.
        struct sigaction attuale {};
        if (sigaction(SIGPIPE, nullptr, &attuale) == 0 && attuale.sa_handler == SIG_DFL)
            std::signal(SIGPIPE, SIG_IGN);
        filo_ = new QThread;
        filo_->setObjectName(QStringLiteral("virgolati voce"));
        lavoro_ = new QObject;
        lavoro_->moveToThread(filo_);
        filo_->start();
    }

    ~Motore() override
    {
        QMetaObject::invokeMethod(lavoro_, [this] {
            delete tts_;
            tts_ = nullptr;
            QThread::currentThread()->quit();
        }, Qt::QueuedConnection);
        // A thread still waiting for a stuck service is left to the end of the process.
        if (!filo_->wait(QDeadlineTimer(2000)))
            return;
        delete lavoro_;
        delete filo_;
    }

    void Di(const QString &frase, const QString &locale, std::function<void(bool)> iniziata) override
    {
        const quint64 numero = ++ultima_;
        QMetaObject::invokeMethod(lavoro_, [=, this] {
            const auto rispondi = [iniziata](bool si) {
                if (iniziata)
                    SulProgramma([iniziata, si] { iniziata(si); });
            };
            // A sentence overtaken by a later one, while the service was being
            // reached, is not said at all.
            if (numero != ultima_ || !Pronto() || !ScegliLocale(locale)) {
                rispondi(false);
                return;
            }
            tts_->stop();
            if (frase.isEmpty())
                return;
            if (iniziata) {
                auto *c = new QMetaObject::Connection;
                *c = QObject::connect(tts_, &QTextToSpeech::stateChanged, lavoro_,
                                      [c, rispondi](QTextToSpeech::State s) {
                                          if (s != QTextToSpeech::Speaking && s != QTextToSpeech::Error)
                                              return;
                                          QObject::disconnect(*c);
                                          delete c;
                                          rispondi(s == QTextToSpeech::Speaking);
                                      });
            }
            tts_->say(frase);
        }, Qt::QueuedConnection);
    }

    void Verifica(const QString &locale, std::function<void(const Piattaforma::VoceMancante &)> esito) override
    {
        QMetaObject::invokeMethod(lavoro_, [=, this] {
            using Piattaforma::VoceMancante;
            VoceMancante mancante;
            if (QTextToSpeech::availableEngines().isEmpty())
                mancante = {VoceMancante::Servizio, PacchettoMotore + QLatin1Char(' ') + PacchettiServizio};
            else if (!Pronto())
                mancante = {VoceMancante::Servizio, PacchettiServizio};
            else if (!ScegliLocale(locale))
                mancante = {VoceMancante::Lingua, PacchettiVoci};
            SulProgramma([esito, mancante] { esito(mancante); });
        }, Qt::QueuedConnection);
    }

private:
    // On the engine's thread: the engine, reached once.
    bool Pronto()
    {
        if (!tts_ && !QTextToSpeech::availableEngines().isEmpty())
            tts_ = new QTextToSpeech;
        return tts_ && tts_->state() != QTextToSpeech::Error;
    }

    bool ScegliLocale(const QString &nome)
    {
        const QLocale voluta(nome);
        if (tts_->locale().language() == voluta.language())
            return true;
        std::optional<QLocale> scelta;
        for (const QLocale &l : tts_->availableLocales()) {
            if (l.language() != voluta.language())
                continue;
            if (!scelta || l.territory() == voluta.territory())
                scelta = l;
        }
        if (!scelta)
            return false;
        tts_->setLocale(*scelta);
        return tts_->locale().language() == voluta.language();
    }

    QThread *filo_;
    QObject *lavoro_;
    QTextToSpeech *tts_ = nullptr;   // lives on filo_
    std::atomic<quint64> ultima_{0};
};

}  // namespace

extern "C" Q_DECL_EXPORT MotoreVoce *virgolati_crea_motore_voce()
{
    return new Motore;
}
