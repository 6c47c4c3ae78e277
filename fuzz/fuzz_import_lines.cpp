// Fuzzes the journal line importers: any bytes as tab text, CSV and SQL
// INSERT text, whole and fed in two pieces.  A refused file must give no
// rows; every row taken has a date that reads and amounts that read; a file
// read in pieces gives what it gives read whole.
#include "core/Dates.h"
#include "core/Numbers.h"
#include "exchange/JournalLines.h"

#include <QByteArrayView>
#include <cstdint>
#include <cstdlib>

using namespace vostan;

namespace {

void checkRows(const LineImport& read)
{
    if (!read.ok()) {
        if (read.rowCount() != 0)
            std::abort(); // half a file
        return;
    }
    for (const std::vector<JournalRow>& journal : read.rows) {
        for (const JournalRow& row : journal) {
            if (!parseDate(row.cell(Col::Date)) || row.cell(Col::Seconds).isEmpty())
                std::abort();
            for (int column : {Col::Debit, Col::Credit, Col::TaxableSales}) {
                const QString amount = row.cell(column);
                if (!amount.isEmpty() && !readTypedAmount(amount))
                    std::abort();
            }
        }
    }
}

bool sameRows(const LineImport& a, const LineImport& b)
{
    return a.error == b.error && a.rows == b.rows;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    for (LineFormat format : {LineFormat::Tab, LineFormat::Csv, LineFormat::Sql}) {
        const LineImport whole = readJournalLines(bytes, format);
        checkRows(whole);
        // The same bytes in two pieces, split where the first byte says.
        const qsizetype split = size == 0 ? 0 : data[0] % (bytes.size() + 1);
        JournalLineReader reader(format);
        if (reader.feed(bytes.first(split)))
            reader.feed(bytes.sliced(split));
        if (!sameRows(whole, reader.finish()))
            std::abort();
    }
    std::vector<QByteArray> values;
    parseInsertValues(bytes, values);
    return 0;
}
