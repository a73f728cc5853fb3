/*
 * Builds the file type objects from one constant table and publishes each through a global pointer
 * and by registering it. The row table and the array of pointer addresses are walked with the same
 * index, so position alone ties a row to its global. The globals are null until _Initialize has
 * run.
 */
#include "app/FileTypes.h"

namespace FileTypes {

std::shared_ptr<platform::FileType> pText;
std::shared_ptr<platform::FileType> pImageJpeg;
std::shared_ptr<platform::FileType> pImageTiff;
std::shared_ptr<platform::FileType> pApplicationPdf;
std::shared_ptr<platform::FileType> pTextImport;
std::shared_ptr<platform::FileType> pany;
std::shared_ptr<platform::FileType> pREALSQLdb;
std::shared_ptr<platform::FileType> pImagePng;
std::shared_ptr<platform::FileType> pPreferences;
std::shared_ptr<platform::FileType> pSqlfile;

namespace {

constexpr Row rows[] = {
    {"text", ".txt;.rtf;.sql", "TEXT", "R*ch"},
    {"image/jpeg", ".jfif;.jpe;.jpeg;.jpg", "JPEG", "prvw"},
    {"image/tiff", ".jfx;.tif;.tiff", "TIFF", "????"},
    {"application/pdf", ".pdf", "PDF ", "prvw"},
    {"text/import", ".txt;.csv;.tab;.tsv;.mer;.xls", "", ""},
    {"any", "", "", "????"},
    {"REALSQLdb", ".rdb;.db;.sqlite;.rsd;.sdb;.sqlite3;.sqlitedb", "RSdb", ""},
    {"image/png", ".png", "PNGf", "8BIM"},
    {"preferences", ".prefs", "pref", ""},
    {"sqlfile", ".sql", "TEXT", "????"},
};

// Must follow the order of rows: index 3 pairs "application/pdf" with pApplicationPdf. The
// assertion below compares only the lengths, so two swapped entries would still compile and mix up
// the types.
std::shared_ptr<platform::FileType> *const globals[] = {&pText,        &pImageJpeg, &pImageTiff, &pApplicationPdf,
                                                        &pTextImport,  &pany,       &pREALSQLdb, &pImagePng,
                                                        &pPreferences, &pSqlfile};
static_assert(std::size(rows) == std::size(globals));

} // namespace

std::span<const Row> table() { return rows; }

void _Initialize()
{
    for (size_t i = 0; i < std::size(rows); ++i) {
        auto type = std::make_shared<platform::FileType>();
        *globals[i] = type;
        type->Name = QString::fromLatin1(rows[i].name);
        type->Extensions = QString::fromLatin1(rows[i].extensions);
        type->MacType = QString::fromLatin1(rows[i].macType);
        type->MacCreator = QString::fromLatin1(rows[i].macCreator);
        type->MimeType.clear();
        type->Imported = true;
        type->ConformsTo.clear();
        // Registered last, once its fields are filled, so a finished type is handed over.
        platform::FileType::Register(type);
    }
}

} // namespace FileTypes
