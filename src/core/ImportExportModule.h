#pragma once
// The pending export job, handed from the main-window command that starts it to the progress
// window that carries it out. None of these is reset after a job.
//
// Command words of ImpExCommand: "exportcontent", "exportspecialquery" and "exporttable" are
// carried out by the progress window, "importquordump" by the progress sheet, which also
// follows the SQL dump of "exportsqldump" that the window's dump shell runs; "exportquordump"
// is not carried out.
#include "platform/system/FolderItem.h"

#include <QtCore/QString>

#include <cstdint>
#include <memory>

class ExportClass;

namespace ImportExportModule {

extern QString ImpExCommand;
extern QString ImpExTable;                              // the table of an "exporttable" job
extern std::shared_ptr<platform::FolderItem> ImpExFile; // the file the job writes
extern int64_t ImpExpbarmax;                            // the progress bar's maximum when the window opens
extern QString ImpExLabel;                              // the progress window's first label
extern int64_t impexvalue;                              // the progress bar's value when the window opens
extern QString impexoutputtype;                         // "tab", "csv" or "excel", compared ignoring case
// The options of the last confirmed option window; none before any was confirmed.
extern std::shared_ptr<ExportClass> currentexport;

} // namespace ImportExportModule
