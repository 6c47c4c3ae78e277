/*
 * Formats, checks and completes the fields of a journal line without touching a window. A typed
 * amount is brought into its kept form first, and one that cannot be read passes through unchanged
 * so that the check can report it. The look-ups by description go through one index of the
 * journal, while titles are searched straight down the chart.
 */
#include "entry/LineAmounts.h"

#include "core/Numbers.h"
#include "core/Text.h"
#include "entry/ItemLineRules.h"
#include "sales/PriceListUpdate.h"

namespace vostan {

namespace {

// Whether a chart or journal text begins with the typed text, case ignored;
// a shorter text never does.
bool beginsWith(const QString& text, const QString& typed)
{
    // The size test settles longer typed text at once: "Rent" never begins with "Rental".
    return text.size() >= typed.size() && text.startsWith(typed, Qt::CaseInsensitive);
}

} // namespace

QString lineAmountText(const QString& typed)
{
    if (typed.isEmpty())
        return {};
    // Text that is no amount stays as typed, for the Add button to refuse.
    const std::optional<double> value = readTypedAmount(typed);
    return value ? formatMask(*value, u"#####0.00") : typed;
}

QString lineAmountProblem(const QString& debit, const QString& credit)
{
    return typedAmountsProblem(
        {{QStringLiteral("Debit"), debit}, {QStringLiteral("Credit"), credit}});
}

bool lineComplete(const QString& description, const QString& account, const QString& title,
                  const QString& debit, const QString& credit)
{
    return !description.isEmpty() && !account.isEmpty() && !title.isEmpty() &&
           (!debit.isEmpty() || !credit.isEmpty());
}

std::optional<QString> quantityDescription(const QString& description, const QString& credit,
                                           const QString& quantity, QString* refusal)
{
    const std::optional<double> typed = typedQuantity(quantity);
    if (!typed) {
        if (refusal)
            *refusal = unreadableQuantityMessage(quantity);
        return std::nullopt;
    }
    const double count = *typed;
    // Written as a negation so that a NaN, for which each comparison is false, is refused together
    // with zero and negative counts; the division below relies on it.
    if (!(count > 0)) {
        if (refusal)
            *refusal = QStringLiteral("The quantity must be more than zero.");
        return std::nullopt;
    }
    // An empty credit prices the item at 0.00. Description "Nails" with credit "10.00" and
    // quantity "4" gives 10 / 4, so the result is "Nails-4-2.50".
    const double amount = credit.isEmpty() ? 0.0 : readAmount(credit);
    return description + u'-' + formatMask(count, kPriceListQuantityMask) + u'-' +
           formatMask(amount / count, u"####0.00");
}

bool readsAsAccountNumber(const QString& text)
{
    return accountNumberValue(text) != 0;
}

int titleCompletion(const QList<ChartRow>& chart, const QString& typed)
{
    if (typed.isEmpty())
        return -1;
    for (qsizetype row = 0; row < chart.size(); ++row) {
        if (beginsWith(chart.at(row).title, typed))
            return static_cast<int>(row);
    }
    return -1;
}

QString capitalized(const QString& text)
{
    if (text.isEmpty())
        return text;
    return text.left(1).toUpper() + text.mid(1);
}

QStringList descriptionChoices(const JournalModel& general, const QString& typed)
{
    return descriptionIndex(general).payeesStartingWith(typed);
}

std::optional<PostedAccount> postedAccount(const JournalModel& general, const QString& description)
{
    if (description.isEmpty())
        return std::nullopt;
    // A negative row means that no posted row has this description; it must not reach row().
    const int row = descriptionIndex(general).lastRowOf(description);
    if (row < 0)
        return std::nullopt;
    const JournalRow& posted = general.row(row);
    return PostedAccount{posted.cell(Col::Acct), posted.cell(Col::Title)};
}

} // namespace vostan
