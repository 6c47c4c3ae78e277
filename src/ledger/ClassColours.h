#pragma once
// Rows and sidebar entries are told apart by account class, the first digit
// of an account number.  Every window that colours rows or shows class icons
// uses these rules.
#include <QColor>
#include <QString>
#include <QStringView>

namespace vostan {

// A colour text is red, green and blue in decimal joined by ",".  Each part
// is read with the plain numeric conversion and its fraction dropped; a
// missing part is 0, parts after the third are ignored, and a part outside
// 0 to 255 is brought to the nearer end of that range.  Always opaque.
QColor colorFromText(QStringView text);
QString colorText(const QColor& color); // "204,204,153"

// The name of the person picture of an account's class ("PersonTan" for
// class 1 ... "PersonGrey" for classes 8 and 9); empty when the account does
// not begin with a digit 1 to 9.
QString classPictureName(QStringView account);

// The colours the class-colour editor starts from for classes 1 to 9; an
// invalid colour for any other class.
QColor startingClassColor(int accountClass);

} // namespace vostan
