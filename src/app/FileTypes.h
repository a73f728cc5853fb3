#pragma once
// The file types the program's dialogs name: each pairs a name with its extensions and its
// classic type and creator codes. Filled once, as the first step of start-up; features refer
// to a type by its name only ("REALSQLdb", "sqlfile", "text/import" ...).
#include "platform/system/FileType.h"

#include <memory>
#include <span>

namespace FileTypes {

struct Row {
    const char *name;
    const char *extensions;
    const char *macType;
    const char *macCreator;
};
// The ten types in the order they are made.
std::span<const Row> table();

extern std::shared_ptr<platform::FileType> pText;
extern std::shared_ptr<platform::FileType> pImageJpeg;
extern std::shared_ptr<platform::FileType> pImageTiff;
extern std::shared_ptr<platform::FileType> pApplicationPdf;
extern std::shared_ptr<platform::FileType> pTextImport;
extern std::shared_ptr<platform::FileType> pany;
extern std::shared_ptr<platform::FileType> pREALSQLdb;
extern std::shared_ptr<platform::FileType> pImagePng;
extern std::shared_ptr<platform::FileType> pPreferences;
extern std::shared_ptr<platform::FileType> pSqlfile;

// Makes the ten types, stores them in their globals and registers them for the dialogs.
void _Initialize();

} // namespace FileTypes
