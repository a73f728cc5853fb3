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

QString basicStringLiteral(const QString &text)
{
    QString body = text;
    body.replace(QLatin1String("\""), QLatin1String("\"\""));
    body.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    body.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    body.replace(QLatin1String("\n"), QLatin1String("\" + EndOfLine + \""));
    return QLatin1Char('"') + body + QLatin1Char('"');
}

QString statementLine(const QString &statement)
{
    return QStringLiteral("myrealdb.SQLExecute(") + basicStringLiteral(statement) + QLatin1Char(')');
}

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
    return platform::quoteLiteral(value.StringValue());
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
