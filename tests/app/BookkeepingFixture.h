#pragma once
// A bookkeeper's sitting driven through the real program offscreen: the
// application started as the program starts, ledger files really read and
// written, menu commands chosen through the menu bar, accounts typed into
// the chart window, checks and deposits into the bank entry window, general
// entries into the General Entry window.  Every dialog and file chooser is
// answered by the responder, the keychain lives in memory.
#include "AppFixture.h"

#include "accounts/Chart.h"
#include "app/Menu.h"
#include "app/WindowList.h"
#include "books/ChartModel.h"
#include "entry/EntryWindow.h"
#include "entry/GenEntry.h"
#include "entry/GenItem.h"
#include "ledger/JnlBox.h"
#include "reports/Financials.h"
#include "reports/ReportDialog.h"
#include "reports/ReportTable.h"
#include "support/MemoryKeychain.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

namespace vostan::test {

class BookkeepingFixture : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        // The real reading and writing of ledger files.
        setLedgerLoader(nullptr);
        installLedgerWriter();
        startUp();
    }

    void TearDown() override
    {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* entry = qobject_cast<GenEntry*>(w))
                entry->setContentsChanged(false);
        }
        delete Financials::current();
        AppFixture::TearDown();
    }

    LedgerWindow& main()
    {
        LedgerWindow* window = LedgerWindow::current();
        EXPECT_NE(window, nullptr) << "no main window";
        return *window;
    }

    JournalModel& journal(JournalKind kind) { return main().data().journal(kind); }

    // Chooses a menu item with the window in front, as a click on the bar
    // does: the menus are refreshed first and a disabled item does nothing.
    void choose(const QString& item, QWidget* front = nullptr)
    {
        WindowList::instance().toFront(front ? front : &main());
        Menu& menu = Menu::instance();
        menu.refresh();
        QAction* action = menu.item(item);
        ASSERT_NE(action, nullptr) << item.toStdString();
        EXPECT_TRUE(action->isEnabled()) << item.toStdString() << " is disabled";
        action->trigger();
        processDeletes();
    }

    static void type(QLineEdit* field, const QString& text)
    {
        field->setFocus();
        field->selectAll();
        if (text.isEmpty())
            QTest::keyClick(field, Qt::Key_Delete);
        for (const QChar c : text) {
            // A letter outside ASCII comes as a keyboard of its language
            // sends it: a key without a name of its own that carries the text.
            if (c.unicode() < 0x80)
                QTest::keyClick(field, c.toLatin1());
            else
                QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c),
                                    Qt::NoModifier);
        }
    }
    static void type(QComboBox* box, const QString& text) { type(box->lineEdit(), text); }

    // --- Chart window ----------------------------------------------------
    void addAccount(const QString& number, const QString& title)
    {
        Chart& chart = Chart::instance();
        ASSERT_TRUE(chart.isVisible()) << "the chart window is open";
        type(chart.AcctNumber(), number);
        type(chart.AcctTitle(), title);
        ASSERT_TRUE(chart.AddButton()->isEnabled()) << number.toStdString();
        QTest::mouseClick(chart.AddButton(), Qt::LeftButton);
    }

    // --- Bank entry window --------------------------------------------------
    EntryWindow& bankEntry()
    {
        if (!EntryWindow::current() || !EntryWindow::current()->isVisible())
            choose(QStringLiteral("EntryCash"));
        EntryWindow& form = EntryWindow::instance();
        QApplication::setActiveWindow(&form);
        return form;
    }

    // A check typed into the bank entry window and entered, its number
    // written in as it stands on the check; the title comes from the chart.
    void postCheck(const QString& date, const QString& number, const QString& payee,
                   const QString& account, const QString& amount)
    {
        EntryWindow& form = bankEntry();
        form.PopupMenu1()->setCurrentIndex(0); // "Chk"
        type(form.RefField(), number);
        type(form.DateField(), date);
        type(form.DescriptionField(), payee);
        type(form.CheckAmt(), amount);
        type(form.AccountField(), account);
        ASSERT_TRUE(form.EnterButton()->isEnabled()) << form.errMsg().toStdString();
        QTest::mouseClick(form.EnterButton(), Qt::LeftButton);
    }

    void postDeposit(const QString& date, const QString& description, const QString& account,
                     const QString& amount)
    {
        EntryWindow& form = bankEntry();
        form.PopupMenu1()->setCurrentIndex(1); // "Dep"
        type(form.DateField(), date);
        type(form.DescriptionField(), description);
        type(form.DepAmt(), amount);
        type(form.AccountField(), account);
        ASSERT_TRUE(form.EnterButton()->isEnabled()) << form.errMsg().toStdString();
        QTest::mouseClick(form.EnterButton(), Qt::LeftButton);
    }

    // --- General Entry window ---------------------------------------------------
    struct Line {
        QString description;
        QString account;
        QString debit;
        QString credit;
    };

    // Answers the line dialog: fills it in and presses Add.  The title is
    // the chart's.
    static DialogResponder::Answer lineAnswer(const Line& line)
    {
        return DialogResponder::act(
            [line](QDialog& dialog) {
                auto& item = dynamic_cast<GenItem&>(dialog);
                item.Description()->setEditText(line.description);
                item.Account()->setEditText(line.account);
                if (!line.debit.isEmpty())
                    item.Debit()->setText(line.debit);
                if (!line.credit.isEmpty())
                    item.Credit()->setText(line.credit);
                item.AddButton()->click();
                return int(QDialog::Accepted);
            },
            QStringLiteral("add the line of ") + line.account);
    }

    // Entry > General, the header typed, one line dialog per line, Post.
    void postGeneral(const QString& date, const QString& ref, const QList<Line>& lines)
    {
        choose(QStringLiteral("EntryGeneral"));
        GenEntry* entry = GenEntry::current();
        ASSERT_NE(entry, nullptr);
        ASSERT_TRUE(entry->isVisible());
        type(entry->DateField(), date);
        type(entry->Reference(), ref);
        type(entry->Journal(), QStringLiteral("General"));
        for (const Line& line : lines) {
            responder.queue(lineAnswer(line));
            QTest::mouseClick(entry->BevelButton1(), Qt::LeftButton);
        }
        ASSERT_TRUE(entry->PostButton()->isEnabled()) << entry->Balance()->text().toStdString();
        QTest::mouseClick(entry->PostButton(), Qt::LeftButton);
        processDeletes();
    }

    // Double-clicks a line of the General Entry window and answers its line
    // dialog with a new amount; the line comes back last.
    void changeLine(GenEntry& entry, int line, const QString& debit, const QString& credit)
    {
        responder.queue(DialogResponder::act(
            [debit, credit](QDialog& dialog) {
                auto& item = dynamic_cast<GenItem&>(dialog);
                item.Debit()->setText(debit);
                item.Credit()->setText(credit);
                item.AddButton()->click();
                return int(QDialog::Accepted);
            },
            QStringLiteral("change the amount")));
        QTableWidget* lines = entry.Entry();
        const QPoint at = lines->visualItemRect(lines->item(line, 0)).center();
        QTest::mouseClick(lines->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(lines->viewport(), Qt::LeftButton, {}, at);
    }

    // --- Journal panes ---------------------------------------------------------------
    // The list of the journal shown in front, with usable column widths.
    JnlBox& pane(JournalKind kind)
    {
        JnlBox* list = main().journalList(kind);
        main().selectJournal(list->objectName());
        list->setColumnWidths(QStringLiteral("12%,25%,8%,8%,14%,14%,8%,11%"));
        return *list;
    }

    // The row of the pane whose reference is ref; -1 when none.
    static int rowOf(const JnlBox& list, const QString& ref)
    {
        const JournalModel& rows = list.journal();
        for (int row = 0; row < rows.rowCount(); ++row) {
            if (rows.cell(row, Col::Ref) == ref)
                return row;
        }
        return -1;
    }

    static void doubleClickRow(JnlBox& list, int row)
    {
        const QPoint at = list.visualRect(list.model()->index(row, Col::Description)).center();
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, at);
        processDeletes();
    }

    static void clickClearedBox(JnlBox& list, int row)
    {
        QStyleOptionViewItem option;
        option.initFrom(&list);
        option.rect = list.visualRect(list.model()->index(row, Col::Jnl));
        option.features |= QStyleOptionViewItem::HasCheckIndicator;
        const QRect box =
            list.style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, &list);
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, box.center());
    }

    // The first eight cells of every row of a journal, as the pane shows them.
    QList<QStringList> shownRows(JournalKind kind)
    {
        QList<QStringList> rows;
        const JournalModel& model = journal(kind);
        for (int row = 0; row < model.rowCount(); ++row)
            rows.append(model.row(row).cells().mid(0, 8));
        return rows;
    }

    // --- Files ---------------------------------------------------------------------
    static QByteArray fileBytes(const QString& path)
    {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        return file.readAll();
    }

    void saveAs(const QString& path)
    {
        responder.queue(DialogResponder::chooseFile(path));
        choose(QStringLiteral("FileSaveAs"));
    }

    // File > Open with the file chosen; further answers (a password) follow.
    void openThroughMenu(const QString& path,
                         std::initializer_list<DialogResponder::Answer> answers = {})
    {
        responder.queue(DialogResponder::chooseFile(path));
        responder.queue(answers);
        choose(QStringLiteral("FileOpen"));
    }

    // --- Reports ---------------------------------------------------------------------
    // Answers the period dialog with "All" of the year shown, or one month
    // (0 = January).
    static DialogResponder::Answer wholeYear()
    {
        return DialogResponder::act(
            [](QDialog& d) {
                auto& dialog = static_cast<ReportDialog&>(d);
                dialog.RadioButton1()->click();
                dialog.Report()->click();
                return 0;
            },
            QStringLiteral("the whole year"));
    }
    static DialogResponder::Answer month(int index)
    {
        return DialogResponder::act(
            [index](QDialog& d) {
                auto& dialog = static_cast<ReportDialog&>(d);
                dialog.PopupMenu1()->setCurrentIndex(index);
                dialog.Report()->click();
                return 0;
            },
            QStringLiteral("month ") + QString::number(index + 1));
    }

    static ReportRows statementRows()
    {
        return Financials::current() ? Financials::current()->Statement()->model().rows()
                                     : ReportRows();
    }

    MemoryKeychain keychain;
};

} // namespace vostan::test
