/*
 * Answers the report windows' questions from whatever is open at the moment of the call: the
 * books, the running App, the current main window and the query dialog. None of these is kept
 * between calls, so opening or closing one takes effect at the next question. Where one is
 * missing, the answer falls back to "$ ", an empty text or false, or the request does nothing.
 * instance() gives callers the installed host, or the shared default.
 */
#include "reports/ReportHost.h"

#include "app/App.h"
#include "app/PageSetup.h"
#include "app/Pictures.h"
#include "books/LedgerData.h"
#include "ledger/OpenLedger.h"
#include "reports/QueryDialog.h"

namespace vostan {
namespace {
// Whoever installs a host must call install(nullptr) before destroying it, since instance()
// dereferences this pointer.
ReportHost* g_installed = nullptr;
}

LedgerData* ReportHost::ledgerData()
{
    return openBooks();
}

QString ReportHost::currencySynbol() const
{
    const App* app = App::running();
    // A stored symbol that is empty counts as none, so the fallback covers both cases.
    return app && !app->preferences().currencySynbol.isEmpty() ? app->preferences().currencySynbol
                                                               : QStringLiteral("$ ");
}

QString ReportHost::listFontName() const
{
    const App* app = App::running();
    return app ? app->preferences().df : QString();
}

void ReportHost::loadPageSetup(QPrinter& printer)
{
    const App* app = App::running();
    applyPageSetup(printer, app ? app->preferences().PageSetup : QString());
}

void ReportHost::PgSetup()
{
    if (App* app = App::running())
        app->PgSetup();
}

QPixmap ReportHost::picture(const QString& name) const
{
    return Pictures::byName(name);
}

bool ReportHost::contentsChanged() const
{
    const LedgerData* books = openBooks();
    return books && books->contentsChanged();
}

void ReportHost::selectBankRow(int row)
{
    if (MainWindowHost* host = MainWindowHost::current())
        host->selectBankRow(row);
}

void ReportHost::editTransaction(const QString& journalWord, qint64 position, const QString& date,
                                 const QString& reference, std::optional<JournalKind> source)
{
    if (MainWindowHost* host = MainWindowHost::current())
        host->editTransaction(journalWord, position, date, reference, source);
}

ReportHost& ReportHost::instance()
{
    // Built at the first call and kept until the program ends, so install(nullptr) brings back the
    // same object.
    static ReportHost standard;
    return g_installed ? *g_installed : standard;
}

void ReportHost::install(ReportHost* host)
{
    g_installed = host;
}

QString ReportHost::queryDialogText() const
{
    return QueryDialog::isOpen() ? QueryDialog::instance().QueryText : QString();
}

void ReportHost::closeQueryDialog()
{
    // A dialog that does not exist would be created and discarded at once:
    // only an existing one is closed.
    if (QueryDialog::isOpen())
        QueryDialog::instance().close();
}

} // namespace vostan
