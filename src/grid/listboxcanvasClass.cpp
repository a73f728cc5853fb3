// The grid's construction, open event, cell access and the pass-along of the edit field's
// and the check boxes' events to the owner.
#include "grid/listboxcanvasClass.h"

#include "core/FieldSchemaClass.h"
#include "grid/CellSummary.h"
#include "grid/CellTextCheck.h"
#include "grid/VaziScrollbarClass.h"
#include "grid/listboxcanvaseditcell.h"
#include "platform/ui/Graphics.h"

listboxcanvasClass::listboxcanvasClass(QWidget *parent) : platform::Canvas(parent)
{
    platform::Canvas::Open = [this](platform::Control &) { Event_Open(); };
    Paint = [this](platform::Canvas &, platform::Graphics &g) { Event_Paint(g); };
    MouseDown = [this](platform::Canvas &, int x, int y) { return Event_MouseDown(x, y); };
    MouseUp = [this](platform::Canvas &, int x, int y) { Event_MouseUp(x, y); };
    MouseDrag = [this](platform::Canvas &, int x, int y) { Event_MouseDrag(x, y); };
    MouseWheel = [this](platform::Canvas &, int x, int y, int dx, int dy) { return Event_MouseWheel(x, y, dx, dy); };
    setAcceptFocus(true);
}

listboxcanvasClass::~listboxcanvasClass() = default;

void listboxcanvasClass::Event_Open()
{
    if (loadcolsfrompopertypane)
        loadcolumnsfromproperty();
    lastwidth = Width();
    if (Open)
        Open(*this);
}

QString listboxcanvasClass::cell(int64_t row, int64_t col) const
{
    if (cells.IsNull(row, col))
        return CellCodec::nullMarker();
    // Where a number's digits read as themselves, its type need not be looked up.
    if (codec_.keepsAsciiNumbers())
        return codec_.text(cells.Bytes(row, col));
    return codec_.text(cells.Row(row), col);
}

QString listboxcanvasClass::drawntext(int64_t row, int64_t col) const
{
    if (cells.IsNull(row, col))
        return CellCodec::nullMarker();
    if (const GridRow::Type type = cells.Row(row).TypeOf(col);
        !codec_.keepsAsciiNumbers() && type != GridRow::Type::Text && type != GridRow::Type::Blob)
        return cell(row, col);
    const CellBytes bytes = cells.Bytes(row, col);
    if (!cellholdstext(row, col)) // a BLOB, or bytes that are no text
        return CellSummary::blobText(bytes.view());
    if (!CellSummary::mayBeCut(bytes.size()))
        return codec_.text(bytes.view());
    // A character takes at most four bytes: the first bytes hold more than a cell shows.
    return CellSummary::shownText(codec_.text(CellSummary::leadingBytes(bytes.view(), codec_.isUtf8())));
}

bool listboxcanvasClass::cellholdstext(int64_t row, int64_t col) const
{
    if (cells.IsNull(row, col))
        return true;
    const GridRow &packed = cells.Row(row);
    if (const GridRow::Type type = packed.TypeOf(col); type != GridRow::Type::Text)
        return type != GridRow::Type::Blob;
    const CellBytes bytes = packed.Bytes(col);
    const bool isLong = bytes.size() >= LongCellChecks::kLongBytes;
    if (const std::optional<bool> known = isLong ? longcellchecks_.find(bytes.view(), cells.Version()) : std::nullopt)
        return *known;
    // The UTF-8 check is a fast scan, so a long text costs no decoding round trip.
    const bool holds = codec_.isUtf8() ? bytes.view().isValidUtf8()
                                       : CellTextCheck::holdsText(codec_, GridCell{bytes.toByteArray(), false});
    if (isLong)
        longcellchecks_.remember(bytes.view(), cells.Version(), holds);
    return holds;
}

