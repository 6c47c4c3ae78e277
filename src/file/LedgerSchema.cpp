/*
 * Keeps the one list of tables a ledger file is made of and answers from it how a table is
 * created, which columns it has and whether a file's own table still matches. The create
 * statements are the source: column names and types are cut out of their text and compared with
 * what the database reports. The schema check goes through the file's schema records one by one
 * and describes the first thing that does not belong. For writing, resetTable leaves a table empty
 * in its current shape, and prepareInsert then gives the statement for its rows. The list is built
 * at first use and shared from then on.
 */
#include "file/LedgerSchema.h"

#include "core/Text.h"

#include <QHash>

#include <optional>

namespace vostan {

namespace {

// The journal columns shared by five journals; Sales has FolioDate before
// Street.
#define VOSTAN_JOURNAL_HEAD                                                                        \
    "(TransDate Date,Description varchar,Ref varchar,Acct varchar,Debit double,Credit "            \
    "double,Clr Boolean,Jnl varchar,Title varchar,TaxableSales double,JobNumber varchar,"
// The head leaves its column list open after a comma, so another column can go between the two
// parts; this one closes it. The head has 11 columns and the tail 2, which makes 13, or 14 with
// FolioDate.
#define VOSTAN_JOURNAL_TAIL "Street varchar,City varchar)"

// The columns of the older Employees shapes and of the current one.
#define VOSTAN_EMPLOYEES_11                                                                        \
    " (Employee varchar,Address varchar,City varchar,Phone varchar,SSN varchar,Exemptions "        \
    "varchar,Status varchar,HireDate varchar,PayRate varchar,ERcontact varchar,ERphone varchar"

// The shared part names 11 columns and leaves the parenthesis open, so each shape adds its own
// columns and closes the list: here 11 + 1 = 12.
const char* const kEmployees12 = VOSTAN_EMPLOYEES_11 ",Family varchar)";
const char* const kEmployees13 = VOSTAN_EMPLOYEES_11 ",Family varchar,AddWH varchar)";
// 11 + Family, AddWH, TwoJobs, Dependents, OtherIncome and OtherDeductions = 17, the shape
// createStatement gives for Employees.
const char* const kEmployees17 =
    VOSTAN_EMPLOYEES_11 ",Family varchar,AddWH varchar,TwoJobs varchar,Dependents "
                        "varchar,OtherIncome varchar,OtherDeductions varchar)";

// "create table <name>" followed by its columns as written (the Payroll
// table's have no blank before them).
QString createTable(const QString& name, const char* columns)
{
    return QStringLiteral("create table ") + name + QLatin1String(columns);
}

// Builds the list in the order in which createLedgerTables runs it.
QList<LedgerTableShape> makeTables()
{
    // The column count is given by hand and not taken from the text, so a change to the head or
    // tail macro needs the counts below changed with it.
    auto journal = [](JournalKind kind, int columns) {
        const QString name = LedgerTable::journal(kind);
        return LedgerTableShape{
            name,
            QStringLiteral("create table %1 ").arg(name) + QLatin1String(VOSTAN_JOURNAL_HEAD) +
                (kind == JournalKind::Sales ? QStringLiteral("FolioDate varchar,") : QString()) +
                QLatin1String(VOSTAN_JOURNAL_TAIL),
            columns};
    };
    // A table listed without a count carries 0, which means that no count is given, not that the
    // table has no columns.
    auto table = [](const QString& name, const char* columns, int count = 0) {
        return LedgerTableShape{name, createTable(name, columns), count};
    };
    using T = LedgerTable;
    return {
        journal(JournalKind::Cash, 13),
        journal(JournalKind::Sales, 14),
        journal(JournalKind::General, 13),
        journal(JournalKind::Purchases, 13),
        journal(JournalKind::Retail, 13),
        journal(JournalKind::Folios, 13),
        table(T::kPriceList, " (Description varchar,Price varchar,Cost varchar,Sold varchar,Pchs "
                             "varchar,IncAcct varchar,PurchAcct varchar)"),
        table(T::kEntity, " (EntityData varchar)"),
        table(T::kEntityLogo, " (LogoFile varchar)"),
        table(T::kAccountChart, " (Account varchar,Title varchar,Taxable boolean,Budget double)"),
        table(T::kPayrollPrefs, " (Preferences varchar)"),
        table(T::kPayrollTaxes, " (TaxTables varchar)"),
        table(T::kEmployees, kEmployees12, 17),
        table(T::kPayroll,
              "(TransDate Date,Employee varchar,Ref varchar,Acct varchar,Gross double,Federal "
              "double,FICA double,State double,Benefits double,Advances double,EIC double,Net "
              "double,PayEnd date,RegHours decimal(3.2),Regular double,OTHours "
              "decmial(3.2),Overtime double,Sales double,Commission double,Bonus double,Other1 "
              "varchar,OtherPay1 double,Other2 varchar,OtherPay2 double,ExemptPay "
              "double,FamExempt varchar)",
              26),
        table(T::kPayrollAccounts, " (AccountString varchar)"),
        table(T::kInvoiceAccounts, " (AccountString varchar)"),
        table(T::kPurchaseAccounts, " (AccountString varchar)"),
        table(T::kSalesTaxes, " (SalesTax varchar)"),
        table(T::kWindowSettings, " (Preferences varchar)"),
        table(T::kJobList, " (JobItem varchar)"),
        table(T::kDescriptionary, " (Description varchar,Account varchar)"),
        table(T::kQueries, " (QueryString varchar,QueryField varchar)"),
        table(T::kUnpaids, " (UnpaidItem varchar)"),
        table(T::kSecurity, " (SecurityKey varchar)"),
        table(T::kChecksToPrint, " (CheckPrintItem varchar)"),
        table(T::kPayrollToPrint, " (PayPrintItem varchar)"),
    };
}

// Gives the list's entry for a name, or null when no ledger table is called so. The pointer goes
// into the static list, so it stays valid after the call.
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
    // Taking the last ")" keeps a type's own parentheses inside the list, as in "RegHours
    // decimal(3.2)". The split is at every comma, so this suits statements whose types have no
    // comma within parentheses. The views point into the statement, which must outlive them.
    const qsizetype open = statement.indexOf(u'(');
    const qsizetype close = statement.lastIndexOf(u')');
    QList<QStringView> definitions;
    // Text without a parenthesised list, such as the empty statement of an unknown table, gives no
    // definitions.
    if (open < 0 || close <= open)
        return definitions;
    for (QStringView part : statement.sliced(open + 1, close - open - 1).split(u','))
        definitions.append(part.trimmed());
    return definitions;
}

} // namespace

