/*
 * Defines the values of the pending export job, which Module1::resetHandOvers puts back to empty
 * or zero.
 */
#include "core/ImportExportModule.h"

#include "core/ExportClass.h"

namespace ImportExportModule {

QString ImpExCommand;
QString ImpExTable;
std::shared_ptr<platform::FolderItem> ImpExFile;
int64_t ImpExpbarmax = 0;
QString ImpExLabel;
int64_t impexvalue = 0;
QString impexoutputtype;
std::shared_ptr<ExportClass> currentexport;

} // namespace ImportExportModule
