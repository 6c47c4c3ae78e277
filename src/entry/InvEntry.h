#pragma once
// The item line dialog "Inventory Entry" of the invoice, cash receipts and
// purchase forms: one line (description, quantity, price or amount,
// account and title) added to the form's item list or changed in it.  The
// form names itself in theWindow ("Invoice", "Receipts", "Purchase"); the
// Add button's caption "Change" rewrites row itemLine.  A line's account
// must suit the form; an account the chart lacks joins the chart.
#include "entry/ItemLineDialog.h"
#include "entry/ItemLineRules.h"
#include "platform/OneInstance.h"

#include <QPointer>

namespace vostan {

class InvEntry : public ItemLineDialog, public OneInstance<InvEntry> {
    Q_OBJECT
public:
    static constexpr int kWidth = 510;
    static constexpr int kHeight = 125;

    void checkForBlanks() override;
    void AddButton_Action() override;
    void CancelButton_Action() override;

    // --- Openers of the forms ---------------------------------------------------------
    // A new line, shown modally (add button, Return or Enter).  Returns when
    // the dialog has closed.
    static void addLine(ItemLineForm& form, ItemForm kind);
    // A new cash receipts line from a description dragged onto the Retail
    // journal, shown modally.
    static void addDroppedDescription(ItemLineForm& receipts, const QString& description,
                                      const QString& account);
    // Row row of the form's list opened for change; nothing opens for a row
    // below 0.  Returns at once.
    static void changeLine(ItemLineForm& form, ItemForm kind, int row);
    // A price-list item dropped on the form, for a new line.  Returns at
    // once with the focus in the quantity.
    static void addPriceListItem(ItemLineForm& form, ItemForm kind, const PriceListDrop& item);
    // The invoice's stopped time clock: a new line of hours.  Returns at once.
    static void addClockHours(ItemLineForm& invoice, qint64 elapsedSeconds);

protected:
    QList<JournalKind> descriptionJournals() const override;

private:
    friend class OneInstance<InvEntry>;
    explicit InvEntry(QWidget* parent = nullptr);
    static InvEntry& opened(ItemLineForm& form, ItemForm kind);
};

} // namespace vostan
