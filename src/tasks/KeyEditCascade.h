#pragma once
// What a key edit does to other tables before it is written: the rows whose foreign keys follow
// the edited columns (ON UPDATE CASCADE), table by table, so the user hears which tables and
// how many of their rows the change moves, as a table drop tells the rows it takes.
#include "core/BoundStatement.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

class SuperDatabaseClass;

namespace KeyEditCascade {

// "3 rows of address (city_id)" for every table whose rows an UPDATE of `columns` of the rows
// `where` of `table` (its name as stored) changes through ON UPDATE CASCADE, where foreign keys
// are enforced; empty when none does.
QStringList followers(SuperDatabaseClass &db, const QString &table, const QStringList &columns,
                      const BoundStatement &where);
// The question asked before such an edit is written.
QString question(const QStringList &followers);

} // namespace KeyEditCascade
