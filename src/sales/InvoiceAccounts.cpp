/*
 * Turns the invoice accounts setup into a tab-separated record and back, and compares its account
 * numbers with the chart. Reading starts from the built-in defaults and lays the record over them,
 * so a form always has a number and a title in each slot. Titles are not part of the record; they
 * are looked up in the chart on reading. The functions keep no state and leave both the chart and
 * the books unchanged.
 */
#include "sales/InvoiceAccounts.h"

#include "books/ChartRows.h"
#include "core/Text.h"

namespace vostan {

// The order is binding: a slot's index gives its place in the record, and the InvAccts window uses
// fixed indexes, such as 0 for cash on hand and 5 for the tax account.
const std::array<InvoiceAccountSlot, kInvoiceAccountCount> kInvoiceAccountSlots{{
    {"PettyCash", "PettyCashLabel", "102", "Cash on Hand"},
    {"Receivables", "ReceivablesLabel", "110", "Accounts Receivable"},
    {"SalesDiscounts", "DiscountsLabel", "410", "Sales Discounts"},
    {"ShortOver", "ShortOverLbl", "609", "Short (Over)"},
    {"Refunds", "RefundsLabel", "411", "Sales Refunds"},
    {"SalesTax", "SalesTaxLbl", "220", "Sales Tax Payable"},
}};

QString taxAccountCaption(bool vat)
{
    return vat ? QStringLiteral("VAT Tax Payable") : QStringLiteral("Sales Tax Payable");
}

InvoiceAccountsForm defaultInvoiceAccountsForm()
{
    InvoiceAccountsForm form;
    for (int i = 0; i < kInvoiceAccountCount; ++i) {
        form.accounts[i] = QString::fromLatin1(kInvoiceAccountSlots[i].number);
        form.titles[i] = QString::fromLatin1(kInvoiceAccountSlots[i].title);
    }
    return form;
}

InvoiceAccountsForm invoiceAccountsForm(const QString& record, const QList<ChartRow>& chart)
{
    InvoiceAccountsForm form = defaultInvoiceAccountsForm();
    if (record.isEmpty())
        return form;
    for (int i = 0; i < kInvoiceAccountCount; ++i) {
        // Slot i is field i + 1. An empty field keeps the default number and title, so an account
        // stored blank comes back as, say, 102.
        const QString account = field(record, i + 1, kTab);
        if (account.isEmpty())
            continue;
        form.accounts[i] = account;
        form.titles[i] = accountTitle(chart, account, form.titles[i]);
    }
    const QString rate = field(record, 7, kTab);
    if (!rate.isEmpty())
        form.rate = rate;
    // Any other text, "VAToff" included, reads as off.
    form.vat = sameText(field(record, 8, kTab), u"VATon");
    form.folioDates = sameText(field(record, 9, kTab), u"useFolioDates");
    return form;
}

QString invoiceAccountsRecord(const InvoiceAccountsForm& form)
{
    // Fields 1 to 6 are the accounts, 7 the rate, 8 the VAT word and 9 the folio word. An empty
    // rate still takes its place; the InvAccts window reads field 7 by position.
    QStringList fields(form.accounts.begin(), form.accounts.end());
    fields << form.rate << (form.vat ? QStringLiteral("VATon") : QStringLiteral("VAToff"))
           << (form.folioDates ? QStringLiteral("useFolioDates") : QStringLiteral("noFolioDates"));
    return fields.join(kTab);
}

QString accountTitle(const QList<ChartRow>& chart, const QString& number, const QString& fallback)
{
    const int row = findAccount(chart, number);
    return row < 0 ? fallback : chart.at(row).title;
}

std::optional<QString> titleToOffer(const QList<ChartRow>& chart, const QString& number,
                                    const QString& label)
{
    // The label doubles as the fallback, so an account missing from the chart compares equal and
    // nothing is offered. If 102 is "Petty Cash" in the chart and the label says "Cash on Hand",
    // "Petty Cash" is returned.
    const QString title = accountTitle(chart, number, label);
    if (sameText(title, label))
        return std::nullopt;
    return title;
}

ChartCheck checkAccount(const QList<ChartRow>& chart, const QString& number, const QString& title)
{
    if (number.isEmpty())
        return {ChartMatch::NoNumber, {}};
    const int row = findAccount(chart, number);
    if (row < 0)
        return {ChartMatch::Missing, {}};
    const QString& chartTitle = chart.at(row).title;
    // The chart's title is returned for a matching title as well, so it is empty only for a
    // missing number or account, or when the chart's own title is.
    return {sameText(chartTitle, title) ? ChartMatch::SameTitle : ChartMatch::OtherTitle,
            chartTitle};
}

QString chartQuestionHeadline()
{
    return QStringLiteral("This account is already in the chart.");
}

QString chartQuestionDetail(const QString& chartTitle, const QString& title)
{
    return QStringLiteral("Use ") + chartTitle + QStringLiteral(" for ") + title + u'?';
}

QString fieldQuestionHeadline()
{
    // One question, one text: leaving a field and OK ask it alike.
    return chartQuestionHeadline();
}

QString fieldQuestionDetail(const QString& chartTitle, const QString& label)
{
    return QStringLiteral("Do you wish to use ") + chartTitle + QStringLiteral(" for ") + label +
           u'?';
}

QString setupCancelledMessage()
{
    return QStringLiteral("Invoice accounts setup was cancelled.");
}

} // namespace vostan
