/*
 * Edits one debit or credit line and hands it to the General Entry that opened the dialog. Fields
 * fill each other: a description brings the account and title of its last posting, an account
 * number or title brings its counterpart from the chart, and an amount on one side empties the
 * other. As handlers write into each other's fields, suppressSelChange, m_fillingDescription and
 * blocked signals keep written text from being taken for typing. The dialog ends through Add or
 * Cancel, and m_finished records that one of them has run.
 */
#include "entry/GenItem.h"

#include "accounts/ChartHost.h"
#include "app/App.h"
#include "books/ChartModel.h"
#include "books/OpenBooks.h"
#include "core/Text.h"
#include "entry/GenEntry.h"
#include "entry/LineAmounts.h"
#include "platform/DialogSeam.h"
#include "sales/QtyEntry.h"

#include <QComboBox>
#include <QCompleter>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QTableWidget>

namespace vostan {

namespace {

QLabel* caption(QWidget* parent, const QString& name, const QString& text, QRect place)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    QFont font = label->font();
    font.setPixelSize(11);
    label->setFont(font);
    label->setGeometry(place);
    return label;
}

const JournalModel& generalJournal()
{
    return openBooksOrNone().journal(JournalKind::General);
}

const QList<ChartRow>& chartRows()
{
    return ChartHost::chart().rows();
}

// Writes a line edit's text keeping the insertion point and selection where
// they were (as far as the new text reaches).
void keepCursorWhileWriting(QLineEdit* edit, const std::function<void()>& write)
{
    const bool selected = edit->hasSelectedText();
    const int start = selected ? edit->selectionStart() : edit->cursorPosition();
    const int length = selected ? static_cast<int>(edit->selectedText().size()) : 0;
    write();
    const int size = static_cast<int>(edit->text().size());
    // A selection is restored only if it fits whole: start 2 and length 4 need six characters.
    // Otherwise the cursor goes to start, or to the end of a shorter text, so 5 becomes 3 in
    // "abc".
    if (length > 0 && start + length <= size)
        edit->setSelection(start, length);
    else
        edit->setCursorPosition(std::min(start, size));
}

} // namespace

