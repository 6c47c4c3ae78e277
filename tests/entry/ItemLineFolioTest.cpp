// The folio item dialog driven offscreen over a stand-in folio: today's
// date, the Add button without a price, dated items added and changed with
// any account, the taxable mark and the date picker.
#include "accounts/Chart.h"
#include "app/App.h"
#include "core/Dates.h"
#include "dialogs/Calendar.h"
#include "entry/FolioEntry.h"
#include "entry/ItemLineForm.h"
#include "ledger/LedgerWindow.h"
#include "support/BooksDoor.h"
#include "support/DialogResponder.h"
#include "support/WindowFixture.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace vostan;
using test::DialogResponder;

namespace {

// Gives one string for each column, and a cell that has no item counts as an empty string. The
// result is therefore as long as the list is wide, so an expected row must name all nine cells,
// blank ones too.
QStringList rowCells(const QTableWidget& list, int row)
{
    QStringList cells;
    for (int column = 0; column < list.columnCount(); ++column) {
        const QTableWidgetItem* cell = list.item(row, column);
        cells << (cell ? cell->text() : QString());
    }
    return cells;
}

// Owns the list that the dialog writes into and counts the write notices, so a test can read the
// finished row and also tell how often an item went in.
class StandInFolio : public ItemLineForm {
public:
    QTableWidget* itemList() override { return &m_list; }
    void itemLineWritten() override { ++written; }
    // The tests read these columns by number: 0 date, 1 quantity, 2 description, 3 price, 4
    // amount, 5 account, 6 title, 7 the taxable mark as a check state. Column 8 has no field in
    // these tests and must survive a change.
    QTableWidget m_list{0, 9};
    int written = 0;
};

// Sets up a chart of three accounts and the same item name in two journals. Tests either work
// inside addItem, which supplies the answers to dialogs, or call an opener and then drive
// FolioEntry::current() themselves.
class ItemLineFolioTest : public test::WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        // A reference, so the rows go into the window's own chart. The tick tests rest on the
        // third value: 401 is taxable, 402 is not.
        QList<ChartRow>& chart = m_window->data().Chart.AccountChart.rows(test::booksKey());
        chart.append(ChartRow{"401", "Sales", true, QString()});
        chart.append(ChartRow{"402", "Returns", false, QString()});
        chart.append(ChartRow{"601", "Supplies", false, QString()});
        QStringList cells(listColumnCount(JournalKind::Folios));
        // Both journals get this description but different accounts, 402 in Folios and 401 in
        // Sales, so a look-up shows by its account which journal answered.
        cells[Col::Description] = "Widget-1-5.00";
        cells[Col::Acct] = "402";
        cells[Col::Title] = "Returns";
        m_window->data()
            .journal(JournalKind::Folios)
            .appendRow(test::booksKey(), JournalRow(cells));
        cells[Col::Acct] = "401";
        cells[Col::Title] = "Sales";
        m_window->data().journal(JournalKind::Sales).appendRow(test::booksKey(), JournalRow(cells));
    }

    void TearDown() override
    {
        // A test may end, or stop at a failed ASSERT, with its dialog still open. It is cancelled
        // before the base fixture takes the window down and while m_folio still exists.
        if (FolioEntry* dialog = FolioEntry::current())
            dialog->CancelButton()->click();
        WindowFixture::TearDown();
    }

    // Runs body inside the open dialog. The answers in more go, in order, to the dialogs that body
    // causes to open, such as a message or the calendar. They must be queued before
    // FolioEntry::addItem, because body runs during that call.
    void addItem(const std::function<void(FolioEntry&)>& body,
                 std::initializer_list<DialogResponder::Answer> more = {})
    {
        DialogResponder responder{DialogResponder::act(
            [&](QDialog& dialog) {
                // The cast to a reference throws if some other dialog opens first, so body can't
                // work on the wrong one.
                auto& entry = dynamic_cast<FolioEntry&>(dialog);
                body(entry);
                // After a successful Add the dialog is no longer the current one. A body that
                // leaves it open, as the date button test does, has it cancelled here.
                if (FolioEntry::current() == &entry)
                    entry.CancelButton()->click();
                return dialog.result();
            },
            "work in the folio item dialog")};
        responder.queue(more);
        FolioEntry::addItem(m_folio);
        // An answer left over means that an expected message or calendar never opened.
        EXPECT_EQ(responder.pendingAnswers(), 0u);
    }

    // Leaves the date field alone, so the item keeps the date the dialog opened with unless the
    // test sets another.
    static void fill(FolioEntry& entry, const QString& description, const QString& quantity,
                     const QString& price, const QString& account, const QString& title)
    {
        entry.setDescriptionText(description);
        entry.Qty()->setText(quantity);
        entry.Amount()->setText(price);
        entry.setAccountText(account);
        entry.TitleField()->setText(title);
    }

    StandInFolio m_folio;
};

} // namespace

