// The feedback forms against a real MariaDB server: a bug report with a screenshot and a
// feature request inserted and read back (hostile text arrives unchanged), the messages of a
// refused login and of a failed insert, and empty settings that send nothing.
#include "help/FeatureRequest.h"
#include "help/FeedbackSettings.h"
#include "help/FeedbackSubmission.h"
#include "help/ProgramVersion.h"
#include "help/bugreport.h"
#include "help/screenshotwell.h"
#include "platform/ui/PushButton.h"
#include "platform/ui/Quitting.h"
#include "platform/ui/TextArea.h"
#include "platform/ui/TextField.h"
#include "support/CloseBox.h"
#include "support/MariaDbTestServer.h"
#include "support/Screenshot.h"
#include "support/ScriptedUI.h"

#include <QtCore/QDate>
#include <QtCore/QMimeData>
#include <QtGui/QImage>
#include <QtTest/QTest>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QPushButton>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {
// Each part of this text would break a different careless step: the quotes, semicolon, comment
// marker and backslash would end or alter a statement pasted together from text, the accented
// letters and the emoji (four bytes in UTF-8) would suffer in a narrower character set, and the
// line feed tests multi-line values. The tests compare the stored value with it whole, so a single
// lost or doubled character fails.
const QString hostile = QStringLiteral("It's \"broken\"; DROP TABLE bugreports; -- \\ ünï 😀\nsecond line");

// One server and its two tables serve the whole suite, since starting a server for each test would
// be slow. Rows therefore outlive the test that inserted them, and a test that needs an empty
// table deletes its rows first. The current feedback settings are shared by the whole process, so
// they are set before each test and dropped after it.
class FeedbackSubmissionTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        server_ = std::make_unique<MariaDbTestServer>();
        started_ = server_->start();
        // Returning here leaves the tables uncreated; the failure is reported by SetUp, where a
        // fatal assertion keeps each test body from running against a server that is not there.
        if (!started_)
            return;
        server_->execute("CREATE TABLE bugreports (date TEXT, appname TEXT, appversion TEXT, opsystem TEXT, "
                         "whatresult TEXT, thumbnail1 LONGTEXT, thumbnail2 LONGTEXT, thumbnail3 LONGTEXT, email TEXT, "
                         "status TEXT)");
        server_->execute("CREATE TABLE featreqs (date TEXT, appname TEXT, appversion TEXT, description TEXT, "
                         "email TEXT, status TEXT)");
    }
    // Ends the server with the suite rather than at static destruction, when other objects it
    // relies on may already be gone.
    static void TearDownTestSuite() { server_.reset(); }

    void SetUp() override
    {
        ASSERT_TRUE(started_) << "MariaDB test server: " << server_->error().toStdString();
        ScriptedUI::instance().reset();
        FeedbackSettings::setCurrent(settings());
    }
    // An empty optional drops the override, so that later readers get their settings from the
    // environment again, and no test after this suite sends to a server that has ended.
    void TearDown() override { FeedbackSettings::setCurrent(std::nullopt); }

    // Builds a fresh copy on each call, so a test may spoil one field, such as the password,
    // without touching what other tests get. Needs server_ to exist.
    static FeedbackSettings settings()
    {
        FeedbackSettings s;
        s.host = server_->host();
        s.port = server_->port();
        s.databasename = server_->database();
        s.username = server_->user();
        s.password = server_->password();
        return s;
    }

    // Static because GoogleTest makes a new fixture object for each test; a plain member would be
    // lost between them.
    static inline std::unique_ptr<MariaDbTestServer> server_;
    static inline bool started_ = false;
};

