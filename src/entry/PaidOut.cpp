/*
 * Takes one paid-out line from typing to the cash sheet. A change of description fills account and
 * title from the Retail journal, and a change of account checks it against the invoice accounts
 * and fills the title from the chart. Setting a field in code raises the same signals as typing,
 * so these handlers set each other off, and the order in which fields are written decides which
 * value stays. checkForBlanks keeps the Add button in step, and committing checks account and
 * amount again before the sheet is written, totalled and marked as changed.
 */
#include "entry/PaidOut.h"

#include "accounts/ChartHost.h"
#include "books/ChartModel.h"
#include "books/ChartRows.h"
#include "books/OpenBooks.h"
#include "core/Numbers.h"
#include "core/Text.h"
#include "dialogs/FindMessage.h"
#include "entry/LineAmounts.h"
#include "entry/OwnDrop.h"
#include "entry/PaidOutRules.h"
#include "entry/Receipts.h"
#include "ledger/DragData.h"
#include "ledger/TextSizes.h"
#include "platform/DialogSeam.h"

#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>

namespace vostan {

namespace {

// A pixelSize of 0 keeps the label's inherited font, as the heading does. Callers pass just the
// horizontal alignment; vertical centring is added here.
QLabel* caption(QWidget* parent, const char* name, const QString& text, QRect place, int pixelSize,
                Qt::Alignment alignment = Qt::AlignLeft)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    if (pixelSize > 0)
        label->setFont(fontOfSize(label->font(), pixelSize));
    label->setAlignment(alignment | Qt::AlignVCenter);
    label->setGeometry(place);
    return label;
}

QLineEdit* entryField(QWidget* parent, const char* name, const QString& accessibleName, QRect place)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(QString::fromLatin1(name));
    field->setAccessibleName(accessibleName);
    field->setGeometry(place);
    return field;
}

// The "-" row stays at index 0 as the resting choice: clearOffers removes the rows behind it, and
// the change handlers ignore it.
QComboBox* popup(QWidget* parent, const char* name, const QString& helpTag, QRect place)
{
    auto* menu = new QComboBox(parent);
    menu->setObjectName(QString::fromLatin1(name));
    menu->setToolTip(helpTag);
    menu->setAccessibleName(helpTag);
    menu->setFont(fontOfSize(menu->font(), 12));
    menu->addItem(QStringLiteral("-"));
    menu->setGeometry(place);
    return menu;
}

// Null while no ledger is open; the description handlers then neither complete nor offer anything.
const JournalModel* retailJournal()
{
    LedgerData* books = openBooks();
    return books ? &books->journal(JournalKind::Retail) : nullptr;
}

// Tab-separated settings that enterDropItem reads by position; empty while no ledger is open.
QString invoiceAccounts()
{
    const LedgerData* books = openBooks();
    return books ? books->InvoiceAccts : QString();
}

ChartModel& chart()
{
    return ChartHost::chart();
}

} // namespace

