/*
 * Presets and runs the dialog in which one folio row is typed, then writes that row into the
 * folio's item list. The static openers get the dialog through opened(), which ties it to a folio
 * form; they fill in what they know and show it. Edits to the date lead to checkForBlanks(), which
 * decides whether Add is enabled. AddButton_Action() then validates the input and writes the
 * cells, so opened() must have run first: without a form it writes nothing.
 */
#include "entry/FolioEntry.h"

#include "app/App.h"
#include "core/Dates.h"
#include "entry/ItemLineForm.h"
#include "entry/ItemLineRules.h"
#include "platform/DialogSeam.h"

#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace vostan {

// The base class supplies the shared fields and buttons; here they are placed in a window of fixed
// size, and the date field with its calendar button is added. Later steps use both new widgets, so
// they are created before the tab order and the connections.
FolioEntry::FolioEntry(QWidget* parent) : ItemLineDialog(parent, QStringLiteral("FolioEntry"))
{
    setFixedSize(kWidth, kHeight);
    const auto label = [this](const QString& name, const QString& text, QRect place) {
        auto* caption = new QLabel(text, this);
        caption->setObjectName(name);
        QFont font = caption->font();
        font.setPixelSize(11);
        caption->setFont(font);
        caption->setGeometry(place);
        return caption;
    };
    m_staticText2->setGeometry(23, 20, 65, 13);
    m_description->setGeometry(20, 36, 302, 24);
    m_staticText4->setGeometry(338, 20, 23, 13);
    m_qty->setGeometry(335, 36, 60, 24);
    m_staticText3->setGeometry(410, 20, 65, 13);
    m_amount->setGeometry(407, 36, 80, 24);

    m_calBtn = new QPushButton(QStringLiteral("Date"), this);
    m_calBtn->setObjectName(QStringLiteral("CalBtn"));
    m_calBtn->setToolTip(QStringLiteral("Choose Date"));
    m_calBtn->setAccessibleName(QStringLiteral("Choose Date"));
    // Tab reaches it; a click leaves the focus in the field being typed.
    m_calBtn->setFocusPolicy(Qt::TabFocus);
    // Push buttons in a dialog are auto-default, so without this Return could open the calendar.
    m_calBtn->setAutoDefault(false);
    QFont small = m_calBtn->font();
    small.setPixelSize(11);
    m_calBtn->setFont(small);
    m_calBtn->setGeometry(23, 72, 30, 24);

    m_dateField = new QLineEdit(this);
    m_dateField->setObjectName(QStringLiteral("DateField"));
    m_dateField->setAccessibleName(QStringLiteral("Date"));
    m_dateField->setGeometry(60, 72, 82, 24);

    label(QStringLiteral("StaticText1"), QStringLiteral("Acct:"), {152, 72, 25, 24})
        ->setBuddy(m_account);
    m_account->setGeometry(181, 72, 111, 24);
    label(QStringLiteral("StaticText6"), QStringLiteral("Title:"), {311, 72, 25, 24})
        ->setBuddy(m_titleField);
    m_titleField->setGeometry(340, 72, 150, 24);
    m_cancelButton->setGeometry(340, 108, 69, 24);
    m_addButton->setGeometry(421, 108, 69, 24);

    // The keyboard order the folio dialog has always had: quantity, price,
    // the buttons, title, date and its calendar button, account,
    // description.
    setTabOrder(m_qty, m_amount);
    setTabOrder(m_amount, m_cancelButton);
    setTabOrder(m_cancelButton, m_addButton);
    setTabOrder(m_addButton, m_titleField);
    setTabOrder(m_titleField, m_dateField);
    setTabOrder(m_dateField, m_calBtn);
    setTabOrder(m_calBtn, m_account);
    setTabOrder(m_account, m_description);

    connect(m_dateField, &QLineEdit::textChanged, this, [this] { checkForBlanks(); });
    connect(m_calBtn, &QPushButton::clicked, this, [this] { CalBtn_Action(); });

    // Set after the connection above, so filling in today's date already runs checkForBlanks() and
    // gives Add its first state.
    m_dateField->setText(shortDate(QDate::currentDate()));
}

QList<JournalKind> FolioEntry::descriptionJournals() const
{
    return {JournalKind::Folios, JournalKind::Sales, JournalKind::Retail};
}

void FolioEntry::checkForBlanks()
{
    ItemLineFields typed = fields();
    typed.date = m_dateField ? m_dateField->text() : QString();
    // An account that cannot be written stands in for the title it lacks:
    // Add then says why.
    if (accountUnreadable() && typed.title.isEmpty())
        typed.title = typed.account;
    m_addButton->setEnabled(folioItemComplete(typed));
}

