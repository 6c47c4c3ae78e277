// Books that go round a trip through another window, another file or
// another year, driven through the real program offscreen as a user drives
// it: ledgers opened and saved through the File menu, entries typed into
// their forms and reopened from the journal panes, the year closed, the
// journals exported and imported into a new ledger, reports asked for
// through the Report menu.  Whatever the trip, the books come back as they
// went.  With VOSTAN_SHOTS set to a folder, the windows involved are saved
// there as pictures.
#include "BookkeepingFixture.h"
#include "books/ChartRows.h"

#include "core/Dates.h"
#include "entry/InvEntry.h"
#include "entry/Invoice.h"
#include "exchange/ExportSelect.h"
#include "exchange/ImportPrefs.h"
#include "file/LedgerLoad.h"
#include "file/LedgerSave.h"
#include "ledger/CloseYearDialog.h"
#include "reports/BudgetDialog.h"
#include "reports/Monthly.h"
#include "support/BooksDoor.h"
#include "support/QtPrinters.h"
#include "support/TypedDateCases.h"

#include "../file/LedgerFixture.h"

#include <QMap>

using namespace vostan;
using test::DialogResponder;
using test::processDeletes;
using K = JournalKind;

namespace {

void shoot(QWidget& window, const char* name)
{
    if (!qEnvironmentVariableIsEmpty("VOSTAN_SHOTS"))
        window.grab().save(qEnvironmentVariable("VOSTAN_SHOTS") + u'/' + QLatin1String(name) +
                           QStringLiteral(".png"));
}

// Short dates of a year, as the ledger's rows show them in the locale.
QString day(int year, int month, int dayOfMonth)
{
    return shownDate(QDate(year, month, dayOfMonth));
}

class BooksRoundTripTest : public test::BookkeepingFixture {
protected:
    void TearDown() override
    {
        if (Invoice* invoice = Invoice::current()) {
            invoice->setContentsChanged(false);
            invoice->close();
        }
        if (Monthly* monthly = Monthly::current()) {
            monthly->ContentsChanged = false;
            delete monthly;
        }
        if (ExportSelect::isOpen())
            ExportSelect::instance().close();
        processDeletes();
        BookkeepingFixture::TearDown();
    }

    // Writes the books to a ledger file of the folder and opens it through
    // File > Open.
    QString openBooks(const QString& name, LedgerData&& books)
    {
        const QString path = folder.path(name);
        saveLedger(books, path);
        openThroughMenu(path);
        EXPECT_EQ(main().Document(), path);
        return path;
    }

    static LedgerData readBooks(const QString& path)
    {
        LedgerData data;
        Database db;
        db.open(path, Database::Mode::ReadOnly);
        loadLedger(db, data);
        return data;
    }

    // Report > Trial Balance for All: the balance of every account row, by
    // account.
    QMap<QString, QString> trialBalanceOfAll()
    {
        responder.queue(wholeYear());
        choose(QStringLiteral("ReportTrialBalance"));
        QMap<QString, QString> balances;
        for (const QStringList& row : statementRows())
            if (!row.value(0).isEmpty())
                balances.insert(row.value(0), row.value(4));
            else if (!row.value(1).isEmpty())
                balances.insert(row.value(1),
                                row.value(2) + u'|' + row.value(3) + u'|' + row.value(4));
        return balances;
    }

    static DialogResponder::Answer invoiceLine(const QString& description, const QString& price,
                                               const QString& account)
    {
        return DialogResponder::act(
            [=](QDialog& dialog) {
                auto& entry = dynamic_cast<InvEntry&>(dialog);
                entry.setDescriptionText(description);
                entry.Qty()->setText(QStringLiteral("1"));
                entry.Amount()->setText(price);
                entry.setAccountText(account);
                entry.AddButton()->click();
                return dialog.result();
            },
            QStringLiteral("adds the invoice line ") + description);
    }

