/*
 * Builds a fixed-size window of export choices, checks them when Export is pressed, and writes the
 * chosen records to files the user names. Small handlers keep the controls consistent as choices
 * change, and settings() turns the controls into one ExportSettings value that the exports work
 * from. PushButton2_Action refuses unusable input before it hides the window and calls dataExport,
 * which hands over to the ledger text writer, to payrollExport or to writeFile. The open books are
 * looked up anew at each use, and where there are none the exports return without writing.
 */
#include "exchange/ExportSelect.h"
#include "dialogs/DialogFonts.h"

#include "books/JournalModel.h"
#include "core/Dates.h"
#include "core/Text.h"
#include "dialogs/PayMessage.h"
#include "file/ClearTextExport.h"
#include "ledger/OpenLedger.h"
#include "platform/DialogSeam.h"
#include "reports/PeriodControls.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace vostan {

namespace {

// Holds the one writer shared by setLedgerTextWriter and dataExport. It is returned by reference
// so that the setter can assign through it, and it starts empty, which dataExport takes as the
// sign to use the main window.
std::function<void(const QString&, bool)>& ledgerTextWriter()
{
    static std::function<void(const QString&, bool)> writer;
    return writer;
}

QFont smallFont(const QFont& font)
{
    return smallerFont(font);
}

} // namespace

// The writer belongs to the program and not to a window, so it stays set until another call
// replaces it. Passing an empty function brings back the main window's SaveAsVostan2.
void ExportSelect::setLedgerTextWriter(std::function<void(const QString&, bool)> writer)
{
    ledgerTextWriter() = std::move(writer);
}

