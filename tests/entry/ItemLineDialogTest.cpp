// The inventory entry dialog driven offscreen over a stand-in form: the
// openers of the three forms, the Add button's conditions, writing and
// changing lines under the forms' account rules, the quantity request, and
// the account, title and description completion.
#include "accounts/Chart.h"
#include "app/App.h"
#include "core/Numbers.h"
#include "core/Text.h"
#include "entry/InvEntry.h"
#include "entry/ItemLineForm.h"
#include "ledger/LedgerWindow.h"
#include "sales/QtyEntry.h"
#include "support/BooksDoor.h"
#include "support/DialogResponder.h"
#include "support/StateRoutes.h"
#include "support/WindowFixture.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace vostan;
using test::DialogResponder;

namespace {

// Sends the field a focus-out event directly, so its leaving handler runs even though real focus
// never moves offscreen. sendEvent delivers before it returns and does not take the event over, so
// the event can live on the stack and a check may follow on the next line.
void leave(QWidget* field)
{
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(field, &out);
}

QStringList rows(const QComboBox* combo)
{
    QStringList list;
    for (int i = 0; i < combo->count(); ++i)
        list << combo->itemText(i);
    return list;
}

// A cell with no item reads as an empty string, so a comparison can't tell a cell that was never
// created from one holding empty text.
QStringList rowCells(const QTableWidget& list, int row, int columns)
{
    QStringList cells;
    for (int column = 0; column < columns; ++column) {
        const QTableWidgetItem* cell = list.item(row, column);
        cells << (cell ? cell->text() : QString());
    }
    return cells;
}

// A missing item counts as not ticked, so a false result covers both an unticked cell and an
// absent one.
bool checked(const QTableWidget& list, int row, int column)
{
    const QTableWidgetItem* cell = list.item(row, column);
    return cell && cell->checkState() == Qt::Checked;
}

// Builds an answer for the quantity prompt; nothing is typed until the responder meets that
// dialog. The text is therefore captured by value. The cast to a reference throws if some other
// dialog turns up in the prompt's place.
DialogResponder::Answer quantity(const QString& typed)
{
    return DialogResponder::act(
        [typed](QDialog& dialog) {
            auto& prompt = dynamic_cast<QtyEntry&>(dialog);
            prompt.EditField1()->setText(typed);
            prompt.PushButton1()->click();
            return dialog.result();
        },
        "type a quantity");
}

// A form's item list and its finish, counted.
class StandInForm : public ItemLineForm {
public:
    // The list starts without rows. The tests pass 8 columns for invoice and purchase lists and 5
    // for receipts, and the cell positions they check depend on that.
    explicit StandInForm(int columns) : m_list(0, columns) {}
    QTableWidget* itemList() override { return &m_list; }
    void itemLineWritten() override { ++written; }
    // Fills only as many columns as there are cells given, so the columns after them have no item
    // at all. setItem hands each new item over to the table, which deletes it.
    void addRow(const QStringList& cells)
    {
        const int row = m_list.rowCount();
        m_list.insertRow(row);
        for (int column = 0; column < cells.size(); ++column)
            m_list.setItem(row, column, new QTableWidgetItem(cells.at(column)));
    }
    QTableWidget m_list;
    int written = 0;
};

class ItemLineDialogTest : public test::WindowFixture {
protected:
    // The base class goes first because the books filled here are reached through m_window.
    void SetUp() override
    {
        WindowFixture::SetUp();
        LedgerData& data = m_window->data();
        // The tests lean on these rows: 401 is the one taxable account, 410 is also the start of
        // 410-1, and 601 and 605 share the title Supplies. Rows are appended in account order,
        // which the insertion test relies on when it looks at the neighbours of a new account.
        for (const auto& [number, title, taxable] :
             std::vector<std::tuple<QString, QString, bool>>{{"401", "Sales", true},
                                                             {"402", "Returns", false},
                                                             {"410", "Service", false},
                                                             {"410-1", "Parts", false},
                                                             {"601", "Supplies", false},
                                                             {"605", "Supplies", false},
                                                             {"620", "Rent", false}})
            data.Chart.AccountChart.rows(test::booksKey())
                .append(ChartRow{number, title, taxable, QString()});
        data.InvoiceAccts = "101\t110\t403\t\t\t220";
        // Three spellings of one product, each with another account, show which posting a lookup
        // takes: "widget" is expected to bring 402, the later Sales row, and not 401 or the Retail
        // row's 410. Gizmo is posted in Purchases alone, so that it can serve as a description
        // that finds nothing.
        post(JournalKind::Sales, "Widget-2-5.00", "401", "Sales");
        post(JournalKind::Sales, "widget-1-4.50", "402", "Returns");
        post(JournalKind::Retail, "WIDGET-3-5.00", "410", "Service");
        post(JournalKind::Retail, "Gadget", "620", "Rent");
        post(JournalKind::Purchases, "Gizmo-1-1.00", "601", "Supplies");
    }

