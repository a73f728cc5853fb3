// Values of preferences files, current and older layouts: every reader of a value never
// crashes, and a text saved and read again is the same text (query entries, connection
// fields).
#include "prefs/PrefsFormat.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    (void)Prefsmodule::linevalue(text);
    (void)Prefsmodule::numbervalue(text);
    (void)Prefsmodule::versionnumber(text);
    (void)Prefsmodule::unescapelegacyquery(text);
    (void)Prefsmodule::unescapequery(text);
    (void)Prefsmodule::splitfields(text);
    for (const QString &entry : Prefsmodule::splitrecentitems(text))
        (void)Prefsmodule::pathfromshellpath(entry);
    (void)Prefsmodule::singleline(text);

    const QString written = Prefsmodule::escapequery(text);
    if (written.contains(QLatin1Char('\n')) || written.contains(QLatin1Char('\r')))
        std::abort(); // an entry must stay on its line
    const std::optional<QString> line = Prefsmodule::linevalue(QStringLiteral("Last 20 Query: ") + written);
    if (!line || Prefsmodule::unescapequery(*line) != text)
        std::abort();
    const QStringList fields = text.split(QLatin1Char('\x1f'));
    if (Prefsmodule::splitfields(Prefsmodule::joinfields(fields)) != fields)
        std::abort();
    return 0;
}
