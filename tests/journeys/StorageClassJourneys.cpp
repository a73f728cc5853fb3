// An edited cell keeps the storage class of the value it replaces, in columns without affinity
// (one declared BLOB so that the separate editor opens on it, one with no declared type), where
// nothing but the written value decides the class: an integer stays an integer, a real a real, a
// text a text; a blob, whatever its bytes, opens as its bytes in hex, read-only, and keeps them.
#include "journeys/FileCheck.h"
#include "journeys/Journey.h"

#include "grid/listboxcanvasClass.h"
#include "mainwindow/TABLEBROWSER.h"
#include "platform/ui/TextArea.h"
#include "platform/ui/Window.h"
#include "support/SqlFixture.h"

#include <QtTest/QTest>

namespace {

class BytesJourney : public Journey {
protected:
    // Types over the cell's text in place and commits by clicking a cell of another row.
    void editInPlace(listboxcanvasClass &grid, int64_t row, int64_t column, const QString &text)
    {
        doubleClickCell(grid, row, column);
        settle();
        key(Qt::Key_A, Qt::ControlModifier);
        type(text);
        clickCell(grid, row == 0 ? 1 : 0, 0);
        settle(200);
    }
};

TEST_F(BytesJourney, EditedValuesKeepTheirStorageClass)
{
    const QString file = path(QStringLiteral("untyped.db"));
    SqlFixture::run(file, QStringLiteral("CREATE TABLE t(b BLOB, v);"
                                         "INSERT INTO t VALUES (X'6869', 5), (NULL, 2.5), (NULL, 'seven');"));
    launch({file});
    TABLEBROWSER &window = front();
    chooseSeparateEditor(window);
    ASSERT_TRUE(chooseTable(window, QStringLiteral("t")));
    listboxcanvasClass &grid = window.Contentlistbox();

    const int64_t b = gridColumn(grid, QStringLiteral("b"));
    const int64_t v = gridColumn(grid, QStringLiteral("v"));

    doubleClickCell(grid, 0, b);
    ASSERT_TRUE(waitFor([] { return modalDialog() != nullptr; }, 3000)) << "the separate editor did not open";
    auto *editor = dynamic_cast<platform::Window *>(modalDialog());
    ASSERT_TRUE(editor);
    auto &bytes = editor->ControlAs<platform::TextArea>(cellTextArea());
    EXPECT_EQ(bytes.Text(), QStringLiteral("68 69"));
    EXPECT_TRUE(bytes.ReadOnly());
    clickControl(*editor, cellTextArea());
    key(Qt::Key_A, Qt::ControlModifier);
    type(QStringLiteral("AB"));
    pressButton(modalDialog(), QStringLiteral("Okay"));
    settle();
    clickCell(grid, 1, 0);
    settle(200);

    editInPlace(grid, 0, v, QStringLiteral("7"));
    editInPlace(grid, 1, v, QStringLiteral("3.25"));
    editInPlace(grid, 2, v, QStringLiteral("eight"));

    EXPECT_EQ(FileCheck::typedRows(file, QStringLiteral("t")),
              QStringList({QStringLiteral("x'6869':blob|7:integer"), QStringLiteral("<null>:null|3.25:real"),
                           QStringLiteral("<null>:null|eight:text")}));
    EXPECT_FILE_SOUND(file);
}

} // namespace
