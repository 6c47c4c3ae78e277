#pragma once
// What the main window's statements (trial balance, balance sheet, bank
// reconcilement, income statement) share around their figures: the refusal
// of an empty ledger, the progress window, the period dialog's end, the
// statement window's preparation and showing.
#include <QElapsedTimer>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <functional>
#include <vector>

class QWidget;

namespace vostan {

class Financials;
struct LedgerData;
struct UnreadDate;

// Whether no journal of the books holds a row (a new file).
bool noTransactions(const LedgerData& books);
// "This file is new and no transactions have been added to it."
void showNoTransactions(QWidget* parent);
// The one-button message with one headline, waited on.
void showHeadline(QWidget* parent, const QString& headline);
// Names the rows a report left out because their dates do not read
// (unreadDatesNotice), in a message over the report; nothing when there are
// none.
void tellUnreadDates(QWidget& report, const std::vector<UnreadDate>& rows);

// The progress window of a statement, shown only while the progress bars
// preference is on: the activity line, the count line and a bar that runs
// to twice the item count, the collecting moving it through the first half
// and the statement's pass through the second.  The bar is given its value
// when it has moved by a thousandth of its length and a frame's time has
// passed, and the window draws it at most about every 50 ms: the walks tell
// every few thousand rows, some every row, and a paint of its own each time
// took a third of a large statement's time.
class StatementProgress {
public:
    StatementProgress(const QString& activity, qint64 items);
    void activity(const QString& text);
    void value(qint64 done);
    // A progress callback that adds start to what it is told; empty while
    // the window is not shown.
    std::function<void(qint64)> from(qint64 start);
    void close();

private:
    void paint(qint64 done);

    bool m_shown;
    qint64 m_step = 1;    // a thousandth of the bar
    qint64 m_checked = 0; // the value the clock was last read at
    qint64 m_latest = 0;  // the value last told
    QElapsedTimer m_sincePainted;
};

// Closes the period dialog when it is open, so that the next statement
// starts from a fresh one.
void closeReportDialog();

// The date text of the bank journal's last row in the list's order; empty
// when the journal has no row.
QString lastBankDate(const LedgerData& data);

// The statement window emptied and named for a statement: title and report
// kind, the business name and the five headings (one tab-separated text).
// spoken names the columns whose heading shows nothing, for a screen reader.
Financials& prepareFinancials(const LedgerData& books, const QString& kind, const QString& headings,
                              const QStringList& spoken = {});

// Shows the statement window in front.
void showFinancials(Financials& financials);

} // namespace vostan