    // Entry > Invoice with the header typed and one line dialog per line.
    Invoice& typedInvoice(const QString& date, const QString& number,
                          const QList<std::array<QString, 3>>& lines)
    {
        choose(QStringLiteral("EntryInvoice"));
        Invoice* opened = Invoice::current();
        EXPECT_NE(opened, nullptr) << "Entry > Invoice opens the invoice";
        Invoice& invoice = *opened;
        type(invoice.DateField(), date);
        type(invoice.Reference(), number);
        type(invoice.Customer(), QStringLiteral("Jones Hardware"));
        for (const auto& [description, price, account] : lines) {
            responder.queue(invoiceLine(description, price, account));
            QTest::mouseClick(invoice.BevelButton1(), Qt::LeftButton);
        }
        EXPECT_EQ(responder.pendingAnswers(), 0u);
        return invoice;
    }

    static QStringList figures(const Invoice& invoice)
    {
        return {invoice.TaxableSale()->text(), invoice.SalesTax()->text(),
                invoice.Balance()->text()};
    }

    static QList<Qt::CheckState> ticks(const Invoice& invoice)
    {
        QList<Qt::CheckState> states;
        for (int row = 0; row < invoice.Entry()->rowCount(); ++row) {
            const QTableWidgetItem* mark = invoice.Entry()->item(row, Invoice::Tx);
            states << (mark ? mark->checkState() : Qt::Unchecked);
        }
        return states;
    }

    // The invoice of the Sales pane's row with that number, reopened by a
    // double-click on it.
    Invoice& reopenInvoice(const QString& number)
    {
        JnlBox& sales = pane(K::Sales);
        const int row = rowOf(sales, number);
        EXPECT_GE(row, 0) << number.toStdString();
        doubleClickRow(sales, row);
        Invoice* opened = Invoice::current();
        EXPECT_NE(opened, nullptr) << "the double-click reopens the invoice";
        return *opened;
    }

    // Every cell a journal row keeps and its mark, row by row.
    QStringList journalTexts(K kind)
    {
        QStringList rows;
        for (const JournalRow& row : journal(kind).rows())
            rows << row.cells().join(u'|') + (row.mark() ? QStringLiteral("|marked") : QString());
        return rows;
    }

    // The rows of a journal as the export formats carry them (every cell
    // but the address, which no export writes) and their marks, in text
    // order: an export writes its lines in an order of its own.
    QStringList exportedTexts(K kind)
    {
        QStringList rows;
        for (const JournalRow& row : journal(kind).rows())
            rows << row.cells().mid(0, kind == K::Sales ? 12 : 11).join(u'|') +
                        (row.mark() ? QStringLiteral("|marked") : QString());
        rows.sort();
        return rows;
    }
};

// The books of a small business's year: a bank account, petty cash,
// receivables, payables and sales tax payable, capital, sales and rent, a
// bank journal with rows cleared and rows not yet cleared, and a general
// journal.
LedgerData booksOfTheYear(int year)
{
    LedgerData books;
    books.Chart.AccountChart.rows(test::booksKey()) = {{"101", "Bank Account", false, "0"},
                                                       {"102", "Petty Cash", false, "0"},
                                                       {"110", "Receivables", false, "0"},
                                                       {"201", "Payables", false, "0"},
                                                       {"210", "Sales Tax Payable", false, "0"},
                                                       {"301", "Owner's Capital", false, "0"},
                                                       {"401", "Sales", false, "0"},
                                                       {"601", "Rent", false, "0"}};
    using test::addRow;
    addRow(books, K::Cash,
           {day(year, 1, 2), "Owner", "Dep", "301", "", "5000.00", "Bank", "Owner's Capital"},
           true);
    addRow(books, K::Cash,
           {day(year, 1, 5), "Acme Properties", "1001", "601", "1200.00", "", "Bank", "Rent"},
           true);
    addRow(books, K::Cash,
           {day(year, 12, 28), "Acme Properties", "1002", "601", "300.00", "", "Bank", "Rent"});
    addRow(books, K::Cash,
           {day(year, 12, 30), "Cash sales", "Dep", "401", "", "250.00", "Bank", "Sales"});
    const auto entry = [&](const QString& date, const QString& ref, const QString& debitAccount,
                           const QString& creditAccount, const QString& amount) {
        addRow(books, K::General,
               {date, "Entry " + ref, ref, debitAccount, amount, "", "General", ""});
        addRow(books, K::General,
               {date, "Entry " + ref, ref, creditAccount, "", amount, "General", ""});
    };
    entry(day(year, 3, 1), "G1", "102", "301", "150.00");
    entry(day(year, 6, 1), "G2", "110", "401", "438.01");
    entry(day(year, 6, 1), "G3", "110", "210", "12.74");
    entry(day(year, 9, 30), "G4", "601", "201", "280.55");
    return books;
}

} // namespace

