#pragma once
// Text files written for the user: every line is converted to the system's
// default text encoding before it is written.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace vostan {

// The text in the system's default encoding (UTF-8 on Linux).
QByteArray encodeSysDefault(const QString& text);

// Creates (or replaces) the file at path and writes each line through
// encodeSysDefault followed by a line feed, the last line included.  No
// lines give an empty file.  Returns false with the system's message in
// error when the file cannot be created or written; lines written before
// the failure stay in the file.
bool writeTextLines(const QString& path, const QStringList& lines, QString* error = nullptr);

} // namespace vostan
