#include "entry/InvoicePosting.h"

#include "ledger/FormOpening.h"

#include "core/Dates.h"
#include "core/Numbers.h"
#include "core/Text.h"

#include <cmath>
#include <optional>

namespace vostan {

namespace {

QStringList salesCells(const InvoiceDocument& invoice)
{
    QStringList cells(listColumnCount(JournalKind::Sales));
    cells[Col::Date] = invoice.date;
    cells[Col::Ref] = invoice.reference;
    cells[Col::Jnl] = QStringLiteral("Sales");
    if (const std::optional<QDate> day = parseDate(invoice.date))
        cells[Col::Seconds] = secondsText(*day);
    return cells;
}

bool matches(const JournalRow& row, const QString& date, const QString& reference)
{
    return sameText(row.cell(Col::Date), date) && sameText(row.cell(Col::Ref), reference);
}

QString amountText(const QString& text)
{
    return formatMask(plainValue(text), u"########0.00");
}

} // namespace

std::vector<JournalRow> invoiceItemRows(const InvoiceDocument& invoice)
{
    std::vector<JournalRow> rows;
    rows.reserve(static_cast<size_t>(invoice.lines.size()));
    for (const InvoiceLine& line : invoice.lines) {
        QStringList cells = salesCells(invoice);
        cells[Col::Description] =
            ItemDescription{line.description, line.qty, line.price}.toString();
        cells[Col::Acct] = line.account;
        cells[Col::Credit] = line.credit;
        cells[Col::Title] = line.title;
        cells[Col::JobNumber] = invoice.job;
        cells[SalesCol::FolioDate] = line.folioDate;
        rows.emplace_back(cells);
    }
    return rows;
}

std::vector<JournalRow> invoiceSummaryRows(const InvoiceDocument& invoice,
                                           const QString& invoiceAccts,
                                           const std::function<QString(const QString&)>& titleOf)
{
    std::vector<JournalRow> rows;
    auto add = [&](const QString& amount, const QString& description, int accountField,
                   int amountColumn) -> std::optional<QStringList> {
        if (plainValue(amount) <= 0)
            return std::nullopt;
        QStringList cells = salesCells(invoice);
        cells[Col::Description] = description;
        cells[Col::Acct] = field(invoiceAccts, accountField, u'\t');
        cells[amountColumn] = amountText(amount);
        cells[Col::Title] = titleOf ? titleOf(cells[Col::Acct]) : QString();
        return cells;
    };
    if (std::optional<QStringList> c =
            add(invoice.salesDiscount, QStringLiteral("Sales Discount-") + invoice.discountPercent,
                3, Col::Debit))
        rows.emplace_back(*c);
    if (std::optional<QStringList> c =
            add(invoice.salesTax, invoice.taxName + u'-' + invoice.taxRate, 6, Col::Credit)) {
        (*c)[Col::TaxableSales] = invoice.taxableSale;
        rows.emplace_back(*c);
    }
    if (std::optional<QStringList> c = add(invoice.paid, invoice.customer, 1, Col::Debit))
        rows.emplace_back(*c);
    if (std::optional<QStringList> c = add(invoice.balance, invoice.customer, 2, Col::Debit)) {
        (*c)[SalesCol::Street] = field(invoice.address, 1, u'\r');
        (*c)[SalesCol::City] = field(invoice.address, 2, u'\r');
        rows.emplace_back(*c);
    }
    return rows;
}

QString nextDocumentNumber(const JournalModel& journal)
{
    const double highest = highestReference(journal);
    return highest > 0 ? nextAfter(highest) : QStringLiteral("1");
}

std::vector<JournalRow> folioRows(const InvoiceDocument& folio, const QString& invoiceAccts,
                                  const std::function<QString(const QString&)>& titleOf)
{
    constexpr int kStreet = 11;
    constexpr int kCity = 12;
    std::vector<JournalRow> rows;
    auto cellsDated = [&](const QString& date) {
        QStringList cells(listColumnCount(JournalKind::Folios));
        cells[Col::Date] = date;
        cells[Col::Ref] = folio.reference;
        cells[Col::Jnl] = QStringLiteral("Folios");
        if (const std::optional<QDate> day = parseDate(date))
            cells[Col::Seconds] = secondsText(*day);
        return cells;
    };
    for (const InvoiceLine& line : folio.lines) {
        if (!line.invoiced.isEmpty())
            continue;
        QStringList cells = cellsDated(line.date);
        cells[Col::Description] =
            ItemDescription{line.description, line.qty, line.price}.toString();
        cells[Col::Acct] = line.account;
        cells[Col::Credit] = line.credit;
        cells[Col::Title] = line.title;
        rows.emplace_back(cells, line.done);
    }
    auto summary = [&](const QString& description, int accountField, int amountColumn,
                       double amount) {
        QStringList cells = cellsDated(folio.date);
        cells[Col::Description] = description;
        cells[Col::Acct] = field(invoiceAccts, accountField, u'\t');
        cells[amountColumn] = formatMask(amount, u"########0.00");
        cells[Col::Title] = titleOf ? titleOf(cells[Col::Acct]) : QString();
        return cells;
    };
    if (const double discount = plainValue(folio.salesDiscount); discount > 0)
        rows.emplace_back(summary(QStringLiteral("Sales Discount-") + folio.discountPercent, 3,
                                  Col::Debit, discount));
    if (const double tax = plainValue(folio.salesTax); tax > 0) {
        QStringList cells = summary(folio.taxName + u'-' + folio.taxRate, 6, Col::Credit, tax);
        cells[Col::TaxableSales] = folio.taxableSale;
        rows.emplace_back(cells);
    }
    const bool credit = folio.balance.startsWith(u'(');
    const double balance = credit ? plainValue(QString(folio.balance).remove(u'(').remove(u')'))
                                  : plainValue(folio.balance);
    if (balance > 0) {
        QStringList cells = summary(folio.customer, 2, credit ? Col::Credit : Col::Debit, balance);
        cells[kStreet] = field(folio.address, 1, u'\r');
        cells[kCity] = field(folio.address, 2, u'\r');
        rows.emplace_back(cells);
    }
    return rows;
}

int removePostedFolio(JournalModel& journal, const QString& reference,
                      const std::function<void(const JournalRow&)>& removed)
{
    int where = -1;
    for (int i = 0; i < journal.rowCount();) {
        if (!sameText(journal.row(i).cell(Col::Ref), reference)) {
            ++i;
            continue;
        }
        if (removed)
            removed(journal.row(i));
        journal.removeRowAt(i);
        where = i;
    }
    return where;
}

QString lastMailingAddress(const JournalModel& journal, const QString& customer, int street,
                           int city, int required)
{
    for (int i = journal.rowCount() - 1; i >= 0; --i) {
        const JournalRow& row = journal.row(i);
        if (sameText(row.cell(Col::Description), customer) && !row.cell(required).isEmpty())
            return row.cell(street) + u'\r' + row.cell(city);
    }
    return QString();
}

bool hasPostedEntry(const JournalModel& journal, const QString& date, const QString& reference)
{
    for (const JournalRow& row : journal.rows())
        if (matches(row, date, reference))
            return true;
    return false;
}

int removePostedEntry(JournalModel& journal, const QString& date, const QString& reference,
                      const std::function<void(const JournalRow&)>& removed)
{
    int where = -1;
    for (int i = 0; i < journal.rowCount();) {
        if (!matches(journal.row(i), date, reference)) {
            ++i;
            continue;
        }
        if (removed)
            removed(journal.row(i));
        journal.removeRowAt(i);
        where = i;
    }
    return where;
}

} // namespace vostan
