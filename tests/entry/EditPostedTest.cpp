// Reopening posted entries through the main window's edit: the window each
// row reopens in, and the round trip of every kind of entry (post through
// its form, reopen, press Replace unchanged, and the journals are exactly as
// they were: rows, order, texts and marks).
#include "entry/EditPosted.h"
#include "accounts/Chart.h"
#include "app/App.h"
#include "books/ChartRows.h"
#include "core/Dates.h"
#include "entry/EntryWindow.h"
#include "entry/Folio.h"
#include "entry/FolioEntry.h"
#include "entry/GenEntry.h"
#include "entry/InvEntry.h"
#include "entry/Invoice.h"
#include "entry/InvoicePosting.h"
#include "entry/PurchEntry.h"
#include "entry/Purchase.h"
#include "entry/Receipts.h"
#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"
#include "support/BooksDoor.h"
#include "support/DialogResponder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>

using namespace vostan;
using test::DialogResponder;

namespace {

// Prepares the typing for one invoice line without doing it yet: the responder runs the lambda
// when the form's line button brings up its item dialog. A test therefore queues its answers first
// and then presses the button once for each answer, in the same order.
DialogResponder::Answer invoiceItem(const QString& description, const QString& qty,
                                    const QString& price, const QString& account,
                                    const QString& title)
{
    // The strings are captured by copy because the lambda runs later, when the arguments of this
    // call may be gone.
    return DialogResponder::act(
        [=](QDialog& dialog) {
            // A cast to a reference throws std::bad_cast if some other dialog has come up, so the
            // fields of a wrong window are never filled in.
            auto& entry = dynamic_cast<InvEntry&>(dialog);
            entry.setDescriptionText(description);
            entry.Qty()->setText(qty);
            entry.Amount()->setText(price);
            entry.setAccountText(account);
            entry.TitleField()->setText(title);
            entry.AddButton()->click();
            // Adding goes through the dialog's own button, so the result handed back is whatever
            // the click left in the dialog, not one chosen here.
            return dialog.result();
        },
        "add an invoice line");
}

// Works as invoiceItem does, but for the folio's item dialog, where a date is typed for the item
// as well. The items may be queued out of date order, as the folio test does.
DialogResponder::Answer folioItem(const QString& date, const QString& description,
                                  const QString& qty, const QString& price, const QString& account,
                                  const QString& title)
{
    return DialogResponder::act(
        [=](QDialog& dialog) {
            auto& entry = dynamic_cast<FolioEntry&>(dialog);
            entry.DateField()->setText(date);
            entry.setDescriptionText(description);
            entry.Qty()->setText(qty);
            entry.Amount()->setText(price);
            entry.setAccountText(account);
            entry.TitleField()->setText(title);
            entry.AddButton()->click();
            return dialog.result();
        },
        "add a folio item");
}

// The purchase counterpart of invoiceItem: the same fields without a date, typed into the purchase
// form's own item dialog.
DialogResponder::Answer purchaseItem(const QString& description, const QString& qty,
                                     const QString& price, const QString& account,
                                     const QString& title)
{
    return DialogResponder::act(
        [=](QDialog& dialog) {
            auto& entry = dynamic_cast<PurchEntry&>(dialog);
            entry.setDescriptionText(description);
            entry.Qty()->setText(qty);
            entry.Amount()->setText(price);
            entry.setAccountText(account);
            entry.TitleField()->setText(title);
            entry.AddButton()->click();
            return dialog.result();
        },
        "add a purchase line");
}

// Every cell and mark of a journal, row by row.
QStringList snapshot(const JournalModel& journal)
{
    // Two snapshots are equal when the journals agree in the number of rows, their order, every
    // listed column and the marks. A round trip is checked by taking one before the reopen and one
    // after the Replace.
    QStringList rows;
    for (const JournalRow& row : journal.rows()) {
        QStringList cells;
        // The number of columns depends on the kind of journal, so it is asked for rather than
        // fixed.
        for (int column = 0; column < listColumnCount(journal.kind()); ++column)
            cells << row.cell(column);
        // The mark is kept beside the cells, not in one of them, so it is added as a suffix.
        // Without it a Replace that lost a cleared mark would go unnoticed.
        rows << cells.join(u'|') + (row.mark() ? QStringLiteral("|cleared") : QString());
    }
    return rows;
}

// Sets up a ledger window with a small chart and empty journals for each test. Rows get into the
// journals either through addRow or by posting through a form; reopen then brings an entry back,
// and the test compares snapshots. The forms are found through their static current(), so a test
// has to let a closed form be deleted, with settle, before it looks for the next one.
class EditPostedTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_app = std::make_unique<App>();
        m_window = &LedgerWindow::instance();
        // Stands in for saving the books: it reports success and writes nothing, so posting can go
        // on without a file.
        LedgerWindow::setLedgerWriter([](LedgerWindow&, const QString&) { return true; });
        LedgerData& data = m_window->data();
        // The position of a row matters as well as its number: tests look up 401 as at(4) and 402
        // as at(5), so a row inserted above them would break those checks. Accounts 401 and 501
        // start out taxable, and lines added to them come up ticked until a test changes that.
        data.Chart.AccountChart.rows(test::booksKey()) = {{"101", "Cash", false, {}},
                                                          {"110", "Receivables", false, {}},
                                                          {"201", "Payables", false, {}},
                                                          {"220", "Tax Payable", false, {}},
                                                          {"401", "Sales", true, {}},
                                                          {"402", "Services", false, {}},
                                                          {"403", "Discounts", false, {}},
                                                          {"501", "Purchases", true, {}},
                                                          {"510", "Purch Discounts", false, {}},
                                                          {"620", "Freight", false, {}}};
        // Tab-separated settings whose meaning lies in their position, so the empty fields must
        // stay. The account numbers all exist in the chart above: cash, receivables, discounts and
        // tax payable here, with payables and purchase discounts in their place for purchases.
        data.InvoiceAccts = "101\t110\t403\t\t\t220\t6.5";
        data.PurchaseAccts = "101\t201\t510\t\t\t220\t";
        // Each entry is a name, a hyphen and a percentage. The first one is the 8 % behind the tax
        // figures worked out in the tests below.
        data.SalesTaxRates = {"Sales Tax-8", "State-County-6"};
        m_window->Document() = QStringLiteral("/nonexistent/Books.ldg");
    }

    // Also cleans up after a test that stopped at a failed ASSERT with its windows still open;
    // left alone, they would be found by current() in the next test. The order runs from the entry
    // forms to the ledger window, then the chart, and the App last, since the windows live within
    // it.
    void TearDown() override
    {
        // Generic because the forms are of different classes. The changed flag is cleared before
        // closing so that the form has nothing unsaved to hold on to, and a form that was never
        // opened is skipped.
        const auto closeForm = [](auto* form) {
            if (!form)
                return;
            form->setContentsChanged(false);
            form->close();
        };
        closeForm(Invoice::current());
        closeForm(Folio::current());
        closeForm(Purchase::current());
        closeForm(GenEntry::current());
        closeForm(Receipts::current());
        if (EntryWindow* bank = EntryWindow::current())
            bank->close();
        // The closed forms are deleted here, while the ledger window still exists.
        settle();
        // Asks for the current window instead of using m_window, which would dangle if the window
        // had already gone.
        if (LedgerWindow* window = LedgerWindow::current()) {
            window->setContentsChanged(false);
            window->close();
        }
        if (Chart* chart = Chart::current())
            chart->close();
        settle();
        m_app.reset();
    }

    // Carries out pending deleteLater calls at once. The tests run no event loop that would do it,
    // so without this a closed form could still be returned by current().
    static void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    JournalModel& journal(JournalKind kind) { return m_window->data().journal(kind); }

    // Appends a row from its leading cells: date, description, reference, account, debit, credit,
    // journal word, account name and so on. Cells not given stay empty, and more cells than the
    // journal has columns would index past the list. A date that cannot be parsed leaves the sort
    // key as it was given.
    void addRow(JournalKind kind, const QStringList& first, bool mark = false)
    {
        QStringList cells(listColumnCount(kind));
        for (int i = 0; i < first.size(); ++i)
            cells[i] = first.at(i);
        // As the forms post it: the date's sort key beside it.
        if (const std::optional<QDate> day = parseDate(cells[Col::Date]))
            cells[Col::Seconds] = secondsText(*day);
        journal(kind).appendRow(test::booksKey(), JournalRow(cells, mark));
    }

    // Opens the row's entry as a double-click on the row in its list does.
    void reopen(JournalKind kind, int row)
    {
        const JournalModel& list = journal(kind);
        // The word, date and reference come from the row itself, and the journal it stands in goes
        // along as the source. The word alone is not enough, as a general entry may carry the word
        // of another form.
        m_window->editTransaction(list.cell(row, Col::Jnl), row, list.cell(row, Col::Date),
                                  list.cell(row, Col::Ref), kind);
    }

    std::unique_ptr<App> m_app;
    // Not owned: the window is closed in TearDown, and m_app is the only thing the fixture itself
    // deletes.
    LedgerWindow* m_window = nullptr;
};

} // namespace

