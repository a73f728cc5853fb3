// Runs a fuzz target's entry point over files, without libFuzzer: every file of each folder given
// (sorted by name, so a run is repeatable) and every file given by itself. This is how the test
// suite builds each target with the ordinary compiler and replays its seed corpus and the crash
// reproducers kept beside it, so that a target that no longer builds, or an input that once
// crashed it, fails the tests. The target's oracle aborts on a broken property, as it does under
// libFuzzer; the last file named on standard error is the one that did it.
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <cstddef>
#include <cstdint>
#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *bytes, size_t size);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int *argc, char ***argv);

namespace {

QStringList inputsOf(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isDir())
        return {path};
    QStringList files;
    for (const QFileInfo &entry : QDir(path).entryInfoList(QDir::Files | QDir::Hidden, QDir::Name))
        files << entry.filePath();
    return files;
}

bool replay(const QString &file)
{
    QFile input(file);
    if (!input.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(file));
        return false;
    }
    const QByteArray bytes = input.readAll();
    std::fprintf(stderr, "replaying %s\n", qPrintable(file));
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t *>(bytes.constData()), size_t(bytes.size()));
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    if (LLVMFuzzerInitialize)
        LLVMFuzzerInitialize(&argc, &argv);
    int replayed = 0;
    bool readable = true;
    for (int i = 1; i < argc; ++i) {
        const QString path = QString::fromLocal8Bit(argv[i]);
        if (!QFileInfo::exists(path))
            continue; // a target without reproducers has no folder for them
        for (const QString &file : inputsOf(path)) {
            readable = replay(file) && readable;
            ++replayed;
        }
    }
    std::printf("%d inputs replayed\n", replayed);
    return readable && replayed > 0 ? 0 : 1;
}
