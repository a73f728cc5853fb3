#include "platform/ui/Sound.h"

#include "platform/ui/UI.h"

#include <QtCore/QFile>

namespace platform {

bool looksLikeWav(const QByteArray &bytes)
{
    if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE")
        return false;
    return bytes.indexOf("fmt ", 12) >= 0 && bytes.indexOf("data", 12) >= 0;
}

SoundPtr Sound::Open(const QString &path)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return nullptr;
    // The chunk headers lie near the start; a few hundred bytes tell a WAV file apart.
    if (!looksLikeWav(file.read(512)))
        return nullptr;
    return std::make_shared<Sound>(path);
}

void Sound::Play() const { ui().PlaySound(path_); }

} // namespace platform
