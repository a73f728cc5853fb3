/*
 * Drives the wizard window that pairs the fields of a data file with the columns of one table.
 * openFor takes the target, the table and the file; loaddatafilefields then reads the first line,
 * at once or on a background thread, and showFirstLine passes the result to the lists.
 * derivecustfields lines up three lists row by row: file fields, map marks and table columns. A
 * row is the unit of pairing, so the mark in ListBox2 joins whatever stands at the same index on
 * either side. A changed file, separator or escape character starts the reading again, and
 * listyesmaps finally turns the marked rows into arrays. While an import runs, Cancel and closing
 * the window only ask the run to stop.
 */
#include "importexport/ImportWizard.h"

#include "core/SuperDatabaseClass.h"
#include "importexport/DelimitedTextReader.h"
#include "platform/ui/ScreenFit.h"
#include "platform/ui/CheckBox.h"
#include "platform/system/BackgroundResult.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/GroupBox.h"
#include "platform/ui/Label.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/Quitting.h"
#include "platform/ui/Rectangle.h"
#include "platform/text/SqlText.h"
#include "platform/text/StoredText.h"
#include "platform/ui/TextField.h"
#include "platform/system/Timer.h"
#include "platform/ui/UI.h"
#include "resources/Pictures.h"

#include <QtCore/QFileInfo>
#include <algorithm>

namespace {
// The cell text in ListBox2 that means a row is imported. Any other text there ("*" from
// derivecustfields, a bullet from Clear Map) counts as not mapped, so code must compare with this
// constant and never with the others.
const QString kMapped = QStringLiteral("->");
const QColor kCounterGreen(21, 180, 43);
// The fields listed when the table's columns cannot be read.
constexpr qsizetype kUnmappableListed = 1000;

// The one place the current wizard is remembered. A QPointer turns null by itself when the window
// is deleted, so it never dangles after a close.
QPointer<ImportWizard> &sharedWizard()
{
    static QPointer<ImportWizard> wizard;
    return wizard;
}

} // namespace

ImportWizard::ImportWizard()
{
    Layout();
    CreateControls();
}

// Raises the cancel flag of a reading still under way, so that the background thread need not
// finish a large file for a window that is gone.
ImportWizard::~ImportWizard() { dropFirstLineRead(); }

// Returns the open wizard or makes a new one. IsClosed is tested beside null because a closed
// window may still exist until its deletion; reusing it would hand out a dying object. The wizard
// deletes itself on close, so callers must not keep or delete the reference.
ImportWizard &ImportWizard::Shared()
{
    QPointer<ImportWizard> &wizard = sharedWizard();
    if (!wizard || wizard->IsClosed()) {
        wizard = new ImportWizard();
        wizard->setDeleteOnClose(true);
    }
    return *wizard;
}

// Unlike Shared, this never creates a window: the result is null when no wizard is open, and a
// closed one that still exists counts as none.
ImportWizard *ImportWizard::Current()
{
    ImportWizard *wizard = sharedWizard().data();
    return wizard && !wizard->IsClosed() ? wizard : nullptr;
}

void ImportWizard::Layout()
{
    setTitle(QStringLiteral("Import"));
    setContentSize(535, 652);
    setMinimumContentSize(465, 260);
    setResizeable(true);
}

void ImportWizard::CreateControls()
{
    auto &file = NewControl<platform::TextField>(QStringLiteral("EditField1"));
    file.setBounds(125, 10, 390, 20);
    file.setReadOnly(true);
    file.setTextSize(11);
    auto &change = NewControl<platform::PushButton>(QStringLiteral("PushButton10"));
    change.setBounds(20, 9, 93, 20);
    change.setCaption(QStringLiteral("Change file"));
    change.Action = platform::Bind(this, &ImportWizard::PushButton10_Action);
    auto &help = NewControl<platform::Label>(QStringLiteral("StaticText4"));
    help.setBounds(406, 229, 109, 88);
    help.setMultiline(true);
    help.setTextSize(9);
    // The hint names the marks as the map list draws them (a green check, a red dot).
    help.setText(QStringLiteral("Drag database rows to match fields in the source file.  Matches marked with a "
                                "green check will be imported.  Matches marked with a red dot will not be imported."));
    help.setLocks(false, true, true, false);
    createMapControls();
    createStatusBand();
    createOptionControls();
    // One row per button: its name is also the key by which the accessors find it, and the handler
    // is bound to this wizard. All four share left edge and size, so only the top differs.
    struct ButtonSpec {
        const char *name;
        const char *caption;
        int top;
        void (ImportWizard::*handler)(platform::PushButton &);
    };
    static const ButtonSpec buttons[] = {
        {"PushButton6", "Map All", 345, &ImportWizard::PushButton6_Action},
        {"PushButton7", "Clear Map", 377, &ImportWizard::PushButton7_Action},
        {"PushButton2", "Cancel", 570, &ImportWizard::PushButton2_Action},
        {"PushButton1", "Import", 604, &ImportWizard::PushButton1_Action},
    };
    for (const ButtonSpec &spec : buttons) {
        auto &button = NewControl<platform::PushButton>(QString::fromLatin1(spec.name));
        button.setBounds(411, spec.top, 107, 20);
        button.setCaption(QString::fromLatin1(spec.caption));
        button.Action = platform::Bind(this, spec.handler);
    }
    applyTabOrder();
}

