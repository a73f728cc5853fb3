#pragma once
// The one writer of the preferences file, on a thread of its own. A save on the interface
// thread only takes the text of the settings and hands it over: the flush and sync of the file,
// which a busy disk stretches to hundreds of milliseconds, never hold up a window. The file is
// written as every file is (a temporary file flushed, synced and renamed over the old one), so a
// failed write leaves the old file whole.
//
// Texts are written in the order they were handed over. A text handed over while an earlier one
// still waits replaces it: the newer holds all the earlier held, and only the newest needs the
// disk. A failed write's message is kept for the interface thread, which is asked to tell it.
//
//   idle --hand--> waiting --the thread takes it--> writing --written or failed--> idle
//                    ^ hand: the newer text replaces the waiting one        | a text waits
//                    +------------------------------------------------------+
//
// finish() returns once the writer is idle: the quit and every reader of the file call it first.
#include "platform/system/FolderItem.h"

#include <QtCore/QStringList>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

namespace Prefsmodule {

class PrefsFileWriter {
public:
    // The whole content of the file, line by line, and where it goes.
    struct Text {
        platform::FolderItem file;
        QStringList lines;
    };

    // `tell` gets each failed write's message, always on the interface thread.
    explicit PrefsFileWriter(std::function<void(const QString &message)> tell);
    // Writes what still waits, then ends the thread.
    ~PrefsFileWriter();
    PrefsFileWriter(const PrefsFileWriter &) = delete;
    PrefsFileWriter &operator=(const PrefsFileWriter &) = delete;

    // Hands `text` to the thread and returns at once.
    void hand(Text text);
    // On the interface thread: waits until every text handed over is written (or has failed),
    // then tells the failures not told yet.
    void finish();

private:
    void run();
    void tellFailures();
    static QString write(const Text &text);

    std::function<void(const QString &)> tell_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::optional<Text> waiting_;
    bool writing_ = false;
    bool stopping_ = false;
    QStringList failures_; // not told yet, oldest first
    std::thread thread_;
};

} // namespace Prefsmodule
