// The index list of the Structure page: banded rows, white text on the selected row, grey
// text in an inactive window, and a check mark in place of the word "Yes" under Unique.
#include "mainwindow/MainWindowBase.h"
#include "structure/StructurePage.h"

#include "platform/ui/Graphics.h"
#include "platform/ui/Listbox.h"
#include "platform/text/Text.h"
#include "resources/Pictures.h"

namespace {
const QColor kBandColour(237, 243, 254);
constexpr int kUniqueColumn = 3;
} // namespace

void StructurePage::ListBox5_Open(platform::Listbox &sender)
{
    sender.setColumnAlignment(2, 2); // Index Order is centred
}

bool StructurePage::ListBox5_CellBackgroundPaint(platform::Listbox &sender, platform::Graphics &g, int row, int column)
{
    if (row > sender.ListCount() - 1)
        return false;
    if (row % 2 == 0) {
        g.ForeColor = kBandColour;
        g.FillRect(0, 0, g.Width(), g.Height());
    }
    if (column == kUniqueColumn && platform::StrEq(sender.Cell(row, column), QStringLiteral("Yes"))) {
        if (const platform::PicturePtr mark = greenCheckmark())
            g.DrawPicture(mark, int(g.Width() / 2.0 - mark->Width() / 2.0),
                          int(g.Height() / 2.0 - mark->Height() / 2.0));
    }
    return false;
}

bool StructurePage::ListBox5_CellTextPaint(platform::Listbox &sender, platform::Graphics &g, int row, int column, int,
                                           int)
{
    if (row > sender.ListCount() - 1)
        return false;
    if (sender.Selected(row))
        g.ForeColor = Qt::white;
    else
        g.ForeColor = window.iaminactive ? QColor(0x59, 0x59, 0x59) : QColor(Qt::black); // 5.2:1 on the band
    // The Unique column shows its check mark only, never its text.
    return column == kUniqueColumn;
}
