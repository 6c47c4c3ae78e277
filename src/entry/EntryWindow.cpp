/*
 * Runs the bank entry form: it completes payees and accounts while they are typed, keeps the
 * buttons in step with the fields, and posts, rewrites or deletes one bank row. A change of date,
 * reference, amount or title runs checkForBlanks, whose message waits in m_errMsg. editBankRow
 * starts replace mode by filling m_loaded and captioning the Enter button Replace; later steps
 * read the mode from that caption. The books are changed through enterBankEntry, replaceBankEntry
 * and deleteBankEntry. The flags m_updatingList, m_suppressSelChange and m_fillingDescription keep
 * text set by the window from being handled as typing.
 */
#include "entry/EntryWindow.h"
#include "dialogs/DialogFonts.h"

#include "app/App.h"
#include "app/MainWindowHost.h"
#include "app/Pictures.h"
#include "books/ChartModel.h"
#include "books/OpenBooks.h"
#include "core/Dates.h"
#include "core/Text.h"
#include "dialogs/Calendar.h"
#include "dialogs/DeleteRecord.h"
#include "dialogs/FindMessage.h"
#include "ledger/DragData.h"
#include "ledger/FormOpening.h"
#include "ledger/PayrollList.h"
#include "platform/DialogSeam.h"
#include "platform/KeyboardFocus.h"
#include "platform/WindowKeys.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QDate>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QStringListModel>
#include <QTextBlock>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

namespace vostan {

namespace {

// The two captions double as the window's mode: checkForBlanks, EnterButton_Action and
// CancelButton_Action compare the button's text with them.
const QString kEnter = QStringLiteral("Enter");
const QString kReplace = QStringLiteral("Replace");
const QString kChk = QStringLiteral("Chk");

// The open ledger's chart; without a ledger, no accounts.
const QList<ChartRow>& chartRows()
{
    // The list is static because the function returns a reference, which must still stand after
    // the call.
    static const QList<ChartRow> kNone;
    LedgerData* books = openBooks();
    return books ? books->chart().rows() : kNone;
}

// Setting an equal text again would move the cursor to the end and drop the selection, so a field
// that already shows the text is left alone. setFieldText does the same for plain fields.
void setComboText(QComboBox* box, const QString& text)
{
    if (box->currentText() != text)
        box->setEditText(text);
}

void setFieldText(QLineEdit* field, const QString& text)
{
    if (field->text() != text)
        field->setText(text);
}

} // namespace

// ---------------------------------------------------------------------------
// The window

EntryWindow::EntryWindow() : QWidget(nullptr, Qt::Window)
{
    setObjectName(QStringLiteral("EntryWindow"));
    // An accepted close deletes the window, but through the event loop, so a handler that calls
    // close() can still run to its end.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Bank Account Entry"));
    // Naming the hints one by one leaves out a maximise button, in keeping with the fixed size
    // that createControls sets.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    createControls();
    registerMenuHandlers();
}

EntryWindow::~EntryWindow() = default;

// The signals are connected near the end, so that filling the pop-up and the captions here does
// not run the handlers on a half-built window.
void EntryWindow::createControls()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // In the layout rather than over it, so that the window is as wide as
    // all the bar's titles.
    layout->addWidget(Menu::instance().createBar(this));
    auto* content = new QWidget(this);
    content->setObjectName(QStringLiteral("EntryContent"));
    content->setFixedSize(kWidth, kHeight);
    layout->addWidget(content);

    // The control gets its parent before its geometry, because the rectangles count from the
    // corner of the content area, below the menu bar.
    const auto place = [content](QWidget* control, const char* name, QRect where) {
        control->setParent(content);
        control->setObjectName(QString::fromLatin1(name));
        control->setGeometry(where);
    };
    const auto label = [&](const char* name, const QString& caption, QRect where,
                           Qt::Alignment align = Qt::AlignRight | Qt::AlignVCenter) {
        auto* text = new QLabel(caption);
        place(text, name, where);
        text->setAlignment(align);
        return text;
    };
    // A caption becomes the field's buddy and, without its colon, its accessible name: "Ref:" is
    // read as "Ref". The date field passes nullptr, since a button stands where its caption would,
    // and is named separately.
    const auto field = [&](const char* name, QRect where, QLabel* caption) {
        auto* edit = new QLineEdit;
        place(edit, name, where);
        if (caption) {
            caption->setBuddy(edit);
            edit->setAccessibleName(caption->text().remove(u':'));
        }
        return edit;
    };

