/*
 * Turns a report row into an entry request and finds the journal line it stands for. The journal
 * word picks the journal to search; the request's texts are then compared with each line from the
 * top, and the first match wins. Entries that agree in all compared cells can't be told apart, so
 * the upper one is returned.
 */
#include "reports/PostedEntryLookup.h"

#include "books/LedgerData.h"
#include "core/Text.h"

namespace vostan {

std::optional<EntryRequest> entryRequest(const QStringList& row, ReportKind kind,
                                         const QString& criterion)
{
    const bool nameDetail = kind == ReportKind::Receivables || kind == ReportKind::Payables;
    EntryRequest request;
    request.date = cellOf(row, 0);
    request.reference = cellOf(row, 2);
    request.description = nameDetail ? criterion : cellOf(row, 1);
    request.journalWord = nameDetail ? cellOf(row, 1) : cellOf(row, 6);
    // The word is read from cell 1 in a name detail and from cell 6 otherwise, and the total line
    // is recognised by whichever cell that is.
    if (sameText(request.journalWord, u"Totals:"))
        return std::nullopt;
    if (sameText(request.journalWord, u"Bank")) {
        const QString debit = cellOf(row, 4);
        request.amount = debit.isEmpty() ? cellOf(row, 5) : debit;
    }
    return request;
}

JournalKind journalForWord(const QString& journalWord)
{
    if (sameText(journalWord, u"Bank"))
        return JournalKind::Cash;
    if (sameText(journalWord, u"Sales"))
        return JournalKind::Sales;
    if (sameText(journalWord, u"Purchases"))
        return JournalKind::Purchases;
    if (sameText(journalWord, u"Cash"))
        return JournalKind::Retail;
    if (sameText(journalWord, u"Folios"))
        return JournalKind::Folios;
    // Unknown and empty words land here too, so the function has an answer for any text.
    return JournalKind::General;
}

namespace {

std::optional<int> findIn(const LedgerData& ledger, JournalKind kind, const EntryRequest& request)
{
    const std::vector<JournalRow>& rows = ledger.journal(kind).rows();
    for (size_t i = 0; i < rows.size(); ++i) {
        const JournalRow& row = rows[i];
        // All three texts must agree; one difference moves on to the next line.
        if (!sameText(row.cell(Col::Date), request.date) ||
            !sameText(row.cell(Col::Description), request.description) ||
            !sameText(row.cell(Col::Ref), request.reference))
            continue;
        // The request doesn't say which side its amount came from, so either cell may match.
        // Unlike the other texts, the amount is compared character for character: "100" does not
        // find "100.00".
        if (kind == JournalKind::Cash && row.cell(Col::Debit) != request.amount &&
            row.cell(Col::Credit) != request.amount)
            continue;
        // The general journal also takes every word without a journal of its own, so the word has
        // to be compared here. In the other journals it has already chosen the journal.
        if (kind == JournalKind::General && !sameText(row.cell(Col::Jnl), request.journalWord))
            continue;
        return static_cast<int>(i);
    }
    return std::nullopt;
}

} // namespace

std::optional<int> findPostedLine(const LedgerData& ledger, const EntryRequest& request)
{
    return findIn(ledger, journalForWord(request.journalWord), request);
}

std::optional<PostedLine> findPostedEntry(const LedgerData& ledger, const EntryRequest& request)
{
    const JournalKind kind = journalForWord(request.journalWord);
    // The word's own journal has precedence: a "Sales" row is looked for in the general journal
    // only after the sales journal has no match.
    if (const std::optional<int> row = findIn(ledger, kind, request))
        return PostedLine{kind, *row};
    // For a general word the search above was already the general one, so it isn't repeated.
    if (kind != JournalKind::General)
        if (const std::optional<int> row = findIn(ledger, JournalKind::General, request))
            return PostedLine{JournalKind::General, *row};
    return std::nullopt;
}

} // namespace vostan