PaidOut::PaidOut(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("PaidOut"));
    setWindowTitle(QStringLiteral("Cash Paid Out"));
    // A dialog that has closed is gone; the next opening makes a fresh one.
    connect(this, &QDialog::finished, this, &QObject::deleteLater);
    setFixedSize(kWidth, kHeight);
    setWindowFlags((windowFlags() | Qt::WindowMinimizeButtonHint) & ~Qt::WindowMaximizeButtonHint);

    QLabel* to =
        caption(this, "StaticText1", QStringLiteral("To:"), {12, 48, 20, 13}, 10, Qt::AlignRight);
    QLabel* amount = caption(this, "StaticText2", QStringLiteral("Amount:"), {174, 82, 45, 13}, 10);
    QLabel* acct =
        caption(this, "StaticText3", QStringLiteral("Acct:"), {12, 81, 30, 13}, 10, Qt::AlignRight);
    m_expDescription = entryField(this, "ExpDescription", QStringLiteral("To"), {36, 46, 213, 22});
    m_expAcct = entryField(this, "ExpAcct", QStringLiteral("Acct"), {45, 79, 60, 22});
    m_expNameSelect =
        popup(this, "ExpNameSelect", QStringLiteral("Choose Description"), {255, 47, 45, 20});
    m_expAmount = entryField(this, "ExpAmount", QStringLiteral("Amount"), {219, 80, 81, 22});
    m_expAmount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_expAcctSelect =
        popup(this, "ExpAcctSelect", QStringLiteral("Choose Account"), {112, 80, 45, 20});
    m_expAdd = new QPushButton(QStringLiteral("Add"), this);
    m_expAdd->setObjectName(QStringLiteral("ExpAdd"));
    m_expAdd->setToolTip(QStringLiteral("Add to entry"));
    m_expAdd->setGeometry(166, 154, 69, 20);
    m_expAdd->setDefault(true);
    // All fields start empty; checkForBlanks enables the button once they are filled and the
    // account is accepted.
    m_expAdd->setEnabled(false);
    caption(this, "StaticText4", QStringLiteral("Cash Paid Out:"), {20, 14, 100, 20}, 0);
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("Cancel"));
    m_cancel->setToolTip(QStringLiteral("Return to entry"));
    m_cancel->setGeometry(85, 154, 69, 20);
    // Push buttons in a dialog are auto-default, so Cancel would otherwise become the default
    // button on taking the focus, and Enter would cancel instead of add.
    m_cancel->setAutoDefault(false);
    m_expTitle = entryField(this, "ExpTitle", QStringLiteral("Title"), {45, 108, 153, 22});
    m_expTitle->setFont(fontOfSize(m_expTitle->font(), 11));
    QLabel* title = caption(this, "StaticText5", QStringLiteral("Title:"), {12, 110, 30, 13}, 10,
                            Qt::AlignRight);
    auto* separator = new QFrame(this);
    separator->setObjectName(QStringLiteral("Separator1"));
    separator->setFrameShape(QFrame::HLine);
    separator->setFrameShadow(QFrame::Sunken);
    separator->setGeometry(12, 138, 288, 4);
    to->setBuddy(m_expDescription);
    amount->setBuddy(m_expAmount);
    acct->setBuddy(m_expAcct);
    title->setBuddy(m_expTitle);

    setTabOrder(m_expDescription, m_expAcct);
    setTabOrder(m_expAcct, m_expNameSelect);
    setTabOrder(m_expNameSelect, m_expAmount);
    setTabOrder(m_expAmount, m_expAcctSelect);
    setTabOrder(m_expAcctSelect, m_expAdd);
    setTabOrder(m_expAdd, m_cancel);
    setTabOrder(m_cancel, m_expTitle);

    // Completion comes first because it may write the account, whose handlers put the account into
    // nameChars; the second call then sets nameChars back to the description.
    connect(m_expDescription, &QLineEdit::textChanged, this, [this] {
        ExpDescription_TextChange();
        ExpDescription_SelChange();
    });
    connect(m_expNameSelect, &QComboBox::currentIndexChanged, this, &PaidOut::ExpNameSelect_Change);
    connect(m_expAmount, &QLineEdit::textChanged, this, &PaidOut::checkForBlanks);
    // The check comes first: a refused number has been cleared by the time the offers are listed,
    // so none are listed for it.
    connect(m_expAcct, &QLineEdit::textChanged, this, [this] {
        ExpAcct_TextChange();
        ExpAcct_SelChange();
    });
    connect(m_expAcctSelect, &QComboBox::currentIndexChanged, this, &PaidOut::ExpAcctSelect_Change);
    connect(m_expTitle, &QLineEdit::textChanged, this, &PaidOut::checkForBlanks);
    connect(m_expAdd, &QPushButton::clicked, this, &PaidOut::ExpAdd_Action);
    connect(m_cancel, &QPushButton::clicked, this, &PaidOut::Cancel_Action);
    // The filter sees events before the fields do. The amount is watched for losing the focus, the
    // account for gaining it and for drags that a line edit would otherwise treat as plain text.
    m_expAmount->installEventFilter(this);
    m_expAcct->installEventFilter(this);
    m_expAcct->setAcceptDrops(true);
}

void PaidOut::addLine(QWidget* sheet)
{
    PaidOut& dialog = instance(sheet);
    dialog.show();
    dialog.raise();
    dialog.activateWindow();
}

