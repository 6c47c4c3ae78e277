#include "sales/InvAccts.h"

#include "accounts/ChartHost.h"
#include "app/App.h"
#include "app/MainWindowHost.h"
#include "app/Pictures.h"
#include "books/ChartModel.h"
#include "books/LedgerTransaction.h"
#include "books/OpenBooks.h"
#include "core/Text.h"
#include "dialogs/DialogFonts.h"
#include "entry/Invoice.h"
#include "entry/Receipts.h"
#include "ledger/ControlClasses.h"
#include "sales/SalesTaxes.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace vostan {

namespace {

constexpr int kWidth = 452;
constexpr int kHeight = 330;
constexpr int kFirstRowTop = 84;
constexpr int kRowStep = 27;

QLineEdit* makeField(QWidget* parent, const QString& name, const QString& text, int top)
{
    auto* edit = new QLineEdit(text, parent);
    edit->setObjectName(name);
    edit->setFont(controlFont(QFontInfo(edit->font()).pixelSize()));
    edit->setGeometry(20, top, 70, 22);
    return edit;
}

QLabel* makeLabel(QWidget* parent, const QString& name, const QString& text, int top)
{
    // The chart's title of the account: a long one ends in an ellipsis and
    // shows whole in the tip.
    auto* label = new ValueLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(100, top + 2, 200, 20);
    return label;
}

} // namespace

InvAccts::InvAccts()
{
    setObjectName(QStringLiteral("InvAccts"));
    setWindowTitle(QStringLiteral("Invoice Accounts"));
    // A fixed size with a close and a minimise box, no zoom.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    setFixedSize(kWidth, kHeight);
    createControls();
    Event_Open();
}