const QList<LedgerTableShape>& ledgerTables()
{
    // Made once, on the first call. Pointers from findTable rely on the list never being changed
    // or rebuilt.
    static const QList<LedgerTableShape> tables = makeTables();
    return tables;
}

// The statement for a table in its current shape, or an empty string for a name that is no ledger
// table.
QString createStatement(QAnyStringView name)
{
    const QString table = name.toString();
    // Employees is answered before the list is asked, because its entry there holds the 12-column
    // statement while the current shape has 17 columns. Code that needs the current shape has to
    // come through here and not read the entry's createStatement.
    if (sameText(table, LedgerTable::kEmployees))
        return createTable(LedgerTable::kEmployees, kEmployees17);
    const LedgerTableShape* shape = findTable(table);
    return shape ? shape->createStatement : QString();
}

QString employeesCreateStatement(int columns)
{
    // Gives the statement for an Employees table of a certain width: 12 and 13 have their own
    // shapes, and any other number gets the 17-column one.
    switch (columns) {
    case 12:
        return createTable(LedgerTable::kEmployees, kEmployees12);
    case 13:
        return createTable(LedgerTable::kEmployees, kEmployees13);
    default:
        return createTable(LedgerTable::kEmployees, kEmployees17);
    }
}

QStringList statementColumns(QStringView createStatement)
{
    QStringList names;
    // The name is what stands before the first blank: "Debit double" gives "Debit". Without a
    // blank indexOf gives -1, and left() then returns the whole definition.
    for (QStringView definition : columnDefinitions(createStatement))
        names.append(definition.left(definition.indexOf(u' ')).toString());
    return names;
}

