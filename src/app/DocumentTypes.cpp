/*
 * Builds one fixed table of file types and answers from it what a file dialog lists and which file
 * names a drop may bring. extensionList reduces the declared extension strings to bare words,
 * makeTypes fills the table with them, and documentTypes keeps it. A filter text goes through
 * filterTypes, which gives pointers into that table; fileFilters turns these into dialog filters
 * and filterAccepts tests a name against them. The tests go by name alone, so no file is opened.
 */
#include "app/DocumentTypes.h"

#include <QFileInfo>

namespace vostan {

QString FileType::nameFilter() const
{
    QString description;
    if (name == QLatin1String("vostanDoc"))
        description = QStringLiteral("Vostan Ledger");
    else if (name == QLatin1String("text/plain"))
        description = QStringLiteral("Text Files");
    else if (name == QLatin1String("image/pict"))
        description = QStringLiteral("Pictures");
    else
        description = QStringLiteral("All Files");
    if (extensions.isEmpty())
        return description + QStringLiteral(" (*)");
    QStringList patterns;
    for (const QString& extension : extensions)
        patterns.append(QStringLiteral("*.") + extension);
    // The text type comes out as "Text Files (*.txt *.qif *.csv *.tsv)".
    return description + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
}

bool FileType::matches(const QString& fileName) const
{
    if (extensions.isEmpty())
        return true;
    // suffix() is what follows the last dot: "books.old.LDG" gives "LDG", which fits "ldg". A name
    // without a dot gives an empty suffix and fits no listed extension.
    const QString suffix = QFileInfo(fileName).suffix();
    for (const QString& extension : extensions) {
        if (suffix.compare(extension, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

namespace {

// Extension lists as the types are declared: ".ldg;.sql" and the text
// type's ".txt, .qif, csv, tsv" (commas, blanks, two entries without a dot)
// all come down to bare extensions.
QStringList extensionList(const QString& declared)
{
    QStringList result;
    const QStringList parts =
        QString(declared).replace(QLatin1Char(','), QLatin1Char(';')).split(QLatin1Char(';'));
    for (QString part : parts) {
        // Blanks must go before the dot test, or " .qif" would keep its dot.
        part = part.trimmed();
        if (part.startsWith(QLatin1Char('.')))
            part.remove(0, 1);
        // An empty entry would turn into the pattern "*." and match names that have no extension.
        if (!part.isEmpty())
            result.append(part);
    }
    return result;
}

DocumentTypes makeTypes()
{
    DocumentTypes types;
    // The values meet FileType's fields by position, so a field added or moved there has to be
    // followed in all four lists.
    types.ImagePict = {QStringLiteral("image/pict"),
                       extensionList(QStringLiteral(".pict;.pic;.pct")),
                       QStringLiteral("????"),
                       QStringLiteral("????"),
                       QString(),
                       QString(),
                       false,
                       QString()};
    types.TextPlain = {QStringLiteral("text/plain"),
                       extensionList(QStringLiteral(".txt, .qif, csv, tsv")),
                       QStringLiteral("TEXT"),
                       QStringLiteral("????"),
                       QString(),
                       QString(),
                       false,
                       QString()};
    types.SpecialAny = {QStringLiteral("special/any"),
                        {},
                        QStringLiteral("????"),
                        QStringLiteral("????"),
                        QString(),
                        QString(),
                        false,
                        QString()};
    types.VostanDoc = {QStringLiteral("vostanDoc"),
                       extensionList(QStringLiteral(".ldg;.sql")),
                       QStringLiteral("????"),
                       QStringLiteral("LDGR"),
                       QString(),
                       QString(),
                       true,
                       QStringLiteral("org.vostan.ledger")};
    return types;
}

} // namespace

const DocumentTypes& documentTypes()
{
    // The pointers filterTypes gives out stay good because this one object is neither moved nor
    // changed once made.
    static const DocumentTypes types = makeTypes();
    return types;
}

namespace FileTypes {
const FileType& VostanDoc()
{
    return documentTypes().VostanDoc;
}
const FileType& TextPlain()
{
    return documentTypes().TextPlain;
}
const FileType& ImagePict()
{
    return documentTypes().ImagePict;
}
const FileType& SpecialAny()
{
    return documentTypes().SpecialAny;
}
} // namespace FileTypes

QList<const FileType*> filterTypes(const QString& filter)
{
    const DocumentTypes& types = documentTypes();
    QList<const FileType*> result;
    for (const QString& entry : filter.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString word = entry.trimmed();
        const FileType* type = nullptr;
        for (const FileType* candidate :
             {&types.VostanDoc, &types.TextPlain, &types.ImagePict, &types.SpecialAny}) {
            if (word.compare(candidate->name, Qt::CaseInsensitive) == 0)
                type = candidate;
        }
        // "TEXT" is tried only when no type name fitted. A word that fits nothing is dropped
        // without a report.
        if (!type && word.compare(QLatin1String("TEXT"), Qt::CaseInsensitive) == 0)
            type = &types.TextPlain;
        // Comparing addresses is enough, as each type exists once: "text/plain;TEXT" yields the
        // text type a single time, at its first place.
        if (type && !result.contains(type))
            result.append(type);
    }
    return result;
}

QStringList fileFilters(const QString& filter)
{
    QStringList result;
    for (const FileType* type : filterTypes(filter))
        result.append(type->nameFilter());
    return result;
}

bool filterAccepts(const QString& filter, const QString& fileName)
{
    for (const FileType* type : filterTypes(filter)) {
        if (type->matches(fileName))
            return true;
    }
    // A filter that is empty or holds only unknown words names no type and so accepts no file.
    return false;
}

} // namespace vostan