// The three lists stand side by side with one top, height and row height, so rows line up.
void ImportWizard::createMapControls()
{
    // The places leave one unit between neighbours: 20 + 164 ends at 184 and the map starts at
    // 185, whose 30 end at 215 before the target list at 216.
    struct ListSpec {
        const char *name;
        const char *heading;
        int left;
        int width;
    };
    static const ListSpec lists[] = {{"ListBox1", "Map from data file:", 20, 164},
                                     {"ListBox3", "Map into Database Fields:", 216, 179},
                                     {"ListBox2", "Map", 185, 30}};
    for (const ListSpec &spec : lists) {
        auto &list = NewControl<platform::Listbox>(QString::fromLatin1(spec.name));
        list.setBounds(spec.left, 210, spec.width, 414);
        list.setHasHeading(true);
        list.setHeading(0, QString::fromLatin1(spec.heading));
        list.setRowHeight(18);
        list.setTextSize(11);
        list.setLocks(true, true, false, true);
    }
    // Only the target list scrolls; the other two follow it.
    for (platform::Listbox *follower : {&ListBox1(), &ListBox2()}) {
        follower->setScrollBarVertical(platform::Listbox::ScrollBarMode::Never);
        follower->setGridLinesHorizontal(true);
    }
    ListBox3().setGridLinesHorizontal(true);
    ListBox3().setGridLinesVertical(true);
    // Dragging a row here is how the user pairs a column with another file field: the other two
    // lists stay put, and listyesmaps reads the column from wherever its row ended up.
    ListBox3().setEnableDragReorder(true);
    ListBox2().setColumnWidths(QStringLiteral("30"));
    ListBox2().setColumnAlignment(0, 2);
    ListBox2().CellClick = platform::Bind(this, &ImportWizard::ListBox2_CellClick);
    ListBox2().CellBackgroundPaint = platform::Bind(this, &ImportWizard::ListBox2_CellBackgroundPaint);
    platform::useFixedListColours(&ListBox2());
    ListBox2().CellTextPaint = platform::Bind(this, &ImportWizard::ListBox2_CellTextPaint);
    // The lists follow by polling: the timer repeats for the wizard's whole life, and the wizard
    // owns it, so the captured `this` is there as long as the timer is.
    timer1_ = std::make_unique<platform::Timer>();
    timer1_->setPeriod(50);
    timer1_->Action = [this] { Timer1_Action(); };
    timer1_->setMode(platform::Timer::ModeMultiple);
}

// The black band with the two counters, hidden until an import has been confirmed.
void ImportWizard::createStatusBand()
{
    auto &band = NewControl<platform::Rectangle>(QStringLiteral("Rectangle1"));
    band.setBounds(20, 173, 495, 28);
    band.FillColor = Qt::black;
    band.setBorderColor(Qt::black);
    band.setVisible(false);
    // Label positions are in the window's coordinates, like the band's own: a top of 179 lies
    // inside the band, which spans 173 to 201.
    struct LabelSpec {
        const char *name;
        const char *text;
        int left, top, width;
        double size;
        bool rightAligned;
    };
    static const LabelSpec labels[] = {
        {"FailureCounterText", "...", 415, 179, 90, 10, false},
        {"Label2", "Errors:", 303, 179, 100, 11, true},
        {"SuccessCounterText", "...", 172, 179, 91, 11, false},
        {"Label1", "Imported Records:", 46, 178, 114, 11, true},
    };
    for (const LabelSpec &spec : labels) {
        auto &label = NewControl<platform::Label>(QString::fromLatin1(spec.name));
        label.setBounds(spec.left, spec.top, spec.width, 20);
        label.setText(QString::fromLatin1(spec.text));
        label.setTextSize(spec.size);
        label.setBold(true);
        label.setTextColor(kCounterGreen);
        if (spec.rightAligned)
            label.setTextAlign(3);
        // The labels belong to the band, so they are handled with it as one piece.
        label.setContainer(&band);
    }
}

