/*
 * Collects an account number and an optional pair of dates, and leaves the answers in its own
 * controls for the caller to read. Typing in the account field refills the pop-up with titles of
 * matching chart rows, and picking a title writes that row's number back into the field, which
 * runs the same handlers again. The m_filling flag keeps pop-up changes made by code from being
 * taken for a user's pick. Summary records "Query" and only hides the dialog, while Cancel closes
 * it.
 */
#include "payroll/LaborDialog.h"

#include "app/Pictures.h"
#include "books/LedgerData.h"
#include "core/Text.h"
#include "ledger/ControlClasses.h"
#include "ledger/OpenLedger.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace vostan {

namespace {

// With no books open this gives a shared empty list, so callers can loop without a null check.
// Otherwise the reference points into the open books, so use it at once and do not keep it.
const QList<ChartRow>& chartRows()
{
    static const QList<ChartRow> kNone;
    const LedgerData* books = openBooks();
    return books ? books->Chart.AccountChart : kNone;
}

} // namespace

LaborDialog::LaborDialog()
{
    setObjectName(QStringLiteral("LaborDialog"));
    setWindowTitle(QStringLiteral("Query"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    setFixedSize(345, 241);

    auto* canvas = new QLabel(this);
    canvas->setObjectName(QStringLiteral("Canvas1"));
    canvas->setGeometry(20, 14, 46, 46);
    const QPixmap pad = Pictures::LedgerPad();
    if (!pad.isNull())
        canvas->setPixmap(pad.scaled(46, 46, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    auto* title = new QLabel(QStringLiteral("Employee Hours Reported On Jobs"), this);
    title->setObjectName(QStringLiteral("StaticText6"));
    title->setGeometry(88, 27, 237, 20);

    auto* accountLabel = new StaticClass(QStringLiteral("Labor Revenue Account:"), this);
    accountLabel->setObjectName(QStringLiteral("StaticText1"));
    accountLabel->setGeometry(29, 72, 153, 20);
    m_account = new FieldClass(this);
    m_account->setObjectName(QStringLiteral("EditField1"));
    m_account->setGeometry(188, 72, 60, 22);
    accountLabel->setBuddy(m_account);
    m_names = new QComboBox(this);
    m_names->setObjectName(QStringLiteral("EntryNames"));
    m_names->setAccessibleName(QStringLiteral("Account titles"));
    m_names->setGeometry(260, 73, 45, 20);
    QFont small = m_names->font();
    small.setPixelSize(12);
    m_names->setFont(small);
    // This row stays at index 0 for the life of the dialog: clearNames stops before removing it,
    // and EntryNames_Change takes an index below 1 as no choice.
    m_names->addItem(QStringLiteral("-"));
    // The narrow pop-up opens wide enough to read the titles.
    m_names->view()->setMinimumWidth(200);

    auto* separator = new QFrame(this);
    separator->setObjectName(QStringLiteral("Separator1"));
    separator->setFrameShape(QFrame::HLine);
    separator->setFrameShadow(QFrame::Sunken);
    separator->setGeometry(20, 106, 305, 4);

    m_range = new QCheckBox(QStringLiteral("Date Range"), this);
    m_range->setObjectName(QStringLiteral("RangeButton"));
    m_range->setGeometry(56, 123, 95, 20);
    m_fromLabel = new QLabel(QStringLiteral("from:"), this);
    m_fromLabel->setObjectName(QStringLiteral("StaticText4"));
    m_fromLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_fromLabel->setGeometry(163, 123, 39, 20);
    m_from = new QLineEdit(this);
    m_from->setObjectName(QStringLiteral("FromDate"));
    m_from->setGeometry(214, 122, 82, 22);
    m_fromLabel->setBuddy(m_from);
    m_toLabel = new QLabel(QStringLiteral("to:"), this);
    m_toLabel->setObjectName(QStringLiteral("StaticText5"));
    m_toLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_toLabel->setGeometry(133, 155, 69, 20);
    m_to = new QLineEdit(this);
    m_to->setObjectName(QStringLiteral("ToDate"));
    m_to->setGeometry(213, 155, 82, 22);
    m_toLabel->setBuddy(m_to);
    // The range box starts unticked, so its four controls start disabled; RangeButton_Action later
    // switches the same four together.
    for (QWidget* control : {static_cast<QWidget*>(m_fromLabel), static_cast<QWidget*>(m_from),
                             static_cast<QWidget*>(m_toLabel), static_cast<QWidget*>(m_to)})
        control->setEnabled(false);

    m_cancel =
        addButton(QStringLiteral("CancelButton"), QStringLiteral("Cancel"), {88, 201, 78, 20});
    m_query =
        addButton(QStringLiteral("QueryButton"), QStringLiteral("Summary"), {178, 201, 78, 20});
    setDefaultButton(m_query);
    setCancelButton(m_cancel);
    m_query->setEnabled(false);

    setTabOrder(m_account, m_names);
    setTabOrder(m_names, m_range);
    setTabOrder(m_range, m_from);
    setTabOrder(m_from, m_to);
    setTabOrder(m_to, m_cancel);
    setTabOrder(m_cancel, m_query);

    // Both steps also run when EntryNames_Change sets the text, not just when the user types.
    connect(m_account, &QLineEdit::textChanged, this, [this] {
        EditField1_SelChange();
        EditField1_TextChange();
    });
    // Connected after the "-" row was added, so the selection of that first row does not reach the
    // handler.
    connect(m_names, &QComboBox::currentIndexChanged, this, &LaborDialog::EntryNames_Change);
    connect(m_from, &QLineEdit::textChanged, this, &LaborDialog::FromDate_TextChange);
    connect(m_to, &QLineEdit::textChanged, this, &LaborDialog::ToDate_TextChange);
    connect(m_range, &QCheckBox::toggled, this, &LaborDialog::RangeButton_Action);
    connect(m_query, &QPushButton::clicked, this, &LaborDialog::QueryButton_Action);
    connect(m_cancel, &QPushButton::clicked, this, &LaborDialog::CancelButton_Action);
}

void LaborDialog::QueryButton_Action()
{
    // Return reaches the default button even while it is disabled.
    if (!m_query->isEnabled())
        return;
    // Set before hiding, because volumeStats reads it once the modal run is over and closes the
    // dialog itself after reading the controls.
    ButtonPressed = QStringLiteral("Query");
    hide();
}

void LaborDialog::CancelButton_Action()
{
    close();
}

// Removes rows from the end until only "-" is left. Removing or reselecting rows can change the
// current index, so the flag is up meanwhile. It is down again on return, and a caller that goes
// on filling must raise it once more.
void LaborDialog::clearNames()
{
    m_filling = true;
    while (m_names->count() > 1)
        m_names->removeItem(m_names->count() - 1);
    m_names->setCurrentIndex(0);
    m_filling = false;
}

// Gathers titles by account prefix, ignoring case. With "40" typed, accounts "400" and "4010"
// match because their first two characters are "40"; with "401" typed, an account "40" does not.
// An empty prefix would match every row, so it leaves just the "-" row.
void LaborDialog::EditField1_SelChange()
{
    nameChars = m_account->text();
    clearNames();
    if (nameChars.isEmpty())
        return;
    QStringList titles;
    for (const ChartRow& row : chartRows()) {
        if (row.account.left(nameChars.size()).compare(nameChars, Qt::CaseInsensitive) != 0)
            continue;
        // Accounts that share a title give one entry, and picking it later selects the first of
        // them in chart order.
        if (row.title.isEmpty() || titles.contains(row.title, Qt::CaseInsensitive))
            continue;
        titles << row.title;
    }
    m_filling = true;
    m_names->addItems(titles);
    m_filling = false;
}

void LaborDialog::EditField1_TextChange()
{
    setSummary();
}

void LaborDialog::EntryNames_Change()
{
    // Rows 1 onward are titles; the "-" row, or a title no account holds,
    // chooses nothing.
    if (m_filling || m_names->currentIndex() < 1)
        return;
    const QString title = m_names->currentText();
    for (const ChartRow& row : chartRows()) {
        if (sameText(row.title, title)) {
            // Setting a different text runs EditField1_SelChange inside this call, which refills
            // the pop-up for the full number. The title was therefore copied beforehand, and the
            // clearNames that follows drops the new titles and returns the pop-up to "-".
            m_account->setText(row.account);
            clearNames();
            nameChars = m_account->text();
            return;
        }
    }
}

void LaborDialog::FromDate_TextChange()
{
    if (!m_from->text().isEmpty() && !m_to->text().isEmpty() && !m_account->text().isEmpty())
        m_query->setEnabled(true);
}

void LaborDialog::ToDate_TextChange()
{
    FromDate_TextChange();
}

void LaborDialog::RangeButton_Action()
{
    const bool on = m_range->isChecked();
    for (QWidget* control : {static_cast<QWidget*>(m_fromLabel), static_cast<QWidget*>(m_from),
                             static_cast<QWidget*>(m_toLabel), static_cast<QWidget*>(m_to)})
        control->setEnabled(on);
    // Comes after the enabling above, since Qt gives no focus to a disabled field.
    if (on)
        m_from->setFocus();
    setSummary();
}

// Decides the button from emptiness alone: the account is needed, and both dates as well while the
// range is ticked. Account "400" with a "from" date and no "to" date gives false; unticking the
// range gives true. Whether the dates can be read is checked later, in volumeStats.
void LaborDialog::setSummary()
{
    bool enabled = !m_account->text().isEmpty();
    if (m_range->isChecked())
        enabled = enabled && !m_from->text().isEmpty() && !m_to->text().isEmpty();
    m_query->setEnabled(enabled);
}

} // namespace vostan
