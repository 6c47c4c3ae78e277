/*
 * Runs the entry of one item line, whose description, account and title fields fill each other as
 * the user types. A description is looked up among posted lines, an account number or title in the
 * chart, and the answer is written back into the fields, where it sets off the same change signals
 * again. Two flags, suppressSelChange and m_fillingDescription, keep those echoes from being taken
 * for typing. The later methods tidy and check the fields, choose the table row and write its
 * cells; finish() has to run before the dialog closes, because reject() turns an unfinished close
 * into Cancel.
 */
#include "entry/ItemLineDialog.h"

#include "accounts/ChartHost.h"
#include "app/App.h"
#include "books/ChartModel.h"
#include "books/OpenBooks.h"
#include "core/Text.h"
#include "entry/BankPosting.h"
#include "entry/ItemLineForm.h"
#include "entry/ItemLineRules.h"
#include "entry/ItemNameIndex.h"
#include "entry/LineAmounts.h"
#include "platform/DialogSeam.h"
#include "platform/OneInstance.h"
#include "sales/QtyEntry.h"

#include <QColor>
#include <QComboBox>
#include <QCompleter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QTextCharFormat>
#include <algorithm>
#include <map>
#include <memory>

namespace vostan {

namespace {

// Gives the chart's own rows by reference. Handlers that go on to write fields copy the row they
// need first, since those writes start further lookups.
const QList<ChartRow>& chartRows()
{
    return ChartHost::chart().rows();
}

// One index per set of journal lists, kept while those lists live, so that
// a million posted rows are read once and not on every keystroke.
ItemNameIndex& indexFor(const QList<const JournalModel*>& lists)
{
    // The map outlives any one dialog, so reopening the dialog finds its index already built. A
    // returned reference holds until a later call replaces that entry, so use it at once rather
    // than storing it.
    static std::map<QList<const JournalModel*>, std::unique_ptr<ItemNameIndex>> indexes;
    std::unique_ptr<ItemNameIndex>& index = indexes[lists];
    // Lists of a closed ledger may leave their addresses to a new one's.
    if (!index || index->lists() != lists)
        index = std::make_unique<ItemNameIndex>(lists);
    return *index;
}

// Shows length characters from start of a line edit in the completion
// colour (none for a length of 0), leaving its text and caret as they are.
void setCompletionColour(QLineEdit* edit, int start, int length)
{
    // An empty list of formats is what removes an earlier colour, so a length of 0 still sends the
    // event.
    QList<QInputMethodEvent::Attribute> formats;
    if (length > 0) {
        QTextCharFormat format;
        format.setForeground(QColor(80, 80, 255));
        // The line edit counts a format's start from its caret, not from the beginning of the
        // text: with the caret at 3 and start 3, the offset sent is 0.
        formats << QInputMethodEvent::Attribute(QInputMethodEvent::TextFormat,
                                                start - edit->cursorPosition(), length, format);
    }
    QInputMethodEvent event(QString(), formats);
    QCoreApplication::sendEvent(edit, &event);
}

} // namespace

ItemLineDialog::ItemLineDialog(QWidget* parent, const QString& objectName) : QDialog(parent)
{
    setObjectName(objectName);
    setWindowTitle(QStringLiteral("Inventory Entry"));
    setWindowModality(Qt::WindowModal);
    setWindowFlags((windowFlags() | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint) &
                   ~Qt::WindowMaximizeButtonHint);

    const auto label = [this](const QString& name, const QString& text) {
        auto* caption = new QLabel(text, this);
        caption->setObjectName(name);
        QFont font = caption->font();
        font.setPixelSize(11);
        caption->setFont(font);
        return caption;
    };
    m_staticText2 = label(QStringLiteral("StaticText2"), QStringLiteral("Description:"));
    m_staticText4 = label(QStringLiteral("StaticText4"), QStringLiteral("Qty:"));
    m_staticText3 = label(QStringLiteral("StaticText3"), QStringLiteral("Price Each:"));

    m_description = new QComboBox(this);
    m_description->setObjectName(QStringLiteral("Description"));
    // This comes before the completer settings because a combo box has a line edit and a completer
    // only once it is editable.
    m_description->setEditable(true);
    m_description->setInsertPolicy(QComboBox::NoInsert);
    m_description->completer()->setCompletionMode(QCompleter::InlineCompletion);
    m_description->completer()->setCaseSensitivity(Qt::CaseInsensitive);
    m_staticText2->setBuddy(m_description);
    m_description->setAccessibleName(QStringLiteral("Description"));

    m_qty = new QLineEdit(this);
    m_qty->setObjectName(QStringLiteral("Qty"));
    m_qty->setAlignment(Qt::AlignRight);
    m_staticText4->setBuddy(m_qty);
    m_qty->setAccessibleName(QStringLiteral("Qty"));

    m_amount = new QLineEdit(this);
    m_amount->setObjectName(QStringLiteral("Amount"));
    m_amount->setAlignment(Qt::AlignRight);
    m_staticText3->setBuddy(m_amount);
    m_amount->setAccessibleName(QStringLiteral("Price Each"));

    m_account = new QComboBox(this);
    m_account->setObjectName(QStringLiteral("Account"));
    m_account->setEditable(true);
    m_account->setInsertPolicy(QComboBox::NoInsert);
    // Account_TextChanged works out the matching accounts itself; the combo box's own completer
    // would add text to the number being typed.
    m_account->setCompleter(nullptr);
    m_account->setAccessibleName(QStringLiteral("Acct"));

    m_titleField = new QLineEdit(this);
    m_titleField->setObjectName(QStringLiteral("TitleField"));
    m_titleField->setAccessibleName(QStringLiteral("Title"));

    m_cancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancelButton->setObjectName(QStringLiteral("CancelButton"));
    m_cancelButton->setToolTip(QStringLiteral("Return to entry"));
    // Without this, Cancel would become the default button while it has the focus, and Enter would
    // press it.
    m_cancelButton->setAutoDefault(false);
    m_addButton = new QPushButton(QStringLiteral("Add"), this);
    m_addButton->setObjectName(QStringLiteral("AddButton"));
    m_addButton->setToolTip(QStringLiteral("Add to entry"));
    m_addButton->setDefault(true);
    // The dialog opens with blank fields, so Add starts disabled; the change handlers connected
    // below call checkForBlanks as text arrives.
    m_addButton->setEnabled(false);

    connect(m_qty, &QLineEdit::textChanged, this, [this] { Qty_TextChange(); });
    connect(m_amount, &QLineEdit::textChanged, this, [this] { Amount_TextChange(); });
    connect(m_account, &QComboBox::editTextChanged, this, [this] {
        Account_TextChanged();
        // Whether the account can be written decides Add as well.
        checkForBlanks();
    });
    connect(m_titleField, &QLineEdit::textChanged, this, [this] { TitleField_TextChange(); });
    connect(m_titleField, &QLineEdit::cursorPositionChanged, this,
            [this] { TitleField_SelChange(); });
    // Every change of the description, typed, picked from the list, pasted or
    // set by a screen reader, looks the item up the same way.
    connect(m_description, &QComboBox::editTextChanged, this, [this] {
        // Set while Description_TextChanged rewrites the text in capitals, so that one keystroke
        // is not handled twice.
        if (suppressSelChange)
            return;
        Description_TextChanged();
        // A description filled in by code still refreshes the list of choices, but the account and
        // title are left alone.
        if (!m_fillingDescription)
            Description_Change();
    });
    connect(m_cancelButton, &QPushButton::clicked, this, [this] { CancelButton_Action(); });
    connect(m_addButton, &QPushButton::clicked, this, [this] { AddButton_Action(); });

    // Leaving a field and clicking a caption have no signal that fits, so eventFilter picks these
    // events out of the widgets' own.
    m_qty->installEventFilter(this);
    m_amount->installEventFilter(this);
    m_titleField->installEventFilter(this);
    m_staticText3->installEventFilter(this);
    m_staticText4->installEventFilter(this);

    // A dialog that has closed is gone; the next opening makes a fresh one.
    connect(this, &QDialog::finished, this, &QObject::deleteLater);
}

// Turns focus, key and mouse events of the watched widgets into calls on the handlers. Apart from
// the mouse events on the two captions, events go on to their widget, so the fields keep their
// normal behaviour.
bool ItemLineDialog::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (watched == m_qty && type == QEvent::FocusOut) {
        Qty_LostFocus();
    } else if (watched == m_amount) {
        // m_optionAtAmountExit holds whether the last key pressed in the price field had Alt down.
        // It starts afresh on each entry, so a key from an earlier visit does not count.
        if (type == QEvent::FocusIn)
            m_optionAtAmountExit = false;
        else if (type == QEvent::KeyPress)
            m_optionAtAmountExit =
                (static_cast<QKeyEvent*>(event)->modifiers() & Qt::AltModifier) != 0;
        else if (type == QEvent::FocusOut) {
            // Alt counts if it was down with the last key or is down now, which covers a key
            // released before the focus moved as well as leaving by mouse.
            const bool option = m_optionAtAmountExit ||
                                (QGuiApplication::queryKeyboardModifiers() & Qt::AltModifier) != 0;
            // Cleared before the call, because Amount_LostFocus may open a prompt and move the
            // focus again.
            m_optionAtAmountExit = false;
            Amount_LostFocus(option);
        }
    } else if (watched == m_titleField) {
        if (type == QEvent::KeyPress)
            return TitleField_KeyDown(static_cast<QKeyEvent*>(event)->key());
        if (type == QEvent::FocusOut)
            TitleField_LostFocus();
    } else if ((watched == m_staticText3 || watched == m_staticText4)) {
        // The press is taken so that the caption receives the release.
        if (type == QEvent::MouseButtonPress)
            return true;
        if (type == QEvent::MouseButtonRelease) {
            quantityRequest();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Takes the fields as they stand, untidied; a caller that wants tidy figures runs tidyForLine
// first.
ItemLineFields ItemLineDialog::fields() const
{
    ItemLineFields typed;
    typed.description = m_description->currentText();
    typed.quantity = m_qty->text();
    typed.amount = m_amount->text();
    typed.account = m_account->currentText();
    typed.title = m_titleField->text();
    return typed;
}

// Before finish() has run, a close is passed to the Cancel action; afterwards it goes straight to
// QDialog, so the line is not cancelled a second time.
void ItemLineDialog::reject()
{
    // Escape and the close box are Cancel.
    if (!m_finished)
        CancelButton_Action();
    else
        QDialog::reject();
}

// --- Quantity and price ---------------------------------------------------------------

void ItemLineDialog::Qty_TextChange()
{
    checkForBlanks();
}

void ItemLineDialog::Amount_TextChange()
{
    checkForBlanks();
}

// The quantity is tidied on leaving the field, not while typing, when a rewrite would move the
// caret. The closing check is made even when tidying changes nothing and so sends no change
// signal.
void ItemLineDialog::Qty_LostFocus()
{
    if (!m_qty->text().isEmpty())
        m_qty->setText(tidyQuantity(m_qty->text()));
    checkForBlanks();
}

// The quantity prompt comes first and works from the price as typed; the price is tidied
// afterwards. An empty price stays empty here, unlike in tidyForLine.
void ItemLineDialog::Amount_LostFocus(bool optionKey)
{
    if (optionKey)
        quantityRequest();
    if (!m_amount->text().isEmpty())
        m_amount->setText(tidyPrice(m_amount->text()));
    checkForBlanks();
}

// Asks for a quantity and works it into the description together with the price. The quantity and
// price fields are not written, and a cancelled or empty prompt changes nothing.
void ItemLineDialog::quantityRequest()
{
    QtyEntry prompt(this);
    if (platform::execDialog(prompt) != QDialog::Accepted || prompt.EditField1()->text().isEmpty())
        return;
    // The quantity goes into the description with its decimals; one that
    // is not above zero has no unit price and is refused.
    QString refusal;
    const std::optional<QString> described = quantityDescription(
        m_description->currentText(), m_amount->text(), prompt.EditField1()->text(), &refusal);
    prompt.close();
    if (described)
        setDescriptionText(*described);
    else
        platform::DialogSeam::instance().message(this, refusal, QString());
}

// --- Account and title ---------------------------------------------------------------

void ItemLineDialog::setComboRows(QComboBox* combo, const QStringList& rows)
{
    // Rebuilding the rows must not change what is being typed.
    QLineEdit* edit = combo->lineEdit();
    const QString text = combo->currentText();
    const int cursor = edit->cursorPosition();
    // Must stand before clear(): clearing and refilling both alter the edit text, and the signal
    // would bring the change handler back into this method.
    const QSignalBlocker blocker(combo);
    combo->clear();
    combo->addItems(rows);
    // Filling an empty combo box makes its first row current and shows it in the edit line; this
    // undoes that before the typed text is put back.
    combo->setCurrentIndex(-1);
    combo->setEditText(text);
    edit->setCursorPosition(cursor);
}

void ItemLineDialog::setTitleFromCode(const QString& title)
{
    // A title written by code is not being typed: it completes nothing.
    const bool was = suppressSelChange;
    // The earlier value is restored rather than false. TitleField_SelChange sets the account while
    // suppressing, which can lead here through Account_TextChanged, and a plain false would end
    // its suppression too early.
    suppressSelChange = true;
    m_titleField->setText(title);
    suppressSelChange = was;
}

// Goes through the change signal, so the title is looked up just as for a typed account.
void ItemLineDialog::setAccountText(const QString& text)
{
    m_account->setEditText(text);
}

void ItemLineDialog::setDescriptionText(const QString& text)
{
    // The form fills the line it was given: its account is set next, not
    // looked up from the description's last posting.
    const QScopedValueRollback filling(m_fillingDescription, true);
    m_description->setEditText(text);
}

// Sorts the text into three cases: empty drops the offered rows, a number is completed from the
// chart, and anything else is tried as an account title. Emptying the account leaves the title as
// it is.
void ItemLineDialog::Account_TextChanged()
{
    const QString text = m_account->currentText();
    if (text.isEmpty()) {
        const QSignalBlocker blocker(m_account);
        m_account->clear();
        return;
    }
    if (readsAsAccountNumber(text)) {
        acctChars = text;
        const AccountCompletion choices = completeAccountNumber(chartRows(), acctChars);
        setComboRows(m_account, choices.entries);
        // Without a title from the chart the field keeps its text, so a title typed for a number
        // not yet in the chart survives.
        if (choices.title)
            setTitleFromCode(*choices.title);
        return;
    }
    Account_Change();
}

// Lets the user type a title into the account field: a match is replaced by its number. When
// several accounts share the title, the last one is taken; with no match the text stays.
void ItemLineDialog::Account_Change()
{
    const QString text = m_account->currentText();
    if (text.isEmpty())
        return;
    const QList<ChartRow>& chart = chartRows();
    const int row = lastAccountTitled(chart, text);
    if (row < 0)
        return;
    const ChartRow account = chart.at(row);
    // This runs Account_TextChanged again with the number, which may write a title of its own, so
    // the matched row's title is set after it.
    m_account->setEditText(account.account);
    setTitleFromCode(account.title);
}

void ItemLineDialog::TitleField_TextChange()
{
    checkForBlanks();
}

// Completes the title from the text before the caret and sets the matching account. It hangs on
// caret moves rather than text changes, so moving with the arrow keys completes anew from the new
// position.
void ItemLineDialog::TitleField_SelChange()
{
    // A caret placed or a selection dragged with the mouse is not typing and must not rewrite the
    // text.
    if (QGuiApplication::mouseButtons() != Qt::NoButton)
        return;
    // The title of a new account is the user's own wording, so it is not matched against the
    // chart.
    if (App::instance().isNewAccount(m_account->currentText()))
        return;
    if (suppressSelChange)
        return;
    // With a selection, the part before it counts as typed, as the next key will replace the
    // selected part.
    const int caret = m_titleField->hasSelectedText() ? m_titleField->selectionStart()
                                                      : m_titleField->cursorPosition();
    titleChars = m_titleField->text().left(caret);
    if (titleChars.isEmpty())
        return;
    const QList<ChartRow>& chart = chartRows();
    if (chart.isEmpty())
        return;
    const int row = titleCompletion(chart, titleChars);
    suppressSelChange = true;
    if (row >= 0) {
        const ChartRow account = chart.at(row);
        m_account->setEditText(account.account);
        // Set after the account, whose change handler may already have written a title; the
        // matched row's title has to be the last one.
        m_titleField->setText(account.title);
        m_titleField->setCursorPosition(caret);
        // The caret stays where typing stopped and the added rest is coloured. With "Sal" typed
        // and a row titled "Sales", the caret is at 3 and 5 - 3 = 2 characters are coloured.
        setCompletionColour(m_titleField, caret, static_cast<int>(account.title.size()) - caret);
    } else {
        // Drops what an earlier completion left behind the caret: an "x" typed into "Sal|es" gives
        // "Salxes" with the caret at 4, and if nothing matches "Salx" remains. The account is
        // emptied with it.
        if (m_titleField->text() != titleChars)
            m_titleField->setText(titleChars);
        m_titleField->setCursorPosition(static_cast<int>(titleChars.size()));
        m_account->setEditText(QString());
    }
    suppressSelChange = false;
}

void ItemLineDialog::TitleField_LostFocus()
{
    setCompletionColour(m_titleField, 0, 0);
}

// Empties title and account together when Backspace is about to remove the last typed part. It
// returns false in each case, so the key still reaches the field.
bool ItemLineDialog::TitleField_KeyDown(int key)
{
    if (key != Qt::Key_Backspace)
        return false;
    const qsizetype length = m_titleField->text().size();
    // An empty title also passes this test, 0 selected of 0, so Backspace there clears the account
    // as well.
    const bool all = m_titleField->selectedText().size() == length;
    // Otherwise Backspace after the "S" of a completed "Sales" would leave "ales": the caret is
    // then at 0, where TitleField_SelChange does nothing.
    const bool afterFirst = !m_titleField->hasSelectedText() && m_titleField->cursorPosition() == 1;
    if (all || afterFirst) {
        setTitleFromCode(QString());
        m_account->setEditText(QString());
    }
    return false;
}

// --- Description -------------------------------------------------------------------

ItemNameIndex& ItemLineDialog::nameIndex()
{
    // The order of the journals is part of the key in indexFor, so it must be the same from call
    // to call for the index to be found again.
    QList<const JournalModel*> lists;
    const LedgerData& data = openBooksOrNone();
    for (const JournalKind kind : descriptionJournals())
        lists.append(&data.journal(kind));
    return indexFor(lists);
}

void ItemLineDialog::Description_TextChanged()
{
    QString text = m_description->currentText();
    if (text.isEmpty() || suppressSelChange)
        return;
    const QString upper = capitalized(text);
    if (upper != text) {
        QLineEdit* edit = m_description->lineEdit();
        const int cursor = edit->cursorPosition();
        // Stops the rewrite from running this handler again; the caret is put back because setting
        // the text moves it to the end.
        suppressSelChange = true;
        m_description->setEditText(upper);
        edit->setCursorPosition(cursor);
        suppressSelChange = false;
        text = upper;
    }
    nameChars = text;
    setComboRows(m_description, nameIndex().choices(nameChars));
}

void ItemLineDialog::Description_Change()
{
    isThere(m_description->currentText());
}

// Looks the name up and fills in its account and title. A name never posted empties both, so
// changing the description also replaces an account chosen by hand; an empty name leaves them
// alone.
void ItemLineDialog::isThere(const QString& name)
{
    if (name.isEmpty())
        return;
    if (const std::optional<ItemNameIndex::Posting> posted = nameIndex().lookUp(name)) {
        m_account->setEditText(posted->account);
        // The posting's title is written after the account so that it wins over the one the chart
        // lookup may have put there.
        setTitleFromCode(posted->title);
    } else {
        m_account->setEditText(QString());
        setTitleFromCode(QString());
    }
}

// --- Writing a line -----------------------------------------------------------------

void ItemLineDialog::tidyForLine()
{
    if (!m_qty->text().isEmpty())
        m_qty->setText(tidyQuantity(m_qty->text()));
    // Unlike the quantity, an empty price is passed on as well, so tidyPriceForLine decides what a
    // line without a price shows.
    m_amount->setText(tidyPriceForLine(m_amount->text()));
}

// An empty account passes here. A readable one must be in the chart or come with a title: "4999"
// missing from the chart is accepted with the title "Repairs" and refused without one.
bool ItemLineDialog::accountUnreadable() const
{
    const QString account = m_account->currentText();
    if (account.isEmpty())
        return false;
    if (!readsAsAccount(account))
        return true;
    const QList<ChartRow>& chart = chartRows();
    const bool known = std::any_of(chart.begin(), chart.end(), [&account](const ChartRow& row) {
        return sameText(row.account, account);
    });
    return !known && m_titleField->text().isEmpty();
}

// Returns true once it has shown a message, and the line must then not be written. Figures are
// checked before the account, so the user sees one problem at a time.
bool ItemLineDialog::refuseUnreadableFigures()
{
    // A receipts line's amount is the line's whole amount, not a unit price.
    const QString problem = itemLineProblem(fields(), m_amount->accessibleName(),
                                            itemFormNamed(theWindow) != ItemForm::Receipts);
    if (!problem.isEmpty()) {
        platform::DialogSeam::instance().message(this, problem, QString());
        return true;
    }
    if (!accountUnreadable())
        return false;
    const QString account = m_account->currentText();
    const QString field = m_account->accessibleName();
    // accountUnreadable has two causes, so the test is repeated here to choose between text that
    // is no account and an account the chart lacks.
    if (!readsAsAccount(account))
        platform::DialogSeam::instance().message(this, unreadableAccountMessage(field, account),
                                                 unreadableAccountAdvice());
    else
        platform::DialogSeam::instance().message(this, unknownAccountMessage(field, account),
                                                 unknownAccountAdvice());
    // The user goes on where the fault is, its text chosen to be typed over.
    m_account->setFocus(Qt::OtherFocusReason);
    m_account->lineEdit()->selectAll();
    return true;
}

// Brings the title in line with the one lineAccountTitle gives for the account; without books the
// typed title stands.
void ItemLineDialog::chartStep()
{
    LedgerData* books = ChartHost::books();
    const QString chartTitle =
        books ? lineAccountTitle(*books, m_account->currentText(), m_titleField->text())
              : m_titleField->text();
    if (chartTitle != m_titleField->text())
        setTitleFromCode(chartTitle);
}

// Reads the account from the table, not from the dialog's field, so the row's account cell must be
// written first.
void ItemLineDialog::markTaxable(QTableWidget* list, int row, int accountColumn, int taxColumn)
{
    const QTableWidgetItem* accountCell = list->item(row, accountColumn);
    const QString account = accountCell ? accountCell->text() : QString();
    bool taxable = false;
    // One taxable row is enough when the chart holds the same account number more than once.
    for (const ChartRow& chartRow : chartRows())
        if (chartRow.taxable && sameText(chartRow.account, account))
            taxable = true;
    QTableWidgetItem* tax = list->item(row, taxColumn);
    if (!tax) {
        tax = new QTableWidgetItem;
        list->setItem(row, taxColumn, tax);
    }
    tax->setFlags(tax->flags() | Qt::ItemIsUserCheckable);
    tax->setCheckState(taxable ? Qt::Checked : Qt::Unchecked);
}

void ItemLineDialog::writeCells(QTableWidget* list, int row, int firstColumn,
                                const QList<QString>& cells)
{
    for (int i = 0; i < cells.size(); ++i) {
        // An existing cell is changed in place, which keeps its flags and check mark; a new one
        // passes to the table, which then owns it.
        QTableWidgetItem* cell = list->item(row, firstColumn + i);
        if (cell)
            cell->setText(cells.at(i));
        else
            list->setItem(row, firstColumn + i, new QTableWidgetItem(cells.at(i)));
    }
}

// Takes the selection off the row and scrolls it to the top of the view, as far as the list's
// length allows.
void ItemLineDialog::showRow(QTableWidget* list, int row)
{
    const QModelIndex index = list->model()->index(row, 0);
    list->selectionModel()->select(index,
                                   QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
    list->scrollTo(index, QAbstractItemView::PositionAtTop);
}

QString ItemLineDialog::cellText(const QTableWidget* list, int row, int column)
{
    const QTableWidgetItem* cell = list->item(row, column);
    return cell ? cell->text() : QString();
}

// Ends the dialog without writing. It calls QDialog::reject directly, past the override that would
// lead back to Cancel; the form's line is deselected only when servesForm is set.
void ItemLineDialog::cancelLine(bool servesForm)
{
    finish();
    if (form && servesForm)
        deselectItemLine(form->itemList());
    QDialog::reject();
}

// The button's caption decides the mode. With three rows, "Change" and itemLine 3 gives -1, which
// the caller must check before writing; any other caption inserts row 3 and returns it. Each such
// call adds a row, so call it once per line.
int ItemLineDialog::lineRow(QTableWidget* list)
{
    if (m_addButton->text().compare(u"Change", Qt::CaseInsensitive) == 0)
        return itemLine >= 0 && itemLine < list->rowCount() ? static_cast<int>(itemLine) : -1;
    const int row = list->rowCount();
    list->insertRow(row);
    return row;
}

void ItemLineDialog::finish()
{
    m_finished = true;
    // A line dialog that is done is no longer the one: the next line opens
    // a fresh dialog, while this one goes.
    platform::releaseInstance(this);
}

void ItemLineDialog::lineWritten()
{
    finish();
    accept();
    // Told last, when the dialog has let go of its place and the form may open the next line.
    // accept() only schedules the deletion, so members can still be read here; form must be set.
    form->itemLineWritten();
}

// An itemLine outside the list, as after rows were removed, leaves the selection untouched.
void ItemLineDialog::deselectItemLine(QTableWidget* list)
{
    if (list && itemLine >= 0 && itemLine < list->rowCount())
        list->selectionModel()->select(list->model()->index(static_cast<int>(itemLine), 0),
                                       QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
}

} // namespace vostan
