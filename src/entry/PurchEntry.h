#pragma once
// The purchase item dialog "Inventory Entry": one line of the purchase
// (description, quantity, unit price, job, account and title) added to the
// purchase's item list or changed in it.  The Add button's caption
// "Change" rewrites row itemLine.  The job comes over from the line last
// written, is typed, or is dragged from the job list.
#include "entry/ItemLineDialog.h"
#include "platform/OneInstance.h"

#include <QPointer>

class QPushButton;

namespace vostan {

class Purchase;

class PurchEntry : public ItemLineDialog, public OneInstance<PurchEntry> {
    Q_OBJECT
public:
    static constexpr int kWidth = 507;
    static constexpr int kHeight = 152;

    // The open dialog, or a new one over parent when none is open.
    static PurchEntry& instance(QWidget* parent = nullptr);

    QLineEdit* JobRef() const { return m_jobRef; }
    QPushButton* JobBtn() const { return m_jobBtn; }

    // A new line, shown modally (add button, Return or Enter); returns when
    // the dialog has closed.
    static void addLine(Purchase& purchase);
    // Row row of the purchase opened for change; returns at once.  Nothing
    // opens for a row the list does not have.
    static void changeLine(Purchase& purchase, int row);

    void checkForBlanks() override;
    void AddButton_Action() override;
    void CancelButton_Action() override;
    void JobBtn_Action();
    void JobRef_TextChange();
    // A drag of the job list dropped on the dialog fills the job.
    void enterDropItem();

protected:
    QList<JournalKind> descriptionJournals() const override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    explicit PurchEntry(Purchase* purchase);
    Purchase* m_purchase;
    QLineEdit* m_jobRef;
    QPushButton* m_jobBtn;
};

} // namespace vostan