// Mended: OK of the close dialog with the closing account left as it was
// closed the year, and the new year's opening entry was one zero row with a
// blank account: 102, 110, 201 and 210 vanished and the uncleared bank rows
// carried a blank account.  OK waits for an account of the chart, nothing
// is written until then, and the new year opens with every balance.
TEST_F(BooksRoundTripTest, YearEndWaitsForAClosingAccountAndCarriesEveryBalance)
{
    const int year = QDate::currentDate().year() - 1;
    const QString books = openBooks(QStringLiteral("Books.ldg"), booksOfTheYear(year));
    const QMap<QString, QString> closing = trialBalanceOfAll();
    ASSERT_EQ(closing.value("110"), "$ 450.75");

    // The account box left empty, then a number the chart has not: OK stays
    // disabled, Return does nothing, and Cancel writes nothing.
    QList<bool> okEnabled;
    responder.queue(DialogResponder::act(
        [&okEnabled, year](QDialog& dialog) {
            auto& close = dynamic_cast<CloseYearDialog&>(dialog);
            close.EditField1()->setText(day(year + 1, 1, 1));
            okEnabled << close.OKButton()->isEnabled();
            shoot(close, "year-end-without-account");
            close.AccountField()->setFocus();
            QTest::keyClicks(close.AccountField(), QStringLiteral("399"));
            okEnabled << close.OKButton()->isEnabled();
            QTest::keyClick(close.AccountField(), Qt::Key_Return);
            okEnabled << close.isVisible();
            close.Cancel()->click();
            return 0;
        },
        QStringLiteral("leaves the closing account unchosen")));
    choose(QStringLiteral("LedgerClose"));
    EXPECT_EQ(okEnabled, (QList<bool>{false, false, true}));
    EXPECT_EQ(QDir(folder.root()).entryList({QStringLiteral("*.ldg")}, QDir::Files),
              QStringList{"Books.ldg"});

    // Chosen from the pop-up: the close runs and writes both years.
    const QString newYear = folder.path(QStringLiteral("Books NewYear.ldg"));
    const QString priorYear = folder.path(QStringLiteral("Books PriorYear.ldg"));
    responder.queue({DialogResponder::act(
                         [year](QDialog& dialog) {
                             auto& close = dynamic_cast<CloseYearDialog&>(dialog);
                             close.EditField1()->setText(day(year + 1, 1, 1));
                             close.AcctSelect()->setCurrentIndex(
                                 close.AcctSelect()->findText(QStringLiteral("Owner's Capital")));
                             shoot(close, "year-end-account-chosen");
                             EXPECT_EQ(close.AccountField()->text(), "301");
                             EXPECT_TRUE(close.OKButton()->isEnabled());
                             close.OKButton()->click();
                             return 0;
                         },
                         QStringLiteral("chooses Owner's Capital")),
                     DialogResponder::chooseFile(newYear), DialogResponder::chooseFile(priorYear)});
    choose(QStringLiteral("LedgerClose"));
    EXPECT_EQ(responder.pendingAnswers(), 0u);
    EXPECT_EQ(main().Document(), priorYear);

    // The new year: every row has its account, the uncleared bank rows
    // theirs, and the balances are the closed year's, its result in capital.
    openThroughMenu(newYear);
    ASSERT_EQ(main().Document(), newYear);
    for (K kind : kJournalKinds)
        for (const JournalRow& row : journal(kind).rows())
            EXPECT_FALSE(row.cell(Col::Acct).isEmpty())
                << journalName(kind).toStdString() << ": " << row.cells().join('|').toStdString();
    QStringList uncleared;
    for (const JournalRow& row : journal(K::Cash).rows())
        if (row.cell(Col::Description) != u"Beginning Balance")
            uncleared << row.cell(Col::Ref) + ' ' + row.cell(Col::Acct);
    // Their rent and sales are in the closed year's result: they are carried
    // against the closing account.
    EXPECT_EQ(uncleared, (QStringList{"1002 301", "Dep 301"}));
    const QMap<QString, QString> opening = trialBalanceOfAll();
    for (const char* account : {"101", "102", "110", "201", "210"}) {
        SCOPED_TRACE(account);
        EXPECT_EQ(opening.value(account), closing.value(account));
    }
    EXPECT_EQ(opening.value("301"), "$ (4,057.46)") << "capital less the year's loss of 1,092.54";
    EXPECT_FALSE(opening.contains("401"));
    EXPECT_FALSE(opening.contains("601"));
    EXPECT_TRUE(opening.value("Total Debits & Credits").endsWith("|$ 0.00"))
        << opening.value("Total Debits & Credits").toStdString();
    EXPECT_EQ(readBooks(books).journal(K::Cash).rowCount(), 4) << "the closed ledger's own file";
}

