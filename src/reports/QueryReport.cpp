#include "reports/QueryReport.h"

#include "books/AmountCells.h"
#include "core/TextIds.h"

#include "books/LedgerData.h"
#include "core/Dates.h"
#include "core/Numbers.h"
#include "core/Text.h"
#include "core/TextIds.h"

#include <QHash>

#include <array>

namespace vostan {
namespace {

constexpr int kReportColumns = 10;

struct MonthCode {
    const char16_t* code;
    const char16_t* name;
};
constexpr std::array<MonthCode, 12> kMonths{{{u"Jan", u"January"},
                                             {u"Feb", u"February"},
                                             {u"Mar", u"March"},
                                             {u"Apr", u"April"},
                                             {u"May", u"May"},
                                             {u"Jun", u"June"},
                                             {u"Jul", u"July"},
                                             {u"Aug", u"August"},
                                             {u"Sep", u"September"},
                                             {u"Oct", u"October"},
                                             {u"Nov", u"November"},
                                             {u"Dec", u"December"}}};

bool inRange(const QDate& date, const QueryRange& range)
{
    return totalSeconds(date) >= totalSeconds(range.start) &&
           totalSeconds(range.end) >= totalSeconds(date);
}

QStringList emptyLine()
{
    return QStringList(kReportColumns);
}

QStringList totalsLine(const QString& account, const QString& caption, double debits,
                       double credits, const QString& currency)
{
    QStringList line = emptyLine();
    line[0] = account;
    line[1] = caption;
    line[4] = reportAmount(debits, currency);
    line[5] = reportAmount(credits, currency);
    line[7] = reportAmount(debits - credits, currency);
    return line;
}

// The account detail report's period: its end and its caption.
struct DetailPeriod {
    int year = 0;
    int month = 0; // 1 to 12, 13 for "All", 0 for any other text
    QDate end;
    QString caption;
};

std::optional<DetailPeriod> detailPeriod(const DetailInputs& in)
{
    DetailPeriod period;
    period.month = in.range.active ? 0 : detailMonthOf(in.text);
    QDate yearDate; // the date that gave the year
    if (in.range.active) {
        period.year = in.range.end.year();
    } else if (in.selectedYear != 0) {
        period.year = in.selectedYear;
        yearDate = QDate(period.year, in.today.month(), in.today.day());
        // February 29 in a year without one stands for its last day.
        if (!yearDate.isValid())
            yearDate = QDate(period.year, in.today.month(), 1).addMonths(1).addDays(-1);
    } else if (const std::optional<QDate> bank = parseDate(in.lastBankDate)) {
        yearDate = *bank;
        period.year = bank->year();
    } else {
        yearDate = in.today;
        period.year = in.today.year();
    }
    if (period.year < 1)
        return std::nullopt;

    if (in.range.active) {
        period.end = in.range.end;
        period.caption = QStringLiteral("From ") + shortDate(in.range.start) +
                         QStringLiteral(" to ") + shortDate(in.range.end);
    } else if (period.month == 13) {
        // Every row is listed, whatever its year: the caption names the
        // dates the rows span once they are known (accountDetail).
        period.end = yearDate;
        period.caption = QStringLiteral("All Dates");
    } else {
        // The day before the first of the next month; month 0 ends the year
        // before.
        period.end = period.month == 12 ? QDate(period.year, 12, 31)
                                        : QDate(period.year, period.month + 1, 1).addDays(-1);
        const QString name = period.month >= 1 && period.month <= 12
                                 ? QString::fromUtf16(kMonths[period.month - 1].name)
                                 : QString();
        period.caption =
            QStringLiteral("Month:  ") + name + QLatin1Char(' ') + QString::number(period.year);
    }
    return period;
}

} // namespace

QueryRange queryRange(bool ticked, const QString& from, const QString& to)
{
    QueryRange range;
    if (!ticked)
        return range;
    const std::optional<QDate> start = parseDate(from);
    const std::optional<QDate> end = parseDate(to);
    if (start && end) {
        range.active = true;
        range.start = *start;
        range.end = *end;
    } else {
        range.invalid = true;
    }
    return range;
}

QString invalidRangeMessage()
{
    // Dates are typed as the desktop writes them, which need not be month
    // first: the example is today's date in that form.
    return QStringLiteral("The date range needs a from date and a to date, such as %1.")
        .arg(shortDate(QDate::currentDate()));
}

std::optional<QueryMatch> queryMatchOf(const QString& field)
{
    if (sameText(field, u"Description"))
        return QueryMatch::Description;
    if (sameText(field, u"Account"))
        return QueryMatch::Account;
    if (sameText(field, u"Journal"))
        return QueryMatch::Journal;
    if (sameText(field, u"JobMemo"))
        return QueryMatch::JobMemo;
    return std::nullopt;
}

int detailMonthOf(const QString& text)
{
    for (size_t m = 0; m < kMonths.size(); ++m)
        if (sameText(text, QStringView(kMonths[m].code)))
            return static_cast<int>(m) + 1;
    return sameText(text, u"All") ? 13 : 0;
}

namespace {

// The journals whose rows are in the books.  A folio is a customer's open
// account whose items reach the books only when they are invoiced: its rows
// count on neither side, as in the trial balance, or an open item's charge
// to receivables would stand without its sale.
JournalRows bookJournals(const LedgerData& ledger)
{
    JournalRows journals;
    for (JournalKind kind : kQueryJournals)
        journals.push_back(&ledger.journal(kind).rows());
    return journals;
}

qint64 datedRowCount(const JournalRows& journals)
{
    qint64 count = 0;
    for (const std::vector<JournalRow>* rows : journals)
        count += static_cast<qint64>(rows->size());
    return count;
}

} // namespace

qint64 queryItemCount(const LedgerData& ledger)
{
    qint64 count = 0;
    for (JournalKind kind : kQueryJournals)
        count += ledger.journal(kind).rowCount();
    return count;
}

QString reportAmount(double value, const QString& currency)
{
    return formatTotal(value, currency);
}

bool queryLists(const JournalRow& row, const QuerySelection& selection, DateTexts* dates)
{
    int keyColumn = Col::Description;
    bool cut = true;
    switch (selection.match) {
    case QueryMatch::Description:
        break;
    case QueryMatch::Account:
        keyColumn = Col::Acct;
        cut = false;
        break;
    case QueryMatch::Journal:
        keyColumn = Col::Jnl;
        cut = false;
        break;
    case QueryMatch::JobMemo:
        keyColumn = Col::JobNumber;
        break;
    }
    // The key as stored: a "-" in UTF-8 is always the character itself.
    QByteArrayView key = row.utf8Cell(keyColumn);
    if (cut) {
        const qsizetype hyphen = key.indexOf('-');
        if (hyphen >= 0)
            key = key.first(hyphen);
    }
    if (!sameTextUtf8(key, selection.text))
        return false;
    if (selection.range.active) {
        // A row whose date is no date lies in no range.
        const std::optional<QDate> parsed =
            dates ? dates->day(row.utf8Cell(Col::Date)) : parseDate(row.cell(Col::Date));
        if (!parsed || !inRange(*parsed, selection.range))
            return false;
    }
    return true;
}

QueryListing queryListing(const LedgerData& ledger, const QuerySelection& selection,
                          const std::function<void(qint64)>& step,
                          const std::function<void()>& selecting)
{
    const JournalRows journals = bookJournals(ledger);
    DateTexts dates;
    const ReportOrder rows =
        reportOrder(journals, JournalSort::Date, step, [&selection, &dates](const JournalRow& row) {
            return queryLists(row, selection, &dates);
        });
    if (selecting)
        selecting();
    const qint64 read = datedRowCount(journals);
    QueryListing listing;
    listing.lines.reserve(static_cast<qsizetype>(rows.size()));
    // Dates, descriptions, accounts, journal words, titles and jobs repeat
    // over the lines: each distinct text is made once and shared.
    std::array<SharedTexts, Col::JobNumber + 1> shared;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (step)
            step(read + static_cast<qint64>(i));
        const JournalRow& row = *rows[i];
        // The row's cells are found in one walk over it.
        std::array<QByteArrayView, Col::JobNumber + 1> cells;
        row.utf8Cells(cells);
        const auto text = [&cells](int column) {
            return QString::fromUtf8(cells[static_cast<size_t>(column)]);
        };
        const auto repeated = [&cells, &shared](int column) -> const QString& {
            return shared[static_cast<size_t>(column)].text(cells[static_cast<size_t>(column)]);
        };
        QueryLine line;
        const QString& word = repeated(Col::Jnl);
        line.cells = QStringList{repeated(Col::Date),
                                 repeated(Col::Description),
                                 text(Col::Ref),
                                 repeated(Col::Acct),
                                 text(Col::Debit),
                                 text(Col::Credit),
                                 word,
                                 repeated(Col::Title),
                                 repeated(Col::JobNumber),
                                 QString()};
        listing.debitTotal += cellAmount(cells[Col::Debit]);
        listing.creditTotal += cellAmount(cells[Col::Credit]);
        if (sameText(word, u"Bank"))
            line.cleared = row.mark();
        listing.lines.append(std::move(line));
    }
    return listing;
}

