#pragma once
// The one table of the field types the program knows: one row per type, with the captions the
// two type popups show it by, the other names SQLite and real files declare it with, its type
// code, whether it takes a length, the default a NOT NULL field of it gets, and how its values
// are shown. Every list of types (the popups, the NOT NULL defaults, the plain types, the
// numeric columns, the single-line editors, the declared type -> code mapping) reads it here.
//
// A declared type is matched by its whole name: letter case and surrounding blanks ignored, a
// "(n)" or "(n,m)" size removed, inner blanks made single. A name that is only part of a type's
// name ("ger", "VARCHARX") is no type of the table.
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <vector>

namespace platform::FieldTypeTable {

// The default a field gets when NOT NULL is ticked and it has none.
enum class NotNullGroup { None, Numeric, TextAndBinary, Date, Time, Timestamp };

// Which popup a caption belongs to.
enum class Popup { FieldGrid, Preferences };

struct FieldType {
    const char *fieldGridCaption;   // in the field grid's Type popup; nullptr when not offered
    const char *preferencesCaption; // in the Preferences' Type popup; nullptr when not offered
    int popupGroup;                 // offered types of different groups stand apart by a "-"
    const char *otherNames;         // comma-separated declared names of the same type
    int code;                       // platform::FieldTypes::Code
    bool plainOnAdd;                // a new field of the type never gets a length
    bool plainOnChange;             // a changed field of the type never gets a length
    NotNullGroup notNullGroup;
    bool numeric;                   // the content grid holds its values as numbers
    bool rightAligned;              // ... and draws them from the right
    bool singleLine;                // the single-record view edits it on one line
    const char *label;              // the label of its code in the single-record view; nullptr: another row's
    bool measuredForWidth = true;   // the content grid's width tightening measures its column
    bool opensInTextEditor = false; // a double click opens its cell in the cell text editor
};

// Every row, offered types first in their popup order.
const std::vector<FieldType> &rows();

// The declared type's name as the table matches it: no "(...)" size, single blanks, upper case.
QString wholeName(const QString &declaredType);

// The row whose caption or other name is the whole of `declaredType`; nullptr when none is.
const FieldType *find(const QString &declaredType);

// The items of a type popup in their order, a "-" between groups.
QStringList popupItems(Popup popup);

// The group of `declaredType` (None for a type the table does not hold).
NotNullGroup notNullGroup(const QString &declaredType);

// The default a NOT NULL field of the group gets: "0", the empty text, CURRENT_DATE, ...
QString notNullDefault(NotNullGroup group);

// The label of type code `code` in the single-record view; empty when no row gives one.
QString label(int code);

// Adds a row for as long as the object lives, as a new type of the program would be added;
// tests use it to show that one row reaches every user.
class AddedRowForTests {
public:
    explicit AddedRowForTests(const FieldType &row);
    ~AddedRowForTests();
    AddedRowForTests(const AddedRowForTests &) = delete;
    AddedRowForTests &operator=(const AddedRowForTests &) = delete;
};

} // namespace platform::FieldTypeTable
