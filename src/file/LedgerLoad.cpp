#include "file/LedgerLoad.h"

#include "core/Dates.h"
#include "core/Numbers.h"
#include "core/Text.h"
#include "file/LedgerSchema.h"

#include <algorithm>
#include <cmath>
#include <thread>
#include <vector>

namespace vostan {

namespace {

const QString kAmountMask = QStringLiteral("###########0.00;-###########0.00");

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

double realAt(const Statement& row, int position)
{
    return position < 0 ? 0.0 : row.real(position);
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
        texts = {shortDate(*date), secondsText(*date)};
    return *m_cache.insert(stored, texts);
}

QString loadedAmountText(double value)
{
    // Below half a cent the amount shows as zero, and zero stays empty.
    if (std::fabs(value) < 0.005)
        return QString();
    return formatMask(value, kAmountMask);
}

JournalRow journalRowFromRecord(JournalKind kind, const StoredJournalRecord& record,
                                LoadedDates* dates)
{
    LoadedDates ownDates;
    const std::pair<QString, QString>& date = (dates ? *dates : ownDates)(record.transDate);
    QStringList cells(listColumnCount(kind));
    cells[Col::Date] = date.first;
    cells[Col::Description] = record.description;
    cells[Col::Ref] = record.ref;
    cells[Col::Acct] = record.acct;
    cells[Col::Debit] = loadedAmountText(record.debit);
    cells[Col::Credit] = loadedAmountText(record.credit);
    cells[Col::Jnl] = record.jnl;
    cells[Col::Title] = record.title;
    cells[Col::Seconds] = date.second;
    const QString taxable = numberText(record.taxableSales);
    if (taxable != u"0")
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
    return JournalRow(cells, record.clr);
}

qint64 openingRowCount(Database& db)
{
    qint64 total = 0;
    for (const char* table :
         {"Cash", "Sales", "General", "Purchases", "Retail", "Folios", "Payroll"}) {
        const QString name = QLatin1String(table);
        if (!db.hasTable(name))
            continue;
        Statement count = db.prepare(QStringLiteral("select count(*) from ") + name);
        if (count.next())
            total += count.integer(0);
    }
    return total;
}

void loadJournalTable(Database& db, JournalModel& journal, qint64& rowsLoaded,
                      const LoadProgress& progress)
{
    const QString table = journal.name();
    if (!db.hasTable(table))
        return;
    const QList<int> at = positionsByName(db, table, currentColumns(table));
    const bool sales = journal.kind() == JournalKind::Sales;
    // Positions in the current column order of the table.
    enum { Date, Description, Ref, Acct, Debit, Credit, Clr, Jnl, Title, Taxable, Job };
    const int folioDate = sales ? at[11] : -1;
    const int street = at[sales ? 12 : 11];
    const int city = at[sales ? 13 : 12];

    // Reading is bound to the one connection, but turning records into list
    // rows (dates, amounts) is independent per record: records are read in
    // blocks and each block is converted on several threads at once.
    const unsigned workers = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    std::vector<LoadedDates> dates(workers);
    std::vector<JournalRow> rows;
    std::vector<StoredJournalRecord> block;
    block.reserve(kLoadBlock);
    const auto convertBlock = [&] {
        const size_t first = rows.size();
        rows.resize(first + block.size());
        const auto convertRange = [&](unsigned worker, size_t from, size_t to) {
            for (size_t i = from; i < to; ++i)
                rows[first + i] = journalRowFromRecord(journal.kind(), block[i], &dates[worker]);
        };
        if (block.size() < 2 * kMinimumPerWorker || workers == 1) {
            convertRange(0, 0, block.size());
        } else {
            const size_t share = (block.size() + workers - 1) / workers;
            std::vector<std::thread> threads;
            for (unsigned w = 1; w < workers && w * share < block.size(); ++w)
                threads.emplace_back(convertRange, w, w * share,
                                     std::min(block.size(), (w + 1) * share));
            convertRange(0, 0, std::min(block.size(), share));
            for (std::thread& t : threads)
                t.join();
        }
        block.clear();
    };

    Statement records = selectAll(db, table);
    while (records.next()) {
        StoredJournalRecord& record = block.emplace_back();
        record.transDate = textAt(records, at[Date]);
        record.description = textAt(records, at[Description]);
        record.ref = textAt(records, at[Ref]);
        record.acct = textAt(records, at[Acct]);
        record.debit = realAt(records, at[Debit]);
        record.credit = realAt(records, at[Credit]);
        record.clr = at[Clr] >= 0 && records.boolean(at[Clr]);
        record.jnl = textAt(records, at[Jnl]);
        record.title = textAt(records, at[Title]);
        if (at[Taxable] >= 0)
            record.taxableSales = records.value(at[Taxable]);
        record.jobNumber = textAt(records, at[Job]);
        record.folioDate = textAt(records, folioDate);
        record.street = textAt(records, street);
        record.city = textAt(records, city);
        ++rowsLoaded;
        if (progress)
            progress(rowsLoaded);
        if (block.size() == kLoadBlock)
            convertBlock();
    }
    convertBlock();
    journal.resetRows(std::move(rows));
}

void loadBusinessRecords(Database& db, LedgerData& data)
{
    if (db.hasTable(QStringLiteral("Entity")))
        data.entityData = firstRecord(db, QStringLiteral("Entity"));
    if (db.hasTable(QStringLiteral("EntityLogo")))
        data.LogoFile = firstRecord(db, QStringLiteral("EntityLogo"));

    const QString chart = QStringLiteral("AccountChart");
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
        data.Chart.AccountChart.append(row);
    }
}

void loadPayrollStore(Database& db, PersonnelStore& store)
{
    if (db.hasTable(QStringLiteral("PayrollPrefs")))
        store.PayPrefs = firstRecord(db, QStringLiteral("PayrollPrefs"));

    if (db.hasTable(QStringLiteral("PayrollTaxes"))) {
        Statement records = selectAll(db, QStringLiteral("PayrollTaxes"));
        // Rows past the last element have no place in the tables; ignored.
        for (int k = 0; k < PersonnelStore::kTaxElements && records.next(); ++k)
            store.Taxes[k] = widenedTaxElement(records.text(0));
    }

    const QString employees = QStringLiteral("Employees");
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

void loadPayrollJournal(Database& db, QList<QStringList>& payJnl, qint64& rowsLoaded,
                        const LoadProgress& progress)
{
    const QString payroll = QStringLiteral("Payroll");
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
            switch (i) {
            case 0:
            case 12:
                row[i] = dates(records.text(position)).first;
                break;
            case 1:
            case 2:
            case 3:
            case 20:
            case 22:
            case 25:
                row[i] = records.text(position);
                break;
            default:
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
    auto present = [&db](const char* table) { return db.hasTable(QLatin1String(table)); };

    if (present("PayrollAccounts")) {
        Statement records = selectAll(db, QStringLiteral("PayrollAccounts"));
        if (records.next()) {
            data.PayExpAccts = records.text(0);
            if (records.next())
                data.PayAccruals = records.text(0);
        }
    }

    if (present("InvoiceAccounts")) {
        data.InvoiceAccts = firstRecord(db, QStringLiteral("InvoiceAccounts"));
        // A ledger without its own rates gets one from the invoice accounts.
        const QString name = sameText(field(data.InvoiceAccts, 8, kTab), u"VATon")
                                 ? QStringLiteral("VAT Tax")
                                 : QStringLiteral("Sales Tax");
        data.SalesTaxRates.append(name + u'-' + field(data.InvoiceAccts, 7, kTab));
    }

    if (present("PurchaseAccounts"))
        data.PurchaseAccts = firstRecord(db, QStringLiteral("PurchaseAccounts"));

    if (present("SalesTaxes")) {
        data.SalesTaxRates.clear();
        Statement records = selectAll(db, QStringLiteral("SalesTaxes"));
        while (records.next())
            data.SalesTaxRates.append(records.text(0));
    }

    const bool hasWindowSettings = present("WindowSettings");
    if (hasWindowSettings)
        data.windowSettings = firstRecord(db, QStringLiteral("WindowSettings"));

    if (present("JobList")) {
        Statement records = selectAll(db, QStringLiteral("JobList"));
        while (records.next())
            data.JobList.append(records.text(0));
    }

    if (present("Queries")) {
        const QList<int> at =
            positionsByName(db, QStringLiteral("Queries"), currentColumns(u"Queries"));
        Statement records = selectAll(db, QStringLiteral("Queries"));
        while (records.next())
            data.queryArray.append(textAt(records, at[0]) + kTab + textAt(records, at[1]));
        // The empty first element a save stores is dropped again here.
        dropLeadingEmpty(data.queryArray,
                         [](const QString& entry) { return field(entry, 1, kTab).isEmpty(); });
    }

    if (present("Unpaids")) {
        Statement records = selectAll(db, QStringLiteral("Unpaids"));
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
    loadQueue(QStringLiteral("ChecksToPrint"), data.checkLayout, data.checkList);
    loadQueue(QStringLiteral("PayrollToPrint"), data.paycheckLayout, data.paycheckList);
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
    for (auto& journal : data.journals)
        journal->clear();
    data.PayJnl.clear();
    data.Chart = ChartStore();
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

    LoadResult result;
    for (JournalKind kind : {JournalKind::Cash, JournalKind::Sales, JournalKind::Purchases,
                             JournalKind::Retail, JournalKind::Folios, JournalKind::General})
        loadJournalTable(db, data.journal(kind), result.rowsLoaded, progress);
    loadBusinessRecords(db, data);
    loadPayrollStore(db, data.Personnel);
    loadPayrollJournal(db, data.PayJnl, result.rowsLoaded, progress);
    result.windowSettingsMissing = !loadSettingsRecords(db, data);

    // The remembered descriptions start empty; posting and importing add
    // to them while the ledger is open.
    data.descriptionArray.clear();
    data.selectedYear = reportYear(data);
    data.currentJournal = QStringLiteral("Cash");
    return result;
}

} // namespace vostan
