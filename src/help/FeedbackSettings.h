#pragma once
// Where the feedback forms send their rows: the feedback database's host, port, database
// name and account. The program carries no built-in values: a deployment supplies them in
// the environment (QS_FEEDBACK_HOST, QS_FEEDBACK_PORT, QS_FEEDBACK_DATABASE,
// QS_FEEDBACK_USER, QS_FEEDBACK_PASSWORD), read at each submission. Without a host, a
// database and a user name the forms send nothing.
#include <QtCore/QString>

#include <optional>

class FeedbackSettings {
public:
    QString host;
    int port = 3306;
    QString databasename;
    QString username;
    QString password;

    bool isComplete() const;

    // The settings in force: those set by setCurrent, else those of the environment.
    static FeedbackSettings current();
    // Replaces the environment's settings for the rest of the run (std::nullopt returns to them).
    static void setCurrent(const std::optional<FeedbackSettings> &settings);

private:
    static FeedbackSettings fromEnvironment();
};
