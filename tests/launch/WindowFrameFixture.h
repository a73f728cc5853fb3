#pragma once
// The test desktop: an X server of its own (Xvfb, 1280x720) with the openbox window manager, and
// the built program started on it through its input device, with what the test reads of its
// windows: their frames as the window manager announces them, the work area, where a window
// stands to the window it opened from, and the owner the window manager knows for it.
#include "support/DrivenProgram.h"
#include "support/SqlFixture.h"
#include "support/TempDir.h"

#include <QtCore/QProcess>
#include <QtCore/QRect>
#include <QtCore/QRegularExpression>
#include <QtCore/QStandardPaths>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

inline const QString kMainWindow = QStringLiteral("TABLEBROWSER");

// What one of the X programs prints for `arguments` on `display`.
inline QString xOutput(const QString &display, const QString &program, const QStringList &arguments)
{
    QProcess run;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display);
    run.setProcessEnvironment(environment);
    run.start(program, arguments);
    if (!run.waitForFinished(10000))
        return {};
    return QString::fromLocal8Bit(run.readAllStandardOutput());
}

// The numbers after the property's "=" (xprop's way of printing CARDINALs).
inline std::vector<int> cardinals(const QString &printed)
{
    std::vector<int> numbers;
    const qsizetype equals = printed.indexOf(QLatin1Char('='));
    if (equals < 0)
        return numbers;
    for (const QString &part : printed.mid(equals + 1).split(QLatin1Char(','), Qt::SkipEmptyParts))
        numbers.push_back(part.trimmed().toInt());
    return numbers;
}

// An X server of its own with openbox on it, ended with the test.
class Desktop {
public:
    static QStringList missingPrograms()
    {
        QStringList missing;
        for (const char *program : {"Xvfb", "openbox", "xprop", "xwininfo"})
            if (QStandardPaths::findExecutable(QString::fromLatin1(program)).isEmpty())
                missing << QString::fromLatin1(program);
        return missing;
    }

    ~Desktop() { stop(); }

    // Starts the server on a free display (it prints the one it took) and the window manager;
    // empty when both are running, else what did not come. Each is given a minute: beside a
    // dozen busy processes the two have taken over 20 s to start, while one that fails does not
    // come at all. Servers of other test programs starting and ending at the same moment can
    // leave the display just named unreachable (openbox ends at once: "Failed to open the
    // display"): then both start again on a display of their own, after a pause that doubles
    // each time, as the other programs' servers may take seconds to end on a busy machine.
    QString start()
    {
        QString failure;
        int pauseMs = 250;
        for (int attempt = 0; attempt < 7; ++attempt) {
            failure = startOnce();
            if (failure.isEmpty() || windowManager_.state() != QProcess::NotRunning)
                return failure;
            std::fprintf(stderr, "starting the desktop again: %s\n", qPrintable(failure));
            stop();
            QTest::qWait(pauseMs);
            pauseMs *= 2;
        }
        return failure;
    }

    // Before start: another screen size than 1280x720, and openbox's configuration file (its
    // own default unless named).
    void setScreen(const QSize &size) { screen_ = size; }
    void setWindowManagerConfig(const QString &file) { config_ = file; }

    QString display() const { return display_; }

    QString xprop(const QStringList &arguments) const { return xOutput(display_, QStringLiteral("xprop"), arguments); }

    // The screen less what the desktop keeps for itself (the work area the window manager names).
    QRect workArea() const
    {
        const std::vector<int> area = cardinals(xprop({QStringLiteral("-root"), QStringLiteral("_NET_WORKAREA")}));
        return area.size() >= 4 ? QRect(area[0], area[1], area[2], area[3]) : QRect();
    }

    // The frame of the X window `native`: its inside where the server has it, grown by the
    // extents the window manager announces; nothing while it has announced none.
    std::optional<QRect> frameOf(const QString &native) const
    {
        const std::vector<int> extents =
            cardinals(xprop({QStringLiteral("-id"), native, QStringLiteral("_NET_FRAME_EXTENTS")}));
        if (extents.size() != 4)
            return std::nullopt;
        const QRect inside = insideOf(native);
        if (inside.isEmpty())
            return std::nullopt;
        // _NET_FRAME_EXTENTS: left, right, top, bottom.
        return inside.adjusted(-extents[0], -extents[2], extents[1], extents[3]);
    }

    // The X window the window manager is told `native` belongs to (WM_TRANSIENT_FOR), as the
    // program's input device numbers windows; empty when it is told none.
    QString ownerOf(const QString &native) const
    {
        static const QRegularExpression id(QStringLiteral("window id # (0x[0-9a-fA-F]+)"));
        const QRegularExpressionMatch match =
            id.match(xprop({QStringLiteral("-id"), native, QStringLiteral("WM_TRANSIENT_FOR")}));
        return match.hasMatch() ? QString::number(match.captured(1).toULongLong(nullptr, 16)) : QString();
    }

