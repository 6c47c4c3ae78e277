/*
 * Handles the windows around a statement, while the figures are worked out elsewhere.
 * StatementProgress decides once, when built, whether it shows anything; after that, callbacks
 * made by from() feed value(), which thins out the calls and hands the few that remain to paint().
 * The progress, period and statement windows are shared instances, so what one statement sets
 * stays until it is replaced or the window is closed. A caller prepares the statement window
 * first, fills it, and then shows it.
 */
#include "reports/StatementFront.h"

#include "app/App.h"
#include "books/JournalModel.h"
#include "books/LedgerData.h"
#include "core/Text.h"
#include "dialogs/FindMessage.h"
#include "dialogs/Progress.h"
#include "platform/DialogSeam.h"
#include "reports/Financials.h"
#include "reports/ReportDialog.h"
#include "reports/ReportTable.h"
#include "reports/UnreadDates.h"

#include <QLabel>
#include <algorithm>
#include <climits>

namespace vostan {

bool noTransactions(const LedgerData& books)
{
    for (JournalKind journal : kJournalKinds)
        if (books.journal(journal).rowCount() > 0)
            return false;
    return true;
}

void showNoTransactions(QWidget* parent)
{
    showHeadline(parent,
                 QStringLiteral("This file is new and no transactions have been added to it."));
}

void showHeadline(QWidget* parent, const QString& headline)
{
    FindMessage& message = FindMessage::instance();
    message.StaticText1()->setText(headline);
    message.showModal(parent);
}

void tellUnreadDates(QWidget& report, const std::vector<UnreadDate>& rows)
{
    const UnreadDatesNotice notice = unreadDatesNotice(rows);
    if (notice.headline.isEmpty())
        return;
    platform::DialogSeam::instance().message(&report, notice.headline, notice.detail);
}

namespace {

bool progressShown()
{
    // Without a running App there are no preferences to ask, and progress stays hidden.
    const App* app = App::running();
    return app && app->preferences().progressFlag;
}

} // namespace

// The preference is read only here, so changing it during a statement has no effect on that
// statement.
StatementProgress::StatementProgress(const QString& activity, qint64 items)
    : m_shown(progressShown())
{
    if (!m_shown)
        return;
    Progress& progress = Progress::instance();
    progress.StaticText1()->setText(activity);
    progress.StaticText2()->setText(QStringLiteral("Processing a total of %1 items.").arg(items));
    // Doubled and capped as 64-bit before narrowing: 1.5 billion items would give 3 billion, more
    // than an int holds.
    const int steps = static_cast<int>(std::min<qint64>(2 * items, INT_MAX));
    progress.setMaximum(steps);
    // 200,000 items make 400,000 steps and an m_step of 400. Below 1000 steps the division gives
    // 0, and the floor of 1 lets each changed value through.
    m_step = std::max(1, steps / 1000);
    progress.showWithoutWaiting();
}

void StatementProgress::activity(const QString& text)
{
    if (!m_shown)
        return;
    Progress::instance().StaticText1()->setText(text);
    Progress::instance().setValue(m_latest);
    // Drawn at once, because the passes that follow do not return to the event loop. Restarting
    // the clock below counts this as a drawing, so the next one waits its turn.
    Progress::instance().repaint();
    m_checked = m_latest;
    m_sincePainted.start();
}

void StatementProgress::value(qint64 done)
{
    if (!m_shown)
        return;
    // Kept even when the call ends early, so that activity() can bring the bar up to date.
    m_latest = done;
    // Most calls end here, before the clock is read.
    if (done > m_checked - m_step && done < m_checked + m_step)
        return;
    // Moved even if the clock then refuses the drawing; the clock is next read only after another
    // m_step.
    m_checked = done;
    // The bar is drawn at most about every 50 ms: sooner, the frame would
    // refuse the drawing anyway.
    constexpr qint64 kDrawEveryMs = 50;
    if (m_sincePainted.isValid() && m_sincePainted.elapsed() < kDrawEveryMs)
        return;
    paint(done);
}

void StatementProgress::paint(qint64 done)
{
    Progress::instance().setValue(done);
    Progress::instance().redrawBar();
    m_sincePainted.start();
}

// The callback holds this object's address, so the object must outlive it. With a start of 990,
// being told 10 sets the value 1000.
std::function<void(qint64)> StatementProgress::from(qint64 start)
{
    if (!m_shown)
        return {};
    return [this, start](qint64 done) { value(start + done); };
}

void StatementProgress::close()
{
    if (m_shown && Progress::isOpen())
        Progress::instance().close();
}

void closeReportDialog()
{
    if (ReportDialog::isOpen())
        ReportDialog::instance().close();
}

QString lastBankDate(const LedgerData& data)
{
    const JournalModel& bank = data.journal(JournalKind::Cash);
    return bank.rowCount() > 0 ? bank.row(bank.rowCount() - 1).cell(Col::Date) : QString();
}

// Leaves the caption in ReportName() and the rows to the caller.
Financials& prepareFinancials(const LedgerData& books, const QString& kind, const QString& headings,
                              const QStringList& spoken)
{
    Financials& financials = Financials::instance();
    financials.setWindowTitle(kind);
    financials.Statement()->DeleteAllRows();
    financials.TheReport = kind;
    financials.EntityField()->setText(field(books.entityData, 1, kTab));
    financials.Statement()->setHeading(headings, spoken);
    return financials;
}

void showFinancials(Financials& financials)
{
    // show() alone would not bring forward a window that is already visible behind others.
    financials.show();
    financials.raise();
    financials.activateWindow();
}

} // namespace vostan
