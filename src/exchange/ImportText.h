#pragma once
// What every text import asks of its file before it reads a line: a
// regular file that can be opened without waiting (never a FIFO or a
// device), and lines without a NUL.  A line that is not UTF-8 comes from an
// older program writing its system's 8-bit text, and is read as
// Windows-1252, in which every byte names one character: no byte is
// replaced or cut; the import says which lines it read so.  A file in
// UTF-16 (as some spreadsheets and Windows tools save text) is read as
// such.
#include "core/TextFiles.h"

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringConverter>

#include <optional>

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

// The UTF-16 form of a file that begins with head: by its byte-order mark,
// or without one when every other byte is a NUL, as in UTF-16 text of Latin
// letters (and in no text of eight-bit characters); nothing for any other
// file.
std::optional<QStringConverter::Encoding> utf16Encoding(QByteArrayView head);

// The lines of an import file read as Windows-1252, and what the import
// says of them.
class Windows1252Lines {
public:
    void add(qsizetype lineNumber);
    bool isEmpty() const { return m_count == 0; }
    // "Line 3 is not UTF-8 text: it was read as Windows-1252." (the first
    // ten numbers, and how many more).
    QString notice() const;

private:
    QList<qsizetype> m_first;
    qsizetype m_count = 0;
};

// The headline of that notice.
QString windows1252Headline();

// A whole import file as text, its line breaks kept: a UTF-16 file decoded
// as such, any other with each line read as UTF-8 or else as Windows-1252;
// a byte-order mark is left out.  error names the first line that holds a
// NUL, and then text is empty.
struct ImportText {
    QString text;
    QString error;
    Windows1252Lines windows1252;
};
ImportText decodeImportText(QByteArrayView bytes);

} // namespace vostan
