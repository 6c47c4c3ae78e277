/*
 * Brings the Edit menu's commands to whichever text control has the focus. focusedTextControl
 * picks the widget, textCommandEnabled says whether a command applies to it, and runTextCommand
 * asks that again before acting. Line edits have their own pair of helpers, while the two text
 * area classes share templates. Apart from a constant table of item names nothing is kept here, so
 * each answer comes from the control and the clipboard as they are at that moment.
 */
#include "app/TextCommands.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

namespace vostan {

namespace {

struct CommandItem {
    TextCommand command;
    const char* item;
};

// Read in both directions, by item name and by command. A command without a row would have no item
// name and could not be reached from one.
constexpr CommandItem kItems[] = {
    {TextCommand::Undo, "EditUndo"},   {TextCommand::Cut, "EditCut"},
    {TextCommand::Copy, "EditCopy"},   {TextCommand::Paste, "EditPaste"},
    {TextCommand::Clear, "EditClear"}, {TextCommand::SelectAll, "EditSelectAll"},
};

// mimeData can be null, and a clipboard may offer text that is empty; both count as nothing to
// paste.
bool clipboardHasText()
{
    const QMimeData* data = QApplication::clipboard()->mimeData();
    return data && data->hasText() && !data->text().isEmpty();
}

bool lineEditEnabled(const QLineEdit& edit, TextCommand command)
{
    const bool editable = !edit.isReadOnly();
    // A password field gives nothing away: its own keys neither copy nor cut.
    const bool shown = edit.echoMode() == QLineEdit::Normal;
    switch (command) {
    case TextCommand::Undo:
        return editable && edit.isUndoAvailable();
    case TextCommand::Cut:
        return editable && shown && edit.hasSelectedText();
    case TextCommand::Copy:
        return shown && edit.hasSelectedText();
    case TextCommand::Paste:
        return editable && clipboardHasText();
    // Allowed in a password field, unlike Cut, because the removed text does not reach the
    // clipboard.
    case TextCommand::Clear:
        return editable && edit.hasSelectedText();
    // Selecting changes nothing, so a read-only field allows it too.
    case TextCommand::SelectAll:
        return !edit.text().isEmpty();
    }
    return false;
}

void runOnLineEdit(QLineEdit& edit, TextCommand command)
{
    switch (command) {
    case TextCommand::Undo:
        edit.undo();
        break;
    case TextCommand::Cut:
        edit.cut();
        break;
    case TextCommand::Copy:
        edit.copy();
        break;
    case TextCommand::Paste:
        edit.paste();
        break;
    // With no selection, del() would remove the character after the cursor, hence the test for
    // one.
    case TextCommand::Clear:
        // The Delete key on a selection.
        if (!edit.isReadOnly() && edit.hasSelectedText())
            edit.del();
        break;
    case TextCommand::SelectAll:
        edit.selectAll();
        break;
    }
}

// QTextEdit (the help pages' QTextBrowser among them) and QPlainTextEdit
// share these members without sharing a base that has them.
template <class Area> bool areaEnabled(const Area& area, TextCommand command)
{
    const bool editable = !area.isReadOnly();
    const bool selection = area.textCursor().hasSelection();
    switch (command) {
    case TextCommand::Undo:
        // An area can have its undo history switched off, so that is asked besides whether a step
        // is available.
        return editable && area.isUndoRedoEnabled() && area.document()->isUndoAvailable();
    case TextCommand::Cut:
    case TextCommand::Clear:
        return editable && selection;
    // Does not ask for an editable area, so text selected in a read-only page can be copied.
    case TextCommand::Copy:
        return selection;
    case TextCommand::Paste:
        // The area judges the clipboard itself, since a rich text area may accept more than plain
        // text.
        return editable && area.canPaste();
    case TextCommand::SelectAll:
        return !area.document()->isEmpty();
    }
    return false;
}

template <class Area> void runOnArea(Area& area, TextCommand command)
{
    switch (command) {
    case TextCommand::Undo:
        area.undo();
        break;
    case TextCommand::Cut:
        area.cut();
        break;
    case TextCommand::Copy:
        area.copy();
        break;
    case TextCommand::Paste:
        area.paste();
        break;
    case TextCommand::Clear:
        if (!area.isReadOnly()) {
            // textCursor returns a copy. Removing through it changes the document, and setting it
            // back moves the area's own cursor to match. With no selection nothing is removed.
            QTextCursor cursor = area.textCursor();
            cursor.removeSelectedText();
            area.setTextCursor(cursor);
        }
        break;
    case TextCommand::SelectAll:
        area.selectAll();
        break;
    }
}

} // namespace

std::optional<TextCommand> textCommandOf(const QString& itemName)
{
    for (const CommandItem& entry : kItems) {
        if (itemName == QLatin1String(entry.item))
            return entry.command;
    }
    return std::nullopt;
}

QString textCommandItem(TextCommand command)
{
    for (const CommandItem& entry : kItems) {
        if (entry.command == command)
            return QString::fromLatin1(entry.item);
    }
    return QString();
}

QWidget* focusedTextControl()
{
    QWidget* focus = QApplication::focusWidget();
    if (!focus)
        return nullptr;
    // An editable combo box edits its text in a field of its own.
    if (auto* combo = qobject_cast<QComboBox*>(focus))
        return combo->isEditable() ? combo->lineEdit() : nullptr;
    // qobject_cast accepts subclasses too, so a QTextBrowser counts as a QTextEdit.
    if (qobject_cast<QLineEdit*>(focus) || qobject_cast<QTextEdit*>(focus) ||
        qobject_cast<QPlainTextEdit*>(focus))
        return focus;
    return nullptr;
}

bool textCommandEnabled(QWidget* control, TextCommand command)
{
    // Null is accepted, so the result of focusedTextControl can be passed straight in. A disabled
    // control refuses every command, even Copy.
    if (!control || !control->isEnabled())
        return false;
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        return lineEditEnabled(*edit, command);
    if (auto* area = qobject_cast<QTextEdit*>(control))
        return areaEnabled(*area, command);
    if (auto* plain = qobject_cast<QPlainTextEdit*>(control))
        return areaEnabled(*plain, command);
    return false;
}

void runTextCommand(QWidget* control, TextCommand command)
{
    // Asked again because the selection, the clipboard or the control may have changed since the
    // item was offered. The helpers lean on this test: runOnLineEdit, for one, does not look at
    // the echo mode itself.
    if (!textCommandEnabled(control, command))
        return;
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        runOnLineEdit(*edit, command);
    else if (auto* area = qobject_cast<QTextEdit*>(control))
        runOnArea(*area, command);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(control))
        runOnArea(*plain, command);
}

} // namespace vostan
