#include "file/LedgerSchema.h"

#include "core/Text.h"

namespace vostan {

namespace {

// The journal columns shared by five journals; Sales has FolioDate before
// Street.
#define VOSTAN_JOURNAL_HEAD                                                                        \
    "(TransDate Date,Description varchar,Ref varchar,Acct varchar,Debit double,Credit "            \
    "double,Clr Boolean,Jnl varchar,Title varchar,TaxableSales double,JobNumber varchar,"
#define VOSTAN_JOURNAL_TAIL "Street varchar,City varchar)"

#define VOSTAN_EMPLOYEES_11                                                                        \
    "create table Employees (Employee varchar,Address varchar,City varchar,Phone "                 \
    "varchar,SSN varchar,Exemptions varchar,Status varchar,HireDate varchar,PayRate "              \
    "varchar,ERcontact varchar,ERphone varchar"

const char* const kEmployees12 = VOSTAN_EMPLOYEES_11 ",Family varchar)";
const char* const kEmployees13 = VOSTAN_EMPLOYEES_11 ",Family varchar,AddWH varchar)";
const char* const kEmployees17 =
    VOSTAN_EMPLOYEES_11 ",Family varchar,AddWH varchar,TwoJobs varchar,Dependents "
                        "varchar,OtherIncome varchar,OtherDeductions varchar)";

QList<LedgerTableShape> makeTables()
{
    auto journal = [](const char* name, int columns, bool sales) {
        return LedgerTableShape{QLatin1String(name),
                                QStringLiteral("create table %1 ").arg(QLatin1String(name)) +
                                    QLatin1String(VOSTAN_JOURNAL_HEAD) +
                                    (sales ? QStringLiteral("FolioDate varchar,") : QString()) +
                                    QLatin1String(VOSTAN_JOURNAL_TAIL),
                                columns};
    };
    auto table = [](const char* name, const char* statement, int columns = 0) {
        return LedgerTableShape{QLatin1String(name), QLatin1String(statement), columns};
    };
    return {
        journal("Cash", 13, false),
        journal("Sales", 14, true),
        journal("General", 13, false),
        journal("Purchases", 13, false),
        journal("Retail", 13, false),
        journal("Folios", 13, false),
        table("PriceList", "create table PriceList (Description varchar,Price varchar,Cost "
                           "varchar,Sold varchar,Pchs varchar,IncAcct varchar,PurchAcct varchar)"),
        table("Entity", "create table Entity (EntityData varchar)"),
        table("EntityLogo", "create table EntityLogo (LogoFile varchar)"),
        table("AccountChart",
              "create table AccountChart (Account varchar,Title varchar,Taxable boolean,Budget "
              "double)"),
        table("PayrollPrefs", "create table PayrollPrefs (Preferences varchar)"),
        table("PayrollTaxes", "create table PayrollTaxes (TaxTables varchar)"),
        table("Employees", kEmployees12, 17),
        table("Payroll",
              "create table Payroll(TransDate Date,Employee varchar,Ref varchar,Acct "
              "varchar,Gross double,Federal double,FICA double,State double,Benefits "
              "double,Advances double,EIC double,Net double,PayEnd date,RegHours "
              "decimal(3.2),Regular double,OTHours decmial(3.2),Overtime double,Sales "
              "double,Commission double,Bonus double,Other1 varchar,OtherPay1 double,Other2 "
              "varchar,OtherPay2 double,ExemptPay double,FamExempt varchar)",
              26),
        table("PayrollAccounts", "create table PayrollAccounts (AccountString varchar)"),
        table("InvoiceAccounts", "create table InvoiceAccounts (AccountString varchar)"),
        table("PurchaseAccounts", "create table PurchaseAccounts (AccountString varchar)"),
        table("SalesTaxes", "create table SalesTaxes (SalesTax varchar)"),
        table("WindowSettings", "create table WindowSettings (Preferences varchar)"),
        table("JobList", "create table JobList (JobItem varchar)"),
        table("Descriptionary",
              "create table Descriptionary (Description varchar,Account varchar)"),
        table("Queries", "create table Queries (QueryString varchar,QueryField varchar)"),
        table("Unpaids", "create table Unpaids (UnpaidItem varchar)"),
        table("Security", "create table Security (SecurityKey varchar)"),
        table("ChecksToPrint", "create table ChecksToPrint (CheckPrintItem varchar)"),
        table("PayrollToPrint", "create table PayrollToPrint (PayPrintItem varchar)"),
    };
}

const LedgerTableShape* findTable(QStringView name)
{
    for (const LedgerTableShape& shape : ledgerTables())
        if (sameText(shape.name, name))
            return &shape;
    return nullptr;
}

// "Name type" pairs between the first "(" and the last ")".
QList<QStringView> columnDefinitions(QStringView statement)
{
    const qsizetype open = statement.indexOf(u'(');
    const qsizetype close = statement.lastIndexOf(u')');
    QList<QStringView> definitions;
    if (open < 0 || close <= open)
        return definitions;
    for (QStringView part : statement.sliced(open + 1, close - open - 1).split(u','))
        definitions.append(part.trimmed());
    return definitions;
}

} // namespace

const QList<LedgerTableShape>& ledgerTables()
{
    static const QList<LedgerTableShape> tables = makeTables();
    return tables;
}

QString createStatement(QStringView table)
{
    if (sameText(table, u"Employees"))
        return QLatin1String(kEmployees17);
    const LedgerTableShape* shape = findTable(table);
    return shape ? shape->createStatement : QString();
}

QString employeesCreateStatement(int columns)
{
    switch (columns) {
    case 12:
        return QLatin1String(kEmployees12);
    case 13:
        return QLatin1String(kEmployees13);
    default:
        return QLatin1String(kEmployees17);
    }
}

QStringList statementColumns(QStringView createStatement)
{
    QStringList names;
    for (QStringView definition : columnDefinitions(createStatement))
        names.append(definition.left(definition.indexOf(u' ')).toString());
    return names;
}

QStringList statementTypes(QStringView createStatement)
{
    QStringList types;
    for (QStringView definition : columnDefinitions(createStatement)) {
        const qsizetype blank = definition.indexOf(u' ');
        types.append(blank < 0 ? QString() : definition.sliced(blank + 1).trimmed().toString());
    }
    return types;
}

QStringList currentColumns(QStringView table)
{
    return statementColumns(createStatement(table));
}

QList<int> columnPositions(const QStringList& present, const QStringList& wanted)
{
    QList<int> positions;
    positions.reserve(wanted.size());
    for (const QString& name : wanted) {
        int position = -1;
        for (qsizetype i = 0; i < present.size(); ++i) {
            if (sameText(present.at(i), name)) {
                position = static_cast<int>(i);
                break;
            }
        }
        positions.append(position);
    }
    return positions;
}

bool holdsLedgerTables(const QStringList& tables)
{
    for (const LedgerTableShape& shape : ledgerTables())
        if (tables.contains(shape.name, Qt::CaseInsensitive))
            return true;
    return false;
}

void createLedgerTables(Database& db)
{
    for (const LedgerTableShape& shape : ledgerTables())
        db.exec(shape.createStatement);
}

void ensureTable(Database& db, const QString& table)
{
    if (!db.hasTable(table))
        db.exec(createStatement(table));
}

namespace {

bool sameColumns(const QStringList& present, const QStringList& current)
{
    if (present.size() != current.size())
        return false;
    for (qsizetype i = 0; i < present.size(); ++i)
        if (!sameText(present.at(i), current.at(i)))
            return false;
    return true;
}

} // namespace

bool hasCurrentShape(Database& db, const QString& table)
{
    const LedgerTableShape* shape = findTable(table);
    return shape && db.hasTable(shape->name) &&
           sameColumns(db.columnNames(shape->name), currentColumns(shape->name));
}

void resetTable(Database& db, const QString& table)
{
    const LedgerTableShape* shape = findTable(table);
    if (!shape)
        throw DbError(QStringLiteral("no such table: %1").arg(table), 1);
    const bool present = db.hasTable(shape->name);
    if (present && sameColumns(db.columnNames(shape->name), currentColumns(shape->name))) {
        db.exec(QStringLiteral("delete from ") + shape->name);
        return;
    }
    // Every row is written again from memory, so an outdated table loses
    // nothing by being made anew.
    if (present)
        db.exec(QStringLiteral("drop table ") + shape->name);
    db.exec(createStatement(shape->name));
}

Statement prepareInsert(Database& db, const QString& table, const QStringList& columns)
{
    QStringList places;
    for (qsizetype i = 1; i <= columns.size(); ++i)
        places.append(QStringLiteral("?%1").arg(i));
    return db.prepare(QStringLiteral("insert into %1 (%2) values (%3)")
                          .arg(table, columns.join(u','), places.join(u',')));
}

PayrollValue payrollValue(int column)
{
    switch (column) {
    case 0:  // TransDate
    case 12: // PayEnd
        return PayrollValue::Date;
    case 1:
    case 2:
    case 3:
    case 20:
    case 22:
    case 25:
        return PayrollValue::Text;
    default:
        return PayrollValue::Amount;
    }
}

} // namespace vostan
