#include "file/LedgerLoad.h"

#include "books/AmountCells.h"
#include "core/Dates.h"
#include "core/Numbers.h"
#include "core/Text.h"
#include "file/LedgerSchema.h"

#include <QScopeGuard>
#include <algorithm>
#include <cmath>
#include <deque>
#include <system_error>
#include <thread>
#include <vector>

namespace vostan {

namespace {

// Records read before they are converted together, and the least worth
// handing to a thread of its own.
constexpr size_t kLoadBlock = 65536;
constexpr size_t kMinimumPerWorker = 2048;

// Where each wanted column sits in the table's rows (-1: the table lacks it).
QList<int> positionsByName(Database& db, const QString& table, const QStringList& wanted)
{
    return columnPositions(db.columnNames(table), wanted);
}

QString textAt(const Statement& row, int position)
{
    return position < 0 ? QString() : row.text(position);
}

Statement selectAll(Database& db, const QString& table)
{
    return db.prepare(QStringLiteral("select * from ") + table);
}

// The first column of the first row; empty when the table has no row.
QString firstRecord(Database& db, const QString& table)
{
    Statement rows = selectAll(db, table);
    return rows.next() ? rows.text(0) : QString();
}

// The text form of a stored number as the database gives it, plain for
// numbers and unchanged for text.
QString numberText(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return QString();
    const int type = value.typeId();
    if (type == QMetaType::Double || type == QMetaType::LongLong || type == QMetaType::Int)
        return plainText(value.toDouble());
    return value.toString();
}

// An element of the withholding tables stored with six bracket values
// gains two more repeating the sixth, so that every bracket row has eight.
QString widenedTaxElement(const QString& element)
{
    if (element.count(kTab) != 5)
        return element;
    const QString sixth = field(element, 6, kTab);
    return element + kTab + sixth + kTab + sixth;
}

// Removes entries from index 1 on while `empty` says so, stopping at the
// first real one.
template <typename Predicate> void dropLeadingEmpty(QStringList& list, Predicate empty)
{
    while (list.size() > 1 && empty(list.at(1)))
        list.removeAt(1);
}

} // namespace

const std::pair<QString, QString>& LoadedDates::operator()(const QString& stored)
{
    auto found = m_cache.constFind(stored);
    if (found != m_cache.constEnd())
        return *found;
    // Dates are stored as ISO text, by other programs sometimes with a time
    // after the date or in a form the user would type; text that is no date
    // at all is shown as it is.
    std::optional<QDate> date;
    if (stored.size() == 10 ||
        (stored.size() > 10 && (stored.at(10) == u' ' || stored.at(10) == u'T')))
        date = fromIsoDate(QStringView(stored).left(10));
    if (!date && !stored.isEmpty())
        date = parseDate(stored);
    std::pair<QString, QString> texts{stored, QString()};
    if (date)
        texts = {shownDate(*date), secondsText(*date)};
    return *m_cache.insert(stored, texts);
}

QString loadedAmountText(double value)
{
    return amountCell(value);
}

namespace {

// The date texts of LoadedDates as UTF-8, for rows made from UTF-8 cells.
// Each distinct stored text is read once, on the thread that reads the
// records: working out a date's seconds asks for the local time zone, which
// the threads that make rows would otherwise wait for one another to do.
// What is given stays in place for as long as this object lives.
class Utf8Dates {
public:
    using Texts = std::pair<QByteArray, QByteArray>;
    const Texts& operator()(QByteArrayView stored)
    {
        // Records next to each other mostly share their date.
        if (m_last && stored == QByteArrayView(m_lastKey))
            return *m_last;
        // A key over the caller's bytes, copied only when it is stored.
        const QByteArray key = QByteArray::fromRawData(stored.data(), stored.size());
        auto found = m_index.constFind(key);
        if (found == m_index.constEnd()) {
            const std::pair<QString, QString>& texts = m_dates(QString::fromUtf8(stored));
            m_texts.emplace_back(texts.first.toUtf8(), texts.second.toUtf8());
            found = m_index.insert(stored.toByteArray(), &m_texts.back());
        }
        m_lastKey = found.key();
        m_last = *found;
        return *m_last;
    }

private:
    LoadedDates m_dates;
    QHash<QByteArray, const Texts*> m_index;
    std::deque<Texts> m_texts;
    QByteArray m_lastKey;
    const Texts* m_last = nullptr;
};

// A journal record's fields as UTF-8 text, its amounts as numbers.
struct Utf8JournalRecord {
    QByteArrayView transDate, description, ref, acct, jnl, title, jobNumber, folioDate, street,
        city;
    // The date's list texts (its shown text and its seconds), when known.
    const std::pair<QByteArray, QByteArray>* date = nullptr;
    double debit = 0;
    double credit = 0;
    bool clr = false;
    // TaxableSales: a stored number, else its text.
    bool taxableIsNumber = false;
    double taxableNumber = 0;
    QByteArrayView taxableText;
};

// The list row of a loaded record (see journalRowFromRecord).
JournalRow rowFromUtf8(JournalKind kind, const Utf8JournalRecord& record,
                       const std::pair<QByteArray, QByteArray>& date,
                       JournalRowArena* arena = nullptr)
{
    // The amounts' texts as loadedAmountText gives them, made on the stack.
    const auto amountText = [](double value, PlainCents& text) {
        return amountCellUtf8(value, text);
    };
    PlainCents debitText, creditText;
    const QByteArrayView debit = amountText(record.debit, debitText);
    const QByteArrayView credit = amountText(record.credit, creditText);
    QByteArray taxableNumber;
    QByteArrayView taxable = record.taxableText;
    // Zero, the taxable sales of most rows, shows as empty.
    if (record.taxableIsNumber && record.taxableNumber != 0.0) {
        taxableNumber = plainText(record.taxableNumber).toUtf8();
        taxable = taxableNumber;
    }
    if (taxable == "0")
        taxable = {};
    std::array<QByteArrayView, 14> cells;
    cells[Col::Date] = date.first;
    cells[Col::Description] = record.description;
    cells[Col::Ref] = record.ref;
    cells[Col::Acct] = record.acct;
    cells[Col::Debit] = debit;
    cells[Col::Credit] = credit;
    cells[Col::Jnl] = record.jnl;
    cells[Col::Title] = record.title;
    cells[Col::Seconds] = date.second;
    cells[Col::TaxableSales] = taxable;
    cells[Col::JobNumber] = record.jobNumber;
    if (kind == JournalKind::Sales) {
        cells[11] = record.folioDate;
        cells[12] = record.street;
        cells[13] = record.city;
    } else {
        cells[11] = record.street;
        cells[12] = record.city;
    }
    return JournalRow::fromUtf8(cells.data(), listColumnCount(kind), record.clr, arena);
}

// Whether a stored amount reads as one, by the rule the import of another
// ledger refuses it by: none, an empty or blank text and a number below
// fourteen digits read; any other text, binary data, and a number beyond
// (an infinity among them) do not.
bool amountReads(const QVariant& stored)
{
    switch (stored.typeId()) {
    case QMetaType::UnknownType:
        return true;
    case QMetaType::Double:
    case QMetaType::LongLong:
        return std::fabs(stored.toDouble()) < kLargestStoredAmount;
    case QMetaType::QString:
        return stored.toString().trimmed().isEmpty();
    default:
        return false;
    }
}

// The amount at position of the current record (0 without the column); one
// that does not read is told to unread and reads as none, save a large
// finite number, which reads as itself.
double storedAmountAt(const Statement& result, int position, qint64 number, int column,
                      const UnreadAmount& unread)
{
    if (position < 0)
        return 0.0;
    switch (result.storedType(position)) {
    case Statement::Stored::Null:
        return 0.0;
    case Statement::Stored::Integer:
    case Statement::Stored::Real: {
        const double value = result.real(position);
        if (std::fabs(value) < kLargestStoredAmount)
            return value;
        if (unread)
            unread(number, column, result.value(position));
        return std::isfinite(value) ? value : 0.0;
    }
    case Statement::Stored::Text:
        if (QByteArrayView(result.utf8(position)).trimmed().isEmpty())
            return 0.0;
        break;
    case Statement::Stored::Blob:
        break;
    }
    if (unread)
        unread(number, column, result.value(position));
    return 0.0;
}

// Records as read from the database, before they become rows: their texts
// in one buffer, each record's fields as offsets into it, since the
// database's own texts last only until the next record.
class RecordBlock {
public:
    enum Text { Date, Description, Ref, Acct, Jnl, Title, Taxable, Job, FolioDate, Street, City };
    static constexpr int kTexts = 11;

