// The Preferences window driven as a user would: it fills its controls from the settings
// without changing them, each control writes its setting back, closing writes the file, and
// the saved connections page adds, updates, duplicates, deletes and reorders connections.
#include "support/PrefsFixture.h"

#include "mainwindow/ServerConnectionWindow.h"
#include "platform/ui/Canvas.h"
#include "platform/sqlite/FieldTypeTable.h"
#include "platform/sqlite/FieldTypes.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/Label.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/TabPanel.h"
#include "platform/ui/TextField.h"
#include "platform/ui/UpDownArrows.h"
#include "preferences/Preferences.h"
#include "support/QStringPrinting.h"
#include "support/Screenshot.h"

#include <QtCore/QCoreApplication>
#include <QtTest/QTest>

namespace {

// Host is built from the name and the other fields are fixed, so connection("C") later has to
// appear in the saved file as "Connection: C|host-C|user||4430|". A change to a value here must be
// carried into that expected line. Each call makes a new object, so two list entries do not share
// state.
ConnectionClassRef connection(const char *name, const char *password = "")
{
    auto c = std::make_shared<ConnectionClass>();
    c->name = QString::fromLatin1(name);
    c->Host = QStringLiteral("host-") + c->name;
    c->UserName = QStringLiteral("user");
    c->Password = QString::fromLatin1(password);
    c->Port = 4430;
    return c;
}

// The connection list counts from 1 and Ubound() is its last index, hence the inclusive loop; an
// empty list gives no names. The names come from the settings, not from the list box, so a test
// can check the stored order apart from the displayed one.
QStringList connectionnames()
{
    QStringList names;
    for (int64_t i = 1; i <= Prefsmodule::connections.Ubound(); ++i)
        names << Prefsmodule::connections[i]->name;
    return names;
}

class PreferencesWindowTest : public PrefsFixture {
protected:
    // The windows must go before the base fixture is torn down. Deletions posted with
    // deleteLater() are sent explicitly, because a plain processEvents() call does not carry them
    // out, and a window left over would leak into the next test.
    void TearDown() override
    {
        platform::Window::CloseAllWindows();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        PrefsFixture::TearDown();
    }

    // Settings a test wants to see in the controls have to be assigned before this call. Events
    // are processed after Show() so that the window has handled its pending show and layout work
    // before a test touches it.
    Preferences &openwindow()
    {
        Preferences &window = Preferences::Shared();
        window.Show();
        QCoreApplication::processEvents();
        return window;
    }

    // Press and release on a picture button, as the user clicks it.
    static void click(platform::Canvas &canvas) { QTest::mouseClick(&canvas, Qt::LeftButton, {}, QPoint(5, 5)); }
};

} // namespace

