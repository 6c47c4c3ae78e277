#include "reports/TrialBalance.h"

#include "core/Dates.h"

#include <optional>

namespace vostan {
namespace {

QStringList amountLine(const QString& account, const QString& title, double debits, double credits,
                       const QString& currency)
{
    return {account, title, statementAmount(debits, currency), statementAmount(credits, currency),
            statementAmount(debits - credits, currency)};
}

} // namespace

TrialBalanceReport trialBalanceReport(const StatementWorkList& list, const StatementPeriod& period,
                                      bool yearToDate, const QString& currency,
                                      const std::function<void(qint64)>& progress)
{
    TrialBalanceReport report;
    const bool all = period.allDates();
    const bool toDate = !all && yearToDate;

    int pending = -1; // no account met yet
    AccountLine pendingLine;
    double accountDebits = 0, accountCredits = 0;
    double bankDebits = 0, bankCredits = 0;
    double totalDebits = 0, totalCredits = 0;
    std::optional<QDate> firstDate, lastDate;

    const auto writePending = [&] {
        report.rows.append(amountLine(pendingLine.account, pendingLine.title, accountDebits,
                                      accountCredits, currency));
    };
    // Whether each of the list's dates is in the period.
    const std::vector<char> inPeriod = list.datesWhere([&](const QDate& date) {
        if (!date.isValid())
            return false;
        if (toDate)
            return date.year() == period.year && period.lastDay && date <= *period.lastDay;
        return date.month() == period.month && date.year() == period.year;
    });
    const std::function<bool(const StatementEntry&)> selected = [&](const StatementEntry& entry) {
        // "All" takes every row, one whose date does not read included: its
        // amounts are in the books whatever its date.
        return all || inPeriod[entry.dateIndex];
    };
    // The caption of "All" names the first and the last date that read.
    if (all) {
        for (const QDate& date : list.dates) {
            if (!date.isValid())
                continue;
            if (!firstDate || date < *firstDate)
                firstDate = date;
            if (!lastDate || date > *lastDate)
                lastDate = date;
        }
    }

    for (size_t index = 0; index < list.size(); ++index) {
        if (progress && (index & 0xfff) == 0)
            progress(static_cast<qint64>(index));
        const StatementEntry& entry = list.entry(index);
        if (!all && !inPeriod[entry.dateIndex])
            continue;

        if (entry.account != pending) {
            if (pending >= 0)
                writePending();
            pending = entry.account;
            pendingLine = list.accountLine(index, selected);
            accountDebits = 0;
            accountCredits = 0;
        }
        accountDebits += entry.debit;
        accountCredits += entry.credit;
        totalDebits += entry.debit;
        totalCredits += entry.credit;
        if (entry.bank) {
            bankDebits += entry.debit;
            bankCredits += entry.credit;
        }
    }
    if (pending >= 0)
        writePending();

    // The bank journal names only the other side of each check or deposit:
    // the bank account's own line takes the same amounts on the opposite
    // side, so that the statement balances when the books do.
    report.rows.prepend(amountLine(QStringLiteral("101"), QStringLiteral("Cash Account"),
                                   bankCredits, bankDebits, currency));
    report.rows.append(amountLine(QString(), QStringLiteral("Total Debits & Credits"),
                                  bankCredits + totalDebits, bankDebits + totalCredits, currency));

    if (firstDate) {
        report.caption = QStringLiteral("Trial Balance from %1 to %2")
                             .arg(shortDate(*firstDate), shortDate(*lastDate));
    } else if (all) {
        // No date reads: rows whose dates do not read are still shown.
        report.caption = QStringLiteral("Trial Balance");
        report.show = pending >= 0;
    } else if (toDate) {
        report.caption = QStringLiteral("Trial Balance for the year to date: ") +
                         (period.lastDay ? abbreviatedDate(*period.lastDay) : QString());
    } else {
        report.caption =
            QStringLiteral("Trial Balance:  %1 %2").arg(period.monthText).arg(period.year);
    }
    return report;
}

} // namespace vostan