QStringList statementTypes(QStringView createStatement)
{
    QStringList types;
    for (QStringView definition : columnDefinitions(createStatement)) {
        const qsizetype blank = definition.indexOf(u' ');
        // The type is all that follows the first blank. A column without a type adds an empty
        // string, so that this list keeps step with the names from statementColumns.
        types.append(blank < 0 ? QString() : definition.sliced(blank + 1).trimmed().toString());
    }
    return types;
}

QStringList currentColumns(QAnyStringView table)
{
    // The names are copied out of the statement, so they outlive the temporary string. An unknown
    // table gives an empty list.
    return statementColumns(createStatement(table));
}

// For each wanted column, in the wanted order, gives its place among the present ones, or -1 when
// it is missing. With A, B, C present and C, X, A wanted the result is 2, -1, 0, so a reader can
// take older tables whose columns are fewer or in another order.
QList<int> columnPositions(const QStringList& present, const QStringList& wanted)
{
    QList<int> positions;
    positions.reserve(wanted.size());
    for (const QString& name : wanted) {
        int position = -1;
        for (qsizetype i = 0; i < present.size(); ++i) {
            if (sameText(present.at(i), name)) {
                position = static_cast<int>(i);
                // The first match counts when a name occurs twice.
                break;
            }
        }
        positions.append(position);
    }
    return positions;
}

