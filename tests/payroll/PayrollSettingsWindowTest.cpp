// The payroll settings windows offscreen: the Payroll Preferences window
// with its rate formatting and OK checks, the Tax Tables window with its
// import, and the Payroll Accounts window with its chart checks.
#include "PayFormsFixture.h"

#include "support/BooksDoor.h"
#include "support/DialogResponder.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <sys/stat.h>

using namespace vostan;
using test::DialogResponder;
using test::dialogTexts;

namespace {

// The ten numbers stand in the order of account fields 1 to 10 of the Payroll Accounts window:
// field 1 holds 210 and field 3 holds 212. The expense account 701 belongs to field 0 and is kept
// apart, in PayExpAccts.
const QString kAccruals = "210\t211\t212\t704\t109\t216\t702\t213\t214\t217";

// Builds a valid import file of 23 lines: the rates, the allowance with two deductions, then 21
// table rows. Table row r comes from lines[r + 2], so a change here moves the expected cells and
// line numbers below.
QStringList taxFileLines()
{
    QStringList lines{"6.2\t160200\t1.45\t0.6\t7000", "4300\t8600\t12900", "Standard"};
    for (int r = 1; r <= 20; ++r) {
        // The kinds repeat in threes on either side of row 10: rows 1, 2, 3 give 0, 1, 2, and row
        // 11 starts again at 0. For row 10 the remainder is -1, which does no harm because its
        // cells are dropped below.
        const int kind = (r < 10 ? r - 1 : r - 11) % 3;
        QStringList cells;
        // Eight numbers to a row: kind 0 runs from 0 to 70000, kind 1 from 0 to 7000 and kind 2
        // from 10 to 17.
        for (int c = 0; c < 8; ++c)
            cells << QString::number(kind == 0 ? c * 10000 : kind == 1 ? c * 1000 : 10 + c);
        // Row 10 is a caption of one cell, like "Standard" in row 0; the import has to accept both
        // among the rows of numbers.
        lines << (r == 10 ? QStringLiteral("Two jobs") : cells.join('\t'));
    }
    return lines;
}

class PayrollSettingsWindows : public test::PayFormsFixture {
protected:
    // The file name is fixed, so a second call in one test would overwrite the first file. The
    // local QFile closes on return, which flushes the text before the import opens the path.
    QString writeFile(const QStringList& lines)
    {
        const QString path = m_dir.filePath("tables.txt");
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(lines.join('\n').toUtf8());
        return path;
    }
    // Each test gets its own folder, and QTemporaryDir removes it with the files when the fixture
    // is destroyed.
    QTemporaryDir m_dir;
};

} // namespace

TEST_F(PayrollSettingsWindows, PreferencesOpenOnTheRecordAndFormatRates)
{
    // Set before instance() opens the window, since the fields are expected to show this record.
    // The comma in 80,400 has to come through as it stands.
    store().PayPrefs = "1.5\t2\t6.2\t80,400\t1.45\t0.6\t7000\t2.7\t9000\t12-3";
    PayPrefs& w = PayPrefs::instance();
    EXPECT_EQ(w.windowTitle(), "Payroll Preferences");
    EXPECT_EQ(w.FICAbase()->text(), "80,400");
    EXPECT_EQ(w.eFICArate()->text(), "6.2");
    // The handler is called directly instead of moving the focus. A rate that has decimals keeps
    // all three of them, while the whole number 7 below gains ".0".
    w.SUTArate()->setText("2.725");
    w.rateLostFocus(w.SUTArate());
    EXPECT_EQ(w.SUTArate()->text(), "2.725");
    w.OTrate()->setText("7");
    w.rateLostFocus(w.OTrate());
    EXPECT_EQ(w.OTrate()->text(), "7.0");
}