    // Some tests end with the dialog still open. Cancelling it before the window is taken down
    // keeps current() from carrying a dialog into the next test.
    void TearDown() override
    {
        if (InvEntry* dialog = InvEntry::current())
            dialog->CancelButton()->click();
        WindowFixture::TearDown();
    }

    // The row gets the full width of the journal's list, with empty strings in every cell but the
    // three set here. Sizing it first is what makes the assignments by column index valid.
    void post(JournalKind kind, const QString& description, const QString& account,
              const QString& title)
    {
        QStringList cells(listColumnCount(kind));
        cells[Col::Description] = description;
        cells[Col::Acct] = account;
        cells[Col::Title] = title;
        m_window->data().journal(kind).appendRow(test::booksKey(), JournalRow(cells));
    }

    // Opens the dialog for a new line as the form's add button does and runs
    // body in it; the dialog is cancelled unless body ended it.
    void addLine(StandInForm& form, ItemForm kind, const std::function<void(InvEntry&)>& body,
                 std::initializer_list<DialogResponder::Answer> more = {})
    {
        // The responder has to be in place before the opener is called, because InvEntry::addLine
        // comes back only after the dialog has ended. The body therefore runs from inside that
        // call, and its captures by reference stay valid throughout.
        DialogResponder responder{DialogResponder::act(
            [&](QDialog& dialog) {
                auto& entry = dynamic_cast<InvEntry&>(dialog);
                body(entry);
                // A body that pressed Add or Escape may already have closed the dialog, so Cancel
                // is clicked only if this entry is still showing and still the current one.
                if (entry.isVisible() && InvEntry::current() == &entry)
                    entry.CancelButton()->click();
                return dialog.result();
            },
            "work in the item line dialog")};
        // These answer the prompts and notices that come up while the body is running, in the
        // order given.
        responder.queue(more);
        InvEntry::addLine(form, kind);
        // An answer left over means that an expected prompt or notice never appeared, so this also
        // checks that each one was shown.
        EXPECT_EQ(responder.pendingAnswers(), 0u);
        // The entry dialog itself is request 0, so the first notice raised from it is at index 1.
        m_requests = responder.requests();
    }

    // Title goes in last and account just before it, since a description can bring an account and
    // an account can bring a title. In this order the values passed in are the ones that stand.
    static void fill(InvEntry& entry, const QString& description, const QString& quantity,
                     const QString& amount, const QString& account, const QString& title)
    {
        entry.setDescriptionText(description);
        entry.Qty()->setText(quantity);
        entry.Amount()->setText(amount);
        entry.setAccountText(account);
        entry.TitleField()->setText(title);
    }

    // Refers to the live rows of the books, so a test sees an added account at once. Look up
    // iterators again after a dialog has run, since adding an account changes the list.
    QList<ChartRow>& chart() { return m_window->data().Chart.AccountChart.rows(test::booksKey()); }

    std::vector<DialogResponder::Request> m_requests;
};

} // namespace

TEST_F(ItemLineDialogTest, InvoiceLineNeedsAQuantityAndLandsInTheList)
{
    StandInForm invoice(8);
    addLine(invoice, ItemForm::Invoice, [](InvEntry& entry) {
        EXPECT_EQ(entry.windowTitle(), "Inventory Entry");
        EXPECT_EQ(entry.StaticText3()->text(), "Price Each:");
        EXPECT_EQ(entry.AddButton()->text(), "Add");
        EXPECT_FALSE(entry.AddButton()->isEnabled());
        // Every field but the quantity is filled, so the quantity alone decides whether Add is
        // enabled in the next check.
        fill(entry, "Widget", "", "12.5", "401", "Sales");
        EXPECT_FALSE(entry.AddButton()->isEnabled());
        QTest::keyClicks(entry.Qty(), "2");
        ASSERT_TRUE(entry.AddButton()->isEnabled());
        entry.AddButton()->click();
        EXPECT_FALSE(entry.isVisible());
    });
    // Stops the test here if no line was written, as the checks below read row 0.
    ASSERT_EQ(invoice.m_list.rowCount(), 1);
    // The fourth cell is quantity times price, 2 x 12.50 = 25.00, and the figures are written in
    // tidied form: "2" as 2.0 and "12.5" as 12.50.
    EXPECT_EQ(rowCells(invoice.m_list, 0, 8),
              (QStringList{"2.0", "Widget", "12.50", "25.00", "401", "Sales", "", ""}));
    // Column 6 holds the tick on an eight-column list. It is set because the chart marks 401 as
    // taxable.
    EXPECT_TRUE(checked(invoice.m_list, 0, 6));
    EXPECT_EQ(invoice.written, 1);
}

