// The payroll records as plain logic: the employee record and its checks,
// the figures of a pay entry, the account labels of the entry form, the
// payroll preferences, the withholding tables with their import, and the
// payroll accounts.
#include "core/Numbers.h"
#include "payroll/EmployeePage.h"
#include "payroll/Employees.h"
#include "payroll/PayFigures.h"
#include "payroll/PayrollSettings.h"
#include "support/TypedAmountCases.h"

#include <gtest/gtest.h>

using namespace vostan;

namespace {

// Fills just enough for missingEmployeeItem to find nothing missing, so a test that clears one
// field gets the message of that field alone. The exemptions, family, two-jobs and
// added-withholding fields keep their defaults.
EmployeeForm completeForm()
{
    EmployeeForm form;
    form.name = "Dana Lee";
    form.address = "1 Elm St";
    form.city = "Springfield IL 62701";
    form.phone = "555-0101";
    form.ssn = "123-45-6789";
    form.status = "S";
    form.hire = "3/1/24";
    form.rate = "12.50";
    form.emergency = "Pat Lee";
    form.hotline = "555-0102";
    return form;
}

// Goes through employeeRecord, so the cells stand in the order the look-ups expect; rows made here
// differ only in the name.
QStringList row(const QString& name)
{
    EmployeeForm form = completeForm();
    form.name = name;
    return employeeRecord(form);
}

} // namespace

TEST(EmployeeRecord, WritesSeventeenCellsWithTheEncodings)
{
    EmployeeForm form = completeForm();
    form.exemptions = "";
    form.family = "21";
    form.twoJobs = false;
    form.addlWH = "";
    const QStringList record = employeeRecord(form);
    // Stops the test on a wrong size, because the lines below index by cell number and would read
    // past the end of a short row.
    ASSERT_EQ(record.size(), EmpCell::Count);
    EXPECT_EQ(record[EmpCell::Status], "S");
    EXPECT_EQ(record[EmpCell::Family], "21");
    EXPECT_EQ(record[EmpCell::TwoJobs], "NO");
    EXPECT_EQ(record[EmpCell::AddWH], "");
    form.twoJobs = true;
    EXPECT_EQ(employeeRecord(form)[EmpCell::TwoJobs], "YES");
    // Read back, the row gives the same form.
    EXPECT_EQ(employeeForm(employeeRecord(form)), form);
}

TEST(EmployeeRecord, NamesTheFirstMissingItem)
{
    struct Case {
        // Edits a fresh completeForm in place, so no case sees the change of the one before it.
        std::function<void(EmployeeForm&)> change;
        QString message;
    };
    const std::vector<Case> cases{
        {[](EmployeeForm& f) { f = EmployeeForm(); }, "Enter the employee's name."},
        {[](EmployeeForm& f) {
             // With everything empty but the name, the message moves on to the address; together
             // with the case above this fixes that the name is checked first.
             f = EmployeeForm();
             f.name = "A";
         },
         "Enter the employee's address."},
        {[](EmployeeForm& f) { f.status.clear(); }, "Hilite employee's marital status."},
        {[](EmployeeForm& f) { f.hotline.clear(); }, "Enter the emergency contact's phone number."},
        {[](EmployeeForm& f) { f.rate.clear(); }, "Enter the employee's regular hourly wage."},
        // Blanks count as present; the W-4 amounts are never required.
        {[](EmployeeForm& f) { f.name = "  "; }, ""},
    };
    for (const Case& c : cases) {
        EmployeeForm form = completeForm();
        c.change(form);
        EXPECT_EQ(missingEmployeeItem(form), c.message) << c.message.toStdString();
    }
}

TEST(EmployeeRecord, LooksUpTheFirstRowIgnoringCase)
{
    // Rows 1 and 2 differ only in case, so both match "dana lee" and the result 1 shows that the
    // earlier row wins.
    const QList<QStringList> rows{row("Ann"), row("Dana Lee"), row("DANA LEE")};
    EXPECT_EQ(findEmployee(rows, "dana lee"), 1);
    // Names are compared without trimming: one trailing blank is enough to find nothing, which is
    // reported as -1.
    EXPECT_EQ(findEmployee(rows, "Dana Lee "), -1);
    // "New..." takes place 0, so the employee in row i stands at menu place i + 1. Names that
    // differ only in case each keep their own entry.
    EXPECT_EQ(employeeMenu(rows), (QStringList{"New...", "Ann", "Dana Lee", "DANA LEE"}));
    EXPECT_EQ(employeeMenu({}), QStringList{"New..."});
}

