/*
 * Builds the tax table window in code and moves its contents between three places: the payroll
 * store, the widgets and an imported file. TaxTablesForm is the common shape: opening turns the
 * stored record into a form and shows it, OK reads the form back and writes it to the store, and
 * an import fills the form from a parsed file. Imported tables therefore stay on screen only until
 * OK is pressed, while the imported rates go straight to the fields of the preferences window.
 */
#include "payroll/Tables.h"
#include "books/LedgerTransaction.h"
#include "dialogs/DialogFonts.h"

#include "app/Pictures.h"
#include "core/TextFiles.h"
#include "ledger/ControlClasses.h"
#include "payroll/PayPrefs.h"
#include "payroll/PayrollLedger.h"
#include "platform/DialogSeam.h"

#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace vostan {

namespace {

// The controls are placed by absolute coordinates for this size, so it is fixed. The table, for
// example, ends at 20 + 560 = 580, which leaves the same 20 at the right as at the left.
constexpr int kWidth = 600;
constexpr int kHeight = 480;

} // namespace

Tables::Tables()
{
    setObjectName(QStringLiteral("Tables"));
    setWindowTitle(QStringLiteral("Tax Tables"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    setModalKind(Qt::ApplicationModal);
    setFixedSize(kWidth, kHeight);

    m_okButton = addButton(QStringLiteral("OKButton"), QStringLiteral("OK"), {497, 440, 83, 20});
    auto* canvas = new QLabel(this);
    canvas->setObjectName(QStringLiteral("Canvas1"));
    canvas->setGeometry(40, 20, 46, 46);
    // Qt warns when a null pixmap is scaled, so without a picture the label simply stays empty.
    const QPixmap pad = Pictures::LedgerPad();
    if (!pad.isNull())
        canvas->setPixmap(pad.scaled(46, 46, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    m_cancelButton =
        addButton(QStringLiteral("CancelButton"), QStringLiteral("Cancel"), {402, 440, 83, 20});
    setDefaultButton(m_okButton);
    setCancelButton(m_cancelButton);
    // Returns the caption so that the caller can tie it to its field as a buddy.
    const auto label = [this](const char* name, const QString& caption, QRect where) {
        auto* text = new StaticClass(caption, this);
        text->setObjectName(QString::fromLatin1(name));
        text->setGeometry(where);
        text->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return text;
    };
    auto* deductionCaption =
        label("StaticText32", QStringLiteral("Standard Deduction:"), {312, 33, 150, 20});
    m_stdDeduction = new FieldClass(this);
    m_stdDeduction->setObjectName(QStringLiteral("StdDeduction"));
    m_stdDeduction->setGeometry(474, 32, 106, 22);
    m_stdDeduction->setAlignment(Qt::AlignRight);
    // Both standard deductions share this one field, parted by a tab. This text and the allowance
    // set below last only until Event_Open fills the form at the end of the constructor.
    m_stdDeduction->setText(QStringLiteral("8600\t12900"));
    deductionCaption->setBuddy(m_stdDeduction);
    m_popupMenu1 = new QComboBox(this);
    m_popupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    m_popupMenu1->setGeometry(470, 85, 110, 22);
    m_popupMenu1->addItems(kPayPeriods);
    m_import =
        addButton(QStringLiteral("PushButton1"), QStringLiteral("Import..."), {20, 85, 83, 20});
    auto* heading =
        new StaticClass(QStringLiteral("Federal Income Tax Table\nPercentage Method"), this);
    heading->setObjectName(QStringLiteral("StaticText31"));
    heading->setGeometry(98, 20, 280, 40);
    m_allowance = new FieldClass(this);
    m_allowance->setObjectName(QStringLiteral("Allowance"));
    m_allowance->setGeometry(518, 58, 62, 22);
    m_allowance->setAlignment(Qt::AlignRight);
    m_allowance->setText(QStringLiteral("4300"));
    label("StaticText33", QStringLiteral("Exemption Allowance:"), {312, 59, 150, 20})
        ->setBuddy(m_allowance);
    label("StaticClass01", QStringLiteral("Pay Period Frequency:"), {312, 85, 150, 20})
        ->setBuddy(m_popupMenu1);
    m_fedTables = new QTableWidget(0, kBrackets, this);
    m_fedTables->setObjectName(QStringLiteral("FedTables"));
    m_fedTables->setGeometry(20, 138, 560, 290);
    m_fedTables->horizontalHeader()->hide();
    m_fedTables->verticalHeader()->hide();
    m_fedTables->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_fedTables->horizontalHeader()->setDefaultSectionSize(68);
    m_fedTables->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The user can select a row but not type into it, so new table contents come in through
    // setForm.
    m_fedTables->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_fedTables->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_fedTables->setSelectionMode(QAbstractItemView::SingleSelection);
    m_fedTables->setAccessibleName(QStringLiteral("Federal withholding tables"));
    QFont small = m_fedTables->font();
    small = smallerFont(small);
    m_fedTables->setFont(small);

    // The focus order is set by hand because it differs from the order in which the widgets are
    // created.
    setTabOrder(m_stdDeduction, m_popupMenu1);
    setTabOrder(m_popupMenu1, m_import);
    setTabOrder(m_import, m_allowance);
    setTabOrder(m_allowance, m_fedTables);

    connect(m_okButton, &QPushButton::clicked, this, &Tables::OKButton_Action);
    connect(m_cancelButton, &QPushButton::clicked, this, &Tables::CancelButton_Action);
    connect(m_import, &QPushButton::clicked, this, &Tables::PushButton1_Action);
    // This has to come last, since it writes into the widgets made above.
    Event_Open();
}

// Reads the widgets as they stand, without checking the texts. The period is the index in the
// combo box, not its word.
TaxTablesForm Tables::form() const
{
    TaxTablesForm form;
    form.period = m_popupMenu1->currentIndex();
    form.allowance = m_allowance->text();
    form.stdDeduction = m_stdDeduction->text();
    for (int r = 0; r < m_fedTables->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < kBrackets; ++c) {
            const QTableWidgetItem* item = m_fedTables->item(r, c);
            // A cell that was never given an item reads as an empty text, so each row keeps its
            // full kBrackets cells and later columns do not shift.
            cells << (item ? item->text() : QString());
        }
        form.rows << cells;
    }
    return form;
}

// The reverse of form(): what it puts in the widgets, form() reads back.
void Tables::setForm(const TaxTablesForm& form)
{
    m_popupMenu1->setCurrentIndex(form.period);
    m_allowance->setText(form.allowance);
    m_stdDeduction->setText(form.stdDeduction);
    // Going through zero rows deletes the old items, so nothing of a former table remains.
    m_fedTables->setRowCount(0);
    m_fedTables->setRowCount(static_cast<int>(form.rows.size()));
    for (int r = 0; r < form.rows.size(); ++r)
        for (int c = 0; c < kBrackets; ++c)
            m_fedTables->setItem(r, c, new QTableWidgetItem(form.rows.at(r).value(c)));
}

void Tables::Event_Open()
{
    const TaxTablesForm stored = taxTablesForm(payroll::store().Taxes);
    setForm(stored);
    m_fedTables->setFocus();
}

// The form is turned into record elements before the store is touched, and the edit then copies
// them in.
void Tables::OKButton_Action()
{
    const QStringList elements = taxTablesRecord(form());
    editStoredRecord(payroll::books(), &LedgerData::Personnel, [&elements](PersonnelStore& store) {
        QStringList& taxes = store.Taxes;
        // Only elements the store already has are overwritten: with 11 stored and 21 given, the
        // first 11 are replaced and the list does not grow. Stored elements past the end of the
        // new record keep their values.
        for (int e = 0; e < elements.size() && e < taxes.size(); ++e)
            taxes[e] = elements.at(e);
    });
    close();
}

void Tables::CancelButton_Action()
{
    close();
}

void Tables::PushButton1_Action()
{
    const QString path = platform::DialogSeam::instance().openFileName(
        this, QStringLiteral("Import"), QString(),
        {QStringLiteral("Text (*.txt *.qif *.csv *.tsv)")});
    // An empty path means that no file was chosen, which is no error and needs no message.
    if (path.isEmpty())
        return;
    importFile(path);
}

// Both refusals return before any widget is changed, so a failed import leaves this window and the
// preferences fields as they were.
bool Tables::importFile(const QString& path)
{
    // Only a regular file is read: a FIFO or a device would hold the
    // program or never end.
    QFile file;
    QString error;
    if (!openImportFile(file, path, error)) {
        payroll::showMessage(this, QStringLiteral("The tax table could not be read."), error);
        return false;
    }
    // Text mode drops the carriage returns of CRLF files, so the lines split below end cleanly. It
    // can only be set once the file is open.
    file.setTextModeEnabled(true);
    const QString text = QString::fromUtf8(file.readAll());
    const TaxTableParse parsed = parseTaxTableFile(text.split(u'\n'));
    if (!parsed.tables) {
        payroll::showMessage(this, kTaxFileRefused, parsed.error);
        return false;
    }
    const TaxTableImport& tables = *parsed.tables;
    PayPrefs& prefs = PayPrefs::instance();
    // The position in this list is the position in the imported rates: rates[0] goes to record
    // field 3, and rates[5] to field 11 rather than 8.
    const int rateFields[] = {3, 4, 5, 6, 7, 11};
    for (int i = 0; i < 6; ++i)
        prefs.recordField(rateFields[i])->setText(tables.rates[static_cast<size_t>(i)]);
    TaxTablesForm imported;
    // The period on screen is carried over, because setForm replaces every part of the form.
    imported.period = m_popupMenu1->currentIndex();
    imported.allowance = tables.allowance;
    imported.stdDeduction = tables.stdDeduction;
    imported.rows = tables.rows;
    setForm(imported);
    return true;
}

} // namespace vostan