TEST_F(ItemLineDialogTest, ReceiptsLineNeedsNoQuantityAndCarriesItInTheDescription)
{
    StandInForm receipts(5);
    addLine(receipts, ItemForm::Receipts, [](InvEntry& entry) {
        EXPECT_EQ(entry.StaticText3()->text(), "Amount:");
        fill(entry, "Bolt", "", "100", "402", "Returns");
        EXPECT_TRUE(entry.AddButton()->isEnabled());
        // A receipts list has no quantity column, so the quantity is joined to the description
        // with the price worked out from the amount: 100 / 3 = 33.33 gives Bolt-3.0-33.33, while
        // the amount cell keeps the full 100.00.
        entry.Qty()->setText("3");
        entry.AddButton()->click();
    });
    ASSERT_EQ(receipts.m_list.rowCount(), 1);
    EXPECT_EQ(rowCells(receipts.m_list, 0, 4),
              (QStringList{"Bolt-3.0-33.33", "402", "100.00", "Returns"}));
    // On a five-column list the tick is in column 4. It stays off because 402 is not taxable.
    EXPECT_FALSE(checked(receipts.m_list, 0, 4));
    EXPECT_EQ(receipts.written, 1);
}

TEST_F(ItemLineDialogTest, RefusedAccountKeepsTheDialogOpenAndWritesNothing)
{
    StandInForm invoice(8);
    addLine(invoice, ItemForm::Invoice,
            [](InvEntry& entry) {
                // 199 is not in the chart and comes with a title, so it is a new account that the
                // form's account rule has to turn down.
                fill(entry, "Bolt", "2", "5", "199", "Odd Asset");
                entry.AddButton()->click();
                EXPECT_TRUE(entry.isVisible());
                // Only the refused account and its title are cleared. Quantity and amount stay,
                // already tidied from 2 to 2.0 and from 5 to 5.00, so the user has just the
                // account to enter again.
                EXPECT_EQ(entry.Account()->currentText(), "");
                EXPECT_EQ(entry.TitleField()->text(), "");
                EXPECT_EQ(entry.Qty()->text(), "2.0");
                EXPECT_EQ(entry.Amount()->text(), "5.00");
                // Another account goes through.
                entry.setAccountText("410-1");
                entry.TitleField()->setText("Parts");
                entry.AddButton()->click();
            },
            {DialogResponder::acknowledge()});
    ASSERT_FALSE(m_requests.empty());
    EXPECT_EQ(m_requests.at(1).text,
              "You're entering an account that is reserved or not used for this form.");
    EXPECT_EQ(m_requests.at(1).detail, "Enter income accounts for these items.");
    // Mended: the refused account joined the chart all the same.  An
    // account is added only once every rule has passed.
    EXPECT_TRUE(std::none_of(chart().begin(), chart().end(),
                             [](const ChartRow& row) { return row.account == "199"; }));
    ASSERT_EQ(invoice.m_list.rowCount(), 1);
    EXPECT_EQ(rowCells(invoice.m_list, 0, 6).at(4), "410-1");
}

// Mended: Qty "1e308" went in as a line with a credit of 0.00, and an
// account that does not read, or that the chart lacks with no title to add
// it, left Add off without a word.  Return names the field; nothing is
// written and the chart stays as it was.
TEST_F(ItemLineDialogTest, ReturnNamesTheFieldThatCannotBeWritten)
{
    struct Case {
        const char* quantity;
        const char* price;
        const char* account;
        const char* title;
        QString message;
    };
    // The first three cases use the known account 401 and fail on the figures; the other four have
    // good figures and fail on the account. In the third, 1000 x 1,000,000,000 is
    // 1,000,000,000,000.00, one cent over the limit, although each factor is accepted alone.
    const Case cases[] = {
        {"1e308", "5.00", "401", "Sales", "The quantity \"1e308\" is not a number."},
        {"2", "1e308", "401", "Sales", unreadableAmountMessage("Price Each", "1e308", 3)},
        {"1000", "1000000000", "401", "Sales",
         "The quantity times the Price Each, 1,000,000,000,000.00, is more than "
         "999,999,999,999.99, the largest amount the books hold."},
        {"2", "5.00", "12x.5", "", unreadableAccountMessage("Acct", "12x.5")},
        {"2", "5.00", "31 Feb 2026", "", unreadableAccountMessage("Acct", "31 Feb 2026")},
        {"2", "5.00", "12x.5", "Odd", unreadableAccountMessage("Acct", "12x.5")},
        {"2", "5.00", "499", "", unknownAccountMessage("Acct", "499")},
    };
    // Taken once before the loop, so an account added by any case would show up in that case and
    // in those after it.
    const qsizetype accounts = chart().size();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.quantity) + " " + c.price + " " + c.account);
        StandInForm invoice(8);
        // Both flags live outside the body because the dialog has ended by the time they are
        // checked.
        bool addOffered = false;
        bool accountFocused = false;
        addLine(invoice, ItemForm::Invoice,
                [&](InvEntry& entry) {
                    fill(entry, "Widget", c.quantity, c.price, c.account, c.title);
                    // Add is offered for all of these entries: its state doesn't depend on whether
                    // the values can be written. The refusal comes only when Return is pressed.
                    addOffered = entry.AddButton()->isEnabled();
                    // Starting from the quantity field means the account can have focus afterwards
                    // only if the dialog moved it there.
                    entry.Qty()->setFocus();
                    QTest::keyClick(entry.Qty(), Qt::Key_Return);
                    EXPECT_TRUE(entry.isVisible());
                    // An editable combo box may report focus on itself or on its inner line edit,
                    // so either one counts.
                    accountFocused = entry.focusWidget() == entry.Account() ||
                                     entry.focusWidget() == entry.Account()->lineEdit();
                },
                {DialogResponder::acknowledge()});
        EXPECT_TRUE(addOffered);
        // Exactly two requests, the entry dialog and one message: a refused line must not raise a
        // second notice.
        ASSERT_EQ(m_requests.size(), 2u);
        EXPECT_EQ(m_requests.at(1).text, c.message);
        // The account must have focus in just those cases where it is the field at fault, which
        // are the ones not using 401.
        EXPECT_EQ(accountFocused, QString::fromLatin1(c.account) != "401");
        EXPECT_EQ(invoice.m_list.rowCount(), 0);
        EXPECT_EQ(invoice.written, 0);
        EXPECT_EQ(chart().size(), accounts);
    }
}

