/*
 * Takes one item line of a purchase, either new or from a chosen row, checks it and writes it to
 * the purchase's list. addLine and changeLine both go through one shared dialog; changeLine also
 * stores the row number and captions the button Change, and AddButton_Action reads those two to
 * choose between overwriting and appending. Job edits, drops and leaving the quantity lead to
 * checkForBlanks, which decides whether the button can be pressed. The job last written is kept on
 * the purchase and fills the field when the next dialog is built.
 */
#include "entry/PurchEntry.h"

#include "app/App.h"
#include "books/OpenBooks.h"
#include "core/Text.h"
#include "entry/ItemLineRules.h"
#include "entry/OwnDrop.h"
#include "entry/Purchase.h"
#include "entry/PurchasePosting.h"
#include "ledger/DragData.h"
#include "platform/DialogSeam.h"
#include "sales/JobWindow.h"

#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace vostan {

namespace {

QLabel* smallLabel(QWidget* parent, const QString& name, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    QFont font = label->font();
    font.setPixelSize(11);
    label->setFont(font);
    return label;
}

} // namespace

PurchEntry::PurchEntry(Purchase* purchase)
    : ItemLineDialog(purchase, QStringLiteral("PurchEntry")), m_purchase(purchase)
{
    setFixedSize(kWidth, kHeight);
    form = purchase;
    theWindow = QStringLiteral("Purchase");
    m_staticText2->setGeometry(26, 20, 65, 13);
    m_staticText4->setGeometry(341, 20, 40, 13);
    m_staticText3->setGeometry(413, 20, 70, 13);
    m_description->setGeometry(20, 36, 302, 24);
    m_qty->setGeometry(335, 36, 60, 24);
    m_amount->setGeometry(407, 36, 80, 24);

    m_jobBtn = new QPushButton(QStringLiteral("Job"), this);
    m_jobBtn->setObjectName(QStringLiteral("JobBtn"));
    m_jobBtn->setToolTip(QStringLiteral("Choose Job"));
    // Tab reaches it; a click leaves the focus in the field being typed.
    m_jobBtn->setFocusPolicy(Qt::TabFocus);
    // A push button in a Qt dialog is auto-default and would take the Enter key while focused;
    // this keeps Enter from opening the job list.
    m_jobBtn->setAutoDefault(false);
    m_jobBtn->setGeometry(20, 72, 34, 24);
    m_jobRef = new QLineEdit(this);
    m_jobRef->setObjectName(QStringLiteral("JobRef"));
    m_jobRef->setAccessibleName(QStringLiteral("Job"));
    m_jobRef->setGeometry(58, 74, 80, 24);
    QLabel* acct = smallLabel(this, QStringLiteral("StaticText1"), QStringLiteral("Acct:"));
    acct->setGeometry(150, 74, 32, 24);
    acct->setBuddy(m_account);
    m_account->setGeometry(184, 74, 111, 24);
    QLabel* title = smallLabel(this, QStringLiteral("StaticText6"), QStringLiteral("Title:"));
    title->setGeometry(302, 74, 32, 24);
    title->setBuddy(m_titleField);
    QFont small = m_titleField->font();
    small.setPixelSize(11);
    m_titleField->setFont(small);
    m_titleField->setGeometry(336, 74, 150, 24);
    m_cancelButton->setGeometry(334, 108, 69, 24);
    m_addButton->setGeometry(415, 108, 69, 24);

    setTabOrder(m_description, m_qty);
    setTabOrder(m_qty, m_amount);
    setTabOrder(m_amount, m_jobRef);
    setTabOrder(m_jobRef, m_account);
    setTabOrder(m_account, m_titleField);
    setTabOrder(m_titleField, m_cancelButton);
    setTabOrder(m_cancelButton, m_addButton);

    // Connected before the job is filled in below, so a remembered job already runs
    // checkForBlanks.
    connect(m_jobRef, &QLineEdit::textChanged, this, [this] { JobRef_TextChange(); });
    connect(m_jobBtn, &QPushButton::clicked, this, [this] { JobBtn_Action(); });
    setAcceptDrops(true);

    // Opening: the job of the line last written on this purchase.
    m_jobRef->setText(purchase->lastJobRef);
}

// An open dialog is returned as it is, whatever parent is passed. Otherwise a parent that is null
// or no Purchase gives a null cast, and the shared Purchase takes its place.
PurchEntry& PurchEntry::instance(QWidget* parent)
{
    if (PurchEntry* open = current())
        return *open;
    auto* purchase = qobject_cast<Purchase*>(parent);
    return adopt(new PurchEntry(purchase ? purchase : &Purchase::instance()));
}

QList<JournalKind> PurchEntry::descriptionJournals() const
{
    return {JournalKind::Purchases};
}

void PurchEntry::addLine(Purchase& purchase)
{
    PurchEntry& dialog = instance(&purchase);
    platform::execDialog(dialog);
}

