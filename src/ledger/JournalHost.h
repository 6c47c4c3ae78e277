#pragma once
// What a journal list asks of the window it sits on.  The main window
// implements it; the journal lists call nothing else of it, so that they can
// be driven in tests by a small stand-in.
#include "core/Journal.h"

#include <QString>
#include <QStringList>

namespace vostan {

struct LedgerData;
class LedgerTransaction;

class JournalHost {
public:
    virtual ~JournalHost() = default;

    // The open ledger's record: the lists read and write `selectedYear`,
    // `descriptionArray`, the chart of accounts and `currentJournal` (the
    // name of the journal on screen) there.
    virtual LedgerData& ledgerData() = 0;

    // Selection: the Edit button follows whether a row is selected.
    virtual void setEditEnabled(bool enabled) = 0;

    // Loading: `lineNumber` is the running count of records loaded while the
    // opening progress window is shown; the bar follows it.
    virtual qint64 lineNumber() const = 0;
    virtual void setLineNumber(qint64 count) = 0;
    virtual bool openProgressVisible() = 0;
    virtual void setOpenProgressValue(qint64 value) = 0;

    // Sorts.  `sortFromMenu` asks the next sort for list mode; every sort
    // clears it.  `reportArray` holds one empty text between uses;
    // `finalArray` collects the account texts while `closeYear` is set.
    virtual bool sortFromMenu() const = 0;
    virtual void setSortFromMenu(bool listMode) = 0;
    virtual bool closeYear() const = 0;
    virtual QStringList& reportArray() = 0;
    virtual QStringList& finalArray() = 0;

    // The "show progress bars" preference and the `Progress` window.
    virtual bool progressFlag() const = 0;
    virtual void showProgress(const QString& activity, const QString& count, qint64 maximum) = 0;
    virtual void setProgressValue(qint64 value) = 0;
    virtual void closeProgress() = 0;

    // Told when the list sorted the ledger's rows for a report or from the
    // menu; the ledger's data has marked itself changed by then.
    virtual void markChanged() = 0;

    // Find: shows `FindMessage` without waiting, with this headline and an
    // empty detail line.
    virtual void showFindMessage(const QString& headline) = 0;

    // Painting: the row-colour preference, entry 0 "colorsOn"/"colorsOff",
    // entries 1 to 9 the class colours as "r,g,b".
    virtual QStringList transactionColors() const = 0;

    // Drops.  The form openers answer false when they refused to open their
    // form (price update running, ledger without a file, accounts not set).
    virtual void raiseWindow() = 0;
    virtual bool cashForm() = 0;
    virtual bool invoiceForm() = 0;
    virtual bool generalForm() = 0;
    virtual bool purchaseForm() = 0;
    virtual bool receiptsForm() = 0;
    virtual bool folioForm() = 0;
    // Prefill the opened forms from a dropped description.
    virtual void setBankEntryDescription(const QString& description, const QString& account) = 0;
    virtual void setInvoiceCustomer(const QString& customer) = 0;
    virtual void setPurchaseSupplier(const QString& supplier) = 0;
    virtual void setFolioCustomer(const QString& customer) = 0;
    // Show the general entry line dialog (`GenItem`) and the receipts item
    // dialog (`InvEntry`, captioned "Amount:", for "Receipts") modally,
    // prefilled with the description and account.
    virtual void showGeneralItem(const QString& description, const QString& account) = 0;
    virtual void showReceiptsItem(const QString& description, const QString& account) = 0;
    // Paying a dropped bill (the balance, the unpaid-bills list and the
    // toolbar's count follow the kept change of the books by themselves).
    // Removes the bill whose text (the seven fields of its row, TAB-joined)
    // this is from the ledger's bills, in `books` (the check that pays it
    // is posted in the same change); the Unpaid Bills window's list, total
    // and changed flag follow when the change is kept.  False when no such
    // bill is pending.
    virtual bool removeUnpaidBill(LedgerTransaction& books, const QString& billText) = 0;

    // Sidebar: appends one child row under the expanding "DESCRIPTIONS"
    // folder, with the picture resource of that name (empty: no picture).
    virtual void addSidebarDescription(const QString& description, const QString& account,
                                       const QString& pictureName) = 0;

    // Drag out: the text a row carries when dragged out of a list (the
    // journal panes decide it); empty starts no drag.
    virtual QString rowDragText(JournalKind kind, int row) = 0;
};

} // namespace vostan
