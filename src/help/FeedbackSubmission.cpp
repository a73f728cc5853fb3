#include "help/FeedbackSubmission.h"

#include "core/DateModule.h"
#include "help/FeedbackSettings.h"
#include "help/ProgramVersion.h"
#include "platform/sqlite/MySQLCommunityServer.h"

#include <QtCore/QSysInfo>

namespace {
const QString appname = QStringLiteral("QuorSQLite");
const QString pending = QStringLiteral("pending");

QString appversion()
{
    return ProgramVersion::feedbackForm(ProgramVersion::Major(), ProgramVersion::Minor(), ProgramVersion::Bug());
}
} // namespace

platform::DatabaseRecord FeedbackSubmission::bugReportRecord(const QDate &date, const QString &description,
                                                             const QStringList &thumbnails, const QString &email)
{
    platform::DatabaseRecord record;
    record.Column(QStringLiteral("date"), DateModule::datetoworddate(date));
    record.Column(QStringLiteral("appname"), appname);
    record.Column(QStringLiteral("appversion"), appversion());
    record.Column(QStringLiteral("opsystem"), operatingSystem());
    record.Column(QStringLiteral("whatresult"), description);
    for (int well = 0; well < 3; ++well)
        record.Column(QStringLiteral("thumbnail%1").arg(well + 1),
                      well < thumbnails.size() ? thumbnails[well] : QString());
    record.Column(QStringLiteral("email"), email);
    record.Column(QStringLiteral("status"), pending);
    return record;
}

platform::DatabaseRecord FeedbackSubmission::featureRequestRecord(const QDate &date, const QString &description,
                                                                  const QString &email)
{
    platform::DatabaseRecord record;
    record.Column(QStringLiteral("date"), DateModule::datetoworddate(date));
    record.Column(QStringLiteral("appname"), appname);
    record.Column(QStringLiteral("appversion"), appversion());
    record.Column(QStringLiteral("description"), description);
    record.Column(QStringLiteral("email"), email);
    record.Column(QStringLiteral("status"), pending);
    return record;
}

FeedbackSubmission::Result FeedbackSubmission::send(const FeedbackSettings &settings, const QString &table,
                                                    const platform::DatabaseRecord &record)
{
    Result result;
    if (!settings.isComplete())
        return result;
    platform::MySQLCommunityServer server;
    server.Host = settings.host;
    server.DatabaseName = settings.databasename;
    server.UserName = settings.username;
    server.Password = settings.password;
    server.Port = settings.port;
    if (!server.Connect()) {
        result.outcome = Outcome::ConnectFailed;
        result.clientMessage = server.ErrorMessage();
        return result;
    }
    server.InsertRecord(table, record);
    result.outcome = server.ErrorCode() == 0 ? Outcome::Sent : Outcome::InsertFailed;
    return result;
}

QString FeedbackSubmission::operatingSystem() { return QSysInfo::prettyProductName(); }

QString FeedbackSubmission::notConfiguredMessage()
{
    return QStringLiteral("No feedback database is set up for this installation, so nothing was sent.");
}
