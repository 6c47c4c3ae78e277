#pragma once
// Check boxes and radio buttons that read in a dark theme as in a light
// one.  The desktop's style draws an indicator's edge a shade darker than
// the window behind it, which on a dark grey window leaves an unchecked box
// or an unchosen round as a dark patch on dark grey, with no edge to see.
// Under a dark palette (window darker than its text) the edge is drawn
// from the window's text colour instead, so every indicator stands out from
// its window; a light palette draws as the style always did.  One rule for
// every window of the program.
class QColor;
class QPalette;

namespace vostan::platform {

// From now on the application's style draws check-box and radio-button
// indicators with a visible edge under a dark palette.
void installReadableIndicators();

// Whether a palette is a dark theme's: its window darker than its text.
bool isDarkPalette(const QPalette& palette);

// How far two colours stand apart as text and its background do: the
// ratio of their relative luminances (each plus 0.05), from 1 (the same)
// to 21 (black on white).
double contrastRatio(const QColor& a, const QColor& b);

// A colour a window gives its text (a link's blue), kept where it reads
// on behind, else moved towards white or black (whichever behind is
// further from) until it stands out of behind as text should (4.5 to 1),
// or as much as a control's edge must (3 to 1) when that is asked for.
QColor readableOn(const QColor& ink, const QColor& behind, double wanted = 4.5);

} // namespace vostan::platform
