/*
 * Picks the lines that are SQLExecute calls out of exported code and works out the bytes of each
 * argument. basicStatements finds the calls, and evaluate reads an argument as terms joined by +,
 * failing on anything else, including an empty argument or a trailing +.
 */
#include "support/BasicStatements.h"

#include <QtCore/QString>

namespace {

// Evaluates `expression` into `out`; false at the first part it cannot read.
bool evaluate(QByteArrayView expression, QByteArray &out)
{
    qsizetype i = 0;
    const auto skipBlanks = [&] {
        while (i < expression.size() && expression[i] == ' ')
            ++i;
    };
    for (;;) {
        skipBlanks();
        if (i < expression.size() && expression[i] == '"') {
            for (++i; i < expression.size(); ++i) {
                // A doubled quote stands for one and a single quote ends the literal, so "a""b"
                // gives a"b. Reaching the end without a closing quote fails.
                if (expression[i] != '"') {
                    out += expression[i];
                } else if (i + 1 < expression.size() && expression[i + 1] == '"') {
                    out += '"';
                    ++i;
                } else {
                    break;
                }
            }
            if (i >= expression.size())
                return false;
            ++i;
        } else if (expression.sliced(i).startsWith("EndOfLine")) {
            out += '\n';
            i += 9;
        } else if (expression.sliced(i).startsWith("Chr(") || expression.sliced(i).startsWith("ChrB(")) {
            const bool byte = expression[i + 3] == 'B';
            i += byte ? 5 : 4;
            const qsizetype close = expression.indexOf(')', i);
            bool ok = false;
            const int code = expression.sliced(i, close - i).toByteArray().toInt(&ok);
            if (close < 0 || !ok)
                return false;
            const char32_t character = char32_t(code);
            // For 233, ChrB adds the single byte E9, while Chr adds the two UTF-8 bytes C3 A9.
            out += byte ? QByteArray(1, char(code)) : QString::fromUcs4(&character, 1).toUtf8();
            i = close + 1;
        } else {
            return false;
        }
        skipBlanks();
        if (i == expression.size())
            return true;
        if (expression[i] != '+')
            return false;
        ++i;
    }
}

} // namespace

QList<QByteArray> basicStatements(const QByteArray &code)
{
    static const QByteArray prefix = "myrealdb.SQLExecute(";
    QList<QByteArray> statements;
    for (const QByteArray &line : code.split('\n')) {
        if (!line.startsWith(prefix) || !line.endsWith(')'))
            continue;
        const QByteArrayView expression = QByteArrayView(line).sliced(prefix.size(), line.size() - prefix.size() - 1);
        QByteArray statement;
        // A failed argument still takes its place in the list, with the whole line in the marker
        // and the partly built text dropped.
        statements << (evaluate(expression, statement) ? statement : "<unreadable: " + line + ">");
    }
    return statements;
}
