// The change notice of one file: every subscriber on the file, however its path was spelled,
// hears it from the event loop, after the sender's call; one on another file or whose
// subscription ended hears nothing.
#include "core/FileChangeNotice.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDeadlineTimer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace {

using Notice = FileChangeNotice::Notice;

// Turns the event loop in slices of at most 20 ms until the condition holds or five seconds have
// passed. A plain sleep would not do, because notices arrive through this loop. The condition is
// asked once more at the end, so one met in the last slice still counts.
bool waitFor(const std::function<bool()> &done)
{
    QDeadlineTimer deadline(5000);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

class FileChangeNoticeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        for (const char *name : {"a.db", "b.db"}) {
            QFile file(dir.filePath(QString::fromLatin1(name)));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("a.db")), dir.filePath(QStringLiteral("link.db"))));
    }
    QTemporaryDir dir;
};

TEST_F(FileChangeNoticeTest, EverySubscriberOnTheFileHearsEachNoticeOnceAfterTheSendersCall)
{
    // Declared before the subscriptions and so destroyed after them: the callbacks hold references
    // to these vectors.
    std::vector<Notice> first, second, other;
    FileChangeNotice::Subscription a = FileChangeNotice::subscribe(
        FileChangeNotice::fileKey(dir.filePath(QStringLiteral("a.db"))), [&](const Notice &n) { first.push_back(n); });
    // The same file reached through a link and a path with a dot in it.
    FileChangeNotice::Subscription b =
        FileChangeNotice::subscribe(FileChangeNotice::fileKey(dir.path() + QStringLiteral("/./link.db")),
                                    [&](const Notice &n) { second.push_back(n); });
    FileChangeNotice::Subscription c = FileChangeNotice::subscribe(
        FileChangeNotice::fileKey(dir.filePath(QStringLiteral("b.db"))), [&](const Notice &n) { other.push_back(n); });
    const QString key = FileChangeNotice::fileKey(dir.filePath(QStringLiteral("link.db")));
    // Only the address matters here: it identifies the sender, and the test compares it as a
    // pointer.
    const int sender = 0;
    FileChangeNotice::rowsChanged(key, {QStringLiteral("city"), QStringLiteral("address")}, &sender);
    FileChangeNotice::schemaChanged(key);
    // The loop has not turned since the two sends, so anything heard by now came from a direct
    // call.
    EXPECT_TRUE(first.empty()) << "heard inside the sender's call";
    // Fatal on failure, since the checks below index both vectors and would read past the end of a
    // shorter one.
    ASSERT_TRUE(waitFor([&] { return first.size() == 2 && second.size() == 2; }));
    EXPECT_EQ(first[0].kind, FileChangeNotice::Kind::Rows);
    EXPECT_EQ(first[0].tables, (QStringList{QStringLiteral("city"), QStringLiteral("address")}));
    EXPECT_EQ(first[0].sender, &sender);
    EXPECT_EQ(first[1].kind, FileChangeNotice::Kind::Schema);
    EXPECT_EQ(second[1].kind, FileChangeNotice::Kind::Schema);
    // One more turn of the loop gives a duplicate the chance to arrive before the counts are
    // checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(first.size(), 2u);
    EXPECT_TRUE(other.empty());
}

TEST_F(FileChangeNoticeTest, AnEndedSubscriptionHearsNothingEvenWhenAnotherListenerEndsItMidDelivery)
{
    const QString key = FileChangeNotice::fileKey(dir.filePath(QStringLiteral("a.db")));
    int heardByClosing = 0, heardByClosed = 0, heardByMoved = 0;
    // Declared ahead of the callback that captures it, but subscribed after closing. The expected
    // count of 0 holds only if closing hears the notice first and ends this subscription while the
    // same notice is still being delivered.
    FileChangeNotice::Subscription closed;
    FileChangeNotice::Subscription closing = FileChangeNotice::subscribe(key, [&](const Notice &) {
        ++heardByClosing;
        closed.reset(); // a window that closes another on hearing
    });
    closed = FileChangeNotice::subscribe(key, [&](const Notice &) { ++heardByClosed; });
    FileChangeNotice::Subscription moved = FileChangeNotice::subscribe(key, [&](const Notice &) { ++heardByMoved; });
    // The move must carry the live subscription along: kept has to hear the first notice, counted
    // in heardByMoved.
    FileChangeNotice::Subscription kept = std::move(moved);
    FileChangeNotice::rowsChanged(key, {QStringLiteral("t")});
    ASSERT_TRUE(waitFor([&] { return heardByClosing == 1 && heardByMoved == 1; }));
    EXPECT_EQ(heardByClosed, 0);
    kept.reset();
    closing.reset();
    FileChangeNotice::rowsChanged(key, {QStringLiteral("t")});
    // With no listener left there is no condition to wait for, so two turns of the loop stand in.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(heardByClosing, 1);
    EXPECT_EQ(heardByMoved, 1);
}

} // namespace
