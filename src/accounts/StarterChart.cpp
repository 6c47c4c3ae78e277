/*
 * Turns a set of options into a chart of accounts, and a finished chart into a new SQLite ledger
 * file. The options choose titles for nine lists, whose positions one enum fixes; the titles
 * become rows, which are numbered once their list is complete. Flattening the lists for review
 * drops the separators and puts break rows between groups, and the writer passes over those breaks
 * by their empty title. The writer builds the whole database under a temporary name, closes it and
 * only then renames it. Calls share nothing but the list of create statements, which is built
 * once.
 */
#include "accounts/StarterChart.h"

#include "core/Database.h"
#include "core/FsPath.h"
#include "file/LedgerTables.h"
#include "file/SaveLeftovers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <sys/stat.h>

namespace vostan {

namespace {

// The values index the nine class lists and, through page + 1 in starterChart, decide the class
// each list is numbered under: Assets is 0 and class 1, OtherExpense is 8 and class 9. Moving a
// name here moves its titles to another class.
enum List {
    Assets,
    Liabilities,
    Capital,
    Income,
    Costs,
    Expenses,
    Payroll,
    OtherIncome,
    OtherExpense
};

// Goes with each DbError made in this file, whichever step failed: the checks of the path, opening
// the temporary file or the rename.
constexpr int kCantOpen = 14;

} // namespace

// Appends titles option by option, so the order of the blocks below is the order of the accounts
// within each list. With the default options the result is Bank Account in Assets, then Beginning
// Capital, Drawing Account and Net Earnings in Capital, and seven empty lists.
std::array<QStringList, kClassListCount> starterChartTitles(const StarterOptions& o)
{
    std::array<QStringList, kClassListCount> lists;
    auto add = [&lists](List list, std::initializer_list<const char*> titles) {
        for (const char* title : titles)
            lists[list].append(QString::fromUtf8(title));
    };

    add(Assets, {"Bank Account"});
    if (o.personal) {
        add(Capital, {"Beginning Capital"});
        if (o.capitalDetail) {
            add(Assets, {"Savings Account"});
            add(Capital, {"Groceries", "Transportation", "Clothing", "Utilities", "Space Rent",
                          "Miscellaneous", "Bank Charges", "Dining", "Net Earnings"});
        } else {
            add(Capital, {"Drawing Account", "Net Earnings"});
        }
        // Personal books end here whatever the business options hold. Sales and services are true
        // by default, so without this return personal books would also get Sales Income and
        // Services Income.
        return lists;
    }

    add(Assets, {"Cash On Hand"});
    // Tested separately from the corporation option: both set would give both groups of Capital
    // titles, neither would give none. The starter-set window keeps exactly one of them checked.
    if (o.proprietor)
        add(Capital, {"Beginning Capital", "Drawing Account", "Additional Capital"});
    if (o.corporation)
        add(Capital, {"Common Stock", "Additional Paid-In Capital", "Dividends Declared",
                      "Dividends Paid", "Retained Earnings"});
    if (o.sales) {
        add(Income, {"Sales Income"});
        add(Costs, {"Goods Purchases"});
    }
    if (o.services)
        add(Income, {"Services Income"});
    if (o.invoices) {
        add(Assets, {"--", "Accounts Receivable"});
        add(Income, {"--", "Sales Discounts", "Sales Refunds"});
    }
    if (o.sales)
        add(Assets, {"--", "Merchandise Inventory", "Supplies Inventory"});
    else
        add(Assets, {"--", "Supplies Inventory"});
    add(Assets,
        {"--", "Office Equipment", "Production Equipment", "--", "Accumulated Depreciation"});
    if (o.purchasing) {
        add(Liabilities, {"Accounts Payable"});
        add(Costs, {"--", "Purchases Discounts", "Purchases Returns"});
    }
    if (!o.scheduleC) {
        add(Expenses, {"Utilities", "Telephone and Internet", "Postage and Delivery", "Supplies",
                       "Advertising", "Space Rent", "Miscellaneous Expense", "Bank Charges",
                       "Short (Over)", "--", "Dues & Publications", "Licenses & Fees",
                       "Repair & Maintenance", "Insurance Expense", "Legal and Professional",
                       "Business Travel", "Meals and Lodging", "--", "Business Taxes"});
    } else {
        add(Expenses, {"Advertising Expense", "Car and Truck Expense", "Commissions and Fees",
                       "Contract Labor", "Depletion Expense", "Depreciation Expense",
                       "Employee Benefit Programs", "Business Insurance"});
        // The general expense list above has this title in every case; the Schedule C list has it
        // only with invoices.
        if (o.invoices)
            add(Expenses, {"Short (Over)"});
        add(Expenses,
            {"--", "Mortgage Interest", "Interest Expense", "Legal and Professional",
             "Office Expense", "Pension and Profit Sharing", "Space Lease", "Equipment Lease",
             "Repair and Maintenance", "Supplies Expense", "Taxes and Licenses", "--",
             "Business Travel", "Meals and Lodging", "Utilities Expense", "Miscellaneous Expense"});
    }
    if (o.payroll) {
        add(Liabilities, {"--", "Federal Withholding Payable", "FICA Taxes Payable",
                          "State Withholding Payable", "FUTA Taxes Payable", "SUTA Taxes Payable",
                          "Worker Injury Insurance Payable", "Wages Payable"});
        add(Payroll, {"Payroll Expense", "Payroll Taxes", "Worker Injury Insurance",
                      "Employee Benefits Expense", "Temporary Labor"});
    }
    // Comes after the payroll block, so that Sales Tax Payable ends the Liabilities list under its
    // own separator.
    if (o.invoices)
        add(Liabilities, {"--", "Sales Tax Payable"});
    add(OtherIncome, {"Interest Income"});
    // The Schedule C expense list already holds both titles, so adding them here as well would put
    // them in two classes.
    if (!o.scheduleC)
        add(OtherExpense, {"Interest Expense", "Depreciation Expense"});
    return lists;
}

ClassLists starterChart(const StarterOptions& options)
{
    const auto titles = starterChartTitles(options);
    ClassLists lists;
    for (int page = 0; page < kClassListCount; ++page) {
        for (const QString& title : titles[page])
            lists[page].append({QString(), title});
        // Runs once the page is filled, because the rows are appended with an empty number. Pages
        // count from 0 and classes from 1, hence page + 1.
        renumberClass(lists[page], page + 1);
    }
    return lists;
}

QString groupBreakText()
{
    return QStringLiteral("\t--");
}

QList<ClassRow> reviewRows(const ClassLists& lists)
{
    QList<ClassRow> review;
    for (int page = 0; page < kClassListCount; ++page) {
        const QList<ClassRow>& group = lists[page];
        // The test looks at the page and not at what review holds so far, so a chart without
        // Assets starts with a break row. The default personal chart gives five rows: Bank
        // Account, a break, then the three Capital accounts; the empty Liabilities list adds no
        // break.
        if (page > 0 && !group.isEmpty())
            review.append({groupBreakText(), QString()});
        for (const ClassRow& row : group)
            if (!isSeparator(row.title))
                review.append(row);
    }
    return review;
}

QString suggestedLedgerName(bool isBusiness)
{
    return isBusiness ? QStringLiteral("New Accounting.ldg") : QStringLiteral("Check Register.ldg");
}

const QStringList& builtLedgerStatements()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const QStringList statements = [] {
        // The six journals share these 11 columns and the two of tail. Sales has FolioDate between
        // them, which makes 14 columns against 13. This piece ends in a comma and tail closes the
        // parenthesis, so anything put between them must end in a comma too.
        const QString journal = QStringLiteral(
            "TransDate Date,Description varchar,Ref varchar,Acct varchar,Debit double,Credit "
            "double,Clr Boolean,Jnl varchar,Title varchar,TaxableSales double,JobNumber varchar,");
        const QString tail = QStringLiteral("Street varchar,City varchar)");
        using T = LedgerTable;
        // The columns text must bring its own opening parenthesis. For the journals it is nothing
        // more than that, and the pieces joined on after it supply the rest.
        auto table = [](const QString& name, const char* columns) {
            return QStringLiteral("create table ") + name + QLatin1String(columns);
        };
        QStringList list;
        list << table(T::journal(JournalKind::Cash), " (") + journal + tail
             << table(T::journal(JournalKind::Sales), " (") + journal +
                    QStringLiteral("FolioDate varchar,") + tail;
        for (JournalKind kind : {JournalKind::General, JournalKind::Purchases, JournalKind::Retail,
                                 JournalKind::Folios})
            list << table(T::journal(kind), " (") + journal + tail;
        list << table(T::kPriceList, " (Description varchar,Price varchar,Cost varchar,Sold "
                                     "varchar,Pchs varchar,IncAcct varchar,PurchAcct varchar)")
             << table(T::kEntity, " (EntityData varchar)")
             << table(T::kEntityLogo, " (LogoFile varchar)")
             << table(T::kAccountChart,
                      " (Account varchar,Title varchar,Taxable boolean,Budget double)")
             << table(T::kPayrollPrefs, " (Preferences varchar)")
             << table(T::kPayrollTaxes, " (TaxTables varchar)")
             << table(T::kEmployees,
                      " (Employee varchar,Address varchar,City varchar,Phone varchar,SSN "
                      "varchar,Exemptions varchar,Status varchar,HireDate varchar,PayRate "
                      "varchar,ERcontact varchar,ERphone varchar)")
             << table(T::kPayroll,
                      "(TransDate Date,Employee varchar,Ref varchar,Acct varchar,Gross "
                      "double,Federal double,FICA double,State double,Benefits double,Advances "
                      "double,EIC double,Net double,PayEnd date,RegHours decimal(3.2),Regular "
                      "double,OTHours decmial(3.2),Overtime double,Sales double,Commission "
                      "double,Bonus double)");
        for (const QString& name : {T::kPayrollAccounts, T::kInvoiceAccounts, T::kPurchaseAccounts})
            list << table(name, " (AccountString varchar)");
        list << table(T::kWindowSettings, " (Preferences varchar)")
             << table(T::kJobList, " (JobItem varchar)")
             << table(T::kDescriptionary, " (Description varchar,Account varchar)")
             << table(T::kQueries, " (QueryString varchar,QueryField varchar)")
             << table(T::kUnpaids, " (UnpaidItem varchar)")
             << table(T::kSecurity, " (SecurityKey varchar)");
        return list;
    }();
    return statements;
}