// createControls must come first: EntryNames_Open and the date line below both use controls that
// it makes.
ExportSelect::ExportSelect()
{
    setObjectName(QStringLiteral("ExportSelect"));
    setWindowTitle(QStringLiteral("Export Settings"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    // The controls sit at fixed coordinates with no layout, so the window must not change size.
    setFixedSize(290, 388);
    createControls();
    // The window's opening: the journal menu from the journals as they are
    // now, and today's date.
    EntryNames_Open();
    m_editField1->setText(shortDate(QDate::currentDate()));
}

// Starting states are set before the signals are connected at the end, so no handler runs while
// some controls are still null. For that reason the enabled states matching the first choices are
// set here by hand. Each pair of radio buttons has its own canvas because Qt makes radio buttons
// exclusive among those with the same parent; on one parent, choosing a date would clear the
// journal choice.
void ExportSelect::createControls()
{
    // The date group on its canvas.
    m_canvas3 = new QWidget(this);
    m_canvas3->setObjectName(QStringLiteral("Canvas3"));
    m_canvas3->setGeometry(17, 285, 250, 47);
    // This text only lasts until the constructor puts today's date in its place.
    m_editField1 = new QLineEdit(QStringLiteral("12/31/07"), m_canvas3);
    m_editField1->setObjectName(QStringLiteral("EditField1"));
    m_editField1->setAccessibleName(QStringLiteral("Date"));
    m_editField1->setGeometry(144, 0, 90, 22);
    m_editField1->setEnabled(false);
    m_radioButton1 = new QRadioButton(QStringLiteral("All"), m_canvas3);
    m_radioButton1->setObjectName(QStringLiteral("RadioButton1"));
    m_radioButton1->setGeometry(33, 25, 60, 20);
    m_radioButton1->setChecked(true);
    m_radioButton3 = new QRadioButton(m_canvas3);
    m_radioButton3->setObjectName(QStringLiteral("RadioButton3"));
    m_radioButton3->setAccessibleName(QStringLiteral("Select by date"));
    m_radioButton3->setGeometry(33, 0, 20, 20);
    m_selectWhen = new QComboBox(m_canvas3);
    m_selectWhen->setObjectName(QStringLiteral("SelectWhen"));
    m_selectWhen->setAccessibleName(QStringLiteral("Select records"));
    // These words are also values: settings() passes the chosen one on as dateWord, and "On" and
    // "After" are compared by text in several methods. A changed word must be changed there too.
    m_selectWhen->addItems({"On", "After", "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug",
                            "Sep", "Oct", "Nov", "Dec"});
    m_selectWhen->setGeometry(57, 0, 80, 22);
    m_selectWhen->setEnabled(false);

    // The journal group on its canvas.
    m_canvas2 = new QWidget(this);
    m_canvas2->setObjectName(QStringLiteral("Canvas2"));
    m_canvas2->setGeometry(17, 184, 250, 47);
    m_journal2 = new QRadioButton(QStringLiteral("All"), m_canvas2);
    m_journal2->setObjectName(QStringLiteral("journal2"));
    m_journal2->setGeometry(33, 25, 50, 20);
    m_journal2->setChecked(true);
    m_checkBox1 = new QCheckBox(QStringLiteral("include payroll"), m_canvas2);
    m_checkBox1->setObjectName(QStringLiteral("CheckBox1"));
    m_checkBox1->setGeometry(85, 25, 160, 20);
    m_entryNames = new QComboBox(m_canvas2);
    m_entryNames->setObjectName(QStringLiteral("EntryNames"));
    m_entryNames->setAccessibleName(QStringLiteral("Journal"));
    m_entryNames->addItem(QStringLiteral("Bank"));
    m_entryNames->setGeometry(55, 0, 160, 22);
    m_entryNames->setEnabled(false);
    m_journal1 = new QRadioButton(m_canvas2);
    m_journal1->setObjectName(QStringLiteral("journal1"));
    m_journal1->setAccessibleName(QStringLiteral("One journal"));
    m_journal1->setGeometry(33, 0, 20, 20);
    m_separator2 = new QFrame(this);
    m_separator2->setObjectName(QStringLiteral("Separator2"));
    m_separator2->setFrameShape(QFrame::HLine);
    m_separator2->setFrameShadow(QFrame::Sunken);
    m_separator2->setGeometry(17, 243, 250, 4);

    m_canvas1 = ledgerPadCanvas(this, {20, 14, 46, 46});
    m_staticText4 = new QLabel(QStringLiteral("Table:"), this);
    m_staticText4->setObjectName(QStringLiteral("StaticText4"));
    m_staticText4->setGeometry(79, 74, 41, 20);
    m_staticText4->setEnabled(false);
    m_editField2 = new QLineEdit(this);
    m_editField2->setObjectName(QStringLiteral("EditField2"));
    m_editField2->setFont(smallFont(m_editField2->font()));
    m_editField2->setGeometry(123, 73, 141, 22);
    m_editField2->setEnabled(false);
    // The label names the field for assistive tools; fields without a label of their own get an
    // accessible name instead.
    m_staticText4->setBuddy(m_editField2);
    m_pushButton1 =
        addButton(QStringLiteral("PushButton1"), QStringLiteral("Cancel"), QRect(56, 356, 80, 22));
    m_pushButton2 =
        addButton(QStringLiteral("PushButton2"), QStringLiteral("Export"), QRect(148, 356, 80, 22));
    setCancelButton(m_pushButton1);
    setDefaultButton(m_pushButton2);
    m_staticText1 = new QLabel(QStringLiteral("Export Format:"), this);
    m_staticText1->setObjectName(QStringLiteral("StaticText1"));
    m_staticText1->setGeometry(78, 14, 104, 22);
    m_formatSelector = new QComboBox(this);
    m_formatSelector->setObjectName(QStringLiteral("FormatSelector"));
    // "Text" comes first and so is the starting format, which is why the SQL controls start
    // disabled and "Save As Vostan 2" enabled. FormatSelector_Change compares these words exactly.
    m_formatSelector->addItems({"Text", "SQL", "CSV"});
    m_formatSelector->setGeometry(187, 14, 80, 22);
    m_staticText1->setBuddy(m_formatSelector);
    m_separator1 = new QFrame(this);
    m_separator1->setObjectName(QStringLiteral("Separator1"));
    m_separator1->setFrameShape(QFrame::HLine);
    m_separator1->setFrameShadow(QFrame::Sunken);
    m_separator1->setGeometry(17, 142, 250, 4);
    m_staticText5 = new QLabel(QStringLiteral("Export records from:"), this);
    m_staticText5->setObjectName(QStringLiteral("StaticText5"));
    m_staticText5->setGeometry(17, 158, 200, 20);
    m_staticText6 = new QLabel(QStringLiteral("Select records during:"), this);
    m_staticText6->setObjectName(QStringLiteral("StaticText6"));
    m_staticText6->setGeometry(17, 259, 200, 20);
    m_checkBox2 = new QCheckBox(QStringLiteral("include space after comma separators"), this);
    m_checkBox2->setObjectName(QStringLiteral("CheckBox2"));
    m_checkBox2->setFont(smallFont(m_checkBox2->font()));
    // Further left than laid out, so that its caption is not cut.
    m_checkBox2->setGeometry(50, 101, 236, 29);
    m_checkBox2->setEnabled(false);
    m_forVostan2 = new QCheckBox(QStringLiteral("Save As Vostan 2"), this);
    m_forVostan2->setObjectName(QStringLiteral("forVostan2"));
    m_forVostan2->setGeometry(82, 42, 182, 22);

    // Each call links just two controls, so the second of one call must be the first of the next
    // or the chain breaks.
    setTabOrder(m_formatSelector, m_forVostan2);
    setTabOrder(m_forVostan2, m_editField2);
    setTabOrder(m_editField2, m_checkBox2);
    setTabOrder(m_checkBox2, m_journal1);
    setTabOrder(m_journal1, m_entryNames);
    setTabOrder(m_entryNames, m_journal2);
    setTabOrder(m_journal2, m_checkBox1);
    setTabOrder(m_checkBox1, m_radioButton3);
    setTabOrder(m_radioButton3, m_selectWhen);
    setTabOrder(m_selectWhen, m_editField1);
    setTabOrder(m_editField1, m_radioButton1);
    setTabOrder(m_radioButton1, m_pushButton1);
    setTabOrder(m_pushButton1, m_pushButton2);
    // The window opens on its first choice, so that the keyboard starts
    // where the window reads from.
    m_formatSelector->setFocus();

    // Handlers follow the state, whichever way it changes.
    connect(m_radioButton1, &QRadioButton::toggled, this, [this](bool on) {
        // toggled is sent by the button that goes off as well as by the one that goes on. Without
        // this test, leaving "All" would also run its handler and could disable the date controls
        // just enabled.
        if (on)
            RadioButton1_Action();
    });
    connect(m_radioButton3, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            RadioButton3_Action();
    });
    connect(m_selectWhen, &QComboBox::currentIndexChanged, this, [this] { SelectWhen_Change(); });
    connect(m_journal2, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            journal2_Action();
    });
    connect(m_journal1, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            journal1_Action();
    });
    // The signal comes only when the index changes, so picking the current format again leaves the
    // "Save As Vostan 2" tick alone.
    connect(m_formatSelector, &QComboBox::currentIndexChanged, this,
            [this] { FormatSelector_Change(); });
    connect(m_pushButton1, &QPushButton::clicked, this, [this] { PushButton1_Action(); });
    connect(m_pushButton2, &QPushButton::clicked, this, [this] { PushButton2_Action(); });
}

