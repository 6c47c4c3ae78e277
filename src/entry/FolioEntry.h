#pragma once
// The folio item dialog "Inventory Entry": one dated item (date,
// description, quantity, price, account and title) added to a customer
// folio or changed in it.  Any account is accepted; one the chart lacks
// joins the chart.  The Add button's caption "Change" rewrites row itemLine.
#include "entry/ItemLineDialog.h"
#include "platform/OneInstance.h"

#include <QPointer>

namespace vostan {

class FolioEntry : public ItemLineDialog, public OneInstance<FolioEntry> {
    Q_OBJECT
public:
    static constexpr int kWidth = 507;
    static constexpr int kHeight = 152;

    QLineEdit* DateField() const { return m_dateField; }
    QPushButton* CalBtn() const { return m_calBtn; }

    void checkForBlanks() override;
    void AddButton_Action() override;
    void CancelButton_Action() override;
    void CalBtn_Action();

    // --- Openers of the folio -----------------------------------------------------------
    // A new item, shown modally.  Returns when the dialog has closed.
    static void addItem(ItemLineForm& folio);
    // Row row opened for change; nothing opens for a row below 0.  The
    // folio itself keeps invoiced items out.  Returns at once.
    static void changeItem(ItemLineForm& folio, int row);
    // The stopped time clock: a new item of hours.  Returns at once.
    static void addClockHours(ItemLineForm& folio, qint64 elapsedSeconds);
    // A price-list item dropped on the folio.  Returns at once.
    static void addPriceListItem(ItemLineForm& folio, const QString& product, const QString& price,
                                 const QString& incomeAccount);
    // A purchase line dropped on the folio: its date, quantity and
    // description.  Returns at once with the focus in the price.
    static void addPurchaseLine(ItemLineForm& folio, const QString& date, const QString& quantity,
                                const QString& description);

protected:
    QList<JournalKind> descriptionJournals() const override;

private:
    friend class OneInstance<FolioEntry>;
    explicit FolioEntry(QWidget* parent = nullptr);
    static FolioEntry& opened(ItemLineForm& folio);

    QLineEdit* m_dateField = nullptr;
    QPushButton* m_calBtn = nullptr;
};

} // namespace vostan
