/*
 * Collects the descriptions in one pass over the rows. The list's name picks a rule, the rule
 * filters rows by the class digit of their account, and a hash from case-folded text to list
 * position merges repeats. Sorting has to come last, because the hash holds positions in the
 * unsorted list.
 */
#include "ledger/JournalDescriptions.h"

#include "core/Text.h"
#include "ledger/JournalSorts.h"

#include <QHash>
#include <algorithm>

namespace vostan {

namespace {

enum class Rule { All, BelowIncome, IncomeAndUp, None };

Rule ruleFor(QStringView name)
{
    if (sameText(name, u"Cash") || sameText(name, u"General"))
        return Rule::All;
    if (sameText(name, u"Sales") || sameText(name, u"Purchases") || sameText(name, u"Folios"))
        return Rule::BelowIncome;
    if (sameText(name, u"Retail"))
        return Rule::IncomeAndUp;
    return Rule::None;
}

// The class as the sidebar reads it: the first character's digit, 0 for
// anything else.
int classDigit(QStringView account)
{
    // isDigit() also accepts digits of other scripts, hence the bound at '9': "4010" gives 4,
    // "A10" gives 0.
    if (account.isEmpty() || !account.front().isDigit() || account.front() > u'9')
        return 0;
    return account.front().unicode() - u'0';
}

} // namespace

QList<DescriptionEntry> journalDescriptions(const std::vector<JournalRow>& rows,
                                            QStringView listName)
{
    const Rule rule = ruleFor(listName);
    QList<DescriptionEntry> entries;
    if (rule == Rule::None)
        return entries;
    QHash<QString, qsizetype> byKey; // case-folded description -> entry
    for (const JournalRow& row : rows) {
        const QString account = row.cell(Col::Acct);
        const int cls = classDigit(account);
        // An account without a class digit counts as 0, so it passes BelowIncome and fails
        // IncomeAndUp.
        if ((rule == Rule::BelowIncome && cls >= 4) || (rule == Rule::IncomeAndUp && cls < 4))
            continue;
        QString description = row.cell(Col::Description);
        if (rule == Rule::IncomeAndUp) {
            const qsizetype hyphen = description.indexOf(u'-');
            // "Smith - May" becomes "Smith " with its space kept; a text that starts with the
            // hyphen becomes empty and is dropped below.
            if (hyphen >= 0)
                description.truncate(hyphen);
        }
        if (description.isEmpty())
            continue;
        const QString key = description.toCaseFolded();
        const auto found = byKey.constFind(key);
        if (found != byKey.constEnd()) {
            // Overwriting in place keeps the positions stored in byKey valid.
            entries[*found] = {description, account};
        } else {
            byKey.insert(key, entries.size());
            entries.append({description, account});
        }
    }
    std::sort(entries.begin(), entries.end(),
              [](const DescriptionEntry& a, const DescriptionEntry& b) {
                  return reportTextLess(a.description, b.description);
              });
    return entries;
}

} // namespace vostan
