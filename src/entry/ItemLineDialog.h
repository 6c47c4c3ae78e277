#pragma once
// What the two item line dialogs share: the description, quantity, price,
// account and title fields and their handlers.  Leaving quantity or price
// tidies it; a click on either caption asks for a quantity and writes it
// with the unit price into the description; the account and title complete
// each other from the chart; the description completes from the posted
// item names and fills the account and title of a known item.
#include <QDialog>
#include <QList>
#include <QString>

#include "core/Journal.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace vostan {

class ItemLineForm;
class ItemNameIndex;
struct ItemLineFields;

class ItemLineDialog : public QDialog {
    Q_OBJECT
public:
    QLabel* StaticText2() const { return m_staticText2; }
    QLabel* StaticText3() const { return m_staticText3; }
    QLabel* StaticText4() const { return m_staticText4; }
    QComboBox* Description() const { return m_description; }
    QLineEdit* Qty() const { return m_qty; }
    QLineEdit* Amount() const { return m_amount; }
    QComboBox* Account() const { return m_account; }
    QLineEdit* TitleField() const { return m_titleField; }
    QPushButton* CancelButton() const { return m_cancelButton; }
    QPushButton* AddButton() const { return m_addButton; }

    QString nameChars;
    QString theWindow;
    qint64 itemLine = 0;
    bool suppressSelChange = false;
    QString titleChars;
    QString acctChars;
    // The form written into; the opener names it.
    ItemLineForm* form = nullptr;

    virtual void checkForBlanks() = 0;
    virtual void AddButton_Action() = 0;
    virtual void CancelButton_Action() = 0;

    // Quantity and price.
    void Qty_TextChange();
    void Amount_TextChange();
    void Qty_LostFocus();
    void Amount_LostFocus(bool optionKey);
    // A click on the quantity or price caption.
    void quantityRequest();

    // Account and title.
    void Account_TextChanged();
    void Account_Change();
    void TitleField_TextChange();
    void TitleField_SelChange();
    bool TitleField_KeyDown(int key);
    void TitleField_LostFocus();

    // Description.
    void Description_TextChanged();
    void Description_Change();
    void isThere(const QString& name);

    // Fills the fields as an opener does: the change handlers run.
    void setDescriptionText(const QString& text);
    void setAccountText(const QString& text);

    void reject() override;

protected:
    ItemLineDialog(QWidget* parent, const QString& objectName);

    // The journals the description completes from, in search order.
    virtual QList<JournalKind> descriptionJournals() const = 0;

    ItemLineFields fields() const;
    // Tidies quantity and price for writing the line.
    void tidyForLine();
    // Tells why the line cannot be written when its quantity is no number
    // or its price or amount no amount, or its account no account number or
    // one the chart lacks while no title is typed to add it; true when it
    // did, and then nothing is written.
    bool refuseUnreadableFigures();
    // Whether the typed account cannot be written (as above): Add is then
    // offered once the rest of the line is typed, so that pressing it, or
    // Return, says why.
    bool accountUnreadable() const;
    // Puts the account into the chart when it lacks it (with the typed
    // title) and takes the chart's title for a known one.
    void chartStep();
    // Sets the taxable box of a written row as the chart marks its account:
    // a line changed to an account that is not taxable loses its tick.
    void markTaxable(QTableWidget* list, int row, int accountColumn, int taxColumn);
    // Unselects the row and scrolls it to the top.
    static void showRow(QTableWidget* list, int row);
    static void writeCells(QTableWidget* list, int row, int firstColumn,
                           const QList<QString>& cells);
    // Unselects row itemLine of the list when it has one.
    void deselectItemLine(QTableWidget* list);
    // Cancel: the row being changed loses its selection (when the dialog
    // serves a form) and the dialog closes, writing nothing.
    void cancelLine(bool servesForm);
    // The row a line is written to: row itemLine for "Change" (compared
    // ignoring case), or a new last row; -1 when the row being changed has
    // gone from the list, so that no other row is written over.
    int lineRow(QTableWidget* list);
    // After a written line: the dialog closes and the form finishes.
    void lineWritten();
    static QString cellText(const QTableWidget* list, int row, int column);

    bool eventFilter(QObject* watched, QEvent* event) override;
    // The line is written or cancelled: the dialog only closes from here on.
    void finish();
    bool m_finished = false;

    QLabel* m_staticText2;
    QLabel* m_staticText3;
    QLabel* m_staticText4;
    QComboBox* m_description;
    QLineEdit* m_qty;
    QLineEdit* m_amount;
    QComboBox* m_account;
    QLineEdit* m_titleField;
    QPushButton* m_cancelButton;
    QPushButton* m_addButton;

private:
    ItemNameIndex& nameIndex();
    void setComboRows(QComboBox* combo, const QStringList& rows);
    void setTitleFromCode(const QString& title);
    bool m_optionAtAmountExit = false;
    bool m_fillingDescription = false;
};

} // namespace vostan
