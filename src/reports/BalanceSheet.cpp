#include "reports/BalanceSheet.h"

#include "core/Text.h"

#include <vector>

namespace vostan {
namespace {

const QString kCashAccount = QStringLiteral("101");

// The class used to pick rows: the digit the account begins with; an empty
// account or one that begins with anything else counts as 0.
int classValue(const QString& account)
{
    return static_cast<int>(accountClass(account));
}

QChar firstCharacter(const QString& account)
{
    return account.isEmpty() ? QChar() : account.front();
}

enum class Section { Assets, Liabilities, Capital };

class SheetWriter {
public:
    SheetWriter(ReportRows& rows, const QString& currency) : m_rows(rows), m_currency(currency) {}

    void startAccount(const QString& account, const QString& title)
    {
        m_account = account;
        m_title = title;
        m_debits = 0;
        m_credits = 0;
    }
    void add(double debit, double credit)
    {
        m_debits += debit;
        m_credits += credit;
    }

    // The pending account's line: the cash line shows the section total as
    // it stands (the cash), the other accounts of the assets section debits
    // less credits in column 3, liability and capital accounts credits less
    // debits in column 2.  An account that sorts among the assets (an empty
    // number, or one that begins with 0) is written as an asset, so that
    // the sheet still balances.
    void writeAccount()
    {
        QStringList line = statementLine();
        line[0] = m_account;
        line[1] = m_title;
        if (m_account == kCashAccount) {
            line[3] = amount(sectionTotal);
        } else if (section == Section::Assets) {
            line[3] = amount(m_debits - m_credits);
            sectionTotal += m_debits - m_credits;
        } else {
            line[2] = amount(m_credits - m_debits);
            sectionTotal += m_credits - m_debits;
        }
        m_rows.append(line);
    }

    // Moves to the section of an account that begins with this character.
    // Accounts that sort after the capital accounts (numbers that begin
    // with a letter) count as capital, with or without a capital account
    // before them.
    void enterSectionOf(QChar first)
    {
        if (first == u'2' && section == Section::Assets) {
            closeSection(Section::Liabilities);
        } else if (first >= u'3' && section != Section::Capital) {
            closeSection(Section::Capital);
        }
    }

    // Writes the open section's total and a blank line, and opens the next.
    void closeSection(Section next)
    {
        QStringList line = statementLine();
        line[1] = section == Section::Assets ? QStringLiteral("Total Assets")
                                             : QStringLiteral("Total Liabilities");
        line[3] = amount(sectionTotal);
        m_rows.append(line);
        m_rows.append(statementLine());
        if (section == Section::Liabilities)
            liabilitiesTotal = sectionTotal;
        section = next;
        sectionTotal = 0;
    }

    QString amount(double value) const { return statementAmount(value, m_currency); }

    Section section = Section::Assets;
    double sectionTotal = 0;
    double liabilitiesTotal = 0;

private:
    ReportRows& m_rows;
    const QString& m_currency;
    QString m_account;
    QString m_title;
    double m_debits = 0;
    double m_credits = 0;
};

} // namespace

BalanceSheetReport balanceSheetReport(const StatementWorkList& list, const StatementPeriod& period,
                                      const QString& currency,
                                      const std::function<void(qint64)>& progress)
{
    BalanceSheetReport report;
    report.caption = balanceSheetCaption(period);
    const std::vector<char> datesIn = list.datesWhere([&](const QDate& date) {
        return date.isValid() && period.lastDay && date <= *period.lastDay;
    });
    const std::function<bool(const StatementEntry&)> inPeriod = [&](const StatementEntry& entry) {
        return datesIn[entry.dateIndex] != 0;
    };
    const int cashIndex = static_cast<int>(list.accounts.indexOf(kCashAccount));
    // Each account's class, read once: the passes below ask it per row.
    std::vector<int> classOf;
    classOf.reserve(static_cast<size_t>(list.accounts.size()));
    for (const QString& account : list.accounts)
        classOf.push_back(classValue(account));

    // Selection pass.  The cash is the bank journal's deposits less its
    // checks (the bank side of its rows is written nowhere else), plus what
    // other journals posted to the cash account itself, so that a general
    // entry to 101 still reaches the sheet.
    double cash = 0;
    double currentIncome = 0;
    for (size_t index = 0; index < list.size(); ++index) {
        const StatementEntry& entry = list.entry(index);
        if (!datesIn[entry.dateIndex])
            continue;
        if (entry.bank)
            cash += entry.credit - entry.debit;
        if (entry.account == cashIndex)
            cash += entry.debit - entry.credit;
        if (classOf[static_cast<size_t>(entry.account)] > 3)
            currentIncome += entry.credit - entry.debit;
    }

    // Account pass.
    SheetWriter sheet(report.rows, currency);
    sheet.sectionTotal = cash;
    sheet.startAccount(kCashAccount, QStringLiteral("Cash Account"));
    int pending = cashIndex >= 0 ? cashIndex : -1;
    bool cashPending = true;
    for (size_t index = 0; index < list.size(); ++index) {
        if (progress && (index & 0xfff) == 0)
            progress(static_cast<qint64>(index));
        const StatementEntry& entry = list.entry(index);
        // The cash account's own rows are in the cash line already.
        if (entry.account == cashIndex || !datesIn[entry.dateIndex] ||
            classOf[static_cast<size_t>(entry.account)] >= 4)
            continue;
        if (cashPending || entry.account != pending) {
            sheet.writeAccount();
            cashPending = false;
            pending = entry.account;
            const AccountLine line = list.accountLine(index, inPeriod);
            sheet.startAccount(line.account, line.title);
            sheet.enterSectionOf(firstCharacter(list.accountOf(entry)));
        }
        sheet.add(entry.debit, entry.credit);
    }

    // Closing: the last account, then the open section's total when the
    // books end before the capital accounts, the current income and the
    // closing totals.
    sheet.writeAccount();
    if (sheet.section != Section::Capital)
        sheet.closeSection(Section::Capital);
    QStringList income = statementLine();
    income[0] = QStringLiteral(" ");
    income[1] = QStringLiteral("Current Income (Loss)");
    income[2] = sheet.amount(currentIncome);
    report.rows.append(income);
    const double totalCapital = currentIncome + sheet.sectionTotal;
    QStringList capital = statementLine();
    capital[1] = QStringLiteral("Total Capital");
    capital[3] = sheet.amount(totalCapital);
    report.rows.append(capital);
    report.rows.append(statementLine());
    QStringList closing = statementLine();
    closing[1] = QStringLiteral("Total Liabilities & Capital");
    closing[3] = sheet.amount(totalCapital + sheet.liabilitiesTotal);
    report.rows.append(closing);
    return report;
}

} // namespace vostan