void PurchEntry::changeLine(Purchase& purchase, int row)
{
    const QTableWidget* list = purchase.Entry();
    // A row outside the list, such as the -1 Qt gives for no current row, opens nothing.
    if (row < 0 || row >= list->rowCount())
        return;
    PurchEntry& dialog = instance(&purchase);
    dialog.m_qty->setText(cellText(list, row, Purchase::Qty));
    dialog.setDescriptionText(cellText(list, row, Purchase::Description));
    dialog.m_amount->setText(cellText(list, row, Purchase::Price));
    dialog.setAccountText(cellText(list, row, Purchase::Acct));
    dialog.m_titleField->setText(cellText(list, row, Purchase::Title));
    dialog.m_jobRef->setText(cellText(list, row, Purchase::JobRef));
    // The row and the caption set next belong together: the caption makes AddButton_Action
    // overwrite, and itemLine tells it which row.
    dialog.itemLine = row;
    dialog.m_addButton->setText(QStringLiteral("Change"));
    dialog.m_addButton->setToolTip(QStringLiteral("Update item in purchase"));
    dialog.checkForBlanks();
    dialog.show();
}

void PurchEntry::checkForBlanks()
{
    // An account that cannot be written stands in for the title it lacks:
    // Add then says why.
    const QString title = accountUnreadable() && m_titleField->text().isEmpty()
                              ? m_account->currentText()
                              : m_titleField->text();
    // The job is not among the texts tested, so a line can be written without one.
    m_addButton->setEnabled(purchaseLineComplete(m_description->currentText(), m_qty->text(),
                                                 m_amount->text(), m_account->currentText(),
                                                 title));
}

void PurchEntry::JobRef_TextChange()
{
    checkForBlanks();
}

void PurchEntry::JobBtn_Action()
{
    JobWindow::Show();
}

void PurchEntry::dragEnterEvent(QDragEnterEvent* event)
{
    answerDrop(event, isOwnDrag(event->mimeData()));
}

void PurchEntry::dropEvent(QDropEvent* event)
{
    answerDrop(event, queueOwnDrop(this, event->mimeData()));
}

void PurchEntry::enterDropItem()
{
    App* app = App::running();
    const QString text = app ? app->aDropItem : QString();
    // Emptied as soon as it is copied, so one drop is not entered twice. With no application
    // running the text stays empty and the job field is left alone.
    if (app)
        app->aDropItem.clear();
    // The first field names the source and the second carries the job: fromJobList, TAB, A12 puts
    // A12 in the field.
    if (sameText(field(text, 1, kTab), u"fromJobList"))
        m_jobRef->setText(field(text, 2, kTab));
    checkForBlanks();
}

bool PurchEntry::eventFilter(QObject* watched, QEvent* event)
{
    // A purchase quantity keeps at most two decimals.
    if (watched == m_qty && event->type() == QEvent::FocusOut) {
        if (!m_qty->text().isEmpty())
            m_qty->setText(purchaseQuantityText(m_qty->text()));
        checkForBlanks();
        // False lets the field handle the focus loss itself; the base class filter does not see
        // this event.
        return false;
    }
    return ItemLineDialog::eventFilter(watched, event);
}

void PurchEntry::CancelButton_Action()
{
    finish();
    deselectItemLine(m_purchase->Entry());
    QDialog::reject();
}

void PurchEntry::AddButton_Action()
{
    // The same rounding as on leaving the field, repeated so that the row gets the rounded text
    // even if the quantity still has the focus.
    if (!m_qty->text().isEmpty())
        m_qty->setText(purchaseQuantityText(m_qty->text()));
    m_amount->setText(tidyPriceForLine(m_amount->text()));
    // Nothing outside the dialog has been written by now, so returning leaves it open with the
    // figures there to correct.
    if (refuseUnreadableFigures())
        return;

    // The account is tested before the chart hears of it: a refused line
    // leaves the chart as it was.
    const QString purchaseAccts = openBooksOrNone().PurchaseAccts;
    if (const std::optional<AccountRefusal> refusal =
            accountRefusal(ItemForm::Purchase, m_account->currentText(), purchaseAccts)) {
        m_account->setEditText(QString());
        m_titleField->setText(QString());
        platform::DialogSeam::instance().message(this, refusal->text, refusal->detail);
        return;
    }
    chartStep();

    QTableWidget* list = m_purchase->Entry();
    int row;
    // The caption is the mode switch, so rewording the button in changeLine without this test
    // would turn every change into an added row.
    if (sameText(m_addButton->text(), u"Change")) {
        // A row that has gone from the list is not written over another one.
        if (itemLine < 0 || itemLine >= list->rowCount())
            return;
        row = static_cast<int>(itemLine);
    } else {
        // The count before inserting is the new row's index: with three rows, 0 to 2, the line
        // goes to row 3.
        row = list->rowCount();
        list->insertRow(row);
    }
    ItemLineFields line;
    line.description = m_description->currentText();
    line.quantity = m_qty->text();
    line.amount = m_amount->text();
    line.account = m_account->currentText();
    line.title = m_titleField->text();
    writeCells(list, row, 0, inventoryLineCells(line));
    showRow(list, row);
    // Runs once the cells are written, since it is given the column of the account and not its
    // text.
    markTaxable(list, row, Purchase::Acct, Purchase::Tx);
    writeCells(list, row, Purchase::JobRef, {m_jobRef->text()});
    m_purchase->lastJobRef = m_jobRef->text();

    finish();
    accept();
    // The purchase is told last, when the row is complete and lastJobRef is set.
    m_purchase->itemLineWritten();
}

} // namespace vostan