void ImportWizard::createOptionControls()
{
    auto &group = NewControl<platform::GroupBox>(QStringLiteral("GroupBox1"));
    group.setBounds(20, 48, 495, 113);
    auto &first = NewControl<platform::CheckBox>(QStringLiteral("CheckBox1"));
    first.setBounds(35, 57, 209, 20);
    first.setCaption(QStringLiteral("Import first line"));
    first.setValue(true);
    auto addLabel = [this](const char *name, const char *text, int left, int top, int width, int height, double size) {
        auto &label = NewControl<platform::Label>(QString::fromLatin1(name));
        label.setBounds(left, top, width, height);
        label.setText(QString::fromLatin1(text));
        label.setTextSize(size);
    };
    addLabel("StaticText2", "Field Delimiter:", 35, 84, 80, 16, 10);
    auto &delimiter = NewControl<platform::PopupMenu>(QStringLiteral("PopupMenu1"));
    // The order of these rows is relied on elsewhere: PopupMenu1_Change indexes its separators by
    // it, and setFieldSeparator selects by it. A new separator must be added in both places at the
    // same index.
    delimiter.setBounds(116, 82, 99, 20);
    delimiter.AddRows({QStringLiteral("comma"), QStringLiteral("tab"), QStringLiteral("semicolon")});
    delimiter.setListIndex(0);
    addLabel("Label5", "Special characters escaped by:", 35, 132, 169, 20, 11);
    auto &escape = NewControl<platform::PopupMenu>(QStringLiteral("PopupMenu2"));
    escape.setBounds(202, 132, 99, 20);
    // No escape character by default: a quoted field is read as every CSV writer writes it (a
    // doubled quote is a quote, nothing else is special), so a backslash is data.
    escape.AddRows({noEscapeItem(), QStringLiteral("\\"), QStringLiteral("%"), QStringLiteral("'")});
    escape.setListIndex(0);
    addLabel("StaticText3", "Record Delimiter:", 35, 111, 90, 16, 10);
    auto &record = NewControl<platform::TextField>(QStringLiteral("EditField3"));
    record.setBounds(134, 110, 50, 18);
    record.setReadOnly(true);
    record.setTextAlign(2);
    // Only a first value: showFirstLine replaces it with the delimiter found in the file. The
    // field is read-only because the user does not choose it.
    record.setText(QStringLiteral("CR"));
    addLabel("StaticText5", "Text Encoding:", 320, 84, 90, 16, 10);
    auto &encoding = NewControl<platform::TextField>(QStringLiteral("EditField4"));
    encoding.setBounds(320, 104, 180, 18);
    encoding.setReadOnly(true);
    // Each option's control sits right of its caption, which may be wider here than its place.
    const std::pair<const char *, platform::Control *> besideCaptions[] = {
        {"StaticText2", &delimiter}, {"Label5", &escape}, {"StaticText3", &record}};
    // A control only ever moves right. A caption ending at 100 asks for 106, so the separator
    // popup stays at 116; one ending at 130 moves it to 136.
    for (const auto &[caption, control] : besideCaptions)
        control->setLeft(
            std::max(control->Left(), ControlAs<platform::Label>(QString::fromLatin1(caption)).TextRight() + 6));
    // Bound after the first selections so that creating the popups lists nothing yet.
    delimiter.Change = platform::Bind(this, &ImportWizard::PopupMenu1_Change);
    escape.Change = platform::Bind(this, &ImportWizard::PopupMenu2_Change);
}

