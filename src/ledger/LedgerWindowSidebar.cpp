// The sidebar and the journal panes of the main window: switching journals,
// the descriptions and saved queries, resizing the split, the journal lists'
// events, reopening and starting entries, the balance line's drag, the
// search field and the look-ups other windows ask for.
#include "ledger/LedgerWindow.h"

#include "accounts/Chart.h"
#include "app/App.h"
#include "app/Pictures.h"
#include "books/ChartModel.h"
#include "books/LedgerTransaction.h"
#include "core/Dates.h"
#include "core/Numbers.h"
#include "core/Text.h"
#include "dialogs/DeleteRecord.h"
#include "dialogs/FindMessage.h"
#include "entry/Folio.h"
#include "ledger/Canvas.h"
#include "ledger/ClassColours.h"
#include "ledger/DragData.h"
#include "ledger/FormOpening.h"
#include "ledger/JnlBox.h"
#include "ledger/PaneLogic.h"
#include "ledger/PayrollList.h"
#include "ledger/SidebarList.h"
#include "payables/PrintQueues.h"
#include "payroll/Employees.h"
#include "payroll/PayEntry.h"
#include "payroll/PayEntryLoading.h"
#include "payroll/PayFigures.h"
#include "payroll/PayrollJournalAccess.h"
#include "payroll/PayrollJournalSort.h"
#include "reports/QueryDialog.h"
#include "reports/QuickSearch.h"
#include "reports/ReportTable.h"
#include "reports/ReportWindow.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QDrag>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>
#include <QTableWidget>
#include <QToolButton>