// Mended: ticking Tx on one line of account 401 marked the chart's account
// taxable, and the reopened invoice ticked every 401 line from the chart:
// it showed taxable 123.12, tax 7.70 and balance 152.32 in place of the
// posted 89.82, 5.61 and 150.23, and Replace posted the new tax.
TEST_F(BooksRoundTripTest, AReopenedInvoiceShowsAndReplacesTheFiguresItWasPostedWith)
{
    LedgerData books;
    books.Chart.AccountChart.rows(test::booksKey()) = {
        {"101", "Cash", false, "0"},        {"110", "Receivables", false, "0"},
        {"220", "Tax Payable", false, "0"}, {"401", "Sales", false, "0"},
        {"402", "Services", false, "0"},    {"403", "Discounts", false, "0"}};
    books.InvoiceAccts = QStringLiteral("101\t110\t403\t\t\t220\t6.25");
    books.SalesTaxRates = {QStringLiteral("Sales Tax-6.25"), QStringLiteral("State-6")};
    const QString path = openBooks(QStringLiteral("Shop.ldg"), std::move(books));

    Invoice& invoice = typedInvoice(
        day(2026, 3, 14), QStringLiteral("1045"),
        {{"Widget", "89.82", "401"}, {"Gadget", "33.30", "401"}, {"Fitting", "21.50", "402"}});
    // The widget alone is taxed, and account 401 is marked taxable in the
    // chart, as the user does there, so that the gadget's line differs from
    // its account's mark.
    invoice.Entry()->item(0, Invoice::Tx)->setCheckState(Qt::Checked);
    setAccountTaxable(main().data(), QStringLiteral("401"), true);
    ASSERT_TRUE(main().data().Chart.AccountChart.at(3).taxable);
    const QStringList posted = figures(invoice);
    ASSERT_EQ(posted, (QStringList{"89.82", "5.61", "150.23"}));
    ASSERT_TRUE(invoice.PostButton()->isEnabled());
    QTest::mouseClick(invoice.PostButton(), Qt::LeftButton);
    processDeletes();
    ASSERT_EQ(Invoice::current(), nullptr);
    const QStringList rows = journalTexts(K::Sales);

    const QList<Qt::CheckState> asPosted{Qt::Checked, Qt::Unchecked, Qt::Unchecked};
    {
        Invoice& reopened = reopenInvoice(QStringLiteral("1045"));
        EXPECT_EQ(reopened.PostButton()->text(), "Replace");
        EXPECT_EQ(ticks(reopened), asPosted);
        EXPECT_EQ(figures(reopened), posted);
        shoot(reopened, "invoice-reopened");
        QTest::mouseClick(reopened.PostButton(), Qt::LeftButton);
        processDeletes();
    }
    EXPECT_EQ(journalTexts(K::Sales), rows) << "an unchanged Replace writes the same rows";

    // A change elsewhere on the invoice keeps the posted tax.
    {
        Invoice& reopened = reopenInvoice(QStringLiteral("1045"));
        type(reopened.Paid(), QStringLiteral("50"));
        reopened.Paid_LostFocus();
        EXPECT_EQ(figures(reopened), (QStringList{"89.82", "5.61", "100.23"}));
        QTest::mouseClick(reopened.PostButton(), Qt::LeftButton);
        processDeletes();
    }
    QStringList taxRows;
    for (const JournalRow& row : journal(K::Sales).rows())
        if (row.cell(Col::Acct) == u"220")
            taxRows << row.cell(Col::Credit) + u'|' + row.cell(Col::TaxableSales);
    EXPECT_EQ(taxRows, QStringList{"5.61|89.82"});

    // Saved, the ledger opened again from its file: the same figures.
    choose(QStringLiteral("FileSave"));
    openThroughMenu(path);
    Invoice& fromFile = reopenInvoice(QStringLiteral("1045"));
    EXPECT_EQ(ticks(fromFile), asPosted);
    EXPECT_EQ(figures(fromFile), (QStringList{"89.82", "5.61", "100.23"}));
}

