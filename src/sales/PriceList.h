#pragma once
// The "Price List" window: the ledger's products as last loaded from table
// PriceList, found by typing, dragged onto entry windows, exported and
// imported as text, and the start of the volume summaries.  There is one;
// PriceList::instance() creates it hidden.
#include "app/Menu.h"
#include "platform/OneInstance.h"

#include <QMainWindow>
#include <QPointer>
#include <QStringList>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vostan {

class ReportCanvas;
class ReportTable;
class UpDownArrows;

class PriceList : public QMainWindow, public MenuHandlerHost, public OneInstance<PriceList> {
    Q_OBJECT
public:
    // Working rows of the inventory volume report; one empty entry between runs.
    QStringList productList{QString()};

    ReportCanvas* Canvas1() const { return m_canvas; }
    QLabel* StaticText1() const { return m_prompt; }
    QLineEdit* EditField1() const { return m_search; }
    UpDownArrows* UpDownArrows1() const { return m_arrows; }
    ReportTable* Prices() const { return m_prices; }
    QPushButton* BevelButton1() const { return m_summary; }
    QRadioButton* RadioButton1() const { return m_byAccount; }
    QRadioButton* RadioButton2() const { return m_byProduct; }
    QRadioButton* RadioButton3() const { return m_byParty; }

    // The rows of the list, seven cells each, and replacing them.
    QList<QStringList> rows() const;
    void setRows(const QList<QStringList>& rows);

    // Handlers.
    bool Prices_KeyDown(const QString& key);
    void EditField1_SelChange();
    QString Prices_DragRow(int row);
    void UpDownArrows1_Up();
    void UpDownArrows1_Down();
    void BevelButton1_Action();
    void RadioButton3_Action();
    bool _FileClose_Action();
    bool _FileExport_Action();
    bool _FileImport_Action();
    bool _LedgerChart_Action();
    bool _LedgerJobList_Action();
    void EnableMenuItems() override;

    // The inventory volume by customer or vendor for a report period.
    void useCustomersVendors(const QString& period);
    static int whatMonth(const QString& period);
    QString whoseInvoice(const QString& reference) const;
    static QColor getColor(const QString& text);

    // The list's first visible row (what the searches scroll to).
    int topRow() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class OneInstance<PriceList>;
    PriceList();
    void Prices_Open();
    void setTextSize(int size);
    // The bands behind the controls at the top and along the bottom.
    void Event_Paint(QWidget& content);
    void layoutControls();
    void scrollToRow(int row);
    void startDrag(int row);

    ReportCanvas* m_canvas;
    QLabel* m_prompt;
    QLineEdit* m_search;
    UpDownArrows* m_arrows;
    ReportTable* m_prices;
    QPushButton* m_summary;
    QRadioButton* m_byProduct;
    QRadioButton* m_byAccount;
    QRadioButton* m_byParty;
    QPoint m_pressAt;
    int m_pressRow = -1;
};

} // namespace vostan
