/*
 * Prints the advice for one payroll entry by giving the shared print job a callback, so that the
 * year-to-date sums and the layout are worked out only once the job supplies its page metrics.
 */
#include "payroll/PayAdvicePrint.h"

#include "books/LedgerData.h"
#include "core/Dates.h"
#include "payroll/PayrollJournalAccess.h"
#include "reports/ReportPrinting.h"

namespace vostan {

bool printPayAdvice(const PayAdviceForm& form, const LedgerData& books,
                    const std::optional<LoadedPayEntry>& loaded)
{
    const PayrollRows rows = payrollJournalRows(books);
    const QString entityData = books.entityData;
    const QString payPrefs = books.Personnel.PayPrefs;
    return printReportJob(
        PrintStart::Dialog, QStringLiteral("Times"),
        [&](const PageMetrics& metrics) {
            // A pay date that does not parse goes on as a null QDate.
            const QDate payDate = parseDate(form.PayDate).value_or(QDate());
            const PayAdviceTotals totals =
                payAdviceYearToDate(rows, form.Employee, payDate, loaded);
            return payAdvicePages(form, entityData, payPrefs, totals, metrics);
        },
        nullptr, 12);
}

} // namespace vostan
