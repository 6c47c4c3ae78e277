/*
 * Asks what to report on and starts the report: a text to match in one field, or the account
 * detail for a month or a date range. The chosen radio button sets QueryField, while the typed
 * text or the month sets QueryText; the Query button hands both to the main window host. Each
 * change of the text capitalises it, refreshes the completion list and checks it against the
 * books. Several of these steps write to the combo box themselves, so three flags,
 * suppressSelChange, m_listing and m_checking, keep those writes from setting off the same work
 * again. The handlers also decide when the Query button is enabled.
 */
#include "reports/QueryDialog.h"

#include "app/App.h"
#include "app/Pictures.h"
#include "books/LedgerData.h"
#include "ledger/OpenLedger.h"
#include "reports/QueryReport.h"
#include "reports/StatementFront.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>

namespace vostan {

namespace {

QRadioButton* radio(QWidget* parent, const char* name, const QString& caption, const QRect& place)
{
    auto* button = new QRadioButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(place);
    return button;
}

QLabel* label(QWidget* parent, const char* name, const QString& caption, const QRect& place,
              Qt::Alignment alignment)
{
    auto* text = new QLabel(caption, parent);
    text->setObjectName(QString::fromLatin1(name));
    text->setGeometry(place);
    text->setAlignment(alignment | Qt::AlignVCenter);
    return text;
}

QLineEdit* dateField(QWidget* parent, const char* name, const QRect& place)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(QString::fromLatin1(name));
    field->setGeometry(place);
    // The date fields start disabled and are opened by ticking the date range.
    field->setEnabled(false);
    return field;
}

} // namespace