// Mended fault: two employees could share a name, and every look-up by
// name then reached only the first of them.
TEST(EmployeeRecord, RefusesANameAnotherEmployeeHas)
{
    const QList<QStringList> rows{row("Ann"), row("Dana")};
    // The last argument is the row being edited, or -1 when no row is to be left out. "ANN"
    // matches row 0 whatever its case.
    EXPECT_EQ(duplicateNameMessage(rows, "ANN", -1), EmpMessage::NameInUse);
    // The only match is row 0 itself, so an employee can be saved again under the same name.
    EXPECT_EQ(duplicateNameMessage(rows, "Ann", 0), "");
    EXPECT_EQ(duplicateNameMessage(rows, "Dana", 0), EmpMessage::NameInUse);
    EXPECT_EQ(duplicateNameMessage(rows, "Lee", -1), "");
}

TEST(EmployeeRecord, FindsTheEmployeesPayrollRowsAndPaychecks)
{
    // Each journal row has 26 empty cells; only cell 1, the name, and cell 2, the paycheck
    // reference, matter here.
    QStringList pay1(26), pay2(26), other(26);
    pay1[1] = "Dana";
    pay1[2] = "1101";
    pay2[1] = "DANA";
    pay2[2] = "1105";
    other[1] = "Ann";
    other[2] = "1102";
    // Another employee's row stands between the two, so the references must be filtered by name
    // and still come out in journal order.
    const QList<QStringList> payJnl{pay1, other, pay2};
    EXPECT_TRUE(hasPayrollRows(payJnl, "dana"));
    EXPECT_FALSE(hasPayrollRows(payJnl, "Dana "));
    EXPECT_EQ(paycheckReferences(payJnl, "Dana"), (QStringList{"1101", "1105"}));
}

TEST(EmployeeRecord, PutsTheEmployeeOnThePayEntryForm)
{
    // The cells set below mix forms on purpose: an amount with a comma reads as 1200.50, while
    // "abc" reads as 0 instead of failing.
    QStringList record = row("Dana");
    record[EmpCell::PayRate] = "12.5";
    record[EmpCell::Exemptions] = "0";
    record[EmpCell::AddWH] = "1,200.50";
    record[EmpCell::Dependents] = "abc";
    record[EmpCell::Family] = "18";
    // The second argument is the tab-separated preferences record: cell 0 is the overtime factor
    // and cell 1 the commission rate. Overtime is 12.5 x 1.5 = 18.75, and 12.3456 is rounded to
    // three decimals, 12.346.
    const PayEmployee employee = payEmployee(record, "1.5\t12.3456\t6.2");
    EXPECT_EQ(employee.hrRate, "12.50");
    EXPECT_EQ(employee.otRate, "18.75");
    EXPECT_EQ(employee.cmRate, "12.346");
    EXPECT_EQ(employee.empExemptions, "0");
    EXPECT_EQ(employee.familystatus, "18");
    EXPECT_DOUBLE_EQ(employee.additionalWH, 1200.50);
    EXPECT_DOUBLE_EQ(employee.dependents, 0);
    // Without preferences the rates read as zero.
    const PayEmployee bare = payEmployee(record, "");
    // Pay rates show two fixed decimals, but the commission rate shows one to three, hence "0.00"
    // here and "0.0" below.
    EXPECT_EQ(bare.otRate, "0.00");
    EXPECT_EQ(bare.cmRate, "0.0");
    // An older row without cells 13 to 16.
    const PayEmployee older = payEmployee(record.mid(0, 11), "1.5\t2");
    // mid(0, 11) leaves cells 0 to 10. Text from a later cell comes back empty and an amount comes
    // back 0, so a short row is accepted.
    EXPECT_EQ(older.TwoJobs, "");
    EXPECT_DOUBLE_EQ(older.optDeductions, 0);
}