// The table pins down how the word is matched: case is ignored, but the whole word must agree, so
// "bank" opens the bank window while "Banking", or "Bank" with a trailing blank, falls back to the
// general entry. A row from the general journal goes to the general entry whatever its word.
TEST(PostedFormFor, TheWordChoosesTheWindowUnlessTheRowIsAGeneralEntry)
{
    struct Case {
        const char* word;
        // Empty when no journal is given, in which case the word decides alone.
        std::optional<JournalKind> source;
        PostedForm form;
    };
    const std::vector<Case> cases = {
        {"Bank", JournalKind::Cash, PostedForm::Bank},
        {"bank", std::nullopt, PostedForm::Bank},
        {"Cash", JournalKind::Cash, PostedForm::CashSheet}, // a sheet's deposit row
        {"CASH", JournalKind::Retail, PostedForm::CashSheet},
        {"Sales", JournalKind::Sales, PostedForm::Invoice},
        {"Purchases", std::nullopt, PostedForm::Purchase},
        {"Folios", JournalKind::Folios, PostedForm::Folio},
        {"Adjusting", std::nullopt, PostedForm::General},
        {"", std::nullopt, PostedForm::General},
        {"Bank ", std::nullopt, PostedForm::General},
        {"Banking", std::nullopt, PostedForm::General},
        // Mended: a general entry whose word the user typed as one of the
        // forms' words opened that form, which found nothing of it.
        {"Bank", JournalKind::General, PostedForm::General},
        {"Cash", JournalKind::General, PostedForm::General},
        {"Purchases", JournalKind::General, PostedForm::General},
        {"Sales", JournalKind::General, PostedForm::General},
    };
    for (const Case& c : cases) {
        // Names the failing word in the output, since every case goes through the same
        // expectation.
        SCOPED_TRACE(c.word);
        EXPECT_EQ(postedFormFor(QString::fromUtf8(c.word), c.source), c.form);
    }
}