TEST_F(PreferencesWindowTest, OpeningShowsSettingsWithoutChangingThem)
{
    Prefsmodule::querylimit = 0; // a zero limit leaves the field at its layout text
    // The tab setting is a position, not a title: 3 has to come up as "Structure" in PopupMenu5
    // further down.
    Prefsmodule::defaulttab = 3;
    Prefsmodule::openfilesasautomcommit = false;
    Prefsmodule::BooleanFieldFormat = QStringLiteral("1,0");
    Prefsmodule::ContentTextFont = QStringLiteral("Small System");
    Preferences &window = openwindow();

    EXPECT_TRUE(window.windowopen);
    EXPECT_EQ(window.Title(), "Application Preferences");
    EXPECT_EQ(window.Width(), 637);
    EXPECT_EQ(window.Height(), 430);
    EXPECT_EQ(window.ControlCount(), 61);
    EXPECT_TRUE(window.CheckBox2().Value());
    EXPECT_FALSE(window.CheckBox1().Value());
    // These five controls show the stored row "serial|integer||||Primary Key|Autoincrement", split
    // at its bars: name, type, length, NOT NULL, default, primary key, autoincrement. The fourth
    // part is empty, so CheckBox7 is off, while the last two parts tick CheckBox8 and CheckBox9.
    // The type is matched without regard to case, so "integer" selects "INTEGER".
    EXPECT_EQ(window.EditField4().Text(), "serial");
    EXPECT_EQ(window.PopupMenu7().Text(), "INTEGER");
    EXPECT_TRUE(window.CheckBox8().Value());
    EXPECT_TRUE(window.CheckBox9().Value());
    EXPECT_FALSE(window.CheckBox7().Value());
    EXPECT_FALSE(window.CheckBox11().isEnabled());
    EXPECT_EQ(window.EditField1().Text(), "500");
    EXPECT_EQ(window.PopupMenu5().Text(), "Structure");
    EXPECT_EQ(window.PopupMenu6().Text(), "OFF");
    EXPECT_EQ(window.PopupMenu10().Text(), "1,0");
    EXPECT_EQ(window.PopupMenu9().Text(), "Small System");
    EXPECT_EQ(window.PopupMenu1().Text(), "UTF8");
    EXPECT_EQ(window.TextSizeEdit().Text(), "12"); // unset: the size the grid draws with

    // Loading stored nothing of its own, apart from the search defaults it normalises.
    EXPECT_EQ(Prefsmodule::newtabledefaultrow, "serial|integer||||Primary Key|Autoincrement");
    // The encoding popup displays UTF8 for an empty setting, yet the setting must stay empty. The
    // same holds for the text size, displayed as 12 and stored as 0. A handler that fired during
    // loading would write the displayed value back and fail here.
    EXPECT_EQ(Prefsmodule::defaultencoding, "");
    EXPECT_EQ(Prefsmodule::querylimit, 0);
    EXPECT_EQ(Prefsmodule::defaulttab, 3);
    EXPECT_EQ(Prefsmodule::defaultcontentbutton, "Search");
    EXPECT_EQ(Prefsmodule::defaultcomparator, "=");
    EXPECT_EQ(Prefsmodule::ContentTextSize, 0);
    EXPECT_FALSE(window.ChangedBooleanFormat);
    EXPECT_FALSE(QFile::exists(filePath())); // no handler saved while loading

    // The same window comes back while it is open.
    EXPECT_EQ(&Preferences::Shared(), &window);

    // The order follows the tab indexes 0 to 4, and each name becomes part of a screenshot's file
    // name. The tests below rely on index 4 being the connections page.
    const char *pages[] = {"general", "content", "customquery", "structure", "connections"};
    for (int page = 0; page < 5; ++page) {
        window.TabPanel1().setValue(page);
        // The page switch has to be processed first, or the picture could still show the previous
        // page.
        QCoreApplication::processEvents();
        saveScreenshot(&window, QStringLiteral("Preferences-") + QLatin1String(pages[page]));
    }
}

TEST_F(PreferencesWindowTest, ControlsWriteTheirSettings)
{
    Preferences &window = openwindow();
    window.PopupMenu6().setListIndex(1);
    EXPECT_FALSE(Prefsmodule::openfilesasautomcommit);
    ASSERT_TRUE(fileLines().contains("AutoCommit: NO")); // this popup saves at once

    window.CheckBox6().setValue(true);
    // Limiting the query result also enables CheckBox11, which the opening test finds disabled.
    window.CheckBox4().setValue(true);
    // Number fields take the leading digits and drop the rest: "12abc" is stored as 12, and "12.9"
    // in the text size field below as 12.
    window.EditField2().setText(QStringLiteral("12abc"));
    window.EditField1().setText(QStringLiteral("250"));
    window.PopupMenu10().setListIndex(1);
    window.RowHeightEdit().setText(QStringLiteral("0")); // a grid needs a height of 1 at least
    window.TextSizeEdit().setText(QStringLiteral("12.9"));
    EXPECT_TRUE(Prefsmodule::dontding);
    EXPECT_TRUE(Prefsmodule::limitqueryresult);
    EXPECT_TRUE(window.CheckBox11().isEnabled());
    EXPECT_EQ(Prefsmodule::numberofqueriestostore, 12);
    EXPECT_EQ(Prefsmodule::querylimit, 250);
    EXPECT_EQ(Prefsmodule::BooleanFieldFormat, "1,0");
    EXPECT_TRUE(window.ChangedBooleanFormat);
    // The refused 0 leaves the former height of 18 in place instead of being raised to 1.
    EXPECT_EQ(Prefsmodule::ContentRowHeight, 18);
    EXPECT_EQ(Prefsmodule::ContentTextSize, 12);

    // Starting at 9, the first step down reaches the lower bound of 8. The second leaves 8 as it
    // is and beeps, so a total of one beep also shows that the first step was silent.
    window.EditField3().setText(QStringLiteral("9"));
    window.UpDownArrows1().Down(window.UpDownArrows1());
    EXPECT_EQ(Prefsmodule::customquerytextsize, 8);
    window.UpDownArrows1().Down(window.UpDownArrows1());
    EXPECT_EQ(Prefsmodule::customquerytextsize, 8);
    EXPECT_EQ(ScriptedUI::instance().beeps, 1);

    window.Close();
    const QStringList lines = fileLines();
    // The file line has the opposite sense of the variable: dontding set to true is written as
    // "Ding: No".
    EXPECT_TRUE(lines.contains("Ding: No"));
    EXPECT_TRUE(lines.contains("Query limit: 250"));
    EXPECT_EQ(dontDingChecks.back(), true);
    EXPECT_NE(&Preferences::Shared(), nullptr);
    EXPECT_FALSE(Preferences::Shared().windowopen); // a new window after the close
}