TEST(PayFigures, ComputesEarningsDeductionsAndNetPay)
{
    PayFigures f;
    f.hrRate = "12.50";
    f.otRate = "18.75";
    f.cmRate = "2.5";
    f.Regular = "40";
    // The flag picks the line: false works on the regular hours, true on overtime. The call
    // reformats the hours and then fills in the earnings, 40 x 12.50 = 500.00.
    hoursLeft(f, false);
    EXPECT_EQ(f.Regular, "40.0");
    EXPECT_EQ(f.hrEarnings, "500.00");
    f.Overtime = "2";
    hoursLeft(f, true);
    EXPECT_EQ(f.otEarnings, "37.50");
    EXPECT_EQ(totalHours(f), "42.0");
    f.Sales = "1000";
    // The commission rate is a percentage: 1000 x 2.5 / 100 = 25.00. The sales text is reformatted
    // by the same call.
    salesLeft(f);
    EXPECT_EQ(f.Sales, "1000.00");
    EXPECT_EQ(f.Commission, "25.00");
    // Adds up the earnings texts, so hoursLeft and salesLeft have to run first: 500.00 + 37.50 =
    // 537.50, and with the commission of 25.00 the total pay is 562.50.
    computeEarnings(f);
    EXPECT_EQ(f.TotalEarnings, "537.50");
    EXPECT_EQ(f.TotalPay, "562.50");
    EXPECT_EQ(f.GrossPay, f.TaxablePay);

    PayFigures net;
    net.GrossPay = "500.00";
    net.Federal = "40.00";
    net.FICA = "38.25";
    net.State = "10.00";
    net.Benefits = "5.00";
    net.Advances = "20.00";
    net.EIC = "12.00";
    // Deductions are 40 + 38.25 + 10 + 5 + 20 = 113.25. EIC is not one of them; it is added to the
    // pay, so the net is 500 - 113.25 + 12 = 398.75.
    computeNet(net);
    EXPECT_EQ(net.Deductions, "113.25");
    EXPECT_EQ(net.NetPay, "398.75");
    // Deductions rise to 673.25, and 500 - 673.25 + 12 = -161.25. The net is not held at zero, and
    // the old Deductions and NetPay do not enter the new result.
    net.Federal = "600";
    computeNet(net);
    EXPECT_EQ(net.NetPay, "-161.25");
}

// Mended fault: a typed amount was shown by one reader and added by
// another, so "1,250.00" showed as 1250.00 yet counted as 1.
TEST(PayFigures, ReadsTypedAmountsWithOneRule)
{
    struct Case {
        QString typed;
        QString shown;
    };
    // Text that is no amount stays as typed, for Enter to refuse.
    const std::vector<Case> cases{{"1,250", "1250.00"}, {"(25)", "-25.00"}, {"-25", "-25.00"},
                                  {"abc", "abc"},       {"12abc", "12abc"}, {"", ""}};
    for (const Case& c : cases)
        EXPECT_EQ(reformatField(c.typed, kAmountMask), c.shown) << c.typed.toStdString();
    PayFigures f;
    // The comma is left in, with no reformatting first, so the sum itself has to read the amount
    // as the display does.
    f.Bonus = "1,250";
    computeEarnings(f);
    EXPECT_EQ(f.TotalPay, "1250.00");
    // Hours: 7.333 is rounded before it is multiplied; "1,5" is no figure
    // where the decimal mark is a point.
    EXPECT_EQ(reformatField("7.333", kHoursMask), "7.33");
    EXPECT_EQ(reformatField("1,5", kHoursMask), "1,5");
    // The hours mask shows at least one decimal and at most two: 8 becomes 8.0, 7.5 stays, and
    // 7.333 becomes 7.33.
    EXPECT_EQ(reformatField("7.5", kHoursMask), "7.5");
    // Without a rate the earnings keep their text.
    PayFigures noRate;
    // hrRate is left unset. The hours are still reformatted to 8.0; only the multiplication is
    // skipped.
    noRate.Regular = "8";
    noRate.hrEarnings = "";
    hoursLeft(noRate, false);
    EXPECT_EQ(noRate.hrEarnings, "");
    EXPECT_EQ(noRate.Regular, "8.0");
}