// Connects the signals after all controls exist, so no handler runs on a half-built dialog. The
// entry is the Qt parent and also receives the line.
GenItem::GenItem(GenEntry& entry) : QDialog(&entry), m_entry(entry)
{
    setObjectName(QStringLiteral("GenItem"));
    setWindowTitle(QStringLiteral("General Entry Item"));
    setWindowModality(Qt::WindowModal);
    setFixedSize(kWidth, kHeight);

    caption(this, QStringLiteral("StaticText1"), QStringLiteral("Description:"), {20, 20, 65, 13});
    auto* debitLabel =
        caption(this, QStringLiteral("StaticText2"), QStringLiteral("Debit:"), {298, 20, 35, 13});
    auto* creditLabel =
        caption(this, QStringLiteral("StaticText3"), QStringLiteral("Credit:"), {400, 20, 35, 13});
    auto* accountLabel =
        caption(this, QStringLiteral("StaticText4"), QStringLiteral("Acct:"), {20, 86, 25, 13});

    m_description = new QComboBox(this);
    m_description->setObjectName(QStringLiteral("Description"));
    m_description->setEditable(true);
    m_description->setInsertPolicy(QComboBox::NoInsert);
    // An editable combo box has a completer only after setEditable(true), so these calls must stay
    // below it.
    m_description->completer()->setCompletionMode(QCompleter::InlineCompletion);
    m_description->completer()->setCaseSensitivity(Qt::CaseInsensitive);
    m_description->setAccessibleName(QStringLiteral("Description"));
    m_description->setGeometry(20, 36, 253, 24);

    m_debit = new QLineEdit(this);
    m_debit->setObjectName(QStringLiteral("Debit"));
    m_debit->setAlignment(Qt::AlignRight);
    m_debit->setGeometry(298, 36, 90, 24);
    debitLabel->setBuddy(m_debit);
    m_debit->setAccessibleName(QStringLiteral("Debit"));

    m_credit = new QLineEdit(this);
    m_credit->setObjectName(QStringLiteral("Credit"));
    m_credit->setAlignment(Qt::AlignRight);
    m_credit->setGeometry(400, 36, 90, 24);
    creditLabel->setBuddy(m_credit);
    m_credit->setAccessibleName(QStringLiteral("Credit"));

    m_account = new QComboBox(this);
    m_account->setObjectName(QStringLiteral("Account"));
    m_account->setEditable(true);
    m_account->setInsertPolicy(QComboBox::NoInsert);
    // Qt's own completer would finish a number while it is typed; accountNumberTyped offers the
    // choices instead.
    m_account->setCompleter(nullptr);
    m_account->setGeometry(49, 79, 111, 24);
    accountLabel->setBuddy(m_account);
    m_account->setAccessibleName(QStringLiteral("Acct"));

    m_titleField = new QLineEdit(this);
    m_titleField->setObjectName(QStringLiteral("TitleField"));
    m_titleField->setToolTip(QStringLiteral("Account Title"));
    m_titleField->setAccessibleName(QStringLiteral("Account Title"));
    QFont small = m_titleField->font();
    small.setPixelSize(11);
    m_titleField->setFont(small);
    m_titleField->setGeometry(172, 79, 150, 24);

    m_cancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancelButton->setObjectName(QStringLiteral("CancelButton"));
    m_cancelButton->setToolTip(QStringLiteral("Return to entry"));
    m_cancelButton->setAutoDefault(false);
    m_cancelButton->setGeometry(340, 79, 69, 24);
    m_addButton = new QPushButton(QStringLiteral("Add"), this);
    m_addButton->setObjectName(QStringLiteral("AddButton"));
    m_addButton->setToolTip(QStringLiteral("Add to entry"));
    m_addButton->setDefault(true);
    m_addButton->setEnabled(false);
    m_addButton->setGeometry(421, 79, 69, 24);

    setTabOrder(m_description, m_debit);
    setTabOrder(m_debit, m_credit);
    setTabOrder(m_credit, m_account);
    setTabOrder(m_account, m_titleField);
    setTabOrder(m_titleField, m_cancelButton);
    setTabOrder(m_cancelButton, m_addButton);

    // Every change of the description, typed, picked from the list, pasted or
    // set by a screen reader, looks its last posting up the same way.
    connect(m_description, &QComboBox::editTextChanged, this, [this] {
        if (suppressSelChange)
            return;
        Description_TextChanged();
        if (!m_fillingDescription)
            isThere(m_description->currentText());
    });
    connect(m_debit, &QLineEdit::textChanged, this, &GenItem::Debit_TextChange);
    connect(m_credit, &QLineEdit::textChanged, this, &GenItem::Credit_TextChange);
    connect(m_account, &QComboBox::editTextChanged, this, &GenItem::Account_TextChanged);
    connect(m_titleField, &QLineEdit::textChanged, this, &GenItem::TitleField_TextChange);
    connect(m_titleField, &QLineEdit::cursorPositionChanged, this, &GenItem::TitleField_SelChange);
    connect(m_addButton, &QPushButton::clicked, this, &GenItem::AddButton_Action);
    connect(m_cancelButton, &QPushButton::clicked, this, &GenItem::CancelButton_Action);
    m_debit->installEventFilter(this);
    m_credit->installEventFilter(this);
    m_titleField->installEventFilter(this);
}

