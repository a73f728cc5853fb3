#include "editors/LongTextLines.h"

#include <algorithm>

void LongTextLines::layout(QStringView text, qsizetype charactersPerLine)
{
    const qsizetype width = std::max<qsizetype>(charactersPerLine, 2);
    const qsizetype size = text.size();
    const QChar *chars = text.data();
    starts_.clear();
    ends_.clear();
    qsizetype at = 0;
    for (;;) {
        const qsizetype limit = std::min(size, at + width);
        qsizetype end = at;
        while (end < limit && chars[end] != u'\n' && chars[end] != u'\r')
            ++end;
        if (end == limit && end < size && chars[end] != u'\n' && chars[end] != u'\r' && chars[end].isLowSurrogate())
            --end;
        starts_.push_back(at);
        ends_.push_back(end);
        if (end == size)
            return;
        at = end;
        if (chars[at] == u'\r' && at + 1 < size && chars[at + 1] == u'\n')
            at += 2;
        else if (chars[at] == u'\n' || chars[at] == u'\r')
            ++at;
    }
}

qsizetype LongTextLines::lineOf(qsizetype position) const
{
    const auto after = std::upper_bound(starts_.begin(), starts_.end(), position);
    return std::max<qsizetype>(0, qsizetype(after - starts_.begin()) - 1);
}
