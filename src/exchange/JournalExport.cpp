/*
 * Picks the journal and payroll rows that an export keeps and writes them as text lines.
 * exportRows filters the journals, sorts small keys instead of whole rows, and returns each row's
 * journal and index. writeJournalExport looks those indexes up again, so it needs the same
 * LedgerData, with its journals unchanged since exportRows ran. The payroll export has no sorting
 * step: it filters and writes in one pass. Both writers gather lines in a block that flush hands
 * to the device, and both stop at the first failed write.
 */
#include "exchange/JournalExport.h"

#include "books/LedgerData.h"
#include "core/Database.h"
#include "core/Dates.h"
#include "core/Text.h"
#include "core/TextFiles.h"
#include "exchange/JournalLines.h"

#include <QHash>
#include <QIODevice>

#include <algorithm>
#include <cstring>

namespace vostan {

namespace {

// In calendar order, since passesDateFilter takes the month number from the position: "Mar" at
// index 2 is month 3.
constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Lines go to the file in pieces of about this size.
constexpr qsizetype kWriteBlock = 1 << 20;

// None is written as tab-delimited text. The table name and comma spacing are copied for every
// format, but LineWriter reads them only for SQL.
LineStyle lineStyle(const ExportSettings& settings)
{
    LineStyle style;
    switch (settings.format) {
    case ExportFormat::Text:
    case ExportFormat::None:
        style.format = LineFormat::Tab;
        break;
    case ExportFormat::Csv:
        style.format = LineFormat::Csv;
        break;
    case ExportFormat::Sql:
        style.format = LineFormat::Sql;
        break;
    }
    style.table = settings.table;
    style.spaceAfterComma = settings.spaceAfterComma;
    return style;
}

// Writes the block once it has reached kWriteBlock, or at any size when always is set. An empty
// block, or one still too small, counts as success. The block is emptied even when the write
// fails, so a caller cannot retry with it.
bool flush(QIODevice& out, QByteArray& block, bool always)
{
    if (block.isEmpty() || (!always && block.size() < kWriteBlock))
        return true;
    const bool written = writeWhole(out, block);
    // Emptying with resize keeps the allocated memory for the next lines.
    block.resize(0);
    return written;
}

// Whether rows pass the date filter, each distinct date text parsed once.
class DateFilter {
public:
    // Only a reference is kept, so the settings must outlive the filter. They must also stay the
    // same, because remembered answers are not worked out again.
    explicit DateFilter(const ExportSettings& settings) : m_settings(settings) {}
    bool passes(const QString& dateText)
    {
        if (sameText(m_settings.dateWord, u"All"))
            return true;
        const auto found = m_seen.constFind(dateText);
        if (found != m_seen.constEnd())
            return *found;
        return *m_seen.insert(
            dateText, passesDateFilter(dateText, m_settings.dateWord, m_settings.chosenDate));
    }

private:
    const ExportSettings& m_settings;
    QHash<QString, bool> m_seen;
};

// What a row is ordered by before its other cells: its journal word's place
// among the words, then its seconds text.
struct OrderKey {
    ExportedRow at;
    // An index into the words in the order they were first met. It says nothing of text order
    // until it is looked up in rank.
    int word = 0;
    std::array<char, 16> seconds{};
    quint8 secondsLength = 0;
    // The reference's first bytes: most rows of one day differ in it.
    std::array<char, 16> ref{};
    quint8 refLength = 0;
    // Tells a reference of exactly 16 bytes from one that was cut to 16.
    bool refLonger = false; // the reference has more bytes than these
};

// Orders two texts kept as a prefix: -1, 0 or 1, or 2 when their prefixes
// tie and one of them goes on past it.
int prefixOrder(const char* a, quint8 aLength, bool aLonger, const char* b, quint8 bLength,
                bool bLonger)
{
    // Bytes are compared, not numbers: "1042" against "998" is settled by '1' before '9', giving
    // -1.
    const int order = std::memcmp(a, b, std::min(aLength, bLength));
    if (order != 0)
        return order < 0 ? -1 : 1;
    // A text that goes on has a full 16-byte prefix. If the other prefix is shorter, it is that
    // whole text and comes first; if both are 16 bytes long, the kept bytes cannot decide.
    if (aLonger || bLonger)
        return aLength == bLength ? 2 : (aLength < bLength ? -1 : 1);
    // Both texts are complete here, so the shorter one comes first, "104" before "1042", and equal
    // lengths mean equal texts.
    return aLength == bLength ? 0 : (aLength < bLength ? -1 : 1);
}

} // namespace

ExportFormat exportFormatNamed(const QString& popupText)
{
    if (sameText(popupText, u"TEXT"))
        return ExportFormat::Text;
    if (sameText(popupText, u"CSV"))
        return ExportFormat::Csv;
    if (sameText(popupText, u"SQL"))
        return ExportFormat::Sql;
    return ExportFormat::None;
}

bool passesDateFilter(const QString& dateText, const QString& dateWord,
                      const std::optional<QDate>& chosenDate)
{
    if (sameText(dateWord, u"All"))
        return true;
    const std::optional<QDate> day = parseDate(dateText);
    if (!day)
        return false;
    // Without a chosen day, "On" and "After" pass no row.
    if (sameText(dateWord, u"On"))
        return chosenDate && *day == *chosenDate;
    if (sameText(dateWord, u"After"))
        return chosenDate && *day >= *chosenDate;
    for (int month = 1; month <= 12; ++month)
        if (sameText(dateWord, QString::fromLatin1(kMonths[month - 1])))
            return day->month() == month;
    // A date word that is none of the known ones passes no row.
    return false;
}

bool journalTakes(JournalKind kind, const QString& selection, const QString& rowWord)
{
    if (sameText(selection, u"All"))
        return true;
    switch (kind) {
    // For the lists with fixed words the row's own word is ignored: a bank row whose word is
    // "Cash" is taken under "Bank", not under "Cash".
    case JournalKind::Cash:
        return sameText(selection, u"Bank");
    case JournalKind::Sales:
        return sameText(selection, u"Invoices");
    case JournalKind::Retail:
        return sameText(selection, u"Cash Receipts");
    case JournalKind::Folios:
        return sameText(selection, u"Folios");
    case JournalKind::Purchases:
    case JournalKind::General:
        return sameText(selection, rowWord);
    }
    return false;
}

QString exportJournalWord(JournalKind kind, const JournalRow& row, bool forVostan2)
{
    const QString word = row.cell(Col::Jnl);
    if (!forVostan2)
        return word;
    if (kind == JournalKind::Cash)
        return sameText(word, u"Cash") ? QStringLiteral("Receipts") : QStringLiteral("Cash");
    if (kind == JournalKind::Retail || kind == JournalKind::Folios)
        return QStringLiteral("Receipts");
    return word;
}

std::vector<ExportedRow> exportRows(const LedgerData& data, const ExportSettings& settings)
{
    // "All" takes every journal and every date: no row need be looked at
    // for them.
    const bool everyJournal = sameText(settings.selection, u"All");
    const bool everyDate = sameText(settings.dateWord, u"All");
    std::vector<OrderKey> keys;
    QStringList words;
    QHash<QByteArray, int> wordAt;
    DateFilter dates(settings);
    for (JournalKind kind : {JournalKind::Cash, JournalKind::Sales, JournalKind::Purchases,
                             JournalKind::Retail, JournalKind::Folios, JournalKind::General}) {
        const std::vector<JournalRow>& rows = data.journal(kind).rows();
        for (size_t i = 0; i < rows.size(); ++i) {
            const JournalRow& row = rows[i];
            if ((!everyJournal && !journalTakes(kind, settings.selection, row.cell(Col::Jnl))) ||
                (!everyDate && !dates.passes(row.cell(Col::Date))))
                continue;
            OrderKey key;
            key.at = {kind, static_cast<int>(i)};
            QByteArray wordBytes;
            // Sorting uses the word that will be written, so under this setting bank receipts,
            // cash receipts and folio rows fall together under "Receipts".
            if (settings.forVostan2)
                wordBytes = exportJournalWord(kind, row, true).toUtf8();
            else
                wordBytes = QByteArray::fromRawData(row.utf8Cell(Col::Jnl).data(),
                                                    row.utf8Cell(Col::Jnl).size());
            auto found = wordAt.constFind(wordBytes);
            if (found == wordAt.constEnd()) {
                // The lookup bytes may only borrow the row's storage, so the hash gets its own
                // copy as key. The value is the index the word takes when it is appended just
                // below.
                found = wordAt.insert(QByteArray(wordBytes.constData(), wordBytes.size()),
                                      static_cast<int>(words.size()));
                words << QString::fromUtf8(wordBytes);
            }
            key.word = *found;
            const QByteArray seconds = row.cell(Col::Seconds).toLatin1();
            key.secondsLength = static_cast<quint8>(std::min<qsizetype>(seconds.size(), 16));
            std::memcpy(key.seconds.data(), seconds.constData(), key.secondsLength);
            const QByteArrayView ref = row.utf8Cell(Col::Ref);
            key.refLength = static_cast<quint8>(std::min<qsizetype>(ref.size(), 16));
            key.refLonger = ref.size() > 16;
            std::memcpy(key.ref.data(), ref.data(), key.refLength);
            keys.push_back(key);
        }
    }
    // The words in text order: a word's rank stands for its text.
    std::vector<int> rank(static_cast<size_t>(words.size()));
    {
        std::vector<int> order(rank.size());
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = static_cast<int>(i);
        std::sort(order.begin(), order.end(),
                  [&words](int a, int b) { return words[a] < words[b]; });
        // Turns the sorted order inside out. Words met as Sales, Bank, Cash give order {1, 2, 0}
        // and so rank {2, 0, 1}: Sales, met first, sorts last.
        for (size_t i = 0; i < order.size(); ++i)
            rank[static_cast<size_t>(order[i])] = static_cast<int>(i);
    }
    // The rest of a row in the order of its work record: reference, date,
    // description, account, debit, credit, title, taxable sales, job number.
    static constexpr int kRest[] = {Col::Ref,   Col::Date,         Col::Description,
                                    Col::Acct,  Col::Debit,        Col::Credit,
                                    Col::Title, Col::TaxableSales, Col::JobNumber};
    // Compares the full cells from position from in kRest, going back to the journals for them.
    // This is the slow path, reached only when the keys tie.
    const auto restOrder = [&data](const ExportedRow& a, const ExportedRow& b, int from) {
        const JournalRow& left = data.journal(a.kind).row(a.row);
        const JournalRow& right = data.journal(b.kind).row(b.row);
        for (int i = from; i < static_cast<int>(std::size(kRest)); ++i) {
            const int order = left.utf8Cell(kRest[i]).compare(right.utf8Cell(kRest[i]));
            if (order != 0)
                return order < 0;
        }
        // Equal rows must answer false both ways, as std::sort requires of its comparison.
        return false;
    };
    std::sort(keys.begin(), keys.end(), [&](const OrderKey& a, const OrderKey& b) {
        // Each distinct word has one index, so differing indexes mean differing words and the
        // ranks decide.
        if (a.word != b.word)
            return rank[static_cast<size_t>(a.word)] < rank[static_cast<size_t>(b.word)];
        const int seconds = std::memcmp(a.seconds.data(), b.seconds.data(),
                                        std::min(a.secondsLength, b.secondsLength));
        if (seconds != 0)
            return seconds < 0;
        if (a.secondsLength != b.secondsLength)
            return a.secondsLength < b.secondsLength;
        switch (prefixOrder(a.ref.data(), a.refLength, a.refLonger, b.ref.data(), b.refLength,
                            b.refLonger)) {
        case -1:
            return true;
        case 1:
            return false;
        case 0:
            return restOrder(a.at, b.at, 1); // the same reference
        default:
            // The first 16 bytes tie and at least one reference is longer, so the whole reference
            // is compared first.
            return restOrder(a.at, b.at, 0);
        }
    });
    std::vector<ExportedRow> rows;
    rows.reserve(keys.size());
    for (const OrderKey& key : keys)
        rows.push_back(key.at);
    return rows;
}

bool writeJournalExport(QIODevice& out, const LedgerData& data,
                        const std::vector<ExportedRow>& rows, const ExportSettings& settings)
{
    const LineWriter writer(lineStyle(settings));
    QByteArray block;
    // A block is flushed only after a line has taken it to the limit or past it; the extra 4096
    // bytes leave room for that last line.
    block.reserve(kWriteBlock + 4096);
    for (const ExportedRow& at : rows) {
        const JournalRow& row = data.journal(at.kind).row(at.row);
        if (settings.forVostan2) {
            // The writer is given a view of these bytes, so word has to live until the line is
            // appended.
            const QByteArray word = exportJournalWord(at.kind, row, true).toUtf8();
            writer.appendJournalLine(block, row, at.kind, QByteArrayView(word));
        } else {
            writer.appendJournalLine(block, row, at.kind);
        }
        // On failure, blocks written earlier may already be in out.
        if (!flush(out, block, false))
            return false;
    }
    // Writes what remains below the block size; with no rows, nothing is written and the result is
    // true.
    return flush(out, block, true);
}

QString exportFileName(const QString& selection, ExportFormat format)
{
    QString base = selection;
    if (sameText(selection, u"All"))
        base = QStringLiteral("Ledger");
    else if (sameText(selection, u"Bank"))
        base = QStringLiteral("Check Register");
    switch (format) {
    case ExportFormat::Text:
        return base + QStringLiteral(".txt");
    case ExportFormat::Csv:
        return base + QStringLiteral(".csv");
    case ExportFormat::Sql:
        return base + QStringLiteral(".sql");
    case ExportFormat::None:
        break;
    }
    // With no format chosen, the name gets no extension.
    return base;
}

bool writePayrollExport(QIODevice& out, const PayrollRows& payroll, const ExportSettings& settings)
{
    const LineWriter writer(lineStyle(settings));
    DateFilter dates(settings);
    QByteArray block;
    for (const QStringList& row : payroll) {
        // The first cell is the row's date. A row without cells yields an empty text here instead
        // of failing.
        if (!dates.passes(row.value(0)))
            continue;
        writer.appendPayrollLine(block, row);
        if (!flush(out, block, false))
            return false;
    }
    return flush(out, block, true);
}

QString payrollFileName(ExportFormat format)
{
    // "Payroll" is neither "All" nor "Bank", so it passes through unchanged, as in "Payroll.csv".
    return exportFileName(QStringLiteral("Payroll"), format);
}

bool isSqlIdentifier(const QString& name)
{
    return Database::isIdentifier(name);
}

} // namespace vostan