QueryDialog::QueryDialog(QWidget* parent) : DialogBase(parent)
{
    setObjectName(QStringLiteral("QueryDialog"));
    setWindowTitle(QStringLiteral("Query"));
    setWindowFlags(windowFlags() & ~Qt::WindowMaximizeButtonHint);
    setFixedSize(345, 336);

    m_canvas = new QLabel(this);
    m_canvas->setObjectName(QStringLiteral("Canvas1"));
    m_canvas->setGeometry(20, 14, 46, 46);
    m_canvas->setScaledContents(true);
    m_canvas->setPixmap(Pictures::LedgerPad());
    m_canvas->setAccessibleName(QStringLiteral("Ledger pad"));

    m_cancelButton =
        addButton(QStringLiteral("CancelButton"), QStringLiteral("Cancel"), QRect(88, 292, 78, 20));
    m_queryButton =
        addButton(QStringLiteral("QueryButton"), QStringLiteral("Query"), QRect(178, 292, 78, 20));
    // Disabled at first, as neither a field nor a text has been chosen; the handlers below enable
    // it.
    m_queryButton->setEnabled(false);
    setDefaultButton(m_queryButton);
    setCancelButton(m_cancelButton);

    m_radio1 = radio(this, "RadioButton1", QStringLiteral("Description"), {127, 71, 100, 20});
    m_radio2 = radio(this, "RadioButton2", QStringLiteral("Account"), {127, 93, 100, 20});
    m_staticText1 = label(this, "StaticText1", QStringLiteral("For records that match:"),
                          {78, 14, 200, 20}, Qt::AlignLeft);
    m_radio3 = radio(this, "RadioButton3", QStringLiteral("Account Detail"), {127, 165, 115, 20});
    m_popup = new QComboBox(this);
    m_popup->setObjectName(QStringLiteral("PopupMenu1"));
    m_popup->setGeometry(254, 165, 64, 20);
    // The texts are used as they stand: the chosen one becomes QueryText, so rewording an entry
    // changes what the report is asked for.
    m_popup->addItems({"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov",
                       "Dec", "All"});
    m_popup->setCurrentIndex(0);
    // The month applies to the account detail without a date range, so it waits for that choice.
    m_popup->setEnabled(false);
    m_popup->setAccessibleName(QStringLiteral("Month"));
    QFont popupFont = m_popup->font();
    popupFont.setPixelSize(12);
    m_popup->setFont(popupFont);
    m_staticText2 = label(this, "StaticText2", QStringLiteral("Look in field:"), {26, 71, 94, 20},
                          Qt::AlignRight);
    m_radio4 = radio(this, "RadioButton4", QStringLiteral("Journal"), {127, 115, 100, 20});
    m_separator = new QFrame(this);
    m_separator->setObjectName(QStringLiteral("Separator1"));
    m_separator->setFrameShape(QFrame::HLine);
    m_separator->setFrameShadow(QFrame::Sunken);
    m_separator->setGeometry(20, 197, 305, 4);
    m_fromDate = dateField(this, "FromDate", {214, 213, 82, 22});
    m_toDate = dateField(this, "ToDate", {213, 246, 82, 22});
    m_staticText4 =
        label(this, "StaticText4", QStringLiteral("from:"), {163, 214, 39, 20}, Qt::AlignRight);
    m_staticText4->setEnabled(false);
    m_staticText4->setBuddy(m_fromDate);
    m_rangeButton = new QCheckBox(QStringLiteral("Date Range"), this);
    m_rangeButton->setObjectName(QStringLiteral("RangeButton"));
    m_rangeButton->setGeometry(56, 214, 95, 20);
    m_staticText5 =
        label(this, "StaticText5", QStringLiteral("to:"), {133, 246, 69, 20}, Qt::AlignRight);
    m_staticText5->setEnabled(false);
    m_staticText5->setBuddy(m_toDate);
    m_radio5 = radio(this, "RadioButton5", QStringLiteral("Memo/Job #"), {127, 137, 100, 20});
    m_combo = new QComboBox(this);
    m_combo->setObjectName(QStringLiteral("ComboBox1"));
    m_combo->setGeometry(78, 36, 240, 24);
    m_combo->setEditable(true);
    // Qt's own completer would finish the typed text by itself and compete with the completion
    // done in ComboBox1_TextChanged.
    m_combo->setCompleter(nullptr);
    // Keeps Enter from adding the typed text to the list, whose rows come from the books.
    m_combo->setInsertPolicy(QComboBox::NoInsert);
    m_staticText1->setBuddy(m_combo);

    // The five choices are one exclusive group with none chosen at first.
    auto* group = new QButtonGroup(this);
    for (QRadioButton* button : {m_radio1, m_radio2, m_radio4, m_radio5, m_radio3})
        group->addButton(button);
    m_staticText2->setBuddy(m_radio1);

    // Focus order: match text, the choices top to bottom, the month, the
    // date range, the two dates, Cancel, Query.
    m_canvas->setFocusPolicy(Qt::NoFocus);
    QWidget* order[] = {m_combo,    m_radio1, m_radio2,       m_radio4,
                        m_radio5,   m_radio3, m_popup,        m_rangeButton,
                        m_fromDate, m_toDate, m_cancelButton, m_queryButton};
    // Each call links one pair of neighbours, so the array has to be in focus order from first to
    // last.
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    // The signals are connected after the controls have been filled, so setting them up runs no
    // handler.
    connect(m_queryButton, &QPushButton::clicked, this, &QueryDialog::QueryButton_Action);
    connect(m_cancelButton, &QPushButton::clicked, this, &QueryDialog::CancelButton_Action);
    onChosen(m_radio1, [this] { RadioButton1_Action(); });
    onChosen(m_radio2, [this] { RadioButton2_Action(); });
    onChosen(m_radio3, [this] { RadioButton3_Action(); });
    onChosen(m_radio4, [this] { RadioButton4_Action(); });
    onChosen(m_radio5, [this] { RadioButton5_Action(); });
    connect(m_popup, &QComboBox::currentIndexChanged, this, &QueryDialog::PopupMenu1_Change);
    connect(m_fromDate, &QLineEdit::textChanged, this, &QueryDialog::FromDate_TextChange);
    connect(m_toDate, &QLineEdit::textChanged, this, &QueryDialog::ToDate_TextChange);
    connect(m_rangeButton, &QCheckBox::toggled, this, &QueryDialog::RangeButton_Action);
    // Every change of the match text, typed, picked from the list, pasted or
    // set by a screen reader, completes and checks it the same way.
    connect(m_combo, &QComboBox::editTextChanged, this, &QueryDialog::ComboBox1_TextChanged);
}