TEST_F(FeedbackSubmissionTest, BugReportIsInsertedWithItsScreenshot)
{
    bugreport &form = bugreport::Shared();
    form.Show();
    form.EditField4().setText(hostile);
    form.EditField5().setText("me@example.org");
    QImage shot(640, 480, QImage::Format_RGB32);
    shot.fill(QColor(30, 120, 200));
    QMimeData drop;
    drop.setImageData(shot);
    // The middle well of three, index 1, is used on purpose: its picture must end up in
    // thumbnail2, which tells a right mapping from one that is shifted or fills the first column.
    ASSERT_TRUE(form.IWell(1).takeDrop(drop));
    saveScreenshot(&form, "bug_report_window");

    QTest::mouseClick(form.PushButton1().button(), Qt::LeftButton);
    EXPECT_EQ(ScriptedUI::instance().messages, QStringList{"Thank you."});
    EXPECT_TRUE(form.IsClosed());

    // No WHERE is needed: no other test in this file gets a report into bugreports.
    const QStringList row = server_->queryRow("SELECT date, appname, appversion, whatresult, thumbnail1, thumbnail2, "
                                              "thumbnail3, email, status FROM bugreports");
    // Fatal, because the indexing below would run past the end of a shorter list if the query
    // failed or found no row.
    ASSERT_EQ(row.size(), 9);
    EXPECT_EQ(row[0], QDate::currentDate().toString("yyyyMMdd"));
    EXPECT_EQ(row[1], "QuorSQLite");
    EXPECT_EQ(row[2],
              ProgramVersion::feedbackForm(ProgramVersion::Major(), ProgramVersion::Minor(), ProgramVersion::Bug()));
    EXPECT_EQ(row[3], hostile);
    EXPECT_TRUE(row[4].isEmpty() && row[6].isEmpty()) << "each well goes to its own column";
    // JPEG loses detail, so only the size is compared, not the pixels. Text that did not decode
    // would give a null image, whose size is 0 by 0, and fail the same check. The line separators
    // within the base64 text do no harm, as fromBase64 skips characters outside its alphabet.
    const QImage sent = QImage::fromData(QByteArray::fromBase64(row[5].toLatin1()), "JPEG");
    EXPECT_EQ(sent.size(), QSize(640, 480));
    EXPECT_FALSE(row[5].contains(QChar(10)));
    EXPECT_EQ(row[7], "me@example.org");
    EXPECT_EQ(row[8], "pending");
}

TEST_F(FeedbackSubmissionTest, FeatureRequestIsInsertedAndClosesSilently)
{
    FeatureRequest &form = FeatureRequest::Shared();
    form.Show();
    form.EditField1().setText(hostile);
    saveScreenshot(&form, "feature_request_window");
    // The key goes to the window itself, not to the text area, and sends the form as a press on
    // its button would.
    QTest::keyClick(&form, Qt::Key_Return);
    // A failed send would have left its reason among the messages, so they are printed with the
    // failure.
    EXPECT_TRUE(ScriptedUI::instance().messages.isEmpty()) << ScriptedUI::instance().messages.join("; ").toStdString();
    EXPECT_TRUE(form.IsClosed());
    EXPECT_EQ(server_->queryRow("SELECT description, email, status FROM featreqs"),
              (QStringList{hostile, "", "pending"}));
}

