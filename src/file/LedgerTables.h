#pragma once
// The name of every table of a ledger file, each written once: the schema,
// the load, the save, the conversion of the older text format and the
// windows that keep records in the file all take their table names from
// here, so that a misspelt name cannot lose a table unnoticed.
#include "core/Journal.h"

#include <QString>

namespace vostan {

struct LedgerTable {
    // The six journals' tables carry their journals' names.
    static QString journal(JournalKind kind) { return journalName(kind); }

    static inline const QString kPriceList = QStringLiteral("PriceList");
    static inline const QString kEntity = QStringLiteral("Entity");
    static inline const QString kEntityLogo = QStringLiteral("EntityLogo");
    static inline const QString kAccountChart = QStringLiteral("AccountChart");
    static inline const QString kPayrollPrefs = QStringLiteral("PayrollPrefs");
    static inline const QString kPayrollTaxes = QStringLiteral("PayrollTaxes");
    static inline const QString kEmployees = QStringLiteral("Employees");
    static inline const QString kPayroll = QStringLiteral("Payroll");
    static inline const QString kPayrollAccounts = QStringLiteral("PayrollAccounts");
    static inline const QString kInvoiceAccounts = QStringLiteral("InvoiceAccounts");
    static inline const QString kPurchaseAccounts = QStringLiteral("PurchaseAccounts");
    static inline const QString kSalesTaxes = QStringLiteral("SalesTaxes");
    static inline const QString kWindowSettings = QStringLiteral("WindowSettings");
    static inline const QString kJobList = QStringLiteral("JobList");
    static inline const QString kDescriptionary = QStringLiteral("Descriptionary");
    static inline const QString kQueries = QStringLiteral("Queries");
    static inline const QString kUnpaids = QStringLiteral("Unpaids");
    static inline const QString kSecurity = QStringLiteral("Security");
    static inline const QString kChecksToPrint = QStringLiteral("ChecksToPrint");
    static inline const QString kPayrollToPrint = QStringLiteral("PayrollToPrint");
};

} // namespace vostan
