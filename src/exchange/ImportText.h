#pragma once
// What every text import asks of its file before it reads a line: a
// regular file that can be opened without waiting (never a FIFO or a
// device), and lines of good UTF-8 text without a NUL, so that no byte is
// silently replaced or cut.
#include "core/TextFiles.h"

#include <QByteArrayView>
#include <QString>

namespace vostan {

// The fault of one line of an import file as the end of a sentence that
// begins "Line n ": "holds a NUL character." or "is not UTF-8 text."; empty
// when the line is good text.
QString textLineProblem(QByteArrayView line);

// A whole import file as text, its line breaks kept; error names the first
// line that is not good text, and then text is empty.
struct ImportText {
    QString text;
    QString error;
};
ImportText decodeImportText(QByteArrayView bytes);

} // namespace vostan