    m_canvas1 = new QLabel;
    place(m_canvas1, "Canvas1", {30, 13, 46, 46});
    m_canvas1->setPixmap(
        Pictures::LedgerPad().scaled(46, 46, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    m_canvas1->setAccessibleName(QStringLiteral("Ledger pad"));

    m_calBtn = new QToolButton;
    place(m_calBtn, "CalBtn", {140, 14, 40, 20});
    m_calBtn->setText(QStringLiteral("Date"));
    // Tab reaches it; a click leaves the focus in the field being typed.
    m_calBtn->setFocusPolicy(Qt::TabFocus);
    // Named for what it does, apart from the date field beside it.
    m_calBtn->setAccessibleName(QStringLiteral("Choose Date"));
    m_dateField = field("DateField", {183, 13, 80, 22}, nullptr);
    m_dateField->setAccessibleName(QStringLiteral("Date"));

    m_staticText2 = label("StaticText2", QStringLiteral("Ref:"), {143, 44, 32, 20});
    m_refField = field("RefField", {183, 43, 80, 22}, m_staticText2);
    m_popupMenu1 = new QComboBox;
    place(m_popupMenu1, "PopupMenu1", {271, 43, 66, 21});
    // Chk has to stay first: a posted new entry and a cancelled one both go back to index 0, which
    // is meant to offer a check number.
    m_popupMenu1->addItems({kChk, QStringLiteral("Dep"), QStringLiteral("Bnk"),
                            QStringLiteral("POS"), QStringLiteral("ATM")});
    m_popupMenu1->setAccessibleName(QStringLiteral("Reference word"));

    m_staticText3 = label("StaticText3", QStringLiteral("Name:"), {13, 74, 60, 20});
    m_descriptionField = new QComboBox;
    place(m_descriptionField, "DescriptionField", {83, 72, 253, 24});
    m_descriptionField->setEditable(true);
    // Return in an editable combo box would otherwise add the typed text to the list, which is to
    // hold just what the payee index finds.
    m_descriptionField->setInsertPolicy(QComboBox::NoInsert);
    // One model serves both the drop-down list and the completer, so a single setStringList in
    // setListEntries renews the two together.
    m_payeeList = new QStringListModel(this);
    m_descriptionField->setModel(m_payeeList);
    auto* payeeCompleter = new QCompleter(m_payeeList, m_descriptionField);
    payeeCompleter->setCaseSensitivity(Qt::CaseInsensitive);
    // Inline completion writes the rest of a match into the field as selected text, which further
    // typing replaces. This is why setListEntries has to put a selection back.
    payeeCompleter->setCompletionMode(QCompleter::InlineCompletion);
    m_descriptionField->setCompleter(payeeCompleter);
    m_staticText3->setBuddy(m_descriptionField);
    m_descriptionField->setAccessibleName(QStringLiteral("Name"));

    m_checkBox1 = new QCheckBox(QStringLiteral("Mail:"));
    place(m_checkBox1, "CheckBox1", {23, 103, 50, 20});
    m_addressField = new QPlainTextEdit;
    place(m_addressField, "AddressField", {83, 102, 201, 35});
    // Off until Mail is ticked; CheckBox1_Action and editBankRow turn it on.
    m_addressField->setEnabled(false);
    m_addressField->setTabChangesFocus(true);
    m_addressField->setAccessibleName(QStringLiteral("Mailing address"));
    QFont small = m_addressField->font();
    small = smallerFont(small);
    m_addressField->setFont(small);

    m_staticText7 = label("StaticText7", QStringLiteral("Jnl:"), {23, 153, 24, 20});
    m_jnlField = label("JnlField", QStringLiteral("Bank"), {51, 153, 50, 20},
                       Qt::AlignLeft | Qt::AlignVCenter);
    m_jnlField->setAccessibleName(QStringLiteral("Journal"));
    m_staticText5 = label("StaticText5", QStringLiteral("Check:"), {99, 153, 100, 20});
    m_checkAmt = field("CheckAmt", {206, 152, 130, 22}, m_staticText5);
    m_checkAmt->setAlignment(Qt::AlignRight);
    m_staticText6 = label("StaticText6", QStringLiteral("Deposit:"), {99, 183, 100, 20});
    m_depAmt = field("DepAmt", {206, 182, 130, 22}, m_staticText6);
    m_depAmt->setAlignment(Qt::AlignRight);

    m_staticText4 = label("StaticText4", QStringLiteral("Account:"), {23, 220, 58, 20});
    m_accountField = new QComboBox;
    place(m_accountField, "AccountField", {85, 218, 114, 24});
    m_accountField->setEditable(true);
    m_accountField->setInsertPolicy(QComboBox::NoInsert);
    m_accountList = new QStringListModel(this);
    m_accountField->setModel(m_accountList);
    // An editable combo box comes with a completer of its own. It is taken off here because
    // AccountField_TextChanged does the completion, with the typed text as the first entry.
    m_accountField->setCompleter(nullptr);
    m_staticText4->setBuddy(m_accountField);
    m_accountField->setAccessibleName(QStringLiteral("Account"));

    m_staticText8 = label("StaticText8", QStringLiteral("Title:"), {23, 252, 58, 20});
    m_titleField = field("TitleField", {85, 251, 220, 22}, m_staticText8);
    m_staticText71 = label("StaticText71", QStringLiteral("Memo:"), {23, 290, 58, 20});
    m_jobRef = field("JobRef", {85, 289, 180, 22}, m_staticText71);
    m_jobBtn = new QToolButton;
    place(m_jobBtn, "JobBtn", {275, 290, 30, 20});
    m_jobBtn->setText(QStringLiteral("Job"));
    // Tab reaches it; a click leaves the focus in the field being typed.
    m_jobBtn->setFocusPolicy(Qt::TabFocus);
    m_jobBtn->setAccessibleName(QStringLiteral("Choose Job"));

    const auto button = [&](const char* name, const QString& caption, QRect where) {
        auto* push = new QPushButton(caption);
        place(push, name, where);
        // The buttons start off. checkForBlanks turns on Enter and Cancel, and editBankRow turns
        // on Delete once there is a loaded row to act on.
        push->setEnabled(false);
        // No name of its own: a screen reader says the caption, "Enter" or
        // "Replace", whichever it shows.
        return push;
    };
    m_cancelButton = button("CancelButton", QStringLiteral("Cancel"), {21, 330, 69, 20});
    m_deleteButton = button("DeleteButton", QStringLiteral("Delete"), {141, 330, 69, 20});
    m_enterButton = button("EnterButton", kEnter, {262, 330, 69, 20});
    m_enterButton->setDefault(true);
    m_enterButton->setAutoDefault(false);
    m_cancelButton->setAutoDefault(false);
    m_deleteButton->setAutoDefault(false);
    platform::routeWindowKeys(this, m_enterButton, m_cancelButton);
    // Cancel waits for a complete entry; until then Escape closes a window
    // that holds nothing typed, and keeps one that does.
    platform::escapeCloses(this, [this] {
        if (holdsNothingTyped())
            close();
    });

    // Keyboard order: after the payee come the amounts, the account, the
    // memo and the title, and only then the date and the reference.  The
    // job and calendar buttons follow the fields they fill in.
    platform::chainTabOrder({m_enterButton, m_descriptionField, m_checkAmt, m_depAmt,
                             m_accountField, m_jobRef, m_jobBtn, m_titleField, m_calBtn,
                             m_dateField, m_refField, m_checkBox1, m_addressField, m_deleteButton,
                             m_cancelButton, m_popupMenu1});

    connect(m_enterButton, &QPushButton::clicked, this, &EntryWindow::EnterButton_Action);
    connect(m_deleteButton, &QPushButton::clicked, this, &EntryWindow::DeleteButton_Action);
    connect(m_cancelButton, &QPushButton::clicked, this, &EntryWindow::CancelButton_Action);
    connect(m_calBtn, &QToolButton::clicked, this, &EntryWindow::CalBtn_Action);
    connect(m_jobBtn, &QToolButton::clicked, this, &EntryWindow::JobBtn_Action);
    connect(m_checkBox1, &QCheckBox::toggled, this, &EntryWindow::CheckBox1_Action);
    connect(m_popupMenu1, &QComboBox::currentIndexChanged, this, &EntryWindow::PopupMenu1_Change);
    connect(m_dateField, &QLineEdit::textChanged, this, &EntryWindow::fieldChange);
    connect(m_refField, &QLineEdit::textChanged, this, &EntryWindow::fieldChange);
    connect(m_titleField, &QLineEdit::textChanged, this, &EntryWindow::fieldChange);
    // The other amount is emptied before the check runs, so the form is judged with the one amount
    // just typed.
    connect(m_checkAmt, &QLineEdit::textChanged, this, [this] {
        amountChange(m_checkAmt, m_depAmt);
        fieldChange();
    });
    connect(m_depAmt, &QLineEdit::textChanged, this, [this] {
        amountChange(m_depAmt, m_checkAmt);
        fieldChange();
    });
    // Every change of the payee or account text, typed, picked from the
    // list, pasted or set by a screen reader, takes the same road.
    connect(m_descriptionField, &QComboBox::editTextChanged, this, [this] {
        // Both flags mark changes made inside the handlers themselves: the list being rebuilt, and
        // the capital put on the first letter. Handling those would start the completion again
        // from within itself.
        if (m_updatingList || m_suppressSelChange)
            return;
        DescriptionField_TextChanged();
        // A payee filled in by the window still renews the list, but its last account is not
        // looked up.
        if (!m_fillingDescription)
            DescriptionField_Change();
    });
    connect(m_accountField, &QComboBox::editTextChanged, this, [this] {
        if (!m_updatingList)
            AccountField_TextChanged();
    });
    // The filter catches what the connections above do not report: loss of focus in the amounts
    // and the title, Backspace in the title, and keys held down in the pop-up.
    m_checkAmt->installEventFilter(this);
    m_depAmt->installEventFilter(this);
    m_titleField->installEventFilter(this);
    m_popupMenu1->installEventFilter(this);
}

void EntryWindow::Event_Open()
{
    // Setting the date runs fieldChange, so the buttons are settled and m_errMsg names the first
    // unmet requirement before the user types.
    m_dateField->setText(shortDate(QDate::currentDate()));
    setAcceptDrops(true);
}

void EntryWindow::bringToFront()
{
    show();
    raise();
    activateWindow();
}

// ---------------------------------------------------------------------------
// The main window and its bank journal

JournalModel* EntryWindow::bankJournal() const
{
    // The bank journal is the one filed under JournalKind::Cash. It is asked for at each use and
    // is null while no ledger is open, which the callers test.
    LedgerData* books = openBooks();
    return books ? &books->journal(JournalKind::Cash) : nullptr;
}

namespace {

// The payees of the open ledger's bank journal; the index outlives the
// window, so that opening the window again does not build it again.
PayeeIndex* payees()
{
    // Null without a ledger; the callers then treat the payee as unknown and offer an empty list.
    const LedgerData* books = openBooks();
    return books ? &descriptionIndex(books->journal(JournalKind::Cash)) : nullptr;
}

} // namespace

// ---------------------------------------------------------------------------
// The form

BankForm EntryWindow::form() const
{
    // The texts are taken as they stand, neither trimmed nor parsed; bankFormUnreadable and
    // bankFormProblem judge them. The Mail box needs no look of its own, because unticking it has
    // already emptied the address.
    BankForm form;
    form.date = m_dateField->text();
    form.reference = m_refField->text();
    form.description = m_descriptionField->currentText();
    form.account = m_accountField->currentText();
    form.checkAmount = m_checkAmt->text();
    form.depositAmount = m_depAmt->text();
    form.journalWord = m_jnlField->text();
    form.title = m_titleField->text();
    form.job = m_jobRef->text();
    form.address = m_addressField->toPlainText();
    return form;
}

// A posted address separates street and city with a carriage return (13), while the text box gives
// its lines back with line feeds (10). Converting first lets the comparison recognise an address
// that is already shown, which is then not set again.
void EntryWindow::setAddress(const QString& text)
{
    QString lines = text;
    lines.replace(QChar(13), QChar(10));
    if (m_addressField->toPlainText() != lines)
        m_addressField->setPlainText(lines);
}

// The date, the reference and the journal word are left out because the window fills them in
// itself; counting them would make a fresh form look typed in. A field of blanks does count as
// typed.
bool EntryWindow::holdsNothingTyped() const
{
    const BankForm typed = form();
    return typed.description.isEmpty() && typed.checkAmount.isEmpty() &&
           typed.depositAmount.isEmpty() && typed.account.isEmpty() && typed.title.isEmpty() &&
           typed.job.isEmpty() && typed.address.isEmpty();
}

// Sets Enter and Cancel from the state of the form and returns whether it is complete. A true
// result does not mean that the form reads: a date of "abc" in an otherwise complete form passes
// here and is refused by EnterButton_Action. On success m_errMsg keeps its old text, which
// fieldChange clears.
bool EntryWindow::checkForBlanks()
{
    const BankForm typed = form();
    const QString problem = bankFormProblem(typed, chartRows());
    // A date or an amount that does not read keeps Enter on, so that
    // pressing it (or Return) says which field and why; a disabled button
    // alone would leave the user guessing.  A form that reads is enabled
    // by its completeness alone.
    if (!problem.isEmpty() && !bankFormUnreadable(typed, chartRows())) {
        m_enterButton->setEnabled(false);
        // A loaded entry keeps its Cancel button however incomplete the form becomes, since Cancel
        // is then the way to leave the row as it was.
        if (sameText(m_enterButton->text(), kEnter))
            m_cancelButton->setEnabled(false);
        m_errMsg = problem;
        return false;
    }
    m_enterButton->setEnabled(true);
    m_cancelButton->setEnabled(true);
    // Reached by a form that is both incomplete and unreadable, such as a date of "abc" with no
    // account. Its buttons are on, yet the result is false and the message names the missing
    // account.
    if (!problem.isEmpty()) {
        m_errMsg = problem;
        return false;
    }
    return true;
}

// A message from a failed check stays in m_errMsg until a check succeeds, because
// TitleField_LostFocus and showIncomplete read it later.
void EntryWindow::fieldChange()
{
    if (checkForBlanks())
        m_errMsg.clear();
}

void EntryWindow::amountChange(QLineEdit* changed, QLineEdit* other)
{
    if (!changed->text().isEmpty())
        other->setText(QString());
}

// "12" becomes "12.00" on leaving the field, and the change of text runs the completeness check
// once more.
void EntryWindow::amountLostFocus(QLineEdit* field)
{
    setFieldText(field, formattedAmount(field->text()));
}

void EntryWindow::TitleField_LostFocus()
{
    // The title's text takes the ordinary text colour again (the palette's,
    // so that it stays readable in a dark appearance).
    QPalette palette = m_titleField->palette();
    palette.setColor(QPalette::Text, QApplication::palette().color(QPalette::Text));
    m_titleField->setPalette(palette);
    // Of the messages of the check, the title clash alone interrupts the user on leaving the
    // field; the others wait for Enter.
    if (m_errMsg != BankMessage::TitleInUse)
        return;
    FindMessage& message = FindMessage::instance();
    message.StaticText1()->setText(BankMessage::TitleInUse);
    // Cleared before the box opens, so that a further loss of focus while it shows does not bring
    // the message up again. Emptying the title afterwards runs the check anew, which stores
    // whatever is then missing.
    m_errMsg.clear();
    message.showModal(this);
    message.close();
    m_titleField->setText(QString());
}

// A Backspace that is about to empty the title empties the account as well, so that no number
// stays behind without its title. The key itself is not consumed: the result is false in both
// cases, and the field still receives it.
bool EntryWindow::TitleField_KeyDown(int key)
{
    if (key != Qt::Key_Backspace)
        return false;
    const int length = static_cast<int>(m_titleField->text().size());
    const int selected = static_cast<int>(m_titleField->selectedText().size());
    const int start = m_titleField->hasSelectedText() ? m_titleField->selectionStart()
                                                      : m_titleField->cursorPosition();
    // True when the whole title is selected (for "Cash", 4 of 4), when the title is empty (0 of
    // 0), and when nothing is selected and the cursor stands right after the first character.
    if (selected == length || (selected == 0 && start == 1)) {
        m_titleField->setText(QString());
        setComboText(m_accountField, QString());
        // Emptying the account runs AccountField_TextChanged, which can write the title, so the
        // title is emptied once more after it.
        m_titleField->setText(QString());
    }
    return false;
}

// Proposes the account and title of the payee's latest row. It runs at each change of the payee
// text, so a text that is not yet a known payee empties both fields again.
void EntryWindow::isThere(const QString& payee)
{
    const JournalModel* journal = bankJournal();
    PayeeIndex* index = payees();
    const int row = index ? index->lastRowOf(payee) : -1;
    if (journal && row >= 0) {
        // The account goes first: its handler may write the chart's title, and the title of the
        // payee's row then takes its place.
        setComboText(m_accountField, journal->cell(row, Col::Acct));
        setFieldText(m_titleField, journal->cell(row, Col::Title));
    } else {
        setComboText(m_accountField, QString());
        setFieldText(m_titleField, QString());
    }
}

// ---------------------------------------------------------------------------
// Loading a posted row

void EntryWindow::editBankRow(int index)
{
    const JournalModel* journal = bankJournal();
    // A stale index leaves the window as it is, without showing it.
    if (!journal || index < 0 || index >= journal->rowCount())
        return;
    const JournalRow row = journal->row(index);
    // The copy of the cells, not the index alone, is what Replace and Delete later search the
    // journal for, so it has to be the row as stored and not the texts of the form.
    m_loaded = LoadedBankRow{index, row};
    // The caption changes before the fields are filled. Filling them runs checkForBlanks on a
    // half-filled form, and with the caption still at Enter that would turn Cancel off.
    m_enterButton->setText(kReplace);
    m_enterButton->setEnabled(true);
    m_deleteButton->setEnabled(true);
    m_cancelButton->setEnabled(true);
    const BankForm posted = formOfRow(row);
    setFieldText(m_dateField, posted.date);
    setFieldText(m_refField, posted.reference);
    // Set through fillDescription, so that the payee's latest account does not stand in for the
    // one this row was posted to.
    fillDescription(posted.description);
    setComboText(m_accountField, posted.account);
    setFieldText(m_checkAmt, posted.checkAmount);
    setFieldText(m_depAmt, posted.depositAmount);
    m_jnlField->setText(posted.journalWord);
    // Comes after the account, whose handler writes the chart's title; the title stored in the row
    // has the last word.
    setFieldText(m_titleField, posted.title);
    setFieldText(m_jobRef, posted.job);
    if (!posted.address.isEmpty()) {
        // With its signal on, ticking the box would run CheckBox1_Action and fetch the address of
        // the payee's latest row. It is blocked so that this row's own address is shown, and the
        // address field is therefore enabled by hand below.
        m_checkBox1->blockSignals(true);
        m_checkBox1->setChecked(true);
        m_checkBox1->blockSignals(false);
        m_addressField->setEnabled(true);
        setAddress(posted.address);
    }
    // A row with its cleared mark set can be rewritten but not deleted. checkForBlanks leaves the
    // Delete button alone, so this setting lasts while the fields are edited.
    if (row.mark())
        m_deleteButton->setEnabled(false);
    bringToFront();
}

// ---------------------------------------------------------------------------
// Posting

void EntryWindow::EnterButton_Action()
{
    // The field being edited ends its editing (an amount formats itself).
    QWidget* focused = focusWidget();
    // In an active window this already sends the old field its loss of focus. The calls below
    // cover a window that gets no such event, and running twice is harmless: a formatted amount
    // stays the same, and a title clash has been cleared by the first run.
    m_descriptionField->setFocus();
    if (focused == m_checkAmt || focused == m_depAmt)
        amountLostFocus(static_cast<QLineEdit*>(focused));
    else if (focused == m_titleField)
        TitleField_LostFocus();

    // A field that does not read is refused before anything else, and the
    // form stays as typed with its buttons as the check leaves them.
    if (const std::optional<BankUnreadable> unread = bankFormUnreadable(form(), chartRows())) {
        refuseUnreadable(*unread);
        return;
    }
    if (sameText(m_enterButton->text(), kEnter))
        enterSteps();
    else if (sameText(m_enterButton->text(), kReplace))
        replaceSteps();

    // The buttons go off whatever the steps did. The next change in a field tied to fieldChange
    // runs checkForBlanks, which turns Enter and Cancel on again when the form is complete.
    m_cancelButton->setEnabled(false);
    m_deleteButton->setEnabled(false);
    m_enterButton->setEnabled(false);
    if (MainWindowHost* main = MainWindowHost::current())
        main->clearJournalSelection(JournalKind::Cash);
}

void EntryWindow::showIncomplete()
{
    // Shows whatever m_errMsg holds, so a caller with a refusal of its own stores it there first.
    // The second line is emptied so that no advice from refuseUnreadable remains in it.
    FindMessage& message = FindMessage::instance();
    message.StaticText1()->setText(m_errMsg);
    message.StaticText2()->setText(QString());
    message.showModal(this);
    message.close();
}

void EntryWindow::refuseUnreadable(const BankUnreadable& unread)
{
    FindMessage& message = FindMessage::instance();
    message.StaticText1()->setText(unread.message);
    message.StaticText2()->setText(unread.advice);
    message.showModal(this);
    message.close();
    using Field = BankUnreadable::Field;
    // Deposit is the remaining case at the end of the chain, so a field added to BankUnreadable
    // needs a branch of its own before it.
    QLineEdit* field = unread.field == Field::Date      ? m_dateField
                       : unread.field == Field::Check   ? m_checkAmt
                       : unread.field == Field::Account ? m_accountField->lineEdit()
                                                        : m_depAmt;
    // The user goes on where the fault is, its text chosen to be typed over.
    field->setFocus(Qt::OtherFocusReason);
    field->selectAll();
    // No text has changed, so the check is called directly. It finds the unreadable field and
    // keeps Enter on, ready for another try.
    checkForBlanks();
}

void EntryWindow::enterSteps()
{
    LedgerData* books = openBooks();
    // checkForBlanks has to run first: it stores the message that showIncomplete then displays.
    if (!checkForBlanks() || !books) {
        showIncomplete();
        return;
    }
    // The posting makes its own checks and may still refuse; the form then stays filled and the
    // message goes the way of an incomplete one.
    const BankPosted posted = enterBankEntry(*books, form());
    if (!posted.refusal.isEmpty()) {
        m_errMsg = posted.refusal;
        showIncomplete();
        return;
    }
    if (MainWindowHost* main = MainWindowHost::current())
        main->showJournalRow(JournalKind::Cash, posted.row);
    // The reset comes before the new reference is written. It may put the pop-up back to Chk, and
    // PopupMenu1_Change would then write a number of its own over the one the posting returned.
    resetAfterPosting(true);
    // Mended: the number just posted stayed in the field, so the next check
    // typed at once was posted under the same number.
    m_refField->setText(posted.nextReference);
}

void EntryWindow::replaceSteps()
{
    LedgerData* books = openBooks();
    if (!checkForBlanks() || !books) {
        showIncomplete();
        return;
    }
    const BankPosted posted = replaceBankEntry(*books, m_loaded, form());
    // A row that has left the journal ends replace mode: after the message the code goes on to the
    // reset below, and the form becomes a new entry. Any other refusal returns early and keeps
    // both the form and the loaded row.
    if (posted.refusal == kBankEntryGone) {
        platform::DialogSeam::instance().message(this, posted.refusal, QString());
    } else if (!posted.refusal.isEmpty()) {
        m_errMsg = posted.refusal;
        showIncomplete();
        return;
    }
    // Forgotten together with the Replace caption, so that no later step acts on a row this form
    // no longer shows.
    m_loaded = {};
    resetAfterPosting(false);
    // The form is a new entry again: it offers the next number, never the
    // one of the entry just replaced.
    if (posted.refusal.isEmpty())
        m_refField->setText(posted.nextReference);
}

// resetPopup is true after Enter and false after Replace, so false also means that replace mode
// ends and the caption goes back to Enter. The date is left in place for the next entry, and the
// callers see to the reference.
void EntryWindow::resetAfterPosting(bool resetPopup)
{
    fillDescription(QString());
    setAddress(QString());
    // Unticking runs CheckBox1_Action, which also disables the address field.
    m_checkBox1->setChecked(false);
    if (resetPopup)
        m_popupMenu1->setCurrentIndex(0);
    // Emptied before the title, because the account's handler can write the title field.
    setComboText(m_accountField, QString());
    setFieldText(m_jobRef, QString());
    setFieldText(m_checkAmt, QString());
    setFieldText(m_depAmt, QString());
    m_jnlField->setText(QStringLiteral("Bank"));
    setFieldText(m_titleField, QString());
    if (!resetPopup)
        m_enterButton->setText(kEnter);
    m_descriptionField->setFocus();
}

// ---------------------------------------------------------------------------
// Delete and Cancel

void EntryWindow::DeleteButton_Action()
{
    DeleteRecord& question = DeleteRecord::instance();
    question.showModal(this);
    // The pressed button is read before the question closes. Any answer but Delete leaves the
    // journal as it is.
    const bool remove = question.ButtonPressed() == QLatin1String("Delete");
    question.close();
    LedgerData* books = openBooks();
    if (remove && books) {
        // The whole loaded row is passed, not its index, since the journal may have been sorted or
        // shortened while the window was open.
        const BankPosted posted = deleteBankEntry(*books, m_loaded);
        if (!posted.refusal.isEmpty()) {
            platform::DialogSeam::instance().message(this, posted.refusal, QString());
            return; // the window stays, with the form, and nothing is removed
        }
        // The total is renewed once the row is out of the journal; a refused deletion has returned
        // before this.
        if (MainWindowHost* main = MainWindowHost::current())
            main->cashTotal();
    }
    close();
}

void EntryWindow::CancelButton_Action()
{
    // In replace mode Cancel gives up the window, while for a new entry it empties the form and
    // leaves the window open. The lines after close() use none of the window's members.
    if (sameText(m_enterButton->text(), kReplace)) {
        close();
        if (MainWindowHost* main = MainWindowHost::current())
            main->clearJournalSelection(JournalKind::Cash);
        return;
    }
    fillDescription(QString());
    setComboText(m_accountField, QString());
    setFieldText(m_checkAmt, QString());
    setFieldText(m_depAmt, QString());
    m_jnlField->setText(QStringLiteral("Bank"));
    setFieldText(m_titleField, QString());
    // Comes after the fields, because emptying them runs checkForBlanks, which leaves both buttons
    // on as long as the date does not read.
    m_enterButton->setEnabled(false);
    m_cancelButton->setEnabled(false);
    m_dateField->setFocus();
    // Reports a change just when another word was chosen. PopupMenu1_Change then offers the next
    // check number and moves the focus from the date to the payee.
    m_popupMenu1->setCurrentIndex(0);
}

// ---------------------------------------------------------------------------
// Reference word, date, job and address

void EntryWindow::PopupMenu1_Change()
{
    const QString word = m_popupMenu1->currentText();
    // Any word but Chk is itself the reference, so "Dep" is written as it stands. Chk stands for a
    // number, which comes from the bank journal and is empty without a ledger.
    if (word != kChk) {
        m_refField->setText(word);
    } else {
        const JournalModel* journal = bankJournal();
        m_refField->setText(journal ? nextCheckNumber(*journal) : QString());
    }
    // A word chosen from the list, or set by the form, sends the user on to
    // the payee.  One typed into the pop-up ("Dep") or stepped to with the
    // arrows keeps the focus there: moving it at the first letter put the
    // rest of the word into the payee.
    if (!m_keyingWord)
        m_descriptionField->setFocus();
}

void EntryWindow::CalBtn_Action()
{
    const QString picked = App::running() ? App::running()->showCalendar(m_dateField->text())
                                          : showCalendar(m_dateField->text(), this);
    // What the calendar returns is written back untested, and the change of text runs the check.
    m_dateField->setText(picked);
}

void EntryWindow::JobBtn_Action()
{
    // The job list belongs to the main window's Ledger > Job List.
    runMainCommand(QStringLiteral("LedgerJobList"));
}

void EntryWindow::CheckBox1_Action()
{
    // Emptying the address here is what keeps it out of the posted row, since form() takes the
    // text without looking at the box.
    if (!m_checkBox1->isChecked()) {
        setAddress(QString());
        m_addressField->setEnabled(false);
        return;
    }
    const QString payee = m_descriptionField->currentText();
    const JournalModel* journal = bankJournal();
    PayeeIndex* index = payees();
    // The latest row that has a street is wanted, not simply the payee's latest row, which may
    // have been posted without an address. When there is none, the field is just enabled for
    // typing.
    const int row = index ? index->lastAddressRowOf(payee) : -1;
    if (journal && row >= 0)
        setAddress(addressOf(journal->cell(row, 11), journal->cell(row, 12)));
    m_addressField->setEnabled(true);
}

// ---------------------------------------------------------------------------
// Payee and account completion

void EntryWindow::setListEntries(QComboBox* box, QStringListModel* model,
                                 const QStringList& entries)
{
    // Rebuilding the list must not disturb the text being typed.
    QLineEdit* edit = box->lineEdit();
    // The text, cursor and selection are noted first, because a new list and the index of -1 can
    // both change what the field shows.
    const QString text = edit->text();
    const int cursor = edit->cursorPosition();
    const int selectionStart = edit->selectionStart();
    const int selectionLength = static_cast<int>(edit->selectedText().size());
    // The flag stays up until the text is back, so the handlers skip the changes in between. It is
    // lowered by hand, so a return added before the last line would leave the field deaf to
    // typing.
    m_updatingList = true;
    model->setStringList(entries);
    box->setCurrentIndex(-1);
    if (edit->text() != text)
        edit->setText(text);
    // Without a selection, selectionStart is -1 and the cursor is put back instead. With "Rent"
    // completed from "Re", the selection starts at 2 with length 2, and the next letter typed
    // still replaces it.
    if (selectionStart >= 0 && selectionLength > 0)
        edit->setSelection(selectionStart, selectionLength);
    else
        edit->setCursorPosition(cursor);
    m_updatingList = false;
}

void EntryWindow::DescriptionField_TextChanged()
{
    if (m_suppressSelChange)
        return;
    QString text = m_descriptionField->currentText();
    // Gives the payee a capital first letter: "gas" becomes "Gas". A digit or a capital equals its
    // own upper case and is left alone.
    if (!text.isEmpty() && text.at(0) != text.at(0).toUpper()) {
        m_suppressSelChange = true;
        QLineEdit* edit = m_descriptionField->lineEdit();
        const int cursor = edit->cursorPosition();
        text[0] = text.at(0).toUpper();
        edit->setText(text);
        // setText has moved the cursor to the end; putting it back lets the user go on typing in
        // the middle of a name.
        edit->setCursorPosition(cursor);
        m_suppressSelChange = false;
    }
    // Read again, because the first letter may just have changed; this text is the prefix the list
    // is built from.
    m_nameChars = m_descriptionField->currentText();
    PayeeIndex* index = payees();
    setListEntries(m_descriptionField, m_payeeList,
                   index ? index->payeesStartingWith(m_nameChars) : QStringList());
}

void EntryWindow::fillDescription(const QString& text)
{
    // The window filling itself (a loaded row, a drop, a reset) sets the
    // payee it wants: the payee's last account must not replace the rest.
    const QScopedValueRollback filling(m_fillingDescription, true);
    setComboText(m_descriptionField, text);
}

void EntryWindow::DescriptionField_Change()
{
    isThere(m_descriptionField->currentText());
}

// Handles two ways of naming an account. Text that begins with a number is completed against the
// chart's numbers, and other text is compared with the titles and, on a match, replaced by the
// number of that account.
void EntryWindow::AccountField_TextChanged()
{
    const QString text = m_accountField->currentText();
    if (accountNumberValue(text) == 0) {
        const QList<ChartRow>& chart = chartRows();
        const int row = lastAccountTitled(chart, text);
        if (row >= 0) {
            const ChartRow account = chart.at(row);
            // Setting the number runs this method again, now with digits, which fills the list.
            // The title of the matched row is written afterwards: typing "Rent" for an account 610
            // ends with 610 and "Rent".
            setComboText(m_accountField, account.account);
            setFieldText(m_titleField, account.title);
        }
        return;
    }
    m_acctChars = text;
    const AccountCompletion completion = completeAccountNumber(chartRows(), text);
    setListEntries(m_accountField, m_accountList, completion.entries);
    // With 610 "Rent" as the one account in the chart, "61" empties the title, "610" fills in
    // "Rent", and "7" gives no title at all, so a title typed for a new account stays.
    if (completion.title)
        setFieldText(m_titleField, *completion.title);
}

// ---------------------------------------------------------------------------
// Drops

void EntryWindow::dragEnterEvent(QDragEnterEvent* event)
{
    // Qt delivers the moves and the drop only to a widget that accepted the enter event, and asks
    // again during the move, so both handlers make the same test.
    if (isOwnDrag(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void EntryWindow::dragMoveEvent(QDragMoveEvent* event)
{
    if (isOwnDrag(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void EntryWindow::dropEvent(QDropEvent* event)
{
    if (Event_DropObject(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

bool EntryWindow::Event_DropObject(const QMimeData* item)
{
    if (!isOwnDrag(item))
        return false;
    // The mime data just identifies the drag as the program's own; the content itself travels in
    // the application's aDropItem. The drop counts as taken even when that is empty.
    enterDropItem();
    return true;
}

void EntryWindow::enterDropItem()
{
    App* app = App::running();
    if (!app || app->aDropItem.isEmpty())
        return;
    // Taking the item also empties it, so one drag cannot fill the form twice. Its parts are
    // separated by tabs, and the first names the list it came from; an unknown name fills nothing.
    const QString item = std::exchange(app->aDropItem, QString());
    const QString marker = field(item, 1, kTab);
    if (sameText(marker, u"fromAccountChart")) {
        // The account precedes the title, so that the dropped title replaces the one the account's
        // handler looked up.
        setComboText(m_accountField, field(item, 2, kTab));
        setFieldText(m_titleField, field(item, 3, kTab));
    } else if (sameText(marker, u"fromDescriptionary")) {
        // No title comes with this item; the account's handler takes it from the chart.
        // fillDescription then keeps the payee's latest account from replacing the dropped one.
        setComboText(m_accountField, field(item, 3, kTab));
        fillDescription(field(item, 2, kTab));
    } else if (sameText(marker, u"fromJobList")) {
        setFieldText(m_jobRef, field(item, 2, kTab));
    }
}

// ---------------------------------------------------------------------------
// Events of the controls

bool EntryWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut) {
        if (watched == m_checkAmt || watched == m_depAmt)
            amountLostFocus(static_cast<QLineEdit*>(watched));
        else if (watched == m_titleField)
            TitleField_LostFocus();
    } else if (event->type() == QEvent::KeyPress && watched == m_titleField) {
        // Runs before the field sees the key, so the selection and cursor it examines are those
        // from before the deletion.
        TitleField_KeyDown(static_cast<QKeyEvent*>(event)->key());
    } else if (watched == m_popupMenu1) {
        // The flag is up before the combo box handles the key and changes its index, so
        // PopupMenu1_Change finds it set and leaves the focus in the pop-up.
        if (event->type() == QEvent::KeyPress)
            m_keyingWord = true;
        else if (event->type() == QEvent::KeyRelease || event->type() == QEvent::FocusOut)
            m_keyingWord = false;
    }
    // The base class lets the event pass, so the controls still do their own work with it.
    return QWidget::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------
// Menu commands

void EntryWindow::registerMenuHandlers()
{
    // Registers a command that the main window carries out under the same name. The handler keeps
    // the pointer and not a copy of the text, so item has to be a string literal or something that
    // lives as long.
    const auto viaLedger = [this](const char* item) {
        addMenuHandler(QString::fromLatin1(item),
                       [item] { return runMainCommand(QString::fromLatin1(item)); });
    };
    addMenuHandler(QStringLiteral("FileClose"), [this] {
        close();
        return true;
    });
    addMenuHandler(QStringLiteral("FileSave"), [] {
        saveOpenLedger(false);
        return true;
    });
    addMenuHandler(QStringLiteral("FileSaveAs"), [] {
        saveOpenLedger(true);
        return true;
    });
    addMenuHandler(QStringLiteral("EntryCash"), [] {
        if (MainWindowHost* main = MainWindowHost::current())
            main->cashForm();
        return true;
    });
    viaLedger("LedgerChart");
    viaLedger("LedgerJobList");
    viaLedger("LedgerDescriptions");
    viaLedger("LedgerInfo");
    viaLedger("EntryReceipts");
    viaLedger("EntryInvoice");
    viaLedger("EntryGeneral");
    viaLedger("EntryPayroll");
}

void EntryWindow::EnableMenuItems()
{
    const auto enable = [](const char* item, bool enabled) {
        // A command without an action in the menu is skipped.
        if (QAction* action = Menu::instance().item(QString::fromLatin1(item)))
            action->setEnabled(enabled);
    };
    const LedgerData* books = openBooks();
    enable("FileClose", true);
    // Save needs an open ledger with unsaved changes; the commands listed below are offered in any
    // state.
    enable("FileSave", books && books->contentsChanged());
    for (const char* item :
         {"FileSaveAs", "LedgerChart", "LedgerJobList", "LedgerDescriptions", "EntryCash",
          "EntryInvoice", "EntryGeneral", "EntryPayroll", "EntryReceipts"})
        enable(item, true);
}

} // namespace vostan
