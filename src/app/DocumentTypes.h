#pragma once
// The four document types the open and save dialogs and the file drops name:
// ledger files, plain text files, picture files and any file.  Declared once,
// before any window, and kept for the whole run.
#include <QString>
#include <QStringList>

namespace vostan {

struct FileType {
    QString name;
    QStringList extensions; // without the dot: "ldg", "sql"
    QString fileTypeCode;   // "????" matches any
    QString creatorCode;
    QString mimeType;
    QString conformsTo;
    bool exported = false; // the application's own type
    QString identifier;    // uniform type identifier of the ledger type
    // The name filter handed to a file dialog, "Vostan Ledger (*.ldg *.sql)";
    // "All Files (*)" for a type without extensions.
    QString nameFilter() const;
    // Whether a file name is of this type (by its extension; any file for a
    // type without extensions).
    bool matches(const QString& fileName) const;
};

struct DocumentTypes {
    FileType ImagePict;
    FileType TextPlain;
    FileType SpecialAny;
    FileType VostanDoc;
};

// The types, made on first use in the order picture, text, any, ledger.
const DocumentTypes& documentTypes();

namespace FileTypes {
const FileType& VostanDoc();
const FileType& TextPlain();
const FileType& ImagePict();
const FileType& SpecialAny();
} // namespace FileTypes

// The types a filter names: type names separated by ";", matched ignoring
// case; "TEXT", the text type's file type code, stands for plain text.
QList<const FileType*> filterTypes(const QString& filter);
// The name filters for a file dialog for such a filter.
QStringList fileFilters(const QString& filter);
// Whether a file is accepted by the filter (file drops).
bool filterAccepts(const QString& filter, const QString& fileName);

} // namespace vostan