TEST(PayFigures, ClosingAsksOnlyForPay)
{
    // Only an amount above zero counts as pay to lose; empty, zero and negative text close without
    // a question.
    EXPECT_FALSE(hasPayToLose(""));
    EXPECT_FALSE(hasPayToLose("0.00"));
    EXPECT_FALSE(hasPayToLose("-5.00"));
    EXPECT_TRUE(hasPayToLose("0.01"));
}

// Mended fault: an account missing from the chart kept the title of the
// account shown before it.
TEST(PayAccountLabels, ShowsChartTitlesAndNoStaleOnes)
{
    // Account 216 is listed twice, and the title expected for it below is that of the first row.
    // Account 211 is left out on purpose.
    const QList<ChartRow> chart{{"701", "Wages", false, ""},
                                {"210", "Federal W/H Payable", false, ""},
                                {"216", "Net Payroll", false, ""},
                                {"216", "Second", false, ""}};
    // The form starts with its captions as titles, so a place whose account the chart lacks has a
    // text to show.
    PayAccountLabels start;
    for (size_t i = 0; i < start.titles.size(); ++i)
        start.titles[i] = QString::fromLatin1(kPayTitleCaptions[i]);
    const PayAccountLabels shown =
        payAccountLabels(start, "701", "210\t211\t212\t704\t109\t216\t702\t213\t214\t217", chart);
    // The first record gives place 0 and the second the rest. Place 6 repeats the federal account
    // 210, which pushes 216 to place 7; the last four cells of the second record are not shown.
    EXPECT_EQ(shown.accounts,
              (std::array<QString, 8>{"701", "210", "211", "212", "704", "109", "210", "216"}));
    EXPECT_EQ(shown.titles[0], "Wages");
    EXPECT_EQ(shown.titles[1], "Federal W/H Payable");
    // Account 211 is not in the chart, so this place shows its caption.
    EXPECT_EQ(shown.titles[2], "FICA and Medicare Taxes");
    // This is the title of account 216, which stands at accounts[7]. Titles and accounts share an
    // index only up to 5.
    EXPECT_EQ(shown.titles[6], "Net Payroll");
    // Changed to a number the chart lacks: the caption, not "Wages".
    const PayAccountLabels changed = payAccountLabels(shown, "799", "", chart);
    // The second record is empty in this call, so only the first account changes and the others
    // carry over from the form passed in.
    EXPECT_EQ(changed.accounts[0], "799");
    EXPECT_EQ(changed.titles[0], "Taxable Pay:");
    EXPECT_EQ(changed.titles[1], "Federal W/H Payable");
    // Empty records change nothing.
    EXPECT_EQ(payAccountLabels(start, "", "", chart), start);
}

TEST(PayrollPreferences, OpensOnTheRecordWithTheEmployeeRate)
{
    // The record has ten cells and the form eleven. The missing last one, the employee rate, is
    // taken from cell 2, here 6.2.
    const PayPrefsForm ten = payPrefsForm("1.5\t2\t6.2\t80,400\t1.45\t0.8\t7000\t2.7\t9000\t12-3");
    EXPECT_EQ(ten[3], "80,400");
    EXPECT_EQ(ten[10], "6.2");
    // Ten tabs separate eleven cells, so a ten-cell record is written back with the employee rate
    // in it.
    EXPECT_EQ(payPrefsRecord(ten).count('\t'), 10);
    EXPECT_EQ(payPrefsForm("")[10], "");
    // A filled eleventh cell wins over cell 2, so the employee rate can differ from the 6.2 beside
    // it.
    EXPECT_EQ(payPrefsForm("1\t2\t6.2\t\t\t\t\t\t\t\t5.2")[10], "5.2");
}

