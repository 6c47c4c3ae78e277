#pragma once
// Colours of the journal rows by account class, and the class pictures.
#include <QColor>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>

namespace vostan {

// A colour stored as text: red, green and blue joined by ",".  Each field
// reads as the whole number it begins with (0 when it begins with none,
// fractions dropped, kept within 0 to 255); a missing field reads as 0.
QColor getColor(QStringView text);

// The fill of a journal cell for the row-colour preference
// (`transactionColors`: entry 0 "colorsOn" or "colorsOff", entries 1 to 9 the
// class colours).  "colorsOff" shades even rows and leaves odd rows white,
// also below the last row; "colorsOn" gives existing rows the colour of their
// account's class and the area below the last row white.  No value when no
// colour is chosen (an account not beginning with 1 to 9, another setting).
std::optional<QColor> journalCellFill(const QStringList& transactionColors, qint64 row,
                                      qint64 rowCount, QStringView account);

// The person picture of an account's class ("PersonTan" for class 1 ...
// "PersonGrey" for 8 and 9); empty for any other first character.
QString personPictureName(QStringView account);

} // namespace vostan
