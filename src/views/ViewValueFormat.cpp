/*
 * Turns a stored view statement, an error, a list width or a run's figures into the strings the
 * views page shows. The functions keep no state between calls, so each result depends on its
 * arguments alone.
 */
#include "views/ViewValueFormat.h"

#include "platform/text/SqlTokens.h"

#include <QtCore/QRegularExpression>

#include <cmath>

namespace ViewValueFormat {

std::optional<QString> selectOfView(const QString &createStatement)
{
    const QString &text = createStatement;
    const std::vector<SqlTokens::Token> pieces = SqlTokens::piecesOf(text);
    int depth = 0;
    for (size_t at = 0; at < pieces.size(); ++at) {
        const SqlTokens::Token &piece = pieces[at];
        if (SqlTokens::isPunctuation(text, piece, u'('))
            ++depth;
        else if (SqlTokens::isPunctuation(text, piece, u')'))
            --depth;
        // At depth 0 the column list is passed over: in CREATE VIEW v(a) AS SELECT b AS c the
        // first AS matches and the loop returns there, before the alias.
        if (depth != 0 || !SqlTokens::isWord(text, piece, "AS"))
            continue;
        // The query starts at the first piece after AS that is no blank; a comment there is its own.
        size_t first = at + 1;
        while (first < pieces.size() && pieces[first].kind == SqlTokens::Kind::Blank)
            ++first;
        if (first == pieces.size())
            return std::nullopt;
        QString select = text.mid(pieces[first].start);
        // Pairs go first; replacing single line feeds before them would turn each pair into two
        // carriage returns.
        select.replace(QLatin1String("\r\n"), QLatin1String("\r"));
        select.replace(QLatin1Char('\n'), QLatin1Char('\r'));
        return select;
    }
    return std::nullopt;
}

QString errorLine(const QString &error)
{
    QString line = QStringLiteral("Last Error Message: ") + error;
    static const QRegularExpression noSuchFunction(QStringLiteral("^no such function: (\\S+)"));
    if (const QRegularExpressionMatch missing = noSuchFunction.match(error); missing.hasMatch())
        line += QStringLiteral(" \u2014 the view calls %1, a function of the program that made the file, which "
                               "this program does not have.")
                    .arg(missing.captured(1));
    return line;
}

QString evenColumnWidth(int listWidth, int columnCount)
{
    const int available = listWidth - 16;
    // Also keeps zero columns from the division below. Four columns in a list 516 wide leave 500,
    // so each gets 125; at 816 each gets 200.
    if (columnCount <= 0 || available <= columnCount * 125)
        return QStringLiteral("125");
    return QString::number(int64_t(std::floor(double(available) / columnCount)));
}

namespace {
QString grouped(int64_t count)
{
    // The sign stays off while grouping, or -123456 would become -,123,456. Inserting from the
    // right keeps the remaining positions valid: 1234567 gets commas at 4, then 1.
    QString digits = QString::number(count < 0 ? -count : count);
    for (int at = int(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(at, QLatin1Char(','));
    return count < 0 ? QLatin1Char('-') + digits : digits;
}
} // namespace

QString statusText(int64_t records, double queryMicros, double displayMicros)
{
    return QStringLiteral("Records: ") + grouped(records) + QStringLiteral("   ") +
           QString::number(queryMicros / 1000000.0, 'f', 3) + QStringLiteral("s/") +
           QString::number(displayMicros / 1000000.0, 'f', 3) + QStringLiteral("s");
}

} // namespace ViewValueFormat
