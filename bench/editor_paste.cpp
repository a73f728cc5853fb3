// A statement of 10 MB pasted into the SQL Query page's editor with Ctrl+V, as a user pastes a
// generated INSERT or a long literal: once as one line, once as many lines. The window must keep
// answering while the paste lands and is shown, and the statement must then run whole (its
// length comes back from SQLite). Summary line (worst over every paste; the goal beside it):
//   editor paste 10mb stall ms   the longest time the user-interface thread handled no event,
//                                from the key press to the editor showing the paste, and from
//                                Ctrl+Return to the statement's result
// QS_BENCH_PAIRS sets the number of pastes of each shape.
#include "BenchSummary.h"
#include "BenchWindow.h"
#include "app/PageFactories.h"
#include "controls/FooterBarCanvas.h"
#include "controls/ResultListbox.h"
#include "mainwindow/TableBrowserMenu.h"
#include "mainwindow/TABLEBROWSER.h"
#include "platform/ui/TextArea.h"
#include "prefs/Prefsmodule.h"
#include "support/ScriptedUI.h"

#include <sqlite3.h>

#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtGui/QClipboard>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QTextEdit>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {
const int kPairs = bench::setting("QS_BENCH_PAIRS", 3);
constexpr qsizetype kLiteralBytes = 10 * 1024 * 1024;

// SELECT length('...') of a 10 MB literal: on one line, or broken every 60 characters.
QString statement(bool manyLines)
{
    QString literal;
    literal.reserve(kLiteralBytes + kLiteralBytes / 60);
    const QString piece = QStringLiteral("abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJKLMNOPQRSTUVW");
    while (literal.size() < kLiteralBytes) {
        literal += piece;
        literal += manyLines ? u'\n' : u'x';
    }
    return QStringLiteral("SELECT length('%1')").arg(literal);
}

void createFile(const QString &path)
{
    sqlite3 *db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    sqlite3_exec(db, "CREATE TABLE t(x)", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// Ctrl+V in the editor, timed to the editor showing what came of it.
double pasteStallMs(QTextEdit &editor, bench::Heartbeat &heartbeat)
{
    editor.setFocus();
    heartbeat.start();
    QTimer::singleShot(0, &editor, [&editor] { QTest::keyClick(&editor, Qt::Key_V, Qt::ControlModifier); });
    (void)bench::waitUntil([&] { return !editor.toPlainText().isEmpty(); }, 900000);
    (void)bench::waitUntil([] { return false; }, 200); // what the paste leaves to later turns
    return heartbeat.stopMs();
}

// Ctrl+Return, and the length SQLite gives back; -1 when the run gave nothing.
qsizetype runLength(TABLEBROWSER &window, QTextEdit &editor)
{
    auto &results = window.ControlAs<ResultListbox>(QStringLiteral("ListBox2"));
    QTest::keyClick(&editor, Qt::Key_Return, Qt::ControlModifier);
    if (!bench::waitUntil([&] { return window.runningtasks == 0 && results.ListCount() == 1; }, 900000))
        return -1;
    return results.Cell(0, 0).toLongLong();
}
} // namespace

int main(int argc, char **argv)
{
    bench::WindowBench process;
    QApplication app(argc, argv);
    const QString path = process.file("paste.sqlite");
    createFile(path);
    bench::Heartbeat heartbeat;
    auto window = process.open(path);
    if (!window)
        return 1;
    window->ShowPage(2);
    QTextEdit &editor = *window->EditField2().textEdit();
    bench::Samples stalls;
    bool whole = true;
    for (int pair = 0; pair < kPairs; ++pair)
        for (const bool manyLines : {false, true}) {
            const QString sql = statement(manyLines);
            const qsizetype literal = sql.size() - qsizetype(std::strlen("SELECT length('')"));
            window->EditField2().setText(QString());
            QGuiApplication::clipboard()->setText(sql);
            const double stall = pasteStallMs(editor, heartbeat);
            heartbeat.start();
            const qsizetype ran = runLength(*window, editor);
            const double runStall = heartbeat.stopMs();
            whole = whole && ran == literal && window->EditField2().Text() == sql;
            std::printf("pair %d, %s: paste stall %.0f ms, run stall %.0f ms, ran %lld of %lld characters\n", pair + 1,
                        manyLines ? "many lines" : "one line", stall, runStall, static_cast<long long>(ran),
                        static_cast<long long>(literal));
            stalls.add(std::max(stall, runStall));
        }
    if (!whole)
        std::printf("a statement did not run whole\n");
    bench::Summary summary;
    summary.line("editor paste 10mb stall ms", stalls, 100, bench::Summary::Judge::Worst);
    return whole ? 0 : 1;
}
