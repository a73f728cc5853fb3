#include "importexport/ImportFileHead.h"

#include <QtCore/QFile>

namespace {
bool hasLineEnd(const QByteArray &text) { return text.contains('\n') || text.contains('\r'); }
} // namespace

// A first line longer than the sample is read on in growing steps, so its cost stays in step
// with its length.
ImportFileHead ImportFileHead::read(const QString &path, const ImportTextEncoding::Reading &encoding,
                                    const MayReadOn &mayReadOn)
{
    ImportFileHead head;
    QFile file(path);
    head.readable = file.open(QIODevice::ReadOnly);
    if (!head.readable)
        return head;
    QByteArray raw = file.read(kSample);
    head.text = ImportTextEncoding::toUtf8(raw, encoding.kind, encoding.charset);
    while (!hasLineEnd(head.text) && !file.atEnd()) {
        if (mayReadOn && !mayReadOn(2 * raw.size())) {
            head.stopped = true;
            return head;
        }
        const QByteArray more = file.read(raw.size());
        if (more.isEmpty())
            break;
        raw += more;
        head.text = ImportTextEncoding::toUtf8(raw, encoding.kind, encoding.charset);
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