// Checks the failures twice: first by calling send directly, where the outcome can be told apart,
// then through a form, where the user sees a message and must not lose the text.
TEST_F(FeedbackSubmissionTest, FailuresAreReportedAndTheFormKeepsItsText)
{
    struct Case {
        const char *what;
        FeedbackSettings settings;
        QString table;
        FeedbackSubmission::Outcome outcome;
    };
    FeedbackSettings wrongPassword = settings();
    wrongPassword.password = "nope";
    // Each case has one thing wrong only: the refused login names a table that exists, the missing
    // table comes with a good login and so fails no earlier than the insert, and the empty
    // settings name a good table, so the outcome can only come from the settings.
    const Case cases[] = {
        {"refused login", wrongPassword, "featreqs", FeedbackSubmission::Outcome::ConnectFailed},
        {"missing table", settings(), "no_such_table", FeedbackSubmission::Outcome::InsertFailed},
        {"empty settings", FeedbackSettings{}, "featreqs", FeedbackSubmission::Outcome::NotConfigured},
    };
    // A fixed date with a one-digit month and day shows the zero padding: 5 March 2024 becomes
    // 20240305.
    const auto record = FeedbackSubmission::featureRequestRecord(QDate(2024, 3, 5), "x", "");
    EXPECT_EQ(record.Column("date"), "20240305");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const auto result = FeedbackSubmission::send(c.settings, c.table, record);
        EXPECT_EQ(result.outcome, c.outcome);
        if (c.outcome == FeedbackSubmission::Outcome::ConnectFailed) {
            EXPECT_FALSE(result.clientMessage.isEmpty());
        }
    }

    FeatureRequest &form = FeatureRequest::Shared();
    form.Show();
    form.EditField1().setText("kept");
    FeedbackSettings::setCurrent(wrongPassword);
    QTest::mouseClick(form.PushButton2().button(), Qt::LeftButton);
    EXPECT_EQ(ScriptedUI::instance().messages, QStringList{"Could not connect to the server."});
    EXPECT_FALSE(form.IsClosed());
    EXPECT_EQ(form.EditField1().Text(), "kept");
    // The answer has to be queued before the key press, because the question is asked and answered
    // while the key is being handled.
    ScriptedUI::instance().answers.push_back(platform::MsgBoxAnswer::Ok); // throw the report away
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_TRUE(form.IsClosed());
}

TEST_F(FeedbackSubmissionTest, EmptySettingsRefuseToSendAndInsertNothing)
{
    FeedbackSettings::setCurrent(FeedbackSettings{});
    // Removes the rows earlier tests left, whose text would otherwise be counted below.
    server_->execute("DELETE FROM bugreports");
    bugreport &form = bugreport::Shared();
    form.Show();
    form.EditField4().setText("nothing to send");
    QTest::mouseClick(form.PushButton1().button(), Qt::LeftButton);
    EXPECT_EQ(ScriptedUI::instance().messages, QStringList{FeedbackSubmission::notConfiguredMessage()});
    EXPECT_FALSE(form.IsClosed());
    // A count gives one row even for an empty table, so "0" means the query ran and found nothing;
    // a failed query with no row would give an empty string and not pass.
    EXPECT_TRUE(server_->queryRow("SELECT count(*) FROM bugreports WHERE whatresult <> ''").value(0) == "0");
    form.Close();
}

// The README's variables are how an installation says where feedback goes: a form sends to the
// server they name, read at the press, and a port of 0 or no host sends nothing.
TEST_F(FeedbackSubmissionTest, TheEnvironmentsVariablesNameTheServer)
{
    // SetUp's override would win over the variables, so it is dropped before they are set.
    FeedbackSettings::setCurrent(std::nullopt);
    const FeedbackSettings server = settings();
    const std::pair<const char *, QString> variables[] = {
        {"QS_FEEDBACK_HOST", server.host},
        {"QS_FEEDBACK_PORT", QString::number(server.port)},
        {"QS_FEEDBACK_DATABASE", server.databasename},
        {"QS_FEEDBACK_USER", server.username},
        {"QS_FEEDBACK_PASSWORD", server.password},
    };
    for (const auto &[name, value] : variables)
        qputenv(name, value.toUtf8());
    server_->execute("DELETE FROM featreqs");
    FeatureRequest &form = FeatureRequest::Shared();
    form.Show();
    form.EditField1().setText(QStringLiteral("from the environment"));
    QTest::keyClick(&form, Qt::Key_Return);
    EXPECT_TRUE(form.IsClosed()) << ScriptedUI::instance().messages.join("; ").toStdString();
    EXPECT_EQ(server_->queryRow("SELECT description FROM featreqs"), QStringList{"from the environment"});

    qputenv("QS_FEEDBACK_PORT", "1"); // nothing listens there
    // The changed port takes effect at once, which shows that current() reads the variables at
    // each call and does not keep the first values.
    EXPECT_EQ(FeedbackSubmission::send(FeedbackSettings::current(), "featreqs",
                                       FeedbackSubmission::featureRequestRecord(QDate(2024, 3, 5), "x", ""))
                  .outcome,
              FeedbackSubmission::Outcome::ConnectFailed);
    // The other four variables are still set here, so the missing host alone makes the settings
    // incomplete.
    qunsetenv("QS_FEEDBACK_HOST");
    EXPECT_FALSE(FeedbackSettings::current().isComplete());
    // The variables belong to the process and would otherwise reach the tests that run after this
    // one.
    for (const auto &[name, value] : variables)
        qunsetenv(name);
}

