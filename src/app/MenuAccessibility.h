#pragma once
// What assistive technology sees of a window's menu bar.
//
// Every window's bar holds the very same menu title actions (Menu.h).  Qt
// keeps one accessible item per action, tied to the first bar that asked
// for it: once that window closed (File > New closes the main window and
// opens a fresh one), every later bar answered with dead titles, and while
// it lived every other window's titles reported its positions.  Here each
// bar gets items of its own, which live and die with that bar.

namespace vostan {

// Makes every QMenuBar of the program answer with its own title items.
// Safe to call more than once.
void installMenuBarAccessibility();

} // namespace vostan