TEST_F(ItemLineFolioTest, NewItemIsDatedTodayAndNeedsAQuantityOnlyWithAPrice)
{
    addItem(
        [this](FolioEntry& entry) {
            EXPECT_EQ(entry.windowTitle(), "Inventory Entry");
            EXPECT_EQ(entry.DateField()->text(), shortDate(QDate::currentDate()));
            EXPECT_EQ(entry.AddButton()->text(), "Add");
            EXPECT_FALSE(entry.AddButton()->isEnabled());
            fill(entry, "Consulting", "", "", "402", "Returns");
            EXPECT_TRUE(entry.AddButton()->isEnabled());
            entry.Amount()->setText("12.5");
            EXPECT_FALSE(entry.AddButton()->isEnabled());
            // Emptying the price lifts the need for a quantity, so the button's next refusal can
            // come only from the empty date.
            entry.Amount()->clear();
            entry.DateField()->clear();
            EXPECT_FALSE(entry.AddButton()->isEnabled());
            // Mended: whatever was typed became the item's date, and its
            // folio row's.  A date that names no day is refused with a message.
            entry.DateField()->setText("soon");
            // The button asks only for some text in the date. Whether it names a day is decided on
            // the click, which brings up the one message acknowledged below.
            ASSERT_TRUE(entry.AddButton()->isEnabled());
            entry.AddButton()->click();
            EXPECT_EQ(FolioEntry::current(), &entry) << "the dialog stays to be put right";
            EXPECT_EQ(m_folio.m_list.rowCount(), 0);
            entry.DateField()->setText("01/05/2025");
            entry.AddButton()->click();
        },
        {DialogResponder::acknowledge()});
    ASSERT_EQ(m_folio.m_list.rowCount(), 1);
    // An empty quantity stays empty, while an empty price is written as 0.00 and gives an amount
    // of 0.00.
    EXPECT_EQ(rowCells(m_folio.m_list, 0),
              (QStringList{"1/5/25", "", "Consulting", "0.00", "0.00", "402", "Returns", "", ""}))
        << "the date as every row shows one";
    // Add was clicked twice, but the refused click must not send a notice.
    EXPECT_EQ(m_folio.written, 1);
}

TEST_F(ItemLineFolioTest, ItemAmountsComeFromTheTidiedFields)
{
    // The cells are quantity, price and amount. The amount uses the rounded quantity: 1.0004
    // becomes 1.0, so times 1000 it gives 1000.00 and not 1000.40. A negative price keeps its
    // minus sign, but its amount goes in parentheses: 1.5 times -10 is (15.00).
    const struct {
        const char* quantity;
        const char* price;
        QStringList cells;
    } cases[] = {
        {"2", "12.5", {"2.0", "12.50", "25.00"}},
        {"1.0004", "1000", {"1.0", "1000.00", "1000.00"}},
        {"1.5", "-10", {"1.5", "-10.00", "(15.00)"}},
    };
    for (const auto& c : cases) {
        addItem([&](FolioEntry& entry) {
            fill(entry, "Bolt", c.quantity, c.price, "401", "Sales");
            entry.AddButton()->click();
        });
        // The rows pile up in one folio over the loop, so each case reads the last row.
        const QStringList cells = rowCells(m_folio.m_list, m_folio.m_list.rowCount() - 1);
        EXPECT_EQ((QStringList{cells.at(1), cells.at(3), cells.at(4)}), c.cells) << c.quantity;
        EXPECT_EQ(m_folio.m_list.item(m_folio.m_list.rowCount() - 1, 7)->checkState(), Qt::Checked);
    }
}

TEST_F(ItemLineFolioTest, AnyAccountIsTakenAndANewOneJoinsTheChart)
{
    addItem([](FolioEntry& entry) {
        fill(entry, "Bolt", "1", "1", "150", "Misc asset");
        entry.AddButton()->click();
    });
    const QList<ChartRow>& chart = m_window->data().Chart.AccountChart;
    ASSERT_EQ(chart.size(), 4);
    // Account 150 comes before 401 in number order, so it is expected at the front of the chart,
    // not after the three seeded rows.
    EXPECT_EQ(chart.front().account, "150");
    EXPECT_EQ(rowCells(m_folio.m_list, 0).at(6), "Misc asset");
    ASSERT_NE(m_folio.m_list.item(0, 7), nullptr);
    EXPECT_EQ(m_folio.m_list.item(0, 7)->checkState(), Qt::Unchecked);
}