namespace {

// Books with rows in every journal as the forms post them: checks and
// deposits, a cash sheet's deposit, a paycheck and the month's payroll
// entry, an invoice, a purchase, a cash sheet, a folio with its summary rows
// and an item invoiced from it, general and adjusting entries.
LedgerData booksInEveryJournal()
{
    LedgerData books;
    test::fillLedger(books);
    books.Chart.AccountChart.rows(test::booksKey()) = {
        {"101", "Bank Account", false, "0"}, {"110", "Receivables", false, "0"},
        {"120", "Receivables", false, "0"},  {"210", "Tax Payable", false, "0"},
        {"301", "Capital", false, "0"},      {"401", "Sales", true, "0"},
        {"410", "Rooms", false, "0"},        {"510", "Supplies", false, "0"},
        {"601", "Rent", false, "0"},         {"690", "Depreciation", false, "0"},
        {"701", "Wages", false, "0"}};
    using test::addRow;
    addRow(books, K::Cash, {"2/4/25", "Deposit", "S1", "101", "", "80.00", "Cash", "Bank Account"});
    addRow(books, K::Cash,
           {"1/15/25", "Pat Doe", "2001", "101", "803.50", "", "Bank", "Bank Account"});
    addRow(books, K::General,
           {"1/31/25", "Wages", "PR1", "701", "1000.00", "", "Payroll", "Wages"});
    addRow(books, K::General,
           {"1/31/25", "Withholding", "PR1", "210", "", "196.50", "Payroll", "Tax Payable"});
    addRow(books, K::General,
           {"1/31/25", "Net pay", "PR1", "101", "", "803.50", "Payroll", "Bank Account"});
    addRow(books, K::Sales,
           {"2/7/25", "Widget-4-12.50", "8", "401", "", "50.00", "Sales", "Sales", "", "", "J-7"});
    addRow(
        books, K::Sales,
        {"2/7/25", "Sales Tax-6.25", "8", "210", "", "3.13", "Sales", "Tax Payable", "", "50.00"});
    addRow(books, K::Sales,
           {"2/7/25", "Jones, \"the elder\"", "8", "110", "53.13", "", "Sales", "Receivables"});
    // A folio: its rows count in no statement, whatever their accounts.
    addRow(books, K::Folios,
           {"2/8/25", "Room-2-143.42", "F2", "410", "", "286.84", "Folios", "Rooms", "", "", "", "",
            ""});
    addRow(books, K::Folios,
           {"2/8/25", "Tax-6.25", "F2", "210", "", "16.87", "Folios", "Tax Payable", "", "269.97"});
    addRow(books, K::Folios,
           {"2/8/25", "Jones", "F2", "110", "303.71", "", "Folios", "Receivables"});
    addRow(books, K::Folios,
           {"2/9/25", "Breakfast-1-12.00", "F2", "401", "", "12.00", "Folios", "Sales"}, true);
    return books;
}

DialogResponder::Answer importFormat(int button)
{
    return DialogResponder::act(
        [button](QDialog& dialog) {
            auto& chooser = dynamic_cast<ImportPrefs&>(dialog);
            QRadioButton* buttons[] = {chooser.RadioButton1(), chooser.RadioButton2(),
                                       chooser.RadioButton3(), chooser.RadioButton4(),
                                       chooser.RadioButton5()};
            buttons[button]->setChecked(true);
            chooser.ImportButton()->click();
            return 0;
        },
        QStringLiteral("chooses the import format"));
}

} // namespace

