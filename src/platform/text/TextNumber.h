#pragma once
// How SQLite reads a text's bytes as a number, as its sum() and total() do: a whole text that
// is an integer within 64 bits is that integer ("007" is 7, blanks around it allowed); a whole
// text that is any other number is a REAL ("1.5", "1e3", 2^64's digits); any other text is no
// number, and counts as the number it begins with ("7 kg" is 7.0, "abc" 0.0).
#include <QtCore/QByteArrayView>

#include <cstdint>

namespace platform {

struct TextNumber {
    enum class Kind { None, Integer, Real };
    Kind kind = Kind::None;
    int64_t integer = 0;
    double real = 0; // a REAL's value; for no number, the value of the number the text begins with
};

TextNumber readTextNumber(QByteArrayView text);

} // namespace platform
