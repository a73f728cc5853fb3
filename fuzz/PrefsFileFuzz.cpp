// The preferences file as the program reads it at start: the input is the file, read through
// the dispatcher that picks the reader of the file's layout (the current one or any older
// one). Oracle: the settings read are saved, read again and saved again; the two saved files
// are the same.
#include "FuzzCheck.h"
#include "SilentUI.h"
#include "prefs/MemoryPasswordStore.h"
#include "prefs/PasswordStore.h"
#include "prefs/Prefsmodule.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace {

QString filePath()
{
    // In TMPDIR, which scripts/fuzz points at memory and clears after the run: every run writes
    // the file twice, and a run that ends in a finding leaves its folder behind.
    static QTemporaryDir folder;
    static const bool pointed = (Prefsmodule::setapplicationdataoverride(folder.path()), true);
    (void)pointed;
    const QString prefsFolder = folder.filePath(QString::fromLatin1(Prefsmodule::bundleidentifier));
    QDir().mkpath(prefsFolder);
    return prefsFolder + QLatin1Char('/') + QLatin1String(Prefsmodule::prefsfilename);
}

void write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

QByteArray read(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Reads the file as at start and saves the settings; the saved file's bytes.
QByteArray loadAndSave(const QString &path)
{
    Prefsmodule::resetsettings();
    Prefsmodule::loadpreferences();
    Prefsmodule::savepreferences();
    Prefsmodule::finishsavingpreferences();
    return read(path);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    SilentUI::install();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *bytes, size_t size)
{
    const QString path = filePath();
    Prefsmodule::installpasswordstore(std::make_unique<MemoryPasswordStore>()); // no passwords of earlier inputs
    write(path, QByteArray(reinterpret_cast<const char *>(bytes), qsizetype(size)));
    const QByteArray saved = loadAndSave(path);
    const QByteArray savedAgain = loadAndSave(path);
    fuzzCheck(savedAgain == saved, "preferences saved and read again are the same", QString::fromUtf8(saved),
              QString::fromUtf8(savedAgain));
    return 0;
}
