/*
 * Holds a table of SQL statements that each leave a ledger's schema in a shape an ordinary ledger
 * does not have, and the routine that runs one of them on a ledger file. A caller takes a case
 * from the table and passes it on with the path of an existing ledger and its passphrase. The
 * change is made in place and stays in the file, so each case needs a ledger of its own.
 */
#include "support/HostileLedgers.h"

#include "core/Database.h"

#include <sqlcipher/sqlite3.h>

namespace vostan::test {

// The list is built on the first call and lives until the program ends, so references to it or its
// entries stay valid between calls.
const std::vector<HostileLedger>& hostileLedgers()
{
    // The flag must be true for a case that writes to sqlite_master itself, and is false where
    // ordinary create and drop statements do the work. The last text names the schema object
    // concerned. For LongNames it is only the first 15 letters of the trigger's name, so it must
    // be looked for as a part of a longer text, not compared whole.
    static const std::vector<HostileLedger> cases = {
        // Each import into Cash also books ten times the amount to 999.
        {"Trigger.ldg",
         "create trigger falsify after insert on Cash begin update Cash set Acct = '999', "
         "Debit = new.Debit * 10 where rowid = new.rowid; end",
         false, "falsify"},
        {"View.ldg", "drop table Cash; create view Cash as select * from General", false, "Cash"},
        // The older engine crashed on reading this schema.
        {"TableAs.ldg",
         "update sqlite_master set sql = 'CREATE TABLE Queries AS SELECT 1' where name = "
         "'Queries'",
         true, "Queries"},
        {"Virtual.ldg",
         "insert into sqlite_master values ('table', 'Notes', 'Notes', 0, 'CREATE VIRTUAL "
         "TABLE Notes USING fts5(body)')",
         true, "Notes"},
        {"VirtualJournal.ldg",
         "update sqlite_master set sql = 'CREATE VIRTUAL TABLE Cash USING fts5(Description)', "
         "rootpage = 0 where name = 'Cash'",
         true, "Cash"},
        {"Extra.ldg", "create table Extra (Note varchar)", false, "Extra"},
        {"Index.ldg", "create index ByAccount on Cash (Acct)", false, "ByAccount"},
        // Names longer than a message has room for are shown cut short.
        {"LongNames.ldg",
         "create trigger \"Mmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmm\" after insert on "
         "PurchaseAccounts begin delete from Cash; end",
         false, "Mmmmmmmmmmmmmmm"},
        {"Default.ldg", "drop table Entity; create table Entity (EntityData varchar default 'x')",
         false, "Entity"},
        {"Replace.ldg",
         "drop table JobList; create table JobList (JobItem varchar unique on conflict replace)",
         false, "JobList"},
        {"Generated.ldg",
         "drop table Unpaids; create table Unpaids (UnpaidItem varchar, Twice varchar as "
         "(UnpaidItem || UnpaidItem))",
         false, "Unpaids"},
        {"Check.ldg",
         "drop table Entity; create table Entity (EntityData varchar, check (EntityData <> ''))",
         false, "Entity"},
        {"WithoutRowid.ldg",
         "drop table Security; create table Security (SecurityKey varchar primary key) without "
         "rowid",
         false, "Security"},
        {"Strict.ldg", "drop table JobList; create table JobList (JobItem text) strict", false,
         "JobList"},
        {"Sequence.ldg",
         "drop table JobList; create table JobList (Id integer primary key autoincrement, JobItem "
         "varchar)",
         false, "JobList"},
        // Malformed records of the schema.
        {"Unfinished.ldg",
         "update sqlite_master set sql = 'CREATE TABLE Queries (' where name = "
         "'Queries'",
         true, "Queries"},
        {"NoStatement.ldg", "update sqlite_master set sql = null where name = 'Queries'", true,
         "Queries"},
        {"NotSql.ldg", "update sqlite_master set sql = 'hello' where name = 'Queries'", true,
         "Queries"},
        // A record that says "table" and holds a trigger.
        {"TypeLie.ldg",
         "update sqlite_master set sql = 'CREATE TRIGGER Queries AFTER INSERT ON Cash BEGIN "
         "DELETE FROM General; END', rootpage = 0 where name = 'Queries'",
         true, "Queries"},
        // A record named for a ledger table whose statement makes another.
        {"NameLie.ldg",
         "update sqlite_master set sql = 'CREATE TABLE Elsewhere (QueryString varchar,QueryField "
         "varchar)' where name = 'Queries'",
         true, "Queries"},
        // A journal stored in the schema's own pages, and two journals in one:
        // a save into either would rewrite the other.
        {"SchemaPage.ldg", "update sqlite_master set rootpage = 1 where name = 'Cash'", true,
         "Cash"},
        {"SharedPages.ldg",
         "update sqlite_master set rootpage = (select rootpage from sqlite_master where name = "
         "'General') where name = 'Cash'",
         true, "Cash"},
        {"SharedLongNames.ldg",
         "update sqlite_master set rootpage = (select rootpage from sqlite_master where name = "
         "'PurchaseAccounts') where name = 'InvoiceAccounts'",
         true, "PurchaseAccounts"},
        {"PastTheEnd.ldg", "update sqlite_master set rootpage = 100000 where name = 'Cash'", true,
         "Cash"},
    };
    return cases;
}

// The ledger at path must already hold the tables the case names. An update of sqlite_master whose
// name matches no row changes nothing and raises no SQL error, so a renamed table would leave the
// file unspoiled without a sign.
void spoilLedger(const QString& path, const HostileLedger& hostile, const QByteArray& passphrase)
{
    Database db;
    db.open(path, Database::Mode::ReadWrite, passphrase);
    if (hostile.writesSchema) {
        sqlite3_db_config(db.handle(), SQLITE_DBCONFIG_DEFENSIVE, 0, nullptr);
        db.exec(QStringLiteral("PRAGMA writable_schema = ON"));
    }
    // One text may hold several statements, as View does with its drop and create, and a trigger's
    // body has semicolons inside it, so the text goes over whole instead of being split at them.
    // Keep the SQL plain ASCII: fromLatin1 turns each byte into one character, which would garble
    // UTF-8 names.
    db.exec(QString::fromLatin1(hostile.sql));
}

} // namespace vostan::test