// ---------------------------------------------------------------------------
// The options

void ExportSelect::RadioButton1_Action()
{
    // The date and the word keep their values while disabled; settings() passes them over as long
    // as "All" is checked.
    m_editField1->setEnabled(false);
    m_selectWhen->setEnabled(false);
}

void ExportSelect::RadioButton3_Action()
{
    m_editField1->setEnabled(true);
    m_selectWhen->setEnabled(true);
    // Focus comes after enabling, since Qt gives no focus to a disabled widget.
    m_editField1->setFocus();
}

void ExportSelect::SelectWhen_Change()
{
    const QString rule = m_selectWhen->currentText();
    // A month word needs no date: with "Mar" chosen the field is disabled, and neither the check
    // on Export nor settings() parses it.
    m_editField1->setEnabled(rule == u"On" || rule == u"After");
}

void ExportSelect::journal2_Action()
{
    m_entryNames->setEnabled(false);
    // Payroll can be added only to an export of all journals; with one journal chosen, settings()
    // does not read this box.
    m_checkBox1->setEnabled(true);
}

void ExportSelect::journal1_Action()
{
    m_entryNames->setEnabled(true);
    m_checkBox1->setEnabled(false);
}

// Builds the menu from the fixed journals, then adds each further word found in the Jnl column of
// the general journal once, in order of first appearance. Jnl cells "Payroll", "Invoices",
// "Payroll" give Bank, Invoices, Purchases, Cash Receipts, Folios, Payroll.
void ExportSelect::EntryNames_Open()
{
    // The leading empty entry makes a blank Jnl cell count as already known, so it adds no blank
    // line to the menu; mid(1) drops the entry again below.
    QStringList words{QString(), QStringLiteral("Invoices"), QStringLiteral("Purchases"),
                      QStringLiteral("Cash Receipts"), QStringLiteral("Folios")};
    m_entryNames->clear();
    // "Bank" is added before the books are looked for, so without books or a main window it
    // remains as the only item, and the selected one.
    m_entryNames->addItem(QStringLiteral("Bank"));
    const LedgerData* books = openBooks();
    const MainWindowHost* main = MainWindowHost::current();
    if (!books || !main)
        return;
    for (const JournalRow& row : books->journal(JournalKind::General).rows()) {
        const QString word = row.cell(Col::Jnl);
        // words grows as the loop runs, so this test stops repeats among the rows as well as
        // matches with the fixed names.
        const bool known = std::any_of(words.begin(), words.end(),
                                       [&](const QString& w) { return sameText(w, word); });
        if (!known)
            words << word;
    }
    m_entryNames->addItems(words.mid(1));

    // The journal the main window shows is chosen.
    const struct {
        JournalKind kind;
        const char* word;
    } shown[] = {{JournalKind::Cash, "Bank"},
                 {JournalKind::Sales, "Invoices"},
                 {JournalKind::Retail, "Cash Receipts"},
                 {JournalKind::Purchases, "Purchases"},
                 {JournalKind::Folios, "Folios"}};
    QString target;
    // The loop does not stop at a match, so if more than one journal were shown, the last in the
    // table would win.
    for (const auto& journal : shown)
        if (main->journalShown(journal.kind))
            target = QString::fromLatin1(journal.word);
    // Stays -1, which leaves the menu without a choice, when none of these journals is shown. With
    // Retail shown the target is "Cash Receipts" and the index becomes 3.
    int chosen = -1;
    for (int i = 0; i < m_entryNames->count() && chosen < 0 && !target.isEmpty(); ++i)
        if (sameText(m_entryNames->itemText(i), target))
            chosen = i;
    m_entryNames->setCurrentIndex(chosen);
}

