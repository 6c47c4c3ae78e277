// The main window's menu commands and its enabling pass.
#include "books/LedgerTransaction.h"
#include "ledger/LedgerWindow.h"

#include "accounts/Defaults.h"
#include "accounts/EntityWindow.h"
#include "accounts/PassWSet.h"
#include "app/App.h"
#include "app/Menu.h"
#include "dialogs/PayMessage.h"
#include "exchange/ExportSelect.h"
#include "exchange/ImportPrefs.h"
#include "file/OpenFile.h"
#include "ledger/JnlBox.h"
#include "ledger/PaneLogic.h"
#include "ledger/PayrollList.h"
#include "payroll/PayEntry.h"
#include "payroll/PayrollCommands.h"
#include "payroll/RosterPrint.h"
#include "reports/Budget.h"
#include "reports/Financials.h"
#include "reports/Monthly.h"
#include "reports/MonthlyWindow.h"
#include "reports/QueryDialog.h"
#include "sales/Descriptionary.h"
#include "sales/JobWindow.h"
#include "sales/PriceListCommands.h"
#include "sales/rehashPrices.h"

#include <QAction>
#include <QApplication>
#include <QLabel>

namespace vostan {

void LedgerWindow::showEntityWindow()
{
    LedgerInfo_Action(this);
}

// The result can be null when the menu has no item of that name, so callers test it before use, as
// EnableMenuItems does.
QAction* LedgerWindow::menuItem(const QString& name)
{
    return Menu::instance().item(name);
}

// Handlers are tied to menu items by name, so a name here must be spelt as the menu spells it, and
// as EnableMenuItems spells it where both use it. The helpers on, command and opener differ in the
// kind of function they accept; the handlers made here all return true, whatever their command
// did.
void LedgerWindow::registerMenuHandlers()
{
    // The inner lambda copies the member pointer, because the parameter is gone once on() returns.
    // It also keeps this, so the handlers must not be run after the window has been destroyed.
    const auto on = [this](const char* item, void (LedgerWindow::*command)()) {
        addMenuHandler(QString::fromLatin1(item), [this, command] {
            (this->*command)();
            return true;
        });
    };
    // File > Close does nothing while the main window is in front.
    addMenuHandler(QStringLiteral("FileClose"), [] { return true; });
    on("FileSave", &LedgerWindow::FileSave_Action);
    on("FileSaveAs", &LedgerWindow::FileSaveAs_Action);
    // This one is registered directly because it is a free function that needs the window as an
    // argument, while on() takes member functions without arguments.
    addMenuHandler(QStringLiteral("FileExport"), [this] {
        FileExport_Action(this);
        return true;
    });
    on("FileRevert", &LedgerWindow::FileRevert_Action);
    on("EditFind", &LedgerWindow::findTransaction);
    on("EditFindAgain", &LedgerWindow::findAgain);
    // The commands that only open a window of their own are plain functions.
    const auto command = [this](const char* item, std::function<void()> run) {
        // The function is moved into the handler, which then owns it; a reference to the parameter
        // would dangle as soon as command() returned.
        addMenuHandler(QString::fromLatin1(item), [run = std::move(run)] {
            run();
            return true;
        });
    };
    // data() is called inside the lambda, so the ledger is looked up when the command is chosen
    // and not when it is registered. The same holds for reportArray() and rehashPrices1() in the
    // commands below.
    command("FileImport", [this] { FileImport_Action(data(), *this, *this); });
    command("EditPreferences", [] { EditPreferences_Action(); });
    command("LedgerInfo", [this] { LedgerInfo_Action(this); });
    command("LedgerSecurity", [] { LedgerSecurity_Action(); });
    on("LedgerChart", &LedgerWindow::chartEditor);
    command("LedgerJobList", [] { LedgerJobList_Action(); });
    command("LedgerDescriptions", [] { LedgerDescriptions_Action(); });
    command("LedgerPrices", [this] { LedgerPrices_Action(data(), rehashPrices1(), this); });
    command("LedgerQuery", [this] { LedgerQuery_Action(this); });
    on("SortbyDate", &LedgerWindow::SortbyDate_Action);
    on("SortbyDescription", &LedgerWindow::SortbyDescription_Action);
    on("SortbyJournal", &LedgerWindow::SortbyJournal_Action);
    on("SortbyAccount", &LedgerWindow::SortbyAccount_Action);
    on("LedgerClose", &LedgerWindow::closeBooks);
    // The form openers return a bool, so their pointers do not fit on(). The result is dropped
    // here: the handler returns true even when the opener returned false.
    const auto opener = [this](const char* item, bool (LedgerWindow::*open)()) {
        addMenuHandler(QString::fromLatin1(item), [this, open] {
            (this->*open)();
            return true;
        });
    };
    opener("EntryCash", &LedgerWindow::cashForm);
    opener("EntryReceipts", &LedgerWindow::receiptsForm);
    opener("EntryInvoice", &LedgerWindow::invoiceForm);
    opener("EntryFolio", &LedgerWindow::folioForm);
    opener("EntryPurchase", &LedgerWindow::purchaseForm);
    opener("EntryGeneral", &LedgerWindow::generalForm);
    // The payroll form goes through on() because payrollForm returns nothing, unlike the six
    // openers above.
    on("EntryPayroll", &LedgerWindow::payrollForm);
    command("ReportBankReconcilement", [this] { bankReconcilement(data(), this); });
    command("ReportAccountsReceivable",
            [this] { accountsReceivable(data(), reportArray(), this); });
    command("ReportSalesTax", [this] { salesTax(data(), this); });
    command("ReportAccountsPayable", [this] { accountsPayable(data(), reportArray(), this); });
    command("PayrollEmployees", [this] { printRoster(data(), this); });
    command("PayrollJobHours", [] { PayrollJobHours_Action(); });
    command("PayrollJournal", [this] { journalReport(data(), this); });
    command("PayrollQuarterly", [this] { quarterlyReport(data(), this); });
    command("PayrollPostMonth", [] { PayEntry::instance().monthEntry(); });
    command("ReportTrialBalance", [this] { trialBalance(data(), reportArray(), this); });
    command("ReportBalanceSheet", [this] { balanceSheet(data(), reportArray(), this); });
    command("ReportIncomeStatement", [this] { incomeStatement(data(), reportArray(), this); });
    // The three monthly account commands share one function, and the string alone tells it which
    // accounts to show.
    command("MonthlyIncomeStatementAccounts",
            [this] { moToMo(data(), QStringLiteral("IncomeStatement")); });
    command("MonthlyBalanceSheetAccounts",
            [this] { moToMo(data(), QStringLiteral("BalanceSheet")); });
    command("MonthlyAllAccounts", [this] { moToMo(data(), QStringLiteral("All")); });
    command("ReportMonthlyBudget", [this] { monthlyBudget(data(), reportArray(), this); });
    command("ReportDynamicBudget", [this] { budgetReport(data(), reportArray(), this); });
}

// Apart from the payroll group, this pass switches items on and never off. An item that should be
// grey, such as FileSave with no changes pending, must therefore already be disabled when the pass
// starts.
void LedgerWindow::EnableMenuItems()
{
    // A name the menu does not know is skipped, so a menu without one of these items does no harm.
    const auto enable = [](const char* name, bool enabled = true) {
        if (QAction* item = menuItem(QString::fromLatin1(name)))
            item->setEnabled(enabled);
    };

    // Save follows the changed flag.
    if (ContentsChanged())
        enable("FileSave");

    for (const char* name : {"FileSaveAs",
                             "FileExport",
                             "FileImport",
                             "EditFind",
                             "EditFindAgain",
                             "EditPreferences",
                             "LedgerInfo",
                             "LedgerSecurity",
                             "LedgerChart",
                             "LedgerJobList",
                             "LedgerDescriptions",
                             "LedgerPrices",
                             "LedgerQuery",
                             "LedgerSort",
                             "SortbyAccount",
                             "SortbyDate",
                             "SortbyDescription",
                             "SortbyJournal",
                             "LedgerClose",
                             "EntryCash",
                             "EntryGeneral",
                             "EntryPayroll",
                             "EntryInvoice",
                             "EntryPurchase",
                             "EntryReceipts",
                             "EntryFolio",
                             "ReportBankReconcilement",
                             "ReportAccountsReceivable",
                             "ReportAccountsPayable",
                             "ReportSalesTax"})
        enable(name);

    // The payroll reports go with the payroll journal being the one shown.
    // They are disabled explicitly otherwise: Job Hours is enabled by the
    // refresh itself, since this window answers it.
    const bool payrollShown = m_payJnl->isVisibleTo(m_content);
    // With the General journal in view, for example, all six are switched off, and they come back
    // on the next pass made while the payroll list is shown.
    for (const char* name : {"ReportPayroll", "PayrollEmployees", "PayrollJobHours",
                             "PayrollJournal", "PayrollQuarterly", "PayrollPostMonth"})
        enable(name, payrollShown);

    // These reports do not depend on which journal is in view, so they are enabled without a
    // condition.
    for (const char* name : {"ReportTrialBalance", "ReportBalanceSheet", "ReportIncomeStatement",
                             "ReportDynamicBudget", "ReportMonthlyBudget"})
        enable(name);
}

// ---------------------------------------------------------------------------
// File

void LedgerWindow::FileSave_Action()
{
    setCursor(Qt::WaitCursor);
    // The second argument is what separates the two commands: false here for a plain save, true in
    // FileSaveAs_Action.
    SaveFile(title(), false);
    unsetCursor();
}

void LedgerWindow::FileSaveAs_Action()
{
    SaveFile(title(), true);
}

// The order matters: ask, read the saved file, drop the changed flag, close, then open what was
// read. Up to the close the ledger in the window has not been touched, so each early return leaves
// it as it was.
void LedgerWindow::FileRevert_Action()
{
    // The message window is a shared instance, so both of its texts are set before it is shown;
    // otherwise it could still carry those of an earlier question.
    PayMessage& question = PayMessage::instance();
    question.StaticText1()->setText(QStringLiteral("Revert to last saved transactions?"));
    question.StaticText2()->setText(
        QStringLiteral("Continuing will discard all changes and reopen the file as last saved."));
    question.keepByDefault();
    question.showModal(this);
    const bool ok = question.ButtonPressed() == QLatin1String("OK");
    question.close();
    // A ledger never saved has no file to go back to.
    if (!ok || Document().isEmpty())
        return;

    // The file is read first: one that no longer opens (damaged, or its
    // password refused) leaves the ledger as it is, changes and all.
    ReadLedger read = readLedgerAhead(*this, Document());
    if (!read)
        return;
    App& app = App::instance();
    // The application is told what is being reopened before close() runs. A refused close takes
    // openFlag back below.
    app.opening().openData = Document();
    app.opening().openFlag = true;
    // The user has just agreed to lose the changes, so the flag is dropped before closing. Its old
    // value is kept because the close can still be refused, and the ledger must then count as
    // changed again.
    const bool changed = ContentsChanged();
    setContentsChanged(false);
    // Another window may refuse to close (its own prompt cancelled): then
    // the ledger stays open as it is and nothing is reopened.
    if (!close() || app.opening().stopClosing) {
        // The flag is put back before saveIndication() runs, so that the indication is refreshed
        // from the restored state.
        setContentsChanged(changed);
        saveIndication();
        // Both flags are cleared so that a later close or opening does not start with what this
        // abandoned one left behind.
        app.opening().openFlag = false;
        app.opening().stopClosing = false;
        return;
    }
    // What was read before the close is handed over by move, so the file is not opened a second
    // time here, and read must not be used after this line.
    openReadLedger(std::move(read));
}

// ---------------------------------------------------------------------------
// Sort

void LedgerWindow::sortFromTheMenu(void (LedgerWindow::*sort)())
{
    // The flag tells the journal list's sort to reorder its own rows; it
    // must be set before the sort runs.  A sort that finds no journal list
    // shown (the payroll journal is in view) leaves it set, and a report's
    // sort would then reorder a list, so it is cleared here whatever
    // happened.
    m_sortFromMenu = true;
    (this->*sort)();
    m_sortFromMenu = false;
}

// The four sort commands go through sortFromTheMenu instead of calling their sort directly, since
// a direct call would run without the flag that makes the journal list reorder its rows.
void LedgerWindow::SortbyDate_Action()
{
    sortFromTheMenu(&LedgerWindow::sortByTheDate);
}

void LedgerWindow::SortbyDescription_Action()
{
    sortFromTheMenu(&LedgerWindow::sortByTheDescription);
}

void LedgerWindow::SortbyJournal_Action()
{
    sortFromTheMenu(&LedgerWindow::sortByTheJournal);
}

void LedgerWindow::SortbyAccount_Action()
{
    sortFromTheMenu(&LedgerWindow::sortByTheAccount);
}

// ---------------------------------------------------------------------------
// Text size arrows

void LedgerWindow::changeTextSize(int step)
{
    // The size to step from is that of the journal list in view. It stays 0 when no list is shown,
    // and nextTextSize then receives that 0.
    int size = 0;
    for (QWidget* list : paneLists()) {
        if (list->isVisibleTo(m_content))
            size = paneTextSize(list);
    }
    // The new size goes to the lists together, hidden ones included, so that switching journals
    // does not change the text size.
    setListboxTextSizes(nextTextSize(size, step));
    // The settings are gathered after the lists have taken their new size, and stored with the
    // ledger.
    storeRecord(*m_data, &LedgerData::windowSettings, changeWindowSettings());
}

void LedgerWindow::UpDownArrows1_Up()
{
    changeTextSize(1);
}

void LedgerWindow::UpDownArrows1_Down()
{
    changeTextSize(-1);
}

} // namespace vostan
