#include "file/LedgerSave.h"

#include "books/AmountCells.h"
#include "core/Dates.h"
#include "core/FileGuard.h"
#include "core/FsPath.h"
#include "core/Numbers.h"
#include "core/Text.h"
#include "file/LedgerSchema.h"
#include "file/SaveLeftovers.h"
#include "file/TextLedgerConversion.h"
#include "sales/PriceListUpdate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <sqlcipher/sqlite3.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>
#include <vector>

namespace vostan {

namespace {

// SQLite's result codes for the failures raised here without a database.
constexpr int kMisuse = 21;
constexpr int kCantOpen = 14;

// Dates repeat across thousands of rows; reading each text once keeps a
// large save fast.  A journal cell is looked up by its bytes, and its stored
// text given as UTF-8.
class StoredDates {
public:
    const QString& operator()(const QString& cell)
    {
        auto found = m_cache.constFind(cell);
        if (found == m_cache.constEnd())
            found = m_cache.insert(cell, dateToStore(cell));
        return *found;
    }

    QByteArrayView operator()(QByteArrayView cell)
    {
        // Rows next to each other mostly share their date.
        if (m_last >= 0 && cell == QByteArrayView(m_cells.at(m_last)))
            return m_stored.at(m_last);
        // A date cell of up to sixteen bytes is its own key, in two words.
        const bool short_ = cell.size() <= 16;
        ShortKey key;
        if (short_) {
            for (qsizetype i = 0; i < cell.size(); ++i)
                (i < 8 ? key.low : key.high) |= quint64(static_cast<unsigned char>(cell[i]))
                                                << (8 * (i % 8));
            key.size = static_cast<int>(cell.size());
            if (const auto found = m_short.find(key); found != m_short.end()) {
                m_last = found->second;
                return m_stored.at(m_last);
            }
        } else if (const auto found =
                       m_long.constFind(QByteArray::fromRawData(cell.data(), cell.size()));
                   found != m_long.constEnd()) {
            m_last = *found;
            return m_stored.at(m_last);
        }
        m_last = m_cells.size();
        m_cells.push_back(cell.toByteArray());
        m_stored.push_back(dateToStore(QString::fromUtf8(cell)).toUtf8());
        if (short_)
            m_short.emplace(key, m_last);
        else
            m_long.insert(m_cells.back(), m_last);
        return m_stored.at(m_last);
    }

private:
    struct ShortKey {
        quint64 low = 0;
        quint64 high = 0;
        int size = 0;
        bool operator==(const ShortKey&) const = default;
    };
    struct KeyHash {
        size_t operator()(const ShortKey& k) const noexcept
        {
            return static_cast<size_t>((k.low * 0x9E3779B97F4A7C15ull) ^ (k.high + (k.low >> 29)) ^
                                       quint64(k.size));
        }
    };
    QHash<QString, QString> m_cache;
    // Each distinct date cell and its stored text at the same place, found
    // by its bytes.
    std::unordered_map<ShortKey, qsizetype, KeyHash> m_short;
    QHash<QByteArray, qsizetype> m_long;
    QList<QByteArray> m_cells;
    QList<QByteArray> m_stored;
    qsizetype m_last = -1;
};

bool isAsciiCell(QByteArrayView bytes)
{
    // Eight bytes at a time: a byte of a character beyond ASCII has its top
    // bit set.
    const char* c = bytes.data();
    const char* end = c + bytes.size();
    quint64 bits = 0;
    for (; end - c >= 8; c += 8) {
        quint64 word;
        std::memcpy(&word, c, 8);
        bits |= word;
    }
    for (; c < end; ++c)
        bits |= static_cast<unsigned char>(*c);
    return (bits & 0x8080808080808080ull) == 0;
}

// The values of a statement that writes many rows, run after run.  The
// engine keeps a statement's values from one run to the next, so a
// parameter given the value it holds already (an empty cell, a zero
// amount, the mark of a journal that keeps none, the date or account of
// the row a statement earlier) is not bound again: binding was most of
// what a large save spent outside the engine's own writing.  The statement
// is reset with resetKeepingBindings, never reset, while this lasts.
class RowBinder {
public:
    explicit RowBinder(Statement& statement) : m_statement(statement) {}

    // A text whose bytes stay where they are, unchanged, until the whole
    // save is written (a row's cell, a stored date): bound in place.  Equal
    // bytes where the parameter's are leave it as it is, since the engine
    // reads those bytes, the same, when the statement runs.
    void keptText(int position, QByteArrayView utf8)
    {
        Bound& bound = at(position);
        if (!holds(bound, utf8))
            bindKept(bound, position, utf8);
    }

    // A cell's text: plain ASCII as its bytes stand (kept as keptText
    // says), anything else as the text the bytes read as.
    void cell(int position, QByteArrayView utf8)
    {
        Bound& bound = at(position);
        if (holds(bound, utf8))
            return;
        if (isAsciiCell(utf8))
            bindKept(bound, position, utf8);
        else
            text(position, QString::fromUtf8(utf8));
    }

    // A text in a buffer of the parameter's own, rewritten for each row the
    // parameter takes: the engine reads it when the statement runs, so the
    // same buffer at the same size is bound already.
    void bufferText(int position, const QByteArray& buffer)
    {
        Bound& bound = at(position);
        if (bound.kind == Kind::BufferText && bound.bytes == buffer.constData() &&
            bound.size == buffer.size())
            return;
        m_statement.bindUtf8InPlace(position, buffer);
        bound = {Kind::BufferText, buffer.size(), {}};
        bound.bytes = buffer.constData();
    }

    void text(int position, const QString& text)
    {
        m_statement.bindText(position, text);
        at(position) = {};
    }

    void real(int position, double value)
    {
        Bound& bound = at(position);
        // Compared bit for bit: -0.0 is not 0.0 here.
        const qint64 bits = std::bit_cast<qint64>(value);
        if (bound.kind == Kind::Real && bound.number == bits)
            return;
        m_statement.bindDouble(position, value);
        bound = {Kind::Real, 0, {}};
        bound.number = bits;
    }