// ---------------------------------------------------------------------------
// Query and Cancel

void QueryDialog::QueryButton_Action()
{
    // A ticked range whose texts are not two dates is refused here, with the
    // dialog still open, so the user can mend the dates instead of typing
    // the query again.
    if (dialogControlsRange(*this).invalid) {
        showHeadline(this, invalidRangeMessage());
        m_fromDate->setFocus();
        return;
    }
    // A field to match is queried with the text standing in the box, found
    // or not (a text found nowhere reports nothing), never with the value of
    // an earlier look-up.
    if (matchFieldChosen()) {
        QueryText = m_combo->currentText();
        // An empty box leaves the dialog open and runs nothing, even if the button was enabled.
        if (QueryText.isEmpty())
            return;
    }
    // The report reads the date range from this dialog while it runs, so the
    // dialog is only hidden until the report is done.
    hide();
    // Without a main window host no report runs, but the dialog still closes.
    if (MainWindowHost* host = MainWindowHost::current())
        host->extractReport(QueryField, QueryText);
    close();
}

void QueryDialog::CancelButton_Action()
{
    close();
}

// ---------------------------------------------------------------------------
// Field choice

QueryChoice QueryDialog::choice() const
{
    if (m_radio1->isChecked())
        return QueryChoice::Description;
    if (m_radio2->isChecked())
        return QueryChoice::Account;
    if (m_radio4->isChecked())
        return QueryChoice::Journal;
    if (m_radio5->isChecked())
        return QueryChoice::JobMemo;
    if (m_radio3->isChecked())
        return QueryChoice::AccountDetail;
    // Reached until the user picks a field, as the group starts with none chosen.
    return QueryChoice::None;
}

bool QueryDialog::matchFieldChosen() const
{
    // The account detail is left out because it works from a month or a date range, not from the
    // text in the box.
    const QueryChoice chosen = choice();
    return chosen != QueryChoice::None && chosen != QueryChoice::AccountDetail;
}

QueryLedger QueryDialog::ledger() const
{
    QueryLedger ledger;
    // With no books open the result keeps its default data, so a caller has to test data before
    // using it, as RadioButton4_Action does.
    if (LedgerData* books = openBooks()) {
        ledger.data = books;
        ledger.currentJournal = books->currentJournal;
    }
    return ledger;
}

void QueryDialog::RadioButton1_Action()
{
    const QString text = m_combo->currentText();
    QueryField = QStringLiteral("Description");
    m_staticText1->show();
    m_popup->setEnabled(false);
    // The same text may match in one field and not in another, so it is checked again under the
    // new one. An empty text is not checked and leaves the button as it was.
    isThere(text);
}

void QueryDialog::RadioButton2_Action()
{
    const QString text = m_combo->currentText();
    QueryField = QStringLiteral("Account");
    m_staticText1->show();
    m_popup->setEnabled(false);
    m_combo->setEditText(text);
    isThere(text);
}

void QueryDialog::RadioButton3_Action()
{
    // With the range ticked the report still has to be the account detail,
    // over the range, so the field code is set whatever the box says; the
    // month popup stays disabled while the range replaces it.
    QueryField = QStringLiteral("Date");
    QueryText = m_popup->currentText();
    if (!m_rangeButton->isChecked()) {
        m_popup->setEnabled(true);
        m_queryButton->setEnabled(true);
    } else {
        // With the range ticked no month is needed, and the two date texts decide whether the
        // query can run. The match text is passed as empty because this choice doesn't use it.
        m_queryButton->setEnabled(rangeVerdict(QueryChoice::AccountDetail, QString(), true,
                                               m_fromDate->text(), m_toDate->text()));
    }
    m_staticText1->hide();
}