bool GenItem::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (watched == m_debit && type == QEvent::FocusOut) {
        Debit_LostFocus();
    } else if (watched == m_credit) {
        // Each key press overwrites the mark, so only the last key pressed in Credit before
        // leaving it counts; entering the field clears it.
        if (type == QEvent::FocusIn)
            m_optionAtCreditExit = false;
        else if (type == QEvent::KeyPress)
            m_optionAtCreditExit =
                (static_cast<QKeyEvent*>(event)->modifiers() & Qt::AltModifier) != 0;
        else if (type == QEvent::FocusOut)
            Credit_LostFocus();
    } else if (watched == m_titleField && type == QEvent::KeyPress) {
        return TitleField_KeyDown(static_cast<QKeyEvent*>(event)->key());
    }
    return QDialog::eventFilter(watched, event);
}

void GenItem::checkForBlanks()
{
    m_addButton->setEnabled(lineComplete(m_description->currentText(), m_account->currentText(),
                                         m_titleField->text(), m_debit->text(), m_credit->text()));
}

// --- Amounts ---------------------------------------------------------------------

void GenItem::Debit_TextChange()
{
    // A line has one side only. Clearing the other field runs its handler with empty text, which
    // clears nothing back: typing 5 over a credit of 20.00 leaves 5 and an empty Credit.
    if (!m_debit->text().isEmpty())
        m_credit->clear();
    checkForBlanks();
}

void GenItem::Credit_TextChange()
{
    if (!m_credit->text().isEmpty())
        m_debit->clear();
    checkForBlanks();
}

void GenItem::Debit_LostFocus()
{
    // An empty debit is left alone: any text written into it would run Debit_TextChange and wipe
    // the credit.
    if (!m_debit->text().isEmpty())
        m_debit->setText(lineAmountText(m_debit->text()));
    checkForBlanks();
}

void GenItem::Credit_LostFocus()
{
    // Alt counts if it was down at the last key press in the field or is down now, so leaving by
    // key or by mouse both work.
    const bool option =
        m_optionAtCreditExit || (QGuiApplication::queryKeyboardModifiers() & Qt::AltModifier) != 0;
    m_optionAtCreditExit = false;
    if (option) {
        // The quantity changes the description, not the amount. Cancel or an empty quantity
        // changes nothing; a refused one shows the reason and leaves the description as it was.
        QtyEntry prompt(this);
        if (platform::execDialog(prompt) == QDialog::Accepted &&
            !prompt.EditField1()->text().isEmpty()) {
            QString refusal;
            const std::optional<QString> described =
                quantityDescription(m_description->currentText(), m_credit->text(),
                                    prompt.EditField1()->text(), &refusal);
            if (described)
                m_description->setEditText(*described);
            else
                platform::DialogSeam::instance().message(this, refusal, QString());
        }
    }
    if (!m_credit->text().isEmpty())
        m_credit->setText(lineAmountText(m_credit->text()));
    checkForBlanks();
}

// --- Account and title -----------------------------------------------------------------

void GenItem::setComboRows(QComboBox* combo, const QStringList& rows)
{
    // Rebuilding the rows must not change what is being typed.
    QLineEdit* edit = combo->lineEdit();
    const QString text = combo->currentText();
    // Silences the combo's editTextChanged, to which the handlers are connected; otherwise each
    // rebuild would call the handler that asked for it.
    const QSignalBlocker blocker(combo);
    keepCursorWhileWriting(edit, [&] {
        combo->clear();
        combo->addItems(rows);
        // Adding rows to an empty combo selects the first one, which must not stand as the choice
        // when the typed text returns.
        combo->setCurrentIndex(-1);
        combo->setEditText(text);
    });
}

void GenItem::Account_TextChanged()
{
    // accountTitleGiven writes the number it finds into this same field, which calls this method
    // once more with the new text.
    const QString text = m_account->currentText();
    if (readsAsAccountNumber(text))
        accountNumberTyped(text);
    else
        accountTitleGiven();
}

void GenItem::accountNumberTyped(const QString& text)
{
    acctChars = text;
    const AccountCompletion choices = completeAccountNumber(chartRows(), acctChars);
    setComboRows(m_account, choices.entries);
    if (choices.title)
        setTitleText(*choices.title);
}

