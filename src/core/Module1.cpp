/*
 * Holds the values that windows share and a few helpers that work on them. resetHandOvers also
 * reaches into ImportExportModule, while dialog answers, pwindow and the once-per-run latches keep
 * their values.
 */
#include "core/Module1.h"

#include "core/ImportExportModule.h"

#include "platform/ui/MouseCursor.h"
#include "resources/Pictures.h"

namespace Module1 {

int64_t errorhandling = 0;
bool modalresponse = false;
QString dialoguetext;
bool dialoguecheckbox = false;
WindowPointer<MainWindowBase> pwindow;
QString lastaevent;
bool errorPaintListbox = false;
bool openedfavoritewindow = false;
bool developermode = false;
std::shared_ptr<platform::FolderItem> dialogueinitialdirectory;
std::shared_ptr<platform::MouseCursor> ResizeHorCursor;

void resetHandOvers()
{
    lastaevent.clear();
    using namespace ImportExportModule;
    ImpExCommand.clear();
    ImpExTable.clear();
    ImpExFile.reset();
    ImpExpbarmax = 0;
    ImpExLabel.clear();
    impexvalue = 0;
    impexoutputtype.clear();
    currentexport.reset();
}

bool isbetween(int64_t value, int64_t bound1, int64_t bound2)
{
    // The bounds may come in either order: for 5 with bounds 9 and 3 the first half fails and the
    // second, 3 <= 5 <= 9, holds. Equal bounds match that one value.
    return (bound1 <= value && value <= bound2) || (bound2 <= value && value <= bound1);
}

void roundbottomcorners(platform::Window *, int64_t) {}

void CreateResizerCursors()
{
    const platform::PicturePtr picture = resizerhorpic();
    ResizeHorCursor = picture ? std::make_shared<platform::MouseCursor>(picture, 8, 8)
                              : std::make_shared<platform::MouseCursor>(Qt::SplitHCursor);
}

void mysqlwritetoconsole(const QString &) {}

} // namespace Module1
