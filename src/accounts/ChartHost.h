#pragma once
// What the chart window needs of the main window (and, through it, of the
// application): the open ledger's data, the unsaved-changes mark and the
// toolbar's indication of it, saving, the ledger information window, and the
// text a drag leaves for its drop.  The main window
// installs itself while it is open; with no host installed the chart window
// still holds and edits its list, and nothing else is touched.
#include <QString>

namespace vostan {

class ChartModel;
struct LedgerData;

class ChartHost {
public:
    ChartHost() = default;
    ChartHost(const ChartHost&) = delete;
    ChartHost& operator=(const ChartHost&) = delete;
    // Uninstalls the host.
    virtual ~ChartHost();

    // The open ledger: its journals and its chart (LedgerData::chart), which
    // the chart window shows.
    virtual LedgerData& ledgerData() = 0;

    // The main window's changed flag; after setting it the chart window
    // calls saveIndication at once.
    virtual bool ContentsChanged() const = 0;
    virtual void setContentsChanged(bool changed) = 0;
    virtual void saveIndication() = 0;

    // The main window's title (the ledger's name) and its save; the save
    // writes the whole ledger and closes the chart window when it succeeds.
    virtual QString title() const = 0;
    virtual bool SaveFile(const QString& name, bool saveAs) = 0;

    // Ledger > Info: shows the ledger information window modally.
    virtual void showEntityWindow() = 0;

    // The text a drag leaves for the window it is dropped on (the
    // application's drop item); set when a drag starts, emptied when it ends.
    virtual void setDropItem(const QString& text) = 0;

    // The installed host, or nullptr.
    static ChartHost* current();
    // The open ledger's chart (LedgerData::chart).  With no ledger open, a
    // chart of no ledger, empty each time it is asked for.
    static ChartModel& chart();
    // The open ledger's books, which a change of the chart goes through
    // (a LedgerTransaction); nullptr with no host, when a change has no
    // books to go to.
    static LedgerData* books();
    // Installs a host (nullptr removes it).  Not owned.
    static void install(ChartHost* host);
};

} // namespace vostan