// Mended: a general entry posted under the word "Bank" reopened as a bank
// row instead of in the general entry window.
TEST_F(EditPostedTest, AGeneralEntryWordedBankReopensAndReplacesAsAGeneralEntry)
{
    addRow(JournalKind::General, {"3/1/26", "Transfer", "T1", "101", "25.00", "", "Bank", "Cash"});
    addRow(JournalKind::General,
           {"3/1/26", "Transfer", "T1", "110", "", "25.00", "Bank", "Receivables"});
    // Shares the date, the reference and the word with the general entry above. If the general
    // entry were taken for a bank row, this row is the one that could be opened or replaced in its
    // stead.
    addRow(JournalKind::Cash, {"3/1/26", "Check", "T1", "620", "9.00", "", "Bank", "Freight"});
    const QStringList general = snapshot(journal(JournalKind::General));
    const QStringList bank = snapshot(journal(JournalKind::Cash));
    // Reopened from its second row, yet both rows must come up in the window: a row stands for its
    // whole entry.
    reopen(JournalKind::General, 1);
    ASSERT_NE(GenEntry::current(), nullptr);
    EXPECT_EQ(EntryWindow::current(), nullptr);
    GenEntry& entry = *GenEntry::current();
    EXPECT_EQ(entry.Entry()->rowCount(), 2);
    EXPECT_EQ(entry.Journal()->text(), "Bank");
    // Marked as changed so that the button has something to post. A form that merely closed would
    // leave the journals equal too, and the comparison below would prove nothing.
    entry.setContentsChanged(true);
    entry.PostButton()->click();
    settle();
    EXPECT_EQ(snapshot(journal(JournalKind::General)), general);
    EXPECT_EQ(snapshot(journal(JournalKind::Cash)), bank);
}

// The row is edited in the bank window, where a cleared row can be replaced but not deleted. The
// row ahead of it shows that the replaced one is found by its position and stays second.
TEST_F(EditPostedTest, AClearedBankRowRoundTripsAndKeepsItsMark)
{
    addRow(JournalKind::Cash, {"1/5/26", "Acme", "1001", "620", "12.50", "", "Bank", "Freight"});
    // Filled in as far as the job and address cells and marked as cleared, so that the loss of any
    // of these in the round trip changes the snapshot.
    addRow(JournalKind::Cash,
           {"1/6/26", "Store", "1002", "620", "7.00", "", "Bank", "Freight", "", "", "J9",
            "1 Main St", "Springfield"},
           true);
    const QStringList before = snapshot(journal(JournalKind::Cash));
    reopen(JournalKind::Cash, 1);
    ASSERT_NE(EntryWindow::current(), nullptr);
    EntryWindow& form = *EntryWindow::current();
    EXPECT_EQ(form.EnterButton()->text(), "Replace");
    EXPECT_FALSE(form.DeleteButton()->isEnabled()); // a cleared row stays
    form.EnterButton()->click();
    settle();
    EXPECT_EQ(snapshot(journal(JournalKind::Cash)), before);
}

// The longest of the round trips: four lines whose ticks disagree with the chart, a discount, a
// part payment, a job number and an address. It checks the reopened form field by field before
// Replace, since a wrong field would otherwise show up merely as a difference somewhere in the
// rows.
TEST_F(EditPostedTest, AnInvoiceRoundTripsThroughItsForm)
{
    // With the later invoice added after posting, this gives the entry a neighbour on either side.
    // A Replace that moved its rows to the end of the journal would change the snapshot.
    addRow(JournalKind::Sales, {"3/1/2026", "Earlier-1-5.00", "1044", "401", "", "5.00", "Sales"});
    // The figures the invoice showed when it was posted.
    QStringList posted;
    const auto figures = [](Invoice& form) {
        return QStringList{form.TaxableSale()->text(), form.SalesTax()->text(),
                           form.Balance()->text()};
    };
    {
        Invoice& invoice = Invoice::instance();
        invoice.DateField()->setText("3/14/26");
        invoice.Reference()->setText("1045");
        invoice.Customer()->setText("Jones");
        invoice.JobRef()->setText("J7");
        DialogResponder responder{invoiceItem("T-shirt", "2", "50", "401", "Sales"),
                                  invoiceItem("Setup", "1", "200", "402", "Services"),
                                  invoiceItem("Cap", "1", "20", "401", "Sales"),
                                  invoiceItem("Design", "1", "30", "402", "Services")};
        for (int line = 0; line < 4; ++line)
            invoice.BevelButton1()->click();
        // Nothing left in the queue means that every press opened its dialog and was answered, so
        // the line numbers used below exist.
        ASSERT_EQ(responder.pendingAnswers(), 0u);
        // The cap is sold untaxed, while the T-shirt's line stays taxable;
        // the design is taxed, while the setup's line stays untaxed.  The
        // chart's marks are changed in the chart, as the user does there:
        // 401 off, 402 on, so that neither line's mark is the chart's.
        invoice.Entry()->item(2, Invoice::Tx)->setCheckState(Qt::Unchecked);
        invoice.Entry()->item(3, Invoice::Tx)->setCheckState(Qt::Checked);
        setAccountTaxable(m_window->data(), "401", false);
        setAccountTaxable(m_window->data(), "402", true);
        // Makes sure the chart now disagrees with the lines. If the marks had not changed, ticks
        // taken from the chart could look right by accident.
        ASSERT_FALSE(m_window->data().Chart.AccountChart.at(4).taxable);
        ASSERT_TRUE(m_window->data().Chart.AccountChart.at(5).taxable);
        invoice.Discount()->setText("10");
        // Setting the text from code moves no focus, so the handler that takes over the discount
        // is called by hand, as is the one for the payment below.
        invoice.Discount_LostFocus();
        invoice.Paid()->setText("50");
        invoice.Paid_LostFocus();
        invoice.CheckBox1()->setChecked(true);
        invoice.AddressField()->setPlainText("1 Main St\nSpringfield");
        // Read before posting, because the form is closed and deleted by the two steps that
        // follow.
        posted = figures(invoice);
        invoice.PostButton()->click();
        settle();
    }
    // A form still open would mean that the posting was refused.
    ASSERT_EQ(Invoice::current(), nullptr);
    addRow(JournalKind::Sales, {"3/15/2026", "Later-1-5.00", "1046", "401", "", "5.00", "Sales"});
    const QStringList before = snapshot(journal(JournalKind::Sales));
    // Two neighbours and four lines make six rows; the discount, tax, payment and balance must add
    // at least two more.
    ASSERT_GE(before.size(), 8) << before.join("\n").toStdString();
    // The T-shirt's own hyphen.
    EXPECT_TRUE(before.at(1).startsWith("3/14/26|T-shirt-2")) << before.at(1).toStdString();

    // Selects a row first, so that the check further down can show that reopening clears the
    // selection.
    m_window->Sales()->selectRow(2);
    reopen(JournalKind::Sales, 2);
    ASSERT_NE(Invoice::current(), nullptr);
    Invoice& form = *Invoice::current();
    // The form keeps the date and reference of the posted entry apart from its editable fields,
    // and they must be those the invoice was posted with.
    EXPECT_TRUE(form.editFlag);
    EXPECT_EQ(form.postDate, "3/14/26");
    EXPECT_EQ(form.postRef, "1045");
    EXPECT_EQ(form.PostButton()->text(), "Replace");
    EXPECT_EQ(form.PostButton()->toolTip(), "Update original journal entry");
    EXPECT_TRUE(form.PostButton()->isEnabled());
    EXPECT_FALSE(form.DeleteButton()->isHidden());
    // Filling the form from the journal must not count as a change by the user.
    EXPECT_FALSE(form.ContentsChanged());
    EXPECT_EQ(m_window->Sales()->selectedRow(), -1);
    ASSERT_EQ(form.Entry()->rowCount(), 4);
    // Mended: a hyphen inside the description shifted the quantity and price.
    EXPECT_EQ(form.Entry()->item(0, Invoice::Description)->text(), "T-shirt");
    // The quantity was typed as 2 and comes back with a decimal, as the discount does further
    // down, so these texts are compared in their reloaded form.
    EXPECT_EQ(form.Entry()->item(0, Invoice::Qty)->text(), "2.0");
    // Mended: every line of account 401 was ticked from the chart's mark, so
    // the reopened invoice showed, and Replace posted, another tax.  The
    // lines are taxable as they were posted.
    EXPECT_EQ(form.Entry()->item(0, Invoice::Tx)->checkState(), Qt::Checked);
    EXPECT_NE(form.Entry()->item(1, Invoice::Tx)->checkState(), Qt::Checked);
    EXPECT_NE(form.Entry()->item(2, Invoice::Tx)->checkState(), Qt::Checked);
    EXPECT_EQ(form.Entry()->item(3, Invoice::Tx)->checkState(), Qt::Checked);
    // T-shirt and design taxed, less the 10 % discount, at 8 %.
    EXPECT_EQ(posted, (QStringList{"117.00", "9.36", "274.36"}));
    EXPECT_EQ(figures(form), posted);
    EXPECT_EQ(form.Customer()->text(), "Jones");
    EXPECT_EQ(form.JobRef()->text(), "J7");
    EXPECT_EQ(form.Discount()->text(), "10.0");
    EXPECT_TRUE(form.CheckBox1()->isChecked());
    EXPECT_EQ(form.AddressField()->toPlainText(), "1 Main St\nSpringfield");

    // Saves a picture of the reopened form when the environment variable names a directory; an
    // ordinary run skips it.
    if (!qEnvironmentVariableIsEmpty("VOSTAN_SHOTS"))
        form.grab().save(qEnvironmentVariable("VOSTAN_SHOTS") + "/reopened-invoice.png");

    // Reopening another invoice while this one is open only brings it forward.
    reopen(JournalKind::Sales, 0);
    EXPECT_EQ(Invoice::current(), &form);
    // Row 0 belongs to invoice 1044, so the reference still reading 1045 shows that the open form
    // was not reloaded.
    EXPECT_EQ(form.Reference()->text(), "1045");

    form.PostButton()->click();
    settle();
    EXPECT_EQ(snapshot(journal(JournalKind::Sales)), before);
}

