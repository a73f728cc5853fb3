// Readers of the preferences files of older layouts (version numbers 411 and below). One
// reading procedure serves them all; each reader hands it its layout (LegacyLayouts.cpp). The
// next save writes the file in the current layout, so a legacy reader runs once for a file.
//
// Passwords: old files kept a saved connection's password in clear. A password found there is
// moved to the password store at once and the file is rewritten in the current layout (whose
// connection lines carry no password), so it does not stay on disk until the next save.
#include "prefs/LegacyLayouts.h"
#include "prefs/DamagedPrefsFile.h"
#include "prefs/PrefsFieldChecks.h"
#include "prefs/PasswordStore.h"
#include "prefs/PrefsFormat.h"
#include "prefs/Prefsmodule.h"
#include "prefs/DefaultColumn.h"

#include "platform/system/RuntimeExceptions.h"
#include "platform/text/TextInputStream.h"
#include "platform/ui/UI.h"

#include <QtCore/QByteArray>

namespace Prefsmodule {

namespace {

const QString structurenotice = QStringLiteral(
    "Note: The structure screen has changed.  The NULL column attribute has been changed to NOT NULL and therefore "
    "reads differently now.");
const QString autocommitnotice = QStringLiteral(
    "This version is set to run in AUTOCOMMIT mode only.  EXPLICIT transactions are still in the works.  -Tevo");

// One reading of one file: the stream, the layout, and what the reading found on its way.
class LegacyReading {
public:
    LegacyReading(platform::TextInputStream &stream, const LegacyLayout &layout) : stream_(stream), layout_(layout) {}

    // Reads the whole file; true when a password was found in it.
    bool run()
    {
        const double versionforline2 = readversionline();
        if (versionforline2 >= 0)
            readline2(versionforline2);
        for (const LegacyLine &line : layout_.lines)
            if (prefsversion > line.after)
                readpositional(line);
        while (!stream_.EOF_())
            readtailline(stream_.ReadLine());
        return foundpassword_;
    }

    // The names of the fields that did not hold what they may hold, once each, in file order.
    const QStringList &damagedfields() const { return damaged_; }

private:
    void markdamaged(const char *name)
    {
        if (!damaged_.contains(QLatin1String(name)))
            damaged_ << QLatin1String(name);
    }

    // Line 1. Returns the version number that chooses the form of line 2, or -1 when the line
    // holds no "version" (then there is no line 2: the next line is the window position).
    double readversionline()
    {
        const QString line = stream_.ReadLine();
        if (!line.contains(QLatin1String("version"), Qt::CaseInsensitive))
            return -1;
        const std::optional<QString> value = linevalue(line);
        if (!value)
            return 0;
        prefsversion = versionnumber(*value);
        if (prefsversion < 144)
            platform::ui().MsgBox(structurenotice);
        else if (prefsversion < 197 && layout_.autocommitnotice)
            platform::ui().MsgBox(autocommitnotice);
        return double(prefsversion);
    }

    void readline2(double version)
    {
        const QString line = stream_.ReadLine();
        if (version < 138) {
            // The oldest files kept a Base64 "user|password" line here. Only the user name is
            // kept: the password is used by nothing and must not linger in memory.
            if (layout_.readsoldcredentials)
                username = QString::fromUtf8(QByteArray::fromBase64(line.trimmed().toLatin1()))
                               .section(QLatin1Char('|'), 0, 0);
            openfilesasautomcommit = true;
            return;
        }
        if (!layout_.readsautocommit) {
            openfilesasautomcommit = true;
            return;
        }
        const std::optional<QString> value = linevalue(line);
        if (value && FieldChecks::isyesno(*value))
            openfilesasautomcommit = isword(*value, "yes");
        else if (!stream_.EOF_() || !line.isEmpty())
            markdamaged("AutoCommit");
    }

    // A line that is there but holds no value its field may hold is damaged: its setting keeps
    // what it had. A line the file ends before is only missing.
    void readpositional(const LegacyLine &line)
    {
        if (stream_.EOF_())
            return;
        const std::optional<QString> value = linevalue(stream_.ReadLine());
        if (value && line.holds(*value))
            apply(line, *value);
        else
            markdamaged(line.name);
    }