void QueryDialog::PopupMenu1_Change()
{
    QueryField = QStringLiteral("Date");
    // The month takes the place of any matched text, so QueryField is set with it to keep the pair
    // consistent.
    QueryText = m_popup->currentText();
}

void QueryDialog::RadioButton4_Action()
{
    QueryField = QStringLiteral("Journal");
    const QueryLedger source = ledger();
    // The words are added below the rows already listed, chosen with the last text typed,
    // nameChars. Unlike the Description and Account choices, this one doesn't check the text or
    // touch the Query button.
    if (source.data)
        replaceRows(journalWordList(*source.data, nameChars), true);
}

void QueryDialog::RadioButton5_Action()
{
    const QString text = m_combo->currentText();
    QueryField = QStringLiteral("JobMemo");
    m_staticText1->show();
    m_combo->setEnabled(true);
    m_combo->setFocus();
    m_popup->setEnabled(false);
    m_combo->setEditText(text);
    // Puts the cursor behind the text without selecting it, so that typing goes on from there
    // instead of replacing it.
    m_combo->lineEdit()->end(false);
    // An empty text rules the query out. Otherwise a ticked range needs text in both dates, and
    // without a range the button stays as it was. Whether the texts are real dates is tested when
    // Query is pressed.
    if (m_combo->currentText().isEmpty())
        m_queryButton->setEnabled(false);
    else if (m_rangeButton->isChecked())
        m_queryButton->setEnabled(!m_fromDate->text().isEmpty() && !m_toDate->text().isEmpty());
}

// ---------------------------------------------------------------------------
// Date range

void QueryDialog::RangeButton_Action()
{
    const bool on = m_rangeButton->isChecked();
    const bool accountDetail = m_radio3->isChecked();
    // The range and the month exclude each other, so ticking the range disables the popup
    // whichever field is chosen.
    if (on) {
        m_popup->setEnabled(false);
        m_fromDate->setEnabled(true);
        m_fromDate->setFocus();
        m_staticText4->setEnabled(true);
        m_staticText5->setEnabled(true);
        m_toDate->setEnabled(true);
    } else {
        m_fromDate->setEnabled(false);
        m_staticText4->setEnabled(false);
        m_staticText5->setEnabled(false);
        m_toDate->setEnabled(false);
        // Unticking the range brings the month back for the account detail. Field and text are set
        // again from the popup, since QueryText may hold something else by now.
        if (accountDetail) {
            m_popup->setEnabled(true);
            QueryField = QStringLiteral("Date");
            QueryText = m_popup->currentText();
        }
    }
    // Runs last in both cases, so the button reflects the new state of the range and whatever the
    // date fields already hold.
    m_queryButton->setEnabled(
        rangeVerdict(choice(), m_combo->currentText(), on, m_fromDate->text(), m_toDate->text()));
}

// Shared by both date fields, so the rule is the same whichever was edited. With the range ticked,
// a filled "from" and an empty "to" disable the button; with it unticked, an empty date changes
// nothing.
void QueryDialog::dateTextChange(QLineEdit* changed, QLineEdit* other)
{
    // A ticked range with an emptied date cannot be queried until both
    // dates hold text again.
    if (other->text().isEmpty() || changed->text().isEmpty()) {
        if (m_rangeButton->isChecked())
            m_queryButton->setEnabled(false);
        return;
    }
    // Two filled dates are not enough for a field that needs a text to match; the button then
    // stays as it is.
    if (matchFieldChosen() && m_combo->currentText().isEmpty())
        return;
    m_queryButton->setEnabled(true);
}

void QueryDialog::FromDate_TextChange()
{
    dateTextChange(m_fromDate, m_toDate);
}

void QueryDialog::ToDate_TextChange()
{
    dateTextChange(m_toDate, m_fromDate);
}

// ---------------------------------------------------------------------------
// Match text

