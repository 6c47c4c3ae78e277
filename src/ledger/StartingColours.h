#pragma once
// The class colours the class-colour editor shows while row colouring is
// off or no colours are stored; the user confirms or changes them before
// they are written to the preferences.
#include <QColor>

namespace vostan {

// Classes 1 to 9; an invalid colour for any other class.
QColor startingClassColor(int accountClass);

} // namespace vostan
