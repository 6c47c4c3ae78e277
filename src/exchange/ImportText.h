#pragma once
// What every text import asks of its file before it reads a line: a
// regular file that can be opened without waiting (never a FIFO or a
// device), and lines without a NUL.  A line that is not UTF-8 comes from an
// older program writing its system's 8-bit text, and is read as
// Windows-1252, in which every byte names one character: no byte is
// replaced or cut.
#include "core/TextFiles.h"

#include <QByteArrayView>
#include <QString>

namespace vostan {

// The fault of one line of an import file as the end of a sentence that
// begins "Line n ": "holds a NUL character."; empty when the line is text.
QString textLineProblem(QByteArrayView line);

// Whether bytes are well-formed UTF-8.
bool validUtf8(QByteArrayView bytes);

// The UTF-8 of text in Windows-1252; its five unassigned bytes stand for
// the control characters of the same numbers, as in Windows itself.
QByteArray windows1252ToUtf8(QByteArrayView bytes);

// A line of an import file as UTF-8: the line itself when it is UTF-8,
// else its Windows-1252 reading, kept in buffer.
QByteArrayView utf8Line(QByteArrayView line, QByteArray& buffer);

// A whole import file as text, its line breaks kept, each line read as
// UTF-8 or else as Windows-1252; a byte-order mark is left out.  error names
// the first line that holds a NUL, and then text is empty.
struct ImportText {
    QString text;
    QString error;
};
ImportText decodeImportText(QByteArrayView bytes);

} // namespace vostan