// Mended: rows of an invoice that the reload did not show (a debit on an
// income account) were removed by its Replace and never written back.
TEST_F(EditPostedTest, AnInvoiceRowOfNoUsualKindComesBackAsALine)
{
    // A return: the income account is debited and receivables credited, the reverse of a sale.
    addRow(JournalKind::Sales,
           {"3/1/26", "Return-1-20.00", "7", "401", "20.00", "", "Sales", "Sales"});
    addRow(JournalKind::Sales,
           {"3/1/26", "Jones", "7", "110", "", "20.00", "Sales", "Receivables"});
    // Reads the invoice straight from the journal, without a form, so that a failure here can be
    // told from one in the window.
    const InvoiceDocument invoice =
        postedInvoice(journal(JournalKind::Sales), "3/1/26", "7", m_window->data().InvoiceAccts);
    ASSERT_EQ(invoice.lines.size(), 1);
    // A line holds its amount as a credit, so the debit of 20.00 turns into a negative one,
    // written in brackets. The balance follows the same way from the credit on receivables, and
    // the customer is that row's description.
    EXPECT_EQ(invoice.lines.at(0).credit, "(20.00)");
    EXPECT_EQ(invoice.balance, "(20.00)");
    EXPECT_EQ(invoice.customer, "Jones");
    const QStringList before = snapshot(journal(JournalKind::Sales));
    reopen(JournalKind::Sales, 0);
    ASSERT_NE(Invoice::current(), nullptr);
    Invoice::current()->PostButton()->click();
    settle();
    EXPECT_EQ(snapshot(journal(JournalKind::Sales)), before);
}