// Cleanup rests on the order in which the locals end: the database block first, then the journal
// remover, then the temporary file. A throw while the tables are written therefore closes the
// connection before its files are removed.
void writeBuiltLedger(const QString& path, const QList<ClassRow>& review)
{
    const QFileInfo target(path);
    const QDir folder = target.absoluteDir();
    if (!folder.exists())
        throw DbError(QStringLiteral("The folder %1 does not exist.")
                          .arg(QDir::toNativeSeparators(folder.path())),
                      kCantOpen);
    // Checked up front, since a rename cannot put a file in a folder's place and would fail only
    // after the whole ledger had been written.
    if (target.isDir())
        throw DbError(QStringLiteral("%1 is a folder, not a ledger file.")
                          .arg(QDir::toNativeSeparators(target.absoluteFilePath())),
                      kCantOpen);

    // Noted as this program's own before it is written, so that what a
    // write cut short leaves is told from a user's file of the same shape.
    SaveRecordMark mark;
    // Made in the target's own folder, because a rename works only within one file system.
    FsTemporaryFile temporary(folder.filePath(target.fileName()) + u'.');
    if (!temporary.open(mark))
        throw DbError(temporary.errorString(), kCantOpen);
    const QString temporaryPath = temporary.fileName();
    // The connection's rollback journal is the temporary file's companion and
    // goes with it whatever happens.
    struct JournalRemover {
        QString path;
        // A journal that is already gone is no error: QFile::remove then just returns false.
        ~JournalRemover() { QFile::remove(path); }
    } journalRemover{temporaryPath + QStringLiteral("-journal")};

    {
        // The enclosing braces end the connection before the permissions and the rename below, so
        // the file is complete and closed when it takes its final name.
        Database db;
        db.open(temporaryPath, Database::Mode::ReadWrite);
        Transaction transaction(db);
        for (const QString& statement : builtLedgerStatements())
            db.exec(statement);
        // Prepared after the create statements have run, since SQLite looks up the table while
        // preparing. The values are bound, so a title with a quote mark in it needs no escaping.
        Statement insert =
            db.prepare(QStringLiteral("insert into %1 (Account,Title) values (?1,?2)")
                           .arg(LedgerTable::kAccountChart));
        for (const ClassRow& row : review) {
            // Leaves out the group breaks, and likewise an account row that has a number but no
            // title.
            if (row.title.isEmpty())
                continue;
            insert.bindText(1, row.number).bindText(2, row.title);
            insert.run();
            // SQLite takes new values for a statement that has run only after a reset.
            insert.reset();
        }
        transaction.commit();
    }

    // The new file gets the permissions any new file of the user gets; a
    // replaced one keeps its own.
    if (target.exists()) {
        QFile::setPermissions(temporaryPath, target.permissions());
    } else {
        // The mask can be read only by setting it, so it is set to 0 and put back at once, as it
        // belongs to the whole process. A mask of 022 gives 0666 & ~022, which is 0644.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::chmod(QFile::encodeName(temporaryPath).constData(), 0666 & ~mask);
    }
    // Replaces an existing file in one step. If it fails, the target is untouched and the throw
    // leaves the temporary file to its automatic removal.
    if (std::rename(QFile::encodeName(temporaryPath).constData(),
                    QFile::encodeName(target.absoluteFilePath()).constData()) != 0)
        throw DbError(QStringLiteral("The ledger could not be written to %1.")
                          .arg(QDir::toNativeSeparators(target.absoluteFilePath())),
                      kCantOpen);
    // Switched off only now that nothing is left under the temporary name. Until here it stays on,
    // which is how a failed write cleans up.
    temporary.setAutoRemove(false);
}

QString builtLedgerMessage(const QString& displayName)
{
    return QStringLiteral("The new ledger (transactions file) with your chart of accounts has "
                          "been created.  Use the File menu's Open... command to open ") +
           displayName + QStringLiteral(" and begin using it.");
}

} // namespace vostan
