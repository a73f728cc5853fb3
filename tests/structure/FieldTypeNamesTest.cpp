// The Structure page reads a typed type by its whole name: a plain type never gets a length, and
// ticking NOT NULL fills the default of its group; a part of a type's name is no type.
#include "structure/FieldRowCheck.h"
#include "structure/StructureText.h"

#include <gtest/gtest.h>

namespace {

using Path = FieldRowCheck::Path;

TEST(FieldTypeNames, WholeTypeNamesKeepTheirOutcomesAndFragmentsAreNoTypes)
{
    struct Case {
        const char *type;
        bool plainOnAdd, plainOnChange;
        bool fillsDefault;
        const char *defaultValue;
    };
    const Case cases[] = {
        // The names whose outcomes stay as they were.
        {"int", true, true, true, "0"},
        {"date", true, true, true, "CURRENT_DATE"},
        {"datetime", true, true, false, ""},
        {"time", true, true, true, "CURRENT_TIME"},
        {"num", true, true, true, "0"},
        {"bool", true, true, true, "0"},
        {"bigint", false, false, false, ""},
        {"char", false, false, true, ""},
        {"text", false, false, true, ""},
        {"varchar", false, false, true, ""},
        {"REAL", false, true, true, "0"},
        {" Smallint ", true, true, true, "0"},
        {"numeric(10,2)", true, true, true, "0"},
        // SQLite's other names for an offered type take its outcomes.
        {"int4", true, true, true, "0"},
        {"nvarchar", false, false, true, ""},
        {"character varying", false, false, true, ""},
        {"varbinary", true, true, true, ""},
        // Parts of names, and names the table does not hold.
        {"ger", false, false, false, ""},
        {"teger", false, false, false, ""},
        {"stamp", false, false, false, ""},
        {"archar", false, false, false, ""},
        {"VARCHARX", false, false, false, ""},
        {"POINT", false, false, false, ""},
        {"INTERVAL", false, false, false, ""},
    };
    for (const Case &c : cases) {
        const QString type = QString::fromLatin1(c.type);
        EXPECT_EQ(FieldRowCheck::isPlainType(type, Path::Add), c.plainOnAdd) << c.type;
        EXPECT_EQ(FieldRowCheck::isPlainType(type, Path::Change), c.plainOnChange) << c.type;
        const StructureText::NotNullDefault fill = StructureText::notNullDefault(type);
        EXPECT_EQ(fill.changes, c.fillsDefault) << c.type;
        EXPECT_EQ(fill.value, QString::fromLatin1(c.defaultValue)) << c.type;
    }
}

} // namespace
