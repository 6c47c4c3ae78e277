#include "ledger/JournalLoad.h"

#include "core/Database.h"
#include "core/Dates.h"
#include "core/Numbers.h"
#include "ledger/JournalModel.h"

#include <QHash>
#include <QVariant>
#include <cmath>
#include <vector>

namespace vostan {

namespace {

// A number column gives its value as the plain number text ("0", "125.5"),
// a text column its text.
QString fieldText(const Statement& record, int column)
{
    const QVariant value = record.value(column);
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return plainText(value.toDouble());
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return QString::number(value.toLongLong());
    default:
        return record.text(column);
    }
}

std::optional<QDate> storedDate(const QString& text)
{
    if (text.isEmpty())
        return std::nullopt;
    // Dates are stored as "YYYY-MM-DD", sometimes followed by a time.
    if (auto iso = fromIsoDate(QStringView(text).left(10)))
        return iso;
    return parseDate(text);
}

} // namespace

JournalRecord readJournalRecord(const Statement& record)
{
    JournalRecord r;
    const int fields = record.columnCount();
    r.date = record.text(0);
    r.description = record.text(1);
    r.ref = record.text(2);
    r.acct = record.text(3);
    r.debit = record.real(4);
    r.credit = record.real(5);
    r.cleared = record.boolean(6);
    r.jnl = record.text(7);
    r.title = record.text(8);
    r.taxableSales = record.isNull(9) ? QString() : fieldText(record, 9);
    for (int column = 10; column < fields; ++column)
        r.more.append(record.text(column));
    return r;
}

QString loadedAmount(double value)
{
    // Every amount that shows as a figure is shown, with its sign when it is
    // negative; only zero stays an empty cell.
    if (std::fabs(value) < 0.005)
        return {};
    return formatMask(value, u"###########0.00;-###########0.00");
}

namespace {

// The date cell and the seconds of a stored date.
struct LoadedDate {
    QString text;
    QString seconds;
};

LoadedDate loadedDate(const QString& stored)
{
    if (const std::optional<QDate> date = storedDate(stored))
        return {shortDate(*date), secondsText(*date)};
    return {stored, QString()};
}

JournalRow rowWithDate(const JournalRecord& record, const LoadedDate& date)
{
    QStringList cells;
    cells.reserve(14);
    cells << date.text << record.description << record.ref << record.acct
          << loadedAmount(record.debit) << loadedAmount(record.credit) << record.jnl << record.title
          << date.seconds << (record.taxableSales == u"0" ? QString() : record.taxableSales);
    for (const QString& more : record.more)
        cells << more;
    return JournalRow(cells, record.cleared);
}

} // namespace

JournalRow loadedRow(const JournalRecord& record)
{
    return rowWithDate(record, loadedDate(record.date));
}

void loadJournal(JournalModel& model, Statement& result, qint64& lineNumber,
                 const OpenProgressHooks& progress)
{
    // Rows go to the model in batches, so that a million of them do not tell
    // the views about each one.
    constexpr size_t kBatch = 4096;
    std::vector<JournalRow> batch;
    batch.reserve(kBatch);
    qint64 count = lineNumber;
    // A ledger holds many rows per day: each stored date is turned into its
    // short date and seconds once.
    QHash<QString, LoadedDate> dates;
    try {
        while (result.next()) {
            if (progress.visible && progress.visible()) {
                ++count;
                if (progress.setValue)
                    progress.setValue(count);
            }
            const JournalRecord record = readJournalRecord(result);
            auto known = dates.constFind(record.date);
            if (known == dates.constEnd())
                known = dates.insert(record.date, loadedDate(record.date));
            batch.push_back(rowWithDate(record, *known));
            if (batch.size() == kBatch) {
                model.appendRows(std::move(batch));
                batch = {};
                batch.reserve(kBatch);
            }
        }
    } catch (...) {
        model.appendRows(std::move(batch));
        throw;
    }
    model.appendRows(std::move(batch));
    lineNumber = count;
}

} // namespace vostan
