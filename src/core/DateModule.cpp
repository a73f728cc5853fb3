/*
 * Turns a date into a stamp of digits, refusing invalid dates; only month and day are padded, so 5
 * March 987 gives "9870305".
 */
#include "core/DateModule.h"

#include "platform/system/RuntimeExceptions.h"

#include <QtCore/QDate>

namespace DateModule {

QString datetoworddate(const QDate &date)
{
    if (!date.isValid())
        throw platform::NilObjectException();
    return QString::number(date.year()) +
           QStringLiteral("%1%2").arg(date.month(), 2, 10, QLatin1Char('0')).arg(date.day(), 2, 10, QLatin1Char('0'));
}

} // namespace DateModule
