#pragma once
// What dropping triggers takes of the foreign keys the foreign-key tool made. The tool writes a
// REFERENCES clause into the foreign-key table and up to three triggers named after that table
// and field; once the last of those triggers is dropped the key is being removed, and its
// clause must go too, or deletes still cascade. Pure: reads the schema it is given.
#include <QtCore/QString>

#include <vector>

// A table's stored CREATE text, or a trigger (its text not needed) with the table it is on.
struct SchemaObjectText {
    QString name;
    QString table;
    QString sql;
};

// One table to rebuild: its new body, without the tool's references on those fields.
struct ReferenceRemoval {
    QString table;
    QString newBody;
};

class ForeignKeyRemoval {
public:
    // The tables whose tool-made reference goes with `dropped`: those of the tool's keys that
    // lose a trigger to the drop and keep none of `triggers` (every trigger of the file).
    static std::vector<ReferenceRemoval> of(const std::vector<SchemaObjectText> &tables,
                                            const std::vector<SchemaObjectText> &triggers,
                                            const std::vector<SchemaObjectText> &dropped);
};
