/*
 * Builds the About window from two tables of label rows with the logo made between them, then
 * fills in the texts that are known only at run time. Construction sets up the window and its
 * backdrop first and the controls after, and some controls are moved once the real width of a
 * neighbouring text can be measured. Handlers on the labels put in the program's version and the
 * hand cursor; opening the window asks the SQLite library for its version. Mouse presses reach the
 * window through the pictures and close it, while the link label's presses are caught by an event
 * filter before that can happen.
 */
#include "help/AboutQuorSQLite.h"

#include "help/ProgramVersion.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "platform/ui/MouseCursor.h"
#include "platform/sqlite/RecordSet.h"
#include "platform/sqlite/SQLiteDatabase.h"
#include "resources/Cursors.h"
#include "resources/Pictures.h"

#include <QtCore/QTemporaryDir>
#include <QtCore/QUrl>
#include <QtGui/QDesktopServices>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QLabel>
#include <algorithm>

namespace {
// Bits that combine with |, so a row can ask for several at once: Bold | Centre is 1 + 4 = 5. The
// enum is unscoped so that a row's plain number can be tested against it with &.
enum Style : unsigned { Plain = 0, Bold = 1, Underline = 2, Centre = 4, SingleLine = 8 };

struct LabelRow {
    // The key by which the accessors and ControlAs find the label later; a name changed here must
    // change there too.
    const char *name;
    int left, top, width, height;
    unsigned style;
    const char *text;
};

// The labels in creation order; the logo canvas comes between StaticText7 and StaticText8.
const LabelRow labelsBeforeLogo[] = {
    {"StaticText1", 34, 146, 87, 14, Plain, "The QuorSQLite team"},
    {"StaticText2", 18, 129, 87, 14, Bold, "Developer"},
    {"StaticText4", 18, 172, 118, 14, Bold, "Destructive Testing"},
    {"StaticText5", 34, 278, 87, 14, Plain, "The SQLite team"},
    {"StaticText6", 18, 261, 87, 14, Bold, "Inspiration"},
    {"StaticText7", 78, 15, 144, 21, Bold | Centre, "QuorSQLite"},
};
const LabelRow labelsAfterLogo[] = {
    {"StaticText8", 101, 38, 98, 14, Bold | Centre, "..."},
    {"StaticText9", 49, 337, 202, 14, Underline | Centre, "quorsqlite.org"},
    // Beside "Developer:", a space's width right of where that text ends.
    // The library's developer stands on a line of its own, under the team it belongs to.
    {"StaticText10", 104, 292, 100, 14, Plain, "SQLite"},
    {"StaticText15", 34, 292, 68, 14, SingleLine, "Developer:"},
    {"StaticText16", 34, 189, 242, 55, Plain,
     "Thanks to everyone who sent bug reports, feature requests and feedback, and helped to test each release."},
    {"StaticText17", 195, 307, 54, 13, SingleLine, "3.7.3"},
    {"StaticText18", 18, 307, 181, 14, Bold, "SQLite Client Library Version:"},
};

// Makes one label from its row; every label starts at text size 11. For StaticText7 the style is
// 5: 5 & Bold is 1, so bold; 5 & Underline is 0; 5 & Centre is 4, so the alignment is 1;
// SingleLine is not set, so the label may wrap.
platform::Label &addLabel(platform::Window &window, const LabelRow &row)
{
    auto &label = window.NewControl<platform::Label>(QString::fromLatin1(row.name));
    label.setBounds(row.left, row.top, row.width, row.height);
    label.setText(QString::fromUtf8(row.text));
    label.setTextSize(11);
    label.setBold(row.style & Bold);
    label.setUnderline(row.style & Underline);
    label.setTextAlign(row.style & Centre ? 1 : 0);
    // Wrapping is the rule and SingleLine the exception, used for the short texts that stand
    // beside another label.
    label.setMultiline(!(row.style & SingleLine));
    return label;
}
} // namespace

AboutQuorSQLite::AboutQuorSQLite()
{
    Layout();
    CreateControls();
}

AboutQuorSQLite::~AboutQuorSQLite() = default;

AboutQuorSQLite &AboutQuorSQLite::Shared() { return platform::SharedInstance<AboutQuorSQLite>(); }

QString AboutQuorSQLite::makerAddress() { return QStringLiteral("https://quorsqlite.org"); }

void AboutQuorSQLite::Layout()
{
    setTitle(QStringLiteral("About QuorSQLite"));
    setContentSize(300, 355);
    setMinimumContentSize(64, 64);
    setMaximumContentSize(32000, 32000);
    setResizeable(false);
    setBackColor(Qt::white);
    // Without a picture no backdrop is made and the window stays plain white.
    if (auto back = aboutback()) {
        auto &backdrop = NewControl<platform::Canvas>(QStringLiteral("Backdrop"));
        backdrop.setBounds(0, 0, 300, 355);
        backdrop.setBackdrop(back);
        backdrop.setAcceptFocus(false);
        // The backdrop covers the whole 300 by 355 content, so it must let presses through;
        // otherwise it would take them and Event_MouseDown would not close the window.
        backdrop.setAttribute(Qt::WA_TransparentForMouseEvents);
    }
}

void AboutQuorSQLite::CreateControls() { _CreateControls0(); }

