#pragma once
// The file types the export save dialogs offer: each names what the export writes, with the
// extension its files get, so the dialog's filter matches the file about to be written.
#include "platform/system/FileType.h"

namespace ExportFileTypes {

// Comma-separated values (*.csv).
platform::FileType csv();
// Tab-separated text (*.tab, *.tsv, *.txt).
platform::FileType tabSeparated();
// Tab-separated text under a spreadsheet's name (*.xls).
platform::FileType spreadsheetText();
// SQL statements (*.sql).
platform::FileType sql();
// The source code that recreates a database (*.txt).
platform::FileType sourceCode();

} // namespace ExportFileTypes
