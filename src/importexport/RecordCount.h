#pragma once
// "1 record", "2 records": the count of records as the messages of imports and exports say it.
#include <QtCore/QString>

#include <cstdint>

inline QString recordCount(int64_t n)
{
    return QString::number(n) + (n == 1 ? QStringLiteral(" record") : QStringLiteral(" records"));
}