TEST(PayrollPreferences, ReportsTheLastFailingCheck)
{
    PayPrefsForm empty{};
    // Everything is missing here, yet only one message comes out. The following calls supply the
    // tables and then the accounts, which shows the ranking: tables before accounts, accounts
    // before the overtime rate.
    EXPECT_EQ(payPrefsProblem(empty, "", "", ""),
              "The federal withholding tables need to be entered.");
    EXPECT_EQ(payPrefsProblem(empty, "", "", "x"), "The payroll accounts need to be activated.");
    EXPECT_EQ(payPrefsProblem(empty, "701", "210", "x"), "The overtime pay rate needs to entered.");
    PayPrefsForm form = payPrefsForm("1.5\t2\t6.2\t80400\t1.45\t0.8\t7000\t2.7\t9000\t12-3\t6.2");
    EXPECT_EQ(payPrefsProblem(form, "701", "210", "x"), "");
    // Fields 5 and 6 are both emptied, and the message for 5, the rate, is the one given; the wage
    // base is named only once the rate is back.
    form[5].clear();
    form[6].clear();
    EXPECT_EQ(payPrefsProblem(form, "701", "210", "x"), "The FUTA tax rate needs to entered.");
    form[5] = "0.8";
    EXPECT_EQ(payPrefsProblem(form, "701", "210", "x"), "The FUTA wage base needs to be entered.");
    // The SUTA base, the EIN and the employee rate may stay empty.
    form = payPrefsForm("1.5\t2\t6.2\t80400\t1.45\t0.8\t7000\t2.7");
    EXPECT_EQ(payPrefsProblem(form, "701", "210", "x"), "");
}

// Mended fault: a rate or wage base typed as something that is no figure
// was stored and read later as its leading number or as 0.
TEST(PayrollPreferences, OkRefusesRatesAndWageBasesThatDoNotRead)
{
    const PayPrefsForm good =
        payPrefsForm("1.5\t2\t6.2\t80,400\t1.45\t0.8\t7000\t2.725%\t9000\t12-3\t6.2");
    EXPECT_EQ(payPrefsProblem(good, "701", "210", "x"), "");
    const struct {
        int index;
        const char* caption;
        int decimals;
    } fields[] = {{0, "Overtime Rate", 3},
                  {3, "FICA wage base", 2},
                  {7, "SUTA Tax rate", 3},
                  {10, "Employee FICA rate", 3}};
    for (const auto& f : fields) {
        for (const QString& junk : test::unreadableAmounts()) {
            // Starts again from the good form each time, so the one junk field is the only
            // possible cause of the message.
            PayPrefsForm form = good;
            form[static_cast<size_t>(f.index)] = junk;
            EXPECT_EQ(payPrefsProblem(form, "701", "210", "x"),
                      unreadableAmountMessage(f.caption, junk))
                << f.caption << " " << junk.toStdString();
        }
    }
    // The EIN is no figure and is never read as one.
    PayPrefsForm form = good;
    form[9] = "EIN 12-345";
    EXPECT_EQ(payPrefsProblem(form, "701", "210", "x"), "");
}

// Mended fault: wage bases typed with thousands separators read as the
// number before the comma, and rates lost their third decimal.
TEST(PayrollPreferences, ReadsWageBasesAndKeepsThreeDecimalRates)
{
    const QString record = "1.5\t2\t6.2\t80,400\t1.45\t0.8\t7,000\t2.725\t9000\t\t";
    // payPrefsNumber counts cells from 1: the fourth is the 80,400 that the form holds at index 3,
    // and the seventh is 7,000.
    EXPECT_DOUBLE_EQ(payPrefsNumber(record, 4), 80400);
    EXPECT_DOUBLE_EQ(payPrefsNumber(record, 7), 7000);
    // The eleventh cell exists but is empty, and that counts as missing: the rate falls back to
    // the third cell, 6.2.
    EXPECT_DOUBLE_EQ(employeeFicaRate(record), 6.2);
    struct Case {
        QString typed;
        QString shown;
    };
    // Rates show one to three decimals, so 6.20 loses its last zero and 7 gains one. Empty text
    // stays empty while blanks read as zero, and exponent notation is no figure and stays as
    // typed.
    const std::vector<Case> cases{{"6.20", "6.2"},    {"7", "7.0"},       {".5", "0.5"},
                                  {"2.725", "2.725"}, {"1500", "1500.0"}, {"-2", "-2.0"},
                                  {"12%", "12.0"},    {"abc", "abc"},     {"", ""},
                                  {"  ", "0.0"},      {"1e-3", "1e-3"}};
    for (const Case& c : cases)
        EXPECT_EQ(rateFieldText(c.typed), c.shown) << c.typed.toStdString();
}

