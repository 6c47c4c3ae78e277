#pragma once
// The Descriptions window: the remembered descriptions of the open ledger,
// one row per description and account.  A double-click or a drag hands one
// to the Bank Account Entry window; Delete forgets the selected ones.
#include "app/Menu.h"
#include "platform/OneInstance.h"

#include <QPointer>
#include <QTableWidget>
#include <QWidget>

class QLabel;
class QPushButton;

namespace vostan {

class Canvas;

// The list: a dragged row carries the "fromDescriptionary" marker; a typed
// key scrolls to the first description that begins with it.
class DescriptionList : public QTableWidget {
    Q_OBJECT
public:
    explicit DescriptionList(QWidget* parent);
    // The drag text of a row; the application's drop item gets the marker,
    // the description and the account.
    QString dragRowText(int row) const;
    // The drag data of a row: its drag text under the program's own type.
    QMimeData* dragRowData(int row) const;
    // Scrolls so that the first row whose description begins with `key`
    // (letter case ignored) is the top row; to the end when none does.
    void ListBox1_KeyDown(const QString& key);

protected:
    QMimeData* mimeData(const QList<QTableWidgetItem*>& items) const override;
    void keyPressEvent(QKeyEvent* event) override;
    void startDrag(Qt::DropActions supportedActions) override;
    void paintEvent(QPaintEvent* event) override;
};

class Descriptionary : public QWidget, public MenuHandlerHost, public OneInstance<Descriptionary> {
    Q_OBJECT
public:
    static void Show();

    DescriptionList* ListBox1() const { return m_list; }
    QPushButton* DeleteButton() const { return m_delete; }
    QPushButton* CloseMe() const { return m_close; }
    QLabel* StaticText1() const { return m_text; }

    void ListBox1_DoubleClick();
    void DeleteButton_Action();
    void EnableMenuItems() override;

private:
    friend class OneInstance<Descriptionary>;
    Descriptionary();
    void Event_Open();

    DescriptionList* m_list = nullptr;
    QPushButton* m_delete = nullptr;
    QPushButton* m_close = nullptr;
    QLabel* m_text = nullptr;
};

// Ledger > Descriptions: shows the remembered descriptions window.
void LedgerDescriptions_Action();

} // namespace vostan
