// A statement of megabytes pasted into the SQL Query page's editor: the editor shows it by its
// start (laying out one line of megabytes would hold the window for minutes), runs it whole,
// copies it whole, and gives way to the next statement with Backspace or a paste.
#include "journeys/Journey.h"

#include "controls/ResultListbox.h"
#include "mainwindow/TABLEBROWSER.h"
#include "platform/ui/Label.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/TextArea.h"

#include <QtGui/QClipboard>
#include <QtWidgets/QApplication>
#include <QtWidgets/QTableView>
#include <QtWidgets/QTextEdit>

#include <cstring>

namespace {

constexpr qsizetype kLiteral = 1024 * 1024;

// SELECT length('...') of a 1 MB literal: on one line, or broken every 60 characters.
QString longStatement(bool manyLines)
{
    QString literal;
    literal.reserve(kLiteral);
    while (literal.size() < kLiteral)
        literal += manyLines ? QStringLiteral("abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJKLMNOPQRSTUVW\n")
                             : QStringLiteral("abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJKLMNOPQRSTUVWX");
    literal.truncate(kLiteral);
    return QStringLiteral("SELECT length('%1')").arg(literal);
}

class LongStatementJourney : public Journey {};

TEST_F(LongStatementJourney, APastedStatementOfMegabytesIsShownByItsStartAndRunsWhole)
{
    const QString file = path(QStringLiteral("long.sqlite"));
    TABLEBROWSER &window = openMadeBySqlite3(file, "CREATE TABLE t(x);");
    menu(window, {QStringLiteral("Tab"), QStringLiteral("SQL Query")});
    settle(300);
    platform::TextArea &area = window.ControlAs<platform::TextArea>(queryEditor());
    QTextEdit *editor = area.textEdit();
    auto &results = window.ControlAs<ResultListbox>(queryResultRows());
    for (const bool manyLines : {false, true}) {
        SCOPED_TRACE(manyLines ? "many lines" : "one line");
        const QString sql = longStatement(manyLines);
        click(editor);
        type(QStringLiteral("SELECT 1"));
        key(Qt::Key_A, Qt::ControlModifier);
        QGuiApplication::clipboard()->setText(sql);
        key(Qt::Key_V, Qt::ControlModifier);
        settle();
        EXPECT_EQ(area.Text(), sql) << "the editor lost part of the paste";
        EXPECT_LT(editor->document()->characterCount(), 5000) << "the whole text was laid out";
        EXPECT_TRUE(editor->toPlainText().startsWith(QStringLiteral("SELECT length('abcdefghij")));
        EXPECT_TRUE(editor->toPlainText().contains(QStringLiteral("%L1 characters in all").arg(sql.size())))
            << editor->toPlainText().right(300).toStdString();

        // Copy takes the whole statement, and typing does not change it.
        QGuiApplication::clipboard()->clear();
        key(Qt::Key_A, Qt::ControlModifier);
        key(Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(QGuiApplication::clipboard()->text().size(), sql.size());
        type(QStringLiteral("zz"));
        EXPECT_EQ(area.Text(), sql);

        key(Qt::Key_Return, Qt::ControlModifier);
        ASSERT_TRUE(waitFor([&] { return window.runningtasks == 0 && results.ListCount() == 1; }, 60000))
            << window.ControlAs<platform::Label>(queryErrorLine()).Text().left(300).toStdString();
        EXPECT_EQ(results.Cell(0, 0), QString::number(kLiteral)) << "the statement did not run whole";
        // The heading is the expression with its literal: shown by its start, kept whole.
        const QTableView *table = results.findChild<QTableView *>();
        ASSERT_TRUE(table);
        EXPECT_LT(table->model()->headerData(0, Qt::Horizontal).toString().size(), 1000);
        EXPECT_EQ(results.Heading(0).size(), sql.size() - qsizetype(std::strlen("SELECT ")));
        auto &history = window.ControlAs<platform::PopupMenu>(queryHistoryPopup());
        for (int row = 0; row < history.ListCount(); ++row)
            EXPECT_LT(history.List(row).size(), 1000) << "the history keeps a statement of megabytes";

        key(Qt::Key_Backspace);
        EXPECT_EQ(area.Text(), QString()) << "Backspace left the long statement";
        type(QStringLiteral("SELECT 2"));
        EXPECT_EQ(area.Text(), QStringLiteral("SELECT 2")) << "the editor takes no typing after a long statement";
        key(Qt::Key_A, Qt::ControlModifier);
        key(Qt::Key_Delete);
    }
}

} // namespace
