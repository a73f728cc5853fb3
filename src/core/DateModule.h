#pragma once
// The date stamp used in suggested file names and in feedback records.
#include <QtCore/QString>

class QDate;

namespace DateModule {

// The year's digits (no leading zeros), then the month and the day as two digits each:
// 5 March 2017 gives "20170305". A null date raises NilObjectException.
QString datetoworddate(const QDate &date);

} // namespace DateModule