void GenItem::accountTitleGiven()
{
    const QString text = m_account->currentText();
    if (text.isEmpty())
        return;
    const QList<ChartRow>& chart = chartRows();
    const int row = lastAccountTitled(chart, text);
    if (row < 0)
        return;
    // Copied before the fields are written, since setEditText runs Account_TextChanged with
    // look-ups of its own. The title comes last, so this row's title stands whatever that nested
    // call wrote.
    const ChartRow account = chart.at(row);
    m_account->setEditText(account.account);
    setTitleText(account.title);
}

void GenItem::setDescriptionText(const QString& text)
{
    // The entry fills the line it was given: its account is set next, not
    // looked up from the description's last posting.
    const QScopedValueRollback filling(m_fillingDescription, true);
    m_description->setEditText(text);
}

void GenItem::setTitleText(const QString& title)
{
    // A title written by code is not being typed: it completes nothing.
    const bool was = suppressSelChange;
    suppressSelChange = true;
    m_titleField->setText(title);
    // Restored, not simply set to false: TitleField_SelChange raises the flag, writes the account
    // and so arrives here through Account_TextChanged. Clearing it would let that method's next
    // write to the title start the completion again.
    suppressSelChange = was;
}

void GenItem::TitleField_TextChange()
{
    checkForBlanks();
}

// Completes the title, taking the text before the cursor as typed. If Ca finds Cash, Cash is
// written with the cursor kept at 2; typing s then gives Cassh with the cursor at 3, so Cas is
// looked up and Cash is written again.
void GenItem::TitleField_SelChange()
{
    // A click moves the cursor too, but pointing into a title must not complete it or cut it
    // short.
    if (QGuiApplication::mouseButtons() != Qt::NoButton)
        return;
    if (suppressSelChange)
        return;
    // For a new account, going on would replace its title with another account's or, with no
    // match, empty the account field.
    if (App::instance().isNewAccount(m_account->currentText()))
        return;
    const int k = m_titleField->hasSelectedText() ? m_titleField->selectionStart()
                                                  : m_titleField->cursorPosition();
    titleChars = m_titleField->text().left(k);
    if (titleChars.isEmpty())
        return;
    const QList<ChartRow>& chart = chartRows();
    const int row = titleCompletion(chart, titleChars);
    if (row >= 0) {
        const ChartRow account = chart.at(row);
        suppressSelChange = true;
        m_account->setEditText(account.account);
        m_titleField->setText(account.title);
        m_titleField->setCursorPosition(k);
        suppressSelChange = false;
    } else if (!chart.isEmpty()) {
        // Nothing in the chart matches, so what an earlier completion left behind the cursor is
        // cut off and its account dropped. With an empty chart this branch is not taken and both
        // fields stay as typed.
        if (m_titleField->text() != titleChars)
            m_titleField->setText(titleChars);
        m_titleField->setCursorPosition(static_cast<int>(titleChars.size()));
        m_account->setEditText(QString());
    }
}

// Handles the Backspace that leaves no typed part. With Cash completed from C and the cursor at 1,
// deleting C would leave "ash", since TitleField_SelChange returns at once on an empty prefix; so
// title and account are emptied here.
bool GenItem::TitleField_KeyDown(int key)
{
    if (key != Qt::Key_Backspace)
        return false;
    const qsizetype length = m_titleField->text().size();
    // Also true for an empty title, where 0 equals 0, so Backspace there empties the account too.
    const bool all = m_titleField->selectedText().size() == length;
    const bool afterFirst = !m_titleField->hasSelectedText() && m_titleField->cursorPosition() == 1;
    if (all || afterFirst) {
        m_titleField->clear();
        m_account->setEditText(QString());
    }
    return false;
}

// --- Description -----------------------------------------------------------------------

