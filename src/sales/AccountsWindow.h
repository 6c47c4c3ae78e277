#pragma once
// What the Invoice Accounts and the Purchases Accounts windows share: the
// account fields, each beside a label with the chart's title of its
// account; the question asked when a field is left holding an account the
// chart knows under another title; OK's check of each account against the
// chart, whose missing accounts join the chart only with the stored record;
// and the notice of a cancelled setup.
#include "books/LedgerData.h"
#include "dialogs/DialogBase.h"

#include <QList>
#include <QString>

class QLabel;
class QLineEdit;

namespace vostan {

class ChartModel;

class AccountsWindow : public DialogBase {
    Q_OBJECT
public:
    // Properties.
    bool AcctsAreSet = false;
    bool ignoreTitles = false;
    bool editFlag = false;
    bool stopFlag = false;
    QString AnInvoiceAccount;

    // The account field and title label of record field n, from 1.
    QLineEdit* accountField(int n) const { return m_fields.value(n - 1); }
    QLabel* accountLabel(int n) const { return m_labels.value(n - 1); }

    // `checkTheChart`: the account and the title to show joined by TAB, or
    // empty when the question was left without an answer; Cancel sets
    // stopFlag.  An account the chart lacks is kept for OK to add when it
    // stores the record; an empty account never joins the chart.
    QString checkTheChart(const QString& typedAccount, const QString& title,
                          const QString& account);

    // The focus events of the account fields, by index from 0.
    void gotFocus(int index);
    void lostFocus(int index);

protected:
    AccountsWindow() = default;

    // An account field with its title label; the window follows its focus.
    void addAccount(QLineEdit* field, QLabel* label);
    // Whether leaving field index asks nothing while OK or Cancel is at work.
    virtual bool quietWhileBusy(int index) const;

    // `App.isChartOpen`: the chart window exists (hidden when it was not
    // open), so its list can be read and added to.
    static ChartModel& chart();
    // The chart of accounts, with the accounts OK is about to add after it.
    QList<ChartRow> chartRows() const;
    // Asks an OK/Cancel question in a fresh dialog and returns the button
    // pressed ("OK", "Cancel"), empty when the dialog ended otherwise.
    QString ask(const QString& headline, const QString& detail);
    // Takes the focus away from the fields, running the focused field's
    // check at once.
    void leaveFields();
    // OK's check of the first count accounts, each field and label taking
    // the answer; false when a question was cancelled.
    bool checkAccounts(int count);
    // The accounts the check found missing join the chart.
    void addMissingAccounts();
    void forgetMissingAccounts() { m_accountsToAdd.clear(); }
    // The notice of a cancelled setup, with OK as its only button.
    void tellCancelled(const QString& message);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QList<QLineEdit*> m_fields;
    QList<QLabel*> m_labels;
    QList<ChartRow> m_accountsToAdd;
    int m_focusLossRuns = 0;
};

} // namespace vostan