    void integer(int position, qint64 value)
    {
        Bound& bound = at(position);
        if (bound.kind == Kind::Integer && bound.number == value)
            return;
        m_statement.bindInt(position, value);
        bound = {Kind::Integer, 0, {}};
        bound.number = value;
    }

    void null(int position)
    {
        Bound& bound = at(position);
        if (bound.kind == Kind::Null)
            return;
        m_statement.bindNull(position);
        bound = {Kind::Null, 0, {}};
    }

    // A value of any kind, bound every time.
    void value(int position, const QVariant& value)
    {
        m_statement.bind(position, value);
        at(position) = {};
    }

private:
    enum class Kind { Unknown, KeptText, BufferText, Real, Integer, Null };
    struct Bound {
        Kind kind = Kind::Unknown;
        qsizetype size = 0;
        union {
            const char* bytes = nullptr;
            qint64 number;
        };
    };

    // Whether the parameter holds these bytes, kept where they stay.
    static bool holds(const Bound& bound, QByteArrayView utf8)
    {
        if (bound.kind != Kind::KeptText || bound.size != utf8.size())
            return false;
        return utf8.isEmpty() || bound.bytes == utf8.data() ||
               std::memcmp(bound.bytes, utf8.data(), static_cast<size_t>(utf8.size())) == 0;
    }

    void bindKept(Bound& bound, int position, QByteArrayView utf8)
    {
        m_statement.bindUtf8InPlace(position, utf8);
        bound = {Kind::KeptText, utf8.size(), {}};
        bound.bytes = utf8.data();
    }

    Bound& at(int position)
    {
        const auto index = static_cast<size_t>(position);
        if (m_bound.size() <= index)
            m_bound.resize(index + 1);
        return m_bound[index];
    }