TEST_F(ItemLineDialogTest, NewAccountJoinsTheChartAndKnownAccountTakesItsTitle)
{
    StandInForm invoice(8);
    addLine(invoice, ItemForm::Invoice, [](InvEntry& entry) {
        fill(entry, "Bolt", "1", "5", "499", "Misc income");
        entry.AddButton()->click();
    });
    const auto added = std::find_if(chart().begin(), chart().end(),
                                    [](const ChartRow& row) { return row.account == "499"; });
    ASSERT_NE(added, chart().end());
    EXPECT_EQ(added->title, "Misc income");
    // The new account is put in its sorted place, not at the end: 410-1, 499, 601. Having a
    // neighbour on both sides also makes std::prev and std::next valid here.
    EXPECT_EQ(std::prev(added)->account, "410-1");
    EXPECT_EQ(std::next(added)->account, "601");

    addLine(invoice, ItemForm::Invoice, [](InvEntry& entry) {
        // The typed title Refunds is not kept. For an account already in the chart, the chart's
        // own title is written to the line.
        fill(entry, "Bolt", "1", "5", "402", "Refunds");
        entry.AddButton()->click();
    });
    EXPECT_EQ(rowCells(invoice.m_list, 1, 6).at(5), "Returns");
}

TEST_F(ItemLineDialogTest, ChangeRewritesTheLineAndKeepsItsOtherCells)
{
    StandInForm invoice(8);
    // The last cell holds text that the dialog has no field for, so it shows whether a change
    // leaves the rest of the row alone.
    for (int i = 0; i < 5; ++i)
        invoice.addRow(
            {"1.0", QString("Item %1").arg(i), "2.00", "2.00", "402", "Returns", "", "1/5/25"});
    // The item is made checkable and ticked by hand, giving row 2 a tick that its account 402 does
    // not call for.
    invoice.m_list.item(2, 6)->setFlags(invoice.m_list.item(2, 6)->flags() |
                                        Qt::ItemIsUserCheckable);
    invoice.m_list.item(2, 6)->setCheckState(Qt::Checked);
    invoice.m_list.selectRow(2);
    // Row 5 is the opposite case: a taxable account, 401, with no tick yet.
    invoice.addRow({"1.0", "Taxed", "2.00", "2.00", "401", "Sales", "", ""});

    // Unlike addLine, this returns with the dialog still open, so the test works on it directly
    // through current() and needs no responder.
    InvEntry::changeLine(invoice, ItemForm::Invoice, 2);
    InvEntry* entry = InvEntry::current();
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->AddButton()->text(), "Change");
    EXPECT_EQ(entry->AddButton()->toolTip(), "Update item in invoice");
    EXPECT_EQ(entry->Qty()->text(), "1.0");
    EXPECT_EQ(entry->Description()->currentText(), "Item 2");
    EXPECT_EQ(entry->TitleField()->text(), "Returns");
    ASSERT_TRUE(entry->AddButton()->isEnabled());
    // Only the quantity changes, and the line's total must follow it: 3 x 2.00 = 6.00.
    entry->Qty()->setText("3");
    entry->AddButton()->click();

    EXPECT_EQ(invoice.m_list.rowCount(), 6);
    EXPECT_EQ(rowCells(invoice.m_list, 2, 8),
              (QStringList{"3.0", "Item 2", "2.00", "6.00", "402", "Returns", "", "1/5/25"}));
    // Mended: a changed line kept a taxable tick its account (402, not
    // taxable) does not call for; the tick follows the account now.
    EXPECT_FALSE(checked(invoice.m_list, 2, 6));
    EXPECT_FALSE(invoice.m_list.selectionModel()->isRowSelected(2));
    EXPECT_EQ(InvEntry::current(), nullptr);

    // A line changed to a taxable account gains the tick.
    InvEntry::changeLine(invoice, ItemForm::Invoice, 5);
    ASSERT_NE(InvEntry::current(), nullptr);
    EXPECT_FALSE(checked(invoice.m_list, 5, 6));
    // Nothing was edited; writing the line is enough to set the tick from the account. The check
    // before it shows that merely opening the dialog does not.
    InvEntry::current()->AddButton()->click();
    EXPECT_TRUE(checked(invoice.m_list, 5, 6));
}

