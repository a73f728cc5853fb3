#pragma once
// The field grid shows each field's name as text, bytes that are no UTF-8 as replacement
// characters, so two stored names may show alike. A change the user asks for on a grid row is
// made on the name SQLite holds: read again, every byte kept (platform/StoredText.h), and
// matched to the row by its place and its shown text. Where that cannot tell the field for
// certain, the caller refuses instead of guessing.
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>
#include <vector>

class SuperDatabaseClass;

class StoredFieldNames {
public:
    // The table's fields as the grid lists them (a virtual table's hidden columns left out).
    static StoredFieldNames read(SuperDatabaseClass &db, const QString &table);

    // The stored name of the field the grid shows in `row` as `shown` (which may be empty: SQLite
    // allows a field named ""); null when the row is not that field's (the table changed since
    // it was shown).
    std::optional<QString> at(int64_t row, const QString &shown) const;
    // The stored names in the grid's `order` of shown names after a row was dragged to `moved`;
    // null when a name in it cannot be told from another that shows alike, or it does not list
    // exactly the table's fields. Fields that show alike keep their order among themselves unless
    // one of them is the moved row, which then cannot be told.
    std::optional<QStringList> inShownOrder(const QStringList &order, int64_t moved) const;

    // The table's stored CREATE TABLE text with every byte kept; null when it cannot be read.
    static std::optional<QString> createText(SuperDatabaseClass &db, const QString &table);

private:
    struct Field {
        QString stored;
        QString shown;
    };
    std::vector<Field> fields_;
};
