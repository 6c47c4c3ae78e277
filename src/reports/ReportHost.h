#pragma once
// What the two report windows need of the main window and the application
// object: the open ledger, the application's stored page setup and list font,
// the query dialog, and opening a posted entry in its entry window.  The
// base class answers from the running application object and the open main
// window (no ledger when none is open); tests install their own.
#include <QPixmap>
#include <QString>
#include <optional>

#include "core/Journal.h"

class QPrinter;

namespace vostan {

struct LedgerData;

class ReportHost {
public:
    virtual ~ReportHost() = default;

    // The open ledger (journals, business record, logo, window settings);
    // nullptr when no ledger is open.
    virtual LedgerData* ledgerData();

    // `App.currencySynbol`: the symbol reports put before totals ("$ ").
    virtual QString currencySynbol() const;
    // `App.df`: the list font's family; empty means the system font.
    virtual QString listFontName() const;
    // Gives a fresh printer the stored page setup `App.PageSetup` when one is
    // stored; never stores anything back.
    virtual void loadPageSetup(QPrinter& printer);
    // `App.PgSetup`: File > Page Setup.
    virtual void PgSetup();
    // A picture resource by name ("LedgerPad"); a null pixmap when none.
    virtual QPixmap picture(const QString& name) const;

    // The main window's changed flag `ContentsChanged`.
    virtual bool contentsChanged() const;

    // The query dialog: its match text when one is open (else empty), and
    // closing it (nothing when none is open).
    virtual QString queryDialogText() const;
    virtual void closeQueryDialog();

    // Makes a row of the main window's bank journal list its selected row.
    virtual void selectBankRow(int row);
    // `LedgerWindow.editTransaction`: opens the entry window of the journal
    // word filled with the posted entry of that date and reference, in
    // replace mode; position is the row of the bank journal for "Bank";
    // source is the journal the row was found in.
    virtual void editTransaction(const QString& journalWord, qint64 position, const QString& date,
                                 const QString& reference,
                                 std::optional<JournalKind> source = std::nullopt);

    // The installed host (a default one when none is installed).
    static ReportHost& instance();
    // Installs a host (nullptr restores the default).  Not owned.
    static void install(ReportHost* host);
};

} // namespace vostan
