/*
 * Builds each file type afresh through one helper and returns it by value, so a caller may alter
 * its copy without changing what the next call gets.
 */
#include "importexport/ExportFileTypes.h"

namespace ExportFileTypes {

namespace {
platform::FileType made(const char *name, const char *extensions)
{
    platform::FileType type;
    type.Name = QString::fromLatin1(name);
    // Several extensions share one string, each with its dot, separated by semicolons.
    type.Extensions = QString::fromLatin1(extensions);
    return type;
}
} // namespace

platform::FileType csv() { return made("CSV", ".csv"); }
platform::FileType tabSeparated() { return made("Tab-separated text", ".tab;.tsv;.txt"); }
platform::FileType spreadsheetText() { return made("Spreadsheet text", ".xls"); }
platform::FileType sql() { return made("SQL", ".sql"); }
platform::FileType sourceCode() { return made("Source code", ".txt"); }

} // namespace ExportFileTypes