TEST_F(ItemLineFolioTest, ChangeRewritesTheDatedItemAndKeepsItsMarks)
{
    // The row is built by hand, with no dialog involved, so its ticks and the x in the last column
    // are known before the change.
    m_folio.m_list.insertRow(0);
    const QStringList old{"1/5/25", "1.0", "Bolt", "2.00", "2.00", "401", "Sales", "", "x"};
    for (int column = 0; column < old.size(); ++column)
        m_folio.m_list.setItem(0, column, new QTableWidgetItem(old.at(column)));
    m_folio.m_list.item(0, 7)->setCheckState(Qt::Checked);
    m_folio.m_list.item(0, 5)->setCheckState(Qt::Unchecked);

    // Control comes back with the dialog still open, so the test drives it directly and needs no
    // responder.
    FolioEntry::changeItem(m_folio, 0);
    FolioEntry* entry = FolioEntry::current();
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->AddButton()->text(), "Change");
    EXPECT_EQ(entry->AddButton()->toolTip(), "Update item in the folio");
    EXPECT_EQ(entry->DateField()->text(), "1/5/25");
    EXPECT_EQ(entry->TitleField()->text(), "Sales");
    entry->DateField()->setText("1/6/25");
    entry->setAccountText("402");
    entry->TitleField()->setText("Returns");
    entry->AddButton()->click();

    EXPECT_EQ(m_folio.m_list.rowCount(), 1);
    EXPECT_EQ(rowCells(m_folio.m_list, 0),
              (QStringList{"1/6/25", "1.0", "Bolt", "2.00", "2.00", "402", "Returns", "", "x"}));
    // Mended: the item kept the taxable tick of its old account; it follows
    // the new one (402, not taxable).
    EXPECT_EQ(m_folio.m_list.item(0, 7)->checkState(), Qt::Unchecked);
    EXPECT_EQ(m_folio.m_list.item(0, 5)->checkState(), Qt::Unchecked);
}

TEST_F(ItemLineFolioTest, OpenersFillTheDialog)
{
    // The clock time is in seconds: 5400 / 3600 = 1.50 hours.
    FolioEntry::addClockHours(m_folio, 5400);
    FolioEntry* entry = FolioEntry::current();
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->Qty()->text(), "1.50");
    EXPECT_EQ(entry->DateField()->text(), shortDate(QDate::currentDate()));
    // Each dialog is cancelled before the next opener, so that current() can only mean the new
    // one.
    entry->CancelButton()->click();

    FolioEntry::addPurchaseLine(m_folio, "2/1/25", "3", "Bolt");
    entry = FolioEntry::current();
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->DateField()->text(), "2/1/25");
    EXPECT_EQ(entry->Qty()->text(), "3");
    entry->CancelButton()->click();

    // The description look-up reads the Folios journal before Sales.
    FolioEntry::addPriceListItem(m_folio, "Widget", "5.00", "401");
    entry = FolioEntry::current();
    ASSERT_NE(entry, nullptr);
    // The opener was given 401 and the Sales row also says 401, so 402 can come only from the
    // Folios row. The lower-case text shows that case doesn't matter.
    entry->setDescriptionText("widget");
    entry->isThere(entry->Description()->currentText());
    EXPECT_EQ(entry->Account()->currentText(), "402");
}

TEST_F(ItemLineFolioTest, DateButtonPutsThePickedDayIntoTheDate)
{
    addItem(
        [](FolioEntry& entry) {
            entry.DateField()->setText("1/5/25");
            // The click returns once the queued answer has dealt with the calendar, so the date
            // can be checked at once. The first answer picks a day. The second leaves without
            // picking one, and the date must stay as it was.
            entry.CalBtn()->click();
            EXPECT_EQ(entry.DateField()->text(), shortDate(QDate(2024, 2, 29)));
            entry.CalBtn()->click();
            EXPECT_EQ(entry.DateField()->text(), shortDate(QDate(2024, 2, 29)));
        },
        {DialogResponder::act([](QDialog& dialog) {
             // The cast relies on the order of the queue: these answers come after the one for the
             // item dialog, so they meet the calendars opened by the two clicks.
             auto& calendar = static_cast<Calendar&>(dialog);
             calendar.loadCalendar(QDate(2024, 2, 1));
             QTableWidget* grid = calendar.CalendarBox();
             for (int row = 0; row < grid->rowCount(); ++row)
                 for (int column = 0; column < grid->columnCount(); ++column)
                     if (grid->item(row, column) && grid->item(row, column)->text() == "29") {
                         calendar.CalendarBox_CellClick(row, column);
                         return dialog.result();
                     }
             return dialog.result();
         }),
         DialogResponder::act([](QDialog& dialog) {
             static_cast<Calendar&>(dialog).BevelButton1_Action();
             return dialog.result();
         })});
}
