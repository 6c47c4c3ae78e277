/*
 * Converts the payroll set-up records, which are TAB-separated texts, into the forms the windows
 * show and back again, and checks what was typed or imported. Preferences, withholding tables and
 * accounts are three separate groups, each with one function that opens a record and one that
 * writes it. The functions keep no state: input comes as arguments and results go back by value.
 * Record fields are counted from 1 but form entries from 0, so most loops shift by one.
 */
#include "payroll/PayrollSettings.h"

#include "core/Numbers.h"
#include "core/Text.h"
#include "payroll/PayFigures.h"
#include "sales/InvoiceAccounts.h"

namespace vostan {

// --- Payroll preferences --------------------------------------------------

namespace {

// A rate keeps three decimals (2.725 %).
constexpr int kRateDecimals = 3;

// A typed rate or wage base: a typed amount, a rate perhaps followed by a
// percent sign; blanks read as 0, as they always have.
std::optional<double> typedFigure(const QString& typed, int decimals)
{
    // An empty result means the text is no figure, which differs from the 0 given for blanks. The
    // percent sign is dropped only when three decimals are asked for: "2.725%" is read as "2.725",
    // while a wage base keeps its sign and goes to readTypedAmount with it.
    QStringView body = QStringView(typed).trimmed();
    if (body.isEmpty())
        return 0.0;
    if (decimals == kRateDecimals && body.endsWith(u'%'))
        body.chop(1);
    return readTypedAmount(body, decimals);
}

} // namespace

PayPrefsForm payPrefsForm(const QString& record)
{
    PayPrefsForm form;
    for (int n = 1; n <= 10; ++n)
        form[static_cast<size_t>(n - 1)] = field(record, n, kTab);
    const QString employee = field(record, 11, kTab);
    // The fallback becomes an ordinary entry of the form, so payPrefsRecord then writes it as
    // field 11. A record with 6.2 in field 3 and nothing in field 11 is stored back with 6.2 in
    // both.
    form[10] = employee.isEmpty() ? field(record, 3, kTab) : employee;
    return form;
}

QString payPrefsRecord(const PayPrefsForm& form)
{
    // Empty entries are joined too, so the record has ten TABs whatever is filled in and the field
    // numbers stay fixed.
    return QStringList(form.begin(), form.end()).join(kTab);
}

QString payPrefsProblem(const PayPrefsForm& form, const QString& payExpAccts,
                        const QString& payAccruals, const QString& taxElement6)
{
    // A rate or wage base typed as something that is no figure is refused
    // first: it would be stored and read later as another number.
    const struct {
        // The position in the form, counted from 0. Entry 9, the employer identification number,
        // is left out of the table because it is no figure.
        int index;
        const char* caption;
        int decimals;
    } figures[] = {
        {0, "Overtime Rate", kRateDecimals},
        {1, "Sales Commission Rate", kRateDecimals},
        {2, "Employer FICA rate", kRateDecimals},
        {3, "FICA wage base", 2},
        {4, "Medicare rate", kRateDecimals},
        {5, "FUTA Tax rate", kRateDecimals},
        {6, "FUTA wage base", 2},
        {7, "SUTA Tax rate", kRateDecimals},
        {8, "SUTA wage base", 2},
        {10, "Employee FICA rate", kRateDecimals},
    };
    for (const auto& figure : figures) {
        const QString& typed = form[static_cast<size_t>(figure.index)];
        // Empty entries are passed over here and left to the checks below. The first unreadable
        // figure ends the function at once.
        if (!typed.isEmpty() && !typedFigure(typed, figure.decimals))
            return unreadableAmountMessage(QString::fromLatin1(figure.caption), typed);
    }

    // Each failing check replaces the message of the one before, so the
    // message shown is that of the last failing check.
    QString message;
    // Listed from the last field to the first so that the earliest empty field wins: with entries
    // 7 and 0 both empty, the overtime message is shown. Entries 8 to 10 are not listed and may be
    // empty.
    const std::pair<int, const char*> fields[] = {
        {7, "The SUTA tax rate needs to be entered."},
        {6, "The FUTA wage base needs to be entered."},
        {5, "The FUTA tax rate needs to entered."},
        {4, "The Medicare tax rate needs to be entered."},
        {3, "The FICA wage base needs to be entered."},
        {2, "The FICA tax rate needs to be entered."},
        {1, "The sales commission rate needs to be entered."},
        {0, "The overtime pay rate needs to entered."},
    };
    for (const auto& [index, text] : fields)
        if (form[static_cast<size_t>(index)].isEmpty())
            message = QString::fromLatin1(text);
    // Standing after the field checks, this message outranks them, and the one for the withholding
    // tables outranks this one. Reordering the blocks changes what the user is told first.
    if (payExpAccts.isEmpty() || payAccruals.isEmpty())
        message = QStringLiteral("The payroll accounts need to be activated.");
    if (taxElement6.isEmpty())
        message = QStringLiteral("The federal withholding tables need to be entered.");
    return message;
}

QString rateFieldText(const QString& text)
{
    // Only truly empty text returns here. Text made of blanks reads as 0 and comes back as a
    // formatted zero.
    if (text.isEmpty())
        return text;
    // Text that is no rate stays as typed, for OK to refuse.
    const std::optional<double> rate = typedFigure(text, kRateDecimals);
    return rate ? formatMask(*rate, u"#0.0##") : text;
}

double payPrefsNumber(const QString& record, int n)
{
    return readAmount(field(record, n, kTab));
}

double employeeFicaRate(const QString& record)
{
    // The same fallback as in payPrefsForm, so the form and the calculation agree on the rate.
    // Change both together.
    const QString employee = field(record, 11, kTab);
    return readAmount(employee.isEmpty() ? field(record, 3, kTab) : employee);
}

// --- Federal withholding tables ------------------------------------------

namespace {

// Rows count from 0. These two hold a single text in their first cell instead of eight figures.
bool isTitleRow(int row)
{
    return row == 0 || row == 10;
}

QStringList eightCells(const QString& element)
{
    QStringList cells;
    for (int c = 1; c <= kBrackets; ++c)
        cells << field(element, c, kTab);
    return cells;
}

} // namespace

// Element 0 holds period, allowance and two deductions; row r comes from element r + 1. Missing
// elements read as empty, so even an empty list gives a form with 21 rows of eight cells.
TaxTablesForm taxTablesForm(const QStringList& taxes)
{
    TaxTablesForm form;
    const QString header = taxes.value(0);
    // A period that matches no name leaves the index at 0, which is "Weekly".
    for (qsizetype i = 0; i < kPayPeriods.size(); ++i)
        if (sameText(field(header, 1, kTab), kPayPeriods.at(i)))
            form.period = static_cast<int>(i);
    form.allowance = field(header, 2, kTab);
    form.stdDeduction = field(header, 3, kTab) + kTab + field(header, 4, kTab);
    for (int r = 0; r < kTaxTableRows; ++r) {
        const QString element = taxes.value(r + 1);
        QStringList cells(kBrackets);
        // Row 0 takes only the text before the first TAB, row 10 its whole element. The other
        // seven cells stay empty.
        if (r == 0)
            cells[0] = field(element, 1, kTab);
        else if (r == 10)
            cells[0] = element;
        else
            cells = eightCells(element);
        form.rows << cells;
    }
    return form;
}

QStringList taxTablesRecord(const TaxTablesForm& form)
{
    QStringList elements;
    elements << kPayPeriods.value(form.period) + kTab + form.allowance + kTab + form.stdDeduction;
    // The last row of the form is not stored: the header and rows 0 to 19 make the 21 elements.
    for (int r = 0; r < kTaxTableRows - 1; ++r) {
        const QStringList cells = form.rows.value(r);
        if (isTitleRow(r)) {
            elements << cells.value(0);
            continue;
        }
        // Cells missing from a short row are filled with empty text, so a bracket element has
        // seven TABs.
        QStringList eight;
        for (int c = 0; c < kBrackets; ++c)
            eight << cells.value(c);
        elements << eight.join(kTab);
    }
    return elements;
}

namespace {

bool isNumber(const QString& text)
{
    bool ok = false;
    text.trimmed().toDouble(&ok);
    return ok;
}

QString lineError(int line, const QString& what)
{
    return QStringLiteral("Line %1 %2").arg(line).arg(what);
}

} // namespace

TaxTableParse parseTaxTableFile(const QStringList& input)
{
    // One line of rates, one of allowance and deductions, and 21 table rows.
    constexpr int kLines = 23;
    QStringList lines = input;
    // Lines from a file with CR LF endings may still carry the CR, which would stay in the last
    // cell.
    for (QString& line : lines)
        if (line.endsWith(u'\r'))
            line.chop(1);
    // Only lines beyond the 23rd are dropped. The 23rd is the spare row and may itself be blank.
    while (lines.size() > kLines && lines.last().trimmed().isEmpty())
        lines.removeLast();
    if (lines.size() != kLines)
        return {std::nullopt,
                QStringLiteral("A tax table has 23 lines; this file has %1.").arg(lines.size())};

    TaxTableImport tables;
    const QString& rates = lines.at(0);
    for (int n = 1; n <= 5; ++n)
        if (!isNumber(field(rates, n, kTab)))
            return {std::nullopt, lineError(1, QStringLiteral("needs five rates and wage bases."))};
    const QString employeeRate = field(rates, 6, kTab);
    if (!employeeRate.isEmpty() && !isNumber(employeeRate))
        return {std::nullopt, lineError(1, QStringLiteral("has an employee FICA rate that is "
                                                          "not a number."))};
    for (int n = 1; n <= 5; ++n)
        tables.rates[static_cast<size_t>(n - 1)] = field(rates, n, kTab);
    // In the file the employer rate is field 1, not field 3 as in a preferences record.
    tables.rates[5] = employeeRate.isEmpty() ? field(rates, 1, kTab) : employeeRate;

    const QString& header = lines.at(1);
    for (int n = 1; n <= 3; ++n)
        if (!isNumber(field(header, n, kTab)))
            return {std::nullopt,
                    lineError(2, QStringLiteral("needs the exemption allowance and two standard "
                                                "deductions."))};
    tables.allowance = field(header, 1, kTab);
    tables.stdDeduction = field(header, 2, kTab) + kTab + field(header, 3, kTab);

    for (int r = 0; r < kTaxTableRows; ++r) {
        const int lineNumber = r + 3;
        const QString& line = lines.at(lineNumber - 1);
        QStringList cells(kBrackets);
        if (r == 0) {
            cells[0] = line;
        } else {
            cells = eightCells(line);
            // Titles and the spare row carry no brackets.
            const bool brackets = r != 10 && r != kTaxTableRows - 1;
            if (brackets) {
                for (const QString& cell : std::as_const(cells))
                    if (!isNumber(cell))
                        return {std::nullopt,
                                lineError(lineNumber, QStringLiteral("needs eight numbers."))};
                // The first line of each table holds its floors.
                const bool floors = (r < 10 ? r - 1 : r - 11) % 3 == 0;
                for (int c = 1; floors && c < kBrackets; ++c)
                    if (cells.at(c).toDouble() < cells.at(c - 1).toDouble())
                        return {
                            std::nullopt,
                            lineError(lineNumber, QStringLiteral("has bracket floors that fall."))};
            }
        }
        tables.rows << cells;
    }
    return {tables, QString()};
}

// --- Payroll accounts ----------------------------------------------------

const std::array<PayAcctSlot, kPayAccounts> kPayAcctSlots{{
    {"PayAcct", "GrossPayLbl", "701", "Payroll Expense"},
    {"FederalAcct", "FedLbl", "210", "Federal Withholding"},
    {"FICAacct", "FICALbl", "211", "FICA and Medicare Taxes"},
    {"StateAcct", "StateLbl", "212", "State Withholding"},
    {"BenefitsAcct", "BenefitsLbl", "704", "Employee Benefits"},
    {"AdvAcct", "AdvLbl", "109", "Employee Advances"},
    {"NetAcct", "NetLbl", "216", "Wages Payable"},
    {"PayTaxes", "PayTaxLbl", "702", "Payroll Taxes"},
    {"FUTA", "FUTALbl", "213", "FUTA Taxes Payable"},
    {"SUTA", "SUTALbl", "214", "SUTA Taxes Payable"},
    {"ExemptPayAcct", "ExemptPayLbl", "217", "Employee Pre-Tax Deductions"},
}};

// Fills in the default numbers and captions first, then lays the stored accounts over them, so a
// slot with nothing stored keeps its default.
PayAcctsForm payAcctsForm(const QString& payExpAccts, const QString& payAccruals,
                          const QList<ChartRow>& chart)
{
    PayAcctsForm form;
    for (int i = 0; i < kPayAccounts; ++i) {
        form.accounts[static_cast<size_t>(i)] = QString::fromLatin1(kPayAcctSlots[i].number);
        form.titles[static_cast<size_t>(i)] = QString::fromLatin1(kPayAcctSlots[i].caption);
    }
    form.eicAcct = form.accounts[1];
    // An empty number changes nothing. Otherwise the title is looked up in the chart, with the
    // slot's default title handed along.
    const auto take = [&](int slot, const QString& number) {
        if (number.isEmpty())
            return;
        form.accounts[static_cast<size_t>(slot)] = number;
        form.titles[static_cast<size_t>(slot)] =
            accountTitle(chart, number, form.titles[static_cast<size_t>(slot)]);
    };
    if (!payExpAccts.isEmpty())
        take(0, field(payExpAccts, 1, kTab));
    if (!payAccruals.isEmpty()) {
        // Slot 0 has its own record, so field n of this one belongs to slot n without a shift.
        for (int n = 1; n <= 10; ++n) {
            take(n, field(payAccruals, n, kTab));
            // Slot 1 was settled in the first pass, so this copies the stored federal account, or
            // 210 when field 1 is empty.
            if (n == 5)
                form.eicAcct = form.accounts[1];
        }
    }
    return form;
}

std::pair<QString, QString> payAcctsRecord(const std::array<QString, kPayAccounts>& accounts)
{
    // The first text is slot 0 alone, the second slots 1 to 10 in order, the positions
    // payAcctsForm reads them from.
    return {accounts[0], QStringList(accounts.begin() + 1, accounts.end()).join(kTab)};
}

} // namespace vostan
