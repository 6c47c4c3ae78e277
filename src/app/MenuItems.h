#pragma once
// The items that the application object and the windows other than the main
// window enable, disable or read, each reached by a function named like the
// item (the main window has accessors of its own for every item).
class QAction;

namespace vostan::MenuItems {

QAction* FileNew();
QAction* FileOpen();
QAction* FileClose();
QAction* FileSave();
QAction* FileSaveAs();
QAction* FileExport();
QAction* FileImport();
QAction* FilePageSetup();
QAction* FilePrint();
QAction* FileQuit();
QAction* EditCopy();
QAction* LedgerInfo();
QAction* LedgerChart();
QAction* LedgerJobList();
QAction* LedgerDescriptions();
QAction* LedgerPrices();
QAction* EntryCash();
QAction* EntryReceipts();
QAction* EntryInvoice();
QAction* EntryGeneral();
QAction* EntryPayroll();
QAction* ReportPayroll();
QAction* PayrollEmployees();
QAction* PayrollJournal();
QAction* PayrollQuarterly();
QAction* PayrollPostMonth();
QAction* WindowMinimize();
QAction* WindowZoom();
QAction* HelpVostanHelp();
QAction* About();

} // namespace vostan::MenuItems
