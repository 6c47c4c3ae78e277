#include "reports/UnreadDates.h"

#include "books/LedgerData.h"
#include "core/Dates.h"
#include "core/Text.h"
#include "core/TextIds.h"

namespace vostan {

std::vector<UnreadDate> unreadDates(const LedgerData& ledger, std::span<const JournalKind> journals)
{
    std::vector<UnreadDate> found;
    // Journals repeat a few date texts over many rows: each is read once,
    // looked up by the bytes the row holds, and the lines of one entry,
    // which share their date, look it up once.
    DateTexts dates;
    QByteArrayView lastText;
    bool lastReads = true;
    // Each row's cells lie apart from the row: those of a row some way ahead
    // are asked for before they are read.
    constexpr size_t kAhead = 8;
    for (JournalKind kind : journals) {
        const std::vector<JournalRow>& rows = ledger.journal(kind).rows();
        for (size_t i = 0; i < rows.size(); ++i) {
            if (i + kAhead < rows.size())
                rows[i + kAhead].prefetch();
            const QByteArrayView text = rows[i].utf8Cell(Col::Date);
            if (text.isEmpty())
                continue;
            if (lastText.isNull() || text != lastText) {
                lastText = text;
                lastReads = dates.day(text).has_value();
            }
            if (lastReads)
                continue;
            found.push_back({kind, static_cast<int>(i), QString::fromUtf8(text),
                             rows[i].cell(Col::Ref), QString()});
        }
    }
    return found;
}

std::vector<UnreadDate> unreadDatesOfAccount(const LedgerData& ledger,
                                             std::span<const JournalKind> journals,
                                             const QString& account)
{
    std::vector<UnreadDate> rows = unreadDates(ledger, journals);
    std::erase_if(rows, [&](const UnreadDate& row) {
        return !sameText(ledger.journal(row.journal).cell(row.row, Col::Acct), account);
    });
    return rows;
}

std::vector<UnreadDate> unreadPayDates(const PayrollRows& rows)
{
    std::vector<UnreadDate> found;
    DateTexts dates;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const QStringView date = rows.cellView(i, 0);
        if (date.isEmpty() || dates.day(date))
            continue;
        found.push_back({JournalKind::Cash, static_cast<int>(i), date.toString(), rows.cell(i, 2),
                         QStringLiteral("Payroll")});
    }
    return found;
}

UnreadDatesNotice unreadDatesNotice(const std::vector<UnreadDate>& rows)
{
    UnreadDatesNotice notice;
    if (rows.empty())
        return notice;
    notice.headline =
        rows.size() == 1
            ? QStringLiteral("1 row is not in this report: its date does not read as a date.")
            : QStringLiteral("%1 rows are not in this report: their dates do not read as dates.")
                  .arg(rows.size());
    // The rows of one entry share their journal, number and date: each
    // entry is named once, with its count of rows.
    struct Entry {
        QString text;
        int rows = 0;
    };
    std::vector<Entry> entries;
    for (const UnreadDate& row : rows) {
        const QString text = QStringLiteral("%1 %2 \"%3\"")
                                 .arg(row.list.isEmpty() ? journalName(row.journal) : row.list,
                                      row.reference, row.date)
                                 .simplified();
        if (entries.empty() || entries.back().text != text)
            entries.push_back({text, 0});
        ++entries.back().rows;
    }
    constexpr size_t kNamed = 5;
    QStringList named;
    for (size_t i = 0; i < entries.size() && i < kNamed; ++i)
        named << (entries[i].rows == 1
                      ? entries[i].text
                      : QStringLiteral("%1 (%2 rows)").arg(entries[i].text).arg(entries[i].rows));
    notice.detail = named.join(QStringLiteral("; "));
    if (entries.size() > kNamed)
        notice.detail += QStringLiteral("; and %1 more").arg(entries.size() - kNamed);
    notice.detail += u'.';
    return notice;
}

} // namespace vostan