void AboutQuorSQLite::_CreateControls0()
{
    for (const LabelRow &row : labelsBeforeLogo)
        addLabel(*this, row);
    // Comes after the loop because addLabel has just given this label size 11 like the rest.
    ControlAs<platform::Label>(QStringLiteral("StaticText7")).setTextSize(16);

    auto &logo = NewControl<platform::Canvas>(QStringLiteral("Canvas1"));
    logo.setBackdrop(litelogo128());
    // 148 is the leftmost place: the logo moves right when StaticText1's text needs the room. A
    // text ending at 121 gives max(148, 125) and leaves it; one ending at 160 puts it at 164.
    logo.setBounds(148, 56, 128, 128);
    logo.setAcceptFocus(false);
    // A press on the logo goes through to the window and closes it, as one beside it does.
    logo.setAttribute(Qt::WA_TransparentForMouseEvents);

    // The logo keeps clear of the developer's name, which may be wider here than its place.
    logo.setLeft(std::max(logo.Left(), ControlAs<platform::Label>(QStringLiteral("StaticText1")).TextRight() + 4));

    for (const LabelRow &row : labelsAfterLogo)
        addLabel(*this, row);
    // The version follows its caption, which may be wider here than its place.
    StaticText17().setLeft(
        std::max(StaticText17().Left(), ControlAs<platform::Label>(QStringLiteral("StaticText18")).TextRight() + 4));
    StaticText9().setTextColor(QColor(21, 35, 177));
    // Handlers can be set only now that the second table's labels exist. The cast holds because
    // the control handed in is the label the handler was set on.
    StaticText8().Open = [this](platform::Control &label) { StaticText8_Open(static_cast<platform::Label &>(label)); };
    StaticText9().Open = [this](platform::Control &label) { StaticText9_Open(static_cast<platform::Label &>(label)); };
    // The widget is remembered before the filter is installed, since eventFilter recognises the
    // link by comparing with this pointer.
    linkLabel_ = StaticText9().label();
    linkLabel_->installEventFilter(this);
    ControlAs<platform::Label>(QStringLiteral("StaticText10")).Open = [this](platform::Control &label) {
        StaticText10_Open(static_cast<platform::Label &>(label));
    };
}

// These accessors look the control up by name at each call, so they work only after
// _CreateControls0 has made it.
platform::Label &AboutQuorSQLite::StaticText8() const
{
    return ControlAs<platform::Label>(QStringLiteral("StaticText8"));
}
platform::Label &AboutQuorSQLite::StaticText9() const
{
    return ControlAs<platform::Label>(QStringLiteral("StaticText9"));
}
platform::Label &AboutQuorSQLite::StaticText17() const
{
    return ControlAs<platform::Label>(QStringLiteral("StaticText17"));
}
platform::Canvas &AboutQuorSQLite::Canvas1() const { return ControlAs<platform::Canvas>(QStringLiteral("Canvas1")); }

void AboutQuorSQLite::StaticText8_Open(platform::Label &label) { label.setText(ProgramVersion::dotted()); }

void AboutQuorSQLite::StaticText9_Open(platform::Label &label) { label.setCursor(handpointer()->cursor()); }

void AboutQuorSQLite::StaticText10_Open(platform::Label &label) { label.setCursor(handpointer()->cursor()); }

void AboutQuorSQLite::StaticText9_MouseUp() { QDesktopServices::openUrl(QUrl(makerAddress())); }

// The link label takes its own press, so the release opens the site and the window stays.
bool AboutQuorSQLite::eventFilter(QObject *watched, QEvent *event)
{
    if (linkLabel_ && watched == linkLabel_) {
        // Returning true ends the event here, so the press does not travel on to the window. Which
        // button was pressed is not looked at, here or on release.
        if (event->type() == QEvent::MouseButtonPress)
            return true;
        if (event->type() == QEvent::MouseButtonRelease) {
            StaticText9_MouseUp();
            return true;
        }
    }
    // Whatever else the link label receives, such as painting or the pointer entering, takes its
    // normal course.
    return platform::Window::eventFilter(watched, event);
}

bool AboutQuorSQLite::Event_MouseDown(int, int)
{
    Close();
    return false;
}

// Runs the query each time the window opens. An empty answer leaves the text from the label table
// standing instead of blanking it.
void AboutQuorSQLite::Event_Open()
{
    const QString version = queriedSqliteVersion();
    if (!version.isEmpty())
        StaticText17().setText(version);
}

// The scratch file lives in a folder of its own, so no other file of the temporary folder
// can be opened or deleted in its place; the folder goes with the file.
QString AboutQuorSQLite::queriedSqliteVersion()
{
    // Declared before the database on purpose: locals are destroyed in reverse order, so the
    // database object is gone before the folder is removed, on the early returns too.
    QTemporaryDir folder;
    if (!folder.isValid())
        return QString();
    platform::SQLiteDatabase scratch;
    scratch.DatabaseFile = folder.filePath(QStringLiteral("mydb"));
    if (!scratch.CreateDatabaseFile())
        return QString();
    QString version;
    // The record set lives only within this if, so it is released before the database is closed
    // below. The row is read only when there is one; fields count from 1.
    if (platform::RecordSetRef rows = scratch.SQLSelect(QStringLiteral("select sqlite_version()")))
        if (!rows->BOF() && !rows->EOF_())
            version = rows->IdxField(1).StringValue();
    // Closed before the folder goes, because Windows does not delete a file that is still open.
    scratch.Close();
    return version;
}