// A folio's items may lie in two journals: those still open in the folio journal, and those
// already billed in the sales journal on their invoice. The test bills one item of four, reopens
// the folio and expects all four back, then checks that Replace leaves both journals alone.
TEST_F(EditPostedTest, AFolioRoundTripsWithItsBilledItems)
{
    {
        Folio& folio = Folio::instance();
        folio.Reference()->setText("F7");
        folio.Customer()->setText("Jones");
        DialogResponder responder{folioItem("1/5/2026", "Paint", "1", "100", "401", "Sales"),
                                  folioItem("1/9/2026", "Re-key", "2", "25", "402", "Services"),
                                  folioItem("1/7/2026", "Billed", "1", "30", "402", "Services"),
                                  folioItem("1/8/2026", "Primer", "1", "10", "401", "Sales")};
        folio.BevelButton1()->click();
        folio.BevelButton1()->click();
        folio.BevelButton1()->click();
        folio.BevelButton1()->click();
        ASSERT_EQ(responder.pendingAnswers(), 0u);
        // The primer is untaxed, which takes the mark off account 401.
        folio.Entry()->item(3, Folio::Tx)->setCheckState(Qt::Unchecked);
        // Ticks the third item, "Billed", as done, which makes it the one to be invoiced.
        folio.Entry()->item(2, Folio::Acct)->setCheckState(Qt::Checked);
        // Invoicing bills the done item on a posted invoice and posts the
        // folio without it.
        folio.Filter()->setCurrentIndex(12);
        DialogResponder none;
        folio.PrintButton()->click();
    }
    // Invoicing leaves its invoice open. It is already posted, so it is closed here with its
    // changed flag cleared, and the folio likewise if it is still open.
    ASSERT_NE(Invoice::current(), nullptr);
    Invoice::current()->setContentsChanged(false);
    Invoice::current()->close();
    if (Folio* open = Folio::current()) {
        open->setContentsChanged(false);
        open->close();
    }
    // Both old forms must be gone before the reopen; otherwise Folio::current() below could return
    // the form the items were typed into.
    settle();
    // An ordinary invoice whose job number happens to be the folio's.
    addRow(JournalKind::Sales,
           {"2/1/2026", "Other-1-9.00", "2001", "401", "", "9.00", "Sales", "Sales", "", "", "F7"});
    // Taken after the unrelated invoice was added, so that a Replace which touched its row would
    // show as well.
    const QStringList folios = snapshot(journal(JournalKind::Folios));
    const QStringList sales = snapshot(journal(JournalKind::Sales));
    // Row 0 is reopened next, so there has to be one; two empty snapshots would also compare as
    // equal.
    ASSERT_FALSE(folios.isEmpty());

    reopen(JournalKind::Folios, 0);
    ASSERT_NE(Folio::current(), nullptr);
    Folio& form = *Folio::current();
    EXPECT_TRUE(form.editFlag);
    EXPECT_EQ(form.postRef, "F7");
    EXPECT_EQ(form.PostButton()->text(), "Replace");
    EXPECT_FALSE(form.ContentsChanged());
    EXPECT_EQ(form.Customer()->text(), "Jones");
    QStringList descriptions;
    QStringList invoiced;
    for (int row = 0; row < form.Entry()->rowCount(); ++row) {
        descriptions << form.Entry()->item(row, Folio::Description)->text();
        invoiced << form.Entry()->item(row, Folio::Invcd)->text();
    }
    // Mended: the other invoice's line was pulled in by its job number.
    EXPECT_FALSE(descriptions.contains("Other"));
    EXPECT_TRUE(descriptions.contains("Re-key"));
    // The billed item comes back from its invoice, done and marked with it.
    const int billed = static_cast<int>(descriptions.indexOf("Billed"));
    // indexOf gives -1 for a missing description, so the test stops here before using it as a row
    // number.
    ASSERT_GE(billed, 0) << descriptions.join(",").toStdString();
    EXPECT_FALSE(invoiced.at(billed).isEmpty());
    EXPECT_EQ(form.Entry()->item(billed, Folio::Acct)->checkState(), Qt::Checked);
    // Three items come from the folio journal and one from the sales journal. A fifth would be a
    // foreign line or the billed item taken in twice.
    EXPECT_EQ(descriptions.size(), 4);
    // The paint is taxable as posted, the primer is not, whatever the chart
    // says of account 401 now.
    const auto taxed = [&](const char* description) {
        const int row = static_cast<int>(descriptions.indexOf(description));
        return row >= 0 && form.Entry()->item(row, Folio::Tx) &&
               form.Entry()->item(row, Folio::Tx)->checkState() == Qt::Checked;
    };
    EXPECT_TRUE(taxed("Paint"));
    EXPECT_FALSE(taxed("Primer"));
    if (!qEnvironmentVariableIsEmpty("VOSTAN_SHOTS"))
        form.grab().save(qEnvironmentVariable("VOSTAN_SHOTS") + "/reopened-folio.png");
    form.PostButton()->click();
    settle();
    EXPECT_EQ(snapshot(journal(JournalKind::Folios)), folios);
    EXPECT_EQ(snapshot(journal(JournalKind::Sales)), sales);
}

// Mended: a folio without a number took in the lines of every invoice
// without a job number.
TEST_F(EditPostedTest, AFolioWithoutANumberBillsNothingFromTheSalesJournal)
{
    // The job cell is empty, just as the folio's number is, and the dates agree. A plain
    // comparison of the two would take this line for a billed item of the folio.
    addRow(JournalKind::Sales, {"2/1/2026", "Other-1-9.00", "2001", "401", "", "9.00", "Sales",
                                "Sales", "", "", "", "2/1/2026"});
    addRow(JournalKind::Folios, {"2/1/2026", "Work-1-5.00", "", "401", "", "5.00", "Folios"});
    const InvoiceDocument folio =
        postedFolio(journal(JournalKind::Sales), journal(JournalKind::Folios), "2/1/2026", "",
                    m_window->data().InvoiceAccts);
    ASSERT_EQ(folio.lines.size(), 1);
    EXPECT_EQ(folio.lines.at(0).description, "Work");
    // The remaining line comes from the folio journal, so it names no invoice.
    EXPECT_TRUE(folio.lines.at(0).invoiced.isEmpty());
}

