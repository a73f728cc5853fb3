#pragma once
// What the caller of a server query relies on in its answer: the names of its leading columns.
// While one lives on a thread, every server query made on that thread expects them, and a
// cursor whose columns differ is not this query's answer (an earlier request's, come late): the
// client takes it for a reply out of step, closes the connection and hands the caller nothing,
// so that no reader ever meets fields it did not ask for. Names compare without case, as SQLite
// compares them; a result may carry more columns than expected.
#include <QtCore/QStringList>

namespace platform::cubesql {

class CubeSQLExpectedColumns {
public:
    explicit CubeSQLExpectedColumns(QStringList names) : names_(std::move(names)), previous_(current_)
    {
        current_ = &names_;
    }
    ~CubeSQLExpectedColumns() { current_ = previous_; }
    CubeSQLExpectedColumns(const CubeSQLExpectedColumns &) = delete;
    CubeSQLExpectedColumns &operator=(const CubeSQLExpectedColumns &) = delete;

    // The names expected on this thread now (empty: any shape).
    static QStringList current() { return current_ ? *current_ : QStringList(); }
    // Whether a cursor of columns `names` answers a query that expects `expected`.
    static bool answers(const QStringList &expected, const QStringList &names)
    {
        if (names.size() < expected.size())
            return false;
        for (qsizetype c = 0; c < expected.size(); ++c)
            if (expected[c].compare(names[c], Qt::CaseInsensitive) != 0)
                return false;
        return true;
    }

private:
    QStringList names_;
    const QStringList *previous_;
    static inline thread_local const QStringList *current_ = nullptr;
};

} // namespace platform::cubesql
