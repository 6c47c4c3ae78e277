/*
 * Builds the starter-set window and turns the state of its controls into a starter chart for the
 * builder. The constructor lays the controls out in the state that belongs to Personal and then
 * connects them; from there a toggled radio button enables one half of the options, and two check
 * boxes are kept opposite to each other. OK reads all the controls at once, has starterChart build
 * the nine lists and hands them to the shared NewFile instance. The kind of books reaches that
 * instance earlier, as soon as it is chosen.
 */
#include "accounts/StarterSets.h"

#include "accounts/NewFile.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

namespace vostan {

StarterSets::StarterSets(QWidget* parent) : DialogBase(parent)
{
    setObjectName(QStringLiteral("StarterSets"));
    setWindowTitle(QStringLiteral("Starter Set"));
    resize(kWidth, kHeight);
    setMinimumSize(kWidth, kHeight);

    // Returns the control under its own type, so that one expression can create it, place it and
    // assign it to its member.
    auto place = [](auto* control, const char* name, const char* tip, int left, int top,
                    int width) {
        control->setObjectName(QLatin1String(name));
        control->setToolTip(QString::fromUtf8(tip));
        control->setGeometry(left, top, width, 20);
        return control;
    };
    auto check = [&](const char* name, const char* caption, const char* tip, int left, int top,
                     int width, bool checked, bool enabled) {
        auto* box = place(new QCheckBox(QLatin1String(caption), this), name, tip, left, top, width);
        box->setChecked(checked);
        box->setEnabled(enabled);
        return box;
    };

    m_personal = place(new QRadioButton(QStringLiteral("Personal"), this), "RadioButton1",
                       "Hilite if activity is not business related", 20, 14, 100);
    // The starting states here and below are set by hand to what setOptions gives for Personal:
    // capital detail enabled, the eight business boxes disabled. The check marks equal the
    // defaults of StarterOptions. A change in either place needs the same change here.
    m_personal->setChecked(true);
    m_capitalDetail =
        check("CapitalDetail", "Capital Drawing Categories",
              "Use  more than one capital drawing account.", 40, 41, 212, false, true);
    m_business = place(new QRadioButton(QStringLiteral("Business"), this), "RadioButton2",
                       "Hilite if main activity is business related.", 20, 79, 100);
    m_proprietorship = check("Proprietorship", "Proprietor",
                             "Select if single owner or partnership.", 40, 106, 100, true, false);
    m_corporation = check("Corporation", "Corporation", "Select if organized as corporation.", 152,
                          106, 100, false, false);
    m_invoices = check("Invoices", "Invoices", "Select for invoices or accounts receivable.", 40,
                       133, 100, false, false);
    m_purchasing = check("Purchasing", "Purchasing", "Select for purchasing or accounts payable.",
                         152, 133, 100, false, false);
    m_sales = check("Sales", "Sales", "Select for income from sales of goods.", 40, 160, 100, true,
                    false);
    m_services = check("Services", "Services", "Select for income from services performed.", 152,
                       160, 100, true, false);
    m_scheduleC = check("ScheduleC", "Schedule C", "Select for expenses listed on IRS 1040-C.", 40,
                        187, 100, false, false);
    m_payroll =
        check("Payroll", "Payroll", "Select for payroll accounting.", 152, 187, 100, false, false);
    // Makes the two radio buttons exclusive. As a child of the window, the group is deleted with
    // it.
    auto* group = new QButtonGroup(this);
    group->addButton(m_personal);
    group->addButton(m_business);

    m_cancelButton =
        addButton(QStringLiteral("PushButton1"), QStringLiteral("Cancel"), QRect(50, 225, 80, 22));
    m_okButton =
        addButton(QStringLiteral("PushButton2"), QStringLiteral("OK"), QRect(142, 225, 80, 22));
    setCancelButton(m_cancelButton);
    setDefaultButton(m_okButton);

    // Connected once the initial states are set, so that they raise nothing.
    // The handlers follow the state, however it changes.
    connect(m_personal, &QRadioButton::toggled, this, [this](bool on) {
        // A switch toggles both radio buttons, one off and one on. Acting only on the one turned
        // on runs setOptions once for each switch.
        if (on)
            RadioButton1_Action();
    });
    connect(m_business, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            RadioButton2_Action();
    });
    connect(m_proprietorship, &QCheckBox::toggled, this, [this] { Proprietorship_Action(); });
    connect(m_corporation, &QCheckBox::toggled, this, [this] { Corporation_Action(); });
    connect(m_cancelButton, &QPushButton::clicked, this, [this] { PushButton1_Action(); });
    connect(m_okButton, &QPushButton::clicked, this, [this] { PushButton2_Action(); });

    // Each call links one pair, so the calls must follow the chain from first to last; a control
    // added in the middle needs a link on both sides.
    setTabOrder(m_personal, m_capitalDetail);
    setTabOrder(m_capitalDetail, m_business);
    setTabOrder(m_business, m_proprietorship);
    setTabOrder(m_proprietorship, m_corporation);
    setTabOrder(m_corporation, m_invoices);
    setTabOrder(m_invoices, m_purchasing);
    setTabOrder(m_purchasing, m_sales);
    setTabOrder(m_sales, m_services);
    setTabOrder(m_services, m_scheduleC);
    setTabOrder(m_scheduleC, m_payroll);
    setTabOrder(m_payroll, m_cancelButton);
    setTabOrder(m_cancelButton, m_okButton);
}

// Disabled boxes are read too, and they keep their check marks: sales can be true while Personal
// is chosen. That does no harm, as starterChartTitles passes over the options of the other kind of
// books.
StarterOptions StarterSets::options() const
{
    StarterOptions o;
    o.personal = m_personal->isChecked();
    o.capitalDetail = m_capitalDetail->isChecked();
    o.proprietor = m_proprietorship->isChecked();
    o.corporation = m_corporation->isChecked();
    o.invoices = m_invoices->isChecked();
    o.purchasing = m_purchasing->isChecked();
    o.sales = m_sales->isChecked();
    o.services = m_services->isChecked();
    o.scheduleC = m_scheduleC->isChecked();
    o.payroll = m_payroll->isChecked();
    return o;
}

// Boxes are disabled but not unchecked, so the choices made for one kind of books are still there
// after switching to the other and back.
void StarterSets::setOptions()
{
    m_capitalDetail->setEnabled(m_personal->isChecked());
    const bool business = m_business->isChecked();
    for (QCheckBox* box : {m_proprietorship, m_corporation, m_invoices, m_purchasing, m_sales,
                           m_services, m_scheduleC, m_payroll})
        box->setEnabled(business);
    // Written when the kind is chosen and not when OK is pressed, so it holds even if the lists
    // are never replaced.
    NewFile::instance().IsBusiness = business;
}

// Setting the other box raises its toggled signal, which runs Corporation_Action. Unchecking
// Proprietor checks Corporation, whose handler then unchecks Proprietor again; that is no change,
// so no further signal comes and the exchange ends.
void StarterSets::Proprietorship_Action()
{
    m_corporation->setChecked(!m_proprietorship->isChecked());
}

// The mirror of Proprietorship_Action. Both must set the opposite value, or the two handlers would
// keep toggling each other.
void StarterSets::Corporation_Action()
{
    m_proprietorship->setChecked(!m_corporation->isChecked());
}

void StarterSets::PushButton1_Action()
{
    close();
}

// The options are read at the moment of the click, and the lists are handed over before the window
// closes.
void StarterSets::PushButton2_Action()
{
    NewFile::instance().setClassLists(starterChart(options()));
    close();
}

} // namespace vostan
