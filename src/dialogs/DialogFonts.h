#pragma once
// The fonts of the windows.  The layouts place every control in pixels and
// give every text a size in the same pixels, so a text size is a pixel size
// here (QFont::setPixelSize), never a point size: fonts and geometry then
// grow together when the desktop scales its windows.  The family is a sans
// face with the widths the layouts were drawn for (Liberation Sans).
#include <QFont>
#include <QString>

namespace vostan {

// The application's text size and the small one of small captions, in
// layout pixels.
inline constexpr int kSystemTextSize = 13;
inline constexpr int kSmallTextSize = 11;

// The layouts' sans face at a size in layout pixels.
QFont layoutFont(int size = kSystemTextSize);

// Makes the layouts' face at the system text size the application's font,
// and keeps it so: a desktop theme (qt6ct, a desktop's own platform theme)
// sets its font on the application when the event loop starts and again
// whenever its settings change, and the pixel-placed layouts would then
// show their captions and figures in a face and size they were not drawn
// for.  Run once, after the QApplication is made.
void installLayoutFont();

// Whether the application font, and the font Qt gives each kind of control,
// is the layouts' font.
bool layoutFontHolds();

// base at another size in layout pixels.
QFont sizedFont(const QFont& base, int size);
// base a little smaller, as the small captions and buttons of lists take it.
QFont smallerFont(const QFont& base);

// The application's control font name (App.df), as every text field reads it
// (FieldClass::controlFontName): set once by the application through
// FieldClass::setFontSource.  Empty means the layouts' face.
QString controlFontName();

// The control font at the given size in layout pixels: the named family, or
// the layouts' face when the name is empty.  Windows read it when they open,
// so a change reaches windows opened afterwards only.
QFont controlFont(int size);

// The small variant of the application's font, for small captions.
QFont smallSystemFont();

} // namespace vostan
