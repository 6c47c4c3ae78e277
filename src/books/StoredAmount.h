#pragma once
// The reader of a stored amount cell: what a journal cell's text stands for
// as a figure, wherever the books are added up or written to the file.
#include <QStringView>

namespace vostan {

// The stored value of an amount cell: 0 for an empty cell; grouped and
// parenthesised amounts read as the figures they show.
double amountToStore(QStringView cell);

} // namespace vostan