    Statement& m_statement;
    std::vector<Bound> m_bound;
};

// Rows go into a table many to a statement: what the engine does for each
// run of a statement (its cursor opened, the end of the table sought, the
// bindings cleared) is then done once for every so many rows.  The rows
// keep their order, and so their rowids.  Not many more: the engine keeps
// a value of some 56 bytes for each parameter, and the values of 64
// journal rows still fit the processor's cache (binding was most of a
// large save's time at 256 rows to a statement).
constexpr int kRowsPerInsert = 64;

QString insertRowsSql(const QString& table, const QStringList& columns, int rows)
{
    QString sql = QStringLiteral("insert into %1 (%2) values ").arg(table, columns.join(u','));
    int parameter = 1;
    for (int r = 0; r < rows; ++r) {
        sql += r ? QStringLiteral(",(") : QStringLiteral("(");
        for (qsizetype c = 0; c < columns.size(); ++c) {
            if (c)
                sql += u',';
            sql += u'?' + QString::number(parameter++);
        }
        sql += u')';
    }
    return sql;
}

// Inserts count rows into table in their order; bindRow(binder, i, first)
// binds the values of row i to parameters first, first + 1, ...
template <typename BindRow>
void insertRows(Database& db, const QString& table, const QStringList& columns, size_t count,
                const BindRow& bindRow)
{
    const int width = static_cast<int>(columns.size());
    size_t i = 0;
    if (count >= static_cast<size_t>(kRowsPerInsert)) {
        Statement insert = db.prepare(insertRowsSql(table, columns, kRowsPerInsert));
        RowBinder binder(insert);
        while (count - i >= static_cast<size_t>(kRowsPerInsert)) {
            for (int r = 0; r < kRowsPerInsert; ++r, ++i)
                bindRow(binder, i, r * width + 1);
            insert.run();
            insert.resetKeepingBindings();
        }
    }
    if (const int rest = static_cast<int>(count - i); rest > 0) {
        Statement insert = db.prepare(insertRowsSql(table, columns, rest));
        RowBinder binder(insert);
        for (int r = 0; r < rest; ++r, ++i)
            bindRow(binder, i, r * width + 1);
        insert.run();
    }
}

void insertTexts(Database& db, const QString& table, const QString& column,
                 const QStringList& texts, qsizetype firstIndex)
{
    Statement insert = prepareInsert(db, table, {column});
    for (qsizetype i = firstIndex; i < texts.size(); ++i) {
        insert.bindText(1, texts.at(i));
        insert.run();
        insert.reset();
    }
}

void requirePasswordRecord(const LedgerData& data, const SaveOptions& options)
{
    if (!data.password.isEmpty() && !options.passwordRecord)
        throw DbError(QStringLiteral("The password record cannot be written."), kMisuse);
}

bool sameFile(const QString& a, const QString& b)
{
    const QString first = fsCanonical(a);
    const QString second = fsCanonical(b);
    if (!first.isEmpty() && !second.isEmpty())
        return first == second;
    return fsAbsolute(a) == fsAbsolute(b);
}

// Copies the price list of the open ledger into a new file, column by name.
void copyPriceList(Database& from, Database& to)
{
    if (!from.isOpen() || !from.hasTable(LedgerTable::kPriceList))
        return;
    const QStringList targetColumns = currentColumns(LedgerTable::kPriceList);
    const QStringList sourceColumns = from.columnNames(LedgerTable::kPriceList);
    const QList<int> positions = columnPositions(sourceColumns, targetColumns);
    Statement rows = from.prepare(QStringLiteral("select * from ") + LedgerTable::kPriceList);
    Statement insert = prepareInsert(to, LedgerTable::kPriceList, targetColumns);
    while (rows.next()) {
        for (qsizetype i = 0; i < positions.size(); ++i) {
            const int position = positions.at(i);
            if (position < 0)
                insert.bindNull(static_cast<int>(i + 1));
            else
                insert.bind(static_cast<int>(i + 1), rows.value(position));
        }
        insert.run();
        insert.reset();
    }
}

// The permissions a new file of the user gets (0666 less the umask).
QFile::Permissions newFilePermissions()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    const mode_t mode = 0666 & ~mask;
    QFile::Permissions permissions;
    const std::pair<mode_t, QFile::Permissions> bits[] = {
        {S_IRUSR, QFile::ReadOwner | QFile::ReadUser},
        {S_IWUSR, QFile::WriteOwner | QFile::WriteUser},
        {S_IRGRP, QFile::ReadGroup},
        {S_IWGRP, QFile::WriteGroup},
        {S_IROTH, QFile::ReadOther},
        {S_IWOTH, QFile::WriteOther}};
    for (const auto& [bit, permission] : bits)
        if (mode & bit)
            permissions |= permission;
    return permissions;
}

// A rename is made durable by syncing the folder that holds the name.
void syncFolder(const QString& folder)
{
    const int fd = ::open(toFsBytes(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Binds a journal row's stored values to parameters first, first + 1, ...
// in the order of the table's columns; returns the next parameter's number.
// Texts are bound where the row and dates keep them.
int bindJournalRow(RowBinder& binder, const JournalRow& row, JournalKind kind, StoredDates& dates,
                   int first = 1)
{
    const bool sales = kind == JournalKind::Sales;
    // Only the bank journal and the folios keep a mark; the others store false.
    const bool keepsMark = kind == JournalKind::Cash || kind == JournalKind::Folios;
    // The cells are read from the row's bytes in one pass, without a text
    // made for each.
    std::array<QByteArrayView, 14> cells;
    row.utf8Cells(cells);
    int p = first;
    binder.keptText(p++, dates(cells[Col::Date]));
    binder.cell(p++, cells[Col::Description]);
    binder.cell(p++, cells[Col::Ref]);
    binder.cell(p++, cells[Col::Acct]);
    binder.real(p++, cellAmount(cells[Col::Debit]));
    binder.real(p++, cellAmount(cells[Col::Credit]));
    binder.integer(p++, keepsMark && row.mark() ? 1 : 0);
    binder.cell(p++, cells[Col::Jnl]);
    binder.cell(p++, cells[Col::Title]);
    binder.real(p++, cellAmount(cells[Col::TaxableSales]));
    binder.cell(p++, cells[Col::JobNumber]);
    const int firstAddressCell = sales ? 12 : 11;
    if (sales)
        binder.cell(p++, cells[11]); // FolioDate, kept as text
    binder.cell(p++, cells[firstAddressCell]);
    binder.cell(p++, cells[firstAddressCell + 1]);
    return p;
}

// Amounts the file held that do not read (a text, binary data, an
// infinity) go back as they were for a row the user left unchanged:
// written after bindJournalRow, over its Debit, Credit and TaxableSales
// (the row's values from parameter first on).
void bindStoredAmounts(RowBinder& binder, const JournalModel& journal, const JournalRow& row,
                       int first = 1)
{
    const JournalModel::StoredAmounts* kept = journal.storedAmounts(row);
    if (!kept)
        return;
    const int kDebit = first + 4, kCredit = first + 5, kTaxableSales = first + 9;
    if (kept->debit.isValid())
        binder.value(kDebit, kept->debit);
    if (kept->credit.isValid())
        binder.value(kCredit, kept->credit);
    if (kept->taxableSales.isValid())
        binder.value(kTaxableSales, kept->taxableSales);
}

// The changes of a journal since its table was last read or written: the
// rows whose cells changed, the rowids gone from between the rows that
// stayed, and the new rows.  Only a journal whose remaining rows keep
// their file order, with every new row after them, has such changes; any
// other journal (sorted, rows placed between others) is written whole, as
// it is when most of it changed anyway.
struct JournalChanges {
    std::vector<size_t> changed;
    // Rowids between first and second (both excluded) are gone.
    std::vector<std::pair<qint64, qint64>> gaps;
    size_t firstNew = 0;
};

std::optional<JournalChanges> journalChanges(const JournalModel& journal)
{
    const JournalModel::StoredTable& stored = journal.stored();
    if (!stored.valid)
        return std::nullopt;
    const std::vector<JournalRow>& rows = journal.rows();
    JournalChanges changes;
    // While the journal knows which rows changed, those alone are looked
    // at: a save of a few changes costs what they cost, not a walk through
    // every row.
    if (const std::vector<int>* touched = journal.rowsTouchedSinceStored()) {
        for (int i : *touched)
            if (rows[static_cast<size_t>(i)].changedSinceStored())
                changes.changed.push_back(static_cast<size_t>(i));
        std::sort(changes.changed.begin(), changes.changed.end());
        changes.changed.erase(std::unique(changes.changed.begin(), changes.changed.end()),
                              changes.changed.end());
        changes.firstNew = static_cast<size_t>(stored.count);
        if (2 * (changes.changed.size() + rows.size() - changes.firstNew) > rows.size())
            return std::nullopt;
        return changes;
    }
    qint64 last = 0;
    size_t i = 0;
    for (; i < rows.size() && rows[i].storedId() != 0; ++i) {
        const qint64 id = rows[i].storedId();
        if (id <= last || id > stored.maxId)
            return std::nullopt;
        if (id > last + 1)
            changes.gaps.emplace_back(last, id);
        if (rows[i].changedSinceStored())
            changes.changed.push_back(i);
        last = id;
    }
    changes.firstNew = i;
    for (; i < rows.size(); ++i)
        if (rows[i].storedId() != 0)
            return std::nullopt;
    if (stored.maxId > last)
        changes.gaps.emplace_back(last, stored.maxId + 1);
    if (2 * (changes.changed.size() + rows.size() - changes.firstNew) > rows.size())
        return std::nullopt;
    return changes;
}

// Whether the file's table is still the one the rows' rowids refer to: of
// the current shape, with rowids given through the connection rowidsOf, whose
// file no one else has changed since (the caller made sure of that, by the
// engine's mark of the file's content: no record is counted or read for it).
bool tableMatches(Database& db, const JournalModel& journal, quint64 rowidsOf)
{
    return rowidsOf != 0 && journal.stored().connection == rowidsOf &&
           hasCurrentShape(db, journal.name());
}

void saveJournalChanges(Database& db, const JournalModel& journal, const JournalChanges& changes,
                        StoredDates& dates)
{
    const QString table = journal.name();
    const QStringList columns = currentColumns(table);
    if (!changes.gaps.empty()) {
        Statement remove = db.prepare(QStringLiteral("delete from ") + table +
                                      QStringLiteral(" where rowid > ?1 and rowid < ?2"));
        for (const auto& [after, before] : changes.gaps) {
            remove.bindInt(1, after);
            remove.bindInt(2, before);
            remove.run();
            remove.reset();
        }
    }
    if (!changes.changed.empty()) {
        QStringList sets;
        for (qsizetype c = 0; c < columns.size(); ++c)
            sets.append(QStringLiteral("%1=?%2").arg(columns[c]).arg(c + 1));
        Statement update = db.prepare(QStringLiteral("update %1 set %2 where rowid=?%3")
                                          .arg(table, sets.join(u','))
                                          .arg(columns.size() + 1));
        RowBinder binder(update);
        for (size_t i : changes.changed) {
            const JournalRow& row = journal.rows()[i];
            const int next = bindJournalRow(binder, row, journal.kind(), dates);
            bindStoredAmounts(binder, journal, row);
            binder.integer(next, row.storedId());
            update.run();
            update.resetKeepingBindings();
        }
    }
    const std::vector<JournalRow>& rows = journal.rows();
    if (changes.firstNew < rows.size()) {
        QStringList places;
        for (qsizetype c = 1; c <= columns.size() + 1; ++c)
            places.append(QStringLiteral("?%1").arg(c));
        Statement insert = db.prepare(QStringLiteral("insert into %1 (%2,rowid) values (%3)")
                                          .arg(table, columns.join(u','), places.join(u',')));
        qint64 id = journal.stored().maxId;
        RowBinder binder(insert);
        for (size_t i = changes.firstNew; i < rows.size(); ++i) {
            const int next = bindJournalRow(binder, rows[i], journal.kind(), dates);
            bindStoredAmounts(binder, journal, rows[i]);
            binder.integer(next, ++id);
            insert.run();
            insert.resetKeepingBindings();
        }
    }
}

void writeJournalTable(Database& db, const JournalModel& journal, StoredDates& dates)
{
    const QString table = journal.name();
    resetTable(db, table);
    const QStringList columns = currentColumns(table);
    const std::vector<JournalRow>& rows = journal.rows();
    insertRows(db, table, columns, rows.size(), [&](RowBinder& insert, size_t i, int first) {
        bindJournalRow(insert, rows[i], journal.kind(), dates, first);
        bindStoredAmounts(insert, journal, rows[i], first);
    });
}

// What a save wrote of a journal, told to its model once the save is
// committed: the whole table, or its changes with new rows from firstNewId.
struct JournalWrite {
    JournalKind kind;
    bool whole;
    qint64 firstNewId;
};

void writeJournal(Database& db, const JournalModel& journal, quint64 rowidsOf,
                  std::vector<JournalWrite>* writes, StoredDates& dates)
{
    if (rowidsOf != 0) {
        if (const std::optional<JournalChanges> changes = journalChanges(journal);
            changes && tableMatches(db, journal, rowidsOf)) {
            saveJournalChanges(db, journal, *changes, dates);
            if (writes)
                writes->push_back({journal.kind(), false, journal.stored().maxId + 1});
            return;
        }
    }
    writeJournalTable(db, journal, dates);
    if (writes)
        writes->push_back({journal.kind(), true, 0});
}

// Tells the journals what the committed save wrote of them, through the
// ledger's connection to its file.
void noteJournalWrites(BooksKey key, LedgerData& data, const std::vector<JournalWrite>& writes)
{
    const quint64 connection = data.ledger.serial();
    // The payroll tables are written by every save that writes them at all
    // (or were already as the rows are).
    if (payrollToBeSaved(data))
        data.PayJnl.setStored(key, connection);
    for (const JournalWrite& write : writes) {
        JournalModel& journal = data.journal(write.kind);
        if (write.whole)
            journal.setWrittenWhole(key, connection);
        else
            journal.setChangesWritten(key, write.firstNewId, connection);
    }
}

void writePayrollTables(Database& db, const LedgerData& data, StoredDates& dates,
                        quint64 rowidsOf = 0);

// Writes every table of a save.  With rowidsOf (the serial of a connection
// to a file that db holds as it was since the books were read or written
// through it: that file itself, or a page copy of it), a journal whose rows
// still carry their rowids of that file gets only its changes written;
// writes, when given, learns what was written of each journal.
void writeTables(Database& db, const LedgerData& data, const SaveOptions& options,
                 quint64 rowidsOf = 0, std::vector<JournalWrite>* writes = nullptr)
{
    // The journals and the payroll share their dates: each distinct date
    // text is read once in a save.
    StoredDates dates;
    writeJournal(db, data.journal(JournalKind::Cash), rowidsOf, writes, dates);
    savePrintQueue(db, LedgerTable::kChecksToPrint, data.checkLayout, data.checkList);
    savePrintQueue(db, LedgerTable::kPayrollToPrint, data.paycheckLayout, data.paycheckList);
    for (JournalKind kind : {JournalKind::Folios, JournalKind::General, JournalKind::Purchases,
                             JournalKind::Retail, JournalKind::Sales})
        writeJournal(db, data.journal(kind), rowidsOf, writes, dates);
    saveRecordTable(db, LedgerTable::kEntity, data.entityData);
    // No logo, no row.
    resetTable(db, LedgerTable::kEntityLogo);
    if (!data.LogoFile.isEmpty())
        insertTexts(db, LedgerTable::kEntityLogo, QStringLiteral("LogoFile"),
                    {QDir::toNativeSeparators(data.LogoFile)}, 0);
    saveAccountChart(db, data.Chart);
    writePayrollTables(db, data, dates, rowidsOf);
    // The reserved accounts records keep the file's row while they are unset.
    if (!data.InvoiceAccts.isEmpty())
        saveRecordTable(db, LedgerTable::kInvoiceAccounts, data.InvoiceAccts);
    if (!data.PurchaseAccts.isEmpty())
        saveRecordTable(db, LedgerTable::kPurchaseAccounts, data.PurchaseAccts);
    // Written also without any rate, so that removing the last one persists.
    saveListTable(db, LedgerTable::kSalesTaxes, data.SalesTaxRates, 0);
    saveRecordTable(db, LedgerTable::kWindowSettings,
                    options.windowSettings.value_or(data.windowSettings));
    saveListTable(db, LedgerTable::kJobList, data.JobList, 1);
    // The saved queries keep their empty first element; opening drops it.
    saveListTable(db, LedgerTable::kQueries, data.queryArray, 0);
    saveListTable(db, LedgerTable::kUnpaids, data.unpaidbills, 1);
    savePasswordRecord(db, data, options);
    // The price list changes of the postings since the last save go in with
    // the journals that hold those postings.
    applyPendingPrices(data.pendingPrices, db);
}

// The schema and the settings of a file's header that a ledger file written
// whole has: its tables' create statements (and what the engine makes for
// them) and the pragmas kept in the file.
QStringList fileShape(Database& db)
{
    QStringList shape;
    Statement rows = db.prepare(
        QStringLiteral("select type, name, tbl_name, quote(sql) from sqlite_master order by name"));
    while (rows.next())
        shape << rows.text(0) + u'\t' + rows.text(1) + u'\t' + rows.text(2) + u'\t' + rows.text(3);
    for (const char* pragma : {"encoding", "user_version", "application_id", "auto_vacuum"}) {
        Statement value = db.prepare(QStringLiteral("PRAGMA ") + QLatin1String(pragma));
        shape << QLatin1String(pragma) + u'=' + (value.next() ? value.text(0) : QString());
    }
    return shape;
}

// Whether Save As may start from a page copy of the ledger's own file: it is
// a plain file, still exactly the one that was read (so the journals' rowids
// are its rows'), under the password it was written with, and of the shape a
// file written whole has.  Anything else is written whole.
bool copiesOwnFile(LedgerData& data, const QString& targetPath, const SaveOptions& options)
{
    Database& ledger = data.ledger;
    // A connection the books were not read or written through holds no
    // rowids of theirs.
    if (!ledger.isOpen() || ledger.isSnapshot() || ledger.hasOwnLog() || options.wholeFile ||
        !ledger.notedVersion() || !options.passphrase.isEmpty() ||
        ledger.cipher() != Database::Cipher::None || data.filePassword != data.password ||
        data.Document.isEmpty() || !data.fileStamp.exists ||
        !sameFile(ledger.path(), data.Document) || sameFile(ledger.path(), targetPath))
        return false;
    const FileStamp now = FileStamp::of(ledger.path());
    if (!data.fileStamp.sameFile(now) || !data.fileStamp.sameContents(now))
        return false;
    Database fresh;
    fresh.open(QStringLiteral(":memory:"));
    createLedgerTables(fresh);
    // A new file's Employees table takes its current shape once the
    // payroll is written into it.
    if (payrollToBeSaved(data))
        resetTable(fresh, LedgerTable::kEmployees);
    return fileShape(ledger) == fileShape(fresh);
}

// Copies the database of from page for page into to, which takes its
// schema and every row with its rowid, as one consistent reading.
void copyPages(Database& from, Database& to)
{
    sqlite3_backup* backup = sqlite3_backup_init(to.handle(), "main", from.handle(), "main");
    if (!backup)
        throw DbError(QString::fromUtf8(sqlite3_errmsg(to.handle())),
                      sqlite3_extended_errcode(to.handle()));
    const int step = sqlite3_backup_step(backup, -1);
    const int finish = sqlite3_backup_finish(backup);
    if (step != SQLITE_DONE)
        throw DbError(QString::fromUtf8(sqlite3_errstr(step)), step);
    if (finish != SQLITE_OK)
        throw DbError(QString::fromUtf8(sqlite3_errmsg(to.handle())), finish);
}

// Empties, in a copy of the ledger's own file, what a file written whole
// holds no row of: the remembered descriptions, the payroll while it is not
// saved, and the reserved accounts records while they are unset.
void clearUnwrittenTables(Database& db, const LedgerData& data)
{
    QStringList tables{LedgerTable::kDescriptionary};
    if (!payrollToBeSaved(data))
        tables << LedgerTable::kPayrollPrefs << LedgerTable::kPayrollTaxes
               << LedgerTable::kEmployees << LedgerTable::kPayroll << LedgerTable::kPayrollAccounts;
    if (data.InvoiceAccts.isEmpty())
        tables << LedgerTable::kInvoiceAccounts;
    if (data.PurchaseAccts.isEmpty())
        tables << LedgerTable::kPurchaseAccounts;
    for (const QString& table : tables)
        db.exec(QStringLiteral("delete from ") + table);
}

// SQLite's result code of a file another connection holds or changed.
constexpr int kBusy = 5;

QString changedWhileOpenMessage(const QString& path)
{
    return QStringLiteral("The ledger \"%1\" was changed by someone else since it was opened, "
                          "so it was not saved.  Save it again to choose whether to replace "
                          "those changes.")
        .arg(readablePath(fsFileName(path)));
}

// Renames from to to unless to exists; false when it exists or the rename
// fails.
bool renameWithoutReplacing(const QString& from, const QString& to)
{
    const QByteArray source = toFsBytes(from);
    const QByteArray target = toFsBytes(to);
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) ==
        0)
        return true;
    // A file system that cannot rename without replacing: the name is
    // looked at first.
    if ((errno == EINVAL || errno == ENOSYS) && !fsExists(to))
        return fsRename(from, to);
    return false;
}

// What lies beside the file at path that the engine would apply to it: a
// log ("-wal").  A log of the file's own is left for the caller, who
// removes it once the books that take it in (or replace it) are in place;
// true then.  An empty one holds nothing and goes.  Any other log holds
// what another database wrote: it is set aside whole under a name of its
// own, never read into the books nor removed, and options.logSetAside told.
// Throws when it cannot be set aside, before anything is written.
bool clearLogBeside(const QString& path, const SaveOptions& options)
{
    const QString log = logBeside(path);
    if (!fsExists(log))
        return false;
    if (ownsLog(path))
        return true;
    if (QFileInfo(log).size() == 0 && fsRemove(log))
        return false;
    for (int n = 1; n <= 100; ++n) {
        const QString aside =
            log + (n == 1 ? QStringLiteral(".set-aside") : QStringLiteral(".set-aside-%1").arg(n));
        if (renameWithoutReplacing(log, aside)) {
            syncFolder(fsFolder(path));
            if (options.logSetAside)
                options.logSetAside(log, aside);
            return false;
        }
        if (!fsExists(aside))
            break;
    }
    throw DbError(QStringLiteral("The file %1 beside the ledger is a log of another database, "
                                 "and it could not be set aside, so the ledger was not saved.")
                      .arg(readablePath(log)),
                  kCantOpen);
}

} // namespace

SaveObstacle saveObstacle(LedgerData& data, const QString& path, bool saveAs)
{
    SaveObstacle obstacle;
    if (data.Document.isEmpty() || !data.ledger.isOpen() ||
        fsAbsolute(path) != fsAbsolute(data.Document))
        return obstacle;
    const QString name =
        QStringLiteral("\"") + readablePath(fsFileName(path)) + QStringLiteral("\"");
    const QString saveAsText = QStringLiteral("Save it under another name with Save As.");
    const auto refuse = [&](SaveObstacle::Kind kind, const QString& text, const QString& detail) {
        obstacle.kind = kind;
        obstacle.text = text;
        obstacle.detail = detail;
        return obstacle;
    };
    const FileStamp now = FileStamp::of(path);
    const bool stillThere = !data.fileStamp.exists || data.fileStamp.sameFile(now);
    if (!now.exists || !stillThere) {
        // The name chosen anew with Save As is written as a new file.
        if (saveAs)
            return obstacle;
        return refuse(
            SaveObstacle::Kind::Moved,
            QStringLiteral("The ledger %1 is no longer where it was opened from.").arg(name),
            QStringLiteral("It was deleted, moved or renamed, or another file took its "
                           "place, since it was opened.  ") +
                saveAsText);
    }
    // The other copy may have closed the ledger since.
    if (data.readOnly && data.fileLock.acquire(path) == FileLock::Result::Locked)
        data.readOnly = false;
    if (data.readOnly)
        return refuse(SaveObstacle::Kind::OpenElsewhere,
                      QStringLiteral("The ledger %1 is open in another copy of the program, so it "
                                     "was opened read-only.")
                          .arg(name),
                      saveAsText);
    if (!isWritableFile(path))
        return refuse(SaveObstacle::Kind::ReadOnlyFile,
                      QStringLiteral("The file %1 is read-only, so the ledger cannot be saved "
                                     "to it.")
                          .arg(name),
                      saveAsText);
    if (data.fileStamp.exists && !data.fileStamp.sameContents(now))
        return refuse(SaveObstacle::Kind::ChangedElsewhere,
                      QStringLiteral("The ledger %1 was changed by someone else since it was "
                                     "opened.")
                          .arg(name),
                      QStringLiteral("Saving replaces those changes with the books shown here.  "
                                     "Save it under another name with Save As to keep both."));
    return obstacle;
}

QString notConnectedMessage()
{
    return QStringLiteral("Not connected.");
}

QString dateToStore(const QString& cell)
{
    if (const std::optional<QDate> date = parseDate(cell))
        return isoDate(*date);
    return cell;
}

void saveJournalTable(Database& db, const JournalModel& journal)
{
    StoredDates dates;
    writeJournalTable(db, journal, dates);
}

void savePrintQueue(Database& db, const QString& table, const QString& layout,
                    const QStringList& queue)
{
    resetTable(db, table);
    const QString column = currentColumns(table).value(0);
    // The layout is the first row on every save; the queue's empty first
    // element is not stored.
    insertTexts(db, table, column, {layout}, 0);
    insertTexts(db, table, column, queue, 1);
}

void saveRecordTable(Database& db, const QString& table, const QString& record)
{
    resetTable(db, table);
    insertTexts(db, table, currentColumns(table).value(0), {record}, 0);
}

void saveAccountChart(Database& db, const ChartStore& chart)
{
    const QString table = LedgerTable::kAccountChart;
    resetTable(db, table);
    Statement insert = prepareInsert(db, table, currentColumns(table));
    for (const ChartRow& row : chart.AccountChart) {
        insert.bindText(1, row.account);
        insert.bindText(2, row.title);
        insert.bindInt(3, row.taxable ? 1 : 0);
        insert.bindDouble(4, cellAmount(row.budget));
        insert.run();
        insert.reset();
    }
}

bool payrollToBeSaved(const LedgerData& data)
{
    return !data.Personnel.PayPrefs.isEmpty() || !data.Personnel.Data.isEmpty() ||
           !data.PayJnl.isEmpty();
}

void savePayrollTables(Database& db, const LedgerData& data)
{
    StoredDates dates;
    writePayrollTables(db, data, dates);
}

namespace {

void writePayrollTables(Database& db, const LedgerData& data, StoredDates& dates, quint64 rowidsOf)
{
    if (!payrollToBeSaved(data))
        return;
    const PersonnelStore& store = data.Personnel;
    saveRecordTable(db, LedgerTable::kPayrollPrefs, store.PayPrefs);

    resetTable(db, LedgerTable::kPayrollTaxes);
    QStringList taxes = store.Taxes.mid(0, PersonnelStore::kStoredTaxElements);
    while (taxes.size() < PersonnelStore::kStoredTaxElements)
        taxes.append(QString());
    insertTexts(db, LedgerTable::kPayrollTaxes, QStringLiteral("TaxTables"), taxes, 0);

    const QString employees = LedgerTable::kEmployees;
    resetTable(db, employees);
    {
        Statement insert = prepareInsert(db, employees, currentColumns(employees));
        for (const QStringList& row : store.Data) {
            for (int i = 0; i < PersonnelStore::kEmployeeColumns; ++i)
                insert.bindText(i + 1, row.value(i));
            insert.run();
            insert.reset();
        }
    }

    // The pay entries, the largest of these tables, are written only when
    // they changed since the file (db, or the file db is a page copy of)
    // took them: a save of a few changes costs what they cost.
    const QString payroll = LedgerTable::kPayroll;
    if (!(data.PayJnl.storedThrough(rowidsOf) && hasCurrentShape(db, payroll))) {
        resetTable(db, payroll);
        // The cells are read where the rows keep them; a plain ASCII text is
        // bound from a copy of its bytes that lasts until its batch of rows
        // is written (each parameter has a buffer of its own), others as
        // their text.
        std::vector<QByteArray> bytes;
        const auto ascii = [&bytes](int parameter, QStringView cell) -> const QByteArray* {
            for (QChar c : cell)
                if (c.unicode() >= 0x80)
                    return nullptr;
            if (bytes.size() <= static_cast<size_t>(parameter))
                bytes.resize(static_cast<size_t>(parameter) + 1);
            QByteArray& buffer = bytes[static_cast<size_t>(parameter)];
            buffer.resize(cell.size());
            char* out = buffer.data();
            for (QChar c : cell)
                *out++ = static_cast<char>(c.unicode());
            return &buffer;
        };
        const PayrollRows& rows = data.PayJnl;
        insertRows(db, payroll, currentColumns(payroll), static_cast<size_t>(rows.size()),
                   [&](RowBinder& insert, size_t row, int first) {
                       const PayrollRows::Cells cells = rows.cellsOf(static_cast<qsizetype>(row));
                       for (int i = 0; i < LedgerData::kPayrollColumns; ++i) {
                           const QStringView cell = cells.value(i);
                           const int p = first + i;
                           switch (payrollValue(i)) {
                           case PayrollValue::Date: // PayEnd may be empty: then null
                               if (i != 0 && cell.isEmpty())
                                   insert.null(p);
                               else if (const QByteArray* text = ascii(p, cell))
                                   insert.keptText(p, dates(QByteArrayView(*text)));
                               else
                                   insert.text(p, dates(cell.toString()));
                               break;
                           case PayrollValue::Text:
                               if (const QByteArray* text = ascii(p, cell))
                                   insert.bufferText(p, *text);
                               else
                                   insert.text(p, cell.toString());
                               break;
                           case PayrollValue::Amount:
                               insert.real(p, cellAmount(cell));
                           }
                       }
                   });
    }

    resetTable(db, LedgerTable::kPayrollAccounts);
    insertTexts(db, LedgerTable::kPayrollAccounts, QStringLiteral("AccountString"),
                {data.PayExpAccts, data.PayAccruals}, 0);
}

} // namespace

void saveListTable(Database& db, const QString& table, const QStringList& list, int firstIndex)
{
    resetTable(db, table);
    const QStringList columns = currentColumns(table);
    if (columns.size() == 1) {
        insertTexts(db, table, columns.first(), list, firstIndex);
        return;
    }
    // Two columns: the text before the first TAB and the text after it, up
    // to a second TAB.
    Statement insert = prepareInsert(db, table, columns);
    for (qsizetype i = firstIndex; i < list.size(); ++i) {
        insert.bindText(1, field(list.at(i), 1, kTab));
        insert.bindText(2, field(list.at(i), 2, kTab));
        insert.run();
        insert.reset();
    }
}

void savePasswordRecord(Database& db, const LedgerData& data, const SaveOptions& options)
{
    requirePasswordRecord(data, options);
    const QString record =
        data.password.isEmpty() ? QString() : options.passwordRecord(data.password);
    saveRecordTable(db, LedgerTable::kSecurity, record);
}

void saveLedgerTables(Database& db, const LedgerData& data, const SaveOptions& options)
{
    requirePasswordRecord(data, options);
    Transaction transaction(db);
    writeTables(db, data, options);
    transaction.commit();
}

void saveLedger(LedgerData& data, const QString& path, const SaveOptions& options)
{
    requirePasswordRecord(data, options);
    const QString targetPath = fsAbsolute(path);
    // The database cannot make its journal beside a file whose name or path
    // is too long; the save is refused before anything is written.
    if (!fitsWorkingFiles(targetPath))
        throw DbError(tooLongNameMessage(targetPath), kCantOpen);
    // Every save makes a working file beside its target (a journal, or the
    // new file under a temporary name): a folder that cannot be written is
    // named as the reason, before anything is written.
    const QString folderPath = fsFolder(targetPath);
    if (fsIsFolder(folderPath) && ::access(toFsBytes(folderPath).constData(), W_OK | X_OK) != 0)
        throw DbError(QStringLiteral("The folder %1 cannot be written, so the ledger cannot be "
                                     "saved there.")
                          .arg(readablePath(folderPath)),
                      kCantOpen);

    // The connection writes the file it read; a file put in its place since
    // (or one read from a private copy) is written whole like any other.
    const bool ownFile =
        data.ledger.isOpen() && sameFile(data.ledger.path(), targetPath) &&
        (!data.fileStamp.exists || data.fileStamp.sameFile(FileStamp::of(targetPath)));
    // A connection that only reads (a ledger opened read-only, or from a
    // private copy) cannot write in place: its ledger is written whole.
    const bool inPlace = ownFile && !data.ledger.isSnapshot() &&
                         data.ledger.mode() != Database::Mode::ReadOnly && !options.wholeFile;
    if (inPlace && data.filePassword == data.password) {
        // A protected ledger (and so the journal the save makes beside it,
        // which takes the file's permissions) is its owner's alone.
        if (!options.passphrase.isEmpty())
            fsSetPermissions(targetPath, ownerOnly(fsPermissions(targetPath)));
        // A log beside the file would be taken in by the connection at its
        // next read and written into after: it goes first.
        clearLogBeside(targetPath, options);
        // The ledger's own file gets only what changed of its journals,
        // while no one else has written the file since the books were read
        // or saved (the engine's mark of the file's content tells, without
        // reading a record).  Someone else's changes are never written over
        // here: the user is asked first, and a save after a yes is written
        // whole.
        std::vector<JournalWrite> writes;
        qint64 version = 0;
        {
            Transaction transaction(data.ledger);
            version = data.ledger.dataVersion();
            const std::optional<qint64> noted = data.ledger.notedVersion();
            if (noted && *noted != version)
                throw DbError(changedWhileOpenMessage(targetPath), kBusy);
            writeTables(data.ledger, data, options, noted ? data.ledger.serial() : 0, &writes);
            transaction.commit();
        }
        data.ledger.noteVersion(version);
        noteJournalWrites(BooksKey(), data, writes);
        data.pendingPrices.clear();
        data.Document = targetPath;
        data.fileStamp = FileStamp::of(targetPath);
        data.setContentsChanged(false);
        return;
    }
    // The ledger's own file under a new password: it is written anew below,
    // so that its key and its password record change in this one save.

    // Another file is replaced only when it is a ledger database that opens
    // with the ledger's key; anything else is refused untouched.
    std::optional<QFile::Permissions> keptPermissions;
    if (ownFile) {
        keptPermissions = fsPermissions(targetPath);
    } else if (fsExists(targetPath)) {
        bool ledger = false;
        try {
            Database probe;
            probe.open(targetPath, Database::Mode::ReadWrite, options.passphrase);
            ledger = holdsLedgerTables(probe.tables());
        } catch (const DbError& error) {
            throw DbError(notConnectedMessage(), error.code());
        }
        if (!ledger)
            throw DbError(QStringLiteral("The file %1 is a database of another program, not a "
                                         "ledger.  It was not replaced.")
                              .arg(readablePath(targetPath)),
                          kCantOpen);
        keptPermissions = fsPermissions(targetPath);
    }

    // The file is written whole under a temporary name beside the target and
    // renamed into place, so that the target never holds half a ledger nor a
    // mix of two: a replaced ledger keeps nothing of its own, and the file
    // carries the open ledger's price list.
    if (!fsIsFolder(folderPath))
        throw DbError(QStringLiteral("The folder %1 does not exist.").arg(readablePath(folderPath)),
                      kCantOpen);
    std::vector<JournalWrite> writes;
    // The temporary file is noted as this program's own before it is made,
    // so that what a save cut short leaves is told from a user's file of the
    // same shape; the note goes after the file (renamed or removed), the
    // mark being made before it.
    SaveRecordMark mark;
    FsTemporaryFile temporary(targetPath + u'.');
    if (!temporary.open(mark))
        throw DbError(temporary.errorString(), kCantOpen);
    try {
        Database db;
        // The new file takes the target's place only once it is complete and
        // on the disk (the commit waits for it): a failed write throws the
        // file away.  It keeps the engine's rollback journal all the same,
        // as the connection's defensive mode refuses to turn it off.
        const auto openTemporary = [&] {
            db.open(temporary.fileName(), Database::Mode::ReadWrite, options.passphrase);
        };
        openTemporary();
        // Save As of a ledger whose own file is still as it was read starts
        // from a copy of that file and writes into it what changed, as Save
        // does; the copy keeps the rowids the journals know.
        bool copied = false;
        if (copiesOwnFile(data, targetPath, options)) {
            copyPages(data.ledger, db);
            // The copy is of the books read only while no one else has
            // written the file since (which the engine's mark tells, for
            // the copy made before it is read).
            const FileStamp now = FileStamp::of(data.ledger.path());
            const std::optional<qint64> noted = data.ledger.notedVersion();
            copied = data.fileStamp.sameFile(now) && data.fileStamp.sameContents(now) && noted &&
                     *noted == data.ledger.dataVersion();
            if (!copied) {
                // Written by someone else meanwhile: the copy is not the
                // books that were read, and the file is written whole.
                db.close();
                if (::truncate(toFsBytes(temporary.fileName()).constData(), 0) != 0)
                    throw DbError(QStringLiteral("The ledger could not be written to %1.")
                                      .arg(readablePath(targetPath)),
                                  kCantOpen);
                openTemporary();
            }
        }
        Transaction transaction(db);
        if (copied) {
            clearUnwrittenTables(db, data);
            writeTables(db, data, options, data.ledger.serial(), &writes);
        } else {
            createLedgerTables(db);
            copyPriceList(data.ledger, db);
            writeTables(db, data, options, 0, &writes);
        }
        transaction.commit();
    } catch (const DbError&) {
        // A failed write (a full disk, a folder no longer writable) leaves
        // nothing behind: the temporary file goes with the temporary object,
        // and the journal the database may have left beside it goes here.
        fsRemove(temporary.fileName() + QStringLiteral("-journal"));
        throw;
    }
    // A replaced file keeps its permissions, a new one gets those any new
    // file of the user gets; a protected ledger is its owner's alone, so that
    // no one else can copy it to guess at its password.  (The temporary file
    // is its owner's alone from its making.)
    QFile::Permissions permissions = keptPermissions.value_or(newFilePermissions());
    if (!options.passphrase.isEmpty())
        permissions = ownerOnly(permissions);
    fsSetPermissions(temporary.fileName(), permissions);
    if (options.beforeRename)
        options.beforeRename(temporary.fileName());
    // The ledger's own file, still as it was read (its log included) unless
    // the user chose to replace what someone else wrote into it: written
    // meanwhile, it is not written over.
    if (ownFile && !options.wholeFile && data.fileStamp.exists &&
        !data.fileStamp.sameContents(FileStamp::of(targetPath)))
        throw DbError(changedWhileOpenMessage(targetPath), kBusy);
    // The engine applies any log it finds beside a file: none may be left
    // beside the books written.  The log of the file replaced (the one the
    // open ledger was read with, or one the user chose to replace) is in the
    // books or given up; it goes once they are in place, so that a save cut
    // short leaves the old books whole.  Any other is set aside first.
    const bool replacesLog = clearLogBeside(targetPath, options);
    if (!fsRename(temporary.fileName(), targetPath))
        throw DbError(
            QStringLiteral("The ledger could not be written to %1.").arg(readablePath(targetPath)),
            kCantOpen);
    temporary.setAutoRemove(false);
    if (replacesLog) {
        fsRemove(logBeside(targetPath));
        fsRemove(targetPath + QStringLiteral("-shm"));
    }
    syncFolder(folderPath);

    Database db;
    db.open(targetPath, Database::Mode::ReadWrite, options.passphrase);
    db.noteVersion(db.dataVersion());
    data.ledger = std::move(db);
    data.pendingPrices.clear();
    data.Document = targetPath;
    data.filePassword = data.password;
    data.fileStamp = FileStamp::of(targetPath);
    noteJournalWrites(BooksKey(), data, writes);
    data.setContentsChanged(false);
}

void makeNewLedger(LedgerData& data)
{
    // The journal models stay the same objects, so that the lists that show
    // them keep working; everything else starts as a fresh ledger.  They are
    // emptied while the ledger still holds them, since views told of the
    // emptying read the ledger's journals at once.
    for (JournalKind kind : kJournalKinds)
        data.journal(kind).clear(BooksKey());
    data.startAfresh();
    data.accountArraySize = 1;
    data.currentJournal = QStringLiteral("Cash");
    data.chartReplaced();
}

} // namespace vostan
