#pragma once
// The `InvoiceAccounts` record and the rules of the Invoice Accounts window
// as plain logic: the six reserved accounts with their defaults, the record's
// nine TAB-separated fields, the titles the window shows, and how an account
// compares with the chart of accounts.
#include "books/LedgerData.h"

#include <QString>
#include <array>
#include <optional>

namespace vostan {

constexpr int kInvoiceAccountCount = 6;

// One reserved account: its entry field, its title label, the number and
// title it shows when the record holds none.
struct InvoiceAccountSlot {
    const char* field;
    const char* label;
    const char* number;
    const char* title;
};
// In record order: cash on hand, accounts receivable, sales discounts,
// short (over), sales refunds, sales tax payable.
extern const std::array<InvoiceAccountSlot, kInvoiceAccountCount> kInvoiceAccountSlots;

// The tax account's title under the VAT option and without it.
QString taxAccountCaption(bool vat);

// What the window shows and OK stores.
struct InvoiceAccountsForm {
    std::array<QString, kInvoiceAccountCount> accounts;
    std::array<QString, kInvoiceAccountCount> titles;
    QString rate; // field 7, passed through unchanged
    bool vat = false;
    bool folioDates = false;

    bool operator==(const InvoiceAccountsForm&) const = default;
};

// The window as laid out: the default numbers and titles, no rate, neither
// option ticked.
InvoiceAccountsForm defaultInvoiceAccountsForm();

// The window opened on a stored record: each non-empty account with the
// chart's title of it (the slot's title when the chart lacks it), the rate,
// "VATon" and "useFolioDates" (ignoring case) ticking their boxes.  An empty
// record, or an empty field, leaves the layout's values.
InvoiceAccountsForm invoiceAccountsForm(const QString& record, const QList<ChartRow>& chart);

// The nine-field record: the six accounts, the rate, "VATon"/"VAToff",
// "useFolioDates"/"noFolioDates".
QString invoiceAccountsRecord(const InvoiceAccountsForm& form);

// `getAccountTitle`: the title of the first chart row whose number equals
// `number` ignoring case, else the fallback.  An empty number matches only a
// row without a number.
QString accountTitle(const QList<ChartRow>& chart, const QString& number, const QString& fallback);

// The question a field's focus loss asks: the chart's title for the field's
// number when it differs (ignoring case) from the label's words; nothing when
// they agree or the chart lacks the number.
std::optional<QString> titleToOffer(const QList<ChartRow>& chart, const QString& number,
                                    const QString& label);

// OK's check of one account against the chart.
enum class ChartMatch {
    SameTitle,  // in the chart under the label's words
    OtherTitle, // in the chart under another title: OK asks
    Missing,    // not in the chart: OK adds it under the label's words
    NoNumber,   // an empty field: stored empty, the chart is not touched
};
struct ChartCheck {
    ChartMatch match = ChartMatch::Missing;
    QString chartTitle;
};
ChartCheck checkAccount(const QList<ChartRow>& chart, const QString& number, const QString& title);

// The question OK asks for an account the chart holds under another title.
QString chartQuestionHeadline();
QString chartQuestionDetail(const QString& chartTitle, const QString& title);
// The question a field's focus loss asks.
QString fieldQuestionHeadline();
QString fieldQuestionDetail(const QString& chartTitle, const QString& label);
// The notice after a cancelled setup.
QString setupCancelledMessage();

} // namespace vostan