TEST_F(ItemLineDialogTest, ReceiptsChangeSplitsItemDescriptions)
{
    StandInForm receipts(5);
    receipts.addRow({"Widget-3-2.50", "401", "7.50", "Sales"});
    receipts.addRow({"Coffee", "401", "2.00", "Sales"});
    receipts.addRow({"Odd-3-0", "401", "2.00", "Sales"});
    // Only a description that ends in a quantity and a price is split: Widget-3-2.50 gives Widget
    // and 3. Coffee has no such parts, and Odd-3-0, whose last part is 0, stays whole with an
    // empty quantity.
    const struct {
        int row;
        const char* description;
        const char* quantity;
    } cases[] = {{0, "Widget", "3"}, {1, "Coffee", ""}, {2, "Odd-3-0", ""}};
    for (const auto& c : cases) {
        InvEntry::changeLine(receipts, ItemForm::Receipts, c.row);
        InvEntry* entry = InvEntry::current();
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->Description()->currentText(), c.description);
        EXPECT_EQ(entry->Qty()->text(), c.quantity);
        EXPECT_EQ(entry->StaticText3()->text(), "Amount:");
        EXPECT_EQ(entry->AddButton()->toolTip(), "Update item in entry");
        entry->CancelButton()->click();
    }
    // The dialog showed the description split, but cancelling must leave the cell joined as it
    // was.
    EXPECT_EQ(rowCells(receipts.m_list, 0, 4),
              (QStringList{"Widget-3-2.50", "401", "7.50", "Sales"}));
    // No line selected: nothing opens.
    InvEntry::changeLine(receipts, ItemForm::Receipts, -1);
    EXPECT_EQ(InvEntry::current(), nullptr);
}

TEST_F(ItemLineDialogTest, CancelUnselectsTheLineAndWritesNothing)
{
    StandInForm invoice(8);
    invoice.addRow({"1.0", "A", "2.00", "2.00", "401", "Sales"});
    invoice.addRow({"1.0", "B", "2.00", "2.00", "401", "Sales"});
    // Multiple selection lets rows 0 and 1 be selected together, so the test can tell whether
    // Cancel drops one row or the whole selection.
    invoice.m_list.setSelectionMode(QAbstractItemView::MultiSelection);
    invoice.m_list.selectRow(0);
    invoice.m_list.selectRow(1);
    InvEntry::changeLine(invoice, ItemForm::Invoice, 1);
    InvEntry::current()->Qty()->setText("9");
    InvEntry::current()->CancelButton()->click();
    // Only the line being changed, row 1, loses its selection.
    EXPECT_FALSE(invoice.m_list.selectionModel()->isRowSelected(1));
    EXPECT_TRUE(invoice.m_list.selectionModel()->isRowSelected(0));
    EXPECT_EQ(rowCells(invoice.m_list, 1, 1).at(0), "1.0");

    // Escape works as Cancel does. With a new line there is no row being changed, and the
    // selection left on row 0 is cleared. The helper's own Cancel is skipped, as the dialog is
    // already closed.
    addLine(invoice, ItemForm::Invoice,
            [](InvEntry& entry) { QTest::keyClick(&entry, Qt::Key_Escape); });
    EXPECT_FALSE(invoice.m_list.selectionModel()->isRowSelected(0));
    EXPECT_EQ(invoice.m_list.rowCount(), 2);
    EXPECT_EQ(invoice.written, 0);
}