TEST_F(PreferencesWindowTest, DefaultColumnControlsRebuildTheSetting)
{
    Preferences &window = openwindow();
    // Clearing PRIMARY KEY takes AUTOINCREMENT with it. The row is then rebuilt from the controls,
    // which is why the type changes from the stored "integer" to the popup's "INTEGER". Empty
    // parts keep their bars, so there are still seven parts.
    window.CheckBox8().setValue(false);
    EXPECT_FALSE(window.CheckBox9().Value());
    EXPECT_EQ(Prefsmodule::newtabledefaultrow, "serial|INTEGER|||||");
    window.CheckBox9().setValue(true); // refused while PRIMARY KEY is off
    EXPECT_FALSE(window.CheckBox9().Value());

    window.PopupMenu7().setListIndex(2); // a separator
    // value() gives an empty string when no message came, so a missing message fails the
    // comparison instead of reading past the end of the list.
    EXPECT_EQ(ScriptedUI::instance().messages.value(0), "No.");
    EXPECT_EQ(window.PopupMenu7().Text(), "INTEGER");

    // Ticking NOT NULL also fills in a default that suits the type, here 0 for INTEGER.
    window.CheckBox7().setValue(true);
    EXPECT_EQ(window.EditField6().Text(), "0");
    EXPECT_EQ(Prefsmodule::newtabledefaultrow, "serial|INTEGER||NOT NULL|0||");

    window.EditField5().setText(QStringLiteral("20"));
    // The length is judged when the field loses focus, not while it is typed, so the test fires
    // that event by hand after setting the text.
    window.EditField5().LostFocus(window.EditField5());
    EXPECT_EQ(ScriptedUI::instance().messages.value(1), "Use this only for a Varchar or a Text type.");
    EXPECT_EQ(window.EditField5().Text(), "");

    window.PopupMenu7().setListIndex(11); // TEXT
    window.EditField5().setText(QStringLiteral("20"));
    window.EditField5().LostFocus(window.EditField5());
    // The default stays "0", filled in while the type was INTEGER: choosing another type does not
    // replace it.
    EXPECT_EQ(Prefsmodule::newtabledefaultrow, "serial|TEXT|20|NOT NULL|0||");
}

// The type popup is filled from the type table: a type added there is offered, and NOT NULL
// fills the default of its group.
TEST_F(PreferencesWindowTest, TheTypePopupOffersATypeAddedToTheTypeTable)
{
    // The row is added before the window opens so that the popup can pick it up while it is
    // filled. Its TextAndBinary group is what makes NOT NULL fill "default value here" below.
    const platform::FieldTypeTable::AddedRowForTests geometry(
        {"Geometry", "Geometry", 8, "", platform::FieldTypes::LongVarBinary, true, true,
         platform::FieldTypeTable::NotNullGroup::TextAndBinary, false, false, false, nullptr});
    Preferences &window = openwindow();
    platform::PopupMenu &types = window.PopupMenu7();
    // Later lines use fixed positions, so a wrong count stops the test here. With 23 entries
    // counted from 0, the separator is at 21 and the added type comes last at 22.
    ASSERT_EQ(types.ListCount(), 23);
    EXPECT_EQ(types.List(21), "-");
    EXPECT_EQ(types.List(22), "Geometry");
    types.setListIndex(22);
    window.CheckBox7().setValue(true);
    EXPECT_EQ(window.EditField6().Text(), "default value here");
    // The key parts come out in capitals although the setting held "Primary Key" and
    // "Autoincrement": the boxes stayed ticked, and the rebuild writes its own spelling.
    EXPECT_EQ(Prefsmodule::newtabledefaultrow,
              "serial|Geometry||NOT NULL|default value here|PRIMARY KEY|AUTOINCREMENT");
}