void FolioEntry::CalBtn_Action()
{
    // The returned text replaces the field's content; if it differs, textChanged rechecks Add.
    m_dateField->setText(App::instance().showCalendar(m_dateField->text()));
}

// Sets only the target form and theWindow. Filling the fields is left to each opener, which does
// it after this call.
FolioEntry& FolioEntry::opened(ItemLineForm& folio)
{
    FolioEntry& dialog = instance(folio.itemList()->window());
    dialog.form = &folio;
    dialog.theWindow = QStringLiteral("Folio");
    return dialog;
}

void FolioEntry::addItem(ItemLineForm& folio)
{
    platform::execDialog(opened(folio));
}

void FolioEntry::changeItem(ItemLineForm& folio, int row)
{
    const QTableWidget* list = folio.itemList();
    // Tested before opened(), so a refused row leaves the dialog as it was. With three rows, 0 to
    // 2 pass, while -1 and 3 return.
    if (row < 0 || row >= list->rowCount())
        return;
    FolioEntry& dialog = opened(folio);
    // The numbers follow Folio::Column: 3 is Price, 5 is Acct, 6 is Title; Credit (4) is not
    // loaded. Reordering that enum means changing these, the cells written in AddButton_Action()
    // and the columns given to markTaxable().
    dialog.m_dateField->setText(cellText(list, row, 0));
    dialog.m_qty->setText(cellText(list, row, 1));
    dialog.setDescriptionText(cellText(list, row, 2));
    dialog.m_amount->setText(cellText(list, row, 3));
    dialog.setAccountText(cellText(list, row, 5));
    dialog.m_titleField->setText(cellText(list, row, 6));
    // The row number and the caption "Change" belong together: the caption is what makes Add
    // rewrite row itemLine.
    dialog.itemLine = row;
    dialog.m_addButton->setText(QStringLiteral("Change"));
    dialog.m_addButton->setToolTip(QStringLiteral("Update item in the folio"));
    // setText() signals only when the text differs, so an explicit check settles Add's state for
    // the whole row.
    dialog.checkForBlanks();
    dialog.show();
}

// Presets just the quantity and the description; price, account and title are not touched here.
void FolioEntry::addClockHours(ItemLineForm& folio, qint64 elapsedSeconds)
{
    FolioEntry& dialog = opened(folio);
    dialog.m_qty->setText(clockHours(elapsedSeconds));
    dialog.setDescriptionText(QStringLiteral("hrs:"));
    dialog.show();
}

void FolioEntry::addPriceListItem(ItemLineForm& folio, const QString& product, const QString& price,
                                  const QString& incomeAccount)
{
    FolioEntry& dialog = opened(folio);
    dialog.setDescriptionText(product);
    dialog.m_amount->setText(price);
    dialog.setAccountText(incomeAccount);
    dialog.checkForBlanks();
    dialog.show();
    // The drop brings no quantity, so typing starts there.
    dialog.m_qty->setFocus();
}

void FolioEntry::addPurchaseLine(ItemLineForm& folio, const QString& date, const QString& quantity,
                                 const QString& description)
{
    FolioEntry& dialog = opened(folio);
    dialog.m_dateField->setText(date);
    dialog.setDescriptionText(description);
    dialog.m_qty->setText(quantity);
    dialog.checkForBlanks();
    dialog.show();
    dialog.m_amount->setFocus();
}

void FolioEntry::CancelButton_Action()
{
    cancelLine(true);
}

// Date and figures are checked before chartStep(), so an item refused for either never reaches the
// chart. Each early return comes before writeCells() and leaves the list's cells unwritten.
void FolioEntry::AddButton_Action()
{
    // The item's date becomes its row's date: one that names no day is
    // refused here, where it was typed, before any field is tidied.
    const std::optional<QString> date = typedDateText(m_dateField->text());
    if (!date) {
        platform::DialogSeam::instance().message(
            this, unreadableDateMessage(QStringLiteral("Date"), m_dateField->text()),
            unreadableDateAdvice());
        return;
    }
    tidyForLine();
    if (refuseUnreadableFigures())
        return;
    m_dateField->setText(*date);
    chartStep();
    if (!form)
        return;
    QTableWidget* list = form->itemList();
    // A negative row means there is no place to write: the cells stay as they are and
    // lineWritten() is not reached.
    const int row = lineRow(list);
    if (row < 0)
        return;
    ItemLineFields item = fields();
    item.date = *date;
    writeCells(list, row, 0, folioItemCells(item));
    showRow(list, row);
    // 5 and 7 are the Acct and Tx columns; the call follows writeCells() so that the row already
    // holds the new account.
    markTaxable(list, row, 5, 7);
    lineWritten();
}

} // namespace vostan
