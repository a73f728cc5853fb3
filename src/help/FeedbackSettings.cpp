#include "help/FeedbackSettings.h"

#include <QtCore/QtGlobal>

namespace {
std::optional<FeedbackSettings> & override()
{
    static std::optional<FeedbackSettings> settings;
    return settings;
}
} // namespace

bool FeedbackSettings::isComplete() const { return !host.isEmpty() && !databasename.isEmpty() && !username.isEmpty(); }

FeedbackSettings FeedbackSettings::fromEnvironment()
{
    FeedbackSettings settings;
    settings.host = qEnvironmentVariable("QS_FEEDBACK_HOST");
    settings.databasename = qEnvironmentVariable("QS_FEEDBACK_DATABASE");
    settings.username = qEnvironmentVariable("QS_FEEDBACK_USER");
    settings.password = qEnvironmentVariable("QS_FEEDBACK_PASSWORD");
    bool ok = false;
    const int port = qEnvironmentVariableIntValue("QS_FEEDBACK_PORT", &ok);
    if (ok && port > 0)
        settings.port = port;
    return settings;
}

FeedbackSettings FeedbackSettings::current() { return override() ? *override() : fromEnvironment(); }

void FeedbackSettings::setCurrent(const std::optional<FeedbackSettings> &settings) { override() = settings; }
