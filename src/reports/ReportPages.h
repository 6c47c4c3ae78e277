#pragma once
// The printed pages of the report windows, computed as data: every text with
// its baseline position, every rule, band and picture, page by page.  The
// printing code draws these items as they stand; tests read the positions.
//
// Positions are points on the page drawing surface, whose origin is the
// top-left corner of the printable area; pageLeft and pageTop are the
// paper's top-left corner there (zero or negative).  Every move down by a
// line height keeps whole points: y becomes the whole part of y plus the
// line height.
#include "reports/ReportRows.h"

#include <QColor>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace vostan {

class JournalModel;

struct PrintItem {
    enum class Kind { Text, Rule, Band, Picture };
    Kind kind = Kind::Text;
    double x = 0;      // text: start; rule: start; band: left; picture: left
    double y = 0;      // text: baseline; rule: height on the page; band, picture: top
    double x2 = 0;     // rule: end
    double width = 0;  // band
    double height = 0; // band
    QString text;      // text; picture: the picture file
    QColor color;      // band; text: its colour (invalid: black)
};

struct PrintPage {
    std::vector<PrintItem> items;
};

struct PrintDocument {
    QString fontName; // "Times" or "Helvetica Neue"
    int fontSize = 10;
    std::vector<PrintPage> pages;
};

// What the page setup and the font report.
struct PageMetrics {
    int pageLeft = 0;
    int pageTop = 0;
    int printableHeight = 0;
    double lineHeight = 0;
    std::function<double(const QString&)> textWidth;
};

// The statement window's printout: business name, caption, the heading line
// of the report kind, five cells a line and rules above total lines.
struct StatementPrint {
    QString entity;    // EntityField
    QString caption;   // ReportName
    QString theReport; // TheReport
    ReportRows rows;   // five cells each
};
PrintDocument statementPages(const StatementPrint& input, const PageMetrics& metrics);

// The transaction report window's printout: fixed headings, shaded bands,
// group rules and the closing balance line.
struct TransactionPrint {
    QString entity;    // StaticText2
    QString criterion; // QueryDef
    QString balance;   // CashBalance
    ReportRows rows;
};
PrintDocument transactionPages(const TransactionPrint& input, const PageMetrics& metrics);

// A customer statement of account, in the mail layout (letterhead, title and
// address) or the plain one.
struct ReceivablesPrint {
    QString entity;    // StaticText2: the business name
    QString customer;  // QueryDef
    QString theReport; // "Receivables" draws the headings and the rules above "Totals:"
    bool mailAsStatement = false;
    QString entityData; // the business record: address, city and state, telephone
    QString logoFile;   // drawn when it names an existing file
    QString street;     // the customer's mailing address
    QString city;
    QString today; // today's date in the long form
    ReportRows rows;
};
PrintDocument receivablesPages(const ReceivablesPrint& input, const PageMetrics& metrics);

// The mailing address of a customer: Street and City of the lowest row of
// the invoices journal whose Description is the name (ignoring case) and
// whose Street is not empty; empty texts when there is none.
struct MailingAddress {
    QString street;
    QString city;
};
MailingAddress customerAddress(const JournalModel& sales, const QString& customer);

// The vendor account detail of the payables report.
struct PayablesPrint {
    QString entity; // StaticText2
    QString vendor; // QueryDef
    QString today;  // today's date in the long form
    ReportRows rows;
};
PrintDocument payablesPages(const PayablesPrint& input, const PageMetrics& metrics);

// The inventory volume detail: seven columns on shaded bands, the header
// block on every page.
struct InventoryPrint {
    QString entity;    // StaticText2
    QString criterion; // QueryDef
    ReportRows rows;
};
PrintDocument inventoryPages(const InventoryPrint& input, const PageMetrics& metrics);

} // namespace vostan
