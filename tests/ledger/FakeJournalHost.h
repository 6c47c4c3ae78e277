/*
 * Implements JournalHost with public fields, so a test can set what the host answers and read back
 * what it was asked. Queries return a field; requests store a value, add to a list or raise a
 * counter. The form openers share one helper, which can be told to refuse. The recording lists are
 * not cleared here, so they hold the calls in order for the life of the object.
 */
#pragma once
// A stand-in for the main window that records what the journal lists ask of
// it.
#include "books/LedgerData.h"
#include "ledger/JournalHost.h"

#include <QStringList>

namespace vostan::test {

class FakeJournalHost : public JournalHost {
public:
    LedgerData data;
    bool editEnabled = false;
    // A stored number only: it is not counted from data, so it stays 0 until a caller or the test
    // sets it.
    qint64 lines = 0;
    // The open progress has its own flag and values, kept apart from the progress fields further
    // down, so a test can tell which of the two was driven.
    bool openProgressShown = false;
    QList<qint64> openProgressValues;
    bool listMode = false;
    bool closing = false;
    // Starts with one entry, so index 0 can be used before anything is appended; final starts with
    // none.
    QStringList report{QString()};
    QStringList final;
    bool bars = false;
    QStringList progressShown; // activity, count and maximum of each showing
    QList<qint64> progressValues;
    int progressClosed = 0;
    int changes = 0;
    QStringList findMessages;
    QStringList colors{QStringLiteral("colorsOff")};
    int raised = 0;
    QStringList opened;   // form openers called, in order
    QStringList refusing; // openers that refuse
    // All prefills share one list, so their order across forms can be checked too. The prefix
    // tells which setter wrote the entry, as in "GenItem:Rent|620".
    QStringList prefills; // "what:field|field"
    QStringList unpaid;   // pending bills' data
    QStringList removedBills;
    QList<QStringList> sidebar; // description, account, picture
    QString dragTextForRows;

    LedgerData& ledgerData() override { return data; }
    void setEditEnabled(bool enabled) override { editEnabled = enabled; }
    qint64 lineNumber() const override { return lines; }
    void setLineNumber(qint64 count) override { lines = count; }
    bool openProgressVisible() override { return openProgressShown; }
    void setOpenProgressValue(qint64 value) override { openProgressValues << value; }
    bool sortFromMenu() const override { return listMode; }
    void setSortFromMenu(bool on) override { listMode = on; }
    bool closeYear() const override { return closing; }
    // Hands out the field itself, as finalArray() and ledgerData() do, so what the caller changes
    // is seen by the test at once.
    QStringList& reportArray() override { return report; }
    QStringList& finalArray() override { return final; }
    bool progressFlag() const override { return bars; }
    void showProgress(const QString& activity, const QString& count, qint64 maximum) override
    {
        // Three entries go in per call, so the second showing starts at index 3.
        progressShown << activity << count << QString::number(maximum);
    }
    void setProgressValue(qint64 value) override { progressValues << value; }
    void closeProgress() override { ++progressClosed; }
    void markChanged() override { ++changes; }
    void showFindMessage(const QString& headline) override { findMessages << headline; }
    QStringList transactionColors() const override { return colors; }
    void raiseWindow() override { ++raised; }
    // The name is logged before the refusal is looked up, so a refused form still appears in
    // opened. The names in refusing must be spelled as the openers pass them, such as "cashForm".
    bool opener(const QString& name)
    {
        opened << name;
        return !refusing.contains(name);
    }
    bool cashForm() override { return opener(QStringLiteral("cashForm")); }
    bool invoiceForm() override { return opener(QStringLiteral("invoiceForm")); }
    bool generalForm() override { return opener(QStringLiteral("generalForm")); }
    bool purchaseForm() override { return opener(QStringLiteral("purchaseForm")); }
    bool receiptsForm() override { return opener(QStringLiteral("receiptsForm")); }
    bool folioForm() override { return opener(QStringLiteral("folioForm")); }
    void setBankEntryDescription(const QString& d, const QString& a) override
    {
        // Both texts go in through one arg() call, so a "%2" inside the description stays as it is
        // and is not replaced by the account.
        prefills << QStringLiteral("EntryWindow:%1|%2").arg(d, a);
    }
    void setInvoiceCustomer(const QString& c) override { prefills << "Invoice:" + c; }
    void setPurchaseSupplier(const QString& s) override { prefills << "Purchase:" + s; }
    void setFolioCustomer(const QString& c) override { prefills << "Folio:" + c; }
    void showGeneralItem(const QString& d, const QString& a) override
    {
        prefills << QStringLiteral("GenItem:%1|%2").arg(d, a);
    }
    void showReceiptsItem(const QString& d, const QString& a) override
    {
        prefills << QStringLiteral("InvEntry:%1|%2").arg(d, a);
    }
    bool removeUnpaidBill(LedgerTransaction&, const QString& billText) override
    {
        // A bill is found by its whole text and only the first match goes, so two equal bills take
        // two calls. An unknown text returns false and records nothing. The lists change outside
        // the transaction, which is not used.
        const qsizetype at = unpaid.indexOf(billText);
        if (at < 0)
            return false;
        unpaid.removeAt(at);
        removedBills << billText;
        return true;
    }
    void addSidebarDescription(const QString& d, const QString& a, const QString& p) override
    {
        sidebar.append({d, a, p});
    }
    // Kind and row are ignored: every row gives the one text the test has set.
    QString rowDragText(JournalKind, int) override { return dragTextForRows; }
};

} // namespace vostan::test
