#pragma once
// What assistive technology sees of the program's windows, where Qt's own
// accessible interfaces fall short:
//
// - Menu bars.  Every window's bar holds the very same menu title actions
//   (Menu.h).  Qt keeps one accessible item per action, tied to the first
//   bar that asked for it: once that window closed (File > New closes the
//   main window and opens a fresh one), every later bar answered with dead
//   titles, and while it lived every other window's titles reported its
//   positions.  Here each bar gets items of its own, which live and die
//   with that bar.
// - Windows built on a plain QWidget (the chart, the entry forms, the job
//   list, payroll) read as anonymous fillers; here they are frames, or
//   dialogs when they carry the dialog flag, named by their title.
// - Combo boxes on Linux read their current text as their name; here they
//   take their label's caption (the label's buddy, or an accessible name)
//   and keep the current text as their value.
// - The program's own messages read as plain dialogs, which a screen
//   reader does not announce; here they are alerts, their text their
//   description, as the toolkit's message boxes are.
// - Page tabs read as focused only while their bar has the focus (Qt's
//   own current tab reads as focused wherever the focus is).
// - Tables: see AccessibleTable.h (a check box in a cell turns on the
//   assistive "Toggle").

namespace vostan {

// Installs the interfaces above; call once a QApplication exists.  Safe to
// call more than once.
void installAccessibility();

} // namespace vostan
