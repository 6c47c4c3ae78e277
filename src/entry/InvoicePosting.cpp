#include "entry/InvoicePosting.h"

#include "books/AmountCells.h"
#include "books/ChartModel.h"
#include "books/LedgerTransaction.h"
#include "entry/InvoiceTotals.h"
#include "entry/PostedTaxable.h"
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
    cells[Col::Date] = typedDateText(invoice.date).value_or(invoice.date);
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

constexpr QStringView kPostedAmountMask = u"########0.00";

// Writes a signed amount on its side: a positive one in the column given,
// a negative one, by its size, in the other.
void writeAmount(QStringList& cells, double amount, int usualColumn)
{
    const int other = usualColumn == Col::Debit ? Col::Credit : Col::Debit;
    cells[amount < 0 ? other : usualColumn] = formatMask(std::abs(amount), kPostedAmountMask);
}

// Takes every row pred accepts out of the journal, calling removed(row)
// before each goes; returns the index where the last one stood, or -1.
int removeMatching(BooksKey key, JournalModel& journal,
                   const std::function<bool(const JournalRow&)>& pred,
                   const std::function<void(const JournalRow&)>& removed)
{
    int where = -1;
    for (int i = 0; i < journal.rowCount();) {
        if (!pred(journal.row(i))) {
            ++i;
            continue;
        }
        if (removed)
            removed(journal.row(i));
        journal.removeRowAt(key, i);
        where = i;
    }
    return where;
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
        if (const double amount = readAmount(line.credit); amount < 0)
            writeAmount(cells, amount, Col::Credit);
        else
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
    auto add = [&](const QString& amountText, const QString& description, int accountField,
                   int usualColumn) -> std::optional<QStringList> {
        const double amount = readAmount(amountText);
        if (roundCents(amount) == 0)
            return std::nullopt;
        QStringList cells = salesCells(invoice);
        cells[Col::Description] = description;
        cells[Col::Acct] = field(invoiceAccts, accountField, u'\t');
        writeAmount(cells, amount, usualColumn);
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

bool entryBalances(const std::vector<JournalRow>& rows, double* difference)
{
    double debits = 0;
    double credits = 0;
    for (const JournalRow& row : rows) {
        debits += cellAmount(row.cell(Col::Debit));
        credits += cellAmount(row.cell(Col::Credit));
    }
    const double apart = roundCents(debits) - roundCents(credits);
    if (difference)
        *difference = apart;
    return roundCents(apart) == 0;
}

EntryPlacement placeEntry(BooksKey key, JournalModel& journal,
                          const std::function<bool(const JournalRow&)>& replaced,
                          std::vector<JournalRow> rows,
                          const std::function<void(const JournalRow&)>& removed,
                          const std::function<void(const JournalRow&)>& placed)
{
    const int where = replaced ? removeMatching(key, journal, replaced, removed) : -1;
    EntryPlacement placement;
    placement.appended = where < 0;
    int index = placement.appended ? journal.rowCount() : where;
    for (JournalRow& row : rows) {
        journal.insertRow(key, index, std::move(row));
        if (placed)
            placed(journal.row(index));
        ++index;
    }
    placement.end = index;
    return placement;
}

std::optional<PostingRefusal> unbalancedRefusal(const std::vector<JournalRow>& rows)
{
    double difference = 0;
    if (entryBalances(rows, &difference))
        return std::nullopt;
    return PostingRefusal{QStringLiteral("This entry does not balance."),
                          QStringLiteral("Its debits and credits differ by %1; nothing was posted.")
                              .arg(formatMask(std::abs(difference), u"#########0.00"))};
}

EntryPlacement placeEntry(LedgerTransaction& books, JournalKind kind,
                          const std::function<bool(const JournalRow&)>& replaced,
                          std::vector<JournalRow> rows,
                          const std::function<bool(const JournalRow&)>& inPriceList,
                          const std::function<bool(const JournalRow&)>& counted)
{
    const JournalModel& journal = books.data().journal(kind);
    int where = -1;
    if (replaced) {
        for (int i = 0; i < journal.rowCount();) {
            if (!replaced(journal.row(i))) {
                ++i;
                continue;
            }
            const JournalRow removed = books.removeRow(kind, i);
            if (inPriceList && inPriceList(removed))
                books.prices().deleteProduct(removed.cell(Col::Description),
                                             removed.cell(Col::Acct), removed.cell(Col::Jnl));
            where = i;
        }
    }
    EntryPlacement placement;
    placement.appended = where < 0;
    int index = placement.appended ? journal.rowCount() : where;
    for (JournalRow& row : rows) {
        books.insertRow(kind, index, std::move(row));
        const JournalRow& placed = journal.row(index);
        if (counted && counted(placed))
            books.prices().aProduct(placed.cell(Col::Description), placed.cell(Col::Acct),
                                    placed.cell(Col::Jnl));
        ++index;
    }
    placement.end = index;
    return placement;
}

QString chartTitleOf(const QList<ChartRow>& chart, const QString& account)
{
    QString title;
    for (const ChartRow& row : chart)
        if (sameText(row.account, account))
            title = row.title;
    return title;
}

std::optional<PostingRefusal> unreadableDateRefusal(const QString& field, const QString& typed)
{
    if (parseDate(typed))
        return std::nullopt;
    return PostingRefusal{unreadableDateMessage(field, typed), unreadableDateAdvice()};
}

std::optional<PostingRefusal> readDocumentDates(InvoiceDocument& document)
{
    InvoiceDocument read = document;
    if (std::optional<PostingRefusal> refusal =
            unreadableDateRefusal(QStringLiteral("Date"), read.date))
        return refusal;
    read.date = *typedDateText(read.date);
    // An invoice's lines carry no date of their own; a folio's items do,
    // and those an invoice billed are not posted again.
    for (InvoiceLine& line : read.lines) {
        if (line.date.isEmpty() || !line.invoiced.isEmpty())
            continue;
        if (std::optional<PostingRefusal> refusal =
                unreadableDateRefusal(QStringLiteral("item date"), line.date))
            return refusal;
        line.date = *typedDateText(line.date);
    }
    document = std::move(read);
    return std::nullopt;
}

DocumentPosted postInvoice(LedgerData& data, const InvoiceDocument& typed,
                           const DocumentReplacing& replacing)
{
    DocumentPosted posted;
    InvoiceDocument invoice = typed;
    if ((posted.refusal = readDocumentDates(invoice)))
        return posted;
    const QList<ChartRow> chart = data.chart().rows();
    const auto titleOf = [&chart](const QString& account) { return chartTitleOf(chart, account); };
    // The new rows are built and checked before anything is removed.
    std::vector<JournalRow> rows = invoiceItemRows(invoice);
    const size_t items = rows.size();
    for (JournalRow& row : invoiceSummaryRows(invoice, data.InvoiceAccts, titleOf))
        rows.push_back(std::move(row));
    posted.refusal = unbalancedRefusal(rows);
    if (posted.refusal)
        return posted;
    LedgerTransaction books(data);
    size_t placed = 0;
    posted.placement = placeEntry(
        books, JournalKind::Sales,
        [&](const JournalRow& row) {
            return (replacing.replacing && matches(row, replacing.oldDate, replacing.oldRef)) ||
                   (replacing.replacesOther && matches(row, invoice.date, invoice.reference));
        },
        std::move(rows), [](const JournalRow&) { return true; },
        [&](const JournalRow&) { return placed++ < items; });
    books.commit();
    posted.changed = books.changed();
    return posted;
}

DocumentPosted postFolio(LedgerData& data, const InvoiceDocument& typed,
                         const DocumentReplacing& replacing)
{
    DocumentPosted posted;
    InvoiceDocument folio = typed;
    if ((posted.refusal = readDocumentDates(folio)))
        return posted;
    const QList<ChartRow> chart = data.chart().rows();
    const auto titleOf = [&chart](const QString& account) { return chartTitleOf(chart, account); };
    std::vector<JournalRow> rows = folioRows(folio, data.InvoiceAccts, titleOf);
    posted.refusal = unbalancedRefusal(rows);
    if (posted.refusal)
        return posted;
    const auto numbered = [](const JournalRow& row, const QString& reference) {
        return sameText(row.cell(Col::Ref), reference);
    };
    // A done item reached the price list when it was posted.
    const auto done = [](const JournalRow& row) { return row.mark(); };
    LedgerTransaction books(data);
    posted.placement = placeEntry(
        books, JournalKind::Folios,
        [&](const JournalRow& row) {
            return (replacing.replacing && numbered(row, replacing.oldRef)) ||
                   (replacing.replacesOther && numbered(row, folio.reference));
        },
        std::move(rows), done, done);
    books.commit();
    posted.changed = books.changed();
    return posted;
}

namespace {

DocumentPosted deleteRows(LedgerData& data, JournalKind kind,
                          const std::function<bool(const JournalRow&)>& belongs,
                          const std::function<bool(const JournalRow&)>& inPriceList)
{
    DocumentPosted posted;
    const JournalModel& journal = data.journal(kind);
    LedgerTransaction books(data);
    const int before = journal.rowCount();
    placeEntry(books, kind, belongs, {}, inPriceList, {});
    posted.removed = before - journal.rowCount();
    books.commit();
    posted.changed = books.changed();
    return posted;
}

} // namespace

DocumentPosted deleteInvoice(LedgerData& data, const QString& date, const QString& reference)
{
    return deleteRows(
        data, JournalKind::Sales,
        [&](const JournalRow& row) { return matches(row, date, reference); },
        [](const JournalRow&) { return true; });
}

DocumentPosted deleteFolio(LedgerData& data, const QString& reference)
{
    return deleteRows(
        data, JournalKind::Folios,
        [&](const JournalRow& row) { return sameText(row.cell(Col::Ref), reference); },
        [](const JournalRow& row) { return row.mark(); });
}

QString nextDocumentNumber(const JournalModel& journal)
{
    const qint64 highest = highestReference(journal);
    return highest > 0 ? referenceAfter(highest) : QStringLiteral("1");
}

std::vector<JournalRow> folioRows(const InvoiceDocument& folio, const QString& invoiceAccts,
                                  const std::function<QString(const QString&)>& titleOf)
{
    constexpr int kStreet = 11;
    constexpr int kCity = 12;
    std::vector<JournalRow> rows;
    auto cellsDated = [&](const QString& date) {
        QStringList cells(listColumnCount(JournalKind::Folios));
        cells[Col::Date] = typedDateText(date).value_or(date);
        cells[Col::Ref] = folio.reference;
        cells[Col::Jnl] = QStringLiteral("Folios");
        if (const std::optional<QDate> day = parseDate(date))
            cells[Col::Seconds] = secondsText(*day);
        return cells;
    };
    // The totals of exactly the items posted here.
    TotalsInput posted;
    posted.folio = true;
    posted.discountPercent = folio.discountPercent;
    posted.taxRate = folio.taxRate;
    for (const InvoiceLine& line : folio.lines) {
        if (!line.invoiced.isEmpty())
            continue;
        posted.items.append({line.credit, line.taxable});
        QStringList cells = cellsDated(line.date);
        cells[Col::Description] =
            ItemDescription{line.description, line.qty, line.price}.toString();
        cells[Col::Acct] = line.account;
        if (const double amount = readAmount(line.credit); amount < 0)
            writeAmount(cells, amount, Col::Credit);
        else
            cells[Col::Credit] = line.credit;
        cells[Col::Title] = line.title;
        rows.emplace_back(cells, line.done);
    }
    const TotalsTexts totals = computeTotals(posted);
    auto summary = [&](const QString& description, int accountField) {
        QStringList cells = cellsDated(folio.date);
        cells[Col::Description] = description;
        cells[Col::Acct] = field(invoiceAccts, accountField, u'\t');
        cells[Col::Title] = titleOf ? titleOf(cells[Col::Acct]) : QString();
        return cells;
    };
    if (const double discount = readAmount(totals.salesDiscount); roundCents(discount) != 0) {
        QStringList cells = summary(QStringLiteral("Sales Discount-") + folio.discountPercent, 3);
        writeAmount(cells, discount, Col::Debit);
        rows.emplace_back(cells);
    }
    if (const double tax = readAmount(totals.salesTax); roundCents(tax) != 0) {
        QStringList cells = summary(folio.taxName + u'-' + folio.taxRate, 6);
        writeAmount(cells, tax, Col::Credit);
        cells[Col::TaxableSales] = totals.taxableSale;
        rows.emplace_back(cells);
    }
    QStringList balance = summary(folio.customer, 2);
    writeAmount(balance, readAmount(totals.balance), Col::Debit);
    balance[kStreet] = field(folio.address, 1, u'\r');
    balance[kCity] = field(folio.address, 2, u'\r');
    rows.emplace_back(balance);
    return rows;
}

int removePostedFolio(BooksKey key, JournalModel& journal, const QString& reference,
                      const std::function<void(const JournalRow&)>& removed)
{
    return removeMatching(
        key, journal,
        [&](const JournalRow& row) { return sameText(row.cell(Col::Ref), reference); }, removed);
}

namespace {

// A posted amount read back: an amount on the other side of its usual one
// is negative, in the parentheses the forms show.
QString signedAmount(const JournalRow& row, int usual)
{
    const int other = usual == Col::Debit ? Col::Credit : Col::Debit;
    if (!row.cell(usual).isEmpty() || row.cell(other).isEmpty())
        return row.cell(usual);
    return formatMask(-cellAmount(row, other), u"#####0.00;(#####0.00)");
}

bool onAccount(const JournalRow& row, const QString& invoiceAccts, int accountField)
{
    const QString account = field(invoiceAccts, accountField, u'\t');
    return !account.isEmpty() && sameText(row.cell(Col::Acct), account);
}

constexpr QStringView kDiscountWord = u"Sales Discount-";

// The header rows an invoice or folio posting writes, read back into doc;
// false for any other row.
bool readSummaryRow(const JournalRow& row, const QString& invoiceAccts, int street, int city,
                    InvoiceDocument& doc)
{
    const QString description = row.cell(Col::Description);
    if (onAccount(row, invoiceAccts, 3) &&
        description.startsWith(kDiscountWord, Qt::CaseInsensitive)) {
        doc.discountPercent = description.mid(kDiscountWord.size());
        doc.salesDiscount = signedAmount(row, Col::Debit);
        return true;
    }
    if (onAccount(row, invoiceAccts, 6)) {
        const NamedTaxRate rate = NamedTaxRate::parse(description);
        doc.taxName = rate.name;
        doc.taxRate = rate.rate;
        doc.salesTax = signedAmount(row, Col::Credit);
        doc.taxableSale = row.cell(Col::TaxableSales);
        return true;
    }
    if (onAccount(row, invoiceAccts, 1)) {
        doc.paid = signedAmount(row, Col::Debit);
        doc.customer = description;
        return true;
    }
    if (onAccount(row, invoiceAccts, 2)) {
        doc.balance = signedAmount(row, Col::Debit);
        doc.customer = description;
        if (!row.cell(street).isEmpty())
            doc.address = row.cell(street) + u'\r' + row.cell(city);
        return true;
    }
    return false;
}

InvoiceLine itemLine(const JournalRow& row)
{
    const ItemDescription item = ItemDescription::parse(row.cell(Col::Description));
    InvoiceLine line;
    line.qty = item.quantity;
    line.description = item.item;
    line.price = item.price;
    line.credit = signedAmount(row, Col::Credit);
    line.account = row.cell(Col::Acct);
    line.title = row.cell(Col::Title);
    return line;
}

} // namespace

InvoiceDocument postedInvoice(const JournalModel& sales, const QString& date,
                              const QString& reference, const QString& invoiceAccts)
{
    InvoiceDocument invoice;
    invoice.date = date;
    invoice.reference = reference;
    for (const JournalRow& row : sales.rows()) {
        if (!matches(row, date, reference))
            continue;
        if (readSummaryRow(row, invoiceAccts, SalesCol::Street, SalesCol::City, invoice))
            continue;
        InvoiceLine line = itemLine(row);
        line.folioDate = row.cell(SalesCol::FolioDate);
        invoice.job = row.cell(Col::JobNumber);
        invoice.lines.append(line);
    }
    return invoice;
}

InvoiceDocument postedFolio(const JournalModel& sales, const JournalModel& folios,
                            const QString& date, const QString& reference,
                            const QString& invoiceAccts)
{
    constexpr int kStreet = 11;
    constexpr int kCity = 12;
    InvoiceDocument folio;
    folio.date = date;
    folio.reference = reference;
    if (!reference.isEmpty()) {
        for (const JournalRow& row : sales.rows()) {
            if (!sameText(row.cell(Col::JobNumber), reference) ||
                row.cell(SalesCol::FolioDate).isEmpty())
                continue;
            InvoiceLine line = itemLine(row);
            line.date = row.cell(SalesCol::FolioDate);
            line.done = true;
            line.invoiced = row.cell(Col::Ref);
            folio.lines.append(line);
        }
    }
    for (const JournalRow& row : folios.rows()) {
        if (!sameText(row.cell(Col::Ref), reference))
            continue;
        if (readSummaryRow(row, invoiceAccts, kStreet, kCity, folio)) {
            if (onAccount(row, invoiceAccts, 2))
                folio.date = row.cell(Col::Date);
            continue;
        }
        InvoiceLine line = itemLine(row);
        line.date = row.cell(Col::Date);
        line.done = row.mark();
        folio.lines.append(line);
    }
    return folio;
}

namespace {

// Each line taxable as the entry was posted; `counted` lines make its
// totals, the others keep the chart's mark.
void markPostedTaxable(InvoiceDocument& doc, const QList<ChartRow>& chart, bool folio)
{
    TotalsInput input;
    input.discountPercent = doc.discountPercent;
    input.taxRate = doc.taxRate;
    input.paid = doc.paid;
    input.folio = folio;
    QList<qsizetype> counted;
    for (qsizetype i = 0; i < doc.lines.size(); ++i) {
        InvoiceLine& line = doc.lines[i];
        const int account = findAccount(chart, line.account);
        line.taxable = account >= 0 && chart.at(account).taxable;
        if (folio && !line.invoiced.isEmpty())
            continue;
        input.items.append({line.credit, line.taxable});
        counted.append(i);
    }
    const QVector<bool> marks =
        postedTaxableMarks(input, {!doc.salesTax.isEmpty(), doc.taxableSale, doc.salesTax});
    for (qsizetype i = 0; i < counted.size(); ++i)
        doc.lines[counted.at(i)].taxable = marks.at(i);
}

} // namespace

InvoiceDocument reopenedInvoice(LedgerData& data, const QString& date, const QString& reference)
{
    InvoiceDocument invoice =
        postedInvoice(data.journal(JournalKind::Sales), date, reference, data.InvoiceAccts);
    markPostedTaxable(invoice, data.chart().rows(), false);
    return invoice;
}

InvoiceDocument reopenedFolio(LedgerData& data, const QString& date, const QString& reference)
{
    InvoiceDocument folio =
        postedFolio(data.journal(JournalKind::Sales), data.journal(JournalKind::Folios), date,
                    reference, data.InvoiceAccts);
    markPostedTaxable(folio, data.chart().rows(), true);
    return folio;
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

int removePostedEntry(BooksKey key, JournalModel& journal, const QString& date,
                      const QString& reference,
                      const std::function<void(const JournalRow&)>& removed)
{
    return removeMatching(
        key, journal, [&](const JournalRow& row) { return matches(row, date, reference); },
        removed);
}

} // namespace vostan
