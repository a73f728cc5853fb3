#pragma once
// Sending one feedback row: the rows of the bug report and the feature request built from
// what the user typed, and one connect-and-insert per submission over a fresh connection.
// No window here: the forms turn the outcome into their messages.
#include "platform/sqlite/DatabaseRecord.h"

#include <QtCore/QStringList>

class QDate;
class FeedbackSettings;

class FeedbackSubmission {
public:
    enum class Outcome { NotConfigured, ConnectFailed, InsertFailed, Sent };

    struct Result {
        Outcome outcome = Outcome::NotConfigured;
        QString clientMessage; // the client's own words after a failed connection
    };

    // A row of `bugreports`: date, appname, appversion, opsystem, whatresult, thumbnail1-3,
    // email, status; `thumbnails` holds the wells' Base64 texts in well order.
    static platform::DatabaseRecord bugReportRecord(const QDate &date, const QString &description,
                                                    const QStringList &thumbnails, const QString &email);
    // A row of `featreqs`: date, appname, appversion, description, email, status.
    static platform::DatabaseRecord featureRequestRecord(const QDate &date, const QString &description,
                                                         const QString &email);

    // Connects with `settings` and inserts `record` into `table`; sends nothing when the
    // settings are incomplete.
    static Result send(const FeedbackSettings &settings, const QString &table, const platform::DatabaseRecord &record);

    // The operating system's name and version as the bug report states it.
    static QString operatingSystem();

    // The text shown when no feedback database is set up.
    static QString notConfiguredMessage();
};