void PaidOut::changeLine(QWidget* sheet, int row, const QString& description,
                         const QString& account, const QString& amount)
{
    PaidOut& dialog = instance(sheet);
    dialog.expitem = row;
    // Written as typing would: the description completes an account and
    // title from the journal, and the line's own account follows.
    dialog.m_expDescription->setText(description);
    dialog.m_expAmount->setText(amount);
    // A different account from the completed one also brings its title from the chart. When both
    // are equal, textChanged does not fire and the title taken from the journal row stays.
    dialog.m_expAcct->setText(account);
    // The caption is also the mode: ExpAdd_Action compares it with "Change" to choose between
    // rewriting row expitem and adding a line.
    dialog.m_expAdd->setText(QStringLiteral("Change"));
    dialog.m_expAdd->setToolTip(QStringLiteral("Update item in entry"));
    dialog.checkForBlanks();
    // Closing the dialog schedules its deletion, so nothing may use the reference after this call.
    platform::execDialog(dialog);
}

// ---------------------------------------------------------------------------
// Description and amount

void PaidOut::ExpDescription_TextChange()
{
    const JournalModel* retail = retailJournal();
    if (retail) {
        // A description that matches no row leaves account and title alone, so values typed there
        // survive further edits of the name.
        if (const std::optional<PostedAccount> posted =
                postedAccount(*retail, m_expDescription->text())) {
            m_expAcct->setText(posted->account);
            // The row's title stands, whatever the account entry put there.
            m_expTitle->setText(posted->title);
        }
    }
    checkForBlanks();
}

void PaidOut::ExpDescription_SelChange()
{
    nameChars = m_expDescription->text();
    // Emptied before the test for empty text, so that clearing the field also removes the old
    // names.
    clearOffers(m_expNameSelect);
    if (nameChars.isEmpty())
        return;
    if (const JournalModel* retail = retailJournal())
        m_expNameSelect->addItems(descriptionChoices(*retail, nameChars));
}

void PaidOut::ExpNameSelect_Change(int index)
{
    // The "-" row names nothing.
    if (index <= 0)
        return;
    // Copied out first, because setText runs ExpDescription_SelChange, which empties and refills
    // this pop-up before it returns.
    const QString chosen = m_expNameSelect->itemText(index);
    m_expDescription->setText(chosen);
    // Drops the names that setText has just listed and returns to "-", so that choosing the same
    // name again counts as a change.
    clearOffers(m_expNameSelect);
    // Set before the focus moves, so that the first Tab out of the amount leads to the account
    // skipped here.
    m_accountSeen = false;
    m_expAmount->setFocus();
}

void PaidOut::ExpAmount_LostFocus()
{
    // An empty amount stays empty and is not turned into 0.00; "2.5" becomes "2.50".
    if (m_expAmount->text().isEmpty())
        return;
    // Text that is no amount stays as typed, for Add to refuse.
    if (const std::optional<double> value = readTypedAmount(m_expAmount->text()))
        m_expAmount->setText(formatMask(*value, u"#####0.00"));
}

// ---------------------------------------------------------------------------
// Account

void PaidOut::ExpAcct_TextChange()
{
    // Writing the field from here runs this again at once.
    if (m_inAccountChange)
        return;
    // Held while the field is cleared and the message is open. The nested signal still reaches
    // ExpAcct_SelChange, which empties the offers and nameChars.
    m_inAccountChange = true;
    const QString account = m_expAcct->text();
    if (!account.isEmpty()) {
        // Only an outright refusal clears the field. A number that is neither refused nor accepted
        // yet stays, with Add disabled, so the user can type on.
        if (paidOutAccount(account, invoiceAccounts()) == PaidOutAccount::Refused) {
            m_expAcct->clear();
            m_expTitle->clear();
            clearOffers(m_expAcctSelect);
            platform::DialogSeam::instance().message(this, paidOutAccountRefusal(),
                                                     paidOutAccountRefusalDetail());
        } else {
            const ChartModel& accounts = chart();
            // With an empty chart a typed title is kept. Otherwise an account the chart lacks
            // blanks the title, and Add waits until one is typed.
            if (accounts.rowCount() > 0) {
                const int row = accounts.find(account);
                m_expTitle->setText(row >= 0 ? accounts.row(row).title : QString());
            }
        }
    }
    m_inAccountChange = false;
    checkForBlanks();
}

