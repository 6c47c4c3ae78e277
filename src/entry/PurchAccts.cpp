#include "entry/PurchAccts.h"

#include "accounts/ChartHost.h"
#include "app/App.h"
#include "app/MainWindowHost.h"
#include "books/ChartModel.h"
#include "books/LedgerTransaction.h"
#include "books/OpenBooks.h"
#include "core/Text.h"
#include "dialogs/DialogFonts.h"
#include "entry/Purchase.h"
#include "ledger/ControlClasses.h"
#include "ledger/JnlBox.h"
#include "reports/PeriodControls.h"
#include "sales/InvoiceAccounts.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace vostan {

namespace {

constexpr int kWidth = 325;
constexpr int kHeight = 278;

struct Slot {
    const char* field;
    const char* label;
    const char* number;
    const char* title;
    int top;
    int labelWidth;
};
// In record order: cash on hand, accounts payable, purchases discounts,
// short (over), purchases returns, sales tax payable.
constexpr std::array<Slot, PurchAccts::kAccounts> kSlots{{
    {"PettyCash", "PettyCashLabel", "102", "Cash on Hand", 75, 205},
    {"Receivables", "ReceivablesLabel", "201", "Accounts Payable", 100, 205},
    {"SalesDiscounts", "DiscountsLabel", "510", "Purchases Discounts", 125, 205},
    {"ShortOver", "ShortOverLbl", "609", "Short (Over)", 150, 205},
    {"Refunds", "RefundsLabel", "511", "Purchases Returns", 175, 205},
    {"SalesTax", "SalesTaxLbl", "220", "Sales Tax Payable", 200, 130},
}};
constexpr int kShown = 5;

} // namespace

