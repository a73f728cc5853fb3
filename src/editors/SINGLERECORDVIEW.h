#pragma once
// The single-record view: a sheet of a main window that shows one row of its content grid as
// a form, one field row per column of the table (name label, type label, editor, resize
// arrow), writes the editors the user changed back to that row, and lets the user scroll the
// form and resize each editor by dragging its arrow. One shared instance serves the program.
//
//   constructed --openOn (a file)--> open: LoadFields, LoadTheData, scroll range
//       --openOn (a server)--> the row's fields and values read on the window's task --> open
//       open --typing--> changed (editors marked) --Update ok--> clean
//       open --Close / Cancel--> closed (marks dropped; the next opening makes a new window)
//
// Field rows are members 1..fieldcount of the control sets Label1, Label2, FieldResizeArrow
// and (as "fielddata" j) of FieldDataSingleLine or FieldDataMultiline; member 0 of each set
// is its template, parked above the content area. A row control's kind is its set's class.
#include "controls/DragSingleViewCanvas.h"
#include "editors/FormDataTextArea.h"
#include "editors/ScrollingLabel.h"
#include "sqltext/BoundStatement.h"
#include "platform/sqlite/RecordSet.h"
#include "platform/ui/Window.h"
#include "recordwrites/RowWriting.h"

#include <QtCore/QPointer>

#include <memory>
#include <optional>
#include <vector>

class MainWindowBase;
class SingleRecViewScrollBar;
namespace platform {
class Canvas;
class Label;
class PushButton;
class ScrollBar;
class Timer;
} // namespace platform

class SINGLERECORDVIEW : public platform::Window {
    Q_OBJECT
public:
    // The classes of the control sets: a row control's kind is tested by these.
    class FieldDataSet : public FormDataTextArea {};
    class FieldDataSingleLine : public FormDataTextArea {};
    class FieldDataMultiline : public FormDataTextArea {};
    class Label1 : public ScrollingLabel {};
    class Label2 : public ScrollingLabel {};
    class FieldResizeArrow : public DragSingleViewCanvas {};

    SINGLERECORDVIEW();
    ~SINGLERECORDVIEW() override;

    // The shared instance: the open view, or a new one.
    static SINGLERECORDVIEW &instance();

    QPointer<MainWindowBase> Parentwindow; // the main window whose grid row the form shows
    int64_t fieldcount = 0;                // number of field rows = Index of the last one
    int64_t LastScrollValue = 0;
    bool dirty = false;        // some editor changed since the load or the last update
    bool recordloaded = false; // the record is in the editors; changes count from now
    QString ROWID;             // the shown row's identity value, as text
    int64_t startx = 0;
    int64_t starty = 0;
    int64_t gridrow = -1;  // the content grid row the form was opened on
    bool rowidrow = false; // row 1 shows the row id (the table's first column is no key)
    uint64_t opening = 0;  // counts the form's openings, so a write's outcome finds whether it is still shown
    uint64_t openedBy = 0; // the request (openOn) the form shows, so an older one arriving later leaves it

    // Opens the form on row `row` of `main`'s content grid, whose identity is `rowid`, replacing
    // the form of any other row. On a local file at once. On a server the row's fields and values
    // are read on the window's task (its input held meanwhile) and the form shows when they are
    // in; a read that fails is told and shows no form. An opening asked for later, or edits made
    // in the shown form since, keep the form that shows.
    static void openOn(MainWindowBase &main, int64_t row, const QString &rowid);

    // ---- control accessors (null when a set has no member with that index) -------------
    FormDataTextArea *FieldData(int index) const;
    FormDataTextArea *Editor(int index) const; // the editor of field row `index`, either kind
    ScrollingLabel *Label1At(int index) const;
    ScrollingLabel *Label2At(int index) const;
    DragSingleViewCanvas *FieldResizeArrowAt(int index) const;
    SingleRecViewScrollBar &ScrollBar1() const; // scrolls the field rows
    platform::Canvas &Canvas5() const;          // backdrop behind the field rows
    platform::Label &Label3() const;            // blob drag-and-drop hint
    platform::PushButton &PushButton1() const;  // Close
    platform::PushButton &PushButton2() const;  // Cancel: drop the edits
    platform::PushButton &PushButton3() const;  // Update: write the edits
    platform::Timer &ShowDirtyTimer() const { return *showDirtyTimer_; }