void PaidOut::ExpAcct_SelChange()
{
    // nameChars serves both pop-ups and holds the text of whichever field was handled last.
    nameChars = m_expAcct->text();
    clearOffers(m_expAcctSelect);
    if (nameChars.isEmpty())
        return;
    m_expAcctSelect->addItems(paidOutAccountOffers(chart().rows(), nameChars, invoiceAccounts()));
}

void PaidOut::ExpAcctSelect_Change(int index)
{
    if (index <= 0)
        return;
    // Copied before setText below, whose handlers rebuild this pop-up. The title is compared
    // exactly, and where two accounts share one, the first in chart order is taken.
    const QString chosen = m_expAcctSelect->itemText(index);
    const ChartModel& accounts = chart();
    for (const ChartRow& row : accounts.rows()) {
        if (row.title == chosen) {
            m_expAcct->setText(row.account);
            break;
        }
    }
    // A title gone from the chart since the pop-up was built leaves the
    // account as it was.
    clearOffers(m_expAcctSelect);
    nameChars = m_expAcct->text();
}

void PaidOut::enterDropItem(const QString& dropText)
{
    // The drag text is tab-separated: the source's tag, the account number, then the title. A drop
    // with another tag changes nothing.
    if (field(dropText, 1, kTab) != u"fromAccountChart")
        return;
    const QString number = field(dropText, 2, kTab);
    const QString title = field(dropText, 3, kTab);
    // Cleared first so that dropping the number already shown still raises textChanged and passes
    // the account check again.
    m_expAcct->clear();
    const QString accounts = invoiceAccounts();
    const auto named = [&](int n) {
        // An unset place names no account, so it must not match an empty number.
        const QString setting = field(accounts, n, kTab);
        return !setting.isEmpty() && sameText(setting, number);
    };
    // Decided by the first digit alone: "6100" gives 6 and counts as an expense, "4100" gives 4
    // and does not.
    const bool expense =
        !number.isEmpty() && number.at(0).isDigit() && number.at(0).digitValue() > 4;
    if (!expense && !named(3) && !named(5) && !named(2) && !named(6))
        m_expTitle->setText(title);
    // Comes after the title because the account handler has the last word on it: it replaces the
    // title from a chart that has rows, and clears it when the account is refused.
    m_expAcct->setText(number);
}

