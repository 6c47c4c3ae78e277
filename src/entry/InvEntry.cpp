/*
 * Fills and reads the dialog for one item line of an invoice, cash receipts or purchase form. The
 * openers get the dialog through opened, which ties it to the calling form, then fill fields and
 * store the form's name in theWindow. The checks and both buttons turn that name back into an
 * ItemForm, so it must be set before they run. Add checks the line, then writes it into the form's
 * list, where receipts use a different column order from the other two.
 */
#include "entry/InvEntry.h"

#include "books/OpenBooks.h"
#include "entry/ItemLineForm.h"
#include "platform/DialogSeam.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace vostan {

namespace {

// These names have to stay in step with itemFormNamed, which reads them back from theWindow.
QString formName(ItemForm kind)
{
    switch (kind) {
    case ItemForm::Invoice:
        return QStringLiteral("Invoice");
    case ItemForm::Receipts:
        return QStringLiteral("Receipts");
    case ItemForm::Purchase:
        return QStringLiteral("Purchase");
    case ItemForm::None:
        break;
    }
    return {};
}

} // namespace

InvEntry::InvEntry(QWidget* parent) : ItemLineDialog(parent, QStringLiteral("InvEntry"))
{
    setFixedSize(kWidth, kHeight);
    m_staticText2->setGeometry(20, 20, 65, 13);
    m_staticText4->setGeometry(338, 20, 60, 13);
    m_staticText3->setGeometry(410, 20, 65, 13);
    m_description->setGeometry(20, 38, 302, 24);
    m_qty->setGeometry(338, 38, 60, 24);
    m_amount->setGeometry(410, 38, 80, 24);
    auto* accountLabel = new QLabel(QStringLiteral("Acct:"), this);
    accountLabel->setObjectName(QStringLiteral("StaticText1"));
    QFont font = accountLabel->font();
    font.setPixelSize(11);
    accountLabel->setFont(font);
    accountLabel->setGeometry(20, 88, 25, 13);
    accountLabel->setBuddy(m_account);
    m_account->setGeometry(49, 81, 111, 24);
    QFont small = m_titleField->font();
    small.setPixelSize(11);
    m_titleField->setFont(small);
    m_titleField->setGeometry(172, 81, 150, 24);
    m_cancelButton->setGeometry(340, 81, 69, 24);
    m_addButton->setGeometry(421, 81, 69, 24);

    // Each call places its second field after its first, so the chain has to be built in the order
    // the Tab key should follow.
    setTabOrder(m_description, m_qty);
    setTabOrder(m_qty, m_amount);
    setTabOrder(m_amount, m_account);
    setTabOrder(m_account, m_titleField);
    setTabOrder(m_titleField, m_cancelButton);
    setTabOrder(m_cancelButton, m_addButton);
}

QList<JournalKind> InvEntry::descriptionJournals() const
{
    return {JournalKind::Sales, JournalKind::Retail};
}

void InvEntry::checkForBlanks()
{
    // An account that cannot be written stands in for the title it lacks:
    // Add then says why.
    ItemLineFields typed = fields();
    if (accountUnreadable() && typed.title.isEmpty())
        typed.title = typed.account;
    m_addButton->setEnabled(inventoryLineComplete(typed, itemFormNamed(theWindow)));
}

InvEntry& InvEntry::opened(ItemLineForm& form, ItemForm kind)
{
    InvEntry& dialog = instance(form.itemList()->window());
    dialog.form = &form;
    // Receipts have an amount where the other forms have a price, so the visible caption and the
    // accessible name change together.
    if (kind == ItemForm::Receipts) {
        dialog.m_staticText3->setText(QStringLiteral("Amount:"));
        dialog.m_amount->setAccessibleName(QStringLiteral("Amount"));
    }
    return dialog;
}

void InvEntry::addLine(ItemLineForm& form, ItemForm kind)
{
    InvEntry& dialog = opened(form, kind);
    // Has to come before execDialog, which returns only when the dialog has closed.
    dialog.theWindow = formName(kind);
    platform::execDialog(dialog);
}

void InvEntry::addDroppedDescription(ItemLineForm& receipts, const QString& description,
                                     const QString& account)
{
    InvEntry& dialog = opened(receipts, ItemForm::Receipts);
    dialog.setDescriptionText(description);
    dialog.setAccountText(account);
    dialog.theWindow = formName(ItemForm::Receipts);
    platform::execDialog(dialog);
}