// These accessors look a control up by the name NewControl gave it, so a name changed in one place
// must be changed in the other, and none may be called before CreateControls has made its control.
platform::TextField &ImportWizard::EditField1() const
{
    return ControlAs<platform::TextField>(QStringLiteral("EditField1"));
}
platform::PushButton &ImportWizard::PushButton10() const
{
    return ControlAs<platform::PushButton>(QStringLiteral("PushButton10"));
}
platform::Label &ImportWizard::StaticText4() const { return ControlAs<platform::Label>(QStringLiteral("StaticText4")); }
platform::Listbox &ImportWizard::ListBox1() const { return ControlAs<platform::Listbox>(QStringLiteral("ListBox1")); }
platform::Listbox &ImportWizard::ListBox3() const { return ControlAs<platform::Listbox>(QStringLiteral("ListBox3")); }
platform::Listbox &ImportWizard::ListBox2() const { return ControlAs<platform::Listbox>(QStringLiteral("ListBox2")); }
platform::Rectangle &ImportWizard::Rectangle1() const
{
    return ControlAs<platform::Rectangle>(QStringLiteral("Rectangle1"));
}
platform::Label &ImportWizard::FailureCounterText() const
{
    return ControlAs<platform::Label>(QStringLiteral("FailureCounterText"));
}
platform::Label &ImportWizard::SuccessCounterText() const
{
    return ControlAs<platform::Label>(QStringLiteral("SuccessCounterText"));
}
platform::CheckBox &ImportWizard::CheckBox1() const
{
    return ControlAs<platform::CheckBox>(QStringLiteral("CheckBox1"));
}
platform::PopupMenu &ImportWizard::PopupMenu1() const
{
    return ControlAs<platform::PopupMenu>(QStringLiteral("PopupMenu1"));
}
platform::PopupMenu &ImportWizard::PopupMenu2() const
{
    return ControlAs<platform::PopupMenu>(QStringLiteral("PopupMenu2"));
}
platform::TextField &ImportWizard::EditField3() const
{
    return ControlAs<platform::TextField>(QStringLiteral("EditField3"));
}
platform::TextField &ImportWizard::EditField4() const
{
    return ControlAs<platform::TextField>(QStringLiteral("EditField4"));
}
platform::PushButton &ImportWizard::PushButton6() const
{
    return ControlAs<platform::PushButton>(QStringLiteral("PushButton6"));
}
platform::PushButton &ImportWizard::PushButton7() const
{
    return ControlAs<platform::PushButton>(QStringLiteral("PushButton7"));
}
platform::PushButton &ImportWizard::PushButton2() const
{
    return ControlAs<platform::PushButton>(QStringLiteral("PushButton2"));
}
platform::PushButton &ImportWizard::PushButton1() const
{
    return ControlAs<platform::PushButton>(QStringLiteral("PushButton1"));
}

// Points the wizard at a table and a file. Target, file, file name and table are all set before
// the separator is chosen and the file read, because setFieldSeparator looks at the file name
// shown in EditField1 and loaddatafilefields counts the columns of the target's table.
void ImportWizard::openFor(std::shared_ptr<ImportTarget> target, const QString &table, const QString &filePath)
{
    ScreenFit::setOwner(*this, target->window(), ScreenFit::Role::Sheet);
    Show();
    target_ = std::move(target);
    importfile = filePath;
    EditField1().setText(QFileInfo(filePath).fileName());
    importtable = table;
    setTitle(QStringLiteral("Import ") + table);
    setFieldSeparator();
    loaddatafilefields();
}

// ---- data file and delimiter ---------------------------------------------------------

void ImportWizard::PushButton10_Action(platform::PushButton &)
{
    // An empty path means that no file was chosen; the current file and its map then stay as they
    // are.
    const QString path = platform::ui().GetOpenFile(this, QString(), QString(), {});
    if (path.isEmpty())
        return;
    importfile = path;
    EditField1().setText(QFileInfo(path).fileName());
    loaddatafilefields();
    setFieldSeparator();
    derivecustfields();
}

// Preselects the separator from the file name in EditField1, which must therefore be set first. A
// negative index means the name suggests nothing, and the separator in use is kept. Index 0 is the
// comma; any other preset is taken as the tab.
void ImportWizard::setFieldSeparator()
{
    const int index = DelimitedTextReader::presetSeparatorIndex(EditField1().Text());
    if (index < 0)
        return;
    PopupMenu1().setListIndex(index);
    fieldseparator = index == 0 ? QStringLiteral(",") : QStringLiteral("\t");
}

