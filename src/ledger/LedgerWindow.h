#pragma once
// The one document window.  The open ledger lives here: its journals are
// the window's lists and its other tables are the window's properties, kept
// in the LedgerData the window owns.  Replacing the ledger means closing
// this window and letting the next LedgerWindow::instance() make a fresh one.
#include "accounts/ChartHost.h"
#include "app/MainWindowHost.h"
#include "app/Menu.h"
#include "books/LedgerData.h"
#include "core/Database.h"
#include "ledger/JournalHost.h"
#include "platform/OneInstance.h"

#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <memory>

class QAbstractItemView;
class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QToolButton;
class QKeyEvent;
class QMimeData;

namespace vostan {

namespace platform {
class ControlLocks;
}

class Canvas;
class JnlBox;
class PayrollList;
class PayrollModel;
class SidebarList;
class UpDownArrows;
class rehashPrices;

class LedgerWindow : public QMainWindow,
                     public MenuHandlerHost,
                     public ChartHost,
                     public JournalHost,
                     public MainWindowHost,
                     public OneInstance<LedgerWindow> {
    Q_OBJECT
public:
    // The open main window.  When none is open a fresh, empty one is made and
    // opened (controls made, shown, Open run) before this returns.
    static LedgerWindow& instance();
    // A fresh main window made and opened as hiddenInstance() makes one,
    // hidden, around a ledger already read; none may be open.
    static LedgerWindow& openWith(std::unique_ptr<LedgerData> data);
    // The open main window, or a fresh one made and opened as instance()
    // makes it but left hidden: for a window that stays hidden until a
    // ledger is read into it.  Under a window manager a window shown and
    // hidden again before the manager has framed it can stay off the
    // screen when it is shown once more.
    static LedgerWindow& hiddenInstance();
    // The open main window, or nullptr; never makes one.
    using OneInstance<LedgerWindow>::current;
    using OneInstance<LedgerWindow>::isOpen;

    ~LedgerWindow() override;

    // --- The open ledger ------------------------------------------------
    LedgerData& data() { return *m_data; }
    // What the chart window needs of the main window: the open ledger, Ledger
    // > Info, and the application's drop item for an account dragged out.
    LedgerData& ledgerData() override { return *m_data; }
    void showEntityWindow() override;
    void setDropItem(const QString& text) override;
    const LedgerData& data() const { return *m_data; }

    // Properties of the open ledger, by their names (held in LedgerData so
    // that opening and saving work without a window).
    QString& Document() { return m_data->Document; }
    Database& ledger() { return m_data->ledger; }
    QStringList& accountChart() { return m_data->accountChart; }
    int& accountArraySize() { return m_data->accountArraySize; }
    QString& entityData() { return m_data->entityData; }
    QString& LogoFile() { return m_data->LogoFile; }
    QString& InvoiceAccts() { return m_data->InvoiceAccts; }
    QString& windowSettings() { return m_data->windowSettings; }
    const QString& windowSettings() const { return m_data->windowSettings; }
    QStringList& descriptionArray() { return m_data->descriptionArray; }
    QString& PurchaseAccts() { return m_data->PurchaseAccts; }
    QStringList& JobList() { return m_data->JobList; }
    QString& PayAccruals() { return m_data->PayAccruals; }
    QString& PayExpAccts() { return m_data->PayExpAccts; }
    QStringList& unpaidbills() { return m_data->unpaidbills; }
    int& selectedYear() { return m_data->selectedYear; }
    QStringList& queryArray() { return m_data->queryArray; }
    QString& checkLayout() { return m_data->checkLayout; }
    QStringList& checkList() { return m_data->checkList; }
    QStringList& paycheckList() { return m_data->paycheckList; }
    QString& paycheckLayout() { return m_data->paycheckLayout; }
    QString& keystring() { return m_data->keystring; }
    QString& password() { return m_data->password; }
    QStringList& SalesTaxRates() { return m_data->SalesTaxRates; }
    QString& currentJournal() { return m_data->currentJournal; }
    const QString& currentJournal() const { return m_data->currentJournal; }

    // Working state of the window itself (not part of the ledger file).
    bool& sortFromMenu() { return m_sortFromMenu; }
    bool sortFromMenu() const override { return m_sortFromMenu; }
    QString& FindText() { return m_findText; }
    QString& FindField() { return m_findField; }
    QString& theFile() { return m_theFile; }
    QStringList& reportArray() override { return m_reportArray; }
    QStringList& receivablesArray() { return m_receivablesArray; }
    QStringList& payablesArray() { return m_payablesArray; }
    QStringList& finalArray() override { return m_finalArray; }
    // While set, an account sort collects the account texts in finalArray.
    void setCloseYear(bool closing) { m_closeYear = closing; }
    bool closeYear() const override { return m_closeYear; }
    QStringList& payrollArray() { return m_payrollArray; }
    qint64& lineNumber() { return m_lineNumber; }
    qint64 lineNumber() const override { return m_lineNumber; }
    Database& importledger() { return m_importledger; }

    // The ledger's only unsaved-changes mark, which the ledger's data keeps
    // (LedgerData::contentsChanged) and raises as it changes; the window
    // shows it through saveIndication() whenever the data's changes move it.
    // Setting it here does not touch the toolbar; the caller then calls
    // saveIndication().
    bool ContentsChanged() const override { return m_data->contentsChanged(); }
    void setContentsChanged(bool changed) override { m_data->changeMark().setSilently(changed); }

    // The window's title: the ledger's name, "untitled" for a new ledger.
    QString title() const override { return windowTitle(); }

    // --- Controls, by their names ------------------------------------------
    Canvas* Canvas1() const { return m_canvas1; }
    Canvas* TheDot() const { return m_theDot; }
    QLabel* ChecksToPrint() const { return m_checksToPrint; }
    Canvas* Canvas7() const { return m_canvas7; }
    QLineEdit* SearchField() const { return m_searchField; }
    UpDownArrows* UpDownArrows1() const { return m_upDownArrows1; }
    JnlBox* Folios() const { return m_folios; }
    JnlBox* Cash() const { return m_cash; }
    JnlBox* Sales() const { return m_sales; }
    JnlBox* General() const { return m_general; }
    JnlBox* Purchases() const { return m_purchases; }
    JnlBox* Retail() const { return m_retail; }
    PayrollList* PayJnl() const { return m_payJnl; }
    // The payroll journal's rows as its list shows them (the ledger's).
    PayrollModel& payrollModel() const { return m_data->payroll(); }
    QLabel* StaticText1() const { return m_staticText1; }
    QLabel* CashBalance() const { return m_cashBalance; }
    QCheckBox* BankButton() const { return m_bankButton; }
    QToolButton* BevelButton1() const { return m_bevelButton1; }
    QToolButton* BevelButton2() const { return m_bevelButton2; }
    QToolButton* BevelButton3() const { return m_bevelButton3; }
    QLabel* JournalText() const { return m_journalText; }
    SidebarList* Sidebar() const { return m_sidebar; }
    Canvas* Canvas5() const { return m_canvas5; }
    Canvas* Canvas4() const { return m_canvas4; }
    QToolButton* ChartBtn() const { return m_chartBtn; }
    Canvas* Canvas9() const { return m_canvas9; }
    Canvas* Canvas6() const { return m_canvas6; }
    QToolButton* EditBtn() const { return m_editBtn; }
    rehashPrices* rehashPrices1() const { return m_rehashPrices1; }
    QLabel* ServerDatabase() const { return m_serverDatabase; }
    QProgressBar* UpdateWheel() const { return m_updateWheel; }
    Canvas* PayDot() const { return m_payDot; }
    QLabel* BillsToPay() const { return m_billsToPay; }
    Canvas* Canvas10() const { return m_canvas10; }
    Canvas* Canvas11() const { return m_canvas11; }

    // The six posting journal lists in JournalKind order, and one by kind.
    QList<JnlBox*> journalLists() const;
    JnlBox* journalList(JournalKind kind) const;
    // The seven journal panes in the order the window tests them: Cash,
    // Sales, General, Purchases, PayJnl, Retail, Folios.
    QList<QWidget*> paneLists() const;
    // F6 (step 1) and Shift+F6 (step -1): the focus goes to the next pane of
    // the window, the sidebar, the journal on show and the search field in
    // turn.
    void focusNextPane(int step);
    int paneTextSize(const QWidget* list) const;

    // Content size: the window less its menu bar.
    QSize contentSize() const;
    void setContentSize(int width, int height);

    // --- Saved indicator ------------------------------------------------------
    // Shows the save button while ContentsChanged is set, the open button
    // otherwise.
    void saveIndication() override;

    // --- Saving ---------------------------------------------------------------------
    // Writes the ledger; asks for a file (offering name + ".ldg") when it has
    // none or saveAs is set.  Returns whether the ledger was written; a
    // cancelled file dialog or a failed write changes nothing.
    bool SaveFile(const QString& name, bool saveAs) override;
    // The engine that writes the open ledger to a file; it reports its own
    // errors and returns whether the file was written.  The ledger-saving
    // code installs it.
    using LedgerWriter = std::function<bool(LedgerWindow& window, const QString& path)>;
    static void setLedgerWriter(LedgerWriter writer);
    // While the writer runs: whether the user chose the name with Save As.
    bool savingAs() const { return m_savingAs; }
    // The writer's way of turning a refused save into Save As: SaveFile asks
    // for a name once the writer returns.
    void requestSaveAs() { m_saveAsRequested = true; }

    // --- Window settings --------------------------------------------------------
    // A fresh window-settings record built from the window as it stands.
    QString changeWindowSettings() const;
    // Writes the whole ledger into a text file of the older format, chosen
    // in the save dialog under the suggested name.  The open document and
    // its changed flag stay as they are.  ask is kept for the export's call:
    // the file is always chosen, so that the ledger file is never written
    // over with text.
    void SaveAsVostan2(const QString& name, bool ask) override;
    // Applies windowSettings() field by field, as at the end of opening.
    void applyWindowSettings();
    // The largest content size a stored record may give the window.
    QSize largestContentSize() const;
    // One text size (and the row height that goes with it) for the journal
    // lists, the payroll journal and the sidebar.
    void setListboxTextSizes(qint64 size);
    // The text converted to the system's default text encoding.
    static QByteArray encodeSysDefault(const QString& text);
    // Shows the descriptions window, or closes it when it is visible.
    void toggleDrawer();

    // --- Journal panes --------------------------------------------------------------
    // Selects the sidebar row of the named journal list ("Cash", ...,
    // "PayJnl"), which shows that list alone with its caption.
    void selectJournal(const QString& listName);

    // The sidebar's handlers.  Rows are counted as the sidebar shows them:
    // 0 "JOURNALS", 1 to 7 the journals, 8 "DESCRIPTIONS" and its children,
    // then "QUERIES" and its children.
    void Sidebar_Open();
    void Sidebar_Change();
    void Sidebar_CollapseRow(qint64 row);
    void Sidebar_ExpandRow(qint64 row);
    // The drag text of a description row; false refuses the drag.
    bool Sidebar_DragRow(QString& dragText, qint64 row);
    void Sidebar_DoubleClick();
    // Ctrl+Delete (or Ctrl+Backspace) on a saved query removes it after
    // asking; always false, so the key goes on to the list.
    bool Sidebar_KeyDown(int key, Qt::KeyboardModifiers modifiers);
    void Sidebar_MouseMove(qint64 x);
    bool Sidebar_MouseDown(qint64 x);
    void Sidebar_MouseDrag(qint64 x);
    // The sidebar's one background colour in the present appearance.
    QColor sidebarColour() const;
    void BevelButton1_Action();
    void BevelButton3_Action();
    void getEmployeeNames();

    // The journal lists' events.
    void Cash_CellAction(int row, int column);
    void Folios_CellAction(int row, int column);
    void journal_DoubleClick(JnlBox* list);
    void Folios_DoubleClick();
    void EditBtn_Action();
    void BevelButton2_Action();
    void copyFolioItems();
    void editPayrollEntry();
    // The payroll journal pane's handlers: a heading click (Date sorts by
    // date, Name by name, the others nothing), a double-click (opens the
    // selected paycheck) and the drag text of a row.
    void sortPayrollByDate();
    bool PayJnl_SortColumn(int column);
    void PayJnl_DoubleClick();
    QString PayJnl_DragRow(int row);
    // A drop on the payroll journal: a dropped employee name starts a new
    // pay entry for that employee.
    void PayJnl_DropObject(const QString& dragText);
    // The drag data of the balance label: its text as shown.
    QMimeData* CashBalance_DragData() const;
    void CashBalance_MouseDrag();

    // Search field: Return or Enter runs the quick search; losing the focus
    // empties the field.
    bool SearchField_KeyDown(int key);
    void SearchField_LostFocus();
    // The job detail report of one job (number and name).
    void jobDetail(const QString& jobNumber, const QString& jobName) override;
    // Runs the query report and, when it recorded the query in the saved
    // queries, shows them again under QUERIES.
    void extractReport(const QString& field, const QString& text) override;

    // Look-ups for other windows (and noTransactions below).
    QString getAccountTitle(const QString& account, const QString& fallback);

    // The payroll journal's own find.
    void findPayEntry(const QString& text, const QString& field);
    void findPayEntryAgain(const QString& text, const QString& field);
    // The Sort commands: every journal list shown sorts itself (the payroll
    // journal is never sorted here).
    void sortByTheDate();
    void sortByTheDescription();
    void sortByTheAccount();
    void sortByTheJournal();

    // --- Entry form openers ---------------------------------------------------------
    // Each answers false when it refused to open its form.
    bool cashForm() override;
    bool generalForm() override;
    bool invoiceForm() override;
    bool receiptsForm() override;
    bool purchaseForm() override;
    bool folioForm() override;
    void chartEditor() override;
    // Loads a posted entry into the entry window of its journal word for
    // replacing; a bank row is loaded by its index in the bank journal.
    // source, when known, is the journal the row stands in: a general
    // journal row reopens as a general entry whatever its word.
    void editTransaction(const QString& journalWord, qint64 row, const QString& date,
                         const QString& reference,
                         std::optional<JournalKind> source = std::nullopt) override;

    // --- Balances beside the journals ------------------------------------------------
    // The balance of the whole bank journal, captioned "Cash Balance:".
    void cashTotal() override;
    // The balance of the cleared bank rows, captioned "Bank Balance:".
    void bankTotal();

    // --- What the journal lists ask of the window -------------------------------------
    void setEditEnabled(bool enabled) override;
    void setLineNumber(qint64 count) override { m_lineNumber = count; }
    bool openProgressVisible() override;
    void setOpenProgressValue(qint64 value) override;
    void setSortFromMenu(bool listMode) override { m_sortFromMenu = listMode; }
    bool progressFlag() const override;
    void showProgress(const QString& activity, const QString& count, qint64 maximum) override;
    void setProgressValue(qint64 value) override;
    void closeProgress() override;
    // Sets the unsaved-changes flag and shows it on the toolbar.
    void markChanged() override;
    void showFindMessage(const QString& headline) override;
    QStringList transactionColors() const override;
    void raiseWindow() override;
    void setBankEntryDescription(const QString& description, const QString& account) override;
    void setInvoiceCustomer(const QString& customer) override;
    void setPurchaseSupplier(const QString& supplier) override;
    void setFolioCustomer(const QString& customer) override;
    void showGeneralItem(const QString& description, const QString& account) override;
    void showReceiptsItem(const QString& description, const QString& account) override;
    // Shows the balance the balance check box asks for: the bank balance
    // when it is ticked, the cash balance when it is cleared.
    void refreshBalance();
    // Follows a kept change of the books: a journal's list shows a row put
    // in at its end, the balance, the bills icon's count and a visible
    // price list are brought up to date.
    void followBooks(const LedgerChanges& changes);
    bool removeUnpaidBill(LedgerTransaction& books, const QString& billText) override;
    int unpaidBillCount() override;
    void setUnpaidBillsIndicator(int count) override;
    void addSidebarDescription(const QString& description, const QString& account,
                               const QString& pictureName) override;
    QString rowDragText(JournalKind kind, int row) override;

    // --- What the entry, sales and payables windows ask of the window -----------------
    bool runMainCommand(const QString& item) override { return runMenuHandler(item); }
    void clearJournalSelection(JournalKind kind) override;
    bool journalShown(JournalKind kind) const override;
    void showJournalRow(JournalKind kind, int row) override;
    void setUnpaidBillsOpen(bool open) override;
    void setChecksToPrintCount(qsizetype count) override;
    void setChecksToPrintDot(bool visible) override;
    void showPaychecksToPrint(qsizetype count) override;
    bool payrollShown() const override;
    int payBill(const QString& billText) override;
    std::optional<QString> selectedPayrollDate() const override;
    void editPayrollRow(int row) override;
    void selectBankRow(int row) override;

    // --- Account-class colours and icons --------------------------------------------
    static QColor getColor(const QString& colorText);
    static QPixmap getCicn(const QString& account);

    // --- Menu commands and enabling -------------------------------------------------
    void EnableMenuItems() override;
    // The menu item of that name (accessors named like the items).
    static QAction* menuItem(const QString& name);
    // The menu items, by their names (102 with the Window menu's item
    // array AWindow, reached by index).
    // File menu.
    static QAction* File() { return menuItem(QStringLiteral("File")); }
    static QAction* FileNew() { return menuItem(QStringLiteral("FileNew")); }
    static QAction* FileOpen() { return menuItem(QStringLiteral("FileOpen")); }
    static QAction* FileClose() { return menuItem(QStringLiteral("FileClose")); }
    static QAction* UntitledMenu15() { return menuItem(QStringLiteral("UntitledMenu15")); }
    static QAction* FileSave() { return menuItem(QStringLiteral("FileSave")); }
    static QAction* FileSaveAs() { return menuItem(QStringLiteral("FileSaveAs")); }
    static QAction* FileExport() { return menuItem(QStringLiteral("FileExport")); }
    static QAction* UntitledMenu14() { return menuItem(QStringLiteral("UntitledMenu14")); }
    static QAction* FileImport() { return menuItem(QStringLiteral("FileImport")); }
    static QAction* FileRevert() { return menuItem(QStringLiteral("FileRevert")); }
    static QAction* UntitledMenu13() { return menuItem(QStringLiteral("UntitledMenu13")); }
    static QAction* FilePageSetup() { return menuItem(QStringLiteral("FilePageSetup")); }
    static QAction* FilePrint() { return menuItem(QStringLiteral("FilePrint")); }
    static QAction* UntitledMenu12() { return menuItem(QStringLiteral("UntitledMenu12")); }
    static QAction* FileQuit() { return menuItem(QStringLiteral("FileQuit")); }
    // Edit menu.
    static QAction* Edit() { return menuItem(QStringLiteral("Edit")); }
    static QAction* EditUndo() { return menuItem(QStringLiteral("EditUndo")); }
    static QAction* UntitledMenu11() { return menuItem(QStringLiteral("UntitledMenu11")); }
    static QAction* EditCut() { return menuItem(QStringLiteral("EditCut")); }
    static QAction* EditCopy() { return menuItem(QStringLiteral("EditCopy")); }
    static QAction* EditPaste() { return menuItem(QStringLiteral("EditPaste")); }
    static QAction* EditClear() { return menuItem(QStringLiteral("EditClear")); }
    static QAction* UntitledMenu10() { return menuItem(QStringLiteral("UntitledMenu10")); }
    static QAction* EditSelectAll() { return menuItem(QStringLiteral("EditSelectAll")); }
    static QAction* UntitledMenu9() { return menuItem(QStringLiteral("UntitledMenu9")); }
    static QAction* EditFind() { return menuItem(QStringLiteral("EditFind")); }
    static QAction* EditFindAgain() { return menuItem(QStringLiteral("EditFindAgain")); }
    static QAction* UntitledMenu8() { return menuItem(QStringLiteral("UntitledMenu8")); }
    static QAction* EditPreferences() { return menuItem(QStringLiteral("EditPreferences")); }
    // Ledger menu.
    static QAction* Ledger() { return menuItem(QStringLiteral("Ledger")); }
    static QAction* LedgerInfo() { return menuItem(QStringLiteral("LedgerInfo")); }
    static QAction* LedgerSecurity() { return menuItem(QStringLiteral("LedgerSecurity")); }
    static QAction* UntitledSeparator1() { return menuItem(QStringLiteral("UntitledSeparator1")); }
    static QAction* LedgerChart() { return menuItem(QStringLiteral("LedgerChart")); }
    static QAction* LedgerJobList() { return menuItem(QStringLiteral("LedgerJobList")); }
    static QAction* LedgerPrices() { return menuItem(QStringLiteral("LedgerPrices")); }
    static QAction* UntitledMenu7() { return menuItem(QStringLiteral("UntitledMenu7")); }
    static QAction* LedgerQuery() { return menuItem(QStringLiteral("LedgerQuery")); }
    static QAction* LedgerSort() { return menuItem(QStringLiteral("LedgerSort")); }
    static QAction* SortbyDate() { return menuItem(QStringLiteral("SortbyDate")); }
    static QAction* SortbyDescription() { return menuItem(QStringLiteral("SortbyDescription")); }
    static QAction* SortbyJournal() { return menuItem(QStringLiteral("SortbyJournal")); }
    static QAction* SortbyAccount() { return menuItem(QStringLiteral("SortbyAccount")); }
    static QAction* UntitledMenu6() { return menuItem(QStringLiteral("UntitledMenu6")); }
    static QAction* LedgerClose() { return menuItem(QStringLiteral("LedgerClose")); }
    // Entry menu.
    static QAction* Entree() { return menuItem(QStringLiteral("Entree")); }
    static QAction* EntryCash() { return menuItem(QStringLiteral("EntryCash")); }
    static QAction* UntitledMenu5() { return menuItem(QStringLiteral("UntitledMenu5")); }
    static QAction* EntryReceipts() { return menuItem(QStringLiteral("EntryReceipts")); }
    static QAction* EntryInvoice() { return menuItem(QStringLiteral("EntryInvoice")); }
    static QAction* EntryFolio() { return menuItem(QStringLiteral("EntryFolio")); }
    static QAction* EntryPurchase() { return menuItem(QStringLiteral("EntryPurchase")); }
    static QAction* EntryGeneral() { return menuItem(QStringLiteral("EntryGeneral")); }
    static QAction* EntryPayroll() { return menuItem(QStringLiteral("EntryPayroll")); }
    // Report menu.
    static QAction* Report() { return menuItem(QStringLiteral("Report")); }
    static QAction* ReportBankReconcilement()
    {
        return menuItem(QStringLiteral("ReportBankReconcilement"));
    }
    static QAction* ReportAccountsReceivable()
    {
        return menuItem(QStringLiteral("ReportAccountsReceivable"));
    }
    static QAction* ReportSalesTax() { return menuItem(QStringLiteral("ReportSalesTax")); }
    static QAction* UntitledMenu4() { return menuItem(QStringLiteral("UntitledMenu4")); }
    static QAction* ReportAccountsPayable()
    {
        return menuItem(QStringLiteral("ReportAccountsPayable"));
    }
    static QAction* ReportPayroll() { return menuItem(QStringLiteral("ReportPayroll")); }
    static QAction* PayrollEmployees() { return menuItem(QStringLiteral("PayrollEmployees")); }
    static QAction* PayrollJobHours() { return menuItem(QStringLiteral("PayrollJobHours")); }
    static QAction* UntitledMenu3() { return menuItem(QStringLiteral("UntitledMenu3")); }
    static QAction* PayrollJournal() { return menuItem(QStringLiteral("PayrollJournal")); }
    static QAction* PayrollQuarterly() { return menuItem(QStringLiteral("PayrollQuarterly")); }
    static QAction* UntitledMenu2() { return menuItem(QStringLiteral("UntitledMenu2")); }
    static QAction* PayrollPostMonth() { return menuItem(QStringLiteral("PayrollPostMonth")); }
    static QAction* UntitledMenu1() { return menuItem(QStringLiteral("UntitledMenu1")); }
    static QAction* ReportTrialBalance() { return menuItem(QStringLiteral("ReportTrialBalance")); }
    static QAction* ReportBalanceSheet() { return menuItem(QStringLiteral("ReportBalanceSheet")); }
    static QAction* ReportIncomeStatement()
    {
        return menuItem(QStringLiteral("ReportIncomeStatement"));
    }
    static QAction* UntitledSeparator3() { return menuItem(QStringLiteral("UntitledSeparator3")); }
    static QAction* ReportMonthly() { return menuItem(QStringLiteral("ReportMonthly")); }
    static QAction* MonthlyIncomeStatementAccounts()
    {
        return menuItem(QStringLiteral("MonthlyIncomeStatementAccounts"));
    }
    static QAction* MonthlyBalanceSheetAccounts()
    {
        return menuItem(QStringLiteral("MonthlyBalanceSheetAccounts"));
    }
    static QAction* UntitledSeparator2() { return menuItem(QStringLiteral("UntitledSeparator2")); }
    static QAction* MonthlyAllAccounts() { return menuItem(QStringLiteral("MonthlyAllAccounts")); }
    static QAction* UntitledMenu0() { return menuItem(QStringLiteral("UntitledMenu0")); }
    static QAction* ReportMonthlyBudget()
    {
        return menuItem(QStringLiteral("ReportMonthlyBudget"));
    }
    static QAction* ReportDynamicBudget()
    {
        return menuItem(QStringLiteral("ReportDynamicBudget"));
    }
    // Window menu.
    static QAction* WindowMenu() { return menuItem(QStringLiteral("WindowMenu")); }
    static QAction* WindowMinimize() { return menuItem(QStringLiteral("WindowMinimize")); }
    static QAction* WindowZoom() { return menuItem(QStringLiteral("WindowZoom")); }
    static QAction* UntitledSeparator() { return menuItem(QStringLiteral("UntitledSeparator")); }
    static QAction* WindowBringAlltoFront()
    {
        return menuItem(QStringLiteral("WindowBringAlltoFront"));
    }
    static QAction* UntitledSeparator0() { return menuItem(QStringLiteral("UntitledSeparator0")); }
    // Help menu.
    static QAction* Help() { return menuItem(QStringLiteral("Help")); }
    static QAction* HelpVostanHelp() { return menuItem(QStringLiteral("HelpVostanHelp")); }
    static QAction* UntitledSeparator5() { return menuItem(QStringLiteral("UntitledSeparator5")); }
    static QAction* HelpVostanManual() { return menuItem(QStringLiteral("HelpVostanManual")); }
    static QAction* HelpSupportDownloads()
    {
        return menuItem(QStringLiteral("HelpSupportDownloads"));
    }
    static QAction* SupportDownloadsVideoSample()
    {
        return menuItem(QStringLiteral("SupportDownloadsVideoSample"));
    }
    static QAction* SupportDownloadsSampleVoucherCheck()
    {
        return menuItem(QStringLiteral("SupportDownloadsSampleVoucherCheck"));
    }
    static QAction* SupportDownloadsPayrollTaxTables()
    {
        return menuItem(QStringLiteral("SupportDownloadsPayrollTaxTables"));
    }
    static QAction* HelpAccountChartBuilder()
    {
        return menuItem(QStringLiteral("HelpAccountChartBuilder"));
    }
    static QAction* HelpSupportRequest() { return menuItem(QStringLiteral("HelpSupportRequest")); }
    static QAction* UntitledSeparator4() { return menuItem(QStringLiteral("UntitledSeparator4")); }
    static QAction* HelpWhatsNewInVersion4()
    {
        return menuItem(QStringLiteral("HelpWhatsNewInVersion4"));
    }
    static QAction* About() { return menuItem(QStringLiteral("About")); }
    static QAction* AWindow(qint64 index)
    {
        return Menu::instance().item(QStringLiteral("AWindow"), static_cast<int>(index));
    }

    // The window's own events, public so that tests and the application
    // object can raise them the way the platform does.
    bool Event_CancelClose(bool appQuitting);
    void Event_Close();
    void Event_Resized();

    // Methods of other subsystems that the menu commands call.
    void findTransaction();
    void findAgain();
    void closeBooks();
    void payrollForm();
    bool loadPriceList() override;

    // Whether all six journal lists are empty.
    bool noTransactions() const;

    void BankButton_Action();

    // --- The toolbar's bills and checks-to-print icons ------------------------------
    // Handles what was dropped to be printed as a check (`App.aCheckToPrint`,
    // with the drag source's marker in `App.aDropItem`): a bill from the
    // unpaid bills is paid into the bank journal under the next check number
    // and its check queued; a bank-journal row is queued as a check, a
    // payroll-journal row as a paycheck; anything else is ignored.  Both
    // properties are empty afterwards.
    void addToCheckprint() override;
    bool Canvas1_MouseDown();
    void Canvas1_MouseUp();
    void Canvas1_DragEnter(const QString& text);
    void Canvas1_DragExit();
    void Canvas1_DropObject(const QString& text);
    bool Canvas5_MouseDown();
    void Canvas5_MouseUp();
    void Canvas5_DragEnter(const QString& text);
    void Canvas5_DragExit();
    void Canvas5_DropObject(const QString& text);

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit LedgerWindow(std::unique_ptr<LedgerData> data);
    void Event_Open();
    void Event_Activate();
    bool isDarkAppearance() const;
    // The save-changes prompt; returns "DontSave", "Save" or "Cancel".
    QString askSaveChanges(const QString& text);

    // The checks the item-form openers make before they open their form:
    // the price update, a ledger file, the form's accounts (shown in their
    // window when not set).  Whether the opener goes on.
    bool itemFormMayOpen(QString& accounts, void (*showAccountsWindow)(), bool goOnWhenSetThere);

    void createControls();
    void showBalance(double amount, const QString& caption);
    void fitBalance();
    // The balance amount's width as laid out; a long figure widens it.
    static constexpr int kBalanceWidth = 116;
    void setBevelIcons();
    void registerMenuHandlers();
    QPixmap picture(const QString& name) const;
    QColor appearanceColor(const QColor& dark, const QColor& light) const;
    void setJournalListGeometry(int left, int width);
    void updateChecksDot();
    void scrollToEnd(QWidget* list);
    QWidget* visibleJournalList() const;

    // Toolbar and hidden controls.
    void Canvas9_MouseUp();
    void Canvas6_MouseUp();
    void ChartBtn_Action();
    void Canvas10_MouseUp();

    // Menu commands.
    void FileSave_Action();
    void FileSaveAs_Action();
    void FileRevert_Action();
    void sortFromTheMenu(void (LedgerWindow::*sort)());
    void SortbyDate_Action();
    void SortbyDescription_Action();
    void SortbyJournal_Action();
    void SortbyAccount_Action();
    // Text-size arrows beside the search field.
    void changeTextSize(int step);
    void UpDownArrows1_Up();
    void UpDownArrows1_Down();

    std::unique_ptr<LedgerData> m_data;
    LedgerListeners::Listening m_booksFollowed;
    bool m_closed = false;
    bool m_savingAs = false;
    bool m_saveAsRequested = false;
    bool m_settingSize = false;

    bool m_sortFromMenu = false;
    QString m_findText;
    QString m_findField;
    QString m_theFile;
    QStringList m_reportArray{QString()};
    QStringList m_receivablesArray{QString()};
    QStringList m_payablesArray{QString()};
    QStringList m_finalArray;
    bool m_closeYear = false;
    QStringList m_payrollArray;
    qint64 m_lineNumber = 0;
    Database m_importledger;

    QWidget* m_content = nullptr;
    platform::ControlLocks* m_locks = nullptr;
    // Puts the payroll rows into the order given (element i: the row that
    // comes i-th), in the list and in the ledger's rows alike.
    void reorderPayroll(const std::vector<int>& order);
    bool m_payrollNameDescending = true;

    Canvas* m_canvas1 = nullptr;
    Canvas* m_theDot = nullptr;
    QLabel* m_checksToPrint = nullptr;
    Canvas* m_canvas7 = nullptr;
    QLineEdit* m_searchField = nullptr;
    UpDownArrows* m_upDownArrows1 = nullptr;
    JnlBox* m_folios = nullptr;
    JnlBox* m_cash = nullptr;
    JnlBox* m_sales = nullptr;
    JnlBox* m_general = nullptr;
    JnlBox* m_purchases = nullptr;
    JnlBox* m_retail = nullptr;
    PayrollList* m_payJnl = nullptr;
    QLabel* m_staticText1 = nullptr;
    QLabel* m_cashBalance = nullptr;
    QCheckBox* m_bankButton = nullptr;
    QToolButton* m_bevelButton1 = nullptr;
    QToolButton* m_bevelButton2 = nullptr;
    QToolButton* m_bevelButton3 = nullptr;
    QLabel* m_journalText = nullptr;
    SidebarList* m_sidebar = nullptr;
    Canvas* m_canvas5 = nullptr;
    Canvas* m_canvas4 = nullptr;
    QToolButton* m_chartBtn = nullptr;
    Canvas* m_canvas9 = nullptr;
    Canvas* m_canvas6 = nullptr;
    QToolButton* m_editBtn = nullptr;
    rehashPrices* m_rehashPrices1 = nullptr;
    QLabel* m_serverDatabase = nullptr;
    QProgressBar* m_updateWheel = nullptr;
    Canvas* m_payDot = nullptr;
    QLabel* m_billsToPay = nullptr;
    Canvas* m_canvas10 = nullptr;
    Canvas* m_canvas11 = nullptr;
};

} // namespace vostan