TEST(TaxTables, ShowsAndStoresTheRecord)
{
    // Entry 0 holds the period, the allowance and the deductions; entry i from 1 up becomes rows[i
    // - 1] of the form.
    QStringList taxes(22);
    const TaxTablesForm blank = taxTablesForm(taxes);
    EXPECT_EQ(blank.period, 0);
    EXPECT_EQ(blank.allowance, "");
    // The two standard deductions share one text with a tab between them, so two empty ones still
    // leave the tab.
    EXPECT_EQ(blank.stdDeduction, "\t");
    EXPECT_EQ(blank.rows.size(), kTaxTableRows);
    const QStringList stored = taxTablesRecord(blank);
    // Entries 0 to 20 are written: the heading entry and the first twenty rows. The form's last
    // row is shown but not part of this list.
    ASSERT_EQ(stored.size(), 21);
    // An unset period opens on choice 0, so storing a blank form writes "Weekly", followed by
    // three empty cells.
    EXPECT_EQ(stored[0], "Weekly\t\t\t");
    EXPECT_EQ(stored[2], "\t\t\t\t\t\t\t");

    // The period is matched without regard to case and written back as "Monthly". The second
    // deduction is missing, so it comes back as an empty cell.
    taxes[0] = "monthly\t4300\t8600";
    // A title row keeps only its first cell here; "ignored" is gone after the round trip.
    taxes[1] = "Standard\tignored";
    // Number rows are brought to exactly eight cells: this one is filled up with three empty
    // cells, and the ten cells of the next entry are cut after 7.
    taxes[2] = "0\t1\t2\t3\t4";
    taxes[3] = "0\t1\t2\t3\t4\t5\t6\t7\t8\t9";
    // This second title is kept whole, tab included, in the first cell of rows[10], unlike the
    // title in entry 1.
    taxes[11] = "Two jobs\tkept";
    taxes[21] = "spare";
    const TaxTablesForm form = taxTablesForm(taxes);
    EXPECT_EQ(form.period, 3);
    EXPECT_EQ(form.stdDeduction, "8600\t");
    EXPECT_EQ(form.rows[0][0], "Standard");
    EXPECT_EQ(form.rows[1], (QStringList{"0", "1", "2", "3", "4", "", "", ""}));
    EXPECT_EQ(form.rows[10][0], "Two jobs\tkept");
    EXPECT_EQ(form.rows[20][0], "spare");
    const QStringList back = taxTablesRecord(form);
    EXPECT_EQ(back[0], "Monthly\t4300\t8600\t");
    EXPECT_EQ(back[1], "Standard");
    EXPECT_EQ(back[2], "0\t1\t2\t3\t4\t\t\t");
    EXPECT_EQ(back[3], "0\t1\t2\t3\t4\t5\t6\t7");
    EXPECT_EQ(back[11], "Two jobs\tkept");
}

namespace {

// Builds a valid file of 23 lines: rates, allowance with deductions, the first title, and then
// twenty lines for r = 1 to 20. Line r stands at index r + 2, which the tests rely on when they
// damage a line.
QStringList taxFile()
{
    QStringList lines;
    lines << "6.2\t160200\t1.45\t0.6\t7000"
          << "4300\t8600\t12900"
          << "Standard\ttables";
    for (int r = 1; r <= 20; ++r) {
        if (r == 10) {
            lines << "Two\tjobs";
            continue;
        }
        if (r == 20) {
            lines << "spare";
            continue;
        }
        // The number lines come in threes: r = 1 gives kind 0 with 0 to 70000, r = 2 gives 0 to
        // 7000, r = 3 gives 10 to 17. Past the title at r = 10 the count starts over, so r = 11 is
        // kind 0 again; a plain (r - 1) % 3 would give 1.
        const int kind = (r < 10 ? r - 1 : r - 11) % 3;
        QStringList cells;
        for (int c = 0; c < 8; ++c)
            cells << QString::number(kind == 0 ? c * 10000 : kind == 1 ? c * 1000 : 10 + c);
        lines << cells.join('\t');
    }
    return lines;
}

} // namespace