    // ---- handlers ------------------------------------------------------------------------
    void ScrollBar1_ValueChanged(platform::ScrollBar &bar);
    bool ScrollBar1_MouseWheel(platform::ScrollBar &bar, int x, int y, int deltaX, int deltaY);
    void FieldDataSingleLine_TextChange(platform::TextArea &editor);
    void FieldDataMultiline_TextChange(platform::TextArea &editor);
    void FieldResizeArrow_MouseDrag(platform::Canvas &arrow, int x, int y);
    void ShowDirtyTimer_Action();
    void PushButton3_Action(platform::PushButton &sender); // Update
    void PushButton2_Action(platform::PushButton &sender); // Cancel
    void PushButton1_Action(platform::PushButton &sender); // Close

    // ---- window events ---------------------------------------------------------------------
    bool Event_MouseWheel(int x, int y, int deltaX, int deltaY);
    void Event_Open() override {}
    void Event_Resized() override;
    void Event_Resizing() override {}

    // ---- the form ------------------------------------------------------------------------
    void LoadFields();
    // The field rows built from the table's field schema (none when it is null).
    void buildFields(const platform::RecordSetRef &schema);
    void LoadTheData();
    void MoveHigherIndexControlsUp(int64_t rowindex, int64_t delta);
    void ReCalibrateScrollbarDelta();
    void HideTheBleeders();
    // Cuts every field row at the form's bottom edge (36 design pixels above the window's, where
    // the window shows it), hiding those wholly below it, so no row is drawn over the buttons;
    // run after every move.
    void clipRowsToForm();
    void ClearDirty();

    // The text colour of a marked editor.
    static QColor dirtyColor() { return QColor(193, 95, 46); }

protected:
    void wheelEvent(QWheelEvent *event) override;
    // Tab and Shift+Tab follow keyboardOrder (SINGLERECORDVIEWKeyboard.cpp).
    bool focusNextPrevChild(bool next) override;

private:
    void Layout();
    void CreateControls();
    void createTemplates();
    void createFixedControls();
    template <class T> T &newMember(const QString &set, const QString &name = QString(), int index = -1);
    void addFieldRow(int row, const QString &name, const QString &typeLabel, bool singleLine);
    void placeColumns();
    void moveRowsBelow(int64_t rowindex, int64_t delta);
    // What a write of the form leaves for the interface thread (SINGLERECORDVIEWRecord.cpp).
    struct RecordStep;
    void updateRecord();
    // The write's outcome told and shown in `main` and, when it still shows the written record,
    // in `form` (else null).
    static void showWritten(MainWindowBase &main, SINGLERECORDVIEW *form, const RecordStep &step,
                            const RowWriting::Before &before);
    void followWrittenRow(const QByteArray &identity, bool rowShown);
    void showWrittenRecord(const RecordStep &step);
    // The statement that reads the shown row; none when its identity can not be written.
    std::optional<BoundStatement> recordRead() const;
    // The form replaced by a fresh one for `row` of `main`, not yet shown.
    static SINGLERECORDVIEW &freshFor(MainWindowBase &main, int64_t row, const QString &rowid, uint64_t request);
    static void openWhenRead(MainWindowBase &main, int64_t row, const QString &rowid, uint64_t request);
    void showRecord(const platform::RecordSetRef &rs);
    // The field editors by row, then the buttons from left to right.
    std::vector<platform::Control *> keyboardOrder() const;
    void scrollIntoView(const FormDataTextArea &editor);

    std::unique_ptr<platform::Timer> showDirtyTimer_;
};
