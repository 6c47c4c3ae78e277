#pragma once
// The "Checks to Print" window: a narrow list of the checks dropped on it,
// each queued for printing, with Template, remove and Print buttons.  It is
// created hidden.
#include <QPointer>
#include <QWidget>

class QLabel;
class QPushButton;
class QTableWidget;

namespace vostan {

class CheckPrint : public QWidget {
    Q_OBJECT
public:
    // The one window, made hidden when none exists.
    static CheckPrint& instance();
    static CheckPrint* current();

    QTableWidget* PrintBin() const { return m_printBin; }
    QLabel* StaticText1() const { return m_caption; }
    QPushButton* Print() const { return m_print; }
    QPushButton* BevelButton1() const { return m_template; }
    QPushButton* BevelButton2() const { return m_remove; }

    // A text dropped on the list.  A bill dragged from the Unpaid Bills list
    // is paid first: posted as a check of the bank journal under the next
    // check number and taken off the unpaid bills.  The check, or a row
    // dragged from the bank journal, is then queued (its date, reference and
    // description) while the bank journal is shown.
    void PrintBin_DropObject(const QString& text);
    void Print_Action();
    void BevelButton1_Action();
    void BevelButton2_Action();

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CheckPrint();
    int selectedRow() const;
    // Takes the selected row and the queue item queued with it away.
    void takeSelected(int row);

    QLabel* m_caption;
    QTableWidget* m_printBin;
    QPushButton* m_template;
    QPushButton* m_remove;
    QPushButton* m_print;
    static inline QPointer<CheckPrint> s_current;
};

} // namespace vostan
