#include "editors/LongTextLines.h"

#include <algorithm>

namespace {
// The next line end (LF or CR) at or after `from`; `text.size()` when there is none. The last
// LF and CR found are kept, so the text is searched once for each.
class LineEnds {
public:
    explicit LineEnds(QStringView text) : text_(text) {}
    qsizetype nextFrom(qsizetype from)
    {
        if (lf_ < from)
            lf_ = found(text_.indexOf(u'\n', from));
        if (cr_ < from)
            cr_ = found(text_.indexOf(u'\r', from));
        return std::min(lf_, cr_);
    }

private:
    qsizetype found(qsizetype at) const { return at < 0 ? text_.size() : at; }

    QStringView text_;
    qsizetype lf_ = -1;
    qsizetype cr_ = -1;
};
} // namespace

void LongTextLines::layout(QStringView text, qsizetype charactersPerLine)
{
    const qsizetype width = std::max<qsizetype>(charactersPerLine, 2);
    const qsizetype size = text.size();
    starts_.clear();
    ends_.clear();
    LineEnds lineEnds(text);
    qsizetype at = 0;
    for (;;) {
        const qsizetype lineEnd = lineEnds.nextFrom(at);
        // The text up to the line end, cut every `width` characters, never inside a pair.
        while (lineEnd - at > width) {
            qsizetype cut = at + width;
            if (text[cut].isLowSurrogate())
                --cut;
            starts_.push_back(at);
            ends_.push_back(cut);
            at = cut;
        }
        starts_.push_back(at);
        ends_.push_back(lineEnd);
        if (lineEnd == size)
            return;
        at = lineEnd + (text[lineEnd] == u'\r' && lineEnd + 1 < size && text[lineEnd + 1] == u'\n' ? 2 : 1);
    }
}

void LongTextLines::cutEvery(qsizetype size, qsizetype charactersPerLine)
{
    const qsizetype width = std::max<qsizetype>(charactersPerLine, 1);
    const size_t count = size_t(std::max<qsizetype>(1, (size + width - 1) / width));
    starts_.resize(count);
    ends_.resize(count);
    for (size_t line = 0; line < count; ++line) {
        starts_[line] = qsizetype(line) * width;
        ends_[line] = std::min(size, starts_[line] + width);
    }
}

qsizetype LongTextLines::lineOf(qsizetype position) const
{
    const auto after = std::upper_bound(starts_.begin(), starts_.end(), position);
    return std::max<qsizetype>(0, qsizetype(after - starts_.begin()) - 1);
}
