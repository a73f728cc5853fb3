// The type table: the popups it fills keep their items, captions and separators, a declared
// type is found by its whole name only, and an added row is offered by both popups.
#include "platform/sqlite/FieldTypeTable.h"
#include "platform/sqlite/FieldTypes.h"

#include <gtest/gtest.h>

namespace {

using namespace platform::FieldTypeTable;

// Both popups list the same types in the same order, with "-" standing for a separator; only the
// spelling differs, DECIMAL and NUMERIC in the field grid against Decimal and Numeric in the
// preferences.
TEST(FieldTypeTable, ThePopupsOfferTheTypesInTheirOrderAndSpelling)
{
    EXPECT_EQ(popupItems(Popup::FieldGrid).join(u','),
              QStringLiteral("Smallint,INTEGER,-,REAL,Float,Double,-,DECIMAL,NUMERIC,-,Varchar,TEXT,-,Binary,BLOB,-,"
                             "Boolean,-,Date,Time,Timestamp"));
    EXPECT_EQ(popupItems(Popup::Preferences).join(u','),
              QStringLiteral("Smallint,INTEGER,-,REAL,Float,Double,-,Decimal,Numeric,-,Varchar,TEXT,-,Binary,BLOB,-,"
                             "Boolean,-,Date,Time,Timestamp"));
}

TEST(FieldTypeTable, ADeclaredTypeIsFoundByItsWholeName)
{
    struct Case {
        const char *declared;
        const char *found; // the row's first name; nullptr: none
    };
    // The lookup ignores case, outer blanks, repeated inner blanks and whatever stands in
    // parentheses, so "numeric(10, 2)" is found as NUMERIC. A part of a name ("ger") or a longer
    // word ("VARCHARX") must find nothing, and "(10)" leaves no name at all.
    const Case cases[] = {
        {"integer", "INTEGER"},
        {" Decimal ", "DECIMAL"},
        {"numeric(10, 2)", "NUMERIC"},
        {"VARCHAR (40)", "Varchar"},
        {"character  varying", "Varchar"},
        {"Long Text", "CLOB"},
        {"datetime", "DATETIME"},
        {"ger", nullptr},
        {"VARCHARX", nullptr},
        {"POINT", nullptr},
        {"", nullptr},
        {"(10)", nullptr},
    };
    for (const Case &c : cases) {
        const FieldType *row = find(QString::fromLatin1(c.declared));
        // Comparing the two null states first ends the test on a mismatch, so the code below reads
        // a row only where one was expected.
        ASSERT_EQ(row != nullptr, c.found != nullptr) << c.declared;
        if (!row)
            continue;
        // A row that the field grid does not offer has no caption there, as with CLOB and
        // DATETIME; its first name is then the first entry of the comma-separated otherNames.
        const QString first = row->fieldGridCaption ? QString::fromLatin1(row->fieldGridCaption)
                                                    : QString::fromLatin1(row->otherNames).section(u',', 0, 0);
        EXPECT_EQ(first, QString::fromLatin1(c.found)) << c.declared;
    }
}

TEST(FieldTypeTable, AnAddedRowIsOfferedByBothPopupsAndGivesItsCode)
{
    {
        // The row lasts as long as this object. The enclosing block ends it, so the checks after
        // the block see the table without it.
        const AddedRowForTests geometry({"Geometry", "Geo", 8, "GEOM,SHAPE", platform::FieldTypes::LongVarBinary, true,
                                         true, NotNullGroup::TextAndBinary, false, false, false, nullptr});
        EXPECT_EQ(popupItems(Popup::FieldGrid).mid(popupItems(Popup::FieldGrid).size() - 2),
                  QStringList({QStringLiteral("-"), QStringLiteral("Geometry")}));
        EXPECT_EQ(popupItems(Popup::Preferences).last(), QStringLiteral("Geo"));
        EXPECT_EQ(platform::FieldTypes::typeCode(QStringLiteral("shape")), platform::FieldTypes::LongVarBinary);
        EXPECT_EQ(notNullGroup(QStringLiteral("geom")), NotNullGroup::TextAndBinary);
    }
    EXPECT_EQ(popupItems(Popup::FieldGrid).last(), QStringLiteral("Timestamp"));
    EXPECT_EQ(find(QStringLiteral("Geometry")), nullptr);
}

} // namespace
