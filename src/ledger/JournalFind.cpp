/*
 * Searches journal rows for a text. findRow walks the rows and asks findMatches about each one;
 * findMatches picks the column from the field word and, for descriptions, lets descriptionRule
 * decide how much of the text counts. The start row is itself tested, so continuing after a hit
 * means passing the index after it.
 */
#include "ledger/JournalFind.h"

#include "core/Text.h"

namespace vostan {

namespace {

enum class DescriptionRule { Whole, BeforeHyphen, None };

DescriptionRule descriptionRule(QStringView visibleJournal)
{
    for (const char16_t* name : {u"Cash", u"General", u"PayJnl"})
        if (sameText(visibleJournal, name))
            return DescriptionRule::Whole;
    for (const char16_t* name : {u"Sales", u"Purchases", u"Retail", u"Folios"})
        if (sameText(visibleJournal, name))
            return DescriptionRule::BeforeHyphen;
    return DescriptionRule::None;
}

} // namespace

bool findMatches(const JournalRow& row, QStringView text, QStringView field,
                 QStringView visibleJournal)
{
    if (sameText(field, u"Description")) {
        const DescriptionRule rule = descriptionRule(visibleJournal);
        if (rule == DescriptionRule::None)
            return false;
        const QString description = row.cell(Col::Description);
        // This only views the characters of description, which therefore has to be a named local
        // that outlives the comparison.
        QStringView compared = description;
        // Without a hyphen indexOf gives -1, and left() then returns the whole view: "Smith-May"
        // is compared as "Smith", "Smith" as it stands.
        if (rule == DescriptionRule::BeforeHyphen)
            compared = compared.left(description.indexOf(u'-'));
        return sameText(compared, text);
    }
    if (sameText(field, u"Reference"))
        return sameText(row.cell(Col::Ref), text);
    if (sameText(field, u"JobMemo"))
        return sameText(row.cell(Col::JobNumber), text);
    return false;
}

int findRow(const std::vector<JournalRow>& rows, QStringView text, QStringView field,
            QStringView visibleJournal, int start)
{
    // A negative start is raised to 0 before the cast, which would otherwise make it a huge index
    // and end the search at once.
    for (size_t i = static_cast<size_t>(std::max(start, 0)); i < rows.size(); ++i)
        if (findMatches(rows[i], text, field, visibleJournal))
            return static_cast<int>(i);
    return -1;
}

QString notFoundMessage(const QString& text)
{
    return text + QStringLiteral(" was not found.");
}

QString noMoreFoundMessage(const QString& text)
{
    return QStringLiteral("No more transactions that match ") + text +
           QStringLiteral(" were found.");
}

} // namespace vostan
