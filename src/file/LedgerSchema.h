#pragma once
// The ledger file's tables: their create statements, exactly as a ledger
// file carries them, the column counts that mark a table of the current
// shape, and the statements that bring an older file up to date.
#include "core/Database.h"
#include "file/LedgerTables.h"

#include <QAnyStringView>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace vostan {

struct LedgerTableShape {
    QString name;
    QString createStatement;
    // The number of columns of a table of the current shape, for the tables
    // whose shape a save checks (journals, Employees, Payroll); 0 otherwise.
    int currentColumnCount = 0;
};

// The 26 tables in the order in which a new file creates them.  Employees
// appears with its twelve-column statement, the one a new file starts with.
const QList<LedgerTableShape>& ledgerTables();

// The create statement of a table by name (ignoring case); Employees gives
// its current seventeen-column statement.  Empty for an unknown table.
QString createStatement(QAnyStringView table);

// The statements of the older Employees shapes: twelve columns (a new file)
// and thirteen columns (a file converted from the older text format).
QString employeesCreateStatement(int columns);

// Column names and declared types of a create statement, in table order.
QStringList statementColumns(QStringView createStatement);
QStringList statementTypes(QStringView createStatement);

// The current column names of a table (Employees: all seventeen).
QStringList currentColumns(QAnyStringView table);

// Where each wanted column sits among the present ones, names compared
// ignoring case; -1 for a column that is not present.
QList<int> columnPositions(const QStringList& present, const QStringList& wanted);

// "insert into T (a,b,c) values (?1,?2,?3)" for the given columns.
Statement prepareInsert(Database& db, const QString& table, const QStringList& columns);

// What a column of the Payroll table holds, by its position.
enum class PayrollValue { Date, Text, Amount };
PayrollValue payrollValue(int column);

// Whether any of a ledger's tables is among a database's tables.  A ledger
// file always holds them; a database of another program holds none and is
// neither opened as an empty ledger nor replaced by a save.
bool holdsLedgerTables(const QStringList& tables);

// What makes the open database no ledger to read: a short description of the
// first object of its schema that a ledger never holds (a trigger, a view,
// an index, a virtual table, a table of another name, or a ledger table
// whose columns carry more than a name and a type); empty when it holds
// only ledger tables, in any of the shapes the open reads.  Only the schema
// is read, so a hostile file is turned away before the engine runs anything
// of it.  A schema the database cannot read throws DbError.
QString ledgerSchemaFault(Database& db);

// The message that refuses a file because of the fault ledgerSchemaFault
// found, below a headline that names the file.
QString ledgerSchemaRefusal(const QString& fault);

// Creates the 26 tables of a new ledger file on an open, empty database.
void createLedgerTables(Database& db);

// Creates the table when the file lacks it.
void ensureTable(Database& db, const QString& table);

// Leaves the table present, empty and of the current shape: a table with
// the current columns (names and order) is emptied, a missing one created,
// and one of any other shape dropped and created anew.
void resetTable(Database& db, const QString& table);

// Whether the table exists with the current columns: their names, in order,
// and declared types that store values as the current ones do (a column
// declared otherwise could turn a stored text into a number).
bool hasCurrentShape(Database& db, const QString& table);

} // namespace vostan
