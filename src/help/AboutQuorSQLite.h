#pragma once
// The About window: the program's name, logo and version, the SQLite library's version (asked
// of the library through a scratch database of its own), the credits and a link to the
// makers' site. Shown modally; a press of the mouse on the window closes it.
#include "platform/ui/Window.h"

class QLabel;

namespace platform {
class Canvas;
class Label;
} // namespace platform

class AboutQuorSQLite : public platform::Window {
    Q_OBJECT
public:
    AboutQuorSQLite();
    ~AboutQuorSQLite() override;
    // The open About window, or a new one.
    static AboutQuorSQLite &Shared();

    void Layout();
    void CreateControls();
    void _CreateControls0();

    // ---- control accessors ----
    platform::Label &StaticText8() const;  // program version
    platform::Label &StaticText9() const;  // web site link
    platform::Label &StaticText17() const; // SQLite library version
    platform::Canvas &Canvas1() const;     // program logo

    // ---- handlers ----
    void StaticText8_Open(platform::Label &label);
    void StaticText9_Open(platform::Label &label);
    void StaticText10_Open(platform::Label &label);
    void StaticText9_MouseUp();

    bool Event_MouseDown(int x, int y) override;
    void Event_Open() override;

    // The SQLite library's version as "select sqlite_version()" reports it through a scratch
    // database in a private temporary folder; empty when that cannot be had.
    static QString queriedSqliteVersion();
    // The makers' web address, opened by the link label.
    static QString makerAddress();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The link label's widget, watched for its press and release; null until it is made, so
    // that events the window sees while it is still being built are passed on untouched.
    QLabel *linkLabel_ = nullptr;
};
