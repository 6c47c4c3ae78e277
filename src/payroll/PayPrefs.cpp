/*
 * Lets the user edit the stored payroll preferences: overtime and commission rates, tax rates with
 * their wage bases, and the employer's EIN. The constructor builds the controls and then fills
 * them from the payroll store; a rate is put into its format when its field loses the focus. OK
 * gathers the texts, checks them, stores them as one record and passes the new rates and account
 * labels on to the payroll entry window, while Cancel only closes. The fields are addressed
 * throughout by their number in the record, starting at 1.
 */
#include "payroll/PayPrefs.h"

#include "app/Pictures.h"
#include "books/LedgerTransaction.h"
#include "core/Numbers.h"
#include "dialogs/DialogFonts.h"
#include "ledger/ControlClasses.h"
#include "payroll/PayAccts.h"
#include "payroll/PayEntry.h"
#include "payroll/PayrollLedger.h"
#include "payroll/Tables.h"

#include <QFocusEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace vostan {

namespace {

constexpr int kWidth = 400;
constexpr int kHeight = 316;

// Record fields that hold rates (formatted when left).
bool isRateField(int n)
{
    // These are the numbers given to makeField. The wage bases 4, 7 and 9 and the EIN in 10 are
    // not among them, so leaving those fields does not reformat their text.
    return n == 1 || n == 2 || n == 3 || n == 5 || n == 6 || n == 8 || n == 11;
}

} // namespace

