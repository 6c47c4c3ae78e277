// The Descriptions window offscreen: the remembered descriptions as rows,
// Delete keeping rows and descriptions in step, the double-click and the
// drag that hand a description to the Bank Account Entry window, and the
// type-ahead.
#include "sales/Descriptionary.h"

#include "StripesCheck.h"
#include "app/App.h"
#include "app/Menu.h"
#include "app/WindowList.h"
#include "entry/EntryWindow.h"
#include "entry/GeneralPosting.h"
#include "ledger/LedgerWindow.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

using namespace vostan;

namespace {

class DescriptionsWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_app = std::make_unique<App>();
        m_main = &LedgerWindow::instance();
        m_main->setContentsChanged(false);
    }
    void TearDown() override
    {
        if (Descriptionary* window = Descriptionary::current())
            window->close();
        if (EntryWindow* entry = EntryWindow::current())
            entry->close();
        if (LedgerWindow* window = LedgerWindow::current()) {
            window->setContentsChanged(false);
            window->close();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_app.reset();
    }
    static QStringList rowTexts(const Descriptionary& window)
    {
        QStringList rows;
        const QTableWidget& list = *window.ListBox1();
        for (int row = 0; row < list.rowCount(); ++row)
            rows << list.item(row, 0)->text() + u'|' + list.item(row, 1)->text();
        return rows;
    }

    std::unique_ptr<App> m_app;
    LedgerWindow* m_main = nullptr;
};

} // namespace

TEST_F(DescriptionsWindow, ShowsEveryRememberedDescriptionInStoredOrder)
{
    m_main->descriptionArray() = QStringList{QString(), "Rent\t601", "Acme\t110"};
    Descriptionary::Show();
    const Descriptionary& window = Descriptionary::instance();
    EXPECT_EQ(window.windowTitle(), "Descriptions");
    // Its own 280 by 370 below the application's menus, as wide as they are.
    const QMenuBar* bar = window.findChild<QMenuBar*>(QStringLiteral("MenuBar"));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(window.height(), 370 + bar->height());
    EXPECT_GE(window.width(), 280);
    EXPECT_EQ(rowTexts(window), (QStringList{"|", "Rent|601", "Acme|110"}));
}

TEST_F(DescriptionsWindow, DeleteRemovesTheSelectedRowsAndTheirDescriptions)
{
    m_main->descriptionArray() = QStringList{"Acme\t110", "Baker\t120", "Carter\t130", "Dunn\t140"};
    Descriptionary::Show();
    Descriptionary& window = Descriptionary::instance();
    window.DeleteButton()->click(); // nothing selected
    EXPECT_EQ(m_main->descriptionArray().size(), 4);
    EXPECT_FALSE(m_main->ContentsChanged());

    window.ListBox1()->selectRow(1);
    window.ListBox1()->selectionModel()->select(window.ListBox1()->model()->index(2, 0),
                                                QItemSelectionModel::Select |
                                                    QItemSelectionModel::Rows);
    window.DeleteButton()->click();
    EXPECT_EQ(rowTexts(window), (QStringList{"Acme|110", "Dunn|140"}));
    EXPECT_EQ(m_main->descriptionArray(), (QStringList{"Acme\t110", "Dunn\t140"}));
    EXPECT_TRUE(m_main->ContentsChanged());
}

TEST_F(DescriptionsWindow, DeleteFindsThePairWhenTheDescriptionsMovedMeanwhile)
{
    m_main->descriptionArray() = QStringList{"Acme\t110", "Rent\t601"};
    Descriptionary::Show();
    Descriptionary& window = Descriptionary::instance();
    m_main->descriptionArray().prepend("Zed\t999"); // added after the window filled
    window.ListBox1()->selectRow(1);
    window.DeleteButton()->click();
    EXPECT_EQ(m_main->descriptionArray(), (QStringList{"Zed\t999", "Acme\t110"}));
}

// Mended fault: Delete removed the element at the row's index, which a
// general entry posted while the window was open had moved by sorting the
// list, so another description was forgotten.
TEST_F(DescriptionsWindow, DeleteForgetsTheRowsDescriptionAfterAnEntrySortedTheList)
{
    // Imported bank lines are appended unsorted.
    m_main->descriptionArray() = QStringList{QString(), "Zinc\t640", "Rent\t601", "Acme\t110"};
    Descriptionary::Show();
    Descriptionary& window = Descriptionary::instance();
    // A general entry sorts the list and gives "Rent" another account.
    rememberDescriptions(m_main->descriptionArray(), {{"RENT", "602", "10.00", "", "Rent"}});
    ASSERT_EQ(m_main->descriptionArray(),
              (QStringList{QString(), "Acme\t110", "RENT\t602", "Zinc\t640"}));

    window.ListBox1()->selectRow(1); // Zinc, now at index 3
    window.DeleteButton()->click();
    EXPECT_EQ(m_main->descriptionArray(), (QStringList{QString(), "Acme\t110", "RENT\t602"}));
    window.ListBox1()->selectRow(1); // Rent / 601, since overwritten in place
    window.DeleteButton()->click();
    EXPECT_EQ(m_main->descriptionArray(), (QStringList{QString(), "Acme\t110"}));
    EXPECT_EQ(rowTexts(window), (QStringList{"|", "Acme|110"}));
}