bool PaidOut::eventFilter(QObject* watched, QEvent* event)
{
    // Focus events are not consumed; they go on to the base class, so the line edit still does its
    // own focus handling.
    if (watched == m_expAmount && event->type() == QEvent::FocusOut) {
        ExpAmount_LostFocus();
        // Tabbing on from the amount goes to the account that choosing a
        // name skipped; once the account has had the focus, Tab goes on to
        // the buttons, which a return to the account every time would keep
        // out of the keyboard's reach.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Queued so that it runs after the focus move now under way has ended; set at once, the
        // account's focus could be lost to the widget that Tab is heading for.
        if ((reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) && !m_accountSeen)
            QMetaObject::invokeMethod(m_expAcct, qOverload<>(&QWidget::setFocus),
                                      Qt::QueuedConnection);
    } else if (watched == m_expAcct) {
        if (event->type() == QEvent::FocusIn)
            m_accountSeen = true;
        if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
            // Drag enter and drag move events both derive from QDropEvent, so one cast serves the
            // two.
            auto* drag = static_cast<QDropEvent*>(event);
            answerDrop(drag, isOwnDrag(drag->mimeData()));
            return true;
        }
        if (event->type() == QEvent::Drop) {
            auto* drop = static_cast<QDropEvent*>(event);
            const std::optional<QString> text = dragText(drop->mimeData());
            // An ignored drop is still reported as handled, which keeps the line edit from
            // inserting the text itself.
            if (!text) {
                drop->ignore();
                return true;
            }
            drop->acceptProposedAction();
            enterDropItem(droppedText(*text));
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void PaidOut::clearOffers(QComboBox* popup)
{
    // Signals are blocked because removing rows can move the current index and would run the
    // pop-up's change handler. Of "-", "Rent" and "Repairs", index 2 goes first, then 1, and "-"
    // remains.
    const QSignalBlocker quiet(popup);
    while (popup->count() > 1)
        popup->removeItem(popup->count() - 1);
    popup->setCurrentIndex(0);
}

// ---------------------------------------------------------------------------
// Commit and cancel

void PaidOut::checkForBlanks()
{
    // The amount need only hold text here; whether it reads as an amount is tested in
    // ExpAdd_Action, which can tell the user why not.
    const bool filled = !m_expDescription->text().isEmpty() && !m_expAmount->text().isEmpty() &&
                        !m_expAcct->text().isEmpty() && !m_expTitle->text().isEmpty();
    // A number still on its way to a whole account is no account to post to.
    const bool whole =
        paidOutAccount(m_expAcct->text(), invoiceAccounts()) == PaidOutAccount::Accepted;
    m_expAdd->setEnabled(filled && whole);
}

void PaidOut::ExpAdd_Action()
{
    // Leaving a field first gives it its tidy form (the amount's also when
    // the dialog is not the active window).
    if (QWidget* focused = focusWidget()) {
        // Enter can press Add while a field still has the focus. clearFocus gives neither Tab nor
        // Backtab as its reason, so the event filter tidies the amount without sending the focus
        // to the account.
        focused->clearFocus();
        if (focused == m_expAmount)
            ExpAmount_LostFocus();
    }
    const QString account = m_expAcct->text();
    // Tested again because this method is public and can run without the enabled button.
    if (paidOutAccount(account, invoiceAccounts()) != PaidOutAccount::Accepted) {
        platform::DialogSeam::instance().message(this, paidOutAccountRefusal(),
                                                 paidOutAccountRefusalDetail());
        return;
    }
    if (!readTypedAmount(m_expAmount->text())) {
        platform::DialogSeam::instance().message(
            this, unreadableAmountMessage(QStringLiteral("Paid Out"), m_expAmount->text()),
            QString());
        return;
    }
    Receipts& sheet = Receipts::instance();
    // Reached after account and amount have passed, so a line refused for either adds no account
    // to the chart.
    ChartModel& accounts = chart();
    // The chart is part of the ledger: a new account is a change to save,
    // which the chart marks.
    if (LedgerData* books = ChartHost::books(); books && accounts.find(account) < 0)
        addMissingAccount(*books, {account, m_expTitle->text(), false, {}});
    const bool change = sameText(m_expAdd->text(), u"Change");
    // expitem is a zero-based row: with three lines on the sheet, 0 to 2 pass and 3 returns.
    if (change && (expitem < 0 || expitem >= sheet.PettyCash()->rowCount()))
        return; // the line has gone: nothing is written over another one
    // Row -1 asks for a new line. The title is not handed over; here it serves just an account
    // that joins the chart.
    sheet.writePaidOutLine(change ? static_cast<int>(expitem) : -1,
                           {m_expDescription->text(), account, m_expAmount->text()});
    // The totals follow the write so that they include this line.
    sheet.totalForm();
    sheet.checkForBlanks();
    sheet.setContentsChanged(true);
    // Runs before accept so that the instance is released before closing schedules the deletion,
    // and a later reject finds m_finished set.
    finish();
    accept();
}

void PaidOut::Cancel_Action()
{
    // The base reject is called by name, since the override below exists to lead here.
    finish();
    QDialog::reject();
}

void PaidOut::reject()
{
    // Escape and the close box are Cancel.
    if (!m_finished)
        Cancel_Action();
    else
        QDialog::reject();
}

void PaidOut::finish()
{
    // Set before the release, so that reject goes straight to the base class and the instance is
    // not released a second time through Cancel_Action.
    m_finished = true;
    // A finished sheet line is no longer the one: the next line opens a
    // fresh dialog, while this one goes.
    platform::releaseInstance(this);
}

} // namespace vostan
