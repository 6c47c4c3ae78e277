#pragma once
// Check boxes and radio buttons that read in a dark theme as in a light
// one.  The desktop's style draws an indicator's edge a shade darker than
// the window behind it, which on a dark grey window leaves an unchecked box
// or an unchosen round as a dark patch on dark grey, with no edge to see.
// Under a dark palette (window darker than its text) the edge is drawn
// from the window's text colour instead, so every indicator stands out from
// its window; a light palette draws as the style always did.  One rule for
// every window of the program.
class QPalette;

namespace vostan::platform {

// From now on the application's style draws check-box and radio-button
// indicators with a visible edge under a dark palette.
void installReadableIndicators();

// Whether a palette is a dark theme's: its window darker than its text.
bool isDarkPalette(const QPalette& palette);

} // namespace vostan::platform