TEST_F(ItemLineDialogTest, PriceListDropsFillTheDialogByForm)
{
    // The form decides which figures are used. A purchase takes 3.00 and 601 from this drop; a
    // receipts line takes 401 and leaves the amount empty.
    const PriceListDrop widget{"Bolt", "5.00", "3.00", "401", "601"};
    StandInForm purchase(8);
    InvEntry::addPriceListItem(purchase, ItemForm::Purchase, widget);
    InvEntry* entry = InvEntry::current();
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->Description()->currentText(), "Bolt");
    EXPECT_EQ(entry->Amount()->text(), "3.00");
    EXPECT_EQ(entry->Account()->currentText(), "601");
    EXPECT_EQ(entry->TitleField()->text(), "Supplies");
    // A drop brings no quantity, so Add stays off until one is entered. The line then comes to 4 x
    // 3.00 = 12.00.
    EXPECT_FALSE(entry->AddButton()->isEnabled());
    entry->Qty()->setText("4");
    EXPECT_TRUE(entry->AddButton()->isEnabled());
    entry->AddButton()->click();
    EXPECT_EQ(rowCells(purchase.m_list, 0, 6),
              (QStringList{"4.0", "Bolt", "3.00", "12.00", "601", "Supplies"}));

    StandInForm receipts(5);
    InvEntry::addPriceListItem(receipts, ItemForm::Receipts, widget);
    entry = InvEntry::current();
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->Amount()->text(), "");
    EXPECT_EQ(entry->Account()->currentText(), "401");
    EXPECT_EQ(entry->StaticText3()->text(), "Amount:");
    entry->CancelButton()->click();

    StandInForm invoice(8);
    // The clock time is given in seconds and turned into hours: 5400 / 3600 = 1.50.
    InvEntry::addClockHours(invoice, 5400);
    entry = InvEntry::current();
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->Qty()->text(), "1.50");
    // The description's own handler puts its first letter in upper case.
    EXPECT_EQ(entry->Description()->currentText(), "Hrs:");
    EXPECT_EQ(entry->AddButton()->text(), "Add");
}

TEST_F(ItemLineDialogTest, LeavingFieldsTidiesThemAndCaptionsAskForAQuantity)
{
    StandInForm invoice(8);
    addLine(invoice, ItemForm::Invoice,
            [](InvEntry& entry) {
                entry.Qty()->setText("1.5");
                leave(entry.Qty());
                EXPECT_EQ(entry.Qty()->text(), "1.5");
                // A price keeps up to three decimals when tidied, so 12.3456 is rounded to 12.346
                // and not cut to two places.
                entry.Amount()->setText("12.3456");
                leave(entry.Amount());
                EXPECT_EQ(entry.Amount()->text(), "12.346");
                // A quantity of blanks becomes 0.0 on leaving, not an empty field.
                entry.Qty()->setText(" ");
                leave(entry.Qty());
                EXPECT_EQ(entry.Qty()->text(), "0.0");

                entry.setDescriptionText("Bolt");
                entry.Amount()->setText("100");
                // A click on either caption asks for a quantity, divides the amount by it and adds
                // both to the description: 100 / 3 gives -3.0-33.33. A second click adds to the
                // end and replaces nothing, so 2 gives a further -2.0-50.00.
                QTest::mouseClick(entry.StaticText4(), Qt::LeftButton);
                EXPECT_EQ(entry.Description()->currentText(), "Bolt-3.0-33.33");
                QTest::mouseClick(entry.StaticText3(), Qt::LeftButton);
                EXPECT_EQ(entry.Description()->currentText(), "Bolt-3.0-33.33-2.0-50.00");
                QTest::mouseClick(entry.StaticText3(), Qt::LeftButton); // cancelled
                QTest::mouseClick(entry.StaticText3(), Qt::LeftButton); // empty
                // This click uses up two of the queued answers, the zero and the acknowledgement
                // of the notice that refuses it. Keep that list in step with the clicks, or later
                // prompts get the wrong answers.
                QTest::mouseClick(entry.StaticText3(), Qt::LeftButton); // zero: refused
                EXPECT_EQ(entry.Description()->currentText(), "Bolt-3.0-33.33-2.0-50.00");
                // The prompts change the description alone. Quantity is still 0.0, and the amount
                // is still the untidied 100 because its field has not been left since it was set.
                EXPECT_EQ(entry.Qty()->text(), "0.0");
                EXPECT_EQ(entry.Amount()->text(), "100");

                // Option held while leaving the price asks first, then tidies.
                QTest::keyClick(entry.Amount(), Qt::Key_End, Qt::AltModifier);
                leave(entry.Amount());
                // 100 / 4 = 25.00 is added first, and only then does the amount become 100.00.
                EXPECT_EQ(entry.Description()->currentText(), "Bolt-3.0-33.33-2.0-50.00-4.0-25.00");
                EXPECT_EQ(entry.Amount()->text(), "100.00");
            },
            {quantity("3"), quantity("2"), DialogResponder::pressButton("Cancel"), quantity(""),
             quantity("0"), DialogResponder::acknowledge(), quantity("4")});
    // Searches all requests, since the notice comes in among the quantity prompts.
    EXPECT_TRUE(std::any_of(m_requests.begin(), m_requests.end(), [](const auto& request) {
        return request.text == "The quantity must be more than zero.";
    }));
}

