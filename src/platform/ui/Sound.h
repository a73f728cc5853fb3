#pragma once
// A sound read from a file and played without waiting. Playing goes through the UI service
// (platform::ui().PlaySound), so tests hear nothing and see what was played.
#include <QtCore/QString>

#include <memory>

namespace platform {

class Sound;
using SoundPtr = std::shared_ptr<Sound>;

class Sound {
public:
    // Opens a WAV file; none when the file is missing or is not a readable WAV sound.
    static SoundPtr Open(const QString &path);

    void Play() const;
    const QString &Path() const { return path_; }

    explicit Sound(QString path) : path_(std::move(path)) {}

private:
    QString path_;
};

// True when `bytes` start like a RIFF/WAVE file with a format chunk and some sound data.
bool looksLikeWav(const QByteArray &bytes);

} // namespace platform