TEST(TaxTableImport, ReadsATaxTableFile)
{
    // Empty lines at the end are not counted, so these 25 lines still pass as 23.
    const TaxTableParse parsed = parseTaxTableFile(taxFile() + QStringList{"", ""});
    // The tables are dereferenced next, so the test has to stop here if parsing failed; the
    // parser's message then says why.
    ASSERT_TRUE(parsed.tables) << parsed.error.toStdString();
    const TaxTableImport& t = *parsed.tables;
    // Five figures in the file give six rates: without a sixth cell the last repeats the first,
    // 6.2.
    EXPECT_EQ(t.rates, (std::array<QString, 6>{"6.2", "160200", "1.45", "0.6", "7000", "6.2"}));
    EXPECT_EQ(t.allowance, "4300");
    EXPECT_EQ(t.stdDeduction, "8600\t12900");
    ASSERT_EQ(t.rows.size(), 21);
    EXPECT_EQ(t.rows[0][0], "Standard\ttables");
    // The second title is split at its tab and filled up to eight cells, while the first title
    // above keeps its tab inside one cell.
    EXPECT_EQ(t.rows[10], (QStringList{"Two", "jobs", "", "", "", "", "", ""}));
    EXPECT_EQ(t.rows[20][0], "spare");
    QStringList withEmployee = taxFile();
    withEmployee[0] += "\t5.2";
    EXPECT_EQ(parseTaxTableFile(withEmployee).tables->rates[5], "5.2");
}

// The import reads the whole file before anything changes, and refuses a
// file that is not a tax table.
TEST(TaxTableImport, RefusesWhatIsNotATaxTable)
{
    struct Case {
        std::function<void(QStringList&)> change;
        QString error;
    };
    const std::vector<Case> cases{
        {[](QStringList& l) { l.removeLast(); }, "A tax table has 23 lines; this file has 22."},
        {[](QStringList& l) { l << "extra"; }, "A tax table has 23 lines; this file has 24."},
        {[](QStringList& l) { l[0] = "6.2\t160200"; }, "Line 1 needs five rates and wage bases."},
        {[](QStringList& l) { l[1] = "4300\t8600"; },
         "Line 2 needs the exemption allowance and two standard deductions."},
        {[](QStringList& l) { l[4] = "0\t1\t2"; }, "Line 5 needs eight numbers."},
        {[](QStringList& l) { l[3] = "0\t20000\t10000\t30000\t40000\t50000\t60000\t70000"; },
         "Line 4 has bracket floors that fall."},
        {[](QStringList& l) { l[16] = "0\tx\t0\t0\t0\t0\t0\t0"; }, "Line 17 needs eight numbers."},
    };
    for (const Case& c : cases) {
        QStringList lines = taxFile();
        c.change(lines);
        const TaxTableParse parsed = parseTaxTableFile(lines);
        // A refused file yields no tables at all, only the message, so a caller cannot pick up a
        // half-read import.
        EXPECT_FALSE(parsed.tables) << c.error.toStdString();
        EXPECT_EQ(parsed.error, c.error);
    }
    // Equal floors (a table of fewer brackets repeats its top one) pass.
    QStringList repeated = taxFile();
    repeated[3] = "0\t10000\t10000\t10000\t10000\t10000\t10000\t10000";
    EXPECT_TRUE(parseTaxTableFile(repeated).tables);
}

