#pragma once
// The "Cash Sales & Collections Report": one day's cash sheet on a page,
// printed from the texts the cash receipts window shows (the business
// name, date and sheet number, the beginning cash, the receipts with their
// total and the available cash, the petty-cash paid-outs with their total,
// the deposit, the ending cash and the cash short or over).  Nothing is
// added up or formatted here.  The cash receipts window reads its controls
// into a CashSheetReport and prints it with printCashSheetReport
// (sales/SalesDocumentPrinter.h).
#include "sales/SalesDocument.h"

namespace vostan {

struct CashSheetReport {
    QString business; // the first field of the business record
    QString date;
    QString reference;
    QString beginningCash;
    struct Receipt {
        QString description;
        QString account;
        QString amount;
        QString title;
    };
    QList<Receipt> receipts;
    QString totalReceipts;
    QString availableCash;
    struct PaidOut {
        QString description;
        QString account;
        QString amount;
    };
    QList<PaidOut> paidOuts;
    QString totalPaidOuts;
    QString deposit;
    QString endingCash;
    QString shortOver;
};

// Draws the report.  Rows that would run below the printable height go on
// to a further page, from its top margin, so no row is lost off the paper.
void drawCashSheetReport(PageSurface& surface, const CashSheetReport& report,
                         const PageGeometry& page);

} // namespace vostan
