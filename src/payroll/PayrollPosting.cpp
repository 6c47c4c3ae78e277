/*
 * Checks, writes and removes pay entries, and builds the month's general entry out of the payroll
 * journal. Entering, replacing and deleting run their checks before a LedgerTransaction is opened,
 * so a refusal leaves the books untouched. A pay entry stands in two journals, as a payroll row
 * and as a paycheck in the bank journal, and the two are matched only by reference and employee;
 * code that rewrites either text must look up by the old one. payrollMonthEntry writes nothing: it
 * joins monthTotals and employerWages into lines for the caller to show.
 */
#include "payroll/PayrollPosting.h"

#include "books/AmountCells.h"
#include "books/ChartModel.h"
#include "books/LedgerTransaction.h"
#include "core/Dates.h"
#include "core/Numbers.h"
#include "core/Text.h"
#include "payroll/Employees.h"
#include "payroll/FixedPoint.h"
#include "sales/InvoiceAccounts.h"

#include <QHash>
#include <cmath>

namespace vostan {

// The duplicate scan runs first but has the lowest rank: the chain below overwrites its message,
// so a row that is both a duplicate and without a pay period end reports the missing end. The
// duplicate message survives only when every later check passes.
QString payEntryProblem(const PayrollRows& payJnl, const QStringList& row, int except)
{
    QString message;
    const QString reference = row.value(2);
    for (qsizetype i = 0; i < payJnl.size(); ++i)
        if (i != except && sameText(payJnl.cellView(i, 2), reference)) {
            message = PayPostMessage::Duplicate;
            break;
        }
    if (row.value(1).isEmpty())
        message = PayPostMessage::NoEmployee;
    else if (reference.isEmpty())
        message = PayPostMessage::NoReference;
    else if (row.value(12).isEmpty())
        message = PayPostMessage::NoPayEnd;
    else if (!parseDate(row.value(0)))
        message = PayPostMessage::badDate();
    else if (!parseDate(row.value(12)))
        message = PayPostMessage::badPayEnd();
    return message;
}

QString payReplaceProblem(const PayrollRows& payJnl, const QStringList& row, int loaded)
{
    const QString reference = row.value(2);
    // The scan is skipped while the reference is unchanged, so an entry whose reference already
    // stands twice in the journal can still be replaced. `loaded` must be the entry's present row,
    // as its stored reference is the one compared.
    if (!sameText(reference, payJnl.value(loaded).value(2)))
        for (qsizetype i = 0; i < payJnl.size(); ++i)
            if (i != loaded && sameText(payJnl.cellView(i, 2), reference))
                return PayPostMessage::Duplicate;
    if (!parseDate(row.value(0)))
        return PayPostMessage::badDate();
    // An empty pay period end passes here, while payEntryProblem refuses it for a new entry.
    if (!row.value(12).isEmpty() && !parseDate(row.value(12)))
        return PayPostMessage::badPayEnd();
    return QString();
}

QStringList payRowAsShown(QStringList row)
{
    // Only the pay date and the pay period end are rewritten; a row too short to hold cell 12
    // keeps its length.
    for (int column : {0, 12})
        if (column < row.size())
            if (const std::optional<QString> shown = typedDateText(row.at(column)))
                row[column] = *shown;
    return row;
}

QStringList paycheckCells(const QStringList& payRow, const QString& netAcct,
                          const QString& netTitle)
{
    // Cells 5 and 9 to 12 stay empty for a new paycheck. replacePayEntry copies just the filled
    // columns, so a column filled here must be added to its list too.
    QStringList cells(13);
    cells[0] = payRow.value(0);
    cells[1] = payRow.value(1);
    cells[2] = payRow.value(2);
    cells[3] = netAcct;
    cells[4] = payRow.value(11);
    cells[6] = QStringLiteral("Bank");
    cells[7] = netTitle;
    // A date that does not read leaves the seconds key empty.
    if (const std::optional<QDate> date = parseDate(cells[0]))
        cells[8] = secondsText(*date);
    return cells;
}

QString nextReference(const QString& reference)
{
    return referenceAfter(referenceNumber(reference));
}

int findLoadedPayRow(const PayrollRows& payJnl, const LoadedPayKey& key)
{
    // Searched from the end, so that of several matching rows the last one is taken. The date is
    // compared as exact text: the key must carry the date as the journal stores it, not another
    // spelling of the same day.
    for (qsizetype i = payJnl.size() - 1; i >= 0; --i) {
        const PayrollRows::Cells row = payJnl.cellsOf(i);
        if (sameText(row.value(2), key.reference) && sameText(row.value(1), key.employee) &&
            row.value(0) == key.date)
            return static_cast<int>(i);
    }
    return -1;
}

int findLoadedPaycheck(const std::vector<JournalRow>& bank, const LoadedPayKey& key)
{
    // The date takes no part here, so two paychecks with one reference and employee resolve to the
    // later row even when their dates differ.
    for (int i = static_cast<int>(bank.size()) - 1; i >= 0; --i) {
        const JournalRow& row = bank.at(static_cast<size_t>(i));
        if (sameText(row.cell(Col::Ref), key.reference) &&
            sameText(row.cell(Col::Description), key.employee))
            return i;
    }
    return -1;
}

// --- Postings over the ledger ------------------------------------------------

PayPosted enterPayEntry(LedgerData& data, const QStringList& typed, const QString& netAcct,
                        const QString& netTitle)
{
    PayPosted posted;
    if (const QString problem = payEntryProblem(data.PayJnl, typed, -1); !problem.isEmpty()) {
        posted.refusal = PayPostMessage::Incomplete;
        posted.detail = problem;
        return posted;
    }
    // Both journals are written from this one converted row, so the payroll row and its paycheck
    // carry the same date text.
    const QStringList row = payRowAsShown(typed);
    LedgerTransaction books(data);
    books.appendPayRow(row);
    books.appendRow(JournalKind::Cash, JournalRow(paycheckCells(row, netAcct, netTitle)));
    books.commit();
    // Read after the commit, when the appended row is the last one: a journal that had 40 rows
    // gives 40.
    posted.payRow = static_cast<int>(data.PayJnl.size()) - 1;
    posted.bankChanged = true;
    posted.changed = books.changed();
    return posted;
}

PayPosted replacePayEntry(LedgerData& data, const LoadedPayKey& loaded, const QStringList& typed,
                          const QString& netAcct, const QString& netTitle)
{
    PayPosted posted;
    // The row is found again by its key, as an index kept since loading could now point at another
    // entry.
    const int payRow = findLoadedPayRow(data.PayJnl, loaded);
    if (payRow < 0) {
        posted.refusal = PayPostMessage::EntryGone;
        posted.detail = QStringLiteral("Nothing was replaced.");
        return posted;
    }
    // A changed reference must not be another entry's.
    if (const QString problem = payReplaceProblem(data.PayJnl, typed, payRow); !problem.isEmpty()) {
        posted.refusal = PayPostMessage::Incomplete;
        posted.detail = problem;
        return posted;
    }
    const QStringList row = payRowAsShown(typed);
    LedgerTransaction books(data);
    QStringList cells = data.PayJnl.at(payRow);
    // A stored row may be shorter than 26 cells; it is padded first so that the assignments below
    // stay in range. Cells past the 26th, if there are some, are kept.
    while (cells.size() < kPayrollCells)
        cells.append(QString());
    for (int column = 0; column < kPayrollCells; ++column)
        cells[column] = row.value(column);
    books.replacePayRow(payRow, cells);
    // The search uses the loaded key and not the typed row, because the paycheck still carries the
    // old reference and employee.
    const int bankRow = findLoadedPaycheck(data.journal(JournalKind::Cash).rows(), loaded);
    if (bankRow >= 0) {
        const QStringList paycheck = paycheckCells(row, netAcct, netTitle);
        const JournalModel& bank = data.journal(JournalKind::Cash);
        // Columns 5 and 9 onward are left out, so what the bank row holds there outlives the
        // replacement; cells that already agree are not written.
        for (int column : {0, 1, 2, 3, 4, 6, 7, 8})
            if (bank.cell(bankRow, column) != paycheck.at(column))
                books.setCell(JournalKind::Cash, bankRow, column, paycheck.at(column));
        posted.bankChanged = true;
    }
    books.commit();
    posted.payRow = payRow;
    posted.changed = books.changed();
    return posted;
}

// Changes nothing, so it can be asked before the user confirms. A paycheck that is missing from
// the bank journal is no obstacle: only one that is found and marked stops the deletion.
PayPosted payDeleteRefusal(const LedgerData& data, const LoadedPayKey& loaded)
{
    PayPosted refused;
    if (findLoadedPayRow(data.PayJnl, loaded) < 0) {
        refused.refusal = PayPostMessage::EntryGone;
        refused.detail = QStringLiteral("Nothing was deleted.");
        return refused;
    }
    const JournalModel& bank = data.journal(JournalKind::Cash);
    const int bankRow = findLoadedPaycheck(bank.rows(), loaded);
    if (bankRow >= 0 && bank.row(bankRow).mark()) {
        refused.refusal = QStringLiteral("This paycheck has been cleared.");
        refused.detail = QStringLiteral("A reconciled paycheck cannot be deleted.");
    }
    return refused;
}

PayPosted deletePayEntry(LedgerData& data, const LoadedPayKey& loaded)
{
    PayPosted posted = payDeleteRefusal(data, loaded);
    if (!posted.refusal.isEmpty())
        return posted;
    // Both row numbers are taken before either row is removed. The refusal check above has already
    // proved that the payroll row exists, while the bank row may still be -1.
    const int payRow = findLoadedPayRow(data.PayJnl, loaded);
    const int bankRow = findLoadedPaycheck(data.journal(JournalKind::Cash).rows(), loaded);
    LedgerTransaction books(data);
    books.removePayRow(payRow);
    if (bankRow >= 0) {
        books.removeRow(JournalKind::Cash, bankRow);
        posted.bankChanged = true;
    }
    books.commit();
    posted.payRow = payRow;
    posted.changed = books.changed();
    return posted;
}

QList<int> renameEmployeeRows(LedgerData& data, const QString& oldName, const QString& newName)
{
    QList<int> renamed;
    // Gathered while the payroll rows still carry the old name; once they are renamed, the old
    // name would no longer lead to these references.
    const QStringList references = paycheckReferences(data.PayJnl, oldName);
    const JournalModel& bank = data.journal(JournalKind::Cash);
    LedgerTransaction books(data);
    for (int row = 0; row < bank.rowCount(); ++row)
        if (sameText(bank.cell(row, Col::Description), oldName) &&
            references.contains(bank.cell(row, Col::Ref), Qt::CaseInsensitive))
            books.setCell(JournalKind::Cash, row, Col::Description, newName);
    // Row numbers stay valid throughout, as renaming only sets cells and neither adds nor removes
    // rows.
    for (int row = 0; row < data.PayJnl.size(); ++row) {
        if (!sameText(data.PayJnl.cellView(row, 1), oldName))
            continue;
        books.setPayCell(row, 1, newName);
        renamed.append(row);
    }
    books.commit();
    return renamed;
}

// --- Post Month ------------------------------------------------------------

namespace {

const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                               "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Amounts in ten-thousandths, as the month's wages and rates are kept.
qint64 units(double value)
{
    return Currency::fromDouble(value).units;
}
double fromUnits(qint64 value)
{
    return Currency{value}.toDouble();
}
// For 1000 times 0.062 the units are 10000000 and 620; their product over 10000 is 620000, which
// is 62. The cast makes the multiplication run in double, so large amounts cannot overflow a
// 64-bit integer.
double product(double a, double b)
{
    // Two four-decimal amounts multiplied, kept to four decimals.
    return fromUnits(std::llround(static_cast<double>(units(a)) * units(b) / 10000.0));
}

} // namespace

int monthNumber(const QString& abbreviation)
{
    for (int m = 0; m < 12; ++m)
        if (sameText(abbreviation, QString::fromLatin1(kMonths[m])))
            return m + 1;
    return 0;
}

QDate monthEnd(int month, int year)
{
    // February 2024 starts on the 1st and has 29 days, so 28 days are added. A month outside 1 to
    // 12, such as the 0 of monthNumber, gives an invalid date.
    const QDate first(year, month, 1);
    return first.addDays(first.daysInMonth() - 1);
}

int postingYear(int selectedYear, const QString& selectedRowDate, const QDate& today)
{
    if (selectedYear > 0)
        return selectedYear;
    // A selected row whose date does not read falls through to today's year.
    if (!selectedRowDate.isNull())
        if (const std::optional<QDate> date = parseDate(selectedRowDate))
            return date->year();
    return today.year();
}

MonthTotals monthTotals(const PayrollRows& payJnl, int month, int year)
{
    MonthTotals t;
    DateTexts dates;
    for (qsizetype rowAt = 0; rowAt < payJnl.size(); ++rowAt) {
        const PayrollRows::Cells row = payJnl.cellsOf(rowAt);
        const std::optional<QDate> date = dates.day(row.value(0));
        // A row whose date does not read belongs to no month and is left out of the totals without
        // a message.
        if (!date || date->month() != month || date->year() != year)
            continue;
        t.Gross += cellAmount(row.value(4));
        t.Federal += cellAmount(row.value(5));
        t.FICA += cellAmount(row.value(6));
        t.State += cellAmount(row.value(7));
        t.Benefits += cellAmount(row.value(8));
        t.Advances += cellAmount(row.value(9));
        t.EIC += cellAmount(row.value(10));
        t.Net += cellAmount(row.value(11));
        t.ExemptPay += cellAmount(row.value(24));
    }
    return t;
}

// One pass over the year's rows up to the month gathers each employee's pay for the month and for
// the year to date; a second pass cuts each month's pay at the wage bases and sums it. The cut
// must be made per employee, since a base applies to one person's wages and not to the whole
// payroll.
EmployerWages employerWages(const PayrollRows& payJnl, const QString& payPrefs, int month, int year)
{
    // The journal's employees, each once, whether or not their record is
    // still in the employee list.
    struct Pay {
        double month = 0;
        double yearToDate = 0;
    };
    struct Employee {
        Pay fica;
        Pay medicare;
        Pay unemployment;
    };
    QHash<QString, Employee> employees;
    // Keeps the order of first appearance. A QHash has no fixed order, and adding doubles in a
    // changing order could change the last digits of the sums.
    QStringList order;
    DateTexts dates;
    for (qsizetype rowAt = 0; rowAt < payJnl.size(); ++rowAt) {
        const PayrollRows::Cells row = payJnl.cellsOf(rowAt);
        const std::optional<QDate> date = dates.day(row.value(0));
        // Rows after the posted month are skipped, so later pay does not use up the base when an
        // earlier month is posted again.
        if (!date || date->year() != year || date->month() > month)
            continue;
        // The folded name is the employee's identity: "Smith" and "SMITH" share one base, while
        // two people of the same name would be counted as one.
        const QString key = row.value(1).toString().toCaseFolded();
        if (!employees.contains(key))
            order << key;
        Employee& employee = employees[key];
        const double gross = cellAmount(row.value(4));
        const QStringView family = row.value(25);
        const auto add = [&](Pay& pay) {
            if (date->month() == month)
                pay.month += gross;
            // Rounded to four decimals at each step, so that binary remainders do not pile up and
            // tip the comparison with the base.
            pay.yearToDate = fromUnits(units(pay.yearToDate + gross));
        };
        // The two tests differ: "18" is left out of all the taxes here, while another code that is
        // not empty still counts for FICA and Medicare and is left out only of unemployment.
        if (family != u"18") {
            add(employee.fica);
            add(employee.medicare);
        }
        if (family.isEmpty())
            add(employee.unemployment);
    }
    // With a base of 7000, 8000 for the year and 3000 for the month, the excess is 1000 and 2000
    // is taxable. With 12000 for the year the excess is 5000, the result would be -2000, and the
    // floor makes it 0: the base was used up before this month.
    const auto withinBase = [](const Pay& pay, double base) {
        const double excess = fromUnits(units(pay.yearToDate - base));
        const double taxable = excess > 0 ? pay.month - excess : pay.month;
        return std::max(0.0, fromUnits(units(taxable)));
    };
    EmployerWages wages;
    // Fields 4, 7 and 9 hold the bases; monthEntryLines takes the matching rates from fields 3, 6
    // and 8 of the same record, and the Medicare rate from field 5.
    const double ficaBase = plainValue(field(payPrefs, 4, kTab));
    const double futaBase = plainValue(field(payPrefs, 7, kTab));
    const double sutaBase = plainValue(field(payPrefs, 9, kTab));
    for (const QString& key : std::as_const(order)) {
        const Employee& employee = employees.value(key);
        wages.FICA += withinBase(employee.fica, ficaBase);
        wages.Medicare += employee.medicare.month;
        wages.FUTA += withinBase(employee.unemployment, futaBase);
        wages.SUTA += withinBase(employee.unemployment, sutaBase);
    }
    return wages;
}

namespace {

QString money(double value)
{
    return formatMask(value, u"###########0.00");
}

} // namespace

// Writes the withholding lines, then the employer's taxes, then the pre-tax deductions. The first
// group balances only when net pay equals gross plus EIC less the withholdings, benefits and
// advances; nothing here forces that, and linesBalance can test it.
QList<GeneralLine> monthEntryLines(const MonthTotals& t, const EmployerWages& wages,
                                   const QString& payPrefs, const QString& payExpAccts,
                                   const QString& payAccruals, const QList<ChartRow>& chart)
{
    QList<GeneralLine> lines;
    const auto accrual = [&](int n) { return field(payAccruals, n, kTab); };
    const QString expense = field(payExpAccts, 1, kTab);
    // A line on its side; a negative amount stands on the other one.
    const auto add = [&](const char* description, const QString& account, bool debit,
                         double amount) {
        GeneralLine line;
        line.description = QString::fromLatin1(description);
        line.account = account;
        // A credit of -50 becomes a debit of 50.00, which leaves the balance the same and keeps
        // minus signs out of the entry.
        const bool onDebit = amount < 0 ? !debit : debit;
        (onDebit ? line.debit : line.credit) = money(std::abs(amount));
        line.title = accountTitle(chart, account, QString());
        lines.append(line);
    };
    add("Gross Payroll", expense, true, t.Gross);
    if (t.EIC != 0)
        add("Advanced EIC Payments", accrual(1), true, t.EIC);
    add("Federal Taxes Withheld", accrual(1), false, t.Federal);
    add("FICA Taxes Withheld", accrual(2), false, t.FICA);
    add("State Taxes Withheld", accrual(3), false, t.State);
    if (t.Benefits != 0)
        add("Employee Benefits", accrual(4), false, t.Benefits);
    if (t.Advances != 0)
        add("Employee Advances", accrual(5), false, t.Advances);
    add("Net Payroll", accrual(6), false, t.Net);

    // The settings hold percentages: 6.2 becomes 0.062 and 1.45 becomes 0.0145. Four decimals are
    // kept, so a percentage with more than two decimals is rounded.
    const auto rate = [&](int n) {
        return fromUnits(units(plainValue(field(payPrefs, n, kTab)) / 100.0));
    };
    const double fica = product(wages.FICA, rate(3)) + product(wages.Medicare, rate(5));
    const double futa = product(wages.FUTA, rate(6));
    const double suta = product(wages.SUTA, rate(8));
    // The expense is the sum of the three credits as rounded to cents.
    const double total =
        plainValue(money(fica)) + plainValue(money(futa)) + plainValue(money(suta));
    // Three credits of 10.004 each are written as 10.00, and the debit is 30.00; the unrounded
    // sum, 30.012, would give 30.01 and leave the entry a cent apart.
    add("Payroll Taxes", accrual(7), true, total);
    add("Employer's FICA Taxes", accrual(2), false, fica);
    add("Employer's FUTA Tax", accrual(8), false, futa);
    add("Employer's SUTA Tax", accrual(9), false, suta);
    // The same amount is debited to the expense account and credited to the accrual, so this pair
    // cannot disturb the balance.
    if (t.ExemptPay != 0) {
        add("Employee Elected Pre-Tax Deductions", expense, true, t.ExemptPay);
        add("Employee Elected Pre-Tax Deductions", accrual(10), false, t.ExemptPay);
    }
    return lines;
}

bool linesBalance(const QList<GeneralLine>& lines)
{
    // Counted in whole cents because doubles seldom hold cents exactly: 0.29 times 100 comes out
    // just under 29, and rounding brings it back before the exact comparison with zero.
    qint64 cents = 0;
    for (const GeneralLine& line : lines)
        cents += std::llround(plainValue(line.debit) * 100) -
                 std::llround(plainValue(line.credit) * 100);
    return cents == 0;
}

MonthEntry payrollMonthEntry(LedgerData& data, int month, int year)
{
    MonthEntry entry;
    // Only an empty journal is refused. A month without pay rows still gives the unconditional
    // lines, with zero amounts.
    if (data.PayJnl.isEmpty()) {
        entry.refusal = PayPostMessage::NoPayroll;
        return entry;
    }
    const QString& prefs = data.Personnel.PayPrefs;
    entry.form.lines = monthEntryLines(monthTotals(data.PayJnl, month, year),
                                       employerWages(data.PayJnl, prefs, month, year), prefs,
                                       data.PayExpAccts, data.PayAccruals, data.chart().rows());
    entry.form.date = shortDate(monthEnd(month, year));
    // The reference is the bare month number, so March is "3" in every year; the date is what
    // tells the years apart.
    entry.form.reference = QString::number(month);
    entry.form.journalWord = QStringLiteral("Payroll");
    return entry;
}

} // namespace vostan
