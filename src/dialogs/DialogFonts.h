#pragma once
// Fonts the dialogs give their controls when they open.
#include <QFont>
#include <QString>

namespace vostan {

// The application's control font name (App.df).  Empty means the system
// font.  The application shell sets it; windows read it when they open, so a
// change reaches windows opened afterwards only.
QString controlFontName();
void setControlFontName(const QString& name);

// The control font at the given size: the named family, or the system font
// when the name is empty.
QFont controlFont(int pointSize);

// The small variant of the system font, for small captions.
QFont smallSystemFont();

} // namespace vostan