namespace {

// The words of a create statement: identifiers and keywords (quoted names
// without their quotes), numbers, and single marks; comments are dropped.
struct SqlToken {
    // Quoted is a name in double quotes, backticks or brackets; Text is a string in single quotes,
    // which the checks below do not take for a name.
    enum Kind { Word, Quoted, Number, Mark, Text } kind;
    QString text;
};

// Splits a statement into tokens in one pass. No value comes back when a block comment or a quote
// is not closed, and the callers then treat the statement as one they cannot accept.
std::optional<QList<SqlToken>> sqlTokens(QStringView sql)
{
    QList<SqlToken> tokens;
    qsizetype i = 0;
    const qsizetype n = sql.size();
    auto wordChar = [](QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$'; };
    while (i < n) {
        const QChar c = sql[i];
        if (c.isSpace()) {
            ++i;
        } else if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            // Stops at the line break, which the next round skips as a space. A comment that runs
            // to the end of the text simply ends it.
            while (i < n && sql[i] != u'\n')
                ++i;
        } else if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            const qsizetype end = sql.indexOf(u"*/", i + 2);
            if (end < 0)
                return std::nullopt;
            i = end + 2;
        } else if (c == u'"' || c == u'`' || c == u'[' || c == u'\'') {
            // An opening bracket closes with its counterpart; the other quotes close with the same
            // character.
            const QChar close = c == u'[' ? QChar(u']') : c;
            QString text;
            ++i;
            for (;;) {
                if (i >= n)
                    return std::nullopt;
                if (sql[i] == close) {
                    // A doubled quote inside quotes stands for one character of the name: "a""b"
                    // is read as a"b. Brackets have no such form, so the first "]" ends the name.
                    if (close != u']' && i + 1 < n && sql[i + 1] == close) {
                        text += close;
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                text += sql[i++];
            }
            tokens.append({c == u'\'' ? SqlToken::Text : SqlToken::Quoted, text});
        } else if (c.isDigit() || (c == u'.' && i + 1 < n && sql[i + 1].isDigit())) {
            // Tested before words, so a word never starts with a digit. Letters and points that
            // follow belong to the number, which makes 3.2 and 1e5 one token each.
            const qsizetype start = i;
            while (i < n && (sql[i].isLetterOrNumber() || sql[i] == u'.'))
                ++i;
            tokens.append({SqlToken::Number, sql.sliced(start, i - start).toString()});
        } else if (wordChar(c)) {
            const qsizetype start = i;
            while (i < n && wordChar(sql[i]))
                ++i;
            tokens.append({SqlToken::Word, sql.sliced(start, i - start).toString()});
        } else {
            // Anything else becomes a mark of one character, so parentheses, commas, signs and
            // semicolons can be compared one at a time.
            tokens.append({SqlToken::Mark, QString(c)});
            ++i;
        }
    }
    return tokens;
}

bool isWord(const SqlToken& token, QStringView word)
{
    return token.kind == SqlToken::Word && sameText(token.text, word);
}

// Words that begin a constraint or anything else beyond a column's name and
// declared type.
bool beginsConstraint(const SqlToken& token)
{
    static const char* const kWords[] = {
        "CONSTRAINT", "PRIMARY",       "NOT",        "NULL",    "UNIQUE",    "CHECK",
        "DEFAULT",    "COLLATE",       "REFERENCES", "FOREIGN", "GENERATED", "AS",
        "ON",         "AUTOINCREMENT", "KEY",        "STORED",  "VIRTUAL"};
    // A quoted name is no keyword: a column written "Key" in double quotes passes, while a bare
    // Key is taken for the start of a constraint.
    if (token.kind != SqlToken::Word)
        return false;
    for (const char* word : kWords)
        if (token.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Whether a column definition is a name followed by a declared type (words,
// then at most one "(n)" or "(n, m)"), and nothing else.
bool isPlainColumn(const QList<SqlToken>& definition)
{
    // An empty definition comes from "()", from two commas in a row or from a comma before the
    // closing parenthesis.
    if (definition.isEmpty())
        return false;
    const SqlToken& name = definition.first();
    if ((name.kind != SqlToken::Word && name.kind != SqlToken::Quoted) || beginsConstraint(name))
        return false;
    // Steps over the words of the type. A name alone is accepted too, since a column may be
    // declared without a type.
    qsizetype i = 1;
    while (i < definition.size() && definition[i].kind == SqlToken::Word) {
        if (beginsConstraint(definition[i]))
            return false;
        ++i;
    }
    if (i == definition.size())
        return true;
    // "(n)" or "(n, m)", numbers possibly signed, and then the end.
    if (i == 1 || definition[i].text != u"(")
        return false;
    ++i;
    // For "RegHours decimal(3.2)" the tokens are RegHours, decimal, "(", 3.2 and ")": one number
    // is counted and the loop stops at index 4.
    int numbers = 0;
    while (i < definition.size() && definition[i].text != u")") {
        const SqlToken& token = definition[i];
        if (token.kind == SqlToken::Number)
            ++numbers;
        else if (!(token.kind == SqlToken::Mark &&
                   (token.text == u"," || token.text == u"+" || token.text == u"-")))
            return false;
        ++i;
    }
    // The closing parenthesis must be the last token, so anything after the size, such as a
    // default, makes the column not plain. "()" fails for want of a number.
    return numbers >= 1 && numbers <= 2 && i == definition.size() - 1;
}

// Whether the statement creates a table from a list of plain columns only:
// "create table [if not exists] name (column type, ...)", nothing after it.
bool isPlainCreateTable(QStringView sql)
{
    const std::optional<QList<SqlToken>> parsed = sqlTokens(sql);
    if (!parsed)
        return false;
    QList<SqlToken> tokens = *parsed;
    // Closing semicolons are dropped first, because the test below expects the last token to be
    // the outer ")".
    while (!tokens.isEmpty() && tokens.last().text == u";" && tokens.last().kind == SqlToken::Mark)
        tokens.removeLast();
    qsizetype i = 0;
    // Moves on only when the expected word is there, so an optional word such as IF can be tried
    // without losing the place.
    auto word = [&](QStringView expected) {
        if (i < tokens.size() && isWord(tokens[i], expected)) {
            ++i;
            return true;
        }
        return false;
    };
    if (!word(u"CREATE") || !word(u"TABLE"))
        return false;
    // Once IF is there, NOT and EXISTS must both follow.
    if (word(u"IF") && !(word(u"NOT") && word(u"EXISTS")))
        return false;
    if (i >= tokens.size() ||
        (tokens[i].kind != SqlToken::Word && tokens[i].kind != SqlToken::Quoted))
        return false;
    ++i;
    // This turns away "create table x as select ...", a name with a schema before it, and table
    // options after the column list, since there the next or the last token is not the
    // parenthesis.
    if (i >= tokens.size() || tokens[i].text != u"(" || tokens.last().text != u")")
        return false;
    // Column definitions between the outer parentheses, split at the commas
    // outside any inner ones.
    QList<SqlToken> definition;
    // Depth counts the parentheses open within the list. In "a int, b decimal(3, 2)" the first
    // comma is at depth 0 and ends a column; the second is at depth 1 and stays in the definition
    // of b. A ")" at depth 0 would close the outer list early and is refused.
    int depth = 0;
    for (qsizetype k = i + 1; k < tokens.size() - 1; ++k) {
        const SqlToken& token = tokens[k];
        if (token.kind == SqlToken::Mark) {
            if (token.text == u"(")
                ++depth;
            else if (token.text == u")" && --depth < 0)
                return false;
            else if (token.text == u"," && depth == 0) {
                if (!isPlainColumn(definition))
                    return false;
                definition.clear();
                continue;
            }
        }
        definition.append(token);
    }
    // No comma follows the last column, so it is checked here.
    return depth == 0 && isPlainColumn(definition);
}

// The name of the table a create statement makes; empty when it makes none.
QString createdTable(QStringView sql)
{
    const std::optional<QList<SqlToken>> parsed = sqlTokens(sql);
    if (!parsed)
        return {};
    // The name is the third token, or the sixth after "if not exists". The words NOT and EXISTS
    // are not checked here; ledgerSchemaFault asks isPlainCreateTable first.
    qsizetype i = 2;
    if (parsed->size() > 5 && isWord(parsed->at(2), u"IF"))
        i = 5;
    if (parsed->size() <= i || !isWord(parsed->at(0), u"CREATE") ||
        !isWord(parsed->at(1), u"TABLE"))
        return {};
    const SqlToken& name = parsed->at(i);
    return name.kind == SqlToken::Word || name.kind == SqlToken::Quoted ? name.text : QString();
}

// A name the file gives, as a message shows it: its beginning when it is
// long, and nothing of it that could break or turn the message's line.
QString quotedName(const QString& name)
{
    // Characters are replaced before the name is cut. A name of 16 characters is shown whole; one
    // of 17 keeps 15 and gets an ellipsis, so at most 16 stand between the quotes. Format
    // characters become "?" as they can reverse the direction of the text around them.
    constexpr qsizetype kLongestShown = 16;
    QString shown;
    for (QChar c : name)
        shown += c.isPrint() && c.category() != QChar::Other_Format ? c : QChar(u'?');
    if (shown.size() > kLongestShown)
        shown = shown.first(kLongestShown - 1) + QChar(0x2026);
    return u'"' + shown + u'"';
}

} // namespace

// Returns a phrase for the first thing found that no ledger holds, fit for the "It holds ..." of
// ledgerSchemaRefusal, or an empty string when nothing is found.
QString ledgerSchemaFault(Database& db)
{
    // The schema's own records only: nothing here reads a table, so no
    // trigger, view or virtual table of the file comes into play.
    Statement objects = db.prepare(QStringLiteral(
        "select type, name, tbl_name, sql, rootpage from sqlite_master order by rowid"));
    QStringList tables;
    // The first page of each table: the file's own schema is on page 1, and
    // a table whose pages are another's would be written over by its saves.
    QHash<qint64, QString> firstPages{{1, QStringLiteral("sqlite_master")}};
    while (objects.next()) {
        const QString type = objects.text(0);
        const QString name = objects.text(1);
        const QString sql = objects.text(3);
        if (sameText(type, u"trigger"))
            return QStringLiteral("a trigger %1 on %2")
                .arg(quotedName(name), quotedName(objects.text(2)));
        if (sameText(type, u"view"))
            return QStringLiteral("a view %1").arg(quotedName(name));
        if (sameText(type, u"index"))
            return QStringLiteral("an index %1 on %2")
                .arg(quotedName(name), quotedName(objects.text(2)));
        if (!sameText(type, u"table"))
            return QStringLiteral("an object %1 of the kind %2")
                .arg(quotedName(name), quotedName(type));
        // Asked before the name is looked up, so that a virtual table bearing a ledger table's
        // name is reported as what it is.
        const std::optional<QList<SqlToken>> words = sqlTokens(sql);
        if (words && words->size() > 2 && isWord(words->at(1), u"VIRTUAL"))
            return QStringLiteral("a virtual table %1").arg(quotedName(name));
        if (!findTable(name))
            return QStringLiteral("a table %1").arg(quotedName(name));
        // The name inside the statement and the table name in the record must both agree with the
        // record's own name, so one record cannot describe two different tables.
        if (!isPlainCreateTable(sql) || !sameText(createdTable(sql), name) ||
            !sameText(objects.text(2), name))
            return QStringLiteral("the table %1 in a form of its own").arg(quotedName(name));
        // Page 1 is entered beforehand, so a table claiming it is reported as sharing pages with
        // sqlite_master. Two tables that both start on page 5 are caught at the second one.
        const qint64 firstPage = objects.integer(4);
        if (firstPages.contains(firstPage))
            return QStringLiteral("tables %1 and %2 sharing pages")
                .arg(quotedName(firstPages.value(firstPage)), quotedName(name));
        firstPages.insert(firstPage, name);
        tables.append(name);
    }
    // What the statement says, as the database read it: no column is part
    // of a key, required, given a default or computed.
    for (const QString& table : std::as_const(tables)) {
        // The table name is bound as a value, so it needs no quoting.
        Statement columns = db.prepare(QStringLiteral("select * from pragma_table_xinfo(?1)"));
        columns.bindText(1, table);
        while (columns.next()) {
            // cid, name, type, notnull, dflt_value, pk, hidden
            if (columns.integer(3) != 0 || !columns.isNull(4) || columns.integer(5) != 0 ||
                columns.integer(6) != 0)
                return QStringLiteral("the table %1 in a form of its own").arg(quotedName(table));
        }
    }
    return {};
}

QString ledgerSchemaRefusal(const QString& fault)
{
    // Short enough for the two lines of a message: the headline names the file.
    return QStringLiteral("It holds %1, which no ledger holds.  The file was not changed.")
        .arg(fault);
}

bool holdsLedgerTables(const QStringList& tables)
{
    // One table of the list is enough, and upper or lower case does not matter.
    for (const LedgerTableShape& shape : ledgerTables())
        if (tables.contains(shape.name, Qt::CaseInsensitive))
            return true;
    return false;
}

// Meant for a database without these tables: the statements have no "if not exists", so a table
// already there makes its statement fail. Employees is made here with the 12 columns of its list
// entry, so isCurrent does not take it for current and resetTable makes it anew with 17.
void createLedgerTables(Database& db)
{
    for (const LedgerTableShape& shape : ledgerTables())
        db.exec(shape.createStatement);
}

// Creates a missing table in its current shape. One that is there is left alone, whatever its
// shape; resetTable is the one that replaces it.
void ensureTable(Database& db, const QString& table)
{
    if (!db.hasTable(table))
        db.exec(createStatement(table));
}

namespace {

// How a column declared with this type stores its values, by the
// database's rules for declared types.
enum class Affinity { Integer, Text, Blob, Real, Numeric };

Affinity affinityOf(QStringView type)
{
    const QString upper = type.toString().toUpper();
    // The order of the tests is part of the rule, since the first match decides: a type holding
    // both CHAR and INT counts as Integer.
    if (upper.contains(u"INT"))
        return Affinity::Integer;
    if (upper.contains(u"CHAR") || upper.contains(u"CLOB") || upper.contains(u"TEXT"))
        return Affinity::Text;
    if (upper.isEmpty() || upper.contains(u"BLOB"))
        return Affinity::Blob;
    if (upper.contains(u"REAL") || upper.contains(u"FLOA") || upper.contains(u"DOUB"))
        return Affinity::Real;
    // What matches nothing above ends here, such as Date, Boolean and decimal(3.2).
    return Affinity::Numeric;
}

bool sameColumns(const QStringList& present, const QStringList& current)
{
    if (present.size() != current.size())
        return false;
    // Columns are compared place by place, so the same names in another order count as a different
    // shape.
    for (qsizetype i = 0; i < present.size(); ++i)
        if (!sameText(present.at(i), current.at(i)))
            return false;
    return true;
}

bool sameAffinities(const QStringList& present, const QStringList& current)
{
    if (present.size() != current.size())
        return false;
    for (qsizetype i = 0; i < present.size(); ++i)
        if (affinityOf(present.at(i)) != affinityOf(current.at(i)))
            return false;
    return true;
}

// Compares by affinity and not by the spelling of the type: a column declared TEXT matches one
// declared varchar, as both store their values alike.
bool isCurrent(Database& db, const LedgerTableShape& shape)
{
    const QString statement = createStatement(shape.name);
    return sameColumns(db.columnNames(shape.name), statementColumns(statement)) &&
           sameAffinities(db.columnTypes(shape.name), statementTypes(statement));
}

} // namespace

bool hasCurrentShape(Database& db, const QString& table)
{
    const LedgerTableShape* shape = findTable(table);
    // A name outside the list and a table the file does not have both give false; the columns are
    // looked at only after those two tests.
    return shape && db.hasTable(shape->name) && isCurrent(db, *shape);
}

// Leaves the table empty and in its current shape, whatever it was before. Its rows are gone
// afterwards, so the caller must write them again, within a transaction if a failure is to bring
// the old ones back.
void resetTable(Database& db, const QString& table)
{
    const LedgerTableShape* shape = findTable(table);
    // From here on the SQL uses the name from the list and not the argument, so no other text gets
    // into the statements.
    if (!shape)
        throw DbError(QStringLiteral("no such table: %1").arg(table), 1);
    const bool present = db.hasTable(shape->name);
    if (present && isCurrent(db, *shape)) {
        db.exec(QStringLiteral("delete from ") + shape->name);
        return;
    }
    // Every row is written again from memory, so an outdated table loses
    // nothing by being made anew.
    if (present)
        db.exec(QStringLiteral("drop table ") + shape->name);
    // Reached for a missing table as well as for a dropped one.
    db.exec(createStatement(shape->name));
}

// For columns A and B of table T this prepares "insert into T (A,B) values (?1,?2)". Places count
// from 1, so the column at index i is bound at i + 1. The names go into the text unquoted and must
// be plain identifiers; the values are left to binding.
Statement prepareInsert(Database& db, const QString& table, const QStringList& columns)
{
    QStringList places;
    for (qsizetype i = 1; i <= columns.size(); ++i)
        places.append(QStringLiteral("?%1").arg(i));
    return db.prepare(QStringLiteral("insert into %1 (%2) values (%3)")
                          .arg(table, columns.join(u','), places.join(u',')));
}

// Tells how a Payroll column's value is stored, by its position from 0 in the create statement.
// The numbers follow the column order there, so a column added or moved in the statement has to be
// moved here too.
PayrollValue payrollValue(int column)
{
    switch (column) {
    case 0:  // TransDate
    case 12: // PayEnd
        return PayrollValue::Date;
    // Employee, Ref and Acct are 1 to 3, Other1 and Other2 are 20 and 22, and FamExempt is 25.
    // OtherPay1 and OtherPay2, at 21 and 23, are amounts.
    case 1:
    case 2:
    case 3:
    case 20:
    case 22:
    case 25:
        return PayrollValue::Text;
    // Hours are amounts too, as is any number outside 0 to 25; the range is not checked.
    default:
        return PayrollValue::Amount;
    }
}

} // namespace vostan
