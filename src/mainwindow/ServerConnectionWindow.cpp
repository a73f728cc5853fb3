#include "mainwindow/ServerConnectionWindow.h"

#include "core/ConnectionClass.h"
#include "core/Module1.h"
#include "mainwindow/TABLEBROWSER.h"
#include "platform/ui/Label.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/Quitting.h"
#include "platform/memory/SecretMemory.h"
#include "platform/text/Text.h"
#include "platform/ui/TextField.h"
#include "platform/ui/UI.h"
#include "platform/system/Timer.h"
#include "prefs/Prefsmodule.h"

#include <cmath>

namespace {
// The fixed rows of the Saved popup, above the saved connections.
const QString kConnectionsRow = QStringLiteral("Connections");
const QString kSaveRow = QStringLiteral("Save to favorites");
const QString kDividerRow = QStringLiteral("-----");

struct FieldLayout {
    const char *name;
    int top;
    const char *text;
    bool password;
};

// The form's entry fields, top to bottom: host, user, password, port, database.
const FieldLayout kFields[] = {
    {"EditField1", 46, "localhost", false}, {"EditField2", 75, nullptr, false}, {"EditField3", 103, nullptr, true},
    {"EditField4", 130, "4430", false},     {"EditField5", 157, "", false},
};

struct LabelLayout {
    const char *name;
    int top;
    const char *text;
};

const LabelLayout kLabels[] = {
    {"StaticText1", 45, "Host:"},  {"StaticText3", 74, "User:"},      {"StaticText4", 102, "Password:"},
    {"StaticText5", 129, "Port:"}, {"StaticText6", 156, "Database:"}, {"StaticText2", 15, "Saved:"},
};

bool sameText(const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// The first saved connection (index 1 upward) whose name is `name`, or none.
ConnectionClass *savedConnectionNamed(const QString &name)
{
    for (int64_t i = 1; i <= Prefsmodule::connections.Ubound(); ++i) {
        ConnectionClass *connection = Prefsmodule::connections[i].get();
        if (connection && sameText(connection->name, name))
            return connection;
    }
    return nullptr;
}

platform::TextField &addField(platform::Window &window, const QString &name, int top)
{
    auto &field = window.NewControl<platform::TextField>(name);
    field.setBounds(89, top, 175, 20);
    field.setLocks(true, true, false, false);
    field.setTextSize(10);
    return field;
}
} // namespace

connectionswindow::connectionswindow()
{
    Layout();
    CreateControls();
    // The automatic connection counts from the window's creation.
    timer1_ = std::make_unique<platform::Timer>();
    timer1_->setPeriod(200);
    timer1_->Action = [this] { Timer1_Action(); };
    timer1_->setMode(platform::Timer::ModeSingle);
}

bool connectionswindow::event(QEvent *event) { return platform::Quitting::TakeQuitKey(*event) || Window::event(event); }

connectionswindow::~connectionswindow() = default;

connectionswindow &connectionswindow::Shared() { return platform::SharedInstance<connectionswindow>(); }

void connectionswindow::Layout()
{
    setTitle(QStringLiteral("Connections"));
    setContentSize(287, 225);
    setMinimumContentSize(64, 64);
    setResizeable(true);
}

void connectionswindow::CreateControls() { _CreateControls0(); }

void connectionswindow::_CreateControls0()
{
    auto &name = addField(*this, QStringLiteral("EditField6"), 16);
    name.setVisible(false);
    name.TabIndex = 1;
    auto &saved = NewControl<platform::PopupMenu>(QStringLiteral("PopupMenu1"));
    saved.setBounds(89, 16, 174, 18);
    saved.setLocks(true, true, false, false);
    saved.setTextSize(11);
    saved.AddRows({kConnectionsRow, kSaveRow, kDividerRow});
    saved.setListIndex(0);
    saved.TabIndex = 0;
    saved.Change = platform::Bind(this, &connectionswindow::PopupMenu1_Change);
    int tab = 2;
    for (const FieldLayout &place : kFields) {
        auto &field = addField(*this, QString::fromLatin1(place.name), place.top);
        field.setPassword(place.password);
        field.setText(place.password ? defaultpassword
                      : place.text   ? QString::fromLatin1(place.text)
                                     : defaultusername);
        field.TabIndex = tab++;
    }
    for (const LabelLayout &place : kLabels) {
        auto &label = NewControl<platform::Label>(QString::fromLatin1(place.name));
        label.setBounds(16, place.top, 64, 21);
        label.setLocks(true, true, false, false);
        label.setText(QString::fromLatin1(place.text));
        label.setTextSize(10);
        label.setBold(true);
    }
    auto &action = NewControl<platform::PushButton>(QStringLiteral("PushButton1"));
    action.setBounds(175, 189, 89, 20);
    action.setCaption(QStringLiteral("Connect"));
    action.setDefault(true);
    action.TabIndex = tab++;
    action.Action = platform::Bind(this, &connectionswindow::PushButton1_Action);
    auto &cancel = NewControl<platform::PushButton>(QStringLiteral("PushButton2"));
    cancel.setBounds(71, 189, 89, 20);
    cancel.setCaption(QStringLiteral("Cancel"));
    cancel.TabIndex = tab;
    cancel.Action = platform::Bind(this, &connectionswindow::PushButton2_Action);
    applyTabOrder();
}

platform::TextField &connectionswindow::EditField6() const
{
    return ControlAs<platform::TextField>(QStringLiteral("EditField6"));
}
platform::PopupMenu &connectionswindow::PopupMenu1() const
{
    return ControlAs<platform::PopupMenu>(QStringLiteral("PopupMenu1"));
}
platform::TextField &connectionswindow::EditField1() const
{
    return ControlAs<platform::TextField>(QStringLiteral("EditField1"));
}
platform::TextField &connectionswindow::EditField2() const
{
    return ControlAs<platform::TextField>(QStringLiteral("EditField2"));
}
platform::TextField &connectionswindow::EditField3() const
{
    return ControlAs<platform::TextField>(QStringLiteral("EditField3"));
}
platform::TextField &connectionswindow::EditField4() const
{
    return ControlAs<platform::TextField>(QStringLiteral("EditField4"));
}
platform::TextField &connectionswindow::EditField5() const
{
    return ControlAs<platform::TextField>(QStringLiteral("EditField5"));
}
platform::Label &connectionswindow::StaticText1() const
{
    return ControlAs<platform::Label>(QStringLiteral("StaticText1"));
}
platform::Label &connectionswindow::StaticText3() const
{
    return ControlAs<platform::Label>(QStringLiteral("StaticText3"));
}
platform::Label &connectionswindow::StaticText4() const
{
    return ControlAs<platform::Label>(QStringLiteral("StaticText4"));
}
platform::Label &connectionswindow::StaticText5() const
{
    return ControlAs<platform::Label>(QStringLiteral("StaticText5"));
}
platform::Label &connectionswindow::StaticText6() const
{
    return ControlAs<platform::Label>(QStringLiteral("StaticText6"));
}
platform::Label &connectionswindow::StaticText2() const
{
    return ControlAs<platform::Label>(QStringLiteral("StaticText2"));
}
platform::Timer &connectionswindow::Timer1() const { return *timer1_; }
platform::PushButton &connectionswindow::PushButton1() const
{
    return ControlAs<platform::PushButton>(QStringLiteral("PushButton1"));
}
platform::PushButton &connectionswindow::PushButton2() const
{
    return ControlAs<platform::PushButton>(QStringLiteral("PushButton2"));
}

int64_t connectionswindow::portnumber(const QString &text) { return int64_t(std::trunc(platform::Val(text))); }

// Lists the saved connections and selects the default one, which fills the form from it; a
// form for a new connection then takes the values last used.
void connectionswindow::Event_Open()
{
    // The form holds a password from now on (typed, or a saved connection's): memory that held
    // one may hold it still, so no core file or attach from here.
    platform::SecretMemory::KeepPasswordOutOfDumps();
    platform::PopupMenu &saved = PopupMenu1();
    for (int64_t i = 1; i <= Prefsmodule::connections.Ubound(); ++i)
        saved.AddRow(Prefsmodule::connections[i] ? Prefsmodule::connections[i]->name : QString());
    for (int row = 0; row < saved.ListCount(); ++row) {
        if (sameText(saved.List(row), Prefsmodule::defaultconnection)) {
            saved.setListIndex(row);
            break;
        }
    }
    if (parentwindow && lastconnection)
        fillFromLastConnection();
}

void connectionswindow::Event_Close()
{
    QString typed = EditField3().TakeText();
    platform::SecretMemory::Wipe(typed);
}

void connectionswindow::databaseswitched(const QString &name)
{
    if (lastconnection)
        lastconnection->database = name;
}

void connectionswindow::fillFromLastConnection()
{
    const LastConnection &last = *lastconnection;
    EditField1().setText(last.host);
    EditField2().setText(last.user);
    EditField4().setText(last.port);
    EditField5().setText(last.database);
    QString password;
    for (int64_t i = 1; i <= Prefsmodule::connections.Ubound(); ++i) {
        const ConnectionClass *saved = Prefsmodule::connections[i].get();
        if (saved && sameText(saved->Host, last.host) && saved->UserName == last.user &&
            saved->Port == portnumber(last.port)) {
            password = saved->Password;
            break;
        }
    }
    EditField3().setText(password);
}

void connectionswindow::PopupMenu1_Change(platform::PopupMenu &popup)
{
    const QString row = popup.Text();
    if (sameText(row, kSaveRow))
        saveToFavorites();
    else if (sameText(row, kConnectionsRow))
        return;
    else if (const ConnectionClass *connection = savedConnectionNamed(row))
        fillForm(*connection);
}

std::shared_ptr<ConnectionClass> connectionswindow::connectionFromForm() const
{
    auto connection = std::make_shared<ConnectionClass>();
    connection->Host = EditField1().Text();
    connection->UserName = EditField2().Text();
    connection->Password = EditField3().Text();
    connection->Port = portnumber(EditField4().Text());
    connection->databasename = EditField5().Text();
    return connection;
}

void connectionswindow::fillForm(const ConnectionClass &connection)
{
    EditField1().setText(connection.Host);
    EditField2().setText(connection.UserName);
    EditField3().setText(connection.Password);
    EditField4().setText(QString::number(connection.Port));
    EditField5().setText(connection.databasename);
}

// The stored connection is named after its host, the text of the row added for it, so that
// the row (and the Preferences list) finds it again by name.
void connectionswindow::saveToFavorites()
{
    auto connection = connectionFromForm();
    connection->name = connection->Host;
    if (refusedWithoutName(connection->name))
        return;
    Prefsmodule::connections.Append(connection);
    Prefsmodule::savepreferences();
    platform::PopupMenu &saved = PopupMenu1();
    saved.AddRow(connection->Host);
    saved.setListIndex(saved.ListCount() - 1);
}

// A window closed before its timer fired (it lingers until deleted) connects nothing; nor
// does one once a connection was made in this session (the form then shows its values).
void connectionswindow::Timer1_Action()
{
    if (IsClosed() || !Prefsmodule::openfirstwindowtofavorite || Module1::openedfavoritewindow || lastconnection)
        return;
    for (platform::TextField *field : {&EditField1(), &EditField2(), &EditField3(), &EditField4(), &EditField5()})
        if (field->Text().isEmpty())
            return;
    PushButton1().Push();
    Module1::openedfavoritewindow = true;
}

void connectionswindow::PushButton1_Action(platform::PushButton &button)
{
    const QString role = button.Caption();
    if (sameText(role, QStringLiteral("Connect")))
        connectParent();
    else if (sameText(role, QStringLiteral("Add")))
        addConnection();
    else if (sameText(role, QStringLiteral("Update")))
        updateConnection();
}

// A connection that fails keeps the window open with the form as it was; one that is made
// closes the form once its window shows it.
void connectionswindow::connectParent()
{
    if (!parentwindow)
        return;
    lastconnection = LastConnection{EditField1().Text(), EditField2().Text(), EditField4().Text(), EditField5().Text()};
    const QPointer<connectionswindow> form(this);
    parentwindow->connecttoserver(EditField1().Text(), EditField2().Text(), EditField3().Text(), EditField4().Text(),
                                  EditField5().Text(), [form](bool connected) {
                                      if (connected && form && !form->IsClosed())
                                          form->Close();
                                  });
}

// Named after its host, as "Save to favorites" names it: the form has no name field here.
void connectionswindow::addConnection()
{
    auto connection = connectionFromForm();
    connection->name = connection->Host;
    if (refusedWithoutName(connection->name))
        return;
    Prefsmodule::connections.Append(connection);
    Prefsmodule::savepreferences();
    if (savedconnectionschanged)
        savedconnectionschanged();
    Close();
}

// The file is written when the Preferences window closes, as for its other settings.
// Without a chosen saved connection there is nothing to update: the form stays open rather
// than closing as if it had been saved.
void connectionswindow::updateConnection()
{
    if (editedconnection < 1 || editedconnection > Prefsmodule::connections.Ubound()) {
        platform::ui().Beep();
        platform::ui().MsgBox(QStringLiteral("Choose the saved connection to update first."));
        return;
    }
    auto connection = connectionFromForm();
    connection->name = EditField6().Text();
    if (refusedWithoutName(connection->name))
        return;
    Prefsmodule::connections[editedconnection] = connection;
    if (savedconnectionschanged)
        savedconnectionschanged();
    Close();
}

// A saved connection is found again by its name, so one without a name is not kept.
bool connectionswindow::refusedWithoutName(const QString &name)
{
    if (!name.trimmed().isEmpty())
        return false;
    platform::ui().Beep();
    platform::ui().MsgBox(QStringLiteral("A saved connection needs a name."));
    return true;
}

void connectionswindow::PushButton2_Action(platform::PushButton &)
{
    Module1::modalresponse = false;
    Close();
}

// The keys are taken, so the window's own default-button handling does not push a second time.
bool connectionswindow::Event_KeyDown(const QString &key)
{
    if (key == QString(QChar(27))) {
        PushButton2().Push();
        return true;
    }
    if (key == QString(QChar(13)) || key == QString(QChar(3))) {
        PushButton1().Push();
        return true;
    }
    return false;
}

void connectionswindow::showForAdd(platform::Window &over)
{
    ShowWithin(&over);
    PushButton1().setCaption(QStringLiteral("Add"));
}

void connectionswindow::showForUpdate(platform::Window &over, int64_t index)
{
    ShowWithin(&over);
    editedconnection = index;
    PushButton1().setCaption(QStringLiteral("Update"));
    StaticText2().setText(QStringLiteral("Name:"));
    EditField6().setVisible(true);
    PopupMenu1().setVisible(false);
    if (index >= 1 && index <= Prefsmodule::connections.Ubound() && Prefsmodule::connections[index]) {
        const ConnectionClass &connection = *Prefsmodule::connections[index];
        fillForm(connection);
        EditField6().setText(connection.name);
    }
    EditField6().SetFocus();
}
