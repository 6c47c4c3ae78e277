/*
 * Shows one month's budget in a table whose annual and monthly amounts can be edited, and carries
 * those edits back to the chart of accounts. A finished cell edit goes through Report_CellAction
 * to editBudget, which returns the recomputed line; cells that changed are copied into the table
 * and ContentsChanged is set. That flag enables FileSave and makes closeEvent ask before closing.
 * Saving by menu or at closing goes through writeBudgets, which reads the budgets back from the
 * table's cell texts, so unsaved edits live in the table alone.
 */
#include "reports/Monthly.h"

#include "accounts/Chart.h"
#include "accounts/ChartHost.h"
#include "app/App.h"
#include "books/ChartModel.h"
#include "books/ChartRows.h"
#include "books/LedgerData.h"
#include "core/Numbers.h"
#include "dialogs/SaveChanges.h"
#include "ledger/OpenLedger.h"
#include "platform/DialogSeam.h"
#include "reports/BudgetPages.h"
#include "reports/MonthlyBudget.h"
#include "reports/ReportChrome.h"
#include "reports/ReportExport.h"
#include "reports/ReportHost.h"
#include "reports/ReportPrinting.h"
#include "reports/ReportTable.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPointer>

namespace vostan {
namespace {

ReportFrameLayout monthlyLayout()
{
    ReportFrameLayout layout;
    layout.objectName = QStringLiteral("Monthly");
    layout.title = QStringLiteral("Monthly Budget");
    layout.size = {640, 400};
    layout.minimum = {600, 360};
    layout.columns = kMonthlyBudgetColumns;
    layout.headings = kMonthlyBudgetHeadings;
    // One width for each of the six columns, adding up to 100%.
    layout.widths = QStringLiteral("12%,28%,15%,15%,15%,15%");
    layout.entity = {95, 13, 350, 20};
    layout.entityName = QStringLiteral("EntityField");
    layout.entityAccessible = QStringLiteral("Business name");
    layout.caption = {95, 40, 430, 20};
    layout.captionName = QStringLiteral("ReportName");
    layout.captionAccessible = QStringLiteral("Report caption");
    layout.list = {0, 70, 640, 305};
    layout.exportButton = {488, 378, 60, 18};
    layout.exportName = QStringLiteral("BevelButton2");
    layout.printButton = {560, 378, 60, 18};
    layout.printName = QStringLiteral("BevelButton1");
    return layout;
}

QColor stripe(int row)
{
    return row % 2 == 0 ? QColor(242, 234, 211) : QColor(255, 255, 255);
}

QString currency()
{
    return ReportHost::instance().currencySynbol();
}

} // namespace

Monthly::Monthly() : ReportFrame(monthlyLayout())
{
    ReportTable* list = Report();
    list->setAccessibleName(QStringLiteral("Monthly budget"));
    for (int column = 2; column <= 5; ++column)
        list->setColumnAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
    // Filled and empty rows take their colour from the same function, so the bands run on unbroken
    // below the last line.
    list->model().background = [](int row, int, const QString&) { return stripe(row); };
    list->emptyRowColor = [](int row) { return stripe(row); };
    // The colour goes by the text alone: a cell whose first character is an opening parenthesis is
    // red, whatever its column.
    list->model().foreground = [](int, int, const QString& text) {
        return text.startsWith(u'(') ? QColor(255, 0, 0) : QColor(0, 0, 0);
    };
    // The order of the lines carries meaning, since a section's total belongs under its accounts;
    // sorting would separate them.
    list->sortAllowed = [](int) { return false; };
    // The annual and monthly budgets are edited in place.
    list->setCellsEditable([](int, int column) { return column == 2 || column == 3; });
    connect(list, &ReportTable::CellAction, this,
            [this](int row, int column) { Report_CellAction(row, column); });

    registerFileCommands();
    addMenuHandler(QStringLiteral("FileSave"), [this] { return _FileSave_Action(); });
}

Monthly::~Monthly()
{
    // A budget still being edited is handed over when the window leaves the
    // screen, which a shown window deleted does only after this part of it
    // is gone: the list's edits stop reaching it first.
    disconnect(Report(), nullptr, this, nullptr);
}

void Monthly::EnableMenuItems()
{
    ReportFrame::EnableMenuItems();
    if (ContentsChanged)
        enableMenuItem(QStringLiteral("FileSave"));
}

void Monthly::Report_CellAction(int row, int column)
{
    ReportTableModel& model = Report()->model();
    if (row < 0 || row >= model.rowCount())
        return;
    // The edit is weighed against the line as it was before it.
    QStringList line = model.rows()[row];
    // The table already holds the typed text at this point, so the copy gets the earlier text from
    // editedFrom put back. editBudget thus has an unedited line to fall back on when it turns the
    // text down.
    const QString typed = line.value(column);
    if (column >= 0 && column < line.size())
        line[column] = model.editedFrom;
    const BudgetEdit edit = editBudget(line, column, typed, currency());
    // After a refusal the edited cell is the one that differs from the returned line, so this loop
    // restores its old text before the message is shown.
    for (int i = 0; i < edit.line.size(); ++i) {
        if (model.cell(row, i) != edit.line[i])
            model.setCell(row, i, edit.line[i]);
    }
    if (!edit.refusal.isEmpty()) {
        platform::DialogSeam::instance().message(this, edit.refusal, unreadableAmountAdvice());
        return;
    }
    if (edit.changed) {
        ContentsChanged = true;
        enableMenuItem(QStringLiteral("FileSave"));
    }
}

void Monthly::writeBudgets()
{
    LedgerData* books = ChartHost::books();
    if (!books)
        return;
    // The pairs name chart rows by index, so they are worked out from the same books they are
    // applied to, in one step.
    setBudgets(*books,
               budgetWriteBack(Report()->model().rows(), books->chart().rows(), currency()));
}

bool Monthly::_FileSave_Action()
{
    // The edits go into the chart before the flag is cleared; with it cleared, closing the window
    // no longer asks.
    writeBudgets();
    ContentsChanged = false;
    return true;
}

void Monthly::closeEvent(QCloseEvent* event)
{
    if (ContentsChanged) {
        raise();
        SaveChanges& prompt = SaveChanges::instance();
        prompt.StaticText1()->setText(QStringLiteral("Save changes to \"") + windowTitle() +
                                      QStringLiteral("\" before closing?"));
        prompt.showModal(this);
        // The answer is copied before the prompt is closed, so the tests below do not depend on
        // the prompt.
        const QString answer = prompt.ButtonPressed();
        if (SaveChanges::isOpen())
            prompt.close();
        // Ignoring the event keeps just this window open, so Cancel also sets the application's
        // stopClosing flag.
        if (answer.compare(u"Cancel", Qt::CaseInsensitive) == 0) {
            if (App* app = App::running())
                app->opening().stopClosing = true;
            event->ignore();
            return;
        }
        if (answer.compare(u"Save", Qt::CaseInsensitive) == 0) {
            // The budgets must reach the chart before its window is closed and the chart is
            // parked.
            writeBudgets();
            // Saved budgets close the chart window, parking the chart.
            if (Chart* chart = Chart::current())
                chart->close();
            if (LedgerData* books = openBooks())
                books->parkChartInUse();
        } else if (answer.compare(u"DontSave", Qt::CaseInsensitive) == 0) {
            if (ChartHost* main = ChartHost::current())
                main->saveIndication();
        }
    }
    ReportFrame::closeEvent(event);
}

void Monthly::printReport()
{
    BudgetPrint input;
    input.entity = EntityField()->text();
    input.caption = ReportName()->text();
    input.rows = Report()->model().rows();
    // The page maker holds input by reference, and input ends with this function, so
    // printReportJob must be finished with it on return.
    printReportJob(PrintStart::Dialog, QStringLiteral("Times"),
                   [&input](const PageMetrics& m) { return monthlyBudgetPages(input, m); });
}

void Monthly::exportReport(const QString& suggestedName)
{
    const QString path = chooseExportPath(suggestedName);
    if (path.isEmpty())
        return;
    writeExport(path, exportLines(Report()->model().rows(), kMonthlyBudgetColumns));
}

} // namespace vostan
