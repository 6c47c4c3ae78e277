/*
 * Builds the two report options dialogs and keeps their controls in step with the user's choices.
 * The base constructor lays out and connects the shared controls; the derived constructors then
 * add to them or move them. Report starts disabled: the summary choice enables it at once, while
 * the detail choice refills the name pop-up and disables it until a row is picked. The names are
 * read at the moment of the detail choice, so accrualType, and ledger if one is wanted, must be
 * set before then. AccrualQuery also keeps a statement month in reportMonth and a year in the text
 * of its year label.
 */
#include "reports/AccrualQuery.h"

#include "app/Pictures.h"
#include "books/LedgerData.h"
#include "core/Numbers.h"
#include "ledger/OpenLedger.h"
#include "ledger/UpDownArrows.h"
#include "reports/Accruals.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <cmath>

namespace vostan {

// kindWords begins the text of both radio buttons. The size is fixed and the controls sit at
// absolute positions, so height and buttonTop have to leave room for whatever the derived dialog
// adds; both buttons share buttonTop.
AccrualDialogBase::AccrualDialogBase(const QString& kindWords, int height, int buttonTop,
                                     QWidget* parent)
    : DialogBase(parent)
{
    setModalKind(Qt::ApplicationModal);
    setFixedSize(345, height);

    m_canvas = new QLabel(this);
    m_canvas->setObjectName(QStringLiteral("Canvas1"));
    m_canvas->setGeometry(20, 14, 46, 46);
    m_canvas->setPixmap(Pictures::LedgerPad());
    m_canvas->setScaledContents(true);
    m_canvas->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_canvas->setAccessibleName(QStringLiteral("Ledger"));

    m_report =
        addButton(QStringLiteral("Report"), QStringLiteral("Report"), {178, buttonTop, 78, 20});
    setDefaultButton(m_report);
    m_report->setEnabled(false);
    m_cancel =
        addButton(QStringLiteral("Cancel"), QStringLiteral("Cancel"), {88, buttonTop, 78, 20});
    setCancelButton(m_cancel);

    m_summary = new QRadioButton(kindWords + QStringLiteral(" Summaries"), this);
    m_summary->setObjectName(QStringLiteral("RadioButton1"));
    m_summary->setGeometry(86, 122, 236, 20);

    m_detail = new QRadioButton(kindWords + QStringLiteral(" Detail for:"), this);
    m_detail->setObjectName(QStringLiteral("RadioButton2"));
    m_detail->setGeometry(86, 14, 236, 20);

    m_names = new QComboBox(this);
    m_names->setObjectName(QStringLiteral("PopupMenu2"));
    m_names->setGeometry(106, 42, 216, 20);
    QFont small = font();
    small.setPixelSize(12);
    m_names->setFont(small);
    // Row 0 is a placeholder that fillNames never removes, so the pop-up has a current row even
    // when there are no names.
    m_names->addItem(QStringLiteral("-"));
    m_names->setCurrentIndex(0);
    m_names->setEnabled(false);
    m_names->setAccessibleName(QStringLiteral("Name"));

    m_separator = new QFrame(this);
    m_separator->setObjectName(QStringLiteral("Separator1"));
    m_separator->setFrameShape(QFrame::HLine);
    m_separator->setGeometry(20, 106, 305, 4);

    auto* choices = new QButtonGroup(this);
    choices->addButton(m_summary);
    choices->addButton(m_detail);

    connect(m_report, &QPushButton::clicked, this, &AccrualDialogBase::Report_Action);
    connect(m_cancel, &QPushButton::clicked, this, &AccrualDialogBase::Cancel_Action);
    // The lambdas call virtual methods, so a choice made once the dialog is built reaches the
    // overrides in AccrualQuery.
    onChosen(m_summary, [this] { RadioButton1_Action(); });
    onChosen(m_detail, [this] { RadioButton2_Action(); });
    // Only the user's picks count as a change, not the rows the detail
    // choice puts there (the rebuild blocks the pop-up's signals); a pick of
    // the row already chosen counts too.
    connect(m_names, &QComboBox::currentIndexChanged, this, &AccrualDialogBase::PopupMenu2_Change);
    // Picking a different row emits both signals and runs the slot twice, which does no harm
    // because it only enables a button.
    connect(m_names, &QComboBox::activated, this, &AccrualDialogBase::PopupMenu2_Change);
}

void AccrualDialogBase::Report_Action()
{
    // Stored before hiding, so that whatever reacts to the dialog's disappearance already finds
    // the answer.
    ButtonPressed = QStringLiteral("Report");
    hide();
}

void AccrualDialogBase::Cancel_Action()
{
    ButtonPressed = QStringLiteral("Cancel");
    hide();
}

void AccrualDialogBase::RadioButton1_Action()
{
    // A summary needs no name, so Report is available at once. The pop-up is only disabled; its
    // rows stay until the next detail choice.
    m_names->setEnabled(false);
    m_report->setEnabled(true);
}

void AccrualDialogBase::RadioButton2_Action()
{
    m_names->setEnabled(true);
    fillNames();
    // Any earlier permission to report ends here: the refilled pop-up is back on "-", and
    // PopupMenu2_Change must run before Report is enabled again.
    m_report->setEnabled(false);
}

void AccrualDialogBase::PopupMenu2_Change()
{
    m_report->setEnabled(true);
}

void AccrualDialogBase::fillNames()
{
    const QSignalBlocker blocker(m_names);
    // Rows go from the end, so row 0 survives. If a removed row was the current one, the selection
    // moves down with the removals and ends on "-".
    while (m_names->count() > 1)
        m_names->removeItem(m_names->count() - 1);
    const LedgerData* data = ledger;
    if (!data)
        data = openBooks();
    // With neither a set ledger nor open books, the pop-up is left with "-" alone.
    if (!data)
        return;
    // The match is exact: any other text, an empty one included, lists the customers.
    const AccrualKind kind =
        accrualType == u"Payables" ? AccrualKind::Payables : AccrualKind::Receivables;
    m_names->addItems(accrualNames(*data, kind));
}

// ---------------------------------------------------------------------------

AccrualQuery::AccrualQuery(QWidget* parent)
    : AccrualDialogBase(QStringLiteral("Accounts Receivable"), 270, 230, parent)
{
    setObjectName(QStringLiteral("AccrualQuery"));

    m_asBilling = new QCheckBox(QStringLiteral("print as billing statement"), this);
    m_asBilling->setObjectName(QStringLiteral("asBilling"));
    m_asBilling->setGeometry(106, 74, 219, 20);
    // The extra controls all start disabled, as neither radio button is chosen yet; the action
    // methods enable those that fit the choice.
    m_asBilling->setEnabled(false);

    m_printStatements = new QCheckBox(QStringLiteral("print monthly statements"), this);
    m_printStatements->setObjectName(QStringLiteral("printStatements"));
    m_printStatements->setGeometry(106, 154, 216, 20);
    m_printStatements->setEnabled(false);

    m_monthLabel = new QLabel(QStringLiteral("Month:"), this);
    m_monthLabel->setObjectName(QStringLiteral("Label1"));
    m_monthLabel->setGeometry(106, 186, 43, 20);
    m_monthLabel->setEnabled(false);

    m_months = new QComboBox(this);
    m_months->setObjectName(QStringLiteral("selectMonth"));
    m_months->setGeometry(157, 186, 80, 20);
    m_months->addItems(
        {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"});
    // January is set before the change signal is connected, so selectMonth_Change does not run for
    // it; reportMonth starts at 1 to agree.
    m_months->setCurrentIndex(0);
    m_months->setEnabled(false);
    m_monthLabel->setBuddy(m_months);

    m_year = new QLabel(this);
    m_year->setObjectName(QStringLiteral("ReportYear"));
    m_year->setGeometry(249, 187, 36, 20);
    m_year->setEnabled(false);
    m_year->setAccessibleName(QStringLiteral("Year"));

    m_arrows = new UpDownArrows(this);
    m_arrows->setButtonNames(QStringLiteral("Next year"), QStringLiteral("Previous year"));
    m_arrows->setObjectName(QStringLiteral("UpDownArrows1"));
    m_arrows->setGeometry(289, 186, 13, 23);
    m_arrows->setEnabled(false);
    m_arrows->setAccessibleName(QStringLiteral("Change year"));

    connect(m_printStatements, &QCheckBox::toggled, this, &AccrualQuery::printStatements_Action);
    connect(m_months, &QComboBox::currentIndexChanged, this, &AccrualQuery::selectMonth_Change);
    connect(m_arrows, &UpDownArrows::Up, this, &AccrualQuery::UpDownArrows1_Up);
    connect(m_arrows, &UpDownArrows::Down, this, &AccrualQuery::UpDownArrows1_Down);

    // Each call places its second control directly after its first, so the calls have to follow
    // the chain from start to end.
    setTabOrder(m_report, m_cancel);
    setTabOrder(m_cancel, m_summary);
    setTabOrder(m_summary, m_detail);
    setTabOrder(m_detail, m_names);
    setTabOrder(m_names, m_asBilling);
    setTabOrder(m_asBilling, m_printStatements);
    setTabOrder(m_printStatements, m_months);
}

void AccrualQuery::Event_Open(qint64 selectedYear)
{
    // The label's text is the sole store of the year: stepYear reads it back from there, and the
    // arrows do nothing until it is filled.
    m_year->setText(QString::number(selectedYear));
}

void AccrualQuery::printStatements_Action()
{
    const bool on = m_printStatements->isChecked();
    m_monthLabel->setEnabled(on);
    m_months->setEnabled(on);
    m_year->setEnabled(on);
    m_arrows->setEnabled(on);
}

void AccrualQuery::RadioButton1_Action()
{
    // Disabling a check box leaves its mark in place, so isChecked alone does not tell which of
    // the two choices is in force.
    m_asBilling->setEnabled(false);
    m_printStatements->setEnabled(true);
    AccrualDialogBase::RadioButton1_Action();
}

void AccrualQuery::RadioButton2_Action()
{
    m_asBilling->setEnabled(true);
    m_printStatements->setEnabled(false);
    m_monthLabel->setEnabled(false);
    m_months->setEnabled(false);
    m_year->setEnabled(false);
    m_arrows->setEnabled(false);
    // The base part enables the pop-up, refills it and disables Report.
    AccrualDialogBase::RadioButton2_Action();
}

void AccrualQuery::selectMonth_Change()
{
    // These texts must match the items the constructor puts in the pop-up. The position gives the
    // number: "Mar" is found at i = 2 and sets reportMonth to 3. A text that is not in the list
    // leaves reportMonth unchanged.
    static const QStringList kMonths{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                     "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const QString text = m_months->currentText();
    for (qsizetype i = 0; i < kMonths.size(); ++i) {
        if (text.compare(kMonths[i], Qt::CaseInsensitive) == 0) {
            reportMonth = i + 1;
            return;
        }
    }
}

void AccrualQuery::UpDownArrows1_Down()
{
    stepYear(-1.0);
}

void AccrualQuery::UpDownArrows1_Up()
{
    stepYear(1.0);
}

void AccrualQuery::stepYear(double step)
{
    if (m_year->text().isEmpty())
        return;
    // The label is parsed, stepped and written back as a whole number: "2024" with a step of -1
    // becomes "2023". No range is enforced.
    m_year->setText(QString::number(static_cast<qint64>(plainValue(m_year->text()) + step)));
}

// ---------------------------------------------------------------------------

PayablesQuery::PayablesQuery(QWidget* parent)
    : AccrualDialogBase(QStringLiteral("Accounts Payable"), 184, 144, parent)
{
    setObjectName(QStringLiteral("PayablesQuery"));
    m_detail->setGeometry(86, 14, 210, 20);
    // The separator and the summary button both sit 22 pixels higher than the base places them
    // (106 to 84, 122 to 100), since this dialog has no check box under the name pop-up.
    m_separator->setGeometry(20, 84, 305, 4);
    m_summary->setGeometry(86, 100, 236, 20);
    setTabOrder(m_report, m_cancel);
    setTabOrder(m_cancel, m_summary);
    setTabOrder(m_summary, m_detail);
    setTabOrder(m_detail, m_names);
}

} // namespace vostan
