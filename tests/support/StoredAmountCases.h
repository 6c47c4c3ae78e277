#pragma once
// The texts a stored amount cell is tried with, and the figure every reader
// of the books must take from each: the program's own plain numbers, the
// grouped, parenthesised and currency forms that imports and older files
// bring, an empty cell, a negative zero and three decimals, which a locale
// that groups with a point would read as thousands.
#include <QString>
#include <vector>

namespace vostan::test {

struct StoredAmount {
    QString cell;
    double value;
};

inline std::vector<StoredAmount> storedAmounts()
{
    return {{"1,234.50", 1234.5}, {"(12.50)", -12.5}, {"$ (1,234.50)", -1234.5}, {"", 0.0},
            {"-0.00", 0.0},       {"12.345", 12.345}, {"1234.50", 1234.5}};
}

} // namespace vostan::test