// The purchase form's version of the round trip: a hyphen in a description, two lines of account
// 501 with different ticks, a tax and a discount.
TEST_F(EditPostedTest, APurchaseRoundTripsThroughItsForm)
{
    // Purchases carry a tax of their own while VAT is on.
    m_window->data().InvoiceAccts = "101\t110\t403\t\t\t220\t6.5\tVATon";
    QStringList posted;
    {
        Purchase& purchase = Purchase::instance();
        purchase.DateField()->setText("3/14/26");
        purchase.Reference()->setText("42");
        purchase.Customer()->setText("Acme Supply");
        DialogResponder responder{purchaseItem("A-4 paper", "2", "50", "501", "Purchases"),
                                  purchaseItem("Freight", "1", "20", "620", "Freight"),
                                  purchaseItem("Toner", "1", "30", "501", "Purchases")};
        purchase.BevelButton1()->click();
        purchase.BevelButton1()->click();
        purchase.BevelButton1()->click();
        ASSERT_EQ(responder.pendingAnswers(), 0u);
        // The toner is bought untaxed, which takes the mark off account 501.
        purchase.Entry()->item(2, Purchase::Tx)->setCheckState(Qt::Unchecked);
        // Picks the first rate of the fixture, 8 %. With the toner unticked and freight not
        // taxable, the paper's 2 x 50 = 100 is taxed alone, which gives the 8.00 checked next. The
        // discount has not been taken yet; entering it brings the tax down to 7.20.
        purchase.SalesTaxBtn_Action(0);
        ASSERT_EQ(purchase.SalesTax()->text(), "8.00");
        purchase.Discount()->setText("10");
        purchase.Discount_LostFocus();
        posted = {purchase.TaxableSale()->text(), purchase.SalesTax()->text(),
                  purchase.Balance()->text()};
        purchase.PostButton()->click();
        settle();
    }
    ASSERT_EQ(Purchase::current(), nullptr);
    const QStringList before = snapshot(journal(JournalKind::Purchases));
    // At least one row for each of the three lines, so that row 0 can be reopened.
    ASSERT_GE(before.size(), 3);
    reopen(JournalKind::Purchases, 0);
    ASSERT_NE(Purchase::current(), nullptr);
    Purchase& form = *Purchase::current();
    EXPECT_EQ(form.PostButton()->text(), "Replace");
    ASSERT_EQ(form.Entry()->rowCount(), 3);
    EXPECT_EQ(form.Entry()->item(0, Purchase::Description)->text(), "A-4 paper");
    EXPECT_EQ(form.Entry()->item(0, Purchase::Qty)->text(), "2.0");
    EXPECT_EQ(form.Entry()->item(0, Purchase::Tx)->checkState(), Qt::Checked);
    EXPECT_NE(form.Entry()->item(2, Purchase::Tx)->checkState(), Qt::Checked);
    // The paper alone taxed, less the 10 % discount, at 8 %.
    EXPECT_EQ(posted, (QStringList{"90.00", "7.20", "142.20"}));
    EXPECT_EQ(
        (QStringList{form.TaxableSale()->text(), form.SalesTax()->text(), form.Balance()->text()}),
        posted);
    form.PostButton()->click();
    settle();
    EXPECT_EQ(snapshot(journal(JournalKind::Purchases)), before);
}

// A double-click on a cash sheet's deposit row in the bank journal reopens
// the whole sheet; replacing it unchanged leaves both journals and the
// deposit's cleared mark as they were.
TEST_F(EditPostedTest, ACashSheetReopensFromItsDepositRowAndRoundTrips)
{
    // Of two receipts of account 401 only the gum was taxable.
    addRow(JournalKind::Retail, {"3/2/26", "Gum", "7", "401", "", "40.00", "Cash", "Sales"});
    addRow(JournalKind::Retail, {"3/2/26", "Mints", "7", "401", "", "10.00", "Cash", "Sales"});
    // The 40.00 at the end of the tax row is the taxable sales of the sheet. It equals the gum's
    // amount without the mints, which agrees with the ticks expected below; the chart marks
    // account 401 as taxable for both.
    addRow(JournalKind::Retail,
           {"3/2/26", "Sales tax", "7", "220", "", "2.60", "Cash", "Tax Payable", "", "40.00"});
    addRow(JournalKind::Retail,
           {"3/2/26", "Total Cash Collections", "7", "101", "52.60", "", "Cash", "Cash"});
    addRow(JournalKind::Retail, {"3/2/26", "Freight", "7", "620", "5.00", "", "Cash", "Freight"});
    addRow(JournalKind::Retail,
           {"3/2/26", "Petty Cash Disbursements", "7", "101", "", "5.00", "Cash", "Cash"});
    // This row is in the bank journal but carries the word "Cash", and that word sends it to the
    // sheet instead of the bank window.
    addRow(JournalKind::Cash, {"3/2/26", "Deposit", "7", "101", "", "47.60", "Cash", "Cash"}, true);
    const QStringList retail = snapshot(journal(JournalKind::Retail));
    const QStringList bank = snapshot(journal(JournalKind::Cash));
    reopen(JournalKind::Cash, 0);
    EXPECT_EQ(EntryWindow::current(), nullptr);
    ASSERT_NE(Receipts::current(), nullptr);
    Receipts& sheet = *Receipts::current();
    // The gum, the mints and the sales tax are receipts. The two total rows are not lines of the
    // sheet, and the freight goes to the petty cash table.
    EXPECT_EQ(sheet.Entry()->rowCount(), 3);
    EXPECT_EQ(sheet.PettyCash()->rowCount(), 1);
    EXPECT_EQ(sheet.Deposit()->text(), "47.60");
    // Mended: both receipts of account 401 were ticked from the chart.
    EXPECT_EQ(sheet.Entry()->item(0, Receipts::Tx)->checkState(), Qt::Checked);
    EXPECT_EQ(sheet.Entry()->item(1, Receipts::Tx)->checkState(), Qt::Unchecked);
    EXPECT_EQ(sheet.TaxableSales()->text(), "40.00");
    // The deposit's bank row is cleared in this set-up, and its amount must then not be open to
    // editing.
    EXPECT_FALSE(sheet.Deposit()->isEnabled());
    sheet.setContentsChanged(true); // posts again rather than only closing
    sheet.PostButton()->click();
    settle();
    EXPECT_EQ(snapshot(journal(JournalKind::Retail)), retail);
    EXPECT_EQ(snapshot(journal(JournalKind::Cash)), bank);
}

