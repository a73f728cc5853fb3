#pragma once
// The encodings beyond UTF and Windows-1252 that a data file may be in (Shift-JIS, GB18030,
// KOI8-R, Windows-1250, ...), told and decoded by ICU: its charset detector names candidates
// for the file's text fields, and one is taken only when ICU's converter decodes every one of
// them and what it makes of their bytes reads as text (letters, marks, digits, punctuation,
// currency, blanks), never as box drawing, control characters or unassigned codes. ICU's
// confidence alone is no proof on short texts: Latin text with curly quotes can score as KOI8-R.
// When no candidate holds, the encoding is not known and the caller keeps the bytes.
#include <QtCore/QByteArray>
#include <QtCore/QList>

#include <string>

namespace ImportCharsets {

// The name ICU gives the encoding `fields` (texts that are no UTF-8) are in, or "" when it is not
// sure; `guess` gets ICU's best candidate, held or not, for the user's information.
QByteArray detect(const QList<QByteArray> &fields, QByteArray *guess = nullptr);
// `field` decoded from `charset` and appended to `out` as UTF-8; false, with nothing appended,
// when the bytes are no text of that encoding.
bool appendDecoded(std::string &out, QByteArrayView field, const QByteArray &charset);

} // namespace ImportCharsets
