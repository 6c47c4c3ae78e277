#pragma once
// Everything of the open ledger that lives in memory while it is open: the
// six journals, the payroll journal and the records of the other tables.
// The main window owns one; opening fills it, saving writes it back.
#include "core/Database.h"
#include "ledger/JournalModel.h"

#include <QString>
#include <QStringList>
#include <array>
#include <memory>

namespace vostan {

struct LedgerData {
    LedgerData();

    JournalModel& journal(JournalKind kind) { return *journals[static_cast<size_t>(kind)]; }
    const JournalModel& journal(JournalKind kind) const
    {
        return *journals[static_cast<size_t>(kind)];
    }

    // The six journals, in JournalKind order.
    std::array<std::unique_ptr<JournalModel>, 6> journals;
    // The payroll journal: one row of 26 text cells per pay entry.
    QList<QStringList> PayJnl;

    // The ledger file of the open document; empty for a ledger never saved.
    QString Document;
    // The open ledger database (closed for a ledger never saved).
    Database ledger;

    // Lists marked "one empty entry" start with an empty text at index 0
    // that is no entry; their entries follow from index 1.
    QStringList accountChart{QString()};
    int accountArraySize = 0;
    QString entityData;
    QString LogoFile;
    QString InvoiceAccts;
    QString windowSettings;
    QStringList descriptionArray{QString()};
    QString PurchaseAccts;
    QStringList JobList{QString()};
    QString PayAccruals;
    QString PayExpAccts;
    QStringList unpaidbills{QString()};
    int selectedYear = 0;
    QStringList queryArray{QString()};
    QString checkLayout;
    QStringList checkList{QString()};
    QStringList paycheckList{QString()};
    QString paycheckLayout;
    QString keystring;
    QString password;
    QStringList SalesTaxRates; // entries from index 0
    QString currentJournal;
};

} // namespace vostan