// Mended: the reopened sheet ticked its receipts from the chart's marks, so
// a receipt whose tick differed from its account's mark showed, and Replace
// posted, other taxable sales.  Posted through the sheet itself: the gum is
// taxed, the mints are not, and unticking the mints takes the mark off 401.
TEST_F(EditPostedTest, ACashSheetPostedThroughItsFormReopensWithTheTicksItWasPostedWith)
{
    // Receipts are entered in the same item dialog as invoice lines, but the quantity and the
    // title are left as the dialog has them.
    const auto receipt = [](const QString& description, const QString& amount,
                            const QString& account) {
        return DialogResponder::act(
            [=](QDialog& dialog) {
                auto& entry = dynamic_cast<InvEntry&>(dialog);
                entry.setDescriptionText(description);
                entry.Amount()->setText(amount);
                entry.setAccountText(account);
                entry.AddButton()->click();
                return dialog.result();
            },
            "add a receipt");
    };
    QString postedTaxable;
    {
        // The sheet is opened through the ledger window first; instance() then gives access to it.
        ASSERT_TRUE(m_window->receiptsForm());
        Receipts& sheet = Receipts::instance();
        sheet.DateField()->setText("3/2/26");
        sheet.Reference()->setText("7");
        DialogResponder responder{receipt("Gum", "40", "401"), receipt("Mints", "10", "401"),
                                  receipt("Sales tax", "2.60", "220")};
        for (int line = 0; line < 3; ++line)
            sheet.BevelButton1()->click();
        ASSERT_EQ(responder.pendingAnswers(), 0u);
        // The mints must arrive ticked, from the chart's mark on 401. Otherwise unticking them
        // would change nothing and the test would not cover a tick that differs between two
        // receipts of one account.
        ASSERT_EQ(sheet.Entry()->item(1, Receipts::Tx)->checkState(), Qt::Checked);
        sheet.Entry()->item(1, Receipts::Tx)->setCheckState(Qt::Unchecked);
        // The chart's mark changed since, in the chart.
        setAccountTaxable(m_window->data(), "401", false);
        ASSERT_FALSE(m_window->data().Chart.AccountChart.at(4).taxable);
        // The whole collection, 40 + 10 + 2.60, is deposited, as this sheet pays nothing out.
        sheet.Deposit()->setText("52.60");
        sheet.Deposit_LostFocus();
        // Brings the totals up to date before the taxable sales are read for the later comparison.
        sheet.totalForm();
        postedTaxable = sheet.TaxableSales()->text();
        sheet.PostButton()->click();
        settle();
        ASSERT_EQ(Receipts::current(), nullptr) << "posted";
    }
    EXPECT_EQ(postedTaxable, "40.00");
    const QStringList retail = snapshot(journal(JournalKind::Retail));
    const QStringList bank = snapshot(journal(JournalKind::Cash));
    ASSERT_FALSE(retail.isEmpty());
    // Reopened from a row of the sheet's own journal this time; the test above started from the
    // deposit in the bank journal.
    reopen(JournalKind::Retail, 0);
    ASSERT_NE(Receipts::current(), nullptr);
    Receipts& sheet = *Receipts::current();
    ASSERT_EQ(sheet.Entry()->rowCount(), 3);
    EXPECT_EQ(sheet.Entry()->item(0, Receipts::Tx)->checkState(), Qt::Checked);
    EXPECT_EQ(sheet.Entry()->item(1, Receipts::Tx)->checkState(), Qt::Unchecked);
    // Compared with what the sheet showed before posting, so the ticks and the total they lead to
    // are both covered.
    EXPECT_EQ(sheet.TaxableSales()->text(), postedTaxable);
    sheet.setContentsChanged(true); // posts again rather than only closing
    sheet.PostButton()->click();
    settle();
    EXPECT_EQ(snapshot(journal(JournalKind::Retail)), retail);
    EXPECT_EQ(snapshot(journal(JournalKind::Cash)), bank);
}

// Mended: an invoice posted without tax, reopened once the chart marks its
// line's account taxed (another invoice ticked it), showed taxable sales it
// never had.
TEST_F(EditPostedTest, AnUntaxedInvoiceReopensUntaxedWhateverTheChartSaysSince)
{
    QStringList posted;
    {
        Invoice& invoice = Invoice::instance();
        invoice.DateField()->setText("3/14/2026");
        invoice.Reference()->setText("2001");
        invoice.Customer()->setText("Jones");
        DialogResponder responder{invoiceItem("Cap", "1", "20", "401", "Sales")};
        invoice.BevelButton1()->click();
        invoice.Entry()->item(0, Invoice::Tx)->setCheckState(Qt::Unchecked);
        posted = {invoice.TaxableSale()->text(), invoice.Balance()->text()};
        invoice.PostButton()->click();
        settle();
    }
    // Changes the mark directly in the chart, as if another invoice had ticked the account since.
    // Index 4 is account 401, which the line above checks by its tick alone.
    m_window->data().chart().setTaxable(test::booksKey(), 4, true);
    ASSERT_TRUE(m_window->data().Chart.AccountChart.at(4).taxable);
    const QStringList before = snapshot(journal(JournalKind::Sales));
    reopen(JournalKind::Sales, 0);
    ASSERT_NE(Invoice::current(), nullptr);
    Invoice& form = *Invoice::current();
    EXPECT_NE(form.Entry()->item(0, Invoice::Tx)->checkState(), Qt::Checked);
    // One cap at 20 without tax: nothing taxable, and a balance of just the price.
    EXPECT_EQ(posted, (QStringList{"0.00", "20.00"}));
    EXPECT_EQ((QStringList{form.TaxableSale()->text(), form.Balance()->text()}), posted);
    form.setContentsChanged(true);
    form.PostButton()->click();
    settle();
    EXPECT_EQ(snapshot(journal(JournalKind::Sales)), before);
}

