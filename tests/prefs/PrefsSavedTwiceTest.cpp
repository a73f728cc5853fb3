// A file read and saved, then read and saved again, comes out the same both times, also when
// the file held a default column in a form the writer itself would not write (a raw control
// character or a blank at a field's edge, without any backslash), as a damaged or hand-edited
// file may: the setting kept is the one read, and the file says how to read it.
#include "support/PrefsFixture.h"

#include "prefs/PrefsFormat.h"
#include "support/QStringPrinting.h"

#include <QtCore/QRegularExpression>

using namespace Prefsmodule;

namespace {
class PrefsSavedTwice : public PrefsFixture {};
} // namespace

TEST_F(PrefsSavedTwice, ADefaultColumnInAnyFormIsSavedTheSameEachTime)
{
    const QString rows[] = {
        QStringLiteral("id|a\tb|||||"),
        QStringLiteral("id| lead|||||"),
        QStringLiteral("id|x|||y |PRIMARY KEY|") + QChar(1),
    };
    QDir().mkpath(folderPath()); // not a first save, which writes a fixed default column
    savepreferences();
    const QStringList defaults = fileLines();
    for (const QString &row : rows) {
        SCOPED_TRACE(row.toStdString());
        QStringList lines = defaults;
        lines.replaceInStrings(QRegularExpression(QStringLiteral("^New Table Default Row: .*$")),
                               QStringLiteral("New Table Default Row: ") + row);
        lines << QLatin1String(fieldescapesline);
        writeFile(lines);
        resetsettings();
        loadpreferences();
        const QString read = newtabledefaultrow;
        savepreferences();
        const QStringList saved = fileLines();
        resetsettings();
        loadpreferences();
        EXPECT_EQ(newtabledefaultrow, read);
        savepreferences();
        EXPECT_EQ(fileLines(), saved);
    }
}
