// The Preferences' default column reads its type by the whole name: ticking NOT NULL fills the
// default of the type's group by the window's own rule, and only Varchar and TEXT take a length.
#include "prefs/DefaultColumn.h"

#include <gtest/gtest.h>

namespace {

TEST(DefaultColumnTypes, NotNullFillsTheGroupsDefaultForWholeTypeNamesOnly)
{
    struct Case {
        const char *type, *currentDefault;
        const char *filled; // nullptr: the default stays
        bool takesLength;
    };
    const Case cases[] = {
        {"INTEGER", "", "0", false},
        {"Decimal", "abc", "0", false},
        {"Numeric", "5", nullptr, false},
        {"Boolean", "", "0", false},
        {"TEXT", "", "default value here", true},
        {"Varchar", "", "default value here", true},
        {"BLOB", "x", nullptr, false},
        {"Date", "", "CURRENT_DATE", false},
        {"Timestamp", "", "CURRENT_TIMESTAMP", false},
        {"Timestamp", "now", nullptr, false},
        {"REAL", "", "0", false},
        {"-", "", nullptr, false},
        {"ger", "", nullptr, false},
        {"archar", "", nullptr, false},
        {"Tex", "", nullptr, false},
    };
    for (const Case &c : cases) {
        const std::optional<QString> filled =
            DefaultColumn::notnulldefault(QString::fromLatin1(c.type), QString::fromLatin1(c.currentDefault));
        EXPECT_EQ(filled.has_value(), c.filled != nullptr) << c.type << " / " << c.currentDefault;
        if (filled && c.filled) {
            EXPECT_EQ(*filled, QString::fromLatin1(c.filled)) << c.type;
        }
        EXPECT_EQ(DefaultColumn::takeslength(QString::fromLatin1(c.type)), c.takesLength) << c.type;
    }
}

} // namespace