// Mended: File > Export as CSV or SQL and File > Import into a new ledger
// with the same chart put the folio rows into the general journal, where
// they counted (110, 210 and 401 changed in the trial balance).  Every
// format the program writes imports back to the same books, journal by
// journal, and the trial balance is the same.
TEST_F(BooksRoundTripTest, ExportedJournalsImportIntoANewLedgerAsTheyWere)
{
    openBooks(QStringLiteral("Books.ldg"), booksInEveryJournal());
    const QMap<QString, QString> balance = trialBalanceOfAll();
    ASSERT_EQ(balance.value("110"), "$ 53.13");
    QMap<K, QStringList> expected;
    for (K kind : kJournalKinds) {
        expected[kind] = exportedTexts(kind);
        ASSERT_FALSE(expected[kind].isEmpty()) << journalName(kind).toStdString();
    }
    const QList<ChartRow> chart = main().data().chart().rows();
    const QString original = main().Document();

    struct Format {
        const char* name; // as the Export Settings window lists it
        int importButton; // SQL, Text, CSV in the import chooser
        const char* file;
    };
    for (const Format& format : {Format{"CSV", 3, "Books.csv"}, Format{"SQL", 1, "Books.sql"},
                                 Format{"Text", 2, "Books.txt"}}) {
        SCOPED_TRACE(format.name);
        openThroughMenu(original);
        choose(QStringLiteral("FileExport"));
        ASSERT_TRUE(ExportSelect::isOpen());
        ExportSelect& exporter = ExportSelect::instance();
        exporter.FormatSelector()->setCurrentText(QString::fromLatin1(format.name));
        ASSERT_EQ(exporter.FormatSelector()->currentText(), format.name);
        ASSERT_TRUE(exporter.journal2()->isChecked()) << "all journals";
        if (exporter.EditField2()->isEnabled())
            type(exporter.EditField2(), QStringLiteral("Ledger"));
        shoot(exporter, "export-settings");
        const QString file = folder.path(QString::fromLatin1(format.file));
        responder.queue(DialogResponder::chooseFile(file));
        QTest::mouseClick(exporter.PushButton2(), Qt::LeftButton);
        processDeletes();
        ASSERT_TRUE(QFile::exists(file));

        choose(QStringLiteral("FileNew"));
        ASSERT_TRUE(main().Document().isEmpty());
        main().data().chart().resetRows(test::booksKey(), chart);
        responder.queue({importFormat(format.importButton), DialogResponder::chooseFile(file)});
        choose(QStringLiteral("FileImport"));
        EXPECT_EQ(responder.pendingAnswers(), 0u) << describe(responder.last()).toStdString();
        for (K kind : kJournalKinds)
            EXPECT_EQ(exportedTexts(kind), expected[kind]) << journalName(kind).toStdString();
        EXPECT_EQ(trialBalanceOfAll(), balance);
        main().setContentsChanged(false);
    }
}

// Mended: with a ledger whose rows are all from last year, Report > Monthly
// Budget... reported this year, whatever month was chosen: no rows and a
// net income of $0.00.  The dialog offers the year of the ledger's latest
// row, and a month without rows says so.
TEST_F(BooksRoundTripTest, MonthlyBudgetReportsLastYearsBooksAndSaysWhenAMonthHasNoRows)
{
    const int year = QDate::currentDate().year() - 1;
    openBooks(QStringLiteral("Books.ldg"), booksOfTheYear(year));
    const auto answer = [](int month, QString* shownYear) {
        return DialogResponder::act(
            [=](QDialog& d) {
                auto& dialog = dynamic_cast<BudgetDialog&>(d);
                *shownYear = dialog.ReportYear()->text();
                dialog.PopupMenu2()->setCurrentIndex(month);
                shoot(dialog, "monthly-budget-dialog");
                dialog.Report()->click();
                return 0;
            },
            QStringLiteral("month ") + QString::number(month + 1));
    };
    QString shown;
    responder.queue(answer(5, &shown)); // June: the sales of G2
    choose(QStringLiteral("ReportMonthlyBudget"));
    EXPECT_EQ(shown, QString::number(year));
    ASSERT_NE(Monthly::current(), nullptr);
    Monthly& report = *Monthly::current();
    EXPECT_EQ(report.ReportName()->text(), QStringLiteral("Month's Budget:  June %1").arg(year));
    ASSERT_FALSE(report.Report()->model().rows().isEmpty());
    EXPECT_EQ(report.Report()->model().rows().last().mid(1, 4),
              (QStringList{"Net Income", "", "", "$ 438.01"}));
    report.resize(report.width(), 420);
    shoot(report, "monthly-budget");
    report.ContentsChanged = false;
    delete &report;

    responder.queue({answer(7, &shown), DialogResponder::acknowledge()}); // August: none
    choose(QStringLiteral("ReportMonthlyBudget"));
    EXPECT_EQ(responder.pendingAnswers(), 0u);
    EXPECT_EQ(responder.last().kind, DialogResponder::Kind::Message);
    EXPECT_EQ(responder.last().text,
              QStringLiteral("There are no transactions for August %1.").arg(year));
    EXPECT_EQ(Monthly::current(), nullptr);
}