TEST_F(PreferencesWindowTest, ConnectionsPageListsDuplicatesDeletesAndReorders)
{
    Prefsmodule::connections.Append(connection("A", "x"));
    Prefsmodule::connections.Append(connection("B"));
    Prefsmodule::connections.Append(connection("C"));
    Prefsmodule::defaultconnection = QStringLiteral("B");
    Preferences &window = openwindow();
    platform::Listbox &list = window.ListBox1();
    ASSERT_EQ(list.ListCount(), 3);
    EXPECT_EQ(list.Cell(0, 3), QString(8, QChar(0x2022))); // never the password itself
    EXPECT_EQ(list.Cell(1, 3), "");
    EXPECT_EQ(window.PopupMenu8().Text(), "B");
    // The picture buttons are clicked with real mouse events, so their page is brought to the
    // front first.
    window.TabPanel1().setValue(4);

    // Nothing selected: the buttons change nothing.
    click(window.Canvas2());
    click(window.Canvas3());
    EXPECT_EQ(connectionnames(), QStringList({"A", "B", "C"}));

    // List rows count from 0 and stored connections from 1, so row 0 is connections[1]. Its copy
    // goes to the end as "ACopy" and becomes connections[4], password included.
    list.setListIndex(0);
    click(window.Canvas3());
    EXPECT_EQ(connectionnames(), QStringList({"A", "B", "C", "ACopy"}));
    EXPECT_EQ(list.ListCount(), 4);
    EXPECT_EQ(Prefsmodule::connections[4]->Password, "x");
    EXPECT_EQ(Prefsmodule::defaultconnection, "B");
    EXPECT_FALSE(fileLines().join('\n').contains("|x|")); // the password stays out of the file

    // Row 1 is B, which is also the default connection; the other entries keep their order after
    // it is gone.
    list.setListIndex(1);
    click(window.Canvas2());
    EXPECT_EQ(connectionnames(), QStringList({"A", "C", "ACopy"}));
    EXPECT_EQ(list.ListCount(), 3);
    EXPECT_TRUE(fileLines().contains("Connection: C|host-C|user||4430|"));

    // The handlers are called directly in the order of a drag: a press on row 0, then a drop at
    // row 2. A moves behind the other two, turning A, C, ACopy into C, ACopy, A.
    window.ListBox1_CellClick(list, 0, 0, 1, 1);
    window.ListBox1_DragReorderRows(list, 2, -1);
    EXPECT_EQ(connectionnames(), QStringList({"C", "ACopy", "A"}));
}

TEST_F(PreferencesWindowTest, ConnectionSheetAddsAndUpdates)
{
    Prefsmodule::connections.Append(connection("Office", "pw"));
    Preferences &window = openwindow();
    window.TabPanel1().setValue(4);
    QCoreApplication::processEvents();
    click(window.Canvas1());
    connectionswindow &sheet = connectionswindow::Shared();
    ASSERT_EQ(sheet.PushButton1().Caption(), "Add");
    // Just the host is entered. The name is left blank, so the host has to serve as the name.
    sheet.EditField1().setText(QStringLiteral("db.example"));
    sheet.PushButton1().Push();
    QCoreApplication::processEvents();
    ASSERT_EQ(Prefsmodule::connections.Ubound(), 2);
    EXPECT_EQ(Prefsmodule::connections[2]->name, "db.example"); // a saved connection always has a name
    EXPECT_EQ(window.ListBox1().ListCount(), 2);

    window.ListBox1().setListIndex(0);
    window.ListBox1_DoubleClick(window.ListBox1());
    // The sheet is asked for again instead of reusing the earlier reference, whose window may be
    // gone once its button was pushed.
    connectionswindow &editor = connectionswindow::Shared();
    ASSERT_EQ(editor.PushButton1().Caption(), "Update");
    EXPECT_EQ(editor.EditField6().Text(), "Office");
    editor.EditField6().setText(QStringLiteral("Head Office"));
    editor.PushButton1().Push();
    QCoreApplication::processEvents();
    // The count is still 2 because an update changes the entry in place; adding would have made it
    // 3.
    ASSERT_EQ(Prefsmodule::connections.Ubound(), 2);
    EXPECT_EQ(Prefsmodule::connections[1]->name, "Head Office");
    EXPECT_EQ(window.ListBox1().Cell(0, 0), "Head Office");
}

// The Content tab's three popups stand in one column, each right of its caption's text.
TEST_F(PreferencesWindowTest, ContentTabPopupsLineUpBesideTheirCaptions)
{
    Preferences &window = openwindow();
    const struct {
        platform::Label &caption;
        platform::PopupMenu &popup;
    } rows[] = {{window.StaticText1(), window.PopupMenu1()},
                {window.StaticText8(), window.PopupMenu3()},
                {window.StaticText9(), window.PopupMenu4()}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.popup.Name().toStdString());
        EXPECT_EQ(row.popup.Left(), window.PopupMenu1().Left());
        EXPECT_EQ(row.popup.Width(), window.PopupMenu1().Width());
        // The comparison uses the end of the caption's text, not the label's frame, so a caption
        // that grows into the popup is caught.
        EXPECT_GT(row.popup.Left(), row.caption.TextRight());
    }
}
