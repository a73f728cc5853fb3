/*
 * Exercises the file layer against real files in temporary folders: paths and folders, text and
 * binary streams, and the words for failed writes. The helpers read and write through QFile and
 * stat rather than through the classes under test, so a fault there cannot hide itself. The writer
 * tests share one rule: output made with Create reaches the target only at a successful Close, and
 * until then the old content stays readable. Two tests change state of the whole process, an
 * environment variable and a file size limit, and put it back before they end.
 */
#include "platform/system/AtomicWriter.h"
#include "platform/system/BinaryStream.h"
#include "platform/system/FolderItem.h"
#include "platform/system/SpecialFolder.h"
#include "platform/text/TextInputStream.h"
#include "platform/text/TextOutputStream.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace platform;

namespace {

// A file that cannot be opened yields a marker text instead of empty bytes, so a missing file is
// not mistaken for an empty one.
QByteArray readBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

// A failed assertion here leaves only this helper; the calling test runs on. The bytes are flushed
// when the QFile goes out of scope, so they are on the path once the call returns.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Asks for the end before each read, so an empty file gives an empty list rather than one empty
// line. After a failed Open the loop ends at once, because EOF_ is then true.
QStringList readLines(const FolderItem &file, const TextEncoding &encoding = Encodings::UTF8())
{
    TextInputStream in;
    in.Encoding = encoding;
    EXPECT_TRUE(in.Open(file));
    QStringList lines;
    while (!in.EOF_())
        lines << in.ReadLine();
    return lines;
}

// Gives the permission bits alone, without the file type; -1 cannot equal any mode, so a file that
// is not there fails the comparison.
int unixMode(const FolderItem &file)
{
    struct stat st {};
    return ::stat(file.NativePath().toLocal8Bit().constData(), &st) == 0 ? int(st.st_mode & 0777) : -1;
}

// The folder's entries, so a test can see that no temporary file was left behind.
QStringList entries(const QTemporaryDir &dir)
{
    // Hidden entries are included because a leftover temporary file whose name starts with a dot
    // would otherwise go unnoticed.
    return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

} // namespace

TEST(FolderItem, NavigatesPathsWithoutLeavingTheFolder)
{
    const FolderItem base(QStringLiteral("/srv/data/"));
    EXPECT_EQ(base.NativePath(), "/srv/data");
    EXPECT_EQ(base.Name(), "data");
    EXPECT_EQ(base.Child("x.db").AbsolutePath(), "/srv/data/x.db");
    EXPECT_EQ(base.Child("x.db").Parent(), base);
    EXPECT_EQ(base.Parent().Parent().NativePath(), "/");
    EXPECT_EQ(FolderItem("/").Name(), "/");
    EXPECT_EQ(FolderItem("/").Child("etc").NativePath(), "/etc");
    EXPECT_FALSE(FolderItem("/").Parent().IsValid());
    // Dots are resolved in the text of the path: ".." takes "b" away and "." vanishes. Nothing on
    // the disk needs to exist for this.
    EXPECT_EQ(FolderItem("/a/b/../c/./d").NativePath(), "/a/c/d");
    EXPECT_EQ(FolderItem("rel/x").NativePath(), QDir::current().absoluteFilePath("rel/x"));
    // Child takes a single name. An empty name, a dot name or one with a slash gives an invalid
    // item instead of a path elsewhere.
    for (const char *unsafe : {"", ".", "..", "a/b", "../etc"})
        EXPECT_FALSE(base.Child(unsafe).IsValid()) << unsafe;
    // An item without a path must answer every call with a plain false, so callers may chain calls
    // and check only at the end.
    const FolderItem none;
    EXPECT_FALSE(none.Child("x").IsValid());
    EXPECT_FALSE(none.Exists());
    EXPECT_FALSE(none.Delete());
    EXPECT_FALSE(none.CreateAsFolder());
}

TEST(FolderItem, ReportsAndChangesTheDisk)
{
    QTemporaryDir dir;
    const FolderItem folder = FolderItem(dir.path()).Child("sub");
    const FolderItem file = folder.Child("f.txt");
    EXPECT_FALSE(folder.Exists());
    // Only the last folder of a path is created, never its parents; calling it for a folder that
    // already exists counts as success.
    EXPECT_FALSE(file.CreateAsFolder()) << "parent missing";
    EXPECT_TRUE(folder.CreateAsFolder());
    EXPECT_TRUE(folder.CreateAsFolder()) << "already there";
    EXPECT_TRUE(folder.Directory());
    EXPECT_EQ(folder.Length(), 0);

    EXPECT_FALSE(file.Exists());
    EXPECT_EQ(file.Length(), 0);
    EXPECT_FALSE(file.ModificationDate().isValid());
    writeBytes(file.NativePath(), "12345");
    EXPECT_TRUE(file.Exists());
    EXPECT_FALSE(file.Directory());
    EXPECT_EQ(file.Length(), 5);
    EXPECT_TRUE(file.ModificationDate().isValid());
    EXPECT_EQ(file.DisplayName(), "f.txt");

    // Delete does not work recursively, so the file has to go before its folder can. Deleting what
    // is already gone returns false.
    EXPECT_FALSE(folder.Delete()) << "a folder with content stays";
    EXPECT_TRUE(file.Delete());
    EXPECT_FALSE(file.Exists());
    EXPECT_FALSE(file.Delete());
    EXPECT_TRUE(folder.Delete());
    EXPECT_FALSE(folder.Exists());
}

TEST(FolderItem, ShellPathSurvivesTheShell)
{
    const char *paths[] = {
        "/tmp/plain.db",   "/tmp/with blank.db",  "/tmp/it's \"quoted\"", "/tmp/$HOME;rm -rf x",
        "/tmp/a*b?[c]{d}", "/tmp/back\\slash`x`", "/tmp/new\nline",       "/tmp/~tilde&amp|pipe<>()#!",
    };
    for (const char *path : paths) {
        QProcess sh;
        // A real shell parses the quoted path, and printf %s prints its argument unchanged and
        // without a line end. The output therefore equals the path only if the shell took it as
        // one word and expanded nothing.
        sh.start("/bin/sh", {"-c", "printf %s " + FolderItem(path).ShellPath()});
        ASSERT_TRUE(sh.waitForFinished(5000));
        EXPECT_EQ(QString::fromUtf8(sh.readAllStandardOutput()), QString::fromUtf8(path));
    }
}

TEST(SpecialFolder, FollowsTheUsersStandardFolders)
{
    QTemporaryDir dir;
    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    // The expected path is a fresh temporary folder, so no built-in default could match it by
    // chance.
    qputenv("XDG_CONFIG_HOME", dir.path().toUtf8());
    EXPECT_EQ(SpecialFolder::Preferences().NativePath(), dir.path());
    qputenv("XDG_CONFIG_HOME", saved);
    for (const FolderItem &f : {SpecialFolder::ApplicationData(), SpecialFolder::Desktop(), SpecialFolder::Documents(),
                                SpecialFolder::Temporary()})
        EXPECT_TRUE(f.IsValid() && f.NativePath().startsWith('/')) << f.NativePath().toStdString();
}

TEST(TextInputStream, ReadsLinesWhateverTheirEnds)
{
    QTemporaryDir dir;
    const FolderItem file(dir.filePath("in.txt"));
    // With 65535 letters before it, the CR is the last byte of the first 64 KiB and the LF the
    // first byte after. A reader that forgot the CR at this border would report an extra empty
    // line.
    const QByteArray longLine(64 * 1024 - 1, 'x'); // puts CR LF across the first read chunk
    struct Case {
        QByteArray bytes;
        QStringList lines;
    } cases[] = {
        {"a\nb\n", {"a", "b"}},
        {"a\r\nb", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},
        {"a\n\n\rb", {"a", "", "", "b"}},
        {"\r\n", {""}},
        {"", {}},
        {"\xEF\xBB\xBFversion: 4.1.3\n", {"version: 4.1.3"}},
        {longLine + "\r\ny", {QString::fromLatin1(longLine), "y"}},
    };
    // LF, CR and CR LF each end one line, so "a\n\n\rb" has two empty lines in the middle. An end
    // at the very end of the file starts no further line, and a leading UTF-8 byte order mark is
    // not part of the text.
    for (const Case &c : cases) {
        writeBytes(file.NativePath(), c.bytes);
        EXPECT_EQ(readLines(file), c.lines) << c.bytes.left(40).toStdString();
    }

    writeBytes(file.NativePath(), "caf\xE9\r\nna\xEFve\n");
    EXPECT_EQ(readLines(file, Encodings::WindowsLatin1()), QStringList({"café", "naïve"}));
    TextInputStream in;
    ASSERT_TRUE(in.Open(file));
    // The encoding is set after Open here, so it must apply to the next read and not be fixed at
    // the opening. ReadAll then returns only what ReadLine left, with its line end kept.
    in.Encoding = Encodings::WindowsLatin1();
    EXPECT_EQ(in.ReadLine(), "café");
    EXPECT_EQ(in.ReadAll(), "naïve\n");
    EXPECT_TRUE(in.EOF_());
    // Past the end ReadLine gives an empty string, just as for an empty line; only EOF_ tells the
    // two apart.
    EXPECT_EQ(in.ReadLine(), "");

    // The stream is reused after reading to its end. Neither a missing file nor a folder can be
    // opened, and the stream stays at its end.
    EXPECT_FALSE(in.Open(FolderItem(dir.filePath("missing.txt"))));
    EXPECT_FALSE(in.Open(FolderItem(dir.path())));
    EXPECT_TRUE(in.EOF_());
}

TEST(TextOutputStream, ReplacesTheTargetOnlyOnASuccessfulClose)
{
    QTemporaryDir dir;
    const FolderItem file(dir.filePath("prefs"));
    writeBytes(file.NativePath(), "original\n");

    {
        // Leaving this block destroys the stream without Close, which must discard the text and
        // its temporary file alike.
        TextOutputStream out;
        ASSERT_TRUE(out.Create(file));
        out.WriteLine("half written");
    } // destroyed without Close
    EXPECT_EQ(readBytes(file.NativePath()), "original\n");
    EXPECT_EQ(entries(dir), QStringList{"prefs"});

    TextOutputStream out;
    ASSERT_TRUE(out.Create(file));
    out.Write("a");
    out.WriteLine("b");
    out.WriteLine();
    // A change of encoding affects only later writes: the lines before it are kept as they were,
    // and "é" becomes the single byte E9.
    out.Encoding = Encodings::WindowsLatin1();
    out.WriteLine("é");
    EXPECT_EQ(readBytes(file.NativePath()), "original\n") << "nothing visible before Close";
    EXPECT_TRUE(out.Close());
    EXPECT_EQ(readBytes(file.NativePath()), "ab\n\n\xE9\n");
    // The first Close ended the writing, so a second one has nothing to put in place and returns
    // false.
    EXPECT_FALSE(out.Close());
    EXPECT_EQ(entries(dir), QStringList{"prefs"});
}

TEST(TextOutputStream, AFailedWriteLeavesTheTargetUntouched)
{
    QTemporaryDir dir;
    const FolderItem file(dir.filePath("export.csv"));
    writeBytes(file.NativePath(), "original\n");

    // Let the disk "fill up" after a few kilobytes: the writes fail with EFBIG midway.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default SIGXFSZ ends the process when a write passes the size limit. With the signal
    // ignored, the write fails with EFBIG instead, which the stream can report.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit is lowered, so the process may raise it again later. The 2000 rows come
    // to more than 80000 bytes, far beyond these 8192.
    small.rlim_cur = 8 * 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    TextOutputStream out;
    // The results are kept and checked only after the limit and the handler are restored; an
    // assertion in between would leave the test early and let the limit spoil later tests.
    const bool created = out.Create(file);
    for (int i = 0; i < 2000; ++i)
        out.WriteLine(QStringLiteral("row %1 of a long export that does not fit").arg(i));
    const bool closed = out.Close();
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    ASSERT_TRUE(created);
    EXPECT_TRUE(out.WriteError() || !closed);
    EXPECT_FALSE(closed);
    EXPECT_EQ(readBytes(file.NativePath()), "original\n");
    EXPECT_EQ(entries(dir), QStringList{"export.csv"});
    // The stream keeps the system's reason, which the user is given in plain words.
    EXPECT_EQ(writeFailureCause(out.ErrorString()),
              QStringLiteral("the file would be larger than the system allows (File too large)"));
}

// A known system text is put into plain words with the original in parentheses. An unknown one is
// passed on after "of an error: ", and an empty one, where the system gave no reason, gets a
// sentence of its own.
TEST(TextOutputStream, WriteFailureCausesInTheUsersWords)
{
    const std::pair<const char *, const char *> cases[] = {
        {"No space left on device", "the disk is full (No space left on device)"},
        {"Permission denied", "there is no permission to write there (Permission denied)"},
        {"Read-only file system", "the disk is read-only (Read-only file system)"},
        {"Not a directory", "of an error: Not a directory"},
        {"", "the file could not be created"},
    };
    for (const auto &[system, words] : cases)
        EXPECT_EQ(writeFailureCause(QString::fromLatin1(system)), QString::fromLatin1(words)) << system;
}

TEST(TextOutputStream, SetsPermissionsAndRefusesImpossibleTargets)
{
    QTemporaryDir dir;
    const FolderItem secret(dir.filePath("QuorSQLite.prefs"));
    TextOutputStream out;
    ASSERT_TRUE(out.Create(secret, 0600));
    out.WriteLine("x");
    ASSERT_TRUE(out.Close());
    EXPECT_EQ(unixMode(secret), 0600);

    // Rewriting without permissions keeps the file private.
    ASSERT_TRUE(out.Create(secret));
    out.WriteLine("y");
    ASSERT_TRUE(out.Close());
    EXPECT_EQ(unixMode(secret), 0600);

    // A missing parent folder is not created, and neither a folder nor an item without a path can
    // be a target.
    EXPECT_FALSE(out.Create(FolderItem(dir.filePath("missing/folder/file.txt"))));
    EXPECT_FALSE(out.Create(FolderItem(dir.path())));
    EXPECT_FALSE(out.Create(FolderItem()));
    // Writing after a refused Create must do no harm, and Close then returns false, so a caller
    // who checks only Close still learns of the failure.
    out.WriteLine("nowhere");
    EXPECT_FALSE(out.Close());
}

TEST(TextOutputStream, AppendKeepsTheExistingText)
{
    QTemporaryDir dir;
    const FolderItem log(dir.filePath("log.txt"));
    // Each pass uses a new stream. The first finds no file and has to create it, the second must
    // add its line after the first.
    for (const char *line : {"one", "two"}) {
        TextOutputStream out;
        ASSERT_TRUE(out.Append(log));
        out.WriteLine(line);
        ASSERT_TRUE(out.Close());
    }
    EXPECT_EQ(readBytes(log.NativePath()), "one\ntwo\n");
}

TEST(BinaryStream, WritesAtomicallyAndReadsBack)
{
    QTemporaryDir dir;
    const FolderItem file(dir.filePath("data.bin"));
    // The length is given because the bytes contain zeros, at which a plain C string would end.
    // The literal has 19 written bytes, and its terminating zero is the twentieth.
    const QByteArray bytes("SQLite format 3\0\x10\x00\xFF", 20);
    writeBytes(file.NativePath(), "old");
    {
        BinaryStream writer;
        ASSERT_TRUE(writer.Create(file));
        writer.Write(bytes);
    }
    EXPECT_EQ(readBytes(file.NativePath()), "old");

    BinaryStream writer;
    ASSERT_TRUE(writer.Create(file));
    writer.Write(bytes);
    EXPECT_EQ(writer.Read(4), QByteArray()) << "a writer does not read";
    ASSERT_TRUE(writer.Close());

    BinaryStream reader;
    ASSERT_TRUE(reader.Open(file));
    EXPECT_EQ(reader.Length(), 20);
    EXPECT_EQ(reader.Read(16), QByteArray("SQLite format 3\0", 16));
    EXPECT_EQ(reader.Position(), 16);
    EXPECT_FALSE(reader.EOF_());
    // Asking for more than is left is no error: of the 100 bytes wanted, the 4 after position 16
    // are returned.
    EXPECT_EQ(reader.Read(100), bytes.mid(16));
    EXPECT_TRUE(reader.EOF_());
    ASSERT_TRUE(reader.SetPosition(0));
    EXPECT_EQ(reader.ReadAll(), bytes);
    // A stream opened for reading refuses the write and records the error, yet its Close succeeds
    // and the file keeps its bytes.
    reader.Write("x");
    EXPECT_TRUE(reader.WriteError());
    EXPECT_TRUE(reader.Close());
    EXPECT_EQ(readBytes(file.NativePath()), bytes);
    EXPECT_FALSE(reader.Open(FolderItem(dir.filePath("missing"))));
}