void ImportWizard::PopupMenu1_Change(platform::PopupMenu &sender)
{
    static const char *const separators[] = {",", "\t", ";"};
    // With no row selected the index lies outside the table, and the separator in use stays.
    const int index = sender.ListIndex();
    if (index >= 0 && index <= 2)
        fieldseparator = QString::fromLatin1(separators[index]);
    loaddatafilefields();
    derivecustfields();
}

void ImportWizard::PopupMenu2_Change(platform::PopupMenu &sender)
{
    // The escape character changes where a quoted field ends, and so how many names the first line
    // yields; the file is read and the map built again.
    FieldsEscapedBy = escapeCharacterOf(sender.Text());
    loaddatafilefields();
    derivecustfields();
}

// A long first line or a large file (read through for its encoding) is read on a thread of its
// own while the wizard shows that it reads; the lists are filled when it arrives. A short one
// is there at once.
void ImportWizard::loaddatafilefields()
{
    // Comes first so that a reading begun for another file or separator can no longer fill the
    // list, even when this call returns early or reads at once.
    dropFirstLineRead();
    ListBox1().DeleteAllRows();
    if (importfile.isEmpty())
        return;
    // The reader takes a single byte, so only the first byte of the first character is used, and
    // an empty separator falls back to the comma.
    const QByteArray separator = fieldseparator.left(1).toUtf8();
    const char separatorByte = separator.isEmpty() ? ',' : separator.at(0);
    const QByteArray escape = FieldsEscapedBy.toUtf8();
    // A field beyond the table's last column has no column beside it to be mapped to: a line of
    // a million fields lists only those that can be mapped.
    const int columns = tableColumnCount();
    const qsizetype listed = columns > 0 ? columns : kUnmappableListed;
    if (ImportFirstLineRead::isQuickToRead(importfile)) {
        // The quick reading happens within this call, so nothing could cancel it; it gets a flag
        // that stays false.
        const std::atomic<bool> never{false};
        showFirstLine(ImportFirstLineRead::run(importfile, separatorByte, escape, listed, never));
        return;
    }
    // From here until showFirstLine the Import button is disabled, and PushButton1_Action also
    // refuses, since a key press can reach it too. The placeholder row keeps the list from looking
    // empty, and the table's columns are listed meanwhile.
    readingFirstLine_ = true;
    PushButton1().setEnabled(false);
    ListBox1().AddRow(QStringLiteral("Reading the data file..."));
    derivecustfields();
    // Shared between wizard and thread: the thread's own reference keeps the flag alive after
    // dropFirstLineRead lets go of it or the wizard is destroyed.
    auto cancel = std::make_shared<std::atomic<bool>>(false);
    firstLineCancel_ = cancel;
    // The ticket of this reading. If it is 5 and the user picks another file, dropFirstLineRead
    // makes the counter 6 and the new reading takes 7; the result carrying 5 then no longer
    // matches and is ignored. The cancel flag alone would not do, as a result may already be on
    // its way.
    const uint64_t number = ++firstLineReads_;
    platform::runInBackground(
        this,
        [path = importfile, separatorByte, escape, listed, cancel] {
            return ImportFirstLineRead::run(path, separatorByte, escape, listed, *cancel);
        },
        [this, number](const ImportFirstLineRead &read) {
            if (number == firstLineReads_ && readingFirstLine_)
                showFirstLine(read);
        });
}

// Abandons a pending reading: the flag asks the thread to stop, and the raised counter makes its
// result stale if it arrives anyway. It does not wait for the thread, and calling it with nothing
// pending is harmless.
void ImportWizard::dropFirstLineRead()
{
    if (firstLineCancel_)
        firstLineCancel_->store(true);
    firstLineCancel_.reset();
    readingFirstLine_ = false;
    ++firstLineReads_;
}

// Takes in a finished reading, from the quick path or the background. The list is emptied first to
// remove the placeholder and the blank rows derivecustfields padded it with; otherwise they would
// be counted as fields of the file.
void ImportWizard::showFirstLine(const ImportFirstLineRead &read)
{
    firstLineCancel_.reset();
    readingFirstLine_ = false;
    firstLine_ = read;
    ListBox1().DeleteAllRows();
    // A line too long to read leaves Import disabled until a later reading succeeds in taking its
    // place.
    PushButton1().setEnabled(read.outcome != ImportFirstLineRead::Outcome::TooLong);
    if (read.outcome == ImportFirstLineRead::Outcome::Unreadable) {
        platform::ui().MsgBox(QStringLiteral("Error"));
        return;
    }
    if (read.outcome == ImportFirstLineRead::Outcome::TooLong) {
        platform::ui().MsgBox(firstLineTooLongMessage());
    } else {
        EditField3().setText(read.recordDelimiter);
        EditField4().setText(ImportTextEncoding::name(read.encoding));
        for (const QString &name : read.names)
            ListBox1().AddRow(name);
    }
    // Must follow the filling of ListBox1, because the number of map rows depends on how many
    // names it holds.
    derivecustfields();
    ListBox1().setColumnAlignment(0, 3);
}

