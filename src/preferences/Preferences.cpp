// The Preferences window's frame and life: its shared instance, layout, opening (centre, fill
// the controls), closing (save, refresh the open grids) and the filling of its controls.
#include "preferences/Preferences.h"

#include "preferences/PreferencesMainWindows.h"
#include "prefs/DefaultColumn.h"
#include "prefs/Prefsmodule.h"

#include "mainwindow/TableBrowserMenu.h"
#include "grid/listboxcanvasClass.h"
#include "mainwindow/MainWindowBase.h"
#include "platform/ui/CheckBox.h"
#include "platform/ui/Listbox.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/TabPanel.h"
#include "platform/ui/TextField.h"

#include <QtGui/QFontDatabase>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>

namespace {

bool sametext(const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// Selects the first row whose text equals `value`, ignoring case; no match keeps the selection.
void selectrow(platform::PopupMenu &popup, const QString &value)
{
    for (int row = 0; row < popup.ListCount(); ++row) {
        if (sametext(popup.List(row), value)) {
            popup.setListIndex(row);
            return;
        }
    }
}

// The list never shows a password: a fixed mask stands for any non-empty one.
QString maskedpassword(const QString &password) { return password.isEmpty() ? QString() : QString(8, QChar(0x2022)); }

} // namespace

Preferences::Preferences()
{
    Layout();
    CreateControls();
    AddMenuHandlers();
}

Preferences::~Preferences() = default;

Preferences &Preferences::Shared() { return platform::SharedInstance<Preferences>(); }

void Preferences::Layout()
{
    setMenuBar(&TableBrowserMenu::Shared());
    setTitle(QStringLiteral("Application Preferences"));
    setContentSize(637, 430);
    setMinimumContentSize(64, 64);
    setMaximumContentSize(32000, 32000);
    setResizeable(false);
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
}

void Preferences::AddMenuHandlers()
{
    AddMenuHandler(QStringLiteral("FileCloseWindow"), [this] { return _FileCloseWindow_Action(); });
}

bool Preferences::_FileCloseWindow_Action()
{
    Close();
    return false;
}

void Preferences::Event_Open()
{
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        move(int(area.width() / 2.0 - Width() / 2.0), int(area.height() / 2.0 - Height() / 2.0));
    }
    loadcontrols();
    platform::TextField &history = EditField2();
    history.SetFocus();
    history.setSelection(int(history.Text().size()), 0);
    windowopen = true;
}

void Preferences::Event_Close()
{
    // A field still being typed in stores its value when it loses the focus, which may come
    // after the window has gone: its value is taken now, so that the file written now holds it
    // (a close by Escape or the close box included).
    ClearFocus();
    savecreatetablestring();
    Prefsmodule::savepreferences();
    refreshlistboxattributes();
}

void Preferences::refreshlistboxattributes()
{
    for (MainWindowBase *browser : PreferencesMainWindows::open()) {
        listboxcanvasClass &grid = browser->Contentlistbox();
        grid.defaultrowheight = Prefsmodule::ContentRowHeight;
        grid.textfont = Prefsmodule::ContentTextFont;
        grid.textsize = Prefsmodule::ContentTextSize;
    }
}

void Preferences::loadcontrols()
{
    if (Prefsmodule::openwindowtolast)
        CheckBox1().setValue(true);
    if (Prefsmodule::openfilenavsheet)
        CheckBox2().setValue(true);
    loaddefaultcolumn();
    if (Prefsmodule::limitqueryresult)
        CheckBox4().setValue(true);
    if (Prefsmodule::loadrecsimmediately)
        CheckBox5().setValue(true);
    CheckBox10().setValue(Prefsmodule::EditTextContentInSepEditor);
    CheckBox13().setValue(Prefsmodule::automanageColumnWidths);
    if (Prefsmodule::dontding)
        CheckBox6().setValue(true);
    if (sametext(Prefsmodule::BooleanFieldFormat, QStringLiteral("TRUE,FALSE")))
        PopupMenu10().setListIndex(0);
    else if (sametext(Prefsmodule::BooleanFieldFormat, QStringLiteral("1,0")))
        PopupMenu10().setListIndex(1);
    loadgeneral();
    loadconnections();
    CheckBox11().setValue(Prefsmodule::loadmostrecentrecords);
    if (Prefsmodule::openfirstwindowtofavorite)
        CheckBox12().setValue(true);
    loadfonts();
    // Unset, the content grid settles on 12 points at its first paint; the field shows that size
    // without storing it.
    TextSizeEdit().setText(QString::number(Prefsmodule::ContentTextSize > 0 ? Prefsmodule::ContentTextSize : 12));
    RowHeightEdit().setText(QString::number(Prefsmodule::ContentRowHeight));
}

