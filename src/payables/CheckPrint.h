#pragma once
// The "Checks to Print" window: a narrow list of the checks dropped on it,
// each queued for printing, with Template, remove and Print buttons.  It is
// created hidden.
#include "payables/PrintQueueWindow.h"
#include "platform/OneInstance.h"

#include <QPointer>

namespace vostan {

class CheckPrint : public PrintQueueWindow, public OneInstance<CheckPrint> {
    Q_OBJECT
public:
    // A text dropped on the list.  A bill dragged from the Unpaid Bills list
    // is paid first: posted as a check of the bank journal under the next
    // check number and taken off the unpaid bills.  The check, or a row
    // dragged from the bank journal, is then queued (its date, reference and
    // description) while the bank journal is shown.
    void PrintBin_DropObject(const QString& text) override;
    void Print_Action() override;
    void BevelButton1_Action() override;

protected:
    QStringList LedgerData::*queue() const override;

private:
    friend class OneInstance<CheckPrint>;
    CheckPrint();
};

} // namespace vostan