    void apply(const LegacyLine &line, const QString &value)
    {
        switch (line.kind) {
        case LegacyLineKind::Skip: break;
        case LegacyLineKind::Text: *line.text = value; break;
        case LegacyLineKind::Number: *line.number = numbervalue(value); break;
        case LegacyLineKind::TwoWayFlag: *line.flag = isword(value, "yes"); break;
        case LegacyLineKind::OneWayFlag:
            if (isword(value, "yes"))
                *line.flag = true;
            break;
        case LegacyLineKind::NotYesFlag:
            if (!isword(value, "yes"))
                *line.flag = true;
            break;
        case LegacyLineKind::WindowPosition:
            winleft = numbervalue(value.section(QLatin1Char('|'), 0, 0));
            wintop = numbervalue(value.section(QLatin1Char('|'), 1, 1));
            break;
        case LegacyLineKind::RecentItems: readrecentitems(value); break;
        case LegacyLineKind::Ding:
            if (isword(value, "no")) {
                dontding = true;
                if (menuhooks().setDontDingChecked)
                    menuhooks().setDontDingChecked(true);
            }
            break;
        }
    }

    void readrecentitems(const QString &value)
    {
        if (value.isEmpty())
            return;
        const QStringList pieces = layout_.recentform == RecentItemsForm::ShellPaths ? splitrecentitems(value)
                                                                                     : value.split(QLatin1Char('|'));
        for (const QString &piece : pieces) {
            if (layout_.recentform != RecentItemsForm::VolumePaths && piece.contains(QLatin1Char(':')))
                continue;
            const std::optional<QString> path = recentpath(piece);
            if (!path) {
                // Files of versions before 1.5.6 had no guard here: a bad path ends the reading.
                if (layout_.recentform == RecentItemsForm::ShellPaths && prefsversion < 156)
                    throw platform::UnsupportedFormatException();
                platform::ui().Beep();
                continue;
            }
            const platform::FolderItem file(*path);
            if (file.Exists())
                recentitems.Append(file);
        }
    }

    // The absolute path a recent-items piece names, or nothing when its form is not supported.
    std::optional<QString> recentpath(const QString &piece) const
    {
        switch (layout_.recentform) {
        case RecentItemsForm::VolumePaths: {
            // "Volume:folder:file": the volume is the root of the file system here.
            const QStringList parts = piece.split(QLatin1Char(':'));
            if (parts.size() < 2 || parts.mid(1).join(QString()).isEmpty())
                return std::nullopt;
            return QLatin1Char('/') + parts.mid(1).join(QLatin1Char('/'));
        }
        case RecentItemsForm::PosixPaths:
            if (!piece.startsWith(QLatin1Char('/')))
                return std::nullopt;
            return piece;
        case RecentItemsForm::ShellPaths: return pathfromshellpath(piece);
        }
        return std::nullopt;
    }

    // A tail line is told by its key (the text before the first colon), so a query whose text
    // holds "connection" stays a query.
    void readtailline(const QString &line)
    {
        const std::optional<QString> value = linevalue(line);
        if (!value) {
            if (!FieldChecks::isplaintext(line))
                markdamaged("other lines");
            return;
        }
        const QString key = line.section(QLatin1Char(':'), 0, 0);
        const QString query = layout_.restoresbreaks ? unescapelegacyquery(*value) : *value;
        if (key.contains(QLatin1String("connection"), Qt::CaseInsensitive)) {
            if (layout_.readsconnections)
                readconnection(*value);
        } else if (key.contains(QLatin1String("custom query"), Qt::CaseInsensitive)) {
            readqueryinto(customqueryfavs, query, "Custom Query");
        } else if (key.contains(QLatin1String("Last 20"), Qt::CaseInsensitive)) {
            readqueryinto(last20queries, query, "Last 20 Query");
        } else if (!FieldChecks::isplaintext(line)) {
            markdamaged("other lines");
        }
    }