AccountDetail accountDetail(const LedgerData& ledger, const DetailInputs& in,
                            const std::function<void(qint64)>& step,
                            const std::function<void()>& selecting)
{
    AccountDetail report;
    const std::optional<DetailPeriod> period = detailPeriod(in);
    if (!period)
        return report;
    report.listed = true;
    report.caption = period->caption;
    report.periodEnd = period->end;

    ReportRows& rows = report.rows;
    QString sectionAccount;
    QString sectionTitle;
    double accountDebits = 0;
    double accountCredits = 0;
    double bankDeposits = 0;
    double bankChecks = 0;

    // "All" takes every row, as the trial balance does: its amounts are in
    // the books whatever its date and year, one whose date does not read
    // included.  Otherwise a row belongs to the period when its date reads
    // and lies within the range or in the month of the report year.
    const bool allDates = !in.range.active && period->month == 13;
    std::optional<QDate> firstDate;
    std::optional<QDate> lastDate;
    const auto inPeriod = [&](const QString& dateText) {
        const std::optional<QDate> date = parseDate(dateText);
        if (allDates) {
            if (date) {
                if (!firstDate || *date < *firstDate)
                    firstDate = date;
                if (!lastDate || *date > *lastDate)
                    lastDate = date;
            }
            return true;
        }
        if (!date)
            return false;
        if (in.range.active)
            return inRange(*date, in.range);
        return date->month() == period->month && date->year() == period->year;
    };

    // A ledger holds few distinct dates; each is read once per report.
    QHash<QByteArrayView, bool> periodOfDate;
    const auto rowInPeriod = [&periodOfDate, &inPeriod](const JournalRow& row) {
        const QByteArrayView date = row.utf8Cell(Col::Date);
        auto found = periodOfDate.constFind(date);
        if (found == periodOfDate.constEnd())
            found = periodOfDate.insert(date, inPeriod(QString::fromUtf8(date)));
        return *found;
    };

    // The rows of the period, tested as they lie in memory.
    const JournalRows journals = bookJournals(ledger);
    const ReportOrder sortedRows = reportOrder(journals, JournalSort::Account, step, rowInPeriod);
    if (selecting)
        selecting();
    const qint64 read = datedRowCount(journals);

    for (size_t i = 0; i < sortedRows.size(); ++i) {
        if (step)
            step(read + static_cast<qint64>(i));
        const JournalRow& row = *sortedRows[i];
        const QString account = row.cell(Col::Acct);
        const QString debit = row.cell(Col::Debit);
        const QString word = row.cell(Col::Jnl);
        const QString title = row.cell(Col::Title);

        // The account sections: a blank line, the heading, the rows and the
        // totals line that the next account's first row closes them with.
        rows.append(emptyLine());
        if (!sameText(account, sectionAccount)) {
            if (!sectionAccount.isEmpty()) {
                rows.last() =
                    totalsLine(sectionAccount, QStringLiteral("Totals for ") + sectionTitle,
                               accountDebits, accountCredits, in.currency);
                rows.append(emptyLine());
                report.debitTotal += accountDebits;
                report.creditTotal += accountCredits;
                accountDebits = 0;
                accountCredits = 0;
            }
            QStringList heading = emptyLine();
            heading[0] = account;
            heading[1] = title;
            rows.append(heading);
            sectionAccount = account;
            sectionTitle = title;
            rows.append(emptyLine());
        }
        const QString credit = row.cell(Col::Credit);
        QStringList& line = rows.last();
        line[0] = row.cell(Col::Date);
        line[1] = row.cell(Col::Description);
        line[2] = row.cell(Col::Ref);
        line[3] = account;
        line[4] = debit;
        line[5] = credit;
        line[6] = word;
        line[7] = title;
        accountDebits += cellAmount(debit);
        accountCredits += cellAmount(credit);
    }

    // The cash account's side of the bank journal: every row of the period
    // there that moves the bank is posted against the bank account, its
    // check (debit) paid out and its deposit (credit) taken in, so both
    // amounts of a row count and the grand totals balance.  Rows of other
    // journals are not cash movements, whatever word or description they
    // carry.
    for (const JournalRow& row : ledger.journal(JournalKind::Cash).rows()) {
        if (row.utf8Cell(Col::Date).isEmpty() || !rowInPeriod(row) ||
            !movesBank(JournalKind::Cash, row))
            continue;
        bankChecks += cellAmount(row, Col::Debit);
        bankDeposits += cellAmount(row, Col::Credit);
    }

    // The last section's totals.
    rows.append(totalsLine(sectionAccount, QStringLiteral("Totals for ") + sectionTitle,
                           accountDebits, accountCredits, in.currency));
    report.debitTotal += accountDebits;
    report.creditTotal += accountCredits;

    // Every date is known now: an "All" report says which it spans, and its
    // cash account rows stand on the last of them.
    if (allDates && firstDate) {
        report.caption = QStringLiteral("All Dates:  ") + shortDate(*firstDate) +
                         QStringLiteral(" to ") + shortDate(*lastDate);
        report.periodEnd = *lastDate;
    }

    // The cash account section at the top.
    const QString endDate = shortDate(report.periodEnd);
    QStringList heading = emptyLine();
    heading[0] = QStringLiteral("101");
    heading[1] = QStringLiteral("Cash Account");
    QStringList deposits = emptyLine();
    deposits[0] = endDate;
    deposits[1] = QStringLiteral("Total Deposits");
    deposits[2] = QStringLiteral("SUM");
    deposits[3] = QStringLiteral("101");
    deposits[4] = reportAmount(bankDeposits, in.currency);
    deposits[6] = QStringLiteral("Bank");
    deposits[7] = QStringLiteral("Cash Account");
    QStringList checks = deposits;
    checks[1] = QStringLiteral("Total Checks");
    checks[4] = QString();
    checks[5] = reportAmount(bankChecks, in.currency);
    rows.insert(0, totalsLine(QStringLiteral("101"), QStringLiteral("Totals for Cash Account"),
                              bankDeposits, bankChecks, in.currency));
    rows.insert(0, checks);
    rows.insert(0, deposits);
    rows.insert(0, heading);
    rows.insert(0, emptyLine());
    report.debitTotal += bankDeposits;
    report.creditTotal += bankChecks;

    // The grand totals, one blank line below the last section.
    rows.append(emptyLine());
    rows.append(totalsLine(QString(), QStringLiteral("Total Debits & Credits:"), report.debitTotal,
                           report.creditTotal, in.currency));
    return report;
}

} // namespace vostan
