/*
 * Runs the Find form, where each edit of the text passes through one chain: capitalise the first
 * letter, refresh the suggestions, then test whether the journal holds the text. Choosing another
 * field repeats only the test. The test alone decides m_findText and, through it, whether Find is
 * enabled, so the button handlers merely record which one was pressed and hide the dialog.
 * m_suppressSelChange is up while the code itself alters the combo box, because those changes
 * raise the same signal as typing.
 */
#include "ledger/FindDialog.h"

#include "app/Pictures.h"
#include "books/OpenBooks.h"
#include "ledger/Canvas.h"
#include "ledger/ControlClasses.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QStringListModel>

namespace vostan {

FindDialog::FindDialog(QWidget* parent) : DialogBase(parent)
{
    setObjectName(QStringLiteral("FindDialog"));
    setWindowTitle(QStringLiteral("Find"));
    setFixedSize(300, 199);
    setModalKind(Qt::WindowModal);

    m_canvas1 = new Canvas(this);
    m_canvas1->setObjectName(QStringLiteral("Canvas1"));
    m_canvas1->setGeometry(12, 12, 46, 46);
    m_canvas1->setBackdrop(Pictures::byName(QStringLiteral("LedgerPad")));
    m_canvas1->setFocusPolicy(Qt::NoFocus);

    m_staticText1 = new StaticClass(QStringLiteral("For a record that matches:"), this);
    m_staticText1->setObjectName(QStringLiteral("StaticText1"));
    m_staticText1->setGeometry(70, 12, 218, 20);
    m_staticText1->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    m_comboBox1 = new QComboBox(this);
    m_comboBox1->setObjectName(QStringLiteral("ComboBox1"));
    m_comboBox1->setGeometry(70, 36, 218, 24);
    m_comboBox1->setEditable(true);
    m_comboBox1->setInsertPolicy(QComboBox::NoInsert);
    // The dialog offers its own completions; the toolkit's are off.
    m_comboBox1->setCompleter(nullptr);
    m_suggestions = new QStringListModel(this);
    // Keeping the suggestions in a model of their own lets ComboBox1_TextChanged() swap the whole
    // list in one call.
    m_comboBox1->setModel(m_suggestions);
    m_comboBox1->setAccessibleName(m_staticText1->text());
    m_staticText1->setBuddy(m_comboBox1);

    m_staticText2 = new StaticClass(QStringLiteral("Look in field:"), this);
    m_staticText2->setObjectName(QStringLiteral("StaticText2"));
    m_staticText2->setGeometry(12, 72, 100, 20);
    m_staticText2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    const auto radio = [this](const char* name, const QString& caption, int top) {
        auto* button = new RadioClass(caption, this);
        button->setObjectName(QString::fromLatin1(name));
        button->setGeometry(120, top, 168, 20);
        return button;
    };
    m_radioButton1 = radio("RadioButton1", QStringLiteral("Description"), 72);
    m_radioButton2 = radio("RadioButton2", QStringLiteral("Reference"), 96);
    m_radioButton3 = radio("RadioButton3", QStringLiteral("Memo/Job #"), 120);
    auto* group = new QButtonGroup(this);
    for (RadioClass* button : {m_radioButton1, m_radioButton2, m_radioButton3})
        group->addButton(button);
    // Checked before its handler is attached below, so this does not run chooseField() and leaves
    // m_findField empty; isThere() reads an empty field as "Description".
    m_radioButton1->setChecked(true);
    m_staticText2->setBuddy(m_radioButton1);

    m_cancelButton = new ButtonClass(QStringLiteral("Cancel"), this);
    m_cancelButton->setObjectName(QStringLiteral("CancelButton"));
    m_cancelButton->setGeometry(120, 160, 76, 24);
    m_findButton = new ButtonClass(QStringLiteral("Find"), this);
    m_findButton->setObjectName(QStringLiteral("FindButton"));
    m_findButton->setGeometry(208, 160, 76, 24);
    m_findButton->setEnabled(false);
    setDefaultButton(m_findButton);
    setCancelButton(m_cancelButton);

    onChosen(m_radioButton1, [this] { RadioButton1_Action(); });
    onChosen(m_radioButton2, [this] { RadioButton2_Action(); });
    onChosen(m_radioButton3, [this] { RadioButton3_Action(); });
    connect(m_findButton, &QPushButton::clicked, this, &FindDialog::FindButton_Action);
    connect(m_cancelButton, &QPushButton::clicked, this, &FindDialog::CancelButton_Action);
    // Every change of the text, typed, picked from the list, pasted or set by
    // a screen reader, runs the presence test on the text as it now stands.
    connect(m_comboBox1, &QComboBox::editTextChanged, this, &FindDialog::ComboBox1_TextChanged);
}

void FindDialog::chooseField(const QString& field)
{
    // Stored first, because isThere() takes the field from this member and not from an argument.
    m_findField = field;
    // Which rows hold the typed text depends on the field: the test runs
    // again for the field now chosen.
    isThere(m_comboBox1->currentText());
}

void FindDialog::RadioButton1_Action()
{
    chooseField(QStringLiteral("Description"));
}

void FindDialog::RadioButton2_Action()
{
    chooseField(QStringLiteral("Reference"));
}

void FindDialog::RadioButton3_Action()
{
    // The field's name in the search differs from the button's caption, "Memo/Job #".
    chooseField(QStringLiteral("JobMemo"));
}

void FindDialog::FindButton_Action()
{
    // The text to find is not taken from the combo box here: m_findText already holds what
    // isThere() last confirmed.
    m_buttonPressed = QStringLiteral("Find");
    hide();
}

void FindDialog::CancelButton_Action()
{
    m_buttonPressed = QStringLiteral("Cancel");
    hide();
}

void FindDialog::ComboBox1_Change()
{
    isThere(m_comboBox1->currentText());
}

void FindDialog::isThere(const QString& text)
{
    if (text.isEmpty())
        return;
    // Cleared ahead of the test, so that a miss, or having no books open, leaves no earlier match
    // behind and Find goes disabled.
    m_findText.clear();
    LedgerData* books = openBooks();
    if (books &&
        journalHasText(*books, books->currentJournal, text,
                       m_findField.isEmpty() ? QStringLiteral("Description") : m_findField))
        m_findText = text;
    m_findButton->setEnabled(!m_findText.isEmpty());
}

void FindDialog::ComboBox1_TextChanged()
{
    if (m_suppressSelChange)
        return;
    QLineEdit* edit = m_comboBox1->lineEdit();
    const QString typed = edit->text();
    const int cursor = edit->cursorPosition();
    // setText() below raises editTextChanged again; with the flag up that nested call returns at
    // once.
    m_suppressSelChange = true;
    const QString capital = typed.isEmpty() ? typed : typed.left(1).toUpper() + typed.mid(1);
    // setText() puts the cursor at the end, so its position is restored: typing "r" in front of
    // "ent" gives "Rent" with the cursor still after the "R".
    if (capital != typed) {
        edit->setText(capital);
        edit->setCursorPosition(cursor);
    }
    m_suppressSelChange = false;
    m_nameChars = edit->text();

    // Stays empty for an empty text or without open books, which clears the old suggestions.
    QStringList rows;
    if (LedgerData* books = openBooks(); books && !m_nameChars.isEmpty())
        rows = findCompletionsIn(*books, books->currentJournal, m_nameChars);
    // Replacing the rows must leave the typed text and its cursor alone.
    const QString kept = edit->text();
    const int keptCursor = edit->cursorPosition();
    const bool hadSelection = edit->hasSelectedText();
    m_suppressSelChange = true;
    m_suggestions->setStringList(rows);
    // No suggestion counts as picked. An index of -1 also blanks the line of an editable combo
    // box, which is why the text is compared and put back next.
    m_comboBox1->setCurrentIndex(-1);
    if (edit->text() != kept)
        edit->setText(kept);
    // Setting the cursor would drop a selection, so it is skipped when there was one.
    if (!hadSelection)
        edit->setCursorPosition(keptCursor);
    m_suppressSelChange = false;
    // Comes last, so the test runs on the capitalised text that the user now sees.
    ComboBox1_Change();
}

} // namespace vostan