// Mended: in the C locale, where the forms show "18 Dec 2026", an invoice
// dated "12/18/2026" was posted with that text while every other row held
// an ISO date, and the trial balance for All left out its 110, 401 and 402
// without a word.  The date is refused with a message; typed so that it
// reads, it is posted, stored as ISO and counted.
TEST_F(BooksRoundTripTest, InTheCLocaleAnInvoiceDateThatDoesNotReadIsRefusedAndOneThatDoesCounts)
{
    const test::PinnedLocale pinned(QLocale::c());
    LedgerData books;
    books.Chart.AccountChart.rows(test::booksKey()) = {
        {"101", "Cash", false, "0"},        {"110", "Receivables", false, "0"},
        {"220", "Tax Payable", false, "0"}, {"301", "Capital", false, "0"},
        {"401", "Sales", false, "0"},       {"402", "Services", false, "0"},
        {"403", "Discounts", false, "0"}};
    books.InvoiceAccts = QStringLiteral("101\t110\t403\t\t\t220\t6.25");
    test::addRow(books, K::Cash,
                 {"2026-12-01", "Owner", "Dep", "301", "", "7134.25", "Bank", "Capital"});
    const QString path = openBooks(QStringLiteral("Books.ldg"), std::move(books));
    ASSERT_EQ(journal(K::Cash).cell(0, Col::Date), "1 Dec 2026");

    Invoice& invoice = typedInvoice(QStringLiteral("12/18/2026"), QStringLiteral("1043"),
                                    {{"Widget", "200", "401"}, {"Fitting", "90", "402"}});
    shoot(invoice, "invoice-c-locale-unread-date");
    responder.queue(DialogResponder::act(
        [](QDialog& message) {
            shoot(message, "invoice-c-locale-refusal");
            return DialogResponder::pressButton(QStringLiteral("OK")).act(message);
        },
        QStringLiteral("reads the refusal and presses OK")));
    QTest::mouseClick(invoice.PostButton(), Qt::LeftButton);
    processDeletes();
    EXPECT_EQ(responder.pendingAnswers(), 0u);
    EXPECT_TRUE(
        responder.last().labels.contains(QStringLiteral("The Date \"12/18/2026\" is not a date.")))
        << responder.last().labels.join(" | ").toStdString();
    ASSERT_EQ(Invoice::current(), &invoice) << "the refused invoice stays open";
    EXPECT_EQ(journal(K::Sales).rowCount(), 0);

    type(invoice.DateField(), QStringLiteral("18/12/2026"));
    QTest::mouseClick(invoice.PostButton(), Qt::LeftButton);
    processDeletes();
    ASSERT_EQ(Invoice::current(), nullptr);
    ASSERT_EQ(journal(K::Sales).rowCount(), 3);
    for (const JournalRow& row : journal(K::Sales).rows())
        EXPECT_EQ(row.cell(Col::Date), "18 Dec 2026");
    const QMap<QString, QString> balance = trialBalanceOfAll();
    EXPECT_EQ(balance.value("110"), "$ 290.00");
    EXPECT_EQ(balance.value("401"), "$ (200.00)");
    EXPECT_EQ(balance.value("402"), "$ (90.00)");
    EXPECT_EQ(balance.value("Total Debits & Credits"), "$ 7,424.25|$ 7,424.25|$ 0.00");

    choose(QStringLiteral("FileSave"));
    Database db;
    db.open(path, Database::Mode::ReadOnly);
    QStringList stored;
    Statement dates = db.prepare(QStringLiteral("select distinct TransDate from Sales"));
    while (dates.next())
        stored << dates.text(0);
    EXPECT_EQ(stored, QStringList{"2026-12-18"});
}
