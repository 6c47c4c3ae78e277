/*
 * Defines one accessor function per menu item, all generated by a macro and all going through
 * lookUp, which asks the shared Menu for the item by name. Nothing is stored here, so each call
 * searches again.
 */
#include "app/MenuItems.h"

#include "app/App.h"
#include "app/Menu.h"

namespace vostan::MenuItems {

namespace {
// A name the bar does not hold is a programming error, reported as such.
QAction* lookUp(const char* name)
{
    QAction* item = Menu::instance().item(QString::fromLatin1(name));
    // Throwing here means callers can use the returned pointer without a null check.
    if (!item)
        throw NilObjectError(std::string("no menu item ") + name);
    return item;
}
} // namespace

// The one argument becomes both the function's name and, through #name, the text looked up:
// FileSave yields FileSave() returning lookUp("FileSave"). Renaming an item in the bar therefore
// means renaming its accessor as well.
#define VOSTAN_MENU_ITEM(name)                                                                     \
    QAction* name()                                                                                \
    {                                                                                              \
        return lookUp(#name);                                                                      \
    }

VOSTAN_MENU_ITEM(FileNew)
VOSTAN_MENU_ITEM(FileOpen)
VOSTAN_MENU_ITEM(FileClose)
VOSTAN_MENU_ITEM(FileSave)
VOSTAN_MENU_ITEM(FileSaveAs)
VOSTAN_MENU_ITEM(FileExport)
VOSTAN_MENU_ITEM(FileImport)
VOSTAN_MENU_ITEM(FilePageSetup)
VOSTAN_MENU_ITEM(FilePrint)
VOSTAN_MENU_ITEM(FileQuit)
VOSTAN_MENU_ITEM(EditCopy)
VOSTAN_MENU_ITEM(LedgerInfo)
VOSTAN_MENU_ITEM(LedgerChart)
VOSTAN_MENU_ITEM(LedgerJobList)
VOSTAN_MENU_ITEM(LedgerDescriptions)
VOSTAN_MENU_ITEM(LedgerPrices)
VOSTAN_MENU_ITEM(EntryCash)
VOSTAN_MENU_ITEM(EntryReceipts)
VOSTAN_MENU_ITEM(EntryInvoice)
VOSTAN_MENU_ITEM(EntryGeneral)
VOSTAN_MENU_ITEM(EntryPayroll)
VOSTAN_MENU_ITEM(ReportPayroll)
VOSTAN_MENU_ITEM(PayrollEmployees)
VOSTAN_MENU_ITEM(PayrollJournal)
VOSTAN_MENU_ITEM(PayrollQuarterly)
VOSTAN_MENU_ITEM(PayrollPostMonth)
VOSTAN_MENU_ITEM(WindowMinimize)
VOSTAN_MENU_ITEM(WindowZoom)
VOSTAN_MENU_ITEM(HelpVostanHelp)
VOSTAN_MENU_ITEM(About)

#undef VOSTAN_MENU_ITEM

} // namespace vostan::MenuItems
