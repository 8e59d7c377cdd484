// generasuoni: writes the feedback sounds of the program into a folder.
//
//   generasuoni <folder>
//
// Produces si1.wav ... si4.wav (cheerful jingles for a right answer) and
// no.wav (a soft, gentle sound for a wrong one): 16-bit PCM, mono, 22050 Hz.
// Everything is synthesised from fixed note lists, so the output is the same
// on every run.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr int kFrequenza = 22050;   // samples per second
constexpr double kPicco = 0.5;      // peak level, as a fraction of full scale

// One note: start and length in seconds, pitch in Hz, relative loudness.
struct Nota {
    double inizio;
    double durata;
    double frequenza;
    double volume;
};

// Timbre of a note: weights of the first harmonics and how fast it fades.
struct Timbro {
    std::vector<double> armoniche;
    double attacco;      // seconds of the rising ramp
    double smorzamento;  // exponential decay rate, 1/s
    double rilascio;     // seconds of the final fade to silence
};

double frequenzaMidi(int nota) {
    return 440.0 * std::pow(2.0, (nota - 69) / 12.0);
}

// Mixes the notes into a buffer of the given length and scales it so that
// its peak is exactly kPicco.
std::vector<double> sintetizza(const std::vector<Nota>& note, const Timbro& t, double durataTotale) {
    const auto campioni = static_cast<std::size_t>(durataTotale * kFrequenza);
    std::vector<double> buffer(campioni, 0.0);
    for (const Nota& n : note) {
        const auto da = static_cast<std::size_t>(n.inizio * kFrequenza);
        const auto quanti = static_cast<std::size_t>(n.durata * kFrequenza);
        for (std::size_t i = 0; i < quanti && da + i < campioni; ++i) {
            const double s = static_cast<double>(i) / kFrequenza;
            double onda = 0.0;
            for (std::size_t h = 0; h < t.armoniche.size(); ++h) {
                onda += t.armoniche[h] *
                        std::sin(2.0 * std::numbers::pi * n.frequenza * static_cast<double>(h + 1) * s);
            }
            // Smooth attack, natural decay, and a short raised-cosine release
            // at the end so that no note stops with a click.
            double inviluppo = std::exp(-t.smorzamento * s);
            if (s < t.attacco) {
                inviluppo *= 0.5 - 0.5 * std::cos(std::numbers::pi * s / t.attacco);
            }
            const double restante = n.durata - s;
            if (restante < t.rilascio) {
                inviluppo *= 0.5 - 0.5 * std::cos(std::numbers::pi * std::max(restante, 0.0) / t.rilascio);
            }
            buffer[da + i] += n.volume * inviluppo * onda;
        }
    }
    double massimo = 0.0;
    for (double v : buffer) massimo = std::max(massimo, std::abs(v));
    if (massimo > 0.0) {
        for (double& v : buffer) v *= kPicco / massimo;
    }
    // A last fade over the final 10 ms guarantees a silent end.
    const std::size_t coda = std::min<std::size_t>(campioni, kFrequenza / 100);
    for (std::size_t i = 0; i < coda; ++i) {
        buffer[campioni - 1 - i] *= static_cast<double>(i) / static_cast<double>(coda);
    }
    return buffer;
}

void scriviLE(std::ofstream& f, std::uint32_t v, int byte) {
    for (int i = 0; i < byte; ++i) f.put(static_cast<char>((v >> (8 * i)) & 0xFF));
}

bool scriviWav(const std::filesystem::path& percorso, const std::vector<double>& buffer) {
    std::ofstream f(percorso, std::ios::binary | std::ios::trunc);
    if (!f) return false;
    const auto datiByte = static_cast<std::uint32_t>(buffer.size() * 2);
    f.write("RIFF", 4);
    scriviLE(f, 36 + datiByte, 4);
    f.write("WAVE", 4);
    f.write("fmt ", 4);
    scriviLE(f, 16, 4);                 // size of the fmt chunk
    scriviLE(f, 1, 2);                  // PCM
    scriviLE(f, 1, 2);                  // mono
    scriviLE(f, kFrequenza, 4);
    scriviLE(f, kFrequenza * 2, 4);     // bytes per second
    scriviLE(f, 2, 2);                  // bytes per sample frame
    scriviLE(f, 16, 2);                 // bits per sample
    f.write("data", 4);
    scriviLE(f, datiByte, 4);
    for (double v : buffer) {
        const long campione = std::lround(std::clamp(v, -1.0, 1.0) * 32767.0);
        scriviLE(f, static_cast<std::uint32_t>(static_cast<std::int16_t>(campione)) & 0xFFFF, 2);
    }
    return static_cast<bool>(f);
}