TEST_F(ItemLineDialogTest, AccountNumberListsTitlesAndTitleCompletesToAnAccount)
{
    StandInForm invoice(8);
    addLine(invoice, ItemForm::Invoice, [](InvEntry& entry) {
        QComboBox* account = entry.Account();
        QTest::keyClicks(account, "4");
        // The first row is the typed text itself, followed by the titles of the accounts that
        // begin with it, in chart order. The title field is filled only once a single account is
        // left.
        EXPECT_EQ(rows(account), (QStringList{"4", "Sales", "Returns", "Service", "Parts"}));
        EXPECT_EQ(entry.TitleField()->text(), "");
        QTest::keyClicks(account, "01");
        EXPECT_EQ(rows(account), (QStringList{"401", "Sales"}));
        EXPECT_EQ(entry.TitleField()->text(), "Sales");
        account->setEditText("410");
        // 410 is an account in full but also begins 410-1. With two matches no title is chosen,
        // and the earlier Sales is cleared.
        EXPECT_EQ(rows(account), (QStringList{"410", "Service", "Parts"}));
        EXPECT_EQ(entry.TitleField()->text(), "");
        account->setEditText("6");
        // 601 and 605 are both called Supplies, and the title is listed once. Picking it brings
        // 605, the later of the two.
        EXPECT_EQ(rows(account), (QStringList{"6", "Supplies", "Rent"}));
        account->setCurrentIndex(1);
        // setCurrentIndex does not emit activated, which a user's pick would, so the test emits it
        // itself.
        emit account->activated(1);
        EXPECT_EQ(account->currentText(), "605");
        EXPECT_EQ(entry.TitleField()->text(), "Supplies");
        account->setEditText("9");
        EXPECT_EQ(rows(account), QStringList{"9"});
        // With no account that begins with 9, the title is left as it was, not cleared.
        EXPECT_EQ(entry.TitleField()->text(), "Supplies");

        // Completion of a title needs a clean start: as the end of this test shows, an account
        // that is not in the chart turns it off.
        account->setEditText(QString());
        entry.TitleField()->clear();
        QTest::keyClicks(entry.TitleField(), "S");
        EXPECT_EQ(entry.TitleField()->text(), "Sales");
        EXPECT_EQ(account->currentText(), "401");
        // S is completed to Sales, the first match in the chart, with the cursor left after the
        // typed letter. The next key then goes on from S, so "e" makes Se and finds Service.
        EXPECT_EQ(entry.TitleField()->cursorPosition(), 1);
        QTest::keyClicks(entry.TitleField(), "e");
        EXPECT_EQ(entry.TitleField()->text(), "Service");
        EXPECT_EQ(account->currentText(), "410");
        QTest::keyClick(entry.TitleField(), Qt::Key_Backspace);
        QTest::keyClick(entry.TitleField(), Qt::Key_Backspace);
        EXPECT_EQ(entry.TitleField()->text(), "");
        EXPECT_EQ(account->currentText(), "");
        // S alone brings 401, but Sx matches no title, so the account found for S has to be taken
        // away again.
        QTest::keyClicks(entry.TitleField(), "Sx");
        EXPECT_EQ(entry.TitleField()->text(), "Sx");
        EXPECT_EQ(account->currentText(), "");

        // A new account's title is typed freely.
        entry.TitleField()->clear();
        account->setEditText("699");
        QTest::keyClicks(entry.TitleField(), "S");
        EXPECT_EQ(entry.TitleField()->text(), "S");
        EXPECT_EQ(account->currentText(), "699");
    });
}

TEST_F(ItemLineDialogTest, DescriptionCompletesFromSalesAndRetailAndFillsTheAccount)
{
    StandInForm purchase(8);
    // A drop with every field empty opens a blank purchase dialog and returns at once, so the test
    // can type into it directly.
    InvEntry::addPriceListItem(purchase, ItemForm::Purchase, {"", "", "", "", ""});
    InvEntry* entry = InvEntry::current();
    ASSERT_NE(entry, nullptr);
    QTest::keyClicks(entry->Description()->lineEdit(), "w");
    EXPECT_EQ(entry->Description()->currentText().left(1), "W");
    // All three Widget postings come down to one entry, despite their different case and the
    // quantity and price at the end of each.
    EXPECT_EQ(rows(entry->Description()), QStringList{"Widget"});
    entry->Description()->setEditText("widget");
    // Sends the key release that ends a user's typing, after the text was set in one go.
    QTest::keyRelease(entry->Description()->lineEdit(), Qt::Key_T);
    // 402 comes from the last matching Sales posting, ahead of the earlier 401 and of 410 in
    // Retail.
    EXPECT_EQ(entry->Account()->currentText(), "402");
    EXPECT_EQ(entry->TitleField()->text(), "Returns");
    // Purchases are no source, and a part of a name finds nothing.
    entry->Description()->setEditText("Gizmo");
    // This list doesn't carry the typed text as its first row, as the account's list does, so no
    // match leaves it empty.
    EXPECT_EQ(rows(entry->Description()), QStringList());
    QTest::keyRelease(entry->Description()->lineEdit(), Qt::Key_O);
    EXPECT_EQ(entry->Account()->currentText(), "");
    EXPECT_EQ(entry->TitleField()->text(), "");
    entry->Description()->setEditText("Gadget");
    QTest::keyRelease(entry->Description()->lineEdit(), Qt::Key_T);
    EXPECT_EQ(entry->Account()->currentText(), "620");
    EXPECT_EQ(entry->TitleField()->text(), "Rent");
}