namespace {

// The amounts are kept as text because they are typed into the dialog as they stand. The tick is
// held separately from the account, so that two lines of one account can differ.
struct TypedLine {
    const char* description;
    const char* qty;
    const char* price;
    const char* account;
    bool taxed;
};

// Discount, payment and job default to blank, so a case names them only where they matter to it.
struct InvoiceCase {
    const char* name;
    std::vector<TypedLine> lines;
    const char* discount = "";
    const char* paid = "";
    const char* job = "";
};

} // namespace

// Every figure the invoice showed at posting shows again when it reopens,
// and a Replace writes the same rows.  Mended: an invoice posted without tax
// reopened with no rate and a blank tax where it had shown 0.00.
TEST_F(EditPostedTest, InvoicesOfEveryShapeReopenAsPostedAndReplaceToTheSameRows)
{
    // The cases look for amounts that are hard to rebuild from the rows: zero, negative, rounded
    // and overpaid ones. In the three-line case 60 less 5 % is 57.00, the ticked 40 becomes 38.00
    // with a tax of 3.04, and after the 12.34 paid 47.70 is left. The overpaid hat ends 5 below
    // zero, and 2.5 x 12.345 does not come out in whole cents.
    const std::vector<InvoiceCase> cases = {
        {"a line of no amount",
         {{"Sample", "1", "0", "401", true}, {"Hat", "2", "15", "401", true}}},
        {"a line of no quantity",
         {{"Sample", "0", "9", "402", false}, {"Hat", "1", "15", "401", true}}},
        {"paid in full, untaxed", {{"Setup", "1", "200", "402", false}}, "", "200"},
        {"a discount without tax", {{"Setup", "3", "33.33", "402", false}}, "15", ""},
        {"three lines of one account, ticks differing",
         {{"A", "1", "10", "401", true},
          {"B", "1", "20", "401", false},
          {"C", "1", "30", "401", true}},
         "5",
         "12.34",
         "J-9"},
        {"fractions",
         {{"Cloth", "2.5", "12.345", "401", true}, {"Thread", "0.333", "3", "402", true}}},
        {"a paid amount above the balance", {{"Hat", "1", "15", "401", false}}, "", "20"},
        {"a negative quantity",
         {{"Return", "-1", "15", "401", true}, {"Hat", "3", "15", "401", true}}},
        {"a large amount", {{"Plant", "1", "1234567.89", "402", true}}, "2.5", "1000000"},
    };
    // The journal is not emptied between cases and they share a date, so every case needs a
    // reference of its own, from 3001 on.
    int reference = 3000;
    for (const InvoiceCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QString ref = QString::number(++reference);
        // Takes in the label of the tax as well as the amounts, so a rate lost on reopening shows
        // even where the tax is zero.
        const auto figures = [](Invoice& form) {
            return QStringList{form.TotalSale()->text(),   form.NetSale()->text(),
                               form.TaxableSale()->text(), form.TaxLabel()->text(),
                               form.SalesTax()->text(),    form.Balance()->text()};
        };
        QStringList posted;
        {
            Invoice& invoice = Invoice::instance();
            invoice.DateField()->setText("4/2/26");
            invoice.Reference()->setText(ref);
            // A letter outside ASCII, a comma and quotation marks, to show that such text comes
            // through posting and reopening unharmed.
            invoice.Customer()->setText("Zoë, \"the shop\"");
            invoice.JobRef()->setText(c.job);
            // One responder per case, filled from the case's lines. The account is compared
            // through a string_view because comparing two char pointers would compare addresses,
            // not text.
            DialogResponder responder;
            for (const TypedLine& line : c.lines)
                responder.queue(
                    invoiceItem(line.description, line.qty, line.price, line.account,
                                std::string_view(line.account) == "401" ? "Sales" : "Services"));
            for (size_t k = 0; k < c.lines.size(); ++k)
                invoice.BevelButton1()->click();
            ASSERT_EQ(invoice.Entry()->rowCount(), static_cast<int>(c.lines.size()));
            // Every tick is set outright, on or off. Ticking a line can change the mark of its
            // account in the chart, and that mark carries over into the next case, so the state a
            // line arrives in depends on the cases before it.
            for (int k = 0; k < static_cast<int>(c.lines.size()); ++k)
                invoice.Entry()
                    ->item(k, Invoice::Tx)
                    ->setCheckState(c.lines[k].taxed ? Qt::Checked : Qt::Unchecked);
            invoice.Discount()->setText(c.discount);
            // Called for a blank discount or payment too, so each case takes the same path through
            // the form.
            invoice.Discount_LostFocus();
            invoice.Paid()->setText(c.paid);
            invoice.Paid_LostFocus();
            posted = figures(invoice);
            invoice.PostButton()->click();
            settle();
            ASSERT_EQ(Invoice::current(), nullptr) << "not posted";
        }
        const QStringList before = snapshot(journal(JournalKind::Sales));
        // The loop does not stop at the first match, so the invoice is reopened from its last row,
        // which need not be one of its item lines.
        int row = -1;
        for (int r = 0; r < journal(JournalKind::Sales).rowCount(); ++r)
            if (journal(JournalKind::Sales).cell(r, Col::Ref) == ref)
                row = r;
        ASSERT_GE(row, 0);
        reopen(JournalKind::Sales, row);
        ASSERT_NE(Invoice::current(), nullptr);
        Invoice& form = *Invoice::current();
        EXPECT_EQ(figures(form), posted);
        EXPECT_EQ(form.Entry()->rowCount(), static_cast<int>(c.lines.size()));
        form.setContentsChanged(true);
        form.PostButton()->click();
        settle();
        // The snapshot includes the invoices of the earlier cases, so a Replace that disturbed one
        // of them fails here as well.
        EXPECT_EQ(snapshot(journal(JournalKind::Sales)), before);
        EXPECT_EQ(Invoice::current(), nullptr);
    }
}