    struct Record {
        std::array<quint32, kTexts + 1> ends{}; // ends[k + 1] - ends[k]: the length of text k
        quint32 start = 0;
        const std::pair<QByteArray, QByteArray>* date = nullptr;
        double debit = 0;
        double credit = 0;
        double taxableNumber = 0;
        bool taxableIsNumber = false;
        bool clr = false;
    };

    size_t size() const { return m_records.size(); }
    bool empty() const { return m_records.empty(); }
    void clear()
    {
        m_records.clear();
        m_bytes.clear();
    }

    // Reads the current record of result, its fields at the positions at;
    // an amount that does not read is told to unread with the record's
    // number (from 0) and reads as none.
    void read(const Statement& result, JournalKind kind, const QList<int>& at, qint64 number,
              const UnreadAmount& unread, Utf8Dates& dates)
    {
        enum {
            TransDate,
            Descr,
            RefCol,
            AcctCol,
            Debit,
            Credit,
            Clr,
            JnlCol,
            TitleCol,
            Tax,
            JobCol
        };
        const bool sales = kind == JournalKind::Sales;
        Record& record = m_records.emplace_back();
        try {
            record.start = static_cast<quint32>(m_bytes.size());
            const auto text = [&](Text which, int position) {
                if (position >= 0) {
                    const QByteArrayView bytes = result.utf8(position);
                    m_bytes.append(bytes.data(), static_cast<size_t>(bytes.size()));
                }
                record.ends[which + 1] = static_cast<quint32>(m_bytes.size() - record.start);
            };
            text(Date, at[TransDate]);
            record.date =
                &dates(QByteArrayView(m_bytes.data() + record.start, record.ends[Date + 1]));
            text(Description, at[Descr]);
            text(Ref, at[RefCol]);
            text(Acct, at[AcctCol]);
            text(Jnl, at[JnlCol]);
            text(Title, at[TitleCol]);
            // The taxable sales as its stored kind says, without a value
            // made for each record.
            const int taxable = at[Tax];
            const Statement::Stored taxableType =
                taxable >= 0 ? result.storedType(taxable) : Statement::Stored::Null;
            record.taxableIsNumber =
                taxableType == Statement::Stored::Integer || taxableType == Statement::Stored::Real;
            if (record.taxableIsNumber)
                record.taxableNumber = result.real(taxable);
            // A text or binary data, taken before its bytes are read as text.
            const QVariant taxableValue =
                record.taxableIsNumber || taxableType == Statement::Stored::Null
                    ? QVariant()
                    : result.value(taxable);
            text(Taxable,
                 record.taxableIsNumber || taxableType == Statement::Stored::Null ? -1 : taxable);
            text(Job, at[JobCol]);
            text(FolioDate, sales ? at[11] : -1);
            text(Street, at[sales ? 12 : 11]);
            text(City, at[sales ? 13 : 12]);
            record.debit = storedAmountAt(result, at[Debit], number, Col::Debit, unread);
            record.credit = storedAmountAt(result, at[Credit], number, Col::Credit, unread);
            if (taxable >= 0 && unread && taxableType != Statement::Stored::Null) {
                const bool reads = record.taxableIsNumber
                                       ? std::fabs(record.taxableNumber) < kLargestStoredAmount
                                       : amountReads(taxableValue);
                if (!reads)
                    unread(number, Col::TaxableSales,
                           record.taxableIsNumber ? result.value(taxable) : taxableValue);
            }
            record.clr = at[Clr] >= 0 && result.boolean(at[Clr]);
        } catch (...) {
            // A record that could not be read whole is no record.
            m_bytes.resize(record.start);
            m_records.pop_back();
            throw;
        }
    }

