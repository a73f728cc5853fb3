#pragma once
// The help window ("Help"): the topic list on the left, the chosen topic's text on the right,
// a splitter between them in the footer bar, a resize grip, and Close (New, New Sub and Save
// too in author mode). Its topics come from the help text (SQLitehelpfile) when it opens.
//
//   created (reader mode, empty) --Event_Open: centre, propagatetopics, author word?-->
//   open (reader | author) --Close / Escape / close box--> gone (edits are dropped)
//
// Model: list rows, `topics` and `contents` run in parallel, indexed by row from 0. A
// subtopic row's text begins with three blanks. Texts hold CR as their line break.
#include "platform/ui/Window.h"

#include <QtCore/QStringList>

#include <cstdint>

namespace platform {
class Canvas;
class Graphics;
class Label;
class Listbox;
class PushButton;
class TextArea;
class Toolbar;
} // namespace platform
class FooterBarCanvas;
class WindowbottomRail36;

class HelpWindow : public platform::Window {
    Q_OBJECT
public:
    HelpWindow();
    ~HelpWindow() override;
    // The open help window, or a new one (opened, topics loaded).
    static HelpWindow &Shared();

    QStringList topics;
    QStringList contents;
    int64_t clickedrow = 0;
    bool dontupdatecontents = false;
    int64_t startx = 0;
    int64_t starty = 0;
    // The folder Save writes "SQLitehelpfile.txt" into: the one that holds the program.
    QString savefolder;

    // The word whose presence in the login name switches on author mode.
    static QString authorWord();

    void Layout();
    void CreateControls();
    void _CreateControls0();

    // ---- control accessors ----
    FooterBarCanvas &Canvas5() const;       // footer filler
    FooterBarCanvas &Canvas51() const;      // splitter: topic list / topic text
    FooterBarCanvas &Canvas52() const;      // footer filler
    platform::Listbox &ListBox1() const;    // topic list
    platform::Canvas &Canvas1() const;      // banner picture
    platform::TextArea &EditField1() const; // topic text
    platform::Label &StaticText1() const;   // "QuorSQLite" title
    platform::Toolbar &Toolbar21() const;   // toolbar
    WindowbottomRail36 &Canvas3() const;
    platform::Canvas &Canvas6() const;         // resize grip
    platform::PushButton &PushButton4() const; // "New" topic
    platform::PushButton &PushButton3() const; // "New Sub" topic
    platform::PushButton &PushButton1() const; // Save
    platform::PushButton &PushButton2() const; // Close

    // ---- handlers ----
    void Canvas51_MovedSplitter(FooterBarCanvas &splitter, int64_t position);
    bool ListBox1_CellTextPaint(platform::Listbox &list, platform::Graphics &g, int row, int column, int x, int y);
    bool ListBox1_CellClick(platform::Listbox &list, int row, int column, int x, int y);
    bool ListBox1_DragReorderRows(platform::Listbox &list, int newPosition, int parentRow);
    bool ListBox1_CellBackgroundPaint(platform::Listbox &list, platform::Graphics &g, int row, int column);
    void ListBox1_DoubleClick(platform::Listbox &list);
    void ListBox1_CellLostFocus(platform::Listbox &list, int row, int column);
    void EditField1_TextChange(platform::TextArea &field);
    bool Canvas6_MouseDown(platform::Canvas &grip, int x, int y);
    void Canvas6_MouseDrag(platform::Canvas &grip, int x, int y);
    void PushButton4_Action(platform::PushButton &button);
    void PushButton3_Action(platform::PushButton &button);
    void PushButton1_Action(platform::PushButton &button);
    void PushButton2_Action(platform::PushButton &button);

    void Event_Open() override;
    bool Event_KeyDown(const QString &key) override;

    void propagatetopics();
    void savehelpfile();

    // True in author mode (decided when the window opened).
    bool authormode() const { return authormode_; }
    // One step of the resize grip with the pointer at `screen` (used by the drag handler).
    void gripStep(const QPoint &screen);

private:
    void bindListEvents(platform::Listbox &list);
    void addTopic(const QString &prompt, const QString &indent);
    void enterAuthorMode();
    static QString loginName();

    bool authormode_ = false;
};