TEST_F(PayrollSettingsWindows, PreferencesOkRefusesUntilAccountsAndTablesExist)
{
    store().PayPrefs.clear();
    PayPrefs& w = PayPrefs::instance();
    {
        // The responder lives only in this block, so the second OK further down runs without its
        // answer. Both expected texts belong to the one message it closes.
        DialogResponder responder{DialogResponder::pressButton("OK")};
        w.OKButton_Action();
        EXPECT_EQ(dialogTexts(responder), (QStringList{"The payroll preferences are incomplete.",
                                                       "The federal withholding tables need to be "
                                                       "entered."}));
    }
    // A refused OK must leave no trace: neither a record in the store nor a changed ledger.
    EXPECT_TRUE(store().PayPrefs.isEmpty());
    EXPECT_FALSE(window().ContentsChanged());

    // One filled table element and the two account strings are what the refused run lacked; with
    // them and the typed fields, OK goes through.
    store().Taxes[6] = "0\t1000";
    window().PayExpAccts() = "701";
    window().PayAccruals() = kAccruals;
    // The entry window is open while the preferences are saved, so the test can see OK carry the
    // new values over to it.
    PayEntry& pay = PayEntry::instance();
    pay.hrRate()->setText("12.00");
    pay.otRate()->setText("18.00");
    // The last three fields stay empty, yet they keep their places: the stored record ends in
    // three tabs. recordField counts from 1 and the list from 0.
    const QStringList typed{"2", "5", "6.2", "160200", "1.45", "0.6", "7000", "2.7", "", "", ""};
    for (int n = 1; n <= 11; ++n)
        w.recordField(n)->setText(typed[n - 1]);
    w.OKButton_Action();
    EXPECT_EQ(store().PayPrefs, typed.join('\t'));
    EXPECT_TRUE(window().ContentsChanged());
    // The overtime rate is worked out anew from the hourly rate and the first field: 12.00 x 2 =
    // 24.00 replaces the 18.00 typed before.
    EXPECT_EQ(pay.otRate()->text(), "24.00");
    EXPECT_EQ(pay.cmRate()->text(), "5.0");
    EXPECT_EQ(pay.label("PayAcct")->text(), "701");
}

TEST_F(PayrollSettingsWindows, TablesOpenOnTheStoreAndOkStoresTwentyOneElements)
{
    Tables& w = Tables::instance();
    EXPECT_EQ(w.PopupMenu1()->currentText(), "Weekly");
    EXPECT_EQ(w.Allowance()->text(), "");
    // The field shows two deductions joined by a tab, so two empty ones leave the tab alone.
    EXPECT_EQ(w.StdDeduction()->text(), "\t");
    EXPECT_EQ(w.FedTables()->rowCount(), 21);
    w.PopupMenu1()->setCurrentIndex(3);
    w.OKButton_Action();
    // Element 0 holds four fields: the pay period, the allowance and the two deductions. Index 3
    // of the menu is "Monthly", and the other three are empty here.
    EXPECT_EQ(store().Taxes[0], "Monthly\t\t\t");
    // An empty row is stored as eight empty cells, hence seven tabs. Element 21 stays quite empty
    // because OK writes elements 0 to 20 only.
    EXPECT_EQ(store().Taxes[5], "\t\t\t\t\t\t\t");
    EXPECT_EQ(store().Taxes[21], "");
    EXPECT_TRUE(window().ContentsChanged());
}

