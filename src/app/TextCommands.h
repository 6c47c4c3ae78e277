#pragma once
// The Edit menu's standard editing commands (Undo, Cut, Copy, Paste, Clear,
// Select All) on the text control that has the keyboard focus: a text
// field, a text area, a list's cell editor, the text of an editable combo
// box or a help page.  The program has no handler of its own for them; the
// control does what its own key does, and each item is offered as the
// control allows.
#include <QString>
#include <optional>

class QWidget;

namespace vostan {

enum class TextCommand { Undo, Cut, Copy, Paste, Clear, SelectAll };

// The command of an Edit menu item ("EditCut" …); nullopt for any other item.
std::optional<TextCommand> textCommandOf(const QString& itemName);
// The item name of a command ("EditCut" …).
QString textCommandItem(TextCommand command);

// The text control with the keyboard focus; nullptr when the focus is
// elsewhere (a list, a button) or nowhere.
QWidget* focusedTextControl();

// Whether the control can carry out the command now: Cut and Clear with a
// selection in an editable text, Copy with a selection (never from a
// password field), Paste into an editable text with text on the clipboard,
// Undo when there is something to undo, Select All with some text.
bool textCommandEnabled(QWidget* control, TextCommand command);
// Carries the command out on the control, as its own key does.
void runTextCommand(QWidget* control, TextCommand command);

} // namespace vostan