// Counts the schema's rows, one per column. The result is 0 when there is no target, database or
// schema, which loaddatafilefields takes as "unknown" and answers with its fixed limit. For a
// table of 12 columns, a line of 500 fields lists at most 12.
int ImportWizard::tableColumnCount() const
{
    const std::shared_ptr<SuperDatabaseClass> db = target_ ? target_->database() : nullptr;
    if (!db)
        return 0;
    platform::RecordSetRef schema = db->fieldschema(importtable);
    int count = 0;
    for (; schema && !schema->BOF() && !schema->EOF_(); schema->MoveNext())
        ++count;
    return count;
}

// ---- field map -----------------------------------------------------------------------

void ImportWizard::derivecustfields()
{
    ListBox3().DeleteAllRows();
    const std::shared_ptr<SuperDatabaseClass> db = target_ ? target_->database() : nullptr;
    if (!db)
        return;
    platform::RecordSetRef schema = db->fieldschema(importtable);
    if (!schema)
        return;
    int count = 0;
    if (!schema->BOF() && !schema->EOF_()) {
        count = ListBox1().ListCount();
        // Each row keeps the name's stored bytes: a name in Latin-1 bytes is inserted into by them.
        for (; !schema->EOF_(); schema->MoveNext()) {
            const int row = ListBox3().AddRow(schema->IdxField(1).StringValue());
            ListBox3().setRowTag(row, platform::storedText(schema->IdxField(1).NativeValue()));
        }
    }
    // The longer side decides, and the shorter is padded with blank rows. With 3 file fields and 5
    // columns there are 5 marks, and ListBox1 gains 2 blank rows.
    count = std::max(count, ListBox3().ListCount());
    ListBox2().DeleteAllRows();
    for (int i = 0; i < count; ++i) {
        ListBox2().AddRow(QStringLiteral("*"));
        ListBox2().setCellBold(i, 0, true);
    }
    while (ListBox1().ListCount() < count)
        ListBox1().AddRow(QString());
    while (ListBox3().ListCount() < count)
        ListBox3().AddRow(QString());
}

// Toggles the mark of the clicked row. Both unmapped texts, "*" and the bullet, turn into the
// mapped one; clearing always gives "*". Clicks outside the rows change nothing.
bool ImportWizard::ListBox2_CellClick(platform::Listbox &sender, int row, int, int, int)
{
    if (row < 0 || row >= sender.ListCount())
        return true;
    changemapto = sender.Cell(row, 0) == kMapped ? QStringLiteral("*") : kMapped;
    sender.setCell(row, 0, changemapto);
    return true;
}

// Draws the mark in place of the cell's text, centred in the cell. In a cell 30 wide and 18 high
// the 8-wide dot starts at 11, 5. Space below the last row has no cell to look up and is left
// alone.
bool ImportWizard::ListBox2_CellBackgroundPaint(platform::Listbox &sender, platform::Graphics &g, int row, int)
{
    if (row >= sender.ListCount())
        return false;
    if (sender.Cell(row, 0) == kMapped) {
        const platform::PicturePtr check = greenCheckmark();
        g.DrawPicture(check, int(g.Width() / 2.0 - check->Width() / 2.0),
                      int(g.Height() / 2.0 - check->Height() / 2.0));
    } else {
        g.ForeColor = QColor(200, 24, 14);
        g.FillOval(int(g.Width() / 2.0 - 4), int(g.Height() / 2.0 - 4), 8, 8);
    }
    return false;
}

// Draws nothing: the cell's text is the state of the map, read by the painter and listyesmaps, and
// not something to show.
bool ImportWizard::ListBox2_CellTextPaint(platform::Listbox &, platform::Graphics &, int, int, int, int)
{
    return true;
}

// The source and map lists follow the target list's scroll position.
void ImportWizard::Timer1_Action()
{
    const int position = ListBox3().ScrollPosition();
    ListBox1().setScrollPosition(position);
    ListBox2().setScrollPosition(position);
}

