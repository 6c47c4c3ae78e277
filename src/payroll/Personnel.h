#pragma once
// The payroll store's window, "Employee Data": never shown, it lists the
// employee rows of the open ledger in seventeen columns.  The rows, the
// payroll preferences and the withholding tables themselves live with the
// ledger (LedgerData::Personnel), so that closing this window, or a save
// that did not complete, never loses them; the question about unsaved
// changes is the main window's.
#include "books/LedgerData.h"
#include "platform/OneInstance.h"

#include <QWidget>

class QTableView;

namespace vostan {

class PersonnelModel;

class Personnel : public QWidget, public OneInstance<Personnel> {
    Q_OBJECT
public:
    ~Personnel() override;

    // The store of the open ledger.
    QList<QStringList>& Data();
    QString& PayPrefs();
    QStringList& Taxes();

    // The list over the employee rows; refresh() shows changed rows.
    QTableView* list() const { return m_list; }
    void refresh();

private:
    friend class OneInstance<Personnel>;
    Personnel();
    void Data_Open();

    QTableView* m_list = nullptr;
    PersonnelModel* m_model = nullptr;
};

} // namespace vostan