PurchAccts::PurchAccts()
{
    setObjectName(QStringLiteral("PurchAccts"));
    setWindowTitle(QStringLiteral("Purchases Accounts"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    setModalKind(Qt::ApplicationModal);
    setFixedSize(kWidth, kHeight);
    createControls();
    Event_Open();
}

void PurchAccts::createControls()
{
    const auto slot = [this](int i) {
        const Slot& s = kSlots[static_cast<size_t>(i)];
        auto* edit = new QLineEdit(QString::fromLatin1(s.number), this);
        edit->setObjectName(QString::fromLatin1(s.field));
        edit->setFont(controlFont(QFontInfo(edit->font()).pixelSize()));
        edit->setGeometry(33, s.top, 50, 22);
        edit->setAccessibleName(QString::fromLatin1(s.title) + QStringLiteral(" account"));
        // The chart's title of the account: a long one ends in an ellipsis
        // and shows whole in the tip.
        auto* label = new ValueLabel(QString::fromLatin1(s.title), this);
        label->setObjectName(QString::fromLatin1(s.label));
        label->setTextFormat(Qt::PlainText);
        label->setGeometry(90, s.top + 1, s.labelWidth, 20);
        m_fields[static_cast<size_t>(i)] = edit;
        m_labels[static_cast<size_t>(i)] = label;
        addAccount(edit, label);
    };
    // Creation order is the tab order.
    slot(0);
    m_canvas = ledgerPadCanvas(this, {26, 13, 46, 46});
    m_separator = new QFrame(this);
    m_separator->setObjectName(QStringLiteral("Separator1"));
    m_separator->setFrameShape(QFrame::HLine);
    m_separator->setFrameShadow(QFrame::Sunken);
    m_separator->setGeometry(26, 65, 265, 4);
    slot(1);
    slot(2);
    m_okButton =
        addButton(QStringLiteral("OKButton"), QStringLiteral("OK"), QRect(164, 238, 78, 20));
    m_cancelButton =
        addButton(QStringLiteral("CancelButton"), QStringLiteral("Cancel"), QRect(74, 238, 78, 20));
    setDefaultButton(m_okButton);
    setCancelButton(m_cancelButton);
    // A click on OK or Cancel leaves the focus in its field: the field's
    // check runs when the button takes the focus away itself, once it has
    // said that OK or Cancel is running.  The keyboard still reaches both.
    m_okButton->setFocusPolicy(Qt::TabFocus);
    m_cancelButton->setFocusPolicy(Qt::TabFocus);
    slot(3);
    slot(4);
    slot(5);
    m_rate = new QLineEdit(this);
    m_rate->setObjectName(QStringLiteral("Rate"));
    m_rate->setAccessibleName(QStringLiteral("Purchases tax rate"));
    m_rate->setGeometry(232, 200, 45, 22);
    m_staticText1 = new QLabel(QStringLiteral("These accounts are used by purchase order forms.  "
                                              "Modify them to match those on your account chart."),
                               this);
    m_staticText1->setObjectName(QStringLiteral("StaticText1"));
    m_staticText1->setWordWrap(true);
    // A little wider and taller than laid out, so that no line of it is cut.
    m_staticText1->setGeometry(84, 4, 232, 60);
    m_staticText15 = new QLabel(QStringLiteral("%"), this);
    m_staticText15->setObjectName(QStringLiteral("StaticText15"));
    m_staticText15->setGeometry(282, 201, 15, 20);
    // The sales tax account and the rate come from the invoice accounts and
    // are never typed here.
    for (QWidget* hidden :
         std::initializer_list<QWidget*>{m_fields[5], m_labels[5], m_rate, m_staticText15}) {
        hidden->setFocusPolicy(Qt::NoFocus);
        hidden->hide();
    }

    connect(m_okButton, &QPushButton::clicked, this, &PurchAccts::OKButton_Action);
    connect(m_cancelButton, &QPushButton::clicked, this, &PurchAccts::CancelButton_Action);
}

QString PurchAccts::getAccountTitle(const QString& account, const QString& defaultTitle) const
{
    return accountTitle(chartRows(), account, defaultTitle);
}

void PurchAccts::Event_Open()
{
    m_staticText1->setFont(controlFont(10));
    chart();
    const LedgerData* books = openBooks();
    if (!books || books->PurchaseAccts.isEmpty())
        return;
    const QString& record = books->PurchaseAccts;
    const QString& invoiceAccts = books->InvoiceAccts;
    for (int i = 0; i < kAccounts; ++i) {
        // The sales tax account comes from the invoice accounts.
        const QString account =
            i < kShown ? field(record, i + 1, kTab) : field(invoiceAccts, 6, kTab);
        if (account.isEmpty())
            continue;
        m_fields[static_cast<size_t>(i)]->setText(account);
        m_labels[static_cast<size_t>(i)]->setText(
            getAccountTitle(account, m_labels[static_cast<size_t>(i)]->text()));
    }
    if (const QString rate = field(invoiceAccts, 7, kTab); !rate.isEmpty())
        m_rate->setText(rate);
}

void PurchAccts::OKButton_Action()
{
    AcctsAreSet = false;
    ignoreTitles = true;
    editFlag = true;
    leaveFields();
    if (checkAccounts(kShown)) {
        QStringList fields;
        for (int i = 0; i < kAccounts; ++i)
            fields << m_fields[static_cast<size_t>(i)]->text();
        fields << m_rate->text();
        const QString record = fields.join(kTab);
        if (LedgerData* books = openBooks()) {
            // The accounts new to the chart join it only now, with the
            // record that names them, in one change of the books: a
            // cancelled setup leaves the chart as it was.
            LedgerTransaction change(*books);
            addMissingAccounts();
            change.putRecord(&LedgerData::PurchaseAccts, record);
            change.commit();
            AcctsAreSet = true;
            hide();
            const MainWindowHost* main = MainWindowHost::current();
            if (main && main->journalShown(JournalKind::Purchases)) {
                Purchase& purchase = Purchase::instance();
                purchase.bringToFront();
                purchase.TaxLabel()->setText(field(record, 7, kTab));
            }
        }
    }
    forgetMissingAccounts();
    if (!AcctsAreSet)
        tellCancelled(QStringLiteral("Purchase accounts setup was cancelled."));
    stopFlag = false;
    ignoreTitles = false;
    editFlag = false;
    close();
}

void PurchAccts::CancelButton_Action()
{
    editFlag = true;
    close();
}

} // namespace vostan
