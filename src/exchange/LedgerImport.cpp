#include "exchange/LedgerImport.h"

#include "books/LedgerTransaction.h"
#include "core/Database.h"
#include "core/Dates.h"
#include "file/LedgerLoad.h"
#include "file/LedgerSchema.h"
#include "file/LedgerTables.h"

#include <QFile>
#include <QHash>

#include <sys/stat.h>

namespace vostan {

namespace {

QString cannotImport()
{
    return QStringLiteral("Vostan cannot import this file.");
}

// A value as a message shows it: its beginning when it is long.
QString shown(const QString& text)
{
    return text.size() > 24 ? text.first(23) + QChar(0x2026) : text;
}

// The first stored amount of a table that is not one: SQLite keeps a text
// that does not read as a number as text even in a double column, and
// reading it as a number would give 0 or its leading digits; a number of
// fourteen digits or more before the decimal mark (an infinity among them)
// has no cents a double keeps, and no typed amount reaches it.  An empty or
// blank text stands for an empty amount, as the program reads one.
QString amountProblem(Database& db, const QString& table, const QStringList& columns)
{
    const QStringList present = db.columnNames(table);
    QStringList kept;
    QStringList faults;
    for (const QString& column : columns) {
        if (columnPositions(present, {column}).front() < 0)
            continue;
        kept << column;
        // 1: not a number; 2: beyond the amounts the books hold.
        faults << QStringLiteral("CASE WHEN typeof(%1)='blob' OR (typeof(%1)='text' AND "
                                 "trim(%1)<>'') THEN 1 WHEN typeof(%1) IN ('real','integer') "
                                 "AND abs(%1)>=1e13 THEN 2 ELSE 0 END")
                      .arg(column);
    }
    if (kept.isEmpty())
        return {};
    QStringList anyFault;
    for (const QString& fault : faults)
        anyFault << fault + QStringLiteral("<>0");
    // Table and column names come from the program's own schema.
    Statement found = db.prepare(
        QStringLiteral("SELECT rowid, %1, %2 FROM %3 WHERE %4 ORDER BY rowid LIMIT 1")
            .arg(faults.join(u','), kept.join(u','), table, anyFault.join(QStringLiteral(" OR "))));
    if (!found.next())
        return {};
    const qint64 rowid = found.integer(0);
    int column = 0;
    while (column + 1 < kept.size() && found.integer(1 + column) == 0)
        ++column;
    const bool tooLarge = found.integer(1 + column) == 2;
    const QString value = shown(found.text(1 + kept.size() + column));
    Statement position =
        db.prepare(QStringLiteral("SELECT count(*) FROM %1 WHERE rowid <= ?1").arg(table));
    position.bindInt(1, rowid);
    position.next();
    return (tooLarge ? QStringLiteral("%1, row %2: the %3 \"%4\" is larger than any amount "
                                      "the books hold.")
                     : QStringLiteral("%1, row %2: the %3 \"%4\" is not a number."))
        .arg(table)
        .arg(position.integer(0))
        .arg(kept[column], value);
}

// The first of a table's leading columns, the ones every ledger's table of
// that name has and the import reads, that the table lacks: its values would
// arrive empty.
QString missingColumnProblem(Database& db, const QString& table, int leadingColumns)
{
    const QStringList wanted = currentColumns(table).first(leadingColumns);
    const QList<int> at = columnPositions(db.columnNames(table), wanted);
    for (qsizetype i = 0; i < at.size(); ++i) {
        if (at[i] < 0)
            return QStringLiteral("The ledger's %1 table has no %2 column.").arg(table, wanted[i]);
    }
    return {};
}

QString journalDateProblem(const JournalModel& journal)
{
    for (size_t i = 0; i < journal.rows().size(); ++i) {
        const JournalRow& row = journal.rows()[i];
        if (row.cell(Col::Seconds).isEmpty())
            return QStringLiteral("%1, row %2: the date \"%3\" does not read as a date.")
                .arg(journal.name())
                .arg(i + 1)
                .arg(shown(row.cell(Col::Date)));
    }
    return {};
}

QString payrollDateProblem(const PayrollRows& payJnl)
{
    QHash<QString, bool> reads;
    const auto dateReads = [&reads](const QString& text) {
        const auto found = reads.constFind(text);
        if (found != reads.constEnd())
            return *found;
        return *reads.insert(text, parseDate(text).has_value());
    };
    const QStringList columns = currentColumns(LedgerTable::kPayroll);
    for (qsizetype i = 0; i < payJnl.size(); ++i) {
        for (int column : {0, 12}) {
            const QString text = payJnl.cell(i, column);
            // A pay entry always has its date; the period end may be left out.
            if ((column == 0 || !text.isEmpty()) && !dateReads(text))
                return QStringLiteral("Payroll, row %1: the %2 \"%3\" does not read as a date.")
                    .arg(i + 1)
                    .arg(columns.value(column), shown(text));
        }
    }
    return {};
}

} // namespace

const QStringList& importedLedgerTables()
{
    static const QStringList tables = [] {
        QStringList names;
        for (JournalKind kind : {JournalKind::Cash, JournalKind::Sales, JournalKind::Purchases,
                                 JournalKind::Retail, JournalKind::General, JournalKind::Folios})
            names << LedgerTable::journal(kind);
        names << LedgerTable::kEmployees << LedgerTable::kPayroll << LedgerTable::kJobList
              << LedgerTable::kUnpaids;
        return names;
    }();
    return tables;
}

LedgerImport readLedgerImport(Database& db)
{
    LedgerImport result;
    const QStringList tables = db.tables();
    if (!holdsLedgerTables(tables)) {
        result.error = QStringLiteral("This database is not a Vostan ledger.");
        return result;
    }
    QStringList missing;
    for (const QString& table : importedLedgerTables())
        if (!db.hasTable(table))
            missing << table;
    if (!missing.isEmpty()) {
        result.error = missing.size() == 1
                           ? QStringLiteral("The ledger has no %1 table.").arg(missing.front())
                           : QStringLiteral("The ledger has no %1 tables.")
                                 .arg(missing.join(QStringLiteral(", ")));
        return result;
    }
    // Every journal has its columns up to TaxableSales, the payroll journal
    // its first twenty, the employees their first eleven.
    std::vector<std::pair<QString, int>> leading;
    for (JournalKind kind : kJournalKinds)
        leading.emplace_back(LedgerTable::journal(kind), 10);
    leading.emplace_back(LedgerTable::kPayroll, 20);
    leading.emplace_back(LedgerTable::kEmployees, 11);
    for (const auto& [table, count] : leading) {
        result.error = missingColumnProblem(db, table, count);
        if (!result.error.isEmpty())
            return result;
    }
    for (JournalKind kind : kJournalKinds) {
        result.error = amountProblem(
            db, LedgerTable::journal(kind),
            {QStringLiteral("Debit"), QStringLiteral("Credit"), QStringLiteral("TaxableSales")});
        if (!result.error.isEmpty())
            return result;
    }
    QStringList payrollAmounts;
    const QStringList payrollColumns = currentColumns(LedgerTable::kPayroll);
    for (int column = 0; column < payrollColumns.size(); ++column)
        if (payrollValue(column) == PayrollValue::Amount)
            payrollAmounts << payrollColumns[column];
    result.error = amountProblem(db, LedgerTable::kPayroll, payrollAmounts);
    if (!result.error.isEmpty())
        return result;

    auto source = std::make_unique<LedgerData>();
    loadLedger(db, *source);
    for (JournalKind kind : kJournalKinds) {
        result.error = journalDateProblem(source->journal(kind));
        if (!result.error.isEmpty())
            return result;
    }
    result.error = payrollDateProblem(source->PayJnl);
    if (!result.error.isEmpty())
        return result;
    // An import that would add nothing says so rather than passing for one
    // that did.
    bool empty = source->Personnel.Data.isEmpty() && source->PayJnl.isEmpty() &&
                 source->JobList.size() <= 1 && source->unpaidbills.size() <= 1;
    for (JournalKind kind : kJournalKinds)
        empty = empty && source->journal(kind).rowCount() == 0;
    if (empty) {
        result.error = QStringLiteral("The ledger holds no rows to import.");
        return result;
    }
    result.source = std::move(source);
    return result;
}

LedgerImport readLedgerFile(const QString& path)
{
    LedgerImport result;
    try {
        Database db;
        // Another ledger is only read: no key, no writing, no extensions.
        db.open(path, Database::Mode::ReadOnly);
        db.tables(); // a file that is no database (or an encrypted one) fails here
        // Nothing of a ledger whose schema holds what a ledger never holds is
        // read (a database of another program is refused as such below).
        const QString fault = holdsLedgerTables(db.tables()) ? ledgerSchemaFault(db) : QString();
        if (!fault.isEmpty()) {
            result.error = ledgerSchemaRefusal(fault);
            return result;
        }
        result = readLedgerImport(db);
        db.close();
    } catch (const DbError&) {
        result.source.reset();
        result.error = cannotImport();
    }
    return result;
}

bool isSameFile(const QString& a, const QString& b)
{
    if (a.isEmpty() || b.isEmpty())
        return false;
    struct stat first {};
    struct stat second {};
    if (::stat(QFile::encodeName(a).constData(), &first) != 0 ||
        ::stat(QFile::encodeName(b).constData(), &second) != 0)
        return false;
    return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

void appendLedgerImport(const LedgerData& source, LedgerData& target)
{
    LedgerTransaction books(target);
    for (JournalKind kind : kJournalKinds) {
        const std::vector<JournalRow>& rows = source.journal(kind).rows();
        books.appendRows(kind, std::vector<JournalRow>(rows.begin(), rows.end()));
    }
    books.appendPayRows(source.PayJnl);
    // The employees, jobs and bills come with the rows, in the same change.
    books.editRecord(&LedgerData::Personnel,
                     [&source](PersonnelStore& store) { store.Data += source.Personnel.Data; });
    books.editRecord(&LedgerData::JobList,
                     [&source](QStringList& jobs) { jobs += source.JobList.mid(1); });
    books.editRecord(&LedgerData::unpaidbills,
                     [&source](QStringList& bills) { bills += source.unpaidbills.mid(1); });
    books.commit();
    // A completed import is a change of the ledger, even one of no rows.
    target.markChanged();
}

} // namespace vostan
