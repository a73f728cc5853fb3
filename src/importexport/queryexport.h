#pragma once
// The options window of a tab-separated, comma-separated or spreadsheet-text export. Okay
// stores a new ExportClass in ImportExportModule::currentexport and answers True through
// Module1::modalresponse; Cancel (or the close box) answers False and stores nothing.
// The writers act on the two check boxes and the line end; separator and enclosure follow
// from the output type, which the window shows in their (locked) boxes.
// Build one per use, so every showing starts from the layout's initial states.
#include "dialogs/GenericDialog.h"

class MainWindowBase;
namespace platform {
class CheckBox;
class GroupBox;
class PopupMenu;
} // namespace platform

class queryexport final : public GenericDialog {
    Q_OBJECT
public:
    queryexport();

    QPointer<MainWindowBase> parentwindow; // the main window that asked for the options

    platform::PushButton &PushButton3() const; // Okay: export
    platform::PushButton &PushButton4() const; // Cancel
    platform::GroupBox &GroupBox1() const;     // export options
    platform::CheckBox &CheckBox2() const;     // "Include Fieldnames as first record"
    platform::CheckBox &CheckBox1() const;     // "Escape special characters in field data"
    // The editable combo boxes: field terminator, enclosure, line terminator, escape character.
    platform::PopupMenu &ComboBox1() const; // field delimiter
    platform::PopupMenu &ComboBox2() const; // text qualifier
    platform::PopupMenu &ComboBox3() const; // record delimiter
    platform::PopupMenu &ComboBox4() const; // escape character
    // The current (typed or chosen) text of one of the combo boxes.
    static QString comboText(const platform::PopupMenu &box);
    static void setComboText(platform::PopupMenu &box, const QString &text);

    void PushButton3_Action(platform::PushButton &sender);
    void PushButton4_Action(platform::PushButton &sender);
    void Event_Open() override;

    // Shows the separator and enclosure that the output type word writes; the writer fixes
    // them by the type, so their boxes are shown but not open to change.
    void showFormatOf(const QString &outputType);

    // The line end meant by the line-terminator text: "\n" LF, "\r\n" CR LF, "\r" CR (letters
    // in any case); any other text gives none.
    static QString lineTerminatorFor(const QString &text);

protected:
    DialogAnswer cancelAnswer() const override { return DialogAnswer{}; }

private:
    void CreateControls();
    platform::PopupMenu &newCombo(const QString &name, int left, int top, const QStringList &entries);
};
