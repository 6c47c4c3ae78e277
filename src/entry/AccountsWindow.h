#pragma once
// The accounts windows of the sales and purchase forms (`InvAccts`,
// `PurchAccts`) in the form the main window's openers need of them: one
// field per field of the accounts record, OK and Cancel.  OK stores the
// fields joined by TAB; Cancel leaves the stored record as it was.  The
// checks of the accounts arrive with the sales settings and purchase
// posting.
#include "dialogs/DialogBase.h"

#include <QList>
#include <QStringList>

class QLineEdit;
class QPushButton;

namespace vostan {

class AccountsWindow : public DialogBase {
    Q_OBJECT
public:
    QLineEdit* field(int number) const { return m_fields.value(number - 1); }
    QPushButton* OKButton() const { return m_okButton; }
    QPushButton* CancelButton() const { return m_cancelButton; }

    // The fields joined by TAB.
    QString record() const;
    void setRecord(const QString& record);

protected:
    AccountsWindow(const QString& name, const QString& title, const QStringList& captions);

    // What OK does with the record once it is taken.
    virtual void store(const QString& record) = 0;

private:
    void OKButton_Action();

    QList<QLineEdit*> m_fields;
    QPushButton* m_okButton;
    QPushButton* m_cancelButton;
};

} // namespace vostan