    // A query whose bytes were not UTF-8 is not one the program wrote.
    void readqueryinto(platform::Array<QString> &list, const QString &query, const char *name)
    {
        if (query.contains(QChar::ReplacementCharacter))
            markdamaged(name);
        else
            list.Append(query);
    }

    void readconnection(const QString &value)
    {
        const QStringList fields = value.split(QLatin1Char('|'));
        if (!FieldChecks::isconnection(fields)) {
            markdamaged("Connection");
            return;
        }
        const auto field = [&](int n) { return n <= fields.size() ? fields.at(n - 1) : QString(); };
        auto connection = std::make_shared<ConnectionClass>();
        connection->name = field(1);
        connection->Host = field(2);
        connection->UserName = field(3);
        connection->Port = numbervalue(field(5));
        connection->databasename = field(6);
        if (field(4).isEmpty()) {
            connection->Password = savedpassword(*connection);
        } else {
            connection->Password = field(4);
            storepassword(*connection);
            foundpassword_ = true;
        }
        connections.Append(connection);
    }

    platform::TextInputStream &stream_;
    const LegacyLayout &layout_;
    bool foundpassword_ = false;
    QStringList damaged_;
};

void showfault(const char *kind) { platform::ui().MsgBox(QStringLiteral("OpenWindow1 ") + QLatin1String(kind)); }

// The catch-all of the later readers: a fault ends the reading; what was read stays.
void reportfault(const std::exception_ptr &fault)
{
    try {
        std::rethrow_exception(fault);
    } catch (const platform::NilObjectException &) {
        showfault("Nil Object");
    } catch (const platform::OutOfBoundsException &) {
        showfault("Out Of Bounds");
    } catch (const platform::TypeMismatchException &) {
        showfault("Type Mismatch");
    } catch (const platform::IllegalCastException &) {
        showfault("Illegal Cast");
    } catch (const platform::UnsupportedFormatException &) {
        platform::ui().Beep();
    } catch (...) {
    }
}

// Opens the file and reads it by `layout`. Every reader reads the file whose first line chose
// it (not another place): reading a different file than the one examined could load settings
// the user never had.
void readlegacyfile(const LegacyLayout &layout)
{
    const platform::FolderItem file = prefsfile();
    if (!file.IsValid()) {
        platform::ui().MsgBox(QStringLiteral("Failed to create your prefs file."));
        return;
    }
    if (!file.Exists()) {
        openwindowtolast = true;
        numberofqueriestostore = 20;
        limitqueryresult = true;
        querylimit = 1000;
        return;
    }
    platform::TextInputStream stream;
    if (!stream.Open(file))
        return;
    LegacyReading reading(stream, layout);
    bool foundpassword = false;
    try {
        foundpassword = reading.run();
    } catch (...) {
        stream.Close();
        newtabledefaultrow = DefaultColumn::fromunescaped(newtabledefaultrow);
        if (!layout.catchall)
            throw;
        reportfault(std::current_exception());
        return;
    }
    stream.Close();
    newtabledefaultrow = DefaultColumn::fromunescaped(newtabledefaultrow);
    // A file with damaged fields is kept aside and told, as the current layout's reader does;
    // the fields that were read are written into a new file at once. Without a kept copy the
    // file is not overwritten, not even to move a password out of it.
    if (!reading.damagedfields().isEmpty()) {
        if (!keeppartlydamagedfile(file, reading.damagedfields()).isEmpty())
            savepreferences();
    } else if (foundpassword) {
        savepreferences();
    }
}

} // namespace

void loadpreferences145() { readlegacyfile(legacylayout(145)); }
void loadpreferences146() { readlegacyfile(legacylayout(146)); }
void loadpreferences196() { readlegacyfile(legacylayout(196)); }
void loadpreferences206() { readlegacyfile(legacylayout(206)); }
void loadpreferences218() { readlegacyfile(legacylayout(218)); }
void loadpreferences304() { readlegacyfile(legacylayout(304)); }
void loadpreferences314() { readlegacyfile(legacylayout(314)); }
void loadpreferences411() { readlegacyfile(legacylayout(411)); }

} // namespace Prefsmodule
