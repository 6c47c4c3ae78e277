#pragma once
// The small dark pictures some buttons show in place of a caption (the
// plus and minus of a list's add and remove buttons) are drawn for a light
// window.  On a dark theme such a glyph is drawn in the button's text
// colour instead, so that it reads as well as the captions beside it, and
// it follows the button's palette whenever that changes.  One rule for every
// window of the program.
#include <QColor>
#include <QIcon>
#include <QPixmap>

class QAbstractButton;

namespace vostan::platform {

// The glyph drawn in colour: its shape kept, every pixel of it in colour.
QIcon tintedGlyph(const QPixmap& glyph, const QColor& colour);

// Shows glyph as button's icon: as drawn on a light palette, in the
// button's text colour on a dark one, now and after every palette change.
void showGlyph(QAbstractButton* button, const QPixmap& glyph);

} // namespace vostan::platform
