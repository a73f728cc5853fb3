// Small things a new user sees at once: the Structure headings keep one form, the field grid
// tells a field without a default from one whose default is NULL, and Preferences shows the
// content grid's text size and font in use when none is set.
#include "journeys/Journey.h"

#include "grid/listboxcanvasClass.h"
#include "mainwindow/TABLEBROWSER.h"
#include "platform/ui/Label.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/TextField.h"
#include "preferences/Preferences.h"
#include "prefs/Prefsmodule.h"
#include "structure/FieldGridColumns.h"

#include <QtCore/QFile>

namespace {

class RoughEdgeJourney : public Journey {
protected:
    TABLEBROWSER &openShop()
    {
        return launchOnFileMadeBy(path(QStringLiteral("shop.sqlite")),
                                  QStringLiteral("CREATE TABLE items(id INTEGER PRIMARY KEY, plain TEXT, "
                                                 "nulled TEXT DEFAULT NULL, counted INT DEFAULT 0);"
                                                 "CREATE INDEX items_plain ON items(plain);"
                                                 "INSERT INTO items(plain) VALUES ('pen');"));
    }

    static QString label(TABLEBROWSER &window, const QString &name)
    {
        return window.ControlAs<platform::Label>(name).Text();
    }
};

// The headings read the same before and after a table is shown: only the count changes.
TEST_F(RoughEdgeJourney, StructureHeadingsKeepOneFormWhenATableIsShown)
{
    TABLEBROWSER &window = openShop();
    menu(window, {QStringLiteral("Tab"), QStringLiteral("Structure")});
    settle();
    const QStringList before{label(window, QStringLiteral("StaticText14")),
                             label(window, QStringLiteral("StaticText15"))};
    chooseStructureTable(window, QStringLiteral("items"));
    const QStringList after{label(window, QStringLiteral("StaticText14")),
                            label(window, QStringLiteral("StaticText15"))};
    EXPECT_EQ(before, QStringList({QStringLiteral("FIELDS (0)"), QStringLiteral("INDEXES (0)")}));
    EXPECT_EQ(after, QStringList({QStringLiteral("FIELDS (4)"), QStringLiteral("INDEXES (1)")}));
}

// No default: an empty cell. A default of NULL, or of 0, as written.
TEST_F(RoughEdgeJourney, TheDefaultColumnIsEmptyForAFieldWithoutADefault)
{
    TABLEBROWSER &window = openShop();
    menu(window, {QStringLiteral("Tab"), QStringLiteral("Structure")});
    settle();
    chooseStructureTable(window, QStringLiteral("items"));
    listboxcanvasClass &fields = window.Listbox4();
    ASSERT_EQ(fields.listcount(), 4);
    QStringList defaults;
    for (int64_t row = 0; row < fields.listcount(); ++row)
        defaults << fields.list(row) + QLatin1Char('=') + fields.cell(row, FieldGridColumns::kDefault);
    EXPECT_EQ(defaults, QStringList({QStringLiteral("id="), QStringLiteral("plain="), QStringLiteral("nulled=NULL"),
                                     QStringLiteral("counted=0")}));
}

// A new user's Content pane shows the size and font the content grid draws with, and showing
// them stores nothing: the grid keeps following the system's font.
TEST_F(RoughEdgeJourney, PreferencesShowTheContentTextSizeAndFontInUse)
{
    TABLEBROWSER &window = openShop();
    ASSERT_TRUE(chooseTable(window, QStringLiteral("items")));
    settle(200);
    const int64_t drawnSize = window.Contentlistbox().textsize;
    ASSERT_GT(drawnSize, 0) << "the grid drew no rows";

    Preferences *prefs = openPreferencesOn(window, QStringLiteral("Content Tab"));
    ASSERT_TRUE(prefs);
    EXPECT_EQ(prefs->ControlAs<platform::TextField>(QStringLiteral("TextSizeEdit")).Text(), QString::number(drawnSize));
    EXPECT_EQ(prefs->ControlAs<platform::PopupMenu>(QStringLiteral("PopupMenu9")).Text(), QStringLiteral("System"));
    prefs->close();
    settle(100);

    Prefsmodule::finishsavingpreferences(); // the close's save is on the disk
    QFile saved(Prefsmodule::prefsfile().NativePath());
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = saved.readAll().split('\n');
    EXPECT_TRUE(lines.contains("Content Text Font: ")) << "the font shown was stored";
    EXPECT_TRUE(lines.contains("Content Text Size: 0")) << "the size shown was stored";
}

} // namespace
