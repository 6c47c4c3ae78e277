// The Sort commands and Find of the main window, and what the Find dialog
// reads of the journal on screen.
#include "ledger/LedgerWindow.h"

#include "books/JournalModel.h"
#include "books/PayrollModel.h"
#include "core/Text.h"
#include "ledger/FindDialog.h"
#include "ledger/JnlBox.h"
#include "ledger/JournalFind.h"
#include "ledger/PaneLogic.h"
#include "ledger/PayrollList.h"

#include <QComboBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QScrollBar>

namespace vostan {

namespace {

// The payroll journal's find compares the employee's name (column 1) for
// "Description" and the reference (column 2) for "Reference"; a payroll
// row has no memo or job number, so "JobMemo" finds nothing.
int payrollColumn(const QString& field)
{
    if (sameText(field, u"Description"))
        return 1;
    if (sameText(field, u"Reference"))
        return 2;
    return -1;
}

// Every journal list on screen gets the sort, each tested on its own; the
// payroll journal is never sorted here.
void sortVisibleLists(const QList<JnlBox*>& lists, const QWidget* content, void (JnlBox::*sort)())
{
    for (JnlBox* list : lists) {
        if (list->isVisibleTo(content))
            (list->*sort)();
    }
}

// The first payroll row from `start` on whose column for the field equals
// the text, or -1.
int payrollRow(const QAbstractItemModel& model, const QString& text, const QString& field,
               int start)
{
    const int column = payrollColumn(field);
    for (int row = std::max(start, 0); column >= 0 && row < model.rowCount(); ++row) {
        if (sameText(model.index(row, column).data().toString(), text))
            return row;
    }
    return -1;
}

// Selects a found payroll row, the list's one selected row (a row selected
// before gives way, so Edit and Find Again go from the match), with the row
// before it at the top.
void showFoundPayrollRow(QTableView& list, int row)
{
    list.selectionModel()->select(list.model()->index(row, 0),
                                  QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    list.verticalScrollBar()->setValue(std::max(row - 1, 0));
}

} // namespace

// ---------------------------------------------------------------------------
// Sort commands

void LedgerWindow::sortByTheDate()
{
    sortVisibleLists(journalLists(), m_content, &JnlBox::sortByDate);
}

void LedgerWindow::sortByTheDescription()
{
    sortVisibleLists(journalLists(), m_content, &JnlBox::sortByDescription);
}

void LedgerWindow::sortByTheAccount()
{
    sortVisibleLists(journalLists(), m_content, &JnlBox::sortByAccount);
}

void LedgerWindow::sortByTheJournal()
{
    sortVisibleLists(journalLists(), m_content, &JnlBox::sortByJournal);
}

// ---------------------------------------------------------------------------
// Find and Find Again

void LedgerWindow::findTransaction()
{
    FindDialog& dialog = FindDialog::instance();
    dialog.ComboBox1()->setEditText(m_findText);
    dialog.ComboBox1()->lineEdit()->selectAll();
    dialog.setFindField(QStringLiteral("Description"));
    dialog.showModal(this);
    const QString pressed = dialog.ButtonPressed();
    if (pressed == QLatin1String("Cancel")) {
        dialog.close();
        return;
    }
    if (pressed != QLatin1String("Find"))
        return;
    m_findText = dialog.FindText();
    m_findField = dialog.FindField();
    dialog.close();
    for (JnlBox* list : {m_cash, m_sales, m_purchases, m_general, m_retail, m_folios}) {
        if (list->isVisibleTo(m_content))
            list->findEntry(m_findText, m_findField);
    }
    if (m_payJnl->isVisibleTo(m_content))
        findPayEntry(m_findText, m_findField);
}

void LedgerWindow::findAgain()
{
    if (m_findText.isEmpty())
        return;
    for (JnlBox* list : {m_cash, m_sales, m_purchases, m_general, m_retail, m_folios}) {
        if (list->isVisibleTo(m_content))
            list->findEntryAgain(m_findText, m_findField);
    }
    if (m_payJnl->isVisibleTo(m_content))
        findPayEntryAgain(m_findText, m_findField);
}

void LedgerWindow::findPayEntry(const QString& text, const QString& field)
{
    const int row = payrollRow(*m_payJnl->model(), text, field, 0);
    if (row < 0) {
        showFindMessage(notFoundMessage(text));
        return;
    }
    showFoundPayrollRow(*m_payJnl, row);
}

void LedgerWindow::findPayEntryAgain(const QString& text, const QString& field)
{
    const QModelIndexList selected = m_payJnl->selectionModel()->selectedRows();
    const int start = selected.isEmpty() ? 0 : selected.first().row() + 1;
    const int row = payrollRow(*m_payJnl->model(), text, field, start);
    if (row < 0) {
        showFindMessage(noMoreFoundMessage(text));
        return;
    }
    showFoundPayrollRow(*m_payJnl, row);
}

bool journalHasText(LedgerData& books, const QString& listName, const QString& text,
                    const QString& field)
{
    if (const std::optional<JournalKind> kind = journalFromName(listName))
        return findRow(books.journal(*kind).rows(), text, field, listName, 0) >= 0;
    if (!sameText(listName, u"PayJnl"))
        return false;
    return payrollRow(books.payroll(), text, field, 0) >= 0;
}

QStringList findCompletionsIn(LedgerData& books, const QString& listName, const QString& typed)
{
    if (const std::optional<JournalKind> kind = journalFromName(listName)) {
        const std::vector<JournalRow>& rows = books.journal(*kind).rows();
        return findCompletions(
            static_cast<qint64>(rows.size()),
            [&rows](qint64 row) { return rows[static_cast<size_t>(row)].cell(Col::Description); },
            typed, completionCutsAtHyphen(listName));
    }
    if (!sameText(listName, u"PayJnl"))
        return {};
    const QAbstractItemModel* model = &books.payroll();
    return findCompletions(
        model->rowCount(),
        [model](qint64 row) { return model->index(static_cast<int>(row), 1).data().toString(); },
        typed, false);
}

} // namespace vostan
