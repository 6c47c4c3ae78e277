#pragma once
// The Cash Paid Out dialog of the cash sheet: one petty-cash paid-out (to
// whom, the account charged, its title, the amount) added to the sheet's
// paid-out list or changed in it.  The description completes from the
// posted Retail journal; the account must be one a paid-out may use; an
// account the chart lacks joins the chart when the line is committed.  The
// Add button's caption "Change" rewrites line expitem.
#include "platform/OneInstance.h"

#include <QDialog>
#include <QPointer>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vostan {

class PaidOut : public QDialog, public OneInstance<PaidOut> {
    Q_OBJECT
public:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 194;

    QLineEdit* ExpDescription() const { return m_expDescription; }
    QLineEdit* ExpAcct() const { return m_expAcct; }
    QComboBox* ExpNameSelect() const { return m_expNameSelect; }
    QLineEdit* ExpAmount() const { return m_expAmount; }
    QComboBox* ExpAcctSelect() const { return m_expAcctSelect; }
    QPushButton* ExpAdd() const { return m_expAdd; }
    QPushButton* Cancel() const { return m_cancel; }
    QLineEdit* ExpTitle() const { return m_expTitle; }

    QString nameChars;
    qint64 expitem = 0;

    // --- Openers of the cash sheet ------------------------------------------------
    // A new line: the dialog is shown without waiting.
    static void addLine(QWidget* sheet);
    // Line row of the sheet's paid-out list opened for change, modally.
    static void changeLine(QWidget* sheet, int row, const QString& description,
                           const QString& account, const QString& amount);

    void checkForBlanks();
    void ExpAdd_Action();
    void Cancel_Action();

    void ExpDescription_TextChange();
    void ExpDescription_SelChange();
    void ExpNameSelect_Change(int index);
    void ExpAmount_LostFocus();
    void ExpAcct_TextChange();
    void ExpAcct_SelChange();
    void ExpAcctSelect_Change(int index);
    // A chart-of-accounts row dropped on the account field (its drag text).
    void enterDropItem(const QString& dropText);

    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class OneInstance<PaidOut>;
    explicit PaidOut(QWidget* parent = nullptr);
    void clearOffers(QComboBox* popup);
    void finish();

    QLineEdit* m_expDescription;
    QLineEdit* m_expAcct;
    QComboBox* m_expNameSelect;
    QLineEdit* m_expAmount;
    QComboBox* m_expAcctSelect;
    QPushButton* m_expAdd;
    QPushButton* m_cancel;
    QLineEdit* m_expTitle;
    bool m_finished = false;
    bool m_inAccountChange = false;
    // Whether the account field has had the focus since a name was chosen
    // from the name pop-up, which sends the focus past it to the amount.
    bool m_accountSeen = false;
};

} // namespace vostan