// Bright, bell-like timbre for the right-answer jingles.
const Timbro kCampanella{{1.0, 0.35, 0.15, 0.06}, 0.006, 3.0, 0.04};
// Round, soft timbre for the wrong-answer sound: almost a pure tone.
const Timbro kMorbido{{1.0, 0.12}, 0.03, 2.0, 0.08};

// si1: a rising arpeggio C E G C.
std::vector<double> si1() {
    const int note[] = {72, 76, 79, 84};
    std::vector<Nota> v;
    for (int i = 0; i < 4; ++i) {
        const double durata = i == 3 ? 0.34 : 0.16;
        v.push_back({0.11 * i, durata, frequenzaMidi(note[i]), 1.0});
    }
    return sintetizza(v, kCampanella, 0.68);
}

// si2: a two-tone chime, G then a ringing high C chord.
std::vector<double> si2() {
    Timbro lungo = kCampanella;
    lungo.smorzamento = 2.2;
    std::vector<Nota> v{
        {0.00, 0.30, frequenzaMidi(79), 1.0},
        {0.18, 0.60, frequenzaMidi(84), 1.0},
        {0.18, 0.60, frequenzaMidi(88), 0.5},
    };
    return sintetizza(v, lungo, 0.80);
}

// si3: a little fanfare, G G G and a long C.
std::vector<double> si3() {
    Timbro squillo{{1.0, 0.55, 0.35, 0.2, 0.1}, 0.01, 1.5, 0.05};
    std::vector<Nota> v{
        {0.00, 0.11, frequenzaMidi(67), 0.9},
        {0.13, 0.11, frequenzaMidi(67), 0.9},
        {0.26, 0.11, frequenzaMidi(67), 0.9},
        {0.39, 0.45, frequenzaMidi(72), 1.0},
        {0.39, 0.45, frequenzaMidi(76), 0.5},
    };
    return sintetizza(v, squillo, 0.86);
}

// si4: a quick sparkling run up the major scale.
std::vector<double> si4() {
    const int note[] = {76, 79, 81, 83, 84, 88};
    std::vector<Nota> v;
    for (int i = 0; i < 6; ++i) {
        const double durata = i == 5 ? 0.25 : 0.10;
        v.push_back({0.055 * i, durata, frequenzaMidi(note[i]), i == 5 ? 1.0 : 0.8});
    }
    return sintetizza(v, kCampanella, 0.58);
}

// no: two soft descending tones, E then C, low and round.
std::vector<double> no() {
    std::vector<Nota> v{
        {0.00, 0.24, frequenzaMidi(64), 1.0},
        {0.22, 0.30, frequenzaMidi(60), 1.0},
    };
    return sintetizza(v, kMorbido, 0.52);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "uso: generasuoni <cartella>\n";
        return 2;
    }
    const std::filesystem::path cartella = argv[1];
    std::error_code errore;
    std::filesystem::create_directories(cartella, errore);

    struct Suono {
        const char* nome;
        std::vector<double> (*genera)();
    };
    const Suono suoni[] = {{"si1.wav", si1}, {"si2.wav", si2}, {"si3.wav", si3},
                           {"si4.wav", si4}, {"no.wav", no}};
    int esito = 0;
    for (const Suono& s : suoni) {
        if (!scriviWav(cartella / s.nome, s.genera())) {
            std::cerr << "impossibile scrivere " << (cartella / s.nome).string() << "\n";
            esito = 1;
        }
    }
    return esito;
}
