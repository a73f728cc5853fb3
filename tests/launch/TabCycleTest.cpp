// The keyboard's way round each page of the main window on the test desktop: Tab goes from stop
// to stop until it comes back to the first, every stop is a control the user can name and use
// from the keyboard, and each one shows that it has the focus: its place on the screen changes as
// the focus comes and goes (a frame, a caret, a marked row). A stop that shows nothing leaves a
// keyboard user where no control seems to be.
#include "launch/WindowFrameFixture.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtGui/QImage>

namespace {

// Where the focus is, as the program's input device reports it.
struct Stop {
    QString name;
    QString className;
    QRect rect;
    bool operator==(const Stop &other) const
    {
        return name == other.name && className == other.className && rect == other.rect;
    }
};

// How many pixels of `area` differ between the two pictures.
int changedPixels(const QImage &before, const QImage &after, const QRect &area)
{
    int changed = 0;
    const QRect inside = area.intersected(before.rect()).intersected(after.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            changed += before.pixel(x, y) != after.pixel(x, y);
    return changed;
}

class TabCycle : public WindowFrame {
protected:
    Stop focused()
    {
        const QJsonObject shown = QJsonDocument::fromJson(program->send(QStringLiteral("focus")).toUtf8()).object();
        const QJsonArray r = shown.value(QLatin1String("rect")).toArray();
        return {shown.value(QLatin1String("name")).toString(), shown.value(QLatin1String("class")).toString(),
                r.size() == 4 ? QRect(r[0].toInt(), r[1].toInt(), r[2].toInt(), r[3].toInt()) : QRect()};
    }

    QImage picture(const QString &window, const QString &name)
    {
        const QString file = temp.path(name + QStringLiteral(".png"));
        act(QStringLiteral("grab %1 %2").arg(window, file));
        return QImage(file).convertToFormat(QImage::Format_RGB32);
    }

    // Tab once and wait until the focus has left `from`; an editor that takes Tab as a character
    // is left by Ctrl+Tab, as a user leaves it.
    Stop tabFrom(const Stop &from)
    {
        Stop now = from;
        for (const char *keys : {"Tab", "Ctrl+Tab"}) {
            act(QStringLiteral("key ") + QLatin1String(keys));
            if (QTest::qWaitFor(
                    [&] {
                        now = focused();
                        return !(now == from);
                    },
                    2000))
                return now;
        }
        return now;
    }

    // The stops of the cycle from the focus as it stands, each checked to show its focus.
    QStringList cycle(const QString &window, const char *page)
    {
        QStringList names;
        Stop first = tabFrom(focused());
        Stop stop = first;
        QImage withFocus = picture(window, QStringLiteral("%1-0").arg(QLatin1String(page)));
        for (int press = 1; press <= 60; ++press) {
            names << (stop.name.isEmpty() ? QStringLiteral("(%1)").arg(stop.className) : stop.name);
            const Stop next = tabFrom(stop);
            const QImage without = picture(window, QStringLiteral("%1-%2").arg(QLatin1String(page)).arg(press));
            EXPECT_FALSE(stop.name.isEmpty())
                << page << ": stop " << press << " is a " << stop.className.toStdString() << " of no control";
            EXPECT_GT(changedPixels(withFocus, without, stop.rect), 0)
                << page << ": " << names.back().toStdString() << " (" << stop.className.toStdString()
                << ") shows nothing as the focus comes and goes";
            if (next == first)
                return names;
            stop = next;
            withFocus = without;
        }
        ADD_FAILURE() << page
                      << ": Tab never comes back to its first stop: " << names.join(QStringLiteral(", ")).toStdString();
        return names;
    }
};

} // namespace

// Every page's cycle, stop by stop.
TEST_F(TabCycle, EveryStopOfEveryPageIsNamedAndShowsItsFocus)
{
    const QString file = database(QStringLiteral("cycle.sqlite"));
    SqlFixture::run(file, QStringLiteral("CREATE VIEW v AS SELECT name FROM t;"));
    ASSERT_TRUE(program->start(temp.root(), {file}));
    const DrivenProgram::Shown main = newWindow(kMainWindow);
    ASSERT_FALSE(main.id.isEmpty());
    frameWithin(main, "the main window");
    ASSERT_TRUE(activate(main.id));

    struct Page {
        const char *name;
        const char *keys;
        QStringList stops;
    };
    // Each page's stops in the order Tab reaches them from where the page switch leaves the focus.
    const Page pages[] = {
        {"content", "Ctrl+1",
         QString::fromLatin1(
             "parampopup(0),subtractparam(0),addparam(0),ORDERPopup,PushButton1,PushButton3,LimitRowsCheckmark,"
             "EditField3,EditField4,UpDownArrows1,PushButton6,PushButton5,Contentlistbox,Canvas3,Canvas5311,Canvas1,"
             "Canvas8,Canvas2,Canvas9,Canvas10,Canvas7,Canvas531111,Canvas5223,Canvas4,Canvas5,Canvas6,Toolbar11,"
             "PopupMenu1,Canvas20,PopupMenu2(0),PopupMenu3(0),EditField1(0)")
             .split(u',')},
        {"views", "Ctrl+2",
         QString::fromLatin1("Canvas60,Canvas61,ListBox6,Canvas635,Canvas634,Canvas632,Canvas631,Canvas63,Toolbar11,"
                             "PopupMenu6,EditField5,Canvas21")
             .split(u',')},
        {"query", "Ctrl+3",
         QString::fromLatin1("Canvas39,Canvas391,Canvas66,Canvas65,runquerybutton,ListBox2,Canvas701,Canvas70,"
                             "Toolbar11,PopupMenu4,PopupMenu5,TabControlCanvas1,EditField2")
             .split(u',')},
        {"structure", "Ctrl+4",
         QString::fromLatin1(
             "DeleteFieldButton,AddfieldButton,ListBox5,Canvas161,Canvas171,Canvas181,Canvas191,Canvas121,Canvas241,"
             "Canvas251,Toolbar11,ListBox3,Canvas35,Canvas48,Listbox4,DupFieldButton")
             .split(u',')},
        {"triggers", "Ctrl+5",
         QString::fromLatin1("PopupMenu8,ListBox1,Canvas37,Canvas372,Canvas371,Toolbar11").split(u',')},
    };
    for (const Page &page : pages) {
        SCOPED_TRACE(page.name);
        ASSERT_TRUE(act(QStringLiteral("key ") + QString::fromLatin1(page.keys)));
        const QStringList stops = cycle(main.id, page.name);
        EXPECT_EQ(stops, page.stops) << page.name << ": " << stops.join(QStringLiteral(", ")).toStdString();
    }
}