TEST_F(PayrollSettingsWindows, ImportFillsTheTablesAndThePreferencesRates)
{
    // Both windows are open before the import, because one file feeds both: its first line goes to
    // the preferences fields, the rest to the tables window.
    PayPrefs& prefs = PayPrefs::instance();
    Tables& w = Tables::instance();
    ASSERT_TRUE(w.importFile(writeFile(taxFileLines())));
    EXPECT_EQ(prefs.FICAbase()->text(), "160200");
    EXPECT_EQ(prefs.eFICArate()->text(), "6.2");
    EXPECT_EQ(w.Allowance()->text(), "4300");
    // The second line of the file is split: 4300 is the allowance, and 8600 and 12900 stay joined
    // by their tab.
    EXPECT_EQ(w.StdDeduction()->text(), "8600\t12900");
    EXPECT_EQ(w.FedTables()->item(0, 0)->text(), "Standard");
    // Row 3 is of kind 2, so its last cell is 10 + 7 = 17.
    EXPECT_EQ(w.FedTables()->item(3, 7)->text(), "17");
    // Nothing is stored until OK.
    EXPECT_EQ(store().Taxes[1], "");
    EXPECT_FALSE(window().ContentsChanged());
    w.OKButton_Action();
    EXPECT_EQ(store().Taxes[1], "Standard");
    // Table row n is stored in element n + 1, since element 0 holds the period and deductions. Row
    // 3 therefore lands in Taxes[4].
    EXPECT_EQ(store().Taxes[4], "10\t11\t12\t13\t14\t15\t16\t17");
}

// Mended fault: a file that was no tax table emptied the tables and filled
// them with whatever its lines held.
TEST_F(PayrollSettingsWindows, ImportRefusesABadFileAndKeepsTheTables)
{
    store().Taxes[1] = "Kept";
    PayPrefs& prefs = PayPrefs::instance();
    Tables& w = Tables::instance();
    QStringList lines = taxFileLines();
    // Index 6 is the seventh line, and the message counts from 1. The lines before it are valid,
    // so "Kept" in the first row shows that not even the good part of a bad file gets in.
    lines[6] = "not\ta\ttable";
    DialogResponder responder{DialogResponder::pressButton("OK")};
    EXPECT_FALSE(w.importFile(writeFile(lines)));
    EXPECT_EQ(dialogTexts(responder),
              (QStringList{"This file is not a tax table.", "Line 7 needs eight numbers."}));
    EXPECT_EQ(w.FedTables()->rowCount(), 21);
    EXPECT_EQ(w.FedTables()->item(0, 0)->text(), "Kept");
    EXPECT_EQ(prefs.FICAbase()->text(), "160200");
}

// Mended: the import read any file named: a FIFO held the program, a
// device such as /dev/zero was read without end.
TEST_F(PayrollSettingsWindows, ImportReadsOnlyARegularFile)
{
    store().Taxes[1] = "Kept";
    Tables& w = Tables::instance();
    // Opening a FIFO for reading waits until something opens it for writing, and here nothing
    // does. An import that opened it would hang the test, not fail it.
    const QString fifo = m_dir.filePath("pipe");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // Each pass has its own responder, and the trace names the path in a failure, as the checks
    // are the same for both.
    for (const QString& path : {fifo, QStringLiteral("/dev/zero")}) {
        SCOPED_TRACE(path.toStdString());
        DialogResponder responder{DialogResponder::pressButton("OK")};
        EXPECT_FALSE(w.importFile(path));
        EXPECT_EQ(dialogTexts(responder),
                  (QStringList{"The tax table could not be read.",
                               "It is not a file of data: only a regular file can be imported."}));
        EXPECT_EQ(w.FedTables()->item(0, 0)->text(), "Kept");
    }
}

TEST_F(PayrollSettingsWindows, AccountsOkAddsTheMissingAccountsAndStoresTheRecord)
{
    // The chart starts with one account that the window doesn't use, so every payroll account is
    // missing and no title can clash.
    Chart::instance().accounts().resetRows(test::booksKey(), {{"101", "Cash", false, ""}});
    PayAccts& w = PayAccts::instance();
    EXPECT_EQ(w.accountField(0)->text(), "701");
    EXPECT_EQ(w.EICAcct()->text(), "210");
    w.OKButton_Action();
    EXPECT_EQ(window().PayExpAccts(), "701");
    EXPECT_EQ(window().PayAccruals(), kAccruals);
    const QList<ChartRow> chart = Chart::instance().accounts().rows();
    // Twelve rows are Cash, the expense account and the ten accruals. New accounts follow the old
    // row in field order, which puts 701 at index 1 and 217 at index 11.
    ASSERT_EQ(chart.size(), 12);
    EXPECT_EQ(chart[1], (ChartRow{"701", "Payroll Expense", false, ""}));
    EXPECT_EQ(chart[11], (ChartRow{"217", "Employee Pre-Tax Deductions", false, ""}));
    EXPECT_TRUE(window().ContentsChanged());
}

