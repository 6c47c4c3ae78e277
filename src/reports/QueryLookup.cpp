/*
 * Scans the open ledger to tell whether a typed text occurs in the chosen field and to list the
 * values that could complete it, and holds the rules for enabling the Query button. Nothing is
 * kept between calls or written to the ledger; without ledger data the check finds nothing and no
 * list is built. matchVerdict judges the queryText that a check yields, while rangeVerdict goes by
 * the typed text without looking it up.
 */
#include "reports/QueryLookup.h"

#include "core/Journal.h"
#include "core/Numbers.h"
#include "core/Text.h"

#include <algorithm>

namespace vostan {

namespace {

// Journals whose item lines carry the item description before a hyphen.
bool cutsDescriptions(JournalKind kind)
{
    // The check and the completion both cut by this rule, so a description offered from one of
    // these journals is found again when it is checked.
    return kind == JournalKind::Sales || kind == JournalKind::Purchases ||
           kind == JournalKind::Retail || kind == JournalKind::Folios;
}

// The comparison ignores case and the first spelling stays: after "Smith", a later "SMITH" adds
// nothing. Each call walks the whole list.
void appendDistinct(QStringList& list, const QString& text)
{
    if (text.isEmpty())
        return;
    for (const QString& entry : list)
        if (sameText(entry, text))
            return;
    list << text;
}

// Only a yes or no comes back, so scanning from the last row changes the cost, not the answer.
bool foundInColumn(const JournalModel& journal, int column, const QString& text)
{
    const std::vector<JournalRow>& rows = journal.rows();
    for (auto row = rows.rbegin(); row != rows.rend(); ++row)
        if (sameText(row->cell(column), text))
            return true;
    return false;
}

// These words pass the "Journal" check even when no row carries them. journalWordList spells the
// same five out in its own order, so a change here must be made there too.
const QStringList kFixedWords{QStringLiteral("Bank"), QStringLiteral("Sales"),
                              QStringLiteral("Cash"), QStringLiteral("Purchases"),
                              QStringLiteral("Folios")};

} // namespace

QString beforeHyphen(const QString& cell)
{
    // Only the first hyphen counts: "A-1-2" gives "A", and "-5" gives an empty text, which
    // appendDistinct then drops.
    const qsizetype hyphen = cell.indexOf(u'-');
    return hyphen < 0 ? cell : cell.left(hyphen);
}

bool beginsWithText(const QString& cell, const QString& prefix)
{
    // The size test keeps left() within the cell: "Sm" fits "smith", but "S" fails against "Sm".
    return cell.size() >= prefix.size() && sameText(QStringView(cell).left(prefix.size()), prefix);
}

MatchCheck checkMatchText(const QueryLedger& ledger, QueryChoice choice, const QString& text)
{
    MatchCheck result;
    if (!ledger.data)
        return result;
    const LedgerData& data = *ledger.data;
    switch (choice) {
    case QueryChoice::Description: {
        // PayJnl is read by row and cell number rather than as JournalRow objects, so it is
        // handled before the name is turned into a JournalKind.
        if (sameText(ledger.currentJournal, u"PayJnl")) {
            for (qsizetype row = data.PayJnl.size() - 1; row >= 0; --row) {
                // Rows too short to have a cell 1 are passed over before that cell is read.
                if (data.PayJnl.cellCount(row) > 1 &&
                    sameText(data.PayJnl.cellView(row, 1), text)) {
                    result.queryText = text;
                    break;
                }
            }
            break;
        }
        const std::optional<JournalKind> kind = journalFromName(ledger.currentJournal);
        if (!kind)
            break;
        const std::vector<JournalRow>& rows = data.journal(*kind).rows();
        for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
            const QString description = row->cell(Col::Description);
            // With the cut, "Smith-3 boxes" is found by "Smith" but not by the full description.
            if (sameText(cutsDescriptions(*kind) ? beforeHyphen(description) : description, text)) {
                result.queryText = text;
                break;
            }
        }
        break;
    }
    case QueryChoice::Account: {
        // A text with a non-zero value is compared with account numbers, any other text with
        // titles.
        const bool byNumber = plainValue(text) != 0;
        for (const ChartRow& account : data.Chart.AccountChart) {
            if (!byNumber && sameText(account.title, text)) {
                // The query matches account numbers, so a title found here is replaced by its
                // number, in the combo box as well; the first account with that title wins.
                result.queryText = account.account;
                result.comboText = account.account;
                break;
            }
            if (byNumber && sameText(account.account, text))
                result.queryText = account.account;
        }
        break;
    }
    case QueryChoice::Journal:
        for (const QString& word : kFixedWords)
            if (sameText(word, text))
                result.queryText = text;
        if (foundInColumn(data.journal(JournalKind::General), Col::Jnl, text))
            result.queryText = text;
        // The combo box gets the text back whether or not it was found; only queryText tells the
        // two apart.
        result.comboText = text;
        break;
    case QueryChoice::JobMemo:
        if (foundInColumn(data.journal(JournalKind::Cash), Col::JobNumber, text))
            result.queryText = text;
        if (foundInColumn(data.journal(JournalKind::Purchases), Col::JobNumber, text))
            result.queryText = text;
        break;
    case QueryChoice::None:
    case QueryChoice::AccountDetail:
        break;
    }
    return result;
}