TEST(FeedbackRecord, VersionAndWellTextHaveTheirFixedForms)
{
    // A dot follows the major number only; the minor and bug numbers are joined without one, so 2,
    // 1, 3 gives "2.13" and 1, 10, 0 gives "1.100".
    EXPECT_EQ(ProgramVersion::feedbackForm(2, 1, 3), "2.13");
    EXPECT_EQ(ProgramVersion::feedbackForm(1, 10, 0), "1.100");
    QImage picture(300, 300, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const QStringList lines = screenshotwell::jpegBase64(picture).split(QChar(13));
    // With a single line the loop below would check nothing, so the picture must be large enough
    // to need several. The last line is left out of the loop because it holds only what remains.
    ASSERT_GT(lines.size(), 1);
    for (const QString &line : lines.mid(0, lines.size() - 1))
        EXPECT_EQ(line.size(), 72);
}
} // namespace

TEST(FeedbackWells, AnEmptyWellShowsItsFrameOnTheWindow)
{
    bugreport &form = bugreport::Shared();
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    for (int index = 0; index < 3; ++index) {
        SCOPED_TRACE(index);
        screenshotwell &well = form.IWell(index);
        const QImage face = well.grab().toImage();
        // The centre stands for the well's face; the middle of each outermost edge must differ
        // from it, so a frame clipped on one side fails for that side by name.
        const QColor inside = face.pixelColor(face.width() / 2, face.height() / 2);
        EXPECT_NE(face.pixelColor(0, face.height() / 2), inside) << "left edge";
        EXPECT_NE(face.pixelColor(face.width() / 2, 0), inside) << "top edge";
        EXPECT_NE(face.pixelColor(face.width() - 1, face.height() / 2), inside) << "right edge";
        EXPECT_NE(face.pixelColor(face.width() / 2, face.height() - 1), inside) << "bottom edge";
    }
    saveScreenshot(&form, "bug_report_empty_wells");
    form.Close();
}

