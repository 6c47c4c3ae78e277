#pragma once
// The payroll store's window, "Employee Data": never shown, it lists the
// employee rows of the open ledger in seventeen columns.  The rows, the
// payroll preferences and the withholding tables themselves live with the
// ledger (LedgerData::Personnel), so that closing this window, or a save
// that did not complete, never loses them; the question about unsaved
// changes is the main window's.
#include "books/LedgerData.h"

#include <QWidget>

class QTableView;

namespace vostan {

class PersonnelModel;

class Personnel : public QWidget {
    Q_OBJECT
public:
    // The one store window; made hidden when none exists.
    static Personnel& instance();
    static Personnel* current();
    ~Personnel() override;

    // The store of the open ledger.
    QList<QStringList>& Data();
    QString& PayPrefs();
    QStringList& Taxes();

    // The list over the employee rows; refresh() shows changed rows.
    QTableView* list() const { return m_list; }
    void refresh();

private:
    Personnel();
    void Data_Open();

    QTableView* m_list = nullptr;
    PersonnelModel* m_model = nullptr;
};

} // namespace vostan
