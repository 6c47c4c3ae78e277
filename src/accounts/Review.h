#pragma once
// The review of the built chart: every account of the builder's nine lists
// in one list, group after group.  "Use" writes a new ledger file holding
// the chart; "Close" returns to the builder, whose lists are unchanged.
#include "books/ChartRows.h"
#include "dialogs/DialogBase.h"

class QPushButton;
class QTreeWidget;

namespace vostan {

class Review : public DialogBase, public OneInstance<Review> {
    Q_OBJECT
public:
    explicit Review(QWidget* parent = nullptr);

    static constexpr int kWidth = 280;
    static constexpr int kHeight = 400;

    QTreeWidget* Accounts() const { return m_accounts; }
    QPushButton* PushButton1() const { return m_useButton; }
    QPushButton* PushButton2() const { return m_closeButton; }

    // Fills the list (after what it holds) with the rows.
    void setAccounts(const QList<ClassRow>& rows);
    QList<ClassRow> accounts() const;

    // "Use": asks where to save and writes the new ledger; once it is written
    // the review and the builder close.  A cancelled save dialog or a failed
    // write returns to the review with the chart as it was.
    void PushButton1_Action();
    // "Close": back to the builder.
    void PushButton2_Action();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QTreeWidget* m_accounts;
    QPushButton* m_useButton;
    QPushButton* m_closeButton;
};

} // namespace vostan
