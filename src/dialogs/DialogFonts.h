#pragma once
// Fonts the dialogs give their controls when they open.
#include <QFont>
#include <QString>

namespace vostan {

// The application's control font name (App.df), as every text field reads it
// (FieldClass::controlFontName): set once by the application through
// FieldClass::setFontSource.  Empty means the system font.
QString controlFontName();

// The control font at the given size: the named family, or the system font
// when the name is empty.  Windows read it when they open, so a change reaches
// windows opened afterwards only.
QFont controlFont(int pointSize);

// The small variant of the system font, for small captions.
QFont smallSystemFont();

} // namespace vostan
