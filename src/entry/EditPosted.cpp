/*
 * Chooses the entry window for a posted row and hands the row over to it. postedFormFor makes the
 * choice from the journal and the word, and openPostedEntry switches on its result, so a further
 * kind of entry needs a value in PostedForm and a branch in both.
 */
#include "entry/EditPosted.h"

#include "books/OpenBooks.h"
#include "core/Text.h"
#include "entry/EntryWindow.h"
#include "entry/Folio.h"
#include "entry/GenEntry.h"
#include "entry/Invoice.h"
#include "entry/Purchase.h"
#include "entry/Receipts.h"

namespace vostan {

PostedForm postedFormFor(const QString& journalWord, std::optional<JournalKind> source)
{
    // A general entry may carry any word the user typed, "Bank" or "Cash"
    // included; it was posted by the general entry window and reopens there.
    if (source == JournalKind::General)
        return PostedForm::General;
    // From here the word alone decides, also when the source is not known: "sales" gives Invoice,
    // and a word that matches none of these ends at General.
    if (sameText(journalWord, u"Bank"))
        return PostedForm::Bank;
    if (sameText(journalWord, u"Sales"))
        return PostedForm::Invoice;
    if (sameText(journalWord, u"Cash"))
        return PostedForm::CashSheet;
    if (sameText(journalWord, u"Purchases"))
        return PostedForm::Purchase;
    if (sameText(journalWord, u"Folios"))
        return PostedForm::Folio;
    return PostedForm::General;
}

void openPostedEntry(const QString& journalWord, std::optional<JournalKind> source, qint64 row,
                     const QString& date, const QString& ref)
{
    switch (postedFormFor(journalWord, source)) {
    case PostedForm::Bank: {
        const LedgerData* books = openBooks();
        // The index is tested as qint64 before it is narrowed to int; a row outside the journal
        // opens nothing.
        if (books && row >= 0 && row < books->journal(JournalKind::Cash).rowCount())
            EntryWindow::instance().editBankRow(static_cast<int>(row));
        return;
    }
    case PostedForm::Invoice:
        Invoice::editPosted(date, ref);
        return;
    case PostedForm::CashSheet:
        Receipts::editPosted(date, ref);
        return;
    case PostedForm::Purchase:
        Purchase::showPosted(date, ref);
        return;
    case PostedForm::Folio:
        Folio::editPosted(date, ref);
        return;
    case PostedForm::General:
        GenEntry::editPosted(date, ref, journalWord);
        return;
    }
}

} // namespace vostan