    Utf8JournalRecord record(size_t index) const
    {
        const Record& r = m_records[index];
        const char* base = m_bytes.data() + r.start;
        const auto text = [&](Text which) {
            return QByteArrayView(base + r.ends[which], r.ends[which + 1] - r.ends[which]);
        };
        Utf8JournalRecord out;
        out.transDate = text(Date);
        out.description = text(Description);
        out.ref = text(Ref);
        out.acct = text(Acct);
        out.jnl = text(Jnl);
        out.title = text(Title);
        out.taxableText = text(Taxable);
        out.jobNumber = text(Job);
        out.folioDate = text(FolioDate);
        out.street = text(Street);
        out.city = text(City);
        out.date = r.date;
        out.debit = r.debit;
        out.credit = r.credit;
        out.clr = r.clr;
        out.taxableIsNumber = r.taxableIsNumber;
        out.taxableNumber = r.taxableNumber;
        return out;
    }

private:
    std::vector<Record> m_records;
    std::string m_bytes;
};

// What each converting thread keeps from one block of records to the next:
// the blocks its rows' bytes go into, so that a row read costs no
// allocation of its own.
struct ConvertWorker {
    JournalRowArena arena;
};

// Turns a block of records into rows on several threads at once.
std::vector<JournalRow> convertBlock(JournalKind kind, const RecordBlock& block,
                                     std::vector<ConvertWorker>& workersState)
{
    std::vector<JournalRow> rows(block.size());
    const auto convertRange = [&](size_t worker, size_t from, size_t to) {
        ConvertWorker& own = workersState[worker];
        for (size_t i = from; i < to; ++i) {
            const Utf8JournalRecord record = block.record(i);
            rows[i] = rowFromUtf8(kind, record, *record.date, &own.arena);
        }
    };
    const size_t workers = workersState.size();
    if (block.size() < 2 * kMinimumPerWorker || workers == 1) {
        convertRange(0, 0, block.size());
        return rows;
    }
    const size_t share = (block.size() + workers - 1) / workers;
    std::vector<std::thread> threads;
    size_t assigned = share; // the first share is this thread's own
    while (assigned < block.size()) {
        const size_t to = std::min(block.size(), assigned + share);
        try {
            threads.emplace_back(convertRange, threads.size() + 1, assigned, to);
        } catch (const std::system_error&) {
            break; // no thread to be had: the rest is converted here
        }
        assigned = to;
    }
    convertRange(0, 0, std::min(block.size(), share));
    convertRange(0, assigned, block.size());
    for (std::thread& t : threads)
        t.join();
    return rows;
}

} // namespace

JournalRow journalRowFromRecord(JournalKind kind, const StoredJournalRecord& record,
                                LoadedDates* dates)
{
    LoadedDates ownDates;
    const std::pair<QString, QString>& date = (dates ? *dates : ownDates)(record.transDate);
    const QByteArray description = record.description.toUtf8();
    const QByteArray ref = record.ref.toUtf8();
    const QByteArray acct = record.acct.toUtf8();
    const QByteArray jnl = record.jnl.toUtf8();
    const QByteArray title = record.title.toUtf8();
    const QByteArray jobNumber = record.jobNumber.toUtf8();
    const QByteArray folioDate = record.folioDate.toUtf8();
    const QByteArray street = record.street.toUtf8();
    const QByteArray city = record.city.toUtf8();
    const QByteArray taxable = numberText(record.taxableSales).toUtf8();
    Utf8JournalRecord utf8;
    utf8.description = description;
    utf8.ref = ref;
    utf8.acct = acct;
    utf8.jnl = jnl;
    utf8.title = title;
    utf8.jobNumber = jobNumber;
    utf8.folioDate = folioDate;
    utf8.street = street;
    utf8.city = city;
    utf8.taxableText = taxable;
    utf8.debit = record.debit;
    utf8.credit = record.credit;
    utf8.clr = record.clr;
    return rowFromUtf8(kind, utf8, {date.first.toUtf8(), date.second.toUtf8()});
}

QList<int> journalPositionsByName(const QStringList& tableColumns, JournalKind kind)
{
    return columnPositions(tableColumns, currentColumns(journalName(kind)));
}

QList<int> journalPositionsByOrder(int fieldCount, JournalKind kind)
{
    // The table has Clr where the list has its hidden seconds: as many columns.
    QList<int> at(listColumnCount(kind));
    for (qsizetype i = 0; i < at.size(); ++i)
        at[i] = i < fieldCount ? static_cast<int>(i) : -1;
    return at;
}

void readJournalRows(Statement& result, JournalKind kind, const QList<int>& at,
                     const std::function<void()>& recordRead,
                     const std::function<void(std::vector<JournalRow>&&)>& deliver,
                     const UnreadAmount& unread)
{
    qint64 number = 0;
    // Reading is bound to the one connection, but turning records into rows
    // (dates, amounts) is independent per record: while one block of
    // records is converted on other threads, the next block is read.
    const unsigned workers = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    std::vector<ConvertWorker> workersState(workers);
    Utf8Dates dates;
    RecordBlock blocks[2];
    int reading = 0;
    std::vector<JournalRow> converted;
    std::thread converter;
    const auto finishConversion = [&] {
        if (converter.joinable()) {
            converter.join();
            deliver(std::move(converted));
            converted = {};
        }
    };
    const auto startConversion = [&](const RecordBlock& block) {
        converter = std::thread([&converted, &workersState, &block, kind] {
            converted = convertBlock(kind, block, workersState);
        });
    };
    try {
        bool more = true;
        while (more) {
            RecordBlock& block = blocks[reading];
            block.clear();
            while (block.size() < kLoadBlock && (more = result.next())) {
                block.read(result, kind, at, number++, unread, dates);
                if (recordRead)
                    recordRead();
            }
            finishConversion();
            if (!block.empty())
                startConversion(block);
            reading = 1 - reading;
        }
        finishConversion();
    } catch (...) {
        // The rows read before the failure are kept.
        finishConversion();
        RecordBlock& partial = blocks[reading];
        if (!partial.empty())
            deliver(convertBlock(kind, partial, workersState));
        throw;
    }
}

qint64 openingRowCount(Database& db)
{
    qint64 total = 0;
    QStringList tables;
    for (JournalKind kind : kJournalKinds)
        tables.append(LedgerTable::journal(kind));
    tables.append(LedgerTable::kPayroll);
    for (const QString& name : std::as_const(tables)) {
        if (!db.hasTable(name))
            continue;
        Statement count = db.prepare(QStringLiteral("select count(*) from ") + name);
        if (count.next())
            total += count.integer(0);
    }
    return total;
}

namespace {

// A stored value as a message names it: its beginning when it is long.
QString shownValue(const QVariant& stored)
{
    if (stored.typeId() == QMetaType::Double && std::isinf(stored.toDouble()))
        return stored.toDouble() > 0 ? QStringLiteral("Inf") : QStringLiteral("-Inf");
    const QString text = stored.toString();
    return text.size() > 24 ? text.first(23) + QChar(0x2026) : text;
}

QString unreadColumnName(int column)
{
    switch (column) {
    case Col::Debit:
        return QStringLiteral("Debit");
    case Col::Credit:
        return QStringLiteral("Credit");
    default:
        return QStringLiteral("TaxableSales");
    }
}

struct UnreadAmountCell {
    qint64 record;
    int column;
    QVariant stored;
};

// Names the journal's cells that do not read, row by row, and keeps the
// amounts as stored so that a save writes them back.
void noteUnreadCells(BooksKey key, JournalModel& journal,
                     const std::vector<UnreadAmountCell>& amounts, UnreadCells* unread)
{
    for (const UnreadAmountCell& cell : amounts)
        if (cell.record < journal.rowCount())
            journal.keepStoredAmount(key, static_cast<int>(cell.record), cell.column, cell.stored);
    if (!unread)
        return;
    auto amount = amounts.begin();
    const std::vector<JournalRow>& rows = journal.rows();
    for (size_t i = 0; i < rows.size(); ++i) {
        const JournalRow& row = rows[i];
        // A row without a date has none to read; one whose text is no date
        // is named.
        if (row.secondsDigits() == 0 && row.utf8Cell(Col::Seconds).isEmpty() &&
            !row.utf8Cell(Col::Date).isEmpty()) {
            unread->add([&] {
                return QStringLiteral("%1, row %2: the date \"%3\" does not read as a date.")
                    .arg(journal.name())
                    .arg(i + 1)
                    .arg(shownValue(row.cell(Col::Date)));
            });
        }
        for (; amount != amounts.end() && amount->record == static_cast<qint64>(i); ++amount) {
            const int type = amount->stored.typeId();
            const bool number = type == QMetaType::Double || type == QMetaType::LongLong;
            unread->add([&] {
                const QString cell = QStringLiteral("%1, row %2: the %3")
                                         .arg(journal.name())
                                         .arg(i + 1)
                                         .arg(unreadColumnName(amount->column));
                if (type == QMetaType::QByteArray)
                    return cell + QStringLiteral(" holds binary data, not a number.");
                return cell + (number ? QStringLiteral(" \"%1\" is larger than any amount the "
                                                       "books hold.")
                                      : QStringLiteral(" \"%1\" is not a number."))
                                  .arg(shownValue(amount->stored));
            });
        }
    }
}

} // namespace

QString UnreadCells::text() const
{
    QString text = named.join(u'\n');
    if (count > named.size())
        text += QStringLiteral("\n… and %1 more.").arg(count - named.size());
    return text;
}

void loadJournalTable(Database& db, JournalModel& journal, qint64& rowsLoaded,
                      const LoadProgress& progress, UnreadCells* unread)
{
    const QString table = journal.name();
    if (!db.hasTable(table))
        return;
    const QList<int> at = journalPositionsByName(db.columnNames(table), journal.kind());
    std::vector<JournalRow> rows;
    std::vector<UnreadAmountCell> amounts;
    // The list shows the records in the order they were written.
    Statement records =
        db.prepare(QStringLiteral("select * from ") + table + QStringLiteral(" order by rowid"));
    readJournalRows(
        records, journal.kind(), at,
        [&] {
            ++rowsLoaded;
            if (progress)
                progress(rowsLoaded);
        },
        [&rows](std::vector<JournalRow>&& block) {
            if (rows.empty())
                rows = std::move(block);
            else
                rows.insert(rows.end(), std::make_move_iterator(block.begin()),
                            std::make_move_iterator(block.end()));
        },
        [&amounts](qint64 record, int column, const QVariant& stored) {
            amounts.push_back({record, column, stored});
        });
    const auto count = static_cast<qint64>(rows.size());
    journal.resetRows(BooksKey(), std::move(rows));
    noteUnreadCells(BooksKey(), journal, amounts, unread);
    // Records read in rowid order from a table of the current shape whose
    // rowids run 1 to n are the rows 1 to n: the next save of this file can
    // write only what changes.
    if (hasCurrentShape(db, table)) {
        Statement check =
            db.prepare(QStringLiteral("select count(*), min(rowid), max(rowid) from ") + table);
        if (check.next() && check.integer(0) == count &&
            (count == 0 || (check.integer(1) == 1 && check.integer(2) == count)))
            journal.setWrittenWhole(BooksKey(), db.serial());
    }
}

void loadBusinessRecords(BooksKey key, Database& db, LedgerData& data)
{
    if (db.hasTable(LedgerTable::kEntity))
        data.entityData = firstRecord(db, LedgerTable::kEntity);
    if (db.hasTable(LedgerTable::kEntityLogo))
        data.LogoFile = firstRecord(db, LedgerTable::kEntityLogo);

    const QString chart = LedgerTable::kAccountChart;
    if (!db.hasTable(chart))
        return;
    const QList<int> at = positionsByName(db, chart, currentColumns(chart));
    Statement records = selectAll(db, chart);
    while (records.next()) {
        ChartRow row;
        row.account = textAt(records, at[0]);
        row.title = textAt(records, at[1]);
        row.taxable = at[2] >= 0 && records.boolean(at[2]);
        if (at[3] >= 0)
            row.budget = numberText(records.value(at[3]));
        data.Chart.AccountChart.rows(key).append(row);
    }
}

void loadPayrollStore(Database& db, PersonnelStore& store)
{
    if (db.hasTable(LedgerTable::kPayrollPrefs))
        store.PayPrefs = firstRecord(db, LedgerTable::kPayrollPrefs);

    if (db.hasTable(LedgerTable::kPayrollTaxes)) {
        Statement records = selectAll(db, LedgerTable::kPayrollTaxes);
        // Rows past the last element have no place in the tables; ignored.
        for (int k = 0; k < PersonnelStore::kTaxElements && records.next(); ++k)
            store.Taxes[k] = widenedTaxElement(records.text(0));
    }

    const QString employees = LedgerTable::kEmployees;
    if (!db.hasTable(employees))
        return;
    const QList<int> at = positionsByName(db, employees, currentColumns(employees));
    Statement records = selectAll(db, employees);
    while (records.next()) {
        QStringList row;
        row.reserve(at.size());
        for (int position : at)
            row.append(textAt(records, position));
        store.Data.append(row);
    }
}

void loadPayrollJournal(Database& db, PayrollRows& payJnl, qint64& rowsLoaded,
                        const LoadProgress& progress)
{
    const QString payroll = LedgerTable::kPayroll;
    if (!db.hasTable(payroll))
        return;
    const QList<int> at = positionsByName(db, payroll, currentColumns(payroll));
    LoadedDates dates;
    Statement records = selectAll(db, payroll);
    while (records.next()) {
        QStringList row(LedgerData::kPayrollColumns);
        for (int i = 0; i < LedgerData::kPayrollColumns; ++i) {
            const int position = at[i];
            if (position < 0 || records.isNull(position))
                continue;
            switch (payrollValue(i)) {
            case PayrollValue::Date:
                row[i] = dates(records.text(position)).first;
                break;
            case PayrollValue::Text:
                row[i] = records.text(position);
                break;
            case PayrollValue::Amount:
                row[i] = loadedAmountText(records.real(position));
            }
        }
        payJnl.append(row);
        ++rowsLoaded;
        if (progress)
            progress(rowsLoaded);
    }
}

bool loadSettingsRecords(Database& db, LedgerData& data)
{
    auto present = [&db](const QString& table) { return db.hasTable(table); };

    if (present(LedgerTable::kPayrollAccounts)) {
        Statement records = selectAll(db, LedgerTable::kPayrollAccounts);
        if (records.next()) {
            data.PayExpAccts = records.text(0);
            if (records.next())
                data.PayAccruals = records.text(0);
        }
    }

    if (present(LedgerTable::kInvoiceAccounts)) {
        data.InvoiceAccts = firstRecord(db, LedgerTable::kInvoiceAccounts);
        // A ledger without its own rates gets one from the invoice accounts.
        const QString name = sameText(field(data.InvoiceAccts, 8, kTab), u"VATon")
                                 ? QStringLiteral("VAT Tax")
                                 : QStringLiteral("Sales Tax");
        data.SalesTaxRates.append(name + u'-' + field(data.InvoiceAccts, 7, kTab));
    }

    if (present(LedgerTable::kPurchaseAccounts))
        data.PurchaseAccts = firstRecord(db, LedgerTable::kPurchaseAccounts);

    if (present(LedgerTable::kSalesTaxes)) {
        data.SalesTaxRates.clear();
        Statement records = selectAll(db, LedgerTable::kSalesTaxes);
        while (records.next())
            data.SalesTaxRates.append(records.text(0));
    }

    const bool hasWindowSettings = present(LedgerTable::kWindowSettings);
    if (hasWindowSettings)
        data.windowSettings = firstRecord(db, LedgerTable::kWindowSettings);

    if (present(LedgerTable::kJobList)) {
        Statement records = selectAll(db, LedgerTable::kJobList);
        while (records.next())
            data.JobList.append(records.text(0));
    }

    if (present(LedgerTable::kQueries)) {
        const QList<int> at =
            positionsByName(db, LedgerTable::kQueries, currentColumns(LedgerTable::kQueries));
        Statement records = selectAll(db, LedgerTable::kQueries);
        while (records.next())
            data.queryArray.append(textAt(records, at[0]) + kTab + textAt(records, at[1]));
        // The empty first element a save stores is dropped again here.
        dropLeadingEmpty(data.queryArray,
                         [](const QString& entry) { return field(entry, 1, kTab).isEmpty(); });
    }

    if (present(LedgerTable::kUnpaids)) {
        Statement records = selectAll(db, LedgerTable::kUnpaids);
        while (records.next())
            data.unpaidbills.append(records.text(0));
        dropLeadingEmpty(data.unpaidbills, [](const QString& entry) { return entry.isEmpty(); });
    }

    // The first row of a print queue is its layout, the rest the queue.
    auto loadQueue = [&db](const QString& table, QString& layout, QStringList& queue) {
        if (!db.hasTable(table))
            return;
        Statement records = selectAll(db, table);
        if (!records.next())
            return;
        layout = records.text(0);
        while (records.next())
            queue.append(records.text(0));
    };
    loadQueue(LedgerTable::kChecksToPrint, data.checkLayout, data.checkList);
    loadQueue(LedgerTable::kPayrollToPrint, data.paycheckLayout, data.paycheckList);
    return hasWindowSettings;
}

int reportYear(const LedgerData& data)
{
    auto yearOf = [](const QString& text) {
        const std::optional<QDate> date = parseDate(text);
        return date ? date->year() : 0;
    };
    auto journalYear = [&](JournalKind kind) {
        const JournalModel& journal = data.journal(kind);
        const int rows = journal.rowCount();
        return rows > 0 ? yearOf(journal.cell(rows - 1, Col::Date)) : 0;
    };
    for (JournalKind kind : {JournalKind::Cash, JournalKind::Sales, JournalKind::Purchases,
                             JournalKind::General, JournalKind::Retail}) {
        if (const int year = journalYear(kind))
            return year;
    }
    if (!data.PayJnl.isEmpty()) {
        if (const int year = yearOf(data.PayJnl.last().value(0)))
            return year;
    }
    return journalYear(JournalKind::Folios);
}

LoadResult loadLedger(Database& db, LedgerData& data, const LoadProgress& progress)
{
    // What the open loads starts from a new ledger's values.
    for (JournalKind kind : kJournalKinds)
        data.journal(kind).clear(BooksKey());
    data.PayJnl.rows(BooksKey()).clear();
    data.Chart = ChartStore();
    // The chart's views are told of the rows read, also when the load stops
    // part way.
    const auto tellChartViews = qScopeGuard([&data] { data.chartReplaced(); });
    data.Personnel = PersonnelStore();
    data.accountChart = QStringList{QString()};
    data.accountArraySize = 1;
    data.descriptionArray = QStringList{QString()};
    data.entityData.clear();
    data.LogoFile.clear();
    data.keystring.clear();
    data.PayExpAccts.clear();
    data.PayAccruals.clear();
    data.InvoiceAccts.clear();
    data.PurchaseAccts.clear();
    data.SalesTaxRates.clear();
    data.windowSettings.clear();
    data.JobList = QStringList{QString()};
    data.queryArray = QStringList{QString()};
    data.unpaidbills = QStringList{QString()};
    data.checkLayout.clear();
    data.checkList = QStringList{QString()};
    data.paycheckLayout.clear();
    data.paycheckList = QStringList{QString()};
    data.selectedYear = 0;

    // The file's content as the books are read from it: a save in place
    // writes only what changed while no one else has changed the file since.
    db.noteVersion(db.dataVersion());
    LoadResult result;
    const QStringList present = db.tables();
    for (const LedgerTableShape& shape : ledgerTables())
        if (!present.contains(shape.name, Qt::CaseInsensitive))
            result.missingTables.append(shape.name);
    for (JournalKind kind : {JournalKind::Cash, JournalKind::Sales, JournalKind::Purchases,
                             JournalKind::Retail, JournalKind::Folios, JournalKind::General})
        loadJournalTable(db, data.journal(kind), result.rowsLoaded, progress, &result.unread);
    loadBusinessRecords(BooksKey(), db, data);
    loadPayrollStore(db, data.Personnel);
    loadPayrollJournal(db, data.PayJnl.rows(BooksKey()), result.rowsLoaded, progress);
    // Rows read whole from a table of the current shape are what the table
    // holds: a save of this file writes them again only once they change.
    if (hasCurrentShape(db, LedgerTable::kPayroll))
        data.PayJnl.setStored(BooksKey(), db.serial());
    result.windowSettingsMissing = !loadSettingsRecords(db, data);

    // The remembered descriptions start empty; posting and importing add
    // to them while the ledger is open.
    data.descriptionArray.clear();
    data.selectedYear = reportYear(data);
    data.currentJournal = QStringLiteral("Cash");
    return result;
}

} // namespace vostan