// Mended fault: a description set without a key release (a screen reader,
// a paste, a pick from the list by keyboard) left the account and title as
// they were.
TEST_F(ItemLineDialogTest, DescriptionFillsTheAccountWhicheverWayItIsEntered)
{
    StandInForm purchase(8);
    InvEntry::addPriceListItem(purchase, ItemForm::Purchase, {"", "", "", "", ""});
    InvEntry* entry = InvEntry::current();
    ASSERT_NE(entry, nullptr);
    // Each route enters Gadget and then Gizmo. Gizmo finds nothing and clears both fields, so the
    // next route can't pass on values left by the one before.
    for (const test::Route route : test::kEveryRoute) {
        const std::string how = test::routeName(route);
        test::enterText(*entry->Description()->lineEdit(), "Gadget", route);
        EXPECT_EQ(entry->Account()->currentText(), "620") << how;
        EXPECT_EQ(entry->TitleField()->text(), "Rent") << how;
        test::enterText(*entry->Description()->lineEdit(), "Gizmo", route);
        EXPECT_EQ(entry->Account()->currentText(), "") << how;
        EXPECT_EQ(entry->TitleField()->text(), "") << how;
    }
}

// A dropped product brings its own account: the description's last posting
// does not replace it.
TEST_F(ItemLineDialogTest, DroppedProductKeepsTheAccountThatCameWithIt)
{
    StandInForm purchase(8);
    InvEntry::addPriceListItem(purchase, ItemForm::Purchase,
                               {"Gadget", "5.00", "3.00", "401", "601"});
    InvEntry* entry = InvEntry::current();
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->Description()->currentText(), "Gadget");
    // The last posting of Gadget is to 620, so 601 here can only have come with the drop.
    EXPECT_EQ(entry->Account()->currentText(), "601");
    EXPECT_EQ(entry->TitleField()->text(), "Supplies");
}

TEST_F(ItemLineDialogTest, DescriptionDroppedOnRetailOpensAReceiptsLine)
{
    StandInForm receipts(5);
    // Set up before the opener is called, because addDroppedDescription returns only once the
    // dialog has ended.
    DialogResponder responder{DialogResponder::act([](QDialog& dialog) {
        auto& entry = dynamic_cast<InvEntry&>(dialog);
        EXPECT_EQ(entry.theWindow, "Receipts");
        EXPECT_EQ(entry.StaticText3()->text(), "Amount:");
        EXPECT_EQ(entry.Description()->currentText(), "Coffee");
        EXPECT_EQ(entry.Account()->currentText(), "401");
        EXPECT_EQ(entry.TitleField()->text(), "Sales");
        // Return does nothing while Add is disabled.
        QTest::keyClick(&entry, Qt::Key_Return);
        EXPECT_TRUE(entry.isVisible());
        // An amount is the only thing missing, since a receipts line can do without a quantity.
        // With none given, the description is written plain, without figures at its end.
        entry.Amount()->setText("2");
        QTest::keyClick(&entry, Qt::Key_Return);
        return dialog.result();
    })};
    InvEntry::addDroppedDescription(receipts, "coffee", "401");
    ASSERT_EQ(receipts.m_list.rowCount(), 1);
    EXPECT_EQ(rowCells(receipts.m_list, 0, 4), (QStringList{"Coffee", "401", "2.00", "Sales"}));
    EXPECT_TRUE(checked(receipts.m_list, 0, 4));
}

TEST_F(ItemLineDialogTest, DialogServingNoFormWritesNothingAndStaysOpen)
{
    StandInForm invoice(8);
    // This goes round the openers. The dialog gets a form pointer by hand but was never told which
    // kind of form it serves, so Add has nothing to write for.
    InvEntry& entry = InvEntry::instance(&invoice.m_list);
    entry.form = &invoice;
    entry.show();
    fill(entry, "Bolt", "2", "5", "777", "Odd");
    entry.AddButton()->click();
    EXPECT_TRUE(entry.isVisible());
    // The fields are tidied even so, which shows that Add did run and stopped before writing.
    EXPECT_EQ(entry.Qty()->text(), "2.0");
    EXPECT_EQ(entry.Amount()->text(), "5.00");
    EXPECT_EQ(invoice.m_list.rowCount(), 0);
    EXPECT_EQ(invoice.written, 0);
    // Serving no form, it adds nothing to the chart either.
    EXPECT_NE(chart().back().account, "777");
    entry.CancelButton()->click();
}
