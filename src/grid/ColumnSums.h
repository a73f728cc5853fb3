#pragma once
// The sums of the content grid's Total row, taken from the cell texts alone (no query), so
// they cover exactly the rows the grid holds. Each cell counts as the number its text begins
// with ("7 kg" is 7; "null", a word or an empty cell is 0). Whole numbers are added exactly,
// also beyond 2^53, and so are decimals of up to 18 places; only sums beyond that range fall
// back to floating point.
#include <QtCore/QByteArrayView>
#include <QtCore/QString>

#include <string>
#include <string_view>

#include <vector>

namespace ColumnSums {

// The number a cell text begins with, as it is written ("-12.50" from "-12.50 EUR"): optional
// blanks, an optional sign, digits with at most one "." among them. Empty when the text does
// not begin with a number.
QString leadingNumber(const QString &text);

// A number as an exact scaled integer: value = units / 10^places.
struct Exact {
    __int128 units = 0;
    int places = 0;
    bool valid = true; // false once a step overflowed or a number had too many places
};

// A sum taken one cell at a time, so that a long column can be added up in slices.
class Total {
public:
    void add(const QString &text);
    // The same for a cell's bytes in an encoding where the ASCII characters stand for
    // themselves (every display encoding but the UTF-16 and UTF-32 ones).
    void addBytes(QByteArrayView bytes);
    // The sum formatted as "0.00" (rounded half away from zero, a "-" for a negative sum, no
    // grouping), with a trailing ".00" removed.
    QString text() const;

private:
    void addNumber(std::string_view number);

    Exact exact_;
    std::string scratch_;         // the number being added, kept to spare an allocation per cell
    long double approximate_ = 0; // the sum once it no longer fits exactly
};

// The sum of the numbers the texts begin with, formatted as Total::text.
QString sumText(const std::vector<QString> &texts);

} // namespace ColumnSums
