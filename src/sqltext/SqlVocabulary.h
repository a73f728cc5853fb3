#pragma once
// The SQL vocabulary of the program: four word lists (keywords, column type words, function
// names, and the characters that force an identifier into quotes), each indexed from 0 in the
// order of its literal, and `nameiscomplex`, the test every feature asks before it writes a table
// or column name into SQL. The SQL colouring (core/RichTextModule.h) reads the same lists.
//
// Thread use: the lists are read by the UI thread and by background rebuild tasks. A builder
// makes a complete new list and swaps it in whole, so a reader sees the old list or the new
// one, never a half-built one. A list that no builder has filled yet is built on first read.
#include "platform/system/Array.h"

#include <QtCore/QString>

#include <memory>

namespace RichTextModule {

using WordList = platform::Array<QString>;
using WordListRef = std::shared_ptr<const WordList>;

// Upper-case SQLite keywords (JOIN and ORDER stand twice, as in the literal).
WordListRef keywords();
// Column type words, each with one blank in front (" Integer"): the colouring relies on it.
WordListRef datatypes();
// Lower-case SQL function names.
WordListRef sqlitefxns();
// Single characters that make a name need quotes (the full stop is listed but exempted).
WordListRef sqlspecialchars();

// Each splits its literal at every comma (nothing trimmed) and replaces its list whole.
void Createkeylist();
void Createfieldtypes();
void Createfunctions();
void createspecialchars();

// True when `name` must be quoted in SQL: it is a keyword or a function name (ignoring case),
// or it holds a special character or any character other than ASCII letters, digits, "_"
// and ".". The name is tested exactly as passed; the empty name answers False.
bool nameiscomplex(const QString &name);

} // namespace RichTextModule