void InvAccts::createControls()
{
    const InvoiceAccountsForm layout = defaultInvoiceAccountsForm();
    const auto slot = [&](int i, QWidget*& first) {
        const int top = kFirstRowTop + i * kRowStep;
        m_fields[i] = makeField(this, QString::fromLatin1(kInvoiceAccountSlots[i].field),
                                layout.accounts[i], top);
        m_labels[i] = makeLabel(this, QString::fromLatin1(kInvoiceAccountSlots[i].label),
                                layout.titles[i], top);
        // The label's words change with the chart; the field keeps the
        // account's plain name.
        m_fields[i]->setAccessibleName(layout.titles[i] + QStringLiteral(" account"));
        addAccount(m_fields[i], m_labels[i]);
        first = m_fields[i];
    };
    // Creation order is the tab order.
    QWidget* unused = nullptr;
    slot(0, unused);
    m_canvas = new QLabel(this);
    m_canvas->setObjectName(QStringLiteral("Canvas1"));
    const QPixmap pad = Pictures::LedgerPad();
    if (!pad.isNull())
        m_canvas->setPixmap(pad.scaled(48, 48, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    m_canvas->setGeometry(14, 12, 48, 48);
    m_canvas->setAccessibleName(QStringLiteral("Ledger pad"));
    m_separator = new QFrame(this);
    m_separator->setObjectName(QStringLiteral("Separator1"));
    m_separator->setFrameShape(QFrame::HLine);
    m_separator->setFrameShadow(QFrame::Sunken);
    m_separator->setGeometry(14, 68, kWidth - 28, 4);
    slot(1, unused);
    slot(2, unused);
    m_okButton = addButton(QStringLiteral("OKButton"), QStringLiteral("OK"),
                           QRect(kWidth - 98, kHeight - 38, 78, 20));
    m_cancelButton = addButton(QStringLiteral("CancelButton"), QStringLiteral("Cancel"),
                               QRect(kWidth - 196, kHeight - 38, 78, 20));
    setDefaultButton(m_okButton);
    setCancelButton(m_cancelButton);
    // A click on OK or Cancel leaves the focus in its field: the field's
    // check runs when the button takes the focus away itself, once it has
    // said that OK or Cancel is running.  The keyboard still reaches both.
    m_okButton->setFocusPolicy(Qt::TabFocus);
    m_cancelButton->setFocusPolicy(Qt::TabFocus);
    slot(3, unused);
    slot(4, unused);
    slot(5, unused);
    m_rate = makeField(this, QStringLiteral("Rate"), QString(), kFirstRowTop + 6 * kRowStep);
    m_rate->setAccessibleName(QStringLiteral("Sales tax rate"));
    m_rate->setFocusPolicy(Qt::NoFocus);
    m_rate->hide();
    m_staticText1 =
        new QLabel(QStringLiteral("These accounts are used by invoices and cash receipts forms.  "
                                  "Modify them to match those on your account chart."),
                   this);
    m_staticText1->setObjectName(QStringLiteral("StaticText1"));
    m_staticText1->setWordWrap(true);
    m_staticText1->setGeometry(76, 12, kWidth - 96, 48);
    m_staticText15 = new QLabel(QStringLiteral("%"), this);
    m_staticText15->setObjectName(QStringLiteral("StaticText15"));
    m_staticText15->setGeometry(94, kFirstRowTop + 6 * kRowStep + 2, 16, 20);
    m_staticText15->hide();
    m_vatOption = new QCheckBox(QStringLiteral("VAT"), this);
    m_vatOption->setObjectName(QStringLiteral("VAToption"));
    m_vatOption->setGeometry(310, kFirstRowTop + 5 * kRowStep, 80, 22);
    m_folioDates = new QCheckBox(QStringLiteral("show folio dates when printing"), this);
    m_folioDates->setObjectName(QStringLiteral("folioDates"));
    m_folioDates->setGeometry(20, kFirstRowTop + 6 * kRowStep + 4, 300, 22);
    m_salesTaxRatesBtn = new QPushButton(QStringLiteral("Sales Tax Rates"), this);
    m_salesTaxRatesBtn->setObjectName(QStringLiteral("SalesTaxRatesBtn"));
    m_salesTaxRatesBtn->setAutoDefault(false);
    m_salesTaxRatesBtn->setGeometry(20, kHeight - 40, 130, 24);

    setTabOrder(m_fields[0], m_fields[1]);
    setTabOrder(m_fields[1], m_fields[2]);
    setTabOrder(m_fields[2], m_okButton);
    setTabOrder(m_okButton, m_cancelButton);
    setTabOrder(m_cancelButton, m_fields[3]);
    setTabOrder(m_fields[3], m_fields[4]);
    setTabOrder(m_fields[4], m_fields[5]);
    setTabOrder(m_fields[5], m_vatOption);
    setTabOrder(m_vatOption, m_folioDates);
    setTabOrder(m_folioDates, m_salesTaxRatesBtn);

    connect(m_okButton, &QPushButton::clicked, this, &InvAccts::OKButton_Action);
    connect(m_cancelButton, &QPushButton::clicked, this, &InvAccts::CancelButton_Action);
    // Only the user's changes relabel the tax account; the opening's tick
    // leaves the chart's title the opening gave it.
    connect(m_vatOption, &QCheckBox::toggled, this, &InvAccts::VAToption_Action);
    connect(m_salesTaxRatesBtn, &QPushButton::clicked, this, &InvAccts::SalesTaxRatesBtn_Action);
}

void InvAccts::Event_Open()
{
    m_staticText1->setFont(controlFont(10));
    const ChartModel& accounts = chart();
    const LedgerData* books = openBooks();
    const QString record = books ? books->InvoiceAccts : QString();
    if (record.isEmpty())
        return;
    const InvoiceAccountsForm form = invoiceAccountsForm(record, accounts.rows());
    for (int i = 0; i < kInvoiceAccountCount; ++i) {
        m_fields[i]->setText(form.accounts[i]);
        m_labels[i]->setText(form.titles[i]);
    }
    m_rate->setText(form.rate);
    // The stored record brings its own tax account title: filling the box
    // is not the user's choice of the VAT wording.
    const QSignalBlocker filling(m_vatOption);
    m_vatOption->setChecked(form.vat);
    m_folioDates->setChecked(form.folioDates);
}

void InvAccts::OKButton_Action()
{
    AcctsAreSet = false;
    ignoreTitles = true;
    editFlag = true;
    leaveFields();
    if (checkAccounts(kInvoiceAccountCount)) {
        InvoiceAccountsForm form;
        for (int i = 0; i < kInvoiceAccountCount; ++i)
            form.accounts[i] = m_fields[i]->text();
        form.rate = m_rate->text();
        form.vat = m_vatOption->isChecked();
        form.folioDates = m_folioDates->isChecked();
        const QString record = invoiceAccountsRecord(form);
        if (LedgerData* books = openBooks()) {
            // The accounts new to the chart join it only now, with the
            // record that names them, in one change of the books: a
            // cancelled setup leaves the chart as it was.
            LedgerTransaction change(*books);
            addMissingAccounts();
            change.putRecord(&LedgerData::InvoiceAccts, record);
            change.commit();
            AcctsAreSet = true;
            hide();
            const MainWindowHost* main = MainWindowHost::current();
            if (main && main->journalShown(JournalKind::Sales)) {
                Invoice& invoice = Invoice::instance();
                invoice.bringToFront();
                // An empty rate leaves the invoice's own rate standing.
                const QString rate = field(record, 7, kTab);
                if (!rate.isEmpty())
                    invoice.TaxLabel()->setText(rate);
            }
            if (main && main->journalShown(JournalKind::Retail))
                Receipts::instance().bringToFront();
        }
    }
    forgetMissingAccounts();
    if (!AcctsAreSet)
        tellCancelled(setupCancelledMessage());
    stopFlag = false;
    ignoreTitles = false;
    editFlag = false;
    close();
}

void InvAccts::CancelButton_Action()
{
    editFlag = true;
    close();
}

void InvAccts::VAToption_Action()
{
    m_labels[5]->setText(taxAccountCaption(m_vatOption->isChecked()));
}

void InvAccts::SalesTaxRatesBtn_Action()
{
    SalesTaxes::instance().showModal(this);
}

} // namespace vostan
