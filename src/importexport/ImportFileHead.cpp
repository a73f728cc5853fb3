#include "importexport/ImportFileHead.h"

#include <QtCore/QFile>

namespace {
// Enough bytes to tell UTF-8 from Windows-1252 in the rows after a plain names line.
constexpr qint64 kSample = 4 << 20;

bool hasLineEnd(const QByteArray &text) { return text.contains('\n') || text.contains('\r'); }
} // namespace

// A first line longer than the sample is read on in growing steps, so its cost stays in step
// with its length.
ImportFileHead ImportFileHead::read(const QString &path)
{
    ImportFileHead head;
    QFile file(path);
    head.readable = file.open(QIODevice::ReadOnly);
    if (!head.readable)
        return head;
    QByteArray raw = file.read(kSample);
    head.encoding = ImportTextEncoding::detect(raw, file.atEnd());
    head.text = ImportTextEncoding::toUtf8(raw, head.encoding);
    while (!hasLineEnd(head.text) && !file.atEnd()) {
        const QByteArray more = file.read(raw.size());
        if (more.isEmpty())
            break;
        raw += more;
        head.text = ImportTextEncoding::toUtf8(raw, head.encoding);
    }
    head.readable = file.error() == QFileDevice::NoError;
    head.text.detach(); // a UTF-8 text may still refer to `raw`
    return head;
}

QString ImportFileHead::recordDelimiter() const
{
    const qsizetype lf = text.indexOf('\n');
    const qsizetype cr = text.indexOf('\r');
    if (cr >= 0 && (lf < 0 || cr < lf))
        return cr + 1 == lf ? QStringLiteral("CRLF") : QStringLiteral("CR");
    return QStringLiteral("LF");
}
