#include "Ding.h"

#include <QtCore/QtEndian>

#include <cmath>
#include <cstdint>

namespace {

constexpr int kSampleRate = 44100;
constexpr double kSeconds = 0.75;

// One partial of the bell: frequency as a multiple of the fundamental, loudness, and how
// fast it dies away (seconds to fall to about a third).
struct Partial {
    double ratio;
    double level;
    double decay;
};

constexpr double kFundamental = 1046.5; // C6: bright but not shrill
constexpr Partial kPartials[] = {
    {1.0, 0.60, 0.22},
    {2.0, 0.18, 0.12},
    {2.76, 0.10, 0.07}, // the slightly inharmonic partial that makes it ring like a bell
    {5.4, 0.04, 0.03},
};

void appendLE32(QByteArray &out, uint32_t v)
{
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
}

void appendLE16(QByteArray &out, uint16_t v)
{
    char b[2];
    qToLittleEndian(v, b);
    out.append(b, 2);
}

double sampleAt(double t)
{
    const double attack = std::min(1.0, t / 0.004);           // 4 ms rise, no click
    const double tail = std::min(1.0, (kSeconds - t) / 0.05); // last 50 ms fade to silence
    double v = 0;
    for (const Partial &partial : kPartials)
        v += partial.level * std::exp(-t / partial.decay) * std::sin(2 * M_PI * kFundamental * partial.ratio * t);
    return v * attack * std::max(0.0, tail) * 0.8;
}

} // namespace

QByteArray synthesiseDing()
{
    const int samples = int(kSampleRate * kSeconds);
    QByteArray pcm;
    pcm.reserve(samples * 2);
    for (int i = 0; i < samples; ++i) {
        const double v = std::clamp(sampleAt(double(i) / kSampleRate), -1.0, 1.0);
        appendLE16(pcm, uint16_t(int16_t(std::lround(v * 32767))));
    }
    QByteArray wav("RIFF");
    appendLE32(wav, uint32_t(36 + pcm.size()));
    wav.append("WAVEfmt ");
    appendLE32(wav, 16); // format chunk size
    appendLE16(wav, 1);  // PCM
    appendLE16(wav, 1);  // mono
    appendLE32(wav, kSampleRate);
    appendLE32(wav, kSampleRate * 2); // bytes per second
    appendLE16(wav, 2);               // bytes per frame
    appendLE16(wav, 16);              // bits per sample
    wav.append("data");
    appendLE32(wav, uint32_t(pcm.size()));
    wav.append(pcm);
    return wav;
}
