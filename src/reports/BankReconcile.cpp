#include "reports/BankReconcile.h"

#include "books/AmountCells.h"
#include "books/JournalModel.h"
#include "core/Numbers.h"
#include "core/Parallel.h"
#include "core/Text.h"
#include "reports/StatementRows.h"

#include <array>
#include <vector>

namespace vostan {
namespace {

QStringList labelLine(const QString& label, const QString& amount = {})
{
    QStringList line = statementLine();
    line[1] = label;
    line[4] = amount;
    return line;
}

QStringList itemLine(const JournalRow& row, int amountColumn, const QString& amount)
{
    // The three cells are read in place: a list of them for each of a
    // hundred thousand items would be made only to be copied.
    std::array<QByteArrayView, Col::Ref + 1> cells;
    row.utf8Cells(cells);
    QStringList line = statementLine();
    line[0] = QString::fromUtf8(cells[Col::Date]);
    line[1] = QString::fromUtf8(cells[Col::Description]);
    line[2] = QString::fromUtf8(cells[Col::Ref]);
    line[amountColumn] = amount;
    return line;
}

} // namespace

BankReconcilement bankReconcilement(const JournalModel& bank, const QString& currency)
{
    BankReconcilement result;
    const std::vector<JournalRow>& rows = bank.rows();
    if (rows.empty())
        return result;
    result.caption = QStringLiteral("Bank Reconcilement:  ") + rows.back().cell(Col::Date);

    // One walk finds what the three sections need, in the list's order.
    double balance = 0;
    std::vector<size_t> deposits, checks;
    std::vector<double> depositValues, checkValues;
    for (size_t i = 0; i < rows.size(); ++i) {
        const JournalRow& row = rows[i];
        std::array<QByteArrayView, Col::Jnl + 1> cells;
        row.utf8Cells(cells);
        const QByteArrayView check = cells[Col::Debit];
        const QByteArrayView deposit = cells[Col::Credit];
        if (row.mark()) {
            balance += cellAmount(deposit) - cellAmount(check);
            continue;
        }
        if (!deposit.isEmpty()) {
            deposits.push_back(i);
            depositValues.push_back(cellAmount(deposit));
        }
        // An outstanding check is a check of the bank's own word: a cash
        // sheet's row there is no check.
        if (!check.isEmpty() && movesBank(JournalKind::Cash, cells[Col::Jnl], QByteArrayView())) {
            checks.push_back(i);
            checkValues.push_back(cellAmount(check));
        }
    }
    // A book of many uncleared rows makes a long report: its item lines are
    // made on a few threads.
    const auto itemLines = [&](const std::vector<size_t>& items, int amountColumn,
                               const std::vector<double>& values) {
        const std::vector<QString> texts = statementAmounts(values, currency);
        std::vector<QStringList> lines(items.size());
        forSlices(items.size(), [&](size_t from, size_t to) {
            for (size_t k = from; k < to; ++k)
                lines[k] = itemLine(rows[items[k]], amountColumn, texts[k]);
        });
        return lines;
    };
    std::vector<QStringList> depositLines = itemLines(deposits, 4, depositValues);
    std::vector<QStringList> checkLines = itemLines(checks, 3, checkValues);

    const auto amount = [&](double value) { return statementAmount(value, currency); };
    ReportRows& out = result.rows;
    out.reserve(static_cast<qsizetype>(10 + deposits.size() + checks.size()));
    out.append(statementLine());
    out.append(labelLine(QStringLiteral("Balance per Bank:"), amount(balance)));
    out.append(statementLine());
    out.append(labelLine(QStringLiteral("Outstanding Deposits")));
    for (size_t k = 0; k < deposits.size(); ++k) {
        out.append(std::move(depositLines[k]));
        balance += depositValues[k];
    }
    out.append(labelLine(QStringLiteral("Balance after outstanding deposits:"), amount(balance)));
    out.append(statementLine());
    out.append(labelLine(QStringLiteral("Outstanding Checks")));
    double checkTotal = 0;
    for (size_t k = 0; k < checks.size(); ++k) {
        out.append(std::move(checkLines[k]));
        balance -= checkValues[k];
        checkTotal += checkValues[k];
    }
    out.append(labelLine(QStringLiteral("Total outstanding checks:"), amount(checkTotal)));
    out.append(statementLine());
    out.append(labelLine(QStringLiteral("Balance per Books"), amount(balance)));
    return result;
}

} // namespace vostan