PayPrefs::PayPrefs()
{
    setObjectName(QStringLiteral("PayPrefs"));
    setWindowTitle(QStringLiteral("Payroll Preferences"));
    // With the customize hint Qt shows just the title bar parts named here, so a close or minimize
    // button dropped from the list disappears from the window.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    setModalKind(Qt::ApplicationModal);
    setFixedSize(kWidth, kHeight);

    auto* separator = new QFrame(this);
    separator->setObjectName(QStringLiteral("Separator1"));
    separator->setFrameShape(QFrame::HLine);
    separator->setFrameShadow(QFrame::Sunken);
    separator->setGeometry(13, 83, 374, 4);

    const auto label = [this](const char* name, const char* caption, QRect where, bool right) {
        auto* text = new StaticClass(QString::fromLatin1(caption), this);
        text->setObjectName(QString::fromLatin1(name));
        text->setGeometry(where);
        text->setAlignment((right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        return text;
    };
    // The number n is the field's place in the record, not on the screen, and decides its slot in
    // m_fields, so each must be used once and match isRateField. The event filter set here is what
    // lets eventFilter see the field lose the focus.
    const auto makeField = [this](int n, const char* name, QRect where, QLabel* caption,
                                  const char* spoken, bool right = false) {
        auto* edit = new FieldClass(this);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setGeometry(where);
        if (right)
            edit->setAlignment(Qt::AlignRight);
        if (caption)
            caption->setBuddy(edit);
        // The wage base fields have no caption of their own, so this name is what a screen reader
        // can announce for them.
        edit->setAccessibleName(QString::fromLatin1(spoken));
        edit->installEventFilter(this);
        m_fields[static_cast<size_t>(n - 1)] = edit;
    };
    auto* ot = label("StaticText1", "Overtime Rate:", {143, 25, 160, 20}, true);
    auto* commission = label("StaticText2", "Sales Commission Rate:", {143, 49, 160, 20}, true);
    makeField(1, "OTrate", {311, 23, 50, 22}, ot, "Overtime rate");
    makeField(2, "CommissionRate", {311, 48, 50, 22}, commission, "Sales commission rate");

    auto* group = new GroupClass(QStringLiteral("Tax Rates (%)"), this);
    group->setObjectName(QStringLiteral("GroupBox2"));
    group->setGeometry(13, 133, 374, 127);
    // The labels and fields inside the frame are children of the dialog, not of the group, so the
    // group goes to the bottom of the stack to keep from covering them.
    group->lower();
    auto* employer = label("StaticText3", "Employer FICA:", {26, 158, 95, 20}, false);
    auto* medicare = label("StaticText4", "Medicare:", {261, 158, 62, 20}, true);
    auto* futa = label("StaticText5", "FUTA Tax:", {26, 208, 65, 20}, true);
    label("StaticText7", "to", {176, 158, 15, 20}, false);
    label("StaticText8", "to", {153, 208, 15, 20}, false);
    makeField(3, "FICArate", {123, 157, 50, 22}, employer, "Employer FICA rate");
    makeField(4, "FICAbase", {193, 157, 60, 22}, nullptr, "FICA wage base", true);
    makeField(5, "MedRate", {324, 157, 50, 22}, medicare, "Medicare rate");
    makeField(6, "FUTArate", {97, 207, 50, 22}, futa, "FUTA rate");
    makeField(7, "FUTAbase", {173, 207, 60, 22}, nullptr, "FUTA wage base", true);
    makeField(8, "SUTArate", {97, 232, 50, 22}, nullptr, "SUTA rate");
    m_tables =
        addButton(QStringLiteral("PushButton1"), QStringLiteral("Tables"), QRect(270, 223, 78, 20));
    auto* suta = label("StaticText9", "SUTA Tax:", {26, 233, 65, 20}, true);
    // The SUTA field was made before its label, so the two are joined here instead of in
    // makeField.
    suta->setBuddy(recordField(8));
    label("StaticText10", "to", {153, 233, 15, 20}, false);
    makeField(9, "SUTAbase", {173, 232, 60, 22}, nullptr, "SUTA wage base", true);
    auto* employee = label("StaticText31", "Employee FICA:", {26, 183, 95, 20}, false);
    makeField(11, "eFICArate", {123, 182, 50, 22}, employee, "Employee FICA rate");

    auto* canvas = new QLabel(this);
    canvas->setObjectName(QStringLiteral("Canvas1"));
    canvas->setGeometry(24, 24, 46, 46);
    const QPixmap pad = Pictures::LedgerPad();
    // When the picture cannot be had, the label simply stays empty.
    if (!pad.isNull())
        canvas->setPixmap(pad.scaled(46, 46, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    m_okButton = addButton(QStringLiteral("OKButton"), QStringLiteral("OK"), {303, 272, 78, 20});
    m_cancelButton =
        addButton(QStringLiteral("CancelButton"), QStringLiteral("Cancel"), {213, 272, 78, 20});
    m_accounts =
        addButton(QStringLiteral("PushButton2"), QStringLiteral("Accounts"), {25, 272, 86, 20});
    setDefaultButton(m_okButton);
    setCancelButton(m_cancelButton);
    auto* ein = new QLabel(QStringLiteral("Employer ID (EIN):"), this);
    ein->setObjectName(QStringLiteral("StaticText11"));
    ein->setGeometry(63, 100, 118, 20);
    makeField(10, "EINfield", {193, 99, 150, 22}, ein, "Employer ID (EIN)");

    // The fields' keyboard order; the buttons take the focus where the
    // system lets them.
    const QList<QWidget*> order{recordField(1), recordField(2), recordField(3),  recordField(4),
                                recordField(5), recordField(6), recordField(7),  recordField(8),
                                m_tables,       recordField(9), recordField(11), m_okButton,
                                m_cancelButton, m_accounts,     recordField(10)};
    // Each call places one widget after the one before it, so the chain must be built from the
    // front and only once all the controls exist. The EIN field comes last although it stands
    // above the buttons.
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order.at(i - 1), order.at(i));

    connect(m_okButton, &QPushButton::clicked, this, &PayPrefs::OKButton_Action);
    connect(m_cancelButton, &QPushButton::clicked, this, &PayPrefs::CancelButton_Action);
    connect(m_tables, &QPushButton::clicked, this, &PayPrefs::PushButton1_Action);
    connect(m_accounts, &QPushButton::clicked, this, &PayPrefs::PushButton2_Action);
    // This must stay last, because it writes into every record field and an unmade one would have
    // no widget behind it.
    Event_Open();
}

PayPrefsForm PayPrefs::form() const
{
    PayPrefsForm form;
    for (int n = 1; n <= kPayPrefsFields; ++n)
        form[static_cast<size_t>(n - 1)] = recordField(n)->text();
    return form;
}

void PayPrefs::Event_Open()
{
    for (int n = 1; n <= 10; ++n)
        FieldClass::applyControlFont(*recordField(n));
    const PayPrefsForm stored = payPrefsForm(payroll::store().PayPrefs);
    for (int n = 1; n <= kPayPrefsFields; ++n)
        recordField(n)->setText(stored[static_cast<size_t>(n - 1)]);
}

void PayPrefs::rateLostFocus(QLineEdit* field)
{
    field->setText(rateFieldText(field->text()));
}

bool PayPrefs::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Switching to another window or opening a popup menu also takes the focus away, but the
        // user is still editing the field, so the text is left alone in those two cases. Tabbing
        // or clicking to another control formats a rate.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            for (int n = 1; n <= kPayPrefsFields; ++n)
                if (watched == recordField(n) && isRateField(n))
                    rateLostFocus(recordField(n));
    }
    // The event is passed on even after a rate was formatted, so the field still does its own
    // focus handling.
    return DialogBase::eventFilter(watched, event);
}

void PayPrefs::OKButton_Action()
{
    // A rate still being typed is formatted before it is stored.
    if (QWidget* focused = focusWidget())
        focused->clearFocus();
    // The texts are read only after clearFocus, whose focus-out event reaches eventFilter at once;
    // read earlier, the record could hold a rate as typed.
    const PayPrefsForm entered = form();
    LedgerData& books = payroll::books();
    PersonnelStore& store = payroll::store();
    // The account records and the tax entry are read at this moment, not when the dialog opened.
    // On a problem the dialog stays open with its texts and nothing is stored.
    const QString problem =
        payPrefsProblem(entered, books.PayExpAccts, books.PayAccruals, store.Taxes.value(6));
    if (!problem.isEmpty()) {
        payroll::showMessage(this, QStringLiteral("The payroll preferences are incomplete."),
                             problem);
        return;
    }
    editStoredRecord(books, &LedgerData::Personnel, [&entered](PersonnelStore& store) {
        store.PayPrefs = payPrefsRecord(entered);
    });

    // Reaching the entry window may create it, and this comes after the record is stored, so its
    // labels and rates are refreshed from accepted values.
    PayEntry& pay = PayEntry::instance();
    pay.payrollAcctLabels();
    // The overtime preference is a multiplier: an hourly rate of 12.00 and a preference of 1.5
    // show 18.00. An empty overtime rate stays empty, and hoursLeft then computes no overtime
    // earnings.
    if (!pay.otRate()->text().isEmpty())
        pay.otRate()->setText(
            formatMask(readAmount(pay.hrRate()->text()) * readAmount(OTrate()->text()), u"##0.00"));
    // Unlike the overtime rate, the commission rate is written even when the form showed none, and
    // salesLeft reads it as a percentage.
    pay.cmRate()->setText(formatMask(readAmount(CommissionRate()->text()), u"#0.0##"));
    close();
}

void PayPrefs::CancelButton_Action()
{
    close();
}

void PayPrefs::PushButton1_Action()
{
    Tables::instance().showWithoutWaiting(this);
}

void PayPrefs::PushButton2_Action()
{
    PayAccts::instance().showWithoutWaiting(this);
}

} // namespace vostan