QString listboxcanvasClass::valuetext(int64_t row, int64_t col) const
{
    if (cells.Row(row).TypeOf(col) == GridRow::Type::Blob)
        return CellSummary::blobText(cells.Bytes(row, col).view());
    if (const GridCell value = cellvalue(row, col); value.real)
        return QString::fromLatin1(value.valueBytes());
    return cell(row, col);
}

// A kept row's texts are put back after an edit; a number that still shows that text keeps its
// type (a REAL its number, never its shortened digits).
void listboxcanvasClass::setcell(int64_t row, int64_t col, const QString &text)
{
    if (const GridRow::Type type = cells.IsNull(row, col) ? GridRow::Type::Null : cells.Row(row).TypeOf(col);
        (type == GridRow::Type::Real || type == GridRow::Type::Integer) && cell(row, col) == text)
        return;
    cells.Set(row, col, codec_.cellOf(text));
}

void listboxcanvasClass::setcellnull(int64_t row, int64_t col) { cells.Set(row, col, GridCell::Null()); }

bool listboxcanvasClass::cellisnull(int64_t row, int64_t col) const { return cells.IsNull(row, col); }

void listboxcanvasClass::keepreversion(int64_t row)
{
    const int64_t columns = std::max<int64_t>(columncount, 0);
    reversionnulls.assign(size_t(columns), false);
    if (row < 0 || row >= listcount() || row >= cells.RowCount()) {
        reversionrow.Clear();
        reversionrow.Redim(columns - 1);
        return;
    }
    reversionrow.Keep(cells.Row(row), columns, codec_);
    for (int64_t c = 0; c < columns; ++c)
        reversionnulls[size_t(c)] = cellisnull(row, c);
}

// An untouched kept cell goes back as it was, in its own type; a slot an owner wrote (or read
// to write) goes back as its text.
void listboxcanvasClass::restorereversion(int64_t row)
{
    if (row < 0 || row >= listcount())
        return;
    const int64_t columns = std::min<int64_t>(columncount, reversionrow.Ubound() + 1);
    for (int64_t c = 0; c < columns; ++c) {
        if (const std::optional<GridCell> kept = reversionrow.KeptCell(c))
            setcellvalue(row, c, *kept);
        else if (size_t(c) < reversionnulls.size() && reversionnulls[size_t(c)])
            setcellnull(row, c);
        else
            setcell(row, c, reversionrow[c]);
    }
}

void listboxcanvasClass::setdisplayencoding(const platform::TextEncoding &encoding)
{
    codec_ = CellCodec(encoding);
    longcellchecks_.forget();
    Refresh();
}

void listboxcanvasClass::movetonextcell(int64_t, int64_t) {}

bool listboxcanvasClass::passalongcellkeydownfromeditcell(int64_t row, int64_t col, const QString &key)
{
    return CellKeyDown ? CellKeyDown(*this, row, col, key) : false;
}

void listboxcanvasClass::passalongtextchangefromeditcell(int64_t row, int64_t col)
{
    if (CellTextChange)
        CellTextChange(*this, row, col);
}

void listboxcanvasClass::passalongCellGotFocus(int64_t row, int64_t col)
{
    if (CellGotFocus)
        CellGotFocus(*this, row, col);
}

void listboxcanvasClass::passalonglostfocus(int64_t row, int64_t col)
{
    if (CellLostFocus)
        CellLostFocus(*this, row, col);
}

void listboxcanvasClass::changecheckbox(int64_t row, int64_t col, int64_t value)
{
    if (CheckboxChanged)
        CheckboxChanged(*this, row, col, value);
}

// Measured in the font a fresh drawing surface holds, the one the grid's text starts in.
void listboxcanvasClass::measuretheelipsis()
{
    platform::Graphics g;
    elipsiswidth = int64_t(g.StringWidth(QStringLiteral("...")));
}

// The single-record view is opened by the main window's own method of this name.
void listboxcanvasClass::ShowRecordInSingleView(int64_t) {}