void ExportSelect::FormatSelector_Change()
{
    const QString form = m_formatSelector->currentText();
    // dataExport tests this tick without looking at the format, so a tick left from "Text" would
    // send an SQL or CSV export to the ledger text writer. Going back to "Text" therefore needs a
    // new tick.
    m_forVostan2->setChecked(false);
    const bool sql = form == u"SQL";
    m_forVostan2->setEnabled(form == u"Text");
    m_staticText4->setEnabled(sql);
    m_editField2->setEnabled(sql);
    m_checkBox2->setEnabled(sql);
    // The table name is required for SQL, so typing can start there at once.
    if (sql)
        m_editField2->setFocus();
}

// ---------------------------------------------------------------------------
// The buttons

void ExportSelect::PushButton1_Action()
{
    close();
}

void ExportSelect::notice(const QString& text)
{
    // The message window is a shared instance, so its text and buttons are set before it is shown.
    PayMessage& message = PayMessage::instance();
    message.StaticText1()->move(message.StaticText1()->x(), message.StaticText1()->y() + 20);
    message.StaticText1()->setText(text);
    message.CancelButton()->hide();
    message.showModal(this);
    message.close();
}

// Only the first problem found is reported: SQL with an empty table name and an unreadable date
// brings up the table name alone. The date is checked only when it will be used, so one that
// cannot be parsed does not stop an export for "Mar".
void ExportSelect::PushButton2_Action()
{
    const bool sql = sameText(m_formatSelector->currentText(), u"SQL");
    QString refusal;
    if (sql && m_editField2->text().isEmpty()) {
        refusal = QStringLiteral("Please enter the table name for SQL export.");
    } else if (sql && !isSqlIdentifier(m_editField2->text())) {
        // The name goes into every statement as it stands.
        refusal = QStringLiteral("The table name may hold only letters, digits and underscores, "
                                 "and may not begin with a digit.");
    } else if (m_radioButton3->isChecked() &&
               (sameText(m_selectWhen->currentText(), u"On") ||
                sameText(m_selectWhen->currentText(), u"After")) &&
               !parseDate(m_editField1->text())) {
        refusal = QStringLiteral("Please enter the date to select records on or after.");
    }
    // A refusal is told over the window, which stays open to be put right;
    // only an export that goes ahead hides it.
    if (!refusal.isEmpty()) {
        notice(refusal);
        return;
    }
    hide();
    dataExport();
}

// Reads the controls afresh at each call and fills only the fields that apply; the others keep the
// defaults of ExportSettings. Hidden controls keep their state, so this still works after
// PushButton2_Action has hidden the window.
ExportSettings ExportSelect::settings() const
{
    ExportSettings s;
    s.format = exportFormatNamed(m_formatSelector->currentText());
    if (s.format == ExportFormat::Sql)
        s.table = m_editField2->text();
    if (m_journal1->isChecked()) {
        s.selection = m_entryNames->currentText();
    } else {
        s.selection = QStringLiteral("All");
        s.includePayroll = m_checkBox1->isChecked();
    }
    if (m_radioButton3->isChecked()) {
        s.dateWord = m_selectWhen->currentText();
        // With "On" or "After" the parsed date goes along; with "Mar" only the word is set and
        // chosenDate keeps its default.
        if (sameText(s.dateWord, u"On") || sameText(s.dateWord, u"After"))
            s.chosenDate = parseDate(m_editField1->text());
    }
    s.forVostan2 = m_forVostan2->isChecked();
    s.spaceAfterComma = m_checkBox2->isChecked();
    return s;
}