void InvEntry::changeLine(ItemLineForm& form, ItemForm kind, int row)
{
    const QTableWidget* list = form.itemList();
    // Tested before the dialog is fetched, so a row outside the list leaves it untouched.
    if (row < 0 || row >= list->rowCount())
        return;
    InvEntry& dialog = opened(form, kind);
    if (kind == ItemForm::Receipts) {
        // The receipts list has no quantity column; a quantity is part of the description text.
        // When the split returns the description unchanged, no quantity was found and the field is
        // left alone.
        const DescriptionAndQuantity split = splitReceiptsDescription(cellText(list, row, 0));
        if (split.description != cellText(list, row, 0))
            dialog.m_qty->setText(split.quantity);
        dialog.setDescriptionText(split.description);
        dialog.m_amount->setText(cellText(list, row, 2));
        dialog.setAccountText(cellText(list, row, 1));
        // Set after the account, so the row's own title is what ends up in the field.
        dialog.m_titleField->setText(cellText(list, row, 3));
        dialog.m_addButton->setToolTip(QStringLiteral("Update item in entry"));
    } else {
        // Column 3, the credit, is not loaded: the dialog has no field for it, and Add builds the
        // cells anew.
        dialog.m_qty->setText(cellText(list, row, 0));
        dialog.setDescriptionText(cellText(list, row, 1));
        dialog.m_amount->setText(cellText(list, row, 2));
        dialog.setAccountText(cellText(list, row, 4));
        dialog.m_titleField->setText(cellText(list, row, 5));
        dialog.m_addButton->setToolTip(QStringLiteral("Update item in invoice"));
    }
    dialog.itemLine = row;
    dialog.theWindow = formName(kind);
    dialog.m_addButton->setText(QStringLiteral("Change"));
    // The check depends on theWindow, so it runs once that and the fields are in place.
    dialog.checkForBlanks();
    dialog.show();
}

void InvEntry::addPriceListItem(ItemLineForm& form, ItemForm kind, const PriceListDrop& item)
{
    InvEntry& dialog = opened(form, kind);
    dialog.setDescriptionText(item.product);
    // An invoice takes the selling price and a purchase the cost; for receipts the amount is not
    // filled in.
    if (kind == ItemForm::Invoice)
        dialog.m_amount->setText(item.price);
    else if (kind == ItemForm::Purchase)
        dialog.m_amount->setText(item.cost);
    dialog.setAccountText(kind == ItemForm::Purchase ? item.purchaseAccount : item.incomeAccount);
    dialog.theWindow = formName(kind);
    dialog.checkForBlanks();
    dialog.show();
    // The drop supplies no quantity, so typing starts there. The focus is set after show, when the
    // dialog is visible.
    dialog.m_qty->setFocus();
}

void InvEntry::addClockHours(ItemLineForm& invoice, qint64 elapsedSeconds)
{
    InvEntry& dialog = opened(invoice, ItemForm::Invoice);
    dialog.m_qty->setText(clockHours(elapsedSeconds));
    dialog.setDescriptionText(QStringLiteral("hrs:"));
    dialog.theWindow = formName(ItemForm::Invoice);
    dialog.show();
}

void InvEntry::CancelButton_Action()
{
    cancelLine(itemFormNamed(theWindow) != ItemForm::None);
}

void InvEntry::AddButton_Action()
{
    tidyForLine();
    if (refuseUnreadableFigures())
        return;

    // The account rules run first: an account the form refuses never joins
    // the chart.
    const ItemForm kind = itemFormNamed(theWindow);
    const LedgerData& data = openBooksOrNone();
    // Receipts share the invoice account settings; purchases have their own.
    const QString& settings = kind == ItemForm::Purchase ? data.PurchaseAccts : data.InvoiceAccts;
    if (const std::optional<AccountRefusal> refusal =
            accountRefusal(kind, m_account->currentText(), settings)) {
        // The title is cleared along with the refused account. The dialog stays open with its
        // other fields kept, so the user can enter another account.
        m_account->setEditText(QString());
        m_titleField->setText(QString());
        platform::DialogSeam::instance().message(this, refusal->text, refusal->detail);
        return;
    }
    // Tested before chartStep, so a dialog without a form changes neither the chart nor a list.
    if (kind == ItemForm::None || !form)
        return;
    chartStep();

    QTableWidget* list = form->itemList();
    const int row = lineRow(list);
    // A negative row means there is nowhere to write the line; chartStep has already run by then.
    if (row < 0)
        return;
    const ItemLineFields line = fields();
    if (kind == ItemForm::Receipts) {
        writeCells(list, row, 0, receiptsLineCells(line, data.InvoiceAccts));
    } else {
        writeCells(list, row, 0, inventoryLineCells(line));
    }
    showRow(list, row);
    // The two numbers are the account column and the tax column, 1 and 4 for receipts, 4 and 6 for
    // the other forms. They must follow the column order of the lists.
    if (kind == ItemForm::Receipts)
        markTaxable(list, row, 1, 4);
    else
        markTaxable(list, row, 4, 6);
    lineWritten();
}

} // namespace vostan
