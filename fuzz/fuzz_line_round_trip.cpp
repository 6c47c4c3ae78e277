// Fuzzes the writers and readers of the journal line formats together: the
// bytes give the texts of a journal row's cells (split at byte 0x1F), the
// row is written as a line of each format and read back, and the row read
// must be the row written, its TABs and line breaks made blanks.  This
// drives the CSV quoting and the SQL literals through any text; a CSV line
// that lost its last quotation mark must be refused at that line.
#include "core/Dates.h"
#include "exchange/JournalLines.h"

#include <QByteArrayView>
#include <QStringList>
#include <cstdint>
#include <cstdlib>

using namespace vostan;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    if (bytes.contains('\0') || QString::fromUtf8(bytes).toUtf8() != bytes)
        return 0; // only text can be a cell
    const QList<QByteArray> texts = bytes.toByteArray().split('\x1f');
    const auto text = [&texts](int i) {
        return i < texts.size() ? QString::fromUtf8(texts[i]) : QString();
    };
    // Description, reference, account, title and job number take the fuzzed
    // texts; the date and the amounts are ones that read.
    QStringList cells(listColumnCount(JournalKind::Sales));
    cells[Col::Date] = QStringLiteral("2024-03-05");
    cells[Col::Description] = text(0);
    cells[Col::Ref] = text(1);
    cells[Col::Acct] = text(2);
    cells[Col::Debit] = QStringLiteral("12.50");
    cells[Col::Jnl] = QStringLiteral("Sales");
    cells[Col::Title] = text(3);
    cells[Col::Seconds] = secondsText(QDate(2024, 3, 5));
    cells[Col::JobNumber] = text(4);
    cells[11] = text(5);
    const JournalRow row(cells, false);

    QStringList expected = cells;
    for (QString& cell : expected) {
        cell.replace(u'\t', u' ');
        cell.replace(u'\n', u' ');
        cell.replace(u'\r', u' ');
    }
    // An account padded with blanks is read as the account it names.
    const auto blank = [](QChar c) { return c == u' ' || c == u'\t'; };
    QString& account = expected[Col::Acct];
    while (!account.isEmpty() && blank(account.front()))
        account.remove(0, 1);
    while (!account.isEmpty() && blank(account.back()))
        account.chop(1);
    for (LineFormat format : {LineFormat::Tab, LineFormat::Csv, LineFormat::Sql}) {
        LineStyle style;
        style.format = format;
        style.table = QStringLiteral("Ledger");
        QByteArray line;
        LineWriter(style).appendJournalLine(line, row, JournalKind::Sales);
        const LineImport read = readJournalLines(line, format);
        if (!read.ok())
            std::abort();
        const std::vector<JournalRow>& sales = read.journal(JournalKind::Sales);
        if (read.rowCount() != 1 || sales.size() != 1)
            std::abort();
        // Compared as the bytes the row keeps: making a text of a cell
        // drops a leading byte order mark.
        for (int column : {Col::Description, Col::Ref, Col::Acct, Col::Title, Col::JobNumber, 11})
            if (sales.front().utf8Cell(column) != expected[column].toUtf8())
                std::abort();

        // A quoted CSV value whose closing quotation mark is lost runs to
        // the end of its line: the file is refused at that line, and the
        // good line after it is not taken into the open value.  (The last
        // quotation mark of a written line closes its last quoted value.)
        const qsizetype lastQuote = line.lastIndexOf('"');
        if (format == LineFormat::Csv && lastQuote >= 0) {
            QByteArray broken = line;
            broken.remove(lastQuote, 1);
            broken += line;
            const LineImport cut = readJournalLines(broken, format);
            if (cut.ok() || cut.rowCount() != 0 || !cut.error.startsWith(QStringLiteral("Line 1,")))
                std::abort();
        }
    }
    return 0;
}