void QueryDialog::isThere(const QString& text)
{
    // m_checking stops the check from running inside itself. The setEditText below signals a text
    // change, which passes through ComboBox1_TextChanged and ComboBox1_Change back to here; that
    // inner call returns at once.
    if (text.isEmpty() || m_checking)
        return;
    // Resets the flag however the method is left, so a later check is not blocked.
    const QScopedValueRollback checking(m_checking, true);
    QueryText.clear();
    const QueryChoice chosen = choice();
    if (chosen == QueryChoice::Account) {
        if (App* app = App::running())
            app->isChartOpen();
    }
    const MatchCheck found = checkMatchText(ledger(), chosen, text);
    QueryText = found.queryText;
    // The check's own write must not run the check again; the completion
    // for the written text still runs.
    if (found.comboText && *found.comboText != m_combo->currentText())
        m_combo->setEditText(*found.comboText);
    // Decided after the text has been written back, so the outer check has the last word on the
    // button.
    m_queryButton->setEnabled(
        matchVerdict(QueryText, m_rangeButton->isChecked(), m_fromDate->text(), m_toDate->text()));
}

void QueryDialog::ComboBox1_TextChanged()
{
    // Either flag means that the dialog itself is changing the box, through setComboTextQuietly or
    // replaceRows, and the change is not the user's typing.
    if (suppressSelChange || m_listing)
        return;
    const QString text = m_combo->currentText();
    const QString capitalised = capitaliseFirst(text);
    if (capitalised != text)
        setComboTextQuietly(capitalised);
    // Read back from the box so that it holds the capitalised text. It is kept because
    // RadioButton4_Action later lists journal words by it.
    nameChars = m_combo->currentText();
    if (nameChars.isEmpty()) {
        // Nothing to match: no query until a text is typed again.
        if (matchFieldChosen())
            m_queryButton->setEnabled(false);
        return;
    }
    const QueryChoice chosen = choice();
    if (chosen == QueryChoice::Account) {
        if (App* app = App::running())
            app->isChartOpen();
    }
    // No value leaves the list as it is, while an empty list of rows clears it.
    if (const std::optional<QStringList> rows = completionRows(ledger(), chosen, nameChars))
        replaceRows(*rows, false);
    // The check follows the completion, so it sees the text that replaceRows has restored.
    ComboBox1_Change();
}

void QueryDialog::ComboBox1_Change()
{
    isThere(m_combo->currentText());
}

void QueryDialog::setComboTextQuietly(const QString& text)
{
    QLineEdit* edit = m_combo->lineEdit();
    // Setting the text moves the cursor to the end. When "sales" becomes "Sales" with the cursor
    // after the first letter, restoring it lets the user go on typing there.
    const int cursor = edit->cursorPosition();
    suppressSelChange = true;
    m_combo->setEditText(text);
    suppressSelChange = false;
    edit->setCursorPosition(cursor);
}

void QueryDialog::replaceRows(const QStringList& rows, bool keepOld)
{
    // Filling the list of an editable combo box would put its first row in
    // the text; the text the user is typing stays as it is.
    QLineEdit* edit = m_combo->lineEdit();
    const QString text = edit->text();
    const int cursor = edit->cursorPosition();
    // Clearing, filling and restoring can each signal a text change, so the flag stays set until
    // the old text is back.
    m_listing = true;
    if (!keepOld)
        m_combo->clear();
    // Empty rows are skipped, so the list offers no blank choice.
    for (const QString& row : rows)
        if (!row.isEmpty())
            m_combo->addItem(row);
    // Leaves no row current. This may empty the text, so the saved text goes back afterwards, and
    // the cursor last, because setting the text moves it.
    m_combo->setCurrentIndex(-1);
    edit->setText(text);
    edit->setCursorPosition(cursor);
    m_listing = false;
}

QStringList QueryDialog::comboRows() const
{
    QStringList rows;
    for (int i = 0; i < m_combo->count(); ++i)
        rows << m_combo->itemText(i);
    return rows;
}

} // namespace vostan