TEST(PayrollAccounts, OpensOnTheStoredAccountsOverTheDefaults)
{
    const QList<ChartRow> chart{{"701", "Wages", false, ""}, {"210", "Fed Payable", false, ""}};
    // With nothing stored, the default titles stand even where the chart knows the account: 701
    // shows "Payroll Expense", not "Wages".
    const PayAcctsForm blank = payAcctsForm("", "", chart);
    EXPECT_EQ(blank.accounts[0], "701");
    EXPECT_EQ(blank.titles[0], "Payroll Expense");
    EXPECT_EQ(blank.titles[1], "Federal Withholding");
    EXPECT_EQ(blank.accounts[10], "217");
    EXPECT_EQ(blank.eicAcct, "210");
    // Cell i of the second record fills accounts[i + 1]. The empty third cell falls back to the
    // default 212, and the cells after 216 are missing, so accounts[7] is the default 702.
    const PayAcctsForm stored = payAcctsForm("701", "210\t211\t\t704\t109\t216", chart);
    EXPECT_EQ(stored.titles[0], "Wages");
    EXPECT_EQ(stored.titles[1], "Fed Payable");
    EXPECT_EQ(stored.accounts[3], "212");
    EXPECT_EQ(stored.titles[3], "State Withholding");
    EXPECT_EQ(stored.accounts[7], "702");
    const PayAcctsForm federal = payAcctsForm("", "220", chart);
    // The EIC account follows the federal account in use: 220 when that is stored, 210 by default.
    EXPECT_EQ(federal.eicAcct, "220");
    std::array<QString, kPayAccounts> accounts;
    for (int i = 0; i < kPayAccounts; ++i)
        accounts[static_cast<size_t>(i)] = QString::fromLatin1(kPayAcctSlots[i].number);
    // The first account makes up the first record alone; the other ten are joined with tabs in
    // slot order.
    const auto [row1, row2] = payAcctsRecord(accounts);
    EXPECT_EQ(row1, "701");
    EXPECT_EQ(row2, "210\t211\t212\t704\t109\t216\t702\t213\t214\t217");
}

TEST(EmployeePage, PlacesCaptionsAndValuesInTwoColumns)
{
    EmployeePageInput input;
    input.business = "Acme";
    const char* captions[] = {
        "Name:",         "Address:",     "City:",          "Phone:", "Emergency:",        "Phone:",
        "Date of Hire:", "Rate of Pay:", "Overtime Rate:", "SSN:",   "No. of Exemptions:"};
    for (int i = 0; i < 11; ++i) {
        input.captions[i] = QString::fromLatin1(captions[i]);
        // Two captions read "Phone:", so each value carries its index to show which caption it
        // belongs to.
        input.values[i] = QStringLiteral("v%1").arg(i);
    }
    input.status = "H";
    // The margins come in negative and are turned round, which puts the page origin at 18, 18.
    input.left = -18;
    input.top = -18;
    // The fraction is dropped at each advance, not carried along: 18 + 13.8 gives 31, then 31 +
    // 13.8 gives 44. Carrying it would give 45 for the second line.
    input.lineHeight = 13.8;
    // Six units a character replaces real font metrics, so the expected positions can be worked
    // out by hand.
    input.width = [](const QString& text) { return text.size() * 6.0; };
    const EmployeePage page = employeePage(input);
    // L = 18, T = 18; advances truncate: 31, 44; rule at 47.
    EXPECT_EQ(page.texts[0], (PageText{18, 31, "Acme"}));
    EXPECT_EQ(page.texts[1], (PageText{18, 44, "Employee Information Page"}));
    EXPECT_DOUBLE_EQ(page.ruleY, 47);
    EXPECT_DOUBLE_EQ(page.ruleLeft, 18);
    // Row 1, two advances below the rule (60, 73): "Name:" ends at L + 60,
    // its value at L + 63; the right column at 420 and 423.
    EXPECT_EQ(page.texts[2], (PageText{18 + 60 - 30, 73, "Name:"}));
    EXPECT_EQ(page.texts[3], (PageText{81, 73, "v0"}));
    // Captions are right-aligned: "Date of Hire:" has 13 characters, 78 units, and starts 78 left
    // of 420. Values start 3 units after the caption's end.
    EXPECT_EQ(page.texts[4], (PageText{420 - 78, 73, "Date of Hire:"}));
    EXPECT_EQ(page.texts[5], (PageText{423, 73, "v6"}));
    // Row 5 stands two advances below row 4; emergency captions end at L + 75.
    const PageText& emergency = page.texts[16];
    EXPECT_EQ(emergency.text, "Emergency:");
    // "Emergency:" is 10 characters, 60 units wide, so x + 60 is the caption's right edge.
    EXPECT_DOUBLE_EQ(emergency.x + 60, 18 + 75);
    // Rows 2 to 4 at 86, 99, 112; row 5 after an empty line: 125, 138.
    EXPECT_DOUBLE_EQ(emergency.y, 138);
    // The y is taken from the page itself, so this checks only the column and the text of the last
    // entry.
    EXPECT_EQ(page.texts.last(), (PageText{423, page.texts.last().y, "H"}));
    EXPECT_EQ(page.texts[page.texts.size() - 2].text, "Status:");
}