namespace vostan {

namespace {

// Row 0 is the JOURNALS heading and rows 1 to 7 are the journals, so DESCRIPTIONS is row 8. This
// holds whatever is expanded, because the groups that open and close lie from here down.
constexpr int kDescriptionsRow = 8;
// Row 9 is the first description while that group is open. While it is closed, row 9 is the
// QUERIES heading, so code using this constant must also look up where QUERIES stands.
constexpr int kFirstGroupChild = 9;

// The journal rows of the sidebar, in row order from 1, with the list they
// show (by its index in paneLists), the caption and the list's name.
struct JournalRowInfo {
    // The row's text and the list's name are different keys: the row "Bank" shows the list "Cash",
    // while the row "Cash" shows the list "Retail". Sidebar_Change matches on the text,
    // selectJournal on the name.
    const char* text;
    int pane; // index in paneLists(): Cash, Sales, General, Purchases, PayJnl, Retail, Folios
    const char* caption;
    const char* name;
};
// The position in this table gives the sidebar row (index 0 is row 1), and Sidebar_Change also
// turns a pane index into a row by adding 1. Table order and paneLists() order must therefore stay
// the same.
constexpr JournalRowInfo kJournalRows[] = {
    {"Bank", 0, "Check Register", "Cash"},
    {"Invoices", 1, "Invoices/Receivables", "Sales"},
    {"General", 2, "General Entries", "General"},
    {"Purchases", 3, "Purchases/Payables", "Purchases"},
    {"Payroll", 4, "Payroll", "PayJnl"},
    // The caption shows one ampersand (the layouts double it).
    {"Cash", 5, "Cash Sales & Collections", "Retail"},
    {"Folios", 6, "Folios", "Folios"},
};

// Reads the keyboard at the moment of the call, so it must be asked while the click is still being
// handled.
bool optionKeyDown()
{
    return QGuiApplication::keyboardModifiers() & Qt::AltModifier;
}

} // namespace

// ---------------------------------------------------------------------------
// Sidebar and journal switching

void LedgerWindow::Sidebar_Open()
{
    // The rows are added in the order that kDescriptionsRow and kFirstGroupChild count on: the
    // heading, the seven journals, then the two groups. A row added in between would shift both
    // constants.
    SidebarModel& rows = m_sidebar->rows();
    rows.addTopRow(QStringLiteral("JOURNALS"), false);
    m_sidebar->setExpanded(0, true);
    for (const JournalRowInfo& journal : kJournalRows) {
        const int row = rows.addTopRow(QString::fromLatin1(journal.text), false);
        rows.setPicture(row, QStringLiteral("brownfolder"));
    }
    rows.addTopRow(QStringLiteral("DESCRIPTIONS"), true);
    rows.addTopRow(QStringLiteral("QUERIES"), true);
    QPalette palette = m_sidebar->palette();
    palette.setColor(QPalette::Base, sidebarColour());
    m_sidebar->setPalette(palette);
    // The Bank row is selected last, once the rows it relies on exist.
    m_sidebar->selectRow(1);
}

// Takes the list's name, not the text of the row: "Cash" selects row 1 (Bank) and "Retail" selects
// row 6 (Cash). A name that is not in the table leaves the selection alone.
void LedgerWindow::selectJournal(const QString& listName)
{
    // The limit of 7 is the length of kJournalRows and must change with it, since row - 1 indexes
    // the table.
    for (int row = 1; row <= 7; ++row) {
        if (!sameText(QString::fromLatin1(kJournalRows[row - 1].name), listName))
            continue;
        // Selecting the row that is already selected raises no change of
        // its own; the journal is brought into line all the same.
        if (m_sidebar->selectedRow() == row)
            Sidebar_Change();
        else
            m_sidebar->selectRow(row);
        return;
    }
}

// Visibility is asked relative to the content area, so the answer is right even while the window
// itself is hidden or not yet shown. The result is null when no list is shown.
QWidget* LedgerWindow::visibleJournalList() const
{
    QWidget* shown = nullptr;
    for (QWidget* list : paneLists()) {
        if (list->isVisibleTo(m_content))
            shown = list;
    }
    return shown;
}

// Brings the window into line with the selected row. A journal row swaps the list, caption,
// buttons and balance line; a row from DESCRIPTIONS down leaves the journal in view and touches
// the query delete button alone.
void LedgerWindow::Sidebar_Change()
{
    int k = m_sidebar->selectedRow();
    if (k < 1) {
        // No selection, or the heading: back to the row of the journal shown.
        const QList<QWidget*> lists = paneLists();
        for (int i = 0; i < lists.size(); ++i) {
            // Pane i belongs to row i + 1, so the payroll list, pane 4, leads back to row 5.
            if (lists.at(i)->isVisibleTo(m_content))
                m_sidebar->selectRow(i + 1);
        }
        k = m_sidebar->selectedRow();
        if (k < 1)
            return; // no journal list is shown yet
    }
    // Only rows below the QUERIES heading are queries. With the heading at row 9, row 10 enables
    // the button, while the heading itself and the descriptions above it disable it.
    if (k >= kDescriptionsRow) {
        const int queries = m_sidebar->findTopRow(QStringLiteral("QUERIES"), kFirstGroupChild);
        m_bevelButton3->setEnabled(queries >= 0 && k > queries);
        return;
    }

    // All seven are hidden before one is shown, so that at most one list is visible. The code that
    // asks isVisibleTo() to find the current journal depends on this.
    for (QWidget* list : {static_cast<QWidget*>(m_cash), static_cast<QWidget*>(m_sales),
                          static_cast<QWidget*>(m_purchases), static_cast<QWidget*>(m_general),
                          static_cast<QWidget*>(m_retail), static_cast<QWidget*>(m_payJnl),
                          static_cast<QWidget*>(m_folios)})
        list->hide();
    const QString text = m_sidebar->cell(k, 0);
    bool selected = false;
    for (const JournalRowInfo& journal : kJournalRows) {
        if (!sameText(text, QString::fromLatin1(journal.text)))
            continue;
        QWidget* list = paneLists().at(journal.pane);
        list->show();
        list->setFocus();
        scrollToEnd(list);
        m_journalText->setText(QString::fromLatin1(journal.caption));
        currentJournal() = QString::fromLatin1(journal.name);
        // The payroll list is not a JnlBox, so it is asked through its selection model; the cast
        // is valid for the other six lists alone.
        selected = list == m_payJnl ? m_payJnl->selectionModel()->hasSelection()
                                    : static_cast<JnlBox*>(list)->selectedRow() != -1;
        break;
    }
    // This has to follow the show() above, because the dot is chosen by whether the payroll list
    // is visible.
    updateChecksDot();
    m_editBtn->setEnabled(selected);
    // The balance and its button belong to the bank journal, so they disappear with any other.
    const bool bank = sameText(text, u"Bank");
    for (QWidget* control :
         {static_cast<QWidget*>(m_staticText1), static_cast<QWidget*>(m_cashBalance),
          static_cast<QWidget*>(m_bankButton)})
        control->setVisible(bank);
    if (m_sidebar->isExpanded(kDescriptionsRow)) {
        // The folder lists the descriptions of the journal now shown.
        m_sidebar->setExpanded(kDescriptionsRow, false);
        // Reopening has Sidebar_ExpandRow fill the folder from the visible list, so it must come
        // after the new list is shown.
        m_sidebar->setExpanded(kDescriptionsRow, true);
    }
    // A journal row is selected at this point, so there is no query to delete.
    m_bevelButton3->setEnabled(false);
}

void LedgerWindow::scrollToEnd(QWidget* list)
{
    if (list == m_payJnl) {
        // With 40 rows the value asked for is 39, and the scroll bar limits it to its own maximum.
        // An empty journal gives -1, which is raised to 0.
        m_payJnl->verticalScrollBar()->setValue(std::max(m_payJnl->model()->rowCount() - 1, 0));
        return;
    }
    auto* box = static_cast<JnlBox*>(list);
    box->setScrollPosition(journalEndScrollPosition(box->journal().rowCount(), box->height(),
                                                    box->defaultRowHeight()));
}

void LedgerWindow::updateChecksDot()
{
    // A count of -1 means leave the dot as it is. It stays so while the other kind of check is
    // being printed.
    int count = -1;
    if (m_payJnl->isVisibleTo(m_content)) {
        if (!checkPrintShowing()) {
            m_theDot->setBackdrop(Pictures::byName(QStringLiteral("copperdot")));
            // The first entry of the list is not a check, hence the subtraction: a size of 4
            // counts 3 checks, a size of 1 counts none and hides the dot. An empty list gives -1
            // and changes neither number nor visibility.
            count = static_cast<int>(paycheckList().size()) - 1;
        }
    } else if (!paycheckPrintShowing()) {
        m_theDot->setBackdrop(Pictures::byName(QStringLiteral("reddot")));
        count = static_cast<int>(checkList().size()) - 1;
    }
    if (count < 0)
        return;
    if (count > 0) {
        m_checksToPrint->setText(QString::number(count));
        m_theDot->show();
    } else {
        m_theDot->hide();
    }
}

// The two query buttons go with the QUERIES group; collapsing DESCRIPTIONS leaves them alone.
void LedgerWindow::Sidebar_CollapseRow(qint64 row)
{
    if (!sameText(m_sidebar->cell(static_cast<int>(row), 0), u"QUERIES"))
        return;
    m_bevelButton1->hide();
    m_bevelButton3->hide();
    m_bevelButton1->setEnabled(false);
    m_bevelButton3->setEnabled(false);
}

QColor LedgerWindow::sidebarColour() const
{
    return appearanceColor(QColor(68, 68, 68), QColor(214, 221, 229));
}

// ---------------------------------------------------------------------------
// Descriptions and saved queries

void LedgerWindow::Sidebar_ExpandRow(qint64 row)
{
    const QString text = m_sidebar->cell(static_cast<int>(row), 0);
    if (sameText(text, u"DESCRIPTIONS")) {
        // Only the list in view fills the group, through its own getDescriptions(). The payroll
        // list is not among the JnlBox lists and is handled separately below.
        for (JnlBox* list : journalLists()) {
            if (list->isVisibleTo(m_content))
                list->getDescriptions();
        }
        if (m_payJnl->isVisibleTo(m_content))
            getEmployeeNames();
        return;
    }
    // Entry 0 of the array is not a query, so at least two entries are needed. The size is signed,
    // so an empty array gives -1 and fails the test as it should.
    if (sameText(text, u"QUERIES") && queryArray().size() - 1 >= 1) {
        for (qsizetype i = 1; i < queryArray().size(); ++i) {
            const QString& query = queryArray().at(i);
            // The rows are added in array order starting from entry 1, which lets Sidebar_KeyDown
            // turn a row back into an index. The first field becomes the text in column 0 and the
            // second the field code in column 1, where Sidebar_DoubleClick reads them.
            m_sidebar->addRow(field(query, 1, kTab), field(query, 2, kTab));
        }
        m_bevelButton1->setVisible(true);
        m_bevelButton3->setVisible(true);
        // The delete button is shown but not enabled here; it waits until Sidebar_Change sees a
        // query row selected.
        m_bevelButton1->setEnabled(true);
    }
}

void LedgerWindow::addSidebarDescription(const QString& description, const QString& account,
                                         const QString& pictureName)
{
    m_sidebar->addRow(description, account, pictureName);
}

// The names come from the rows of the payroll journal, not from the personnel records, so a name
// listed here may have no record any more. PayJnl_DropObject allows for that.
void LedgerWindow::getEmployeeNames()
{
    for (const QStringList& employee : payrollEmployeeRows(payrollJournalRows(*m_data)))
        m_sidebar->addRow(employee[0], employee[1], personPictureName(employee[1]));
}

bool LedgerWindow::Sidebar_DragRow(QString& dragText, qint64 row)
{
    const int queries = m_sidebar->findTopRow(QStringLiteral("QUERIES"), kFirstGroupChild);
    // Only rows between the two group headings can be dragged. With DESCRIPTIONS closed, QUERIES
    // stands at row 9 and no row passes; with three descriptions open it stands at 12, and rows 9
    // to 11 do.
    if (row < kFirstGroupChild || queries < 0 || row >= queries)
        return false;
    const int r = static_cast<int>(row);
    // The text has three tab-separated fields: the marker, the description and the second column.
    // PayJnl_DropObject checks the first and looks up an employee by the second, so the order must
    // be kept.
    dragText = QStringLiteral("fromDescriptions") + kTab + m_sidebar->cell(r, 0) + kTab +
               m_sidebar->cell(r, 1);
    setDropItem(dragText);
    return true;
}

void LedgerWindow::Sidebar_DoubleClick()
{
    const int k = m_sidebar->selectedRow();
    const int queries = m_sidebar->findTopRow(QStringLiteral("QUERIES"), 0);
    // This covers an empty selection as well as the heading and all that stands above it.
    if (queries < 0 || k <= queries)
        return;
    if (App* app = App::running())
        app->isChartOpen();
    const QString fieldCode = m_sidebar->cell(k, 1);
    QString text = m_sidebar->cell(k, 0);
    // An account query shows the account's title, but the search needs its code, so the title is
    // looked up in the chart. The first match wins, and a title not found is passed on unchanged.
    if (sameText(fieldCode, u"Account")) {
        for (const ChartRow& account : m_data->chart().rows()) {
            if (sameText(account.title, text)) {
                text = account.account;
                break;
            }
        }
    }
    extractReport(fieldCode, text);
}

// Deletes the selected query on Ctrl with Backspace or Delete, after asking. The result is false
// on every path, including after a deletion.
bool LedgerWindow::Sidebar_KeyDown(int key, Qt::KeyboardModifiers modifiers)
{
    if ((key != Qt::Key_Backspace && key != Qt::Key_Delete) || !(modifiers & Qt::ControlModifier))
        return false;
    const int k = m_sidebar->selectedRow();
    const int queries = m_sidebar->findTopRow(QStringLiteral("QUERIES"), 0);
    if (queries < 0 || k <= queries)
        return false;
    DeleteRecord& ask = DeleteRecord::instance();
    ask.StaticText1()->setText(QStringLiteral("Delete this query?"));
    ask.StaticText2()->setText(
        QStringLiteral("If you delete this query, it will be permanently lost?"));
    ask.showModal(this);
    if (ask.ButtonPressed() == QLatin1String("Delete")) {
        m_sidebar->removeRow(k);
        // The distance from the heading is the index in the array: with QUERIES at row 9, row 11
        // is entry 2, entry 0 being no query. The test keeps removeAt inside the array.
        if (k - queries < queryArray().size())
            editStoredRecord(*m_data, &LedgerData::queryArray,
                             [at = k - queries](QStringList& queries) { queries.removeAt(at); });
    }
    // The shared dialog is closed whichever button was pressed, and only after its answer has been
    // read.
    ask.close();
    return false;
}

void LedgerWindow::BevelButton1_Action()
{
    QueryDialog::instance().showModal(this);
}

// Removes the selected query without a question, unlike Sidebar_KeyDown, and finds the stored
// entry by its text instead of by its position.
void LedgerWindow::BevelButton3_Action()
{
    const int k = m_sidebar->selectedRow();
    const QString text = m_sidebar->cell(k, 0);
    for (qsizetype i = 1; i < queryArray().size(); ++i) {
        if (!sameText(field(queryArray().at(i), 1, kTab), text))
            continue;
        editStoredRecord(*m_data, &LedgerData::queryArray,
                         [i](QStringList& queries) { queries.removeAt(i); });
        m_sidebar->removeRow(k);
        m_bevelButton3->setEnabled(false);
        // The loop must end here, because the removal has shifted the entries after i.
        return;
    }
}

// ---------------------------------------------------------------------------
// Resizing the split

void LedgerWindow::Sidebar_MouseMove(qint64 x)
{
    // The last few pixels of the sidebar act as the split handle: at a width of 200, positions
    // from 196 on. Sidebar_MouseDown tests the same strip, and the two must agree or the cursor
    // would promise a drag that does not start.
    m_sidebar->setCursor(x > m_sidebar->width() - 5 ? Qt::SplitHCursor : Qt::ArrowCursor);
}

bool LedgerWindow::Sidebar_MouseDown(qint64 x)
{
    m_searchField->update();
    update();
    return x > m_sidebar->width() - 5;
}

void LedgerWindow::Sidebar_MouseDrag(qint64 x)
{
    // Positions up to 128 are ignored instead of clamped, so a drag cannot make the sidebar
    // narrower than 129, and a fast one may stop short of that.
    if (x <= 128)
        return;
    // The position is limited before it is narrowed to int, so a very large value cannot overflow.
    const int left = static_cast<int>(std::min<qint64>(x, 32000));
    m_sidebar->resize(left, m_sidebar->height());
    // Hidden lists are moved too, so that Sidebar_Change can show any of them without laying it
    // out again.
    for (QWidget* list : std::initializer_list<QWidget*>{m_cash, m_folios, m_general, m_payJnl,
                                                         m_purchases, m_retail, m_sales})
        list->setGeometry(left, list->y(), contentSize().width() - left, list->height());
    m_journalText->move(left, m_journalText->y());
    // The two buttons keep their distance from the split: with the split at 200 they stand at 204
    // and 230.
    m_bevelButton2->move(left + 4, m_bevelButton2->y());
    m_editBtn->move(left + 30, m_editBtn->y());
    storeRecord(*m_data, &LedgerData::windowSettings, changeWindowSettings());
}

// ---------------------------------------------------------------------------
// Journal list events

void LedgerWindow::Cash_CellAction(int, int)
{
    // The bank row's cleared mark, turned by the list, marked the ledger
    // changed.
    if (QAction* save = FileSave())
        save->setEnabled(true);
    // The cleared mark may alter the total, so whichever balance the button has chosen is worked
    // out again.
    if (m_bankButton->isChecked())
        bankTotal();
    else
        cashTotal();
}

void LedgerWindow::Folios_CellAction(int row, int column)
{
    // The folio marks are shown only: a click is undone, as the list made
    // it (which leaves the ledger unmarked).
    if (column != Col::Jnl)
        return;
    JournalModel& folios = m_data->journal(JournalKind::Folios);
    // The model already holds the clicked state, so the opposite is written: a mark just set is
    // cleared and one just cleared is set again.
    folios.setData(folios.index(row, Col::Jnl),
                   folios.row(row).mark() ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
}

void LedgerWindow::journal_DoubleClick(JnlBox* list)
{
    setCursor(Qt::WaitCursor);
    const int row = list->selectedRow();
    if (row >= 0) {
        const JournalModel& journal = list->journal();
        // The row is passed along with the journal, date and reference read from it, all taken
        // from the model before any form opens.
        editTransaction(journal.cell(row, Col::Jnl), row, journal.cell(row, Col::Date),
                        journal.cell(row, Col::Ref), journal.kind());
    }
    unsetCursor();
}

void LedgerWindow::Folios_DoubleClick()
{
    // With Option (Alt) held and a folio selected, the double-click copies its items to the folio
    // form; otherwise it opens the folio like any other entry.
    if (optionKeyDown() && m_folios->selectedRow() >= 0) {
        setCursor(Qt::WaitCursor);
        copyFolioItems();
        unsetCursor();
        return;
    }
    journal_DoubleClick(m_folios);
}

void LedgerWindow::EditBtn_Action()
{
    setCursor(Qt::WaitCursor);
    // Called for each JnlBox list, this returns at once for those not in view, so one call at most
    // does the work. With a row selected that entry is reopened; without one, the journal's blank
    // form is opened.
    const auto edit = [this](JnlBox* list, bool (LedgerWindow::*opener)()) {
        if (!list->isVisibleTo(m_content))
            return;
        const int row = list->selectedRow();
        if (row < 0) {
            (this->*opener)();
            return;
        }
        const JournalModel& journal = list->journal();
        editTransaction(journal.cell(row, Col::Jnl), row, journal.cell(row, Col::Date),
                        journal.cell(row, Col::Ref), journal.kind());
    };
    edit(m_cash, &LedgerWindow::cashForm);
    edit(m_general, &LedgerWindow::generalForm);
    edit(m_sales, &LedgerWindow::invoiceForm);
    edit(m_purchases, &LedgerWindow::purchaseForm);
    edit(m_retail, &LedgerWindow::receiptsForm);
    // The payroll list has neither a JnlBox selection nor a journal model, so it follows the same
    // rule with its own functions.
    if (m_payJnl->isVisibleTo(m_content)) {
        if (m_payJnl->selectionModel()->hasSelection())
            editPayrollEntry();
        else
            payrollForm();
    }
    edit(m_folios, &LedgerWindow::folioForm);
    unsetCursor();
}

void LedgerWindow::BevelButton2_Action()
{
    if (m_cash->isVisibleTo(m_content))
        cashForm();
    if (m_sales->isVisibleTo(m_content))
        invoiceForm();
    if (m_general->isVisibleTo(m_content))
        generalForm();
    if (m_purchases->isVisibleTo(m_content))
        purchaseForm();
    if (m_payJnl->isVisibleTo(m_content))
        payrollForm();
    if (m_retail->isVisibleTo(m_content))
        receiptsForm();
    if (m_folios->isVisibleTo(m_content)) {
        // The Option key does here what it does in Folios_DoubleClick; without a selected folio
        // there is nothing to copy, and the form opens as usual.
        if (optionKeyDown() && m_folios->selectedRow() > -1)
            copyFolioItems();
        else
            folioForm();
    }
}

void LedgerWindow::copyFolioItems()
{
    const QString today = shortDate(QDate::currentDate());
    const JournalModel& folios = m_data->journal(JournalKind::Folios);
    const int selected = m_folios->selectedRow();
    if (selected < 0)
        return;
    const QString ref = folios.cell(selected, Col::Ref);
    Folio& folio = Folio::instance();
    QTableWidget* entry = folio.Entry();
    for (const QStringList& item : folioItemCopies(folios.rows(), ref)) {
        // Rows are appended after those already on the form, which is not cleared first, so items
        // from several folios can be gathered on one.
        const int row = entry->rowCount();
        entry->insertRow(row);
        entry->setItem(row, 0, new QTableWidgetItem(today));
        // Column 0 takes today's date in place of the old one, so the copied fields 0 to 5 land in
        // columns 1 to 6. Each copy must therefore hold at least six fields. The table takes
        // ownership of the new items.
        for (int column = 1; column <= 6; ++column)
            entry->setItem(row, column, new QTableWidgetItem(item.at(column - 1)));
        folio.isTaxable();
    }
    folio.DateField()->setText(today);
    // The total is worked out once, after all the rows are in place.
    folio.totalInvoice();
    folio.bringToFront();
}

void LedgerWindow::payrollForm()
{
    PayEntry& form = PayEntry::instance();
    // A posted entry loaded for editing gives way to the new one, so that
    // its Replace can never overwrite the entry with the new one's figures.
    if (form.Posted)
        form.clearForm();
    form.bringToFront();
    // The date and check number are filled in on every call, but an entry not yet posted keeps its
    // other fields, since the form is cleared only when Posted is set.
    form.PayDate()->setText(shortDate(QDate::currentDate()));
    // Paychecks are numbered from the bank journal, where editPayrollEntry later finds the
    // matching row by its reference.
    form.Ref()->setText(nextCheckNumber(m_data->journal(JournalKind::Cash)));
}

void LedgerWindow::editPayrollEntry()
{
    const QModelIndexList selected = m_payJnl->selectionModel()->selectedRows();
    if (selected.isEmpty())
        return;
    const int row = selected.first().row();
    const QAbstractItemModel* model = m_payJnl->model();
    const auto cell = [&](int column) { return model->index(row, column).data().toString(); };
    QStringList payRow;
    for (int column = 0; column < model->columnCount(); ++column)
        payRow << cell(column);
    const PostedPayEntry posted = postedPayEntry(payRow, m_data->Personnel.Data);
    PayEntry& form = PayEntry::instance();
    // Clearing has to come first: the optional rates and descriptions below are skipped when
    // absent, and would otherwise show those of the entry loaded before.
    form.clearForm();
    form.PayDate()->setText(posted.PayDate);
    form.Employee()->setText(posted.Employee);
    form.Ref()->setText(posted.Ref);
    form.PayEnd()->setText(posted.PayEnd);
    form.SSN()->setText(posted.SSN);
    form.empStatus = posted.empStatus;
    form.empExemptions = posted.empExemptions;
    // The form's own figures are the starting point, so any figure not assigned below keeps the
    // value the form holds.
    PayFigures figures = form.figures();
    figures.Regular = posted.Regular;
    figures.hrEarnings = posted.hrEarnings;
    figures.Overtime = posted.Overtime;
    figures.otEarnings = posted.otEarnings;
    figures.Sales = posted.Sales;
    figures.Commission = posted.Commission;
    figures.Bonus = posted.Bonus;
    figures.OtherPay1 = posted.OtherPay1;
    figures.OtherPay2 = posted.OtherPay2;
    figures.ExemptPay = posted.ExemptPay;
    figures.GrossPay = posted.GrossPay;
    figures.Federal = posted.Federal;
    figures.FICA = posted.FICA;
    figures.State = posted.State;
    figures.Benefits = posted.Benefits;
    figures.Advances = posted.Advances;
    figures.EIC = posted.EIC;
    form.setFigures(figures);
    // The rates the entry was paid at; a rate with nothing paid at it, and
    // a description stored as "0", stay as the form shows them.
    if (posted.hrRate)
        form.hrRate()->setText(*posted.hrRate);
    if (posted.otRate)
        form.otRate()->setText(*posted.otRate);
    if (posted.cmRate)
        form.cmRate()->setText(*posted.cmRate);
    if (posted.Other1)
        form.edit("Other1")->setText(*posted.Other1);
    if (posted.Other2)
        form.edit("Other2")->setText(*posted.Other2);
    form.familystatus = posted.familystatus;
    // Marks the form as holding a posted entry, which is what makes payrollForm clear it before a
    // new one is begun.
    form.Posted = true;
    form.CurrRef = cell(2);
    // The key is given as date, reference, name, while the list's columns run date, name,
    // reference; hence the order 0, 2, 1.
    form.setLoadedEntry(LoadedPayKey{cell(0), cell(2), cell(1)});
    const JournalModel& bank = m_data->journal(JournalKind::Cash);
    // The search runs from the last row up and stops at the first row with this reference. If that
    // row carries the cleared mark, the form is told so and Delete is not enabled; if it does not,
    // Delete is enabled. With no match neither happens.
    for (int bankRow = bank.rowCount() - 1; bankRow >= 0; --bankRow) {
        if (bank.cell(bankRow, Col::Ref) != cell(2))
            continue;
        if (bank.row(bankRow).mark())
            form.isCleared = true;
        else
            form.DeleteButton()->setEnabled(true);
        break;
    }
    form.EnterButton()->setText(QStringLiteral("Replace"));
    form.PrintButton()->setEnabled(true);
    // The totals are worked out last, when the figures and the rates are all in place.
    form.addEarnings();
    form.netCalc();
    form.bringToFront();
}

void LedgerWindow::PayJnl_DropObject(const QString& dragText)
{
    const QString data = droppedText(dragText);
    // Only text made by Sidebar_DragRow carries this marker; anything else dropped here is
    // ignored.
    if (!sameText(field(data, 1, kTab), u"fromDescriptions"))
        return;
    // The form is opened before the employee is looked up, because it may clear itself and would
    // then lose the name.
    payrollForm();
    // The dropped name chooses the employee of that record; a name no
    // record bears any more leaves the new entry without an employee.
    const PersonnelStore& store = m_data->Personnel;
    const int employee = findEmployee(store.Data, field(data, 2, kTab));
    if (employee >= 0)
        PayEntry::instance().showEmployee(payEmployee(store.Data.at(employee), store.PayPrefs));
}

QMimeData* LedgerWindow::CashBalance_DragData() const
{
    return makeDragData(m_cashBalance->text());
}

void LedgerWindow::CashBalance_MouseDrag()
{
    auto* drag = new QDrag(this);
    // The drag object takes ownership of the data, and Qt disposes of the drag object once it has
    // ended.
    drag->setMimeData(CashBalance_DragData());
    drag->exec(Qt::CopyAction, Qt::CopyAction);
}

// ---------------------------------------------------------------------------
// Search field

bool LedgerWindow::SearchField_KeyDown(int key)
{
    // Other keys are left to the field. The result is false for Return and Enter too, after the
    // search has run.
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return false;
    vostan::extractSearch(*m_data, m_reportArray, this, QStringLiteral("Description"),
                          m_searchField->text());
    m_sidebar->setFocus();
    // Offscreen and in a window that is not active, the focus may not move:
    // the field is emptied all the same, as leaving it does.
    if (m_searchField->hasFocus() || !m_searchField->text().isEmpty())
        SearchField_LostFocus();
    return false;
}

void LedgerWindow::SearchField_LostFocus()
{
    m_searchField->clear();
}

// ---------------------------------------------------------------------------
// Look-ups

void LedgerWindow::extractReport(const QString& field, const QString& text)
{
    // The qualified name is needed: inside the class, plain extractReport would find this member
    // and not the free function. The same goes for jobDetail and getAccountTitle below.
    if (!vostan::extractReport(*m_data, m_reportArray, this, field, text))
        return;
    // The saved queries under QUERIES show the query just kept.
    const int queries = m_sidebar->findTopRow(QStringLiteral("QUERIES"), 8);
    if (queries >= 0 && m_sidebar->isExpanded(queries)) {
        // Closing and reopening the group rebuilds its rows from the stored queries. A closed
        // group is left closed, since it will be filled when it is next opened.
        m_sidebar->setExpanded(queries, false);
        m_sidebar->setExpanded(queries, true);
    }
}

void LedgerWindow::jobDetail(const QString& jobNumber, const QString& jobName)
{
    vostan::jobDetail(*m_data, m_reportArray, this, jobNumber, jobName);
}

QString LedgerWindow::getAccountTitle(const QString& account, const QString& fallback)
{
    return vostan::getAccountTitle(*m_data, account, fallback);
}

} // namespace vostan