void GenItem::Description_TextChanged()
{
    QString text = m_description->currentText();
    if (text.isEmpty() || suppressSelChange)
        return;
    const QString upper = capitalized(text);
    if (upper != text) {
        suppressSelChange = true;
        keepCursorWhileWriting(m_description->lineEdit(),
                               [&] { m_description->setEditText(upper); });
        suppressSelChange = false;
        text = upper;
    }
    namechars = text;
    setComboRows(m_description, descriptionChoices(generalJournal(), namechars));
}

// A description without a posting empties account and title, so those of the previous description
// do not linger. An empty description leaves both untouched.
void GenItem::isThere(const QString& description)
{
    if (description.isEmpty())
        return;
    if (const std::optional<PostedAccount> posted = postedAccount(generalJournal(), description)) {
        m_account->setEditText(posted->account);
        setTitleText(posted->title);
    } else {
        m_account->setEditText(QString());
        setTitleText(QString());
    }
}

// --- Add and Cancel -----------------------------------------------------------------------

void GenItem::AddButton_Action()
{
    // Return can press Add while an amount still has the focus, so the rewriting done on leaving a
    // field is repeated here.
    if (!m_debit->text().isEmpty())
        m_debit->setText(lineAmountText(m_debit->text()));
    if (!m_credit->text().isEmpty())
        m_credit->setText(lineAmountText(m_credit->text()));
    // An amount that does not read is refused; the line is not added.
    const QString problem = lineAmountProblem(m_debit->text(), m_credit->text());
    if (!problem.isEmpty()) {
        platform::DialogSeam::instance().message(this, problem, QString());
        return;
    }

    const QString account = m_account->currentText();
    LedgerData* books = ChartHost::books();
    const QString chartTitle =
        books ? lineAccountTitle(*books, account, m_titleField->text()) : m_titleField->text();
    if (!sameText(chartTitle, m_titleField->text()))
        setTitleText(chartTitle);

    // The line must be in the list before the balance is worked out, and m_finished must be set
    // before closing, so a later reject() does not run Cancel. An edited line also goes through
    // appendLine, not back to itemLine.
    m_entry.appendLine({m_description->currentText(), account, m_debit->text(), m_credit->text(),
                        m_titleField->text()});
    m_entry.entryBalance();
    m_finished = true;
    accept();
    m_entry.checkForBlanks();
    m_entry.setContentsChanged(true);
    m_entry.Entry()->scrollToBottom();
}

void GenItem::CancelButton_Action()
{
    // Set first, so that a reject() reached while closing goes straight to QDialog and cannot
    // insert the line twice.
    m_finished = true;
    QTableWidget* list = m_entry.Entry();
    // Empty cancelValues mean a new line: there is nothing to put back, and only the selection of
    // row itemLine, if that row exists, is cleared.
    if (cancelValues.isEmpty()) {
        hide();
        if (itemLine >= 0 && itemLine < list->rowCount())
            list->selectionModel()->select(list->model()->index(static_cast<int>(itemLine), 0),
                                           QItemSelectionModel::Deselect |
                                               QItemSelectionModel::Rows);
        m_entry.checkForBlanks();
        QDialog::reject();
        return;
    }
    // cancelValues holds the account fourth, while GeneralLine takes it second, hence the order 1,
    // 4, 2, 3, 5. Rent, 50.00, blank, 501, Rent expense goes back as Rent, 501, 50.00, blank, Rent
    // expense.
    m_entry.insertLine(static_cast<int>(itemLine),
                       {field(cancelValues, 1, kTab), field(cancelValues, 4, kTab),
                        field(cancelValues, 2, kTab), field(cancelValues, 3, kTab),
                        field(cancelValues, 5, kTab)});
    m_entry.entryBalance();
    QDialog::reject();
    m_entry.checkForBlanks();
}

void GenItem::reject()
{
    // CancelButton_Action closes with the qualified QDialog::reject(), which keeps the two methods
    // from calling each other without end.
    if (!m_finished)
        CancelButton_Action();
    else
        QDialog::reject();
}

} // namespace vostan