bool matchVerdict(const QString& queryText, bool rangeOn, const QString& from, const QString& to)
{
    if (queryText.isEmpty())
        return false;
    return !rangeOn || (!from.isEmpty() && !to.isEmpty());
}

bool rangeVerdict(QueryChoice choice, const QString& matchText, bool rangeOn, const QString& from,
                  const QString& to)
{
    // Account Detail has no match text to wait for, so the choice alone is enough at this point.
    bool verdict = choice == QueryChoice::AccountDetail;
    if (choice != QueryChoice::None && choice != QueryChoice::AccountDetail && !matchText.isEmpty())
        verdict = true;
    // The range can only withdraw the verdict: "Smith" under Description passes, but not with the
    // range ticked and one date empty.
    if (verdict && rangeOn && (from.isEmpty() || to.isEmpty()))
        verdict = false;
    return verdict;
}

QStringList journalWordList(const LedgerData& data, const QString& nameChars)
{
    // These two stand in the list before the scan, so a general journal row reading "bank" adds no
    // second entry.
    QStringList words{QStringLiteral("Bank"), QStringLiteral("Sales")};
    for (const JournalRow& row : data.journal(JournalKind::General).rows()) {
        const QString word = row.cell(Col::Jnl);
        if (beginsWithText(word, nameChars))
            appendDistinct(words, word);
    }
    words << QStringLiteral("Purchases") << QStringLiteral("Cash") << QStringLiteral("Folios");
    return words;
}

std::optional<QStringList> completionRows(const QueryLedger& ledger, QueryChoice choice,
                                          const QString& nameChars)
{
    if (!ledger.data)
        return std::nullopt;
    const LedgerData& data = *ledger.data;
    QStringList rows;
    switch (choice) {
    case QueryChoice::Description: {
        // An unknown journal name leaves the loop unrun and yields an empty list, which differs
        // from nullopt: the caller does get a list, with no rows.
        const std::optional<JournalKind> kind = journalFromName(ledger.currentJournal);
        // The folio and payroll journals offer nothing.
        if (!kind || *kind == JournalKind::Folios)
            break;
        for (const JournalRow& row : data.journal(*kind).rows()) {
            const QString description = row.cell(Col::Description);
            // The prefix is tested on the whole description and the cut comes after, so "Smith-3"
            // and "Smith-12" together offer one "Smith".
            if (beginsWithText(description, nameChars))
                appendDistinct(rows,
                               cutsDescriptions(*kind) ? beforeHyphen(description) : description);
        }
        break;
    }
    case QueryChoice::Account:
        for (const ChartRow& account : data.Chart.AccountChart)
            if (beginsWithText(account.account, nameChars))
                appendDistinct(rows, account.title);
        break;
    case QueryChoice::Journal:
        // Every journal word is offered whatever has been typed.
        return journalWordList(data, QString());
    case QueryChoice::JobMemo:
        for (const JournalRow& row : data.journal(JournalKind::Cash).rows()) {
            const QString memo = row.cell(Col::JobNumber);
            if (beginsWithText(memo, nameChars))
                appendDistinct(rows, memo);
        }
        for (const JournalRow& row : data.journal(JournalKind::Purchases).rows()) {
            const QString job = row.cell(Col::JobNumber);
            if (beginsWithText(job, nameChars))
                appendDistinct(rows, beforeHyphen(job));
        }
        break;
    case QueryChoice::None:
    case QueryChoice::AccountDetail:
        return std::nullopt;
    }
    // The journal words have already returned above, so this sort cannot disturb their order.
    std::stable_sort(rows.begin(), rows.end(), [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    return rows;
}

QString capitaliseFirst(const QString& text)
{
    if (text.isEmpty())
        return text;
    // Only the first character changes: "smith Co" becomes "Smith Co". Upper-casing may lengthen
    // the text, as "ß" becomes "SS".
    return text.left(1).toUpper() + text.mid(1);
}

} // namespace vostan