// Mended faults: an empty account field put an account without a number
// into the chart, and accounts added to the chart by a run that was then
// refused left the ledger marked unchanged.
TEST_F(PayrollSettingsWindows, AccountsOkRefusesAnEmptyFieldAndMarksChartAdditions)
{
    // With 211 present and field 3 emptied, the run adds 701 and 210, asks about 211 in field 2,
    // and would meet the empty field next.
    Chart::instance().accounts().resetRows(test::booksKey(), {{"211", "FICA Payable", false, ""}});
    PayAccts& w = PayAccts::instance();
    w.accountField(3)->clear();
    {
        // 211 is in the chart under another title: Cancel ends the run.
        DialogResponder responder{DialogResponder::pressButton("CancelButton"),
                                  DialogResponder::pressButton("OK")};
        w.OKButton_Action();
        EXPECT_EQ(dialogTexts(responder),
                  (QStringList{"Payroll accounts setup was cancelled.",
                               "Enter an account number for FICA and Medicare Taxes."}));
    }
    // The account strings are written only by a run that gets through all the fields, so they stay
    // empty although the chart has grown.
    EXPECT_EQ(window().PayExpAccts(), "");
    // 701 and 210 joined the chart before the refusal: the ledger changed.
    EXPECT_EQ(Chart::instance().accounts().rows().size(), 3);
    EXPECT_TRUE(window().ContentsChanged());
    window().setContentsChanged(false);
    {
        // The second run accepts the chart's title for 211 and so gets one field further, to the
        // empty one. 701 and 210 are now in the chart under their own titles and raise no
        // question.
        DialogResponder responder{DialogResponder::pressButton("OKButton"),
                                  DialogResponder::pressButton("OK")};
        w.OKButton_Action();
        EXPECT_EQ(dialogTexts(responder),
                  (QStringList{"Payroll accounts setup was cancelled.",
                               "Enter an account number for State Withholding."}));
    }
    EXPECT_EQ(w.titleLabel(2)->text(), "FICA Payable");
    for (const ChartRow& row : Chart::instance().accounts().rows())
        EXPECT_FALSE(row.account.isEmpty());
    EXPECT_EQ(window().PayExpAccts(), "");
}

TEST_F(PayrollSettingsWindows, LeavingAnAccountFieldOffersTheChartTitle)
{
    Chart::instance().accounts().resetRows(test::booksKey(),
                                           {{"220", "Federal W/H Payable", false, ""}});
    PayAccts& w = PayAccts::instance();
    // The handlers are called in the order a user would cause them: focus in, typing, focus out.
    w.gotFocus(1);
    w.accountField(1)->setText("220");
    {
        DialogResponder responder{DialogResponder::pressButton("CancelButton")};
        w.lostFocus(1);
        EXPECT_EQ(dialogTexts(responder),
                  (QStringList{"This account is already in the account chart.",
                               "Do you wish to use Federal W/H Payable for Federal "
                               "Withholding?"}));
    }
    // Cancel puts back the number the field held before the typing.
    EXPECT_EQ(w.accountField(1)->text(), "210");
    w.accountField(1)->setText("220");
    // Accepting keeps the typed number and takes over the chart's title for the field's label.
    DialogResponder responder{DialogResponder::pressButton("OKButton")};
    w.lostFocus(1);
    EXPECT_EQ(w.titleLabel(1)->text(), "Federal W/H Payable");
    EXPECT_EQ(w.accountField(1)->text(), "220");
}
