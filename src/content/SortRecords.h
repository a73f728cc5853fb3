#pragma once
// The sort dialog: the user moves headings of the content grid into an ordered list of sort
// terms, each ascending ("A") or descending ("D"), and "Sort" reloads the main window's
// content in that order, keeping the last search's condition. It stays open for further
// sorts; "Done", Escape or the close box end it.
//
//   built (field list filled from the grid, no terms) --Move/double click--> terms
//   terms --Sort--> reload started (dialog stays) --Done/Esc/close--> destroyed
//
// The direction letter of a term rides on its row as the row tag; the list shows the name.
#include "platform/ui/Window.h"

#include <QtCore/QPointer>

#include <utility>
#include <vector>

class MainWindowBase;
class listboxcanvasClass;
namespace platform {
class Graphics;
class Listbox;
class Label;
class PushButton;
class RadioButton;
} // namespace platform

class SortRecords : public platform::Window {
    Q_OBJECT
public:
    SortRecords();
    // The shared instance: the open one, or a new one (filled from Module1::pwindow's grid).
    static SortRecords &Shared();

    // One sort term: the column's heading and its direction letter ("A" or "D").
    using Term = std::pair<QString, QString>;
    // The order text handed to the content loader: " ORDER by  " and the terms, each column
    // name written by the one identifier helper whenever it is not a plain word, a
    // descending term followed by " DESC", terms separated by ","; empty for no terms.
    static QString orderclause(const std::vector<Term> &terms);

    QPointer<MainWindowBase> parentwindow;
    QPointer<listboxcanvasClass> parentlistbox;

    void Layout();
    void CreateControls();
    void _CreateControls0();
    platform::Listbox &ListBox1() const;         // "Database Fields" list
    platform::Listbox &ListBox2() const;         // "Sort Order" list (drag to reorder)
    platform::RadioButton &RadioButton1() const; // "Ascending order (A-Z)"
    platform::RadioButton &RadioButton2() const; // "Descending order (Z-A)"
    platform::Label &StaticText1() const;        // "Sort Order" heading
    platform::Label &StaticText2() const;        // "Database Fields" heading
    platform::PushButton &PushButton6() const;   // "Clear All"
    platform::PushButton &PushButton7() const;   // "Clear": the chosen sort column
    platform::PushButton &PushButton8() const;   // "> Move >": field into the sort order
    platform::PushButton &PushButton9() const;   // "Sort"
    platform::PushButton &PushButton10() const;  // "Done"

    bool ListBox1_CellBackgroundPaint(platform::Listbox &list, platform::Graphics &g, int row, int column);
    void ListBox1_DoubleClick(platform::Listbox &list);
    bool ListBox2_CellClick(platform::Listbox &list, int row, int column, int x, int y);
    bool ListBox2_CellBackgroundPaint(platform::Listbox &list, platform::Graphics &g, int row, int column);
    bool RadioButton1_MouseDown(platform::RadioButton &button, int x, int y);
    bool RadioButton2_MouseDown(platform::RadioButton &button, int x, int y);
    void PushButton6_Action(platform::PushButton &button);
    void PushButton7_Action(platform::PushButton &button);
    void PushButton8_Action(platform::PushButton &button);
    void PushButton9_Action(platform::PushButton &button);
    void PushButton10_Action(platform::PushButton &button);
    void Event_Open() override;
    bool Event_KeyDown(const QString &key) override;
    // Fills the field list with the content grid's headings, in column order.
    void propagatefieldnames();

    // The terms as the sort order list holds them now, top to bottom.
    std::vector<Term> terms() const;

protected:
    // Turns a press on either radio button into its MouseDown handler before the click acts.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void addSelectedField();
    void setSelectedDirection(const QString &letter);
};
