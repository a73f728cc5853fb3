/*
 * Reads a file in 64 KB chunks and hands it out as decoded lines or as one text. Unread bytes run
 * from pos_ to the end of buffer_: fill adds a chunk behind them and take consumes them. ReadLine
 * decodes a line once it is whole, so a character split between two chunks is joined first.
 * Encoding must be set before Open, which consults it to skip a byte order mark.
 */
#include "platform/text/TextInputStream.h"

namespace platform {

namespace {
constexpr qsizetype chunkSize = 64 * 1024;
}

bool TextInputStream::Open(const FolderItem &file)
{
    Close();
    if (!file.IsValid() || file.Directory())
        return false;
    file_.setFileName(file.NativePath());
    if (!file_.open(QIODevice::ReadOnly))
        return false;
    // The result is not needed: an empty file opens too, and EOF_ is then true at once.
    fill();
    if (Encoding.isUtf8() && buffer_.startsWith("\xEF\xBB\xBF"))
        pos_ = 3;
    return true;
}

// Reads the next chunk behind the unread bytes; false when the file has no more.
bool TextInputStream::fill()
{
    if (!file_.isOpen())
        return false;
    const QByteArray more = file_.read(chunkSize);
    if (more.isEmpty())
        return false;
    // This moves the unread bytes to the front, so a position kept across a fill must be relative
    // to pos_.
    buffer_ = buffer_.mid(pos_) + more;
    pos_ = 0;
    return true;
}

QByteArray TextInputStream::take(qsizetype count)
{
    const QByteArray bytes = buffer_.mid(pos_, count);
    pos_ += count;
    return bytes;
}

QString TextInputStream::ReadLine()
{
    qsizetype scanned = pos_;
    for (;;) {
        qsizetype end = scanned;
        while (end < buffer_.size() && buffer_.at(end) != '\n' && buffer_.at(end) != '\r')
            ++end;
        if (end < buffer_.size()) {
            // A CR at the end of the buffer may be the first half of CR LF: look further first.
            if (buffer_.at(end) == '\r' && end + 1 == buffer_.size()) {
                const qsizetype offset = end - pos_;
                if (fill()) {
                    scanned = offset;
                    continue;
                }
                end = pos_ + offset;
            }
            const QByteArray line = take(end - pos_);
            const bool crlf = buffer_.at(pos_) == '\r' && pos_ + 1 < buffer_.size() && buffer_.at(pos_ + 1) == '\n';
            pos_ += crlf ? 2 : 1;
            return Encoding.toUnicode(line);
        }
        const qsizetype offset = buffer_.size() - pos_;
        if (!fill())
            return Encoding.toUnicode(take(buffer_.size() - pos_));
        // With 100 unread bytes and no line end among them, the search resumes at 100 instead of
        // rescanning them.
        scanned = offset;
    }
}

QString TextInputStream::ReadAll()
{
    QByteArray bytes = take(buffer_.size() - pos_);
    if (file_.isOpen())
        bytes += file_.readAll();
    return Encoding.toUnicode(bytes);
}

// May read a chunk, but only when the buffer is used up.
bool TextInputStream::EOF_() { return pos_ >= buffer_.size() && !fill(); }

void TextInputStream::Close()
{
    file_.close();
    buffer_.clear();
    pos_ = 0;
}

} // namespace platform
