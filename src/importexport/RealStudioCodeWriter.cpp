#include "importexport/RealStudioCodeWriter.h"

#include "platform/text/SqlText.h"

namespace RealStudioCodeWriter {

QStringList openingLines()
{
    return {
        QStringLiteral("dim f,g as folderitem"),
        QStringLiteral("dim myrealdb as SQLiteDatabase"),
        QString(),
        QStringLiteral("f = specialfolder.desktop.child(\"NewDB.rdb\")"),
        QStringLiteral("if f <> nil then"),
        QStringLiteral("if f.exists then"),
        QStringLiteral("Msgbox \"This database already exists.\""),
        QStringLiteral("else"),
        QStringLiteral("myrealdb = new SQLiteDatabase"),
        QStringLiteral("myrealdb.AutoCommit = true"),
        QStringLiteral("myrealdb.DatabaseFile = f"),
        QStringLiteral("if myrealdb.CreateDatabaseFile then"),
        QStringLiteral("if not myrealdb.connect then"),
        QStringLiteral("MsgBox myrealdb.ErrorMessage"),
        QStringLiteral("else"),
    };
}

QStringList closingLines()
{
    return {
        QStringLiteral("end if"),
        QStringLiteral("end if"),
        QStringLiteral("end if"),
        QStringLiteral("else"),
        QStringLiteral("Msgbox \"Could not create the file.\""),
        QStringLiteral("end if"),
    };
}

namespace {
// A character the literal cannot hold as it stands, as the expression that makes it: a line end
// as EndOfLine, CR and every other control character as Chr(n) (so that a CR stays a CR), a
// byte kept from a name that is no UTF-8 as ChrB(n) (that byte, not a character). Empty for
// a character the literal holds.
QString characterExpression(QStringView text, qsizetype i)
{
    const char16_t c = text[i].unicode();
    if (c == u'\n')
        return QStringLiteral("EndOfLine");
    if (c < 0x20 && c != u'\t')
        return QStringLiteral("Chr(%1)").arg(int(c));
    if (c >= 0xDC80 && c <= 0xDCFF && !(i > 0 && text[i - 1].isHighSurrogate()))
        return QStringLiteral("ChrB(%1)").arg(int(c - 0xDC80 + 0x80));
    return QString();
}
} // namespace

QString basicStringLiteral(const QString &text)
{
    QStringList parts;
    QString run;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QString expression = characterExpression(text, i);
        if (expression.isEmpty()) {
            run += text[i];
            if (text[i] == u'"')
                run += u'"';
            continue;
        }
        if (!run.isEmpty() || parts.isEmpty())
            parts << QLatin1Char('"') + run + QLatin1Char('"');
        run.clear();
        parts << expression;
    }
    if (!run.isEmpty() || parts.isEmpty() || !parts.last().startsWith(u'"'))
        parts << QLatin1Char('"') + run + QLatin1Char('"');
    return parts.join(QStringLiteral(" + "));
}

QString statementLine(const QString &statement)
{
    return QStringLiteral("myrealdb.SQLExecute(") + basicStringLiteral(statement) + QLatin1Char(')');
}

namespace {
// A text as an SQL expression of its exact bytes: a quoted literal, with each control character
// joined in as char(n) (a NUL in a literal would end the statement, a CR or LF would depend on
// the line end of the program that runs it), or the bytes cast to text when they are no UTF-8.
QString textLiteral(const QByteArray &bytes)
{
    if (!QByteArrayView(bytes).isValidUtf8())
        return QStringLiteral("CAST(X'") + QString::fromLatin1(bytes.toHex().toUpper()) + QStringLiteral("' AS TEXT)");
    const QString text = QString::fromUtf8(bytes);
    QStringList parts;
    QString run;
    for (QChar c : text) {
        if (c.unicode() >= 0x20 || c == u'\t') {
            run += c;
            continue;
        }
        if (!run.isEmpty())
            parts << platform::quoteLiteral(run);
        run.clear();
        parts << QStringLiteral("char(%1)").arg(int(c.unicode()));
    }
    if (!run.isEmpty() || parts.isEmpty())
        parts << platform::quoteLiteral(run);
    return parts.size() == 1 ? parts.front() : QLatin1Char('(') + parts.join(QStringLiteral("||")) + QLatin1Char(')');
}
} // namespace

QString valueLiteral(const platform::DatabaseValue &value)
{
    switch (value.type) {
    case platform::ValueType::Null: return QStringLiteral("NULL");
    case platform::ValueType::Integer:
    case platform::ValueType::Real: return value.StringValue();
    case platform::ValueType::Blob:
        return QStringLiteral("X'") + QString::fromLatin1(value.bytes.toHex().toUpper()) + QLatin1Char('\'');
    case platform::ValueType::Text: break;
    }
    return textLiteral(value.bytes);
}

QString insertStatement(const QString &table, const QStringList &columns,
                        const std::vector<platform::DatabaseValue> &values)
{
    QStringList names;
    for (const QString &column : columns)
        names << platform::quoteIdentifier(column);
    QStringList literals;
    for (const platform::DatabaseValue &value : values)
        literals << valueLiteral(value);
    return QStringLiteral("INSERT INTO ") + platform::quoteIdentifier(table) + QLatin1Char('(') + names.join(',') +
           QStringLiteral(") VALUES(") + literals.join(',') + QLatin1Char(')');
}

} // namespace RealStudioCodeWriter