    // Asks the window manager to move and size the X window `native` as a user's drag does.
    bool moveWindow(const QString &native, const QRect &inside) const
    {
        QProcess run;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), display_);
        run.setProcessEnvironment(environment);
        run.start(
            QStringLiteral("wmctrl"),
            {QStringLiteral("-i"), QStringLiteral("-r"), native, QStringLiteral("-e"),
             QStringLiteral("0,%1,%2,%3,%4").arg(inside.x()).arg(inside.y()).arg(inside.width()).arg(inside.height())});
        return run.waitForFinished(10000) && run.exitCode() == 0;
    }

    // The inside of the X window `native` (below its title bar) on the screen.
    QRect insideOf(const QString &native) const
    {
        const QString info = xOutput(display_, QStringLiteral("xwininfo"), {QStringLiteral("-id"), native});
        const auto number = [&info](const char *label) {
            const QRegularExpression line(QString::fromLatin1(label) + QStringLiteral(":\\s*(-?\\d+)"));
            return line.match(info).captured(1).toInt();
        };
        return {number("Absolute upper-left X"), number("Absolute upper-left Y"), number("Width"), number("Height")};
    }

private:
    QString startOnce()
    {
        constexpr int kStartMs = 60000;
        server_.start(QStringLiteral("Xvfb"),
                      {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                       QStringLiteral("0"), QStringLiteral("%1x%2x24").arg(screen_.width()).arg(screen_.height()),
                       QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        if (!QTest::qWaitFor([this] { return server_.canReadLine() || server_.state() == QProcess::NotRunning; },
                             kStartMs) ||
            !server_.canReadLine())
            return QStringLiteral("Xvfb named no display: ") + QString::fromLocal8Bit(server_.readAllStandardError());
        display_ = QLatin1Char(':') + QString::fromLatin1(server_.readLine()).trimmed();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), display_);
        windowManager_.setProcessEnvironment(environment);
        windowManager_.setProcessChannelMode(QProcess::MergedChannels);
        QStringList options{QStringLiteral("--sm-disable")};
        if (!config_.isEmpty())
            options << QStringLiteral("--config-file") << config_;
        windowManager_.start(QStringLiteral("openbox"), options);
        // The window manager is in charge once it names its check window and the work area.
        const bool managing = QTest::qWaitFor(
            [this] {
                return windowManager_.state() == QProcess::NotRunning ||
                       (xprop({QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")})
                            .contains(QStringLiteral("window id")) &&
                        !workArea().isEmpty());
            },
            kStartMs);
        return managing && windowManager_.state() != QProcess::NotRunning
                   ? QString()
                   : QStringLiteral("openbox named no check window or work area on ") + display_ +
                         QStringLiteral(": ") + QString::fromLocal8Bit(windowManager_.readAll());
    }

    void stop()
    {
        for (QProcess *process : {&windowManager_, &server_})
            if (process->state() != QProcess::NotRunning) {
                process->terminate();
                if (!process->waitForFinished(5000))
                    process->kill();
                process->waitForFinished(5000);
            }
    }

    QProcess server_;
    QProcess windowManager_;
    QString display_;
    QSize screen_{1280, 720};
    QString config_;
};

class WindowFrame : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QStringList missing = Desktop::missingPrograms();
        if (!missing.isEmpty())
            GTEST_SKIP() << "no X desktop to test on: " << missing.join(QStringLiteral(", ")).toStdString()
                         << " missing (scripts/setup installs them)";
        const QString started = desktop.start();
        ASSERT_TRUE(started.isEmpty()) << "Xvfb with openbox did not start: " << started.toStdString();
        area = desktop.workArea();
        ASSERT_EQ(area.size(), QSize(1280, 720));
        program = std::make_unique<DrivenProgram>(QStringLiteral(QS_PROGRAM_PATH), QStringLiteral(QS_TEST_PLUGINS),
                                                  temp.root());
        program->setDisplay(desktop.display());
    }

    // In pages of SQLCipher 3's size, which an encryption keeps: Encrypt asks for the key at once.
    QString database(const QString &name)
    {
        const QString file = temp.path(name);
        SqlFixture::run(file, QStringLiteral("PRAGMA page_size = 1024;"
                                             "CREATE TABLE t(id INTEGER PRIMARY KEY, name TEXT);"
                                             "INSERT INTO t VALUES (1, 'one'), (2, 'two');"
                                             "CREATE TRIGGER t_a AFTER INSERT ON t BEGIN SELECT 1; END;"));
        return file;
    }

    bool act(const QString &command)
    {
        const bool done = program->act(command);
        EXPECT_TRUE(done) << command.toStdString() << ": " << program->lastAnswer.toStdString();
        return done;
    }

    // The window of class `className` not in `known` (by id), once shown; empty when none came.
    DrivenProgram::Shown newWindow(const QString &className, const QStringList &known = {})
    {
        DrivenProgram::Shown found;
        program->waitForOrTell(
            [&](const DrivenProgram::Windows &shown) {
                for (const DrivenProgram::Shown &window : shown)
                    if (window.className == className && !known.contains(window.id)) {
                        found = window;
                        return true;
                    }
                return false;
            },
            className.toUtf8().constData());
        return found;
    }

    // The frame of `window` once the window manager has framed it and the program has placed
    // it within the work area; the frame as it stands when that never comes. A failure tells
    // where the window stands, how far beyond the screen, and where `owner` (its owner, when
    // given) stands.
    QRect frameWithin(const DrivenProgram::Shown &window, const char *what, const DrivenProgram::Shown *owner = nullptr)
    {
        std::optional<QRect> frame;
        const bool inside = QTest::qWaitFor(
            [&] {
                frame = desktop.frameOf(window.native);
                return frame && area.contains(*frame);
            },
            10000);
        if (!frame) {
            ADD_FAILURE() << what << ": the window manager announced no frame";
            return {};
        }
        EXPECT_TRUE(inside) << what << " is not within the 1280x720 screen: " << beyond(*frame) << "; "
                            << placements(window, what, owner);
        return *frame;
    }

    // How far `frame` reaches beyond the work area, edge by edge.
    std::string beyond(const QRect &frame) const
    {
        QStringList edges;
        const auto add = [&](int pixels, const char *edge) {
            if (pixels > 0)
                edges << QStringLiteral("%1 px beyond its %2").arg(pixels).arg(QLatin1String(edge));
        };
        add(area.top() - frame.top(), "top");
        add(frame.bottom() - area.bottom(), "bottom");
        add(area.left() - frame.left(), "left");
        add(frame.right() - area.right(), "right");
        return edges.join(QStringLiteral(", ")).toStdString();
    }

    // Where `window` (and `owner`, when given, named `ownerIs`) stand on the screen now: frame and
    // inside.
    std::string placements(const DrivenProgram::Shown &window, const char *what,
                           const DrivenProgram::Shown *owner = nullptr, const char *ownerIs = "its window") const
    {
        const auto placement = [this](const DrivenProgram::Shown &shown) {
            const auto text = [](const QRect &r) {
                return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
            };
            const std::optional<QRect> frame = desktop.frameOf(shown.native);
            return QStringLiteral("frame %1, inside %2")
                .arg(frame ? text(*frame) : QStringLiteral("none"), text(desktop.insideOf(shown.native)))
                .toStdString();
        };
        std::string told = std::string(what) + " (" + window.className.toStdString() + ") " + placement(window);
        if (owner)
            told += std::string("; ") + ownerIs + " (" + owner->className.toStdString() + " \"" +
                    owner->title.toStdString() + "\") " + placement(*owner);
        return told;
    }

    // Makes the window of id `id` the active one.
    bool activate(const QString &id)
    {
        return act(QStringLiteral("activate ") + id) && program->waitForOrTell(
                                                            [&](const DrivenProgram::Windows &shown) {
                                                                return DrivenProgram::active(shown) &&
                                                                       DrivenProgram::active(shown)->id == id;
                                                            },
                                                            "the window made active");
    }

    // The window `window` opened from the main window `owner` lies on it, frame and all, once
    // the window manager has framed both: a sheet (or question) hangs from the owner's title bar
    // centred across it, another window is centred on it; only the screen's edge may hold either
    // back. On the wrong main window (cascaded 26 px away) or at the screen's corner it is off.
    void expectPlacedOn(const DrivenProgram::Shown &owner, const DrivenProgram::Shown &window, bool sheet,
                        const char *what)
    {
        QRect frame = frameWithin(window, what, &owner);
        if (frame.isEmpty())
            return;
        std::optional<QRect> ownerFrame;
        QRect ownerInside;
        int across = 0; // how far right of where it belongs
        int down = 0;   // how far below where it belongs
        bool heldLeftOrRight = false;
        bool heldAboveOrBelow = false;
        // A frame that arrives late is placed again when it arrives: on a busy machine that can
        // come after the first reading, so the placement is awaited (a window placed wrongly
        // stays where it is, and the wait ends with it there).
        QTest::qWaitFor(
            [&] {
                frame = desktop.frameOf(window.native).value_or(QRect());
                ownerFrame = desktop.frameOf(owner.native);
                if (frame.isEmpty() || !ownerFrame)
                    return false;
                ownerInside = desktop.insideOf(owner.native);
                heldLeftOrRight = frame.left() == area.left() || frame.right() == area.right();
                heldAboveOrBelow = frame.top() == area.top() || frame.bottom() == area.bottom();
                across = frame.center().x() - ownerFrame->center().x();
                down = sheet ? frame.top() - ownerInside.top() : frame.center().y() - ownerFrame->center().y();
                return (std::abs(across) <= 2 || heldLeftOrRight) && (std::abs(down) <= 2 || heldAboveOrBelow);
            },
            10000);
        if (frame.isEmpty() || !ownerFrame)
            return;
        const auto off = [](int pixels, const char *less, const char *more) {
            return std::to_string(std::abs(pixels)) + " px " + (pixels < 0 ? less : more);
        };
        EXPECT_TRUE(std::abs(across) <= 2 || heldLeftOrRight)
            << what << " is not centred across its window: its centre is " << off(across, "left", "right")
            << " of its window's; " << placements(window, what, &owner);
        if (sheet)
            EXPECT_TRUE(std::abs(down) <= 2 || heldAboveOrBelow)
                << what << " does not hang from its window's title bar: its frame's top is "
                << off(down, "above", "below") << " the end of its window's title bar; "
                << placements(window, what, &owner);
        else
            EXPECT_TRUE(std::abs(down) <= 2 || heldAboveOrBelow)
                << what << " is not centred on its window: its centre is " << off(down, "above", "below")
                << " its window's; " << placements(window, what, &owner);
    }

    // The window manager knows `window` as a window of `owner`.
    void expectOwnedBy(const DrivenProgram::Shown &owner, const DrivenProgram::Shown &window, const char *what)
    {
        QString told;
        (void)QTest::qWaitFor(
            [&] {
                told = desktop.ownerOf(window.native);
                return told == owner.native;
            },
            5000);
        EXPECT_EQ(told.toStdString(), owner.native.toStdString())
            << what << " is not known to the window manager as a window of its own window"
            << (told.isEmpty() ? " (it names none)" : " (it names another)") << "; "
            << placements(window, what, &owner);
    }

    // Opens a window of class `className` by `commands` from the window `from`, checks that it
    // lies on it, and closes it by `close` (Escape unless told). Returns the window.
    DrivenProgram::Shown expectOpensOn(const DrivenProgram::Shown &from, const QStringList &commands,
                                       const QString &className, bool sheet, const char *what,
                                       const QString &close = QStringLiteral("Escape"))
    {
        SCOPED_TRACE(what);
        if (!activate(from.id))
            return {};
        for (const QString &command : commands)
            if (!act(command))
                return {};
        const DrivenProgram::Shown window = newWindow(className);
        if (window.id.isEmpty())
            return {};
        expectPlacedOn(from, window, sheet, what);
        if (sheet)
            expectOwnedBy(from, window, what);
        if (!close.isEmpty())
            closeByKey(window, close, what);
        return window;
    }

    // Closes `window` by the key `key` once it has the keys.
    void closeByKey(const DrivenProgram::Shown &window, const QString &key = QStringLiteral("Escape"),
                    const char *what = nullptr)
    {
        // Keys go to the active window: sent before the new one has them, they would miss it.
        program->waitFor([&](const DrivenProgram::Windows &shown) {
            return DrivenProgram::active(shown) && DrivenProgram::active(shown)->id == window.id;
        });
        // A message box takes no keys for its first moments (typing that was meant for the window
        // below must not answer it), so the key is pressed again, as a user would, until it closes.
        const auto closed = [&](const DrivenProgram::Windows &shown) {
            return !DrivenProgram::withId(shown, window.id);
        };
        bool gone = false;
        for (int press = 0; press < 10 && !gone; ++press) {
            act(QStringLiteral("key ") + key);
            gone = program->waitFor(closed, 2000);
        }
        EXPECT_TRUE(gone) << (what ? std::string(what) : window.className.toStdString()) << " did not close on "
                          << key.toStdString();
    }

    void expectOpensWithin(const QString &from, const QStringList &commands, const QString &className, const char *what)
    {
        DrivenProgram::Shown owner;
        owner.id = from;
        for (const DrivenProgram::Shown &window : program->windows())
            if (window.id == from)
                owner = window;
        expectOpensOn(owner, commands, className, className == QLatin1String("QMessageBox"), what);
    }

    TempDir temp;
    Desktop desktop;
    QRect area;
    std::unique_ptr<DrivenProgram> program;
};
