/*
 * Reads TAB-separated texts dropped on or imported into a journal and turns them into changes of
 * the books. Paying a bill takes two steps, postBillCheck for the check and takeStoredBill for the
 * pending bill; both work in the caller's transaction and leave the commit to it. moveJournalRow
 * and addJournalLine instead open their own transaction and commit it after their last edit.
 */
#include "ledger/JournalDrops.h"

#include "books/ChartModel.h"
#include "books/LedgerTransaction.h"
#include "core/Dates.h"
#include "core/Numbers.h"
#include "core/Text.h"
#include "ledger/JournalLine.h"
#include "payables/UnpaidBills.h"
#include "sales/RememberedDescriptions.h"

#include <algorithm>
#include <cmath>

namespace vostan {

bool isBillText(QStringView text)
{
    return sameText(field(text, 8, kTab), u"from unpaids");
}

bool isDescriptionText(QStringView text)
{
    return sameText(field(text, 1, kTab), u"fromDescriptions");
}

QString billData(QStringView text)
{
    QStringList fields;
    for (int n = 1; n <= 7; ++n)
        fields << field(text, n, kTab);
    return fields.join(kTab);
}

qint64 nextCheckNumber(const std::vector<JournalRow>& bankRows)
{
    // Starting from 0 keeps negative references out and makes an empty journal give 1; references
    // read as 101 and 205 give 206.
    qint64 highest = 0;
    for (const JournalRow& row : bankRows)
        highest = std::max(highest, referenceNumber(row.cell(Col::Ref)));
    // A ledger without a numbered check starts at 1.
    return highest + 1;
}

JournalRow billCheckRow(QStringView billText, const QDateTime& now, qint64 checkNumber)
{
    // The address is one TAB field whose lines are parted by carriage returns, so it is split a
    // second time below.
    const QString mailing = field(billText, 7, kTab);
    // The cells stand in column order: the empty texts hold columns 5 and 9, and leaving one out
    // would shift every cell after it.
    const QStringList cells{
        shortDate(now.date()),
        field(billText, 2, kTab),
        QString::number(checkNumber),
        field(billText, 5, kTab),
        field(billText, 4, kTab),
        QString(),
        QStringLiteral("Bank"),
        field(billText, 6, kTab),
        secondsText(totalSeconds(now.date(), now.time())),
        QString(),
        field(billText, 3, kTab),
        field(mailing, 1, u'\r'),
        field(mailing, 2, u'\r'),
    };
    return JournalRow(cells, false);
}

int postBillCheck(LedgerTransaction& books, QStringView billText, const QDateTime& now)
{
    const JournalModel& bank = books.data().journal(JournalKind::Cash);
    // The check number is worked out from the rows as they are before the append. The return value
    // then relies on bank being the model that has just grown by this row.
    books.appendRow(JournalKind::Cash, billCheckRow(billText, now, nextCheckNumber(bank.rows())));
    return bank.rowCount() - 1;
}

bool takeStoredBill(LedgerTransaction& books, const QString& billText)
{
    // The stored record orders its fields otherwise and groups the amount's
    // thousands: a bill is found by the data its drag carries.
    const QStringList& bills = books.data().unpaidbills;
    // Entry 0 is not examined, so a list of one entry or none finds nothing.
    for (qsizetype i = 1; i < bills.size(); ++i) {
        if (!bills.at(i).isEmpty() && billDragData(billFromItem(bills.at(i))) == billText) {
            // Only the first match goes, so an identical second bill stays pending. Returning at
            // once also means the shifted indexes are not used.
            books.editRecord(&LedgerData::unpaidbills,
                             [i](QStringList& list) { list.removeAt(i); });
            return true;
        }
    }
    return false;
}

bool moveJournalRow(LedgerData& data, JournalKind kind, int from, int to)
{
    const JournalModel& journal = data.journal(kind);
    const int rows = journal.rowCount();
    if (from < 0 || from >= rows)
        return false;
    // The check of from has shown that there is at least one row, so the upper bound is not below
    // 0, as std::clamp requires. With five rows, a target of 9 becomes 4.
    to = std::clamp(to, 0, rows - 1);
    if (from == to)
        return false;
    LedgerTransaction books(data);
    JournalRow row = books.removeRow(kind, from);
    // The target counts positions after the removal: moving row 1 to 3 in A B C D gives A C D B.
    books.insertRow(kind, to, std::move(row));
    books.commit();
    return true;
}

void addJournalLine(LedgerData& data, JournalKind kind, const QString& line)
{
    JournalRow row = journalLineRow(line, kind);
    // The account and title are copied out here because the row is moved away into the journal
    // before the chart is checked.
    const QString account = row.cell(Col::Acct);
    const QString title = row.cell(Col::Title);
    // The row and its account are one change of the books.  The chart is
    // read through its model, so that a parked chart taken back keeps it.
    // So is the bank line's description, remembered with its account.
    LedgerTransaction books(data);
    books.appendRow(kind, std::move(row));
    if (data.chart().find(account) < 0)
        books.appendAccount({account, title, false, QString()});
    if (kind == JournalKind::Cash)
        books.editRecord(&LedgerData::descriptionArray, [&line](QStringList& descriptions) {
            rememberDescription(descriptions,
                                aDescription(field(line, 2, kTab), field(line, 4, kTab)));
        });
    books.commit();
}

} // namespace vostan
