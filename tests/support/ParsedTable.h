#pragma once
// A CREATE TABLE text taken apart for a test, which fails when the text does not parse.
#include "sqltext/CreateTableParser.h"

#include <gtest/gtest.h>

inline TableDefinition parsed(const char *sql)
{
    const std::optional<TableDefinition> definition = CreateTableParser::parse(QString::fromUtf8(sql));
    EXPECT_TRUE(definition.has_value()) << sql;
    return definition.value_or(TableDefinition{});
}