// ---------------------------------------------------------------------------
// The exports

bool ExportSelect::writeFile(const QString& proposedName, const QString& contents,
                             const std::function<bool(QIODevice&)>& writeLines)
{
    const QString path = platform::DialogSeam::instance().saveFileName(
        this, QStringLiteral("Export"), proposedName,
        {QStringLiteral("Text (*.txt *.csv *.sql *.tsv)")});
    // A cancelled file dialog is not a failure. Because true is returned, dataExport still goes on
    // to the payroll file and closes the window.
    if (path.isEmpty())
        return true;
    // The books of a protected ledger leave its encryption only when the
    // user agrees, and then for the user's eyes alone.
    const LedgerData* books = openBooks();
    // Declining also returns false, with no message from here, and the callers then stop as they
    // do after a failed write.
    if (!clearTextExportAgreed(this, books, contents))
        return false;
    // Written whole or not at all: a failed export leaves no half file.
    FsSaveFile file(path);
    // The order matters: commit is reached only if the file opened and writeLines reported
    // success, so incomplete lines are never committed.
    if (file.open(exportReaders(books)) && writeLines(file.device()) && file.commit())
        return true;
    platform::DialogSeam::instance().message(
        this, QStringLiteral("The export could not be written to %1.").arg(path),
        file.errorString());
    return false;
}

// Chooses one of three routes: the whole ledger as text, the payroll journal alone, or the journal
// entries with payroll after them if asked for.
void ExportSelect::dataExport()
{
    const ExportSettings s = settings();
    // The whole ledger is written only if nothing narrows it. With one journal or a date chosen,
    // the ticked box falls through to the journal export below, and writeJournalExport receives
    // the tick in s.
    if (s.forVostan2 && sameText(s.selection, u"All") && m_radioButton1->isChecked()) {
        // A writer that has been set takes precedence over the main window.
        if (ledgerTextWriter())
            ledgerTextWriter()(QStringLiteral("Ledger"), true);
        else if (MainWindowHost* main = MainWindowHost::current())
            main->SaveAsVostan2(QStringLiteral("Ledger"), true);
        return;
    }
    if (sameText(s.selection, u"Payroll")) {
        payrollExport();
        return;
    }
    const LedgerData* books = openBooks();
    if (!books)
        return;
    // The file is asked for first; its lines are then written as they are
    // made, and nothing of them is kept afterwards.
    if (s.format != ExportFormat::None) {
        const LedgerData& data = *books;
        // The lambda may hold references to data and s because writeFile calls it before
        // returning. exportRows runs inside it, so the rows are picked out only once the user has
        // named a file and the file is open.
        const bool written =
            writeFile(exportFileName(s.selection, s.format), QStringLiteral("the journal entries"),
                      [&data, &s](QIODevice& file) {
                          return writeJournalExport(file, data, exportRows(data, s), s);
                      });
        // A failed or declined journal file ends the whole export, so the payroll file is not
        // asked for.
        if (!written)
            return;
    }
    // Payroll goes to a second file with its own file dialog.
    if (s.includePayroll)
        payrollExport();
    close();
}

// Runs either as the second half of dataExport or as the whole export when "Payroll" is the
// selection, so it looks up the books, reads the settings and closes the window by itself.
void ExportSelect::payrollExport()
{
    const LedgerData* books = openBooks();
    if (!books)
        return;
    const ExportSettings s = settings();
    if (s.format != ExportFormat::None) {
        const PayrollRows& payroll = books->PayJnl;
        if (!writeFile(
                payrollFileName(s.format), QStringLiteral("the payroll data"),
                [&payroll, &s](QIODevice& file) { return writePayrollExport(file, payroll, s); }))
            return;
    }
    close();
}

void FileExport_Action(QWidget* mainWindow)
{
    ExportSelect& settings = ExportSelect::instance();
    settings.showWithoutWaiting(mainWindow);
    // If the window is already open behind another, the command brings it to the front.
    settings.raise();
}

} // namespace vostan
