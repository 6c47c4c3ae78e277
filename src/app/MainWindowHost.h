#pragma once
// What the entry, sales and payables windows ask of the main window beyond
// the books (which they reach through openBooks()): its commands, its save,
// and the few of its controls that follow what they do (a journal list's
// selection, the toolbar's bills icon).  The main window installs itself
// while it is open; with none installed the windows do without.
#include "core/Journal.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace vostan {

class MainWindowHost {
public:
    MainWindowHost() = default;
    MainWindowHost(const MainWindowHost&) = delete;
    MainWindowHost& operator=(const MainWindowHost&) = delete;
    // Uninstalls the host.
    virtual ~MainWindowHost();

    // One of the main window's menu commands by its item name
    // ("LedgerInfo", "LedgerJobList", "LedgerDescriptions", "LedgerPrices");
    // whether it was handled.
    virtual bool runMainCommand(const QString& item) = 0;
    // The main window's title (the ledger's name) and its save.
    virtual QString title() const = 0;
    virtual bool SaveFile(const QString& name, bool saveAs) = 0;
    // Ledger > Chart.
    virtual void chartEditor() = 0;
    // Loads the price list for showing; false when it may not be shown.
    virtual bool loadPriceList() = 0;
    // Opens the bank entry for a new check, prefilled when a description
    // and account are given.
    virtual bool cashForm() = 0;
    virtual void setBankEntryDescription(const QString& description, const QString& account) = 0;
    // The job detail report of one job (number and name).
    virtual void jobDetail(const QString& jobNumber, const QString& jobName) = 0;
    // The journal list of that kind: its selection emptied, and whether it
    // is the one on show.
    virtual void clearJournalSelection(JournalKind kind) = 0;
    virtual bool journalShown(JournalKind kind) const = 0;
    // The journal list of that kind scrolled to show a row just posted at
    // its top (the last row when fewer are listed).
    virtual void showJournalRow(JournalKind kind, int row) = 0;
    // The balance line shows the cash balance, whatever the balance check
    // box chooses.
    virtual void cashTotal() = 0;
    // The row-colour preference, as the journal lists paint with it.
    virtual QStringList transactionColors() const = 0;
    // The toolbar's unpaid-bills icon: dimmed while the bills window is
    // open; the count beside it and its dot.
    virtual void setUnpaidBillsOpen(bool open) = 0;
    virtual void setUnpaidBillsIndicator(int count) = 0;
    // The toolbar's checks-to-print icon: the count beside it and its dot;
    // the dot turned copper, showing and counting while paychecks wait.
    virtual void setChecksToPrintCount(qsizetype count) = 0;
    virtual void setChecksToPrintDot(bool visible) = 0;
    virtual void showPaychecksToPrint(qsizetype count) = 0;
    // Whether the payroll journal is the one on show.
    virtual bool payrollShown() const = 0;
    // Pays a bill dragged from the unpaid bills as a check of the bank
    // journal: the check's row, or -1 when nothing was posted.
    virtual int payBill(const QString& billText) = 0;
    // Queues what was dropped to be printed as a check (App.aCheckToPrint).
    virtual void addToCheckprint() = 0;
    // The unpaid bills as the toolbar counts them (the open bills window's
    // rows, else the ledger's).
    virtual int unpaidBillCount() = 0;
    // The work list the main window's reports share: one empty text between
    // uses.
    virtual QStringList& reportArray() = 0;
    // The payroll journal list: the date of its selected row (nullopt with
    // none), and a row selected there and opened in the pay entry.
    virtual std::optional<QString> selectedPayrollDate() const = 0;
    virtual void editPayrollRow(int row) = 0;
    // The bank journal list with that row selected.
    virtual void selectBankRow(int row) = 0;
    // A posted entry opened for replacing in the entry window of its journal
    // word; a bank row by its index in the bank journal, and a general
    // journal row as a general entry when source says so.
    virtual void editTransaction(const QString& journalWord, qint64 row, const QString& date,
                                 const QString& reference, std::optional<JournalKind> source) = 0;
    // The query report of the field and text, the query then kept among the
    // saved queries the sidebar lists.
    virtual void extractReport(const QString& field, const QString& text) = 0;
    // The whole ledger written into a text file of the older format.
    virtual void SaveAsVostan2(const QString& name, bool ask) = 0;

    // The installed host, or nullptr.
    static MainWindowHost* current();
    // Installs a host (nullptr removes it).  Not owned.
    static void install(MainWindowHost* host);
};

// File > Save and File > Save As of the open ledger, as an entry window's
// menu runs them; nothing without a main window.
void saveOpenLedger(bool saveAs);
// A main-window command by its item name; false (nothing run) without a
// main window.
bool runMainCommand(const QString& item);

} // namespace vostan
