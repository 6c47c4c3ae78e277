#include "reports/BankReconcile.h"

#include "core/Numbers.h"
#include "core/Text.h"
#include "ledger/JournalModel.h"
#include "reports/StatementRows.h"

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
    QStringList line = statementLine();
    line[0] = row.cell(Col::Date);
    line[1] = row.cell(Col::Description);
    line[2] = row.cell(Col::Ref);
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
        const QString check = row.cell(Col::Debit);
        const QString deposit = row.cell(Col::Credit);
        if (row.mark()) {
            balance += plainValue(deposit) - plainValue(check);
            continue;
        }
        if (!deposit.isEmpty()) {
            deposits.push_back(i);
            depositValues.push_back(plainValue(deposit));
        }
        if (!check.isEmpty() && sameText(row.cell(Col::Jnl), u"Bank")) {
            checks.push_back(i);
            checkValues.push_back(plainValue(check));
        }
    }
    const std::vector<QString> depositTexts = statementAmounts(depositValues, currency);
    const std::vector<QString> checkTexts = statementAmounts(checkValues, currency);

    const auto amount = [&](double value) { return statementAmount(value, currency); };
    ReportRows& out = result.rows;
    out.reserve(static_cast<qsizetype>(10 + deposits.size() + checks.size()));
    out.append(statementLine());
    out.append(labelLine(QStringLiteral("Balance per Bank:"), amount(balance)));
    out.append(statementLine());
    out.append(labelLine(QStringLiteral("Outstanding Deposits")));
    for (size_t k = 0; k < deposits.size(); ++k) {
        out.append(itemLine(rows[deposits[k]], 4, depositTexts[k]));
        balance += depositValues[k];
    }
    out.append(labelLine(QStringLiteral("Balance after outstanding deposits:"), amount(balance)));
    out.append(statementLine());
    out.append(labelLine(QStringLiteral("Outstanding Checks")));
    double checkTotal = 0;
    for (size_t k = 0; k < checks.size(); ++k) {
        out.append(itemLine(rows[checks[k]], 3, checkTexts[k]));
        balance -= checkValues[k];
        checkTotal += checkValues[k];
    }
    out.append(labelLine(QStringLiteral("Total outstanding checks:"), amount(checkTotal)));
    out.append(statementLine());
    out.append(labelLine(QStringLiteral("Balance per Books"), amount(balance)));
    return result;
}

} // namespace vostan
