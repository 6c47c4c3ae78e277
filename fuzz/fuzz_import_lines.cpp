// Fuzzes the journal line importers: any bytes as tab text, CSV and SQL
// INSERT text.  A refused file must leave nothing to append, and every line
// taken must begin with a date.
#include "core/Dates.h"
#include "core/Text.h"
#include "exchange/ImportLines.h"

#include <QString>
#include <cstdint>
#include <cstdlib>

using namespace vostan;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    for (LineFormat format : {LineFormat::Tab, LineFormat::Csv, LineFormat::Sql}) {
        const LineImport read = readJournalLines(text, format);
        if (!read.ok() && !read.lines.isEmpty())
            std::abort(); // half a file
        for (const ImportedLine& line : read.lines) {
            if (!parseDate(field(line.line, 1, kTab)))
                std::abort();
        }
    }
    QStringList values;
    parseInsertValues(text, values);
    return 0;
}