// Marks every row, padding included, so a row with a file field but no column can be mapped too;
// listyesmaps gives such a row an empty name.
void ImportWizard::PushButton6_Action(platform::PushButton &)
{
    for (int i = 0; i < ListBox2().ListCount(); ++i)
        ListBox2().setCell(i, 0, kMapped);
}

void ImportWizard::PushButton7_Action(platform::PushButton &)
{
    for (int i = 0; i < ListBox2().ListCount(); ++i)
        ListBox2().setCell(i, 0, QString::fromUtf8("\u2022"));
}

// Collects the mapped rows into two parallel arrays whose slot 0 is a filler, so real entries
// start at 1. Positions are stored counting from 1 as well: with rows 0 and 2 marked, yesmaps
// holds 0, 1, 3, and fieldnames holds an empty string followed by the two quoted column names.
void ImportWizard::listyesmaps()
{
    yesmaps.Redim(0);
    fieldnames.Redim(0);
    yesmaps[0] = 0;
    fieldnames[0] = QString();
    for (int i = 0; i < ListBox2().ListCount(); ++i) {
        if (ListBox2().Cell(i, 0) != kMapped)
            continue;
        yesmaps.Append(i + 1);
        // The name comes from the row's tag, not its visible text, since the tag holds the stored
        // form of the name. A padding row has no tag; its empty name is still appended, unquoted,
        // to keep both arrays in step.
        const QString column = i < ListBox3().ListCount() ? ListBox3().RowTag(i).toString() : QString();
        fieldnames.Append(column.isEmpty() ? QString() : platform::quoteIdentifier(column));
    }
}

// ---- commands and keys ---------------------------------------------------------------

void ImportWizard::PushButton2_Action(platform::PushButton &)
{
    // During an import the window stays open and only the run is told to stop; run_ is checked
    // because importing_ can be looked at when no run is set.
    if (importing_) {
        if (run_)
            run_->cancel();
        return;
    }
    Close();
}

// Closing the window during an import does what Cancel does: the run stops and is rolled back,
// and the window closes once it has said so. A quit waits for that close and then goes on.
bool ImportWizard::Event_CancelClose(bool appQuitting)
{
    if (importing_ && run_)
        run_->cancel();
    if (importing_ && appQuitting)
        closesOnceRunEnds_ = true;
    // True refuses the close, so the window outlives the run that reports to it. Only a quit sets
    // the flag above; an ordinary close attempt merely cancels the run.
    return importing_;
}

void ImportWizard::PushButton1_Action(platform::PushButton &)
{
    if (importing_ || readingFirstLine_)
        return;
    performimport();
    // The window may have been closed by the time performimport returns, so it is closed here only
    // if it is still open.
    if (!IsClosed())
        Close();
}

// Escape (character 27) presses Cancel; Return (13) and character 3 press Import. Going through
// the buttons keeps the keys under the same checks as a click.
bool ImportWizard::Event_KeyDown(const QString &key)
{
    if (key == QString(QChar(27)))
        PushButton2().Push();
    else if (key == QString(QChar(13)) || key == QString(QChar(3)))
        PushButton1().Push();
    return false;
}

// The quit key is offered first; only an event it does not take reaches the window's own handling.
bool ImportWizard::event(QEvent *event) { return platform::Quitting::TakeQuitKey(*event) || Window::event(event); }

// Classifies rather than counts: 0 for no quotes, 1 for an odd number, 2 for an even one. Text
// with one or three quotes gives 1, meaning a quoted part is left open; two or four give 2. Empty
// text and a lone NUL give 0.
int64_t ImportWizard::quotecount(const QString &text)
{
    if (text.isEmpty() || text == QString(QChar(0)))
        return 0;
    const qsizetype quotes = text.count(QLatin1Char('"'));
    if (quotes == 0)
        return 0;
    return quotes % 2 == 1 ? 1 : 2;
}

QString ImportWizard::firstLineTooLongMessage()
{
    return QStringLiteral("The first line of this file is too long to be read in the memory this program may use. "
                          "Split the line, or import the file with another program.");
}

// Attaches a dialog to the wizard in the same way openFor attaches the wizard to the target's
// window.
void ImportWizard::placeDialog(platform::Window &dialog) const
{
    ScreenFit::setOwner(dialog, this, ScreenFit::Role::Sheet);
}