TEST_F(DescriptionsWindow, DoubleClickStartsABankEntryWithTheDescription)
{
    m_main->descriptionArray() = QStringList{"Acme\t110", "Rent\t601"};
    Descriptionary::Show();
    Descriptionary& window = Descriptionary::instance();
    window.ListBox1_DoubleClick(); // nothing selected
    EXPECT_EQ(EntryWindow::current(), nullptr);
    window.ListBox1()->selectRow(1);
    window.ListBox1_DoubleClick();
    ASSERT_NE(EntryWindow::current(), nullptr);
    EXPECT_EQ(EntryWindow::current()->DescriptionField()->currentText(), "Rent");
    EXPECT_EQ(EntryWindow::current()->AccountField()->currentText(), "601");
    EXPECT_TRUE(window.isVisible());
}

TEST_F(DescriptionsWindow, ReturnOnARowStartsABankEntryLikeADoubleClick)
{
    m_main->descriptionArray() = QStringList{"Acme\t110", "Rent\t601"};
    Descriptionary::Show();
    Descriptionary& window = Descriptionary::instance();
    window.ListBox1()->selectRow(0);
    QTest::keyClick(window.ListBox1(), Qt::Key_Return);
    ASSERT_NE(EntryWindow::current(), nullptr);
    EXPECT_EQ(EntryWindow::current()->DescriptionField()->currentText(), "Acme");
    EXPECT_EQ(EntryWindow::current()->AccountField()->currentText(), "110");
}

TEST_F(DescriptionsWindow, DraggingARowLeavesTheDescriptionInTheDropItem)
{
    m_main->descriptionArray() = QStringList{"Acme\t110", "Rent\t601"};
    Descriptionary::Show();
    EXPECT_EQ(Descriptionary::instance().ListBox1()->dragRowText(1), "fromDescriptionary");
    EXPECT_EQ(m_app->aDropItem, "fromDescriptionary\tRent\t601");
}

// Mended fault: the dragged row carried its text as plain text only, which
// the Bank Account Entry window refuses as coming from another program.
TEST_F(DescriptionsWindow, ARowDroppedOnTheBankEntryFillsDescriptionAndAccount)
{
    m_main->descriptionArray() = QStringList{"Acme\t110", "Rent\t601"};
    Descriptionary::Show();
    const std::unique_ptr<QMimeData> data(Descriptionary::instance().ListBox1()->dragRowData(1));
    ASSERT_NE(data, nullptr);
    EntryWindow& entry = EntryWindow::instance();
    EXPECT_TRUE(entry.Event_DropObject(data.get()));
    EXPECT_EQ(entry.DescriptionField()->currentText(), "Rent");
    EXPECT_EQ(entry.AccountField()->currentText(), "601");
    EXPECT_TRUE(m_app->aDropItem.isEmpty());
}

TEST_F(DescriptionsWindow, TypingScrollsToTheFirstDescriptionWithThatLetter)
{
    QStringList pairs;
    for (int i = 0; i < 40; ++i)
        pairs << QStringLiteral("Acme %1\t110").arg(i, 2, 10, QChar(u'0'));
    pairs << "Rent\t601"
          << "rates\t602";
    for (int i = 0; i < 40; ++i)
        pairs << QStringLiteral("Zinc %1\t130").arg(i, 2, 10, QChar(u'0'));
    m_main->descriptionArray() = pairs;
    Descriptionary::Show();
    DescriptionList& list = *Descriptionary::instance().ListBox1();
    list.ListBox1_KeyDown(QStringLiteral("r"));
    EXPECT_EQ(list.rowAt(1), 40);
    list.ListBox1_KeyDown(QStringLiteral("q"));
    EXPECT_EQ(list.verticalScrollBar()->value(), list.verticalScrollBar()->maximum());
}

TEST_F(DescriptionsWindow, TheLedgerMenuOpensItAndEscapeClosesIt)
{
    m_main->descriptionArray() = QStringList{"Acme\t110"};
    m_main->runMenuHandler(QStringLiteral("LedgerDescriptions"));
    Descriptionary* window = Descriptionary::current();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    QApplication::setActiveWindow(window);
    QTest::keyClick(window->ListBox1(), Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Descriptionary::current(), nullptr);
}

TEST_F(DescriptionsWindow, RowsAreStripedBeigeAndWhiteOnBelowTheLastRow)
{
    m_main->descriptionArray() = QStringList{"Acme\t110", "Rent\t601", "rates\t602"};
    Descriptionary::Show();
    QTableWidget& list = *Descriptionary::instance().ListBox1();
    test::expectStripes(list, list.rowHeight(0), 6); // three rows, then the empty area
}

TEST_F(DescriptionsWindow, TheBankEntryWindowInFrontPassesTheMenuCommandOn)
{
    EntryWindow& entry = EntryWindow::instance();
    entry.show();
    WindowList::instance().toFront(&entry);
    Menu::instance().refresh();
    ASSERT_NE(Menu::instance().item(QStringLiteral("LedgerDescriptions")), nullptr);
    EXPECT_TRUE(Menu::instance().item(QStringLiteral("LedgerDescriptions"))->isEnabled());
    Menu::instance().dispatch("LedgerDescriptions");
    ASSERT_NE(Descriptionary::current(), nullptr);
    EXPECT_TRUE(Descriptionary::current()->isVisible());
}
