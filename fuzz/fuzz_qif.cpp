// Fuzzes the QIF bank register reader: any bytes as a QIF file.  A refused
// file must give no rows, and every row read has the import window's
// eleven cells.
#include "exchange/QifReader.h"

#include <QString>
#include <cstdint>
#include <cstdlib>

using namespace vostan;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QifRead read = readQif(text);
    if (!read.ok() && !read.rows.isEmpty())
        std::abort();
    for (const QStringList& row : read.rows) {
        if (row.size() != kQifColumns)
            std::abort();
    }
    return 0;
}