// Steps 10 to 17 of the filling: limits, encoding, search defaults, tab, autocommit, size.
void Preferences::loadgeneral()
{
    if (Prefsmodule::querylimit != 0)
        EditField1().setText(QString::number(Prefsmodule::querylimit));
    if (Prefsmodule::numberofqueriestostore != 0)
        EditField2().setText(QString::number(Prefsmodule::numberofqueriestostore));
    const QString encoding = Prefsmodule::defaultencoding;
    selectrow(PopupMenu1(), encoding);
    Prefsmodule::defaultencoding = encoding; // showing the encoding never changes the setting
    selectrow(PopupMenu3(), Prefsmodule::defaultcontentbutton);
    Prefsmodule::defaultcontentbutton = PopupMenu3().Text();
    selectrow(PopupMenu4(), Prefsmodule::defaultcomparator);
    Prefsmodule::defaultcomparator = PopupMenu4().Text();
    if (Prefsmodule::defaulttab >= 0 && Prefsmodule::defaulttab < PopupMenu5().ListCount())
        PopupMenu5().setListIndex(int(Prefsmodule::defaulttab));
    Prefsmodule::defaulttab = PopupMenu5().ListIndex();
    PopupMenu6().setListIndex(Prefsmodule::openfilesasautomcommit ? 0 : 1);
    EditField3().setText(QString::number(Prefsmodule::customquerytextsize));
}

// The seven default-column controls; their handlers store nothing until all seven are set,
// and the default value is put last so the NOT NULL handler's suggestion never stays.
void Preferences::loaddefaultcolumn()
{
    const std::optional<DefaultColumn::Fields> fields = DefaultColumn::split(Prefsmodule::newtabledefaultrow);
    if (!fields)
        return;
    fillingdefaultcolumn_ = true;
    EditField4().setText(fields->name);
    selectrow(PopupMenu7(), fields->type);
    EditField5().setText(fields->length);
    CheckBox7().setValue(fields->notnull);
    EditField6().setText(fields->defaultvalue);
    CheckBox8().setValue(fields->primarykey);
    CheckBox9().setValue(fields->autoincrement);
    EditField6().setText(fields->defaultvalue);
    fillingdefaultcolumn_ = false;
}

void Preferences::loadconnections()
{
    // Refilling the popup must not change the default connection, whatever its handler does.
    const QString defaultconnection = Prefsmodule::defaultconnection;
    if (Prefsmodule::connections.Ubound() >= 1) {
        platform::PopupMenu &names = PopupMenu8();
        platform::Listbox &list = ListBox1();
        names.DeleteAllRows();
        list.DeleteAllRows();
        for (int64_t i = 1; i <= Prefsmodule::connections.Ubound(); ++i) {
            const ConnectionClass &c = platform::deref(Prefsmodule::connections[i]);
            names.AddRow(c.name);
            list.AddRow(QStringList{c.name, c.Host, c.UserName, maskedpassword(c.Password), QString::number(c.Port)});
        }
    }
    selectrow(PopupMenu8(), defaultconnection);
    Prefsmodule::defaultconnection = defaultconnection;
}

void Preferences::loadfonts()
{
    platform::PopupMenu &fonts = PopupMenu9();
    if (fonts.ListCount() == 0) {
        fonts.AddRows(QFontDatabase::families());
        fonts.AddRow(QStringLiteral("System"));
        fonts.AddRow(QStringLiteral("Small System"));
    }
    const QString font = Prefsmodule::ContentTextFont;
    // Unset, the grid uses the system font: that item shows, the setting stays empty.
    const QString shown = font.isEmpty() ? QStringLiteral("System") : font;
    int match = -1;
    for (int row = 0; row < fonts.ListCount() && match < 0; ++row)
        if (sametext(fonts.List(row), shown))
            match = row;
    fonts.setListIndex(match);
    Prefsmodule::ContentTextFont = font;
}
