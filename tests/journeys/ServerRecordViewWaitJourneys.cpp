// The single-record view's Update on a slow server, in two windows at once (SlowChoices.h): each
// window opens the form on its first row, types a number over a field and presses Update. The
// view is one window for the program, so the second window's form replaces the first's while the
// first's write waits. Each window's grid shows the value its server stored once its own reply
// is in, not once the other window's has come, and nothing is told but the outcome.
#include "journeys/SlowChoices.h"

#include "editors/FormDataTextArea.h"
#include "editors/SINGLERECORDVIEW.h"
#include "platform/ui/PushButton.h"

#include <QtWidgets/QAbstractScrollArea>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTextEdit>

namespace {

class ServerRecordViewWaitJourney : public SlowChoiceJourney {
protected:
    // The number column each window's table is edited in.
    static QString numberColumn(const QString &table)
    {
        return table == QLatin1String("orders") ? QStringLiteral("qty") : QStringLiteral("shelf");
    }

    // The window's table chosen on the Content page, its rows loaded.
    std::function<void(TABLEBROWSER &, const QString &)> tableShown()
    {
        return [this](TABLEBROWSER &window, const QString &table) {
            EXPECT_TRUE(chooseTable(window, table));
            EXPECT_TRUE(waitFor([&] { return window.Contentlistbox().listcount() > 0; }, 5000));
        };
    }

    // The editor of the form's field row named `name`.
    static FormDataTextArea *field(SINGLERECORDVIEW &form, const QString &name)
    {
        for (int k = 1; k <= form.fieldcount; ++k)
            if (form.Label1At(k) && form.Label1At(k)->Text() == name)
                return form.Editor(k);
        return nullptr;
    }

    // The form opened by a click at the left end of the first row, "7" typed over the number
    // field, then Update pressed.
    static bool sevenUpdated(TABLEBROWSER &window, const QString &table)
    {
        listboxcanvasClass &grid = window.Contentlistbox();
        SINGLERECORDVIEW *shownBefore = shownWindow<SINGLERECORDVIEW>();
        click(&grid, QPoint(4, int(grid.rowtop(0) + grid.defaultrowheight / 2)));
        SINGLERECORDVIEW *form = nullptr;
        if (!waitFor(
                [&] {
                    form = shownWindow<SINGLERECORDVIEW>();
                    return form && form->Parentwindow == &window && (form != shownBefore || form->fieldcount > 0) &&
                           field(*form, numberColumn(table));
                },
                5000))
            return false;
        FormDataTextArea *editor = field(*form, numberColumn(table));
        click(editor->textEdit()->viewport());
        key(Qt::Key_A, Qt::ControlModifier);
        type(QStringLiteral("7"));
        click(form->PushButton3().button());
        return true;
    }

    // The grid's first row shows the 7 the server stored.
    static bool sevenShown(TABLEBROWSER &window, const QString &table)
    {
        const listboxcanvasClass &grid = window.Contentlistbox();
        return grid.listcount() > 0 && grid.cell(0, gridColumn(grid, numberColumn(table))) == QLatin1String("7");
    }

    std::vector<SlowChoice> slowUpdates()
    {
        return {
            {"Update of a changed field",
             {QStringLiteral("Tab"), QStringLiteral("Content")},
             sevenUpdated,
             QStringLiteral("orders"),
             QStringLiteral("items"),
             [](const QString &table) {
                 return QStringLiteral("UPDATE \"%1\" SET \"%2\" = '7' WHERE rowid = 1")
                     .arg(table, numberColumn(table));
             },
             sevenShown,
             QString(),
             tableShown()},
        };
    }
};

TEST_F(ServerRecordViewWaitJourney, EachWindowsUpdateIsShownWhenItsOwnReplyArrives)
{
    const auto [first, second] = twoServerWindows();
    expectEachShownWhenItsOwnReplyArrives(first, second, slowUpdates());
    // Each server holds its one write.
    EXPECT_EQ(server.sqlTexts().filter(QStringLiteral("UPDATE")).size(), 2)
        << server.sqlTexts().join(u'|').toStdString();
}

} // namespace