// A quit or a press on the close box with a typed report in either form asks first, as Escape
// does: Cancel keeps the form open, with its text (and the quit stops); Okay throws the report
// away and the form closes (the quit goes on). A form with nothing typed asks nothing.
TEST(FeedbackForms, AQuitOrTheCloseBoxAsksBeforeThrowingATypedReportAway)
{
    struct Form {
        const char *what;
        // A function rather than a reference, so that each round asks for the shared form anew
        // after the previous round closed it.
        std::function<FeedbackForm &()> open;
        std::function<QTextEdit *(FeedbackForm &)> field;
    };
    const Form forms[] = {
        {"feature request", []() -> FeedbackForm & { return FeatureRequest::Shared(); },
         [](FeedbackForm &form) { return static_cast<FeatureRequest &>(form).EditField1().textEdit(); }},
        {"bug report", []() -> FeedbackForm & { return bugreport::Shared(); },
         [](FeedbackForm &form) { return static_cast<bugreport &>(form).EditField4().textEdit(); }},
    };
    struct Door {
        const char *what;
        std::function<void(FeedbackForm &)> close;
    };
    const Door doors[] = {
        {"a quit", [](FeedbackForm &) { platform::Quitting::Request(platform::Quitting::Reason::Command); }},
        {"the close box", [](FeedbackForm &form) { pressCloseBox(&form); }},
    };
    // Two doors, two forms and two answers make eight rounds, each starting from cleared messages
    // and an emptied field.
    for (const Door &door : doors)
        for (const Form &c : forms)
            for (const bool throwAway : {false, true}) {
                SCOPED_TRACE(std::string(door.what) + ", " + c.what + (throwAway ? ", thrown away" : ", kept"));
                ScriptedUI::instance().reset();
                FeedbackForm &form = c.open();
                form.Show();
                c.field(form)->clear();
                QTest::keyClicks(c.field(form), QStringLiteral("Sort by two columns"));
                ScriptedUI::instance().answers.push_back(throwAway ? platform::MsgBoxAnswer::Ok
                                                                   : platform::MsgBoxAnswer::Cancel);
                door.close(form);
                // Waits for a question or a closed form, whichever comes first, since a door need
                // not have had its effect when the call returns. A form that closed without asking
                // also ends the wait, and the message check then reports it at once instead of
                // after a timeout.
                ASSERT_TRUE(
                    QTest::qWaitFor([&] { return !ScriptedUI::instance().messages.isEmpty() || form.IsClosed(); }));
                EXPECT_EQ(ScriptedUI::instance().messages, QStringList{"Throw away this report?"});
                EXPECT_EQ(form.IsClosed(), throwAway);
                if (!form.IsClosed()) {
                    EXPECT_TRUE(form.isVisible());
                    EXPECT_EQ(c.field(form)->toPlainText(), QStringLiteral("Sort by two columns"));
                    // Emptied first, so that closing has no typed report to ask about and the next
                    // round finds the form closed.
                    c.field(form)->clear();
                    form.Close();
                }
            }
    for (const Door &door : doors) {
        SCOPED_TRACE(std::string(door.what) + ", nothing typed");
        ScriptedUI::instance().reset();
        FeatureRequest &empty = FeatureRequest::Shared();
        empty.Show();
        empty.EditField1().setText(QString());
        door.close(empty);
        EXPECT_TRUE(QTest::qWaitFor([&] { return empty.IsClosed(); }));
        EXPECT_TRUE(ScriptedUI::instance().messages.isEmpty());
    }
}

// Escape on a form with a typed report asks first; the report stays unless the user says
// to throw it away. An empty form closes on Escape at once. Typed text is black, readable.
TEST(FeedbackForms, EscapeAsksBeforeThrowingATypedReportAway)
{
    for (const bool throwAway : {false, true}) {
        SCOPED_TRACE(throwAway ? "thrown away" : "kept");
        ScriptedUI::instance().reset();
        FeatureRequest &form = FeatureRequest::Shared();
        form.Show();
        form.EditField1().setText(QString());
        QTest::keyClicks(form.EditField1().textEdit(), QStringLiteral("Sort by two columns"));
        EXPECT_EQ(form.EditField1().textEdit()->palette().color(QPalette::Text), QColor(Qt::black));
        ScriptedUI::instance().answers.push_back(throwAway ? platform::MsgBoxAnswer::Ok
                                                           : platform::MsgBoxAnswer::Cancel);
        QTest::keyClick(&form, Qt::Key_Escape);
        EXPECT_EQ(ScriptedUI::instance().messages, QStringList{"Throw away this report?"});
        EXPECT_EQ(ScriptedUI::instance().askButtons, QList<int>{1 + 256}) << "Cancel is the default";
        EXPECT_EQ(form.IsClosed(), throwAway);
        if (!throwAway) {
            EXPECT_EQ(form.EditField1().Text(), QStringLiteral("Sort by two columns"));
        }
        if (!form.IsClosed())
            form.Close();
    }
    ScriptedUI::instance().reset();
    FeatureRequest &empty = FeatureRequest::Shared();
    // The field is not cleared here, unlike in the loop: the round before threw its text away, so
    // the form must come up empty, or Escape would ask again.
    empty.Show();
    QTest::keyClick(&empty, Qt::Key_Escape);
    EXPECT_TRUE(empty.IsClosed());
    EXPECT_TRUE(ScriptedUI::instance().messages.isEmpty());
}
