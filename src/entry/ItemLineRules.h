#pragma once
// The rules of the item line dialogs that need no window: the tidy forms of
// quantity and price, when the Add button may be pressed, which accounts a
// form accepts, the cells a line writes into the invoice, purchase, cash
// receipts and folio lists, and the quantity written into a description.
#include <QList>
#include <QString>
#include <optional>

namespace vostan {

// The form an item line dialog serves.  "Invoice", "Receipts" and
// "Purchase" name the three forms of the inventory entry dialog; any other
// text serves none.
enum class ItemForm { None, Invoice, Receipts, Purchase };
ItemForm itemFormNamed(const QString& theWindow);

// --- Tidy forms --------------------------------------------------------------

struct ItemLineFields {
    QString description;
    QString quantity;
    QString amount;
    QString account;
    QString title;
    QString date; // the folio dialog only
};

// A unit price and a quantity keep a third decimal.
constexpr int kPriceDecimals = 3;
constexpr int kQuantityDecimals = 3;

// A typed quantity read as every typed figure is (readTypedAmount, three
// decimals); blanks are 0, and text that is no number as a whole, or one
// beyond what the books hold, has no value.
std::optional<double> typedQuantity(const QString& typed);
// The message refusing a quantity that has no value.
QString unreadableQuantityMessage(const QString& typed);
// The quantity field once left: empty stays empty, a number its value in
// "#####0.0##" (blanks read as 0); text that is no number stays as typed.
QString tidyQuantity(const QString& typed);
// The price or amount field, read by readTypedAmount with three decimals:
// "#####0.00#"; empty stays empty, and text that is no amount stays as
// typed.
QString tidyPrice(const QString& typed);
// The price when a line is written: like tidyPrice, but empty (or blanks)
// gives 0.00.
QString tidyPriceForLine(const QString& typed);
// Why Add refuses a line whose quantity is no number or whose price or
// amount (captioned amountCaption) is no amount, or, when the amount is a
// unit price, whose quantity times price passes what the books hold; empty
// when the line can be written.
QString itemLineProblem(const ItemLineFields& typed, const QString& amountCaption,
                        bool unitPrice = true);

// --- The Add button ------------------------------------------------------------

// Inventory entry: description, amount, account and title filled, and for
// invoices and purchases the quantity as well.  Blanks count as filled.
bool inventoryLineComplete(const ItemLineFields& fields, ItemForm form);
// Folio item: date, description, account and title filled, and a quantity
// whenever a price is given.
bool folioItemComplete(const ItemLineFields& fields);

// --- Account rules ------------------------------------------------------------------

// Why a form refuses an account, as the two lines of the message; nullopt
// when it is accepted.  settings is the form's TAB-separated account
// settings (the invoice accounts for invoices and receipts, the purchase
// accounts for purchases): fields 1, 3, 4 and 5 are reserved, fields 2 and
// 6 always allowed; otherwise invoices and receipts take income (4) and
// liability (2) accounts, purchases cost (5) and expense (6) accounts.
struct AccountRefusal {
    QString text;
    QString detail;
};
std::optional<AccountRefusal> accountRefusal(ItemForm form, const QString& account,
                                             const QString& settings);

// --- Lines ----------------------------------------------------------------------------

// The extended amount of a line, "#####0.00;(#####0.00)".
QString extendedAmount(const QString& quantity, const QString& price);

// An invoice or purchase line from tidied fields: Qty, Description, Price,
// the extended amount, Acct, Title (columns 0 to 5).
QList<QString> inventoryLineCells(const ItemLineFields& tidied);

// The description of a cash receipts line: the description with the
// quantity ("####0.0#") and the unit price (amount / quantity, "####0.00",
// in double precision) when the quantity is above 0, the description alone
// otherwise and for a collection on the receivables account (field 2 of the
// invoice accounts).  The quantity and amount are the tidied texts, read as
// written, whatever the locale.
QString receiptsDescription(const ItemLineFields& tidied, const QString& invoiceAccounts);
// A cash receipts line: Description, Acct, Amount, Title (columns 0 to 3).
QList<QString> receiptsLineCells(const ItemLineFields& tidied, const QString& invoiceAccounts);

// A folio item: Date, Qty, Description, Price, Credit, Acct, Title
// (columns 0 to 6), the credit from the tidied quantity and price.
QList<QString> folioItemCells(const ItemLineFields& tidied);

// A cash receipts description opened for change: an item description with
// a unit price above 0 gives its description and quantity; anything else
// is the description as a whole, with no quantity.
struct DescriptionAndQuantity {
    QString description;
    QString quantity;
};
DescriptionAndQuantity splitReceiptsDescription(const QString& cell);

// The hours a stopped time clock gives a line, "###0.00".
QString clockHours(qint64 elapsedSeconds);

// The drag texts the item dialogs are filled from.
struct PriceListDrop {
    QString product;
    QString price;
    QString cost;
    QString incomeAccount;
    QString purchaseAccount;
};
// A price-list drag text ("fromPriceList" TAB product TAB price TAB cost TAB
// income account TAB purchase account); nullopt for any other drag.
std::optional<PriceListDrop> priceListDrop(const QString& dragText);

} // namespace vostan
