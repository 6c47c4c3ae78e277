// Writes the stored sample ledgers of this folder, with the program's own
// writers: one file for each shape of ledger file the open reads.  The
// files are kept in the repository; this tool makes them again when a
// shape is added:
//   cmake --build build --target write_sample_ledgers
//   build/tests/write_sample_ledgers tests/file/samples
// The protected sample was first written by SQLCipher 3.4.1, the engine of
// the program's earlier builds, so that the files of those builds are known
// to open; write it again only when that is no longer wanted.
#include "accounts/StarterChart.h"
#include "core/Numbers.h"
#include "core/Text.h"
#include "file/LedgerFixture.h"
#include "file/LedgerSave.h"
#include "file/LedgerSchema.h"
#include "file/LedgerSecurity.h"
#include "file/TextLedgerConversion.h"
#include "file/TextLedgerWriter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <cstdio>
#include <ctime>
#include <functional>

using namespace vostan;

namespace {

const char* const kSamplePassword = "Sample ledger 4.7";

// A ledger with something in every journal and every record.
LedgerData everyRecord()
{
    LedgerData data;
    test::fillLedger(data);
    test::addRow(data, JournalKind::General,
                 {"3/1/25", "Payroll for March", "PR3", "701", "2400.00", "", "Payroll", "Wages"});
    test::addRow(data, JournalKind::General,
                 {"3/1/25", "Payroll for March", "PR3", "101", "", "2400.00", "Payroll", "Bank"});
    test::addRow(
        data, JournalKind::Purchases,
        {"3/2/25", "Ink-2-14", "P2", "510", "28.00", "", "Purchases", "Supplies", "", "28", "J-1"});
    return data;
}

// Adds a row to each table a save does not write from memory.
void addStoredOnlyRows(Database& db)
{
    Statement price =
        prepareInsert(db, LedgerTable::kPriceList, currentColumns(LedgerTable::kPriceList));
    price.bindAll({"Paper", "2.5", "2.5", "0", "10", "401", "510"});
    price.run();
    Statement description = prepareInsert(db, LedgerTable::kDescriptionary,
                                          currentColumns(LedgerTable::kDescriptionary));
    description.bindAll({"Acme Rent", "601"});
    description.run();
}

void writePassword(const QString& path, const QString& password)
{
    QFile::remove(path + QStringLiteral(".password"));
    if (password.isEmpty())
        return;
    QFile file(path + QStringLiteral(".password"));
    if (!file.open(QIODevice::WriteOnly))
        throw DbError(file.errorString(), 14);
    file.write(password.toUtf8() + '\n');
}

// Saved by Save As, as any ledger is.
void writeSaved(const QString& path, LedgerData data, const QString& password)
{
    QFile::remove(path);
    data.password = password;
    SaveOptions options;
    options.passwordRecord = [](const QString& text) { return passwordRecord(text); };
    options.passphrase = ledgerPassphrase(password);
    saveLedger(data, path, options);
    addStoredOnlyRows(data.ledger);
    data.ledger.close();
    writePassword(path, password);
}

// The list column of each journal table column (Clr is the row's mark).
int listColumnOf(int tableColumn)
{
    return tableColumn == 7 || tableColumn == 8 ? tableColumn - 1 : tableColumn;
}

// A file of the shape a new ledger file starts with, changed by shape(db),
// holding the records of everyRecord() in whatever columns its tables have.
void writeShaped(const QString& path, const std::function<void(Database&)>& shape)
{
    QFile::remove(path);
    Database db;
    db.open(path);
    createLedgerTables(db);
    shape(db);
    const LedgerData data = everyRecord();
    Transaction transaction(db);
    for (JournalKind kind : kJournalKinds) {
        const QString table = LedgerTable::journal(kind);
        const QStringList present = db.columnNames(table);
        const QStringList wanted = currentColumns(table);
        const QList<int> at = columnPositions(wanted, present);
        for (const JournalRow& row : data.journal(kind).rows()) {
            QStringList columns;
            QVariantList values;
            for (qsizetype i = 0; i < present.size(); ++i) {
                const int w = at[i];
                if (w < 0)
                    continue;
                columns.append(present[i]);
                const QString& name = wanted[w];
                const QString cell = row.cell(listColumnOf(w));
                if (sameText(name, u"Clr"))
                    values.append(row.mark() ? 1 : 0);
                else if (sameText(name, u"TransDate"))
                    values.append(dateToStore(cell));
                else if (sameText(name, u"Debit") || sameText(name, u"Credit") ||
                         sameText(name, u"TaxableSales"))
                    values.append(readAmount(cell));
                else
                    values.append(cell);
            }
            Statement insert = prepareInsert(db, table, columns);
            insert.bindAll(values);
            insert.run();
        }
    }
    const QStringList employeeColumns = db.columnNames(LedgerTable::kEmployees);
    for (const QStringList& employee : data.Personnel.Data) {
        Statement insert = prepareInsert(db, LedgerTable::kEmployees, employeeColumns);
        for (qsizetype i = 0; i < employeeColumns.size(); ++i)
            insert.bindText(static_cast<int>(i + 1), employee.value(i));
        insert.run();
    }
    const QStringList payrollColumns = db.columnNames(LedgerTable::kPayroll);
    for (const QStringList& pay : data.PayJnl) {
        Statement insert = prepareInsert(db, LedgerTable::kPayroll, payrollColumns);
        for (int i = 0; i < payrollColumns.size(); ++i) {
            const QString cell = pay.value(i);
            if (payrollValue(i) == PayrollValue::Amount)
                insert.bindDouble(i + 1, readAmount(cell));
            else if (payrollValue(i) == PayrollValue::Date)
                insert.bindText(i + 1, dateToStore(cell));
            else
                insert.bindText(i + 1, cell);
        }
        insert.run();
    }
    saveAccountChart(db, data.Chart);
    saveRecordTable(db, LedgerTable::kEntity, data.entityData);
    saveRecordTable(db, LedgerTable::kEntityLogo, data.LogoFile);
    saveRecordTable(db, LedgerTable::kPayrollPrefs, data.Personnel.PayPrefs);
    saveRecordTable(db, LedgerTable::kInvoiceAccounts, data.InvoiceAccts);
    saveListTable(db, LedgerTable::kJobList, data.JobList, 1);
    saveListTable(db, LedgerTable::kUnpaids, data.unpaidbills, 1);
    saveListTable(db, LedgerTable::kQueries, data.queryArray, 0);
    addStoredOnlyRows(db);
    transaction.commit();
}

void writeSamples(const QDir& folder)
{
    auto at = [&folder](const char* name) { return folder.filePath(QLatin1String(name)); };

    // The current shape, every journal and record kind; and the same books
    // protected by a password.
    writeSaved(at("every-record.ldg"), everyRecord(), QString());
    writeSaved(at("protected.ldg"), everyRecord(), QLatin1String(kSamplePassword));

    // A file of the chart builder: Employees of eleven columns, Payroll of
    // twenty, without SalesTaxes and the print queues.
    writeShaped(at("builder-employees11-payroll20.ldg"), [](Database& db) {
        for (const QString& table :
             {LedgerTable::kEmployees, LedgerTable::kPayroll, LedgerTable::kSalesTaxes,
              LedgerTable::kChecksToPrint, LedgerTable::kPayrollToPrint})
            db.exec(QStringLiteral("drop table ") + table);
        for (const QString& statement : builtLedgerStatements())
            if (statement.contains(QStringLiteral(" Employees ")) ||
                statement.contains(QStringLiteral(" Payroll(")))
                db.exec(statement);
    });
    // A new file's twelve-column Employees, and the thirteen columns of a
    // file converted by older programs.
    writeShaped(at("employees12.ldg"), [](Database&) {});
    writeShaped(at("employees13.ldg"), [](Database& db) {
        db.exec(QStringLiteral("drop table ") + LedgerTable::kEmployees);
        db.exec(employeesCreateStatement(13));
    });
    // Journals of older programs: Sales without FolioDate, Cash without the
    // address.
    writeShaped(at("older-journals.ldg"), [](Database& db) {
        db.exec(QStringLiteral("drop table Sales"));
        db.exec(QStringLiteral(
            "create table Sales (TransDate Date,Description varchar,Ref varchar,Acct "
            "varchar,Debit double,Credit double,Clr Boolean,Jnl varchar,Title "
            "varchar,TaxableSales double,JobNumber varchar,Street varchar,City varchar)"));
        db.exec(QStringLiteral("drop table Cash"));
        db.exec(QStringLiteral("create table Cash (TransDate Date,Description varchar,Ref "
                               "varchar,Acct varchar,Debit double,Credit double,Clr "
                               "Boolean,Jnl varchar,Title varchar,TaxableSales double,JobNumber "
                               "varchar)"));
    });
    // An older plain file whose Security record holds the password itself.
    writeShaped(at("plain-password-record.ldg"), [](Database& db) {
        db.run(QStringLiteral("insert into Security values (?1)"),
               {QLatin1String(kSamplePassword)});
    });
    writePassword(at("plain-password-record.ldg"), QLatin1String(kSamplePassword));

    // A ledger of the older text format, converted.
    QTemporaryDir scratch;
    const QString text = scratch.filePath(QStringLiteral("Older Books"));
    QString error;
    if (!writeTextLedgerFile(text, everyRecord(), QStringLiteral("740\t480"), &error))
        throw DbError(error, 14);
    QFile::remove(at("converted-text-ledger.ldg"));
    ConversionOptions options;
    options.keptTextPath = QString();
    const ConversionResult converted =
        convertTextLedger(text, at("converted-text-ledger.ldg"), options);
    if (!converted.ok())
        throw DbError(converted.message, 14);
}

} // namespace

int main(int argc, char** argv)
{
    // The dates of the fixtures are read as the tests read them.
    qputenv("TZ", "America/New_York");
    tzset();
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QCoreApplication app(argc, argv);
    const QDir folder(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath());
    if (!folder.exists()) {
        std::fprintf(stderr, "No folder %s\n", qPrintable(folder.path()));
        return 1;
    }
    try {
        writeSamples(folder);
    } catch (const DbError& error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.message()));
        return 1;
    }
    return 0;
}
