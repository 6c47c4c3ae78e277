/*
 * Edits the account numbers reserved for payroll and checks them against the chart of accounts.
 * Each slot has a number field and a title label at the same index, filled from the ledger's two
 * payroll records. Leaving a field may offer the chart's title for its number; OK runs that check
 * for the focused field, then checks every slot in order and stops at the first one refused. The
 * two records are written only after all slots pass.
 */
#include "payroll/PayAccts.h"

#include "app/Pictures.h"
#include "books/LedgerTransaction.h"
#include "core/Text.h"
#include "dialogs/DialogFonts.h"
#include "ledger/ControlClasses.h"
#include "payroll/PayrollLedger.h"
#include "platform/KeyboardFocus.h"
#include "sales/InvoiceAccounts.h"

#include <QFocusEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace vostan {

namespace {

constexpr int kWidth = 325;
constexpr int kHeight = 479;

// Where each slot's field stands (top; the label stands beside it); the
// five in the "Deductions" group come first in the keyboard order.
constexpr int kTops[kPayAccounts] = {75, 145, 170, 195, 220, 245, 310, 350, 375, 400, 100};

} // namespace

PayAccts::PayAccts()
{
    setObjectName(QStringLiteral("PayAccts"));
    setWindowTitle(QStringLiteral("Payroll Accounts"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    setModalKind(Qt::ApplicationModal);
    setFixedSize(kWidth, kHeight);

    auto* group = new GroupClass(QStringLiteral("Deductions"), this);
    group->setObjectName(QStringLiteral("GroupBox3"));
    group->setGeometry(26, 125, 265, 153);
    // One index ties together the slot's description, its position, its field and its label, so
    // the arrays must keep the same order. The numbers and captions set here are starting values
    // that Event_Open replaces at the end of the constructor.
    for (int i = 0; i < kPayAccounts; ++i) {
        const PayAcctSlot& slot = kPayAcctSlots[static_cast<size_t>(i)];
        auto* edit = new FieldClass(this);
        edit->setObjectName(QString::fromLatin1(slot.field));
        edit->setGeometry(33, kTops[i], 50, 22);
        edit->setText(QString::fromLatin1(slot.number));
        edit->setAccessibleName(QString::fromLatin1(slot.caption) + QStringLiteral(" account"));
        // Sends the field's focus changes through eventFilter, which finds the slot by looking for
        // the field in m_fields.
        edit->installEventFilter(this);
        // The title the chart gives the account: long ones end in an
        // ellipsis and show whole in the tip.
        auto* label = new ValueLabel(QString::fromLatin1(slot.caption), this);
        label->setObjectName(QString::fromLatin1(slot.label));
        label->setGeometry(90, kTops[i] + 1, 205, 20);
        m_fields[static_cast<size_t>(i)] = edit;
        m_labels[static_cast<size_t>(i)] = label;
    }
    // This account is plain text rather than a field, so the OK loop neither checks it nor passes
    // it to payAcctsRecord.
    m_eicAcct = new StaticClass(QStringLiteral("210"), this);
    m_eicAcct->setObjectName(QStringLiteral("EICAcct"));
    m_eicAcct->setGeometry(33, 286, 50, 20);
    m_eicLbl = new StaticClass(QStringLiteral("Advanced Earned Income Credit"), this);
    m_eicLbl->setObjectName(QStringLiteral("EICLbl"));
    m_eicLbl->setGeometry(90, 286, 205, 20);
    m_okButton = addButton(QStringLiteral("OKButton"), QStringLiteral("OK"), {212, 435, 78, 20});
    m_cancelButton =
        addButton(QStringLiteral("CancelButton"), QStringLiteral("Cancel"), {122, 435, 78, 20});
    setDefaultButton(m_okButton);
    setCancelButton(m_cancelButton);
    // A click on OK leaves the focus in its field: the field's check runs
    // when OK takes the focus away itself.
    m_okButton->setFocusPolicy(Qt::TabFocus);
    // Likewise a click on Cancel does not itself take the focus from a field, so it does not set
    // off that field's check.
    m_cancelButton->setFocusPolicy(Qt::TabFocus);
    auto* canvas = new QLabel(this);
    canvas->setObjectName(QStringLiteral("Canvas1"));
    canvas->setGeometry(26, 13, 46, 46);
    const QPixmap pad = Pictures::LedgerPad();
    if (!pad.isNull())
        canvas->setPixmap(pad.scaled(46, 46, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    for (const auto& [name, top] : {std::pair{"Separator1", 65}, std::pair{"Separator2", 337}}) {
        auto* line = new QFrame(this);
        line->setObjectName(QString::fromLatin1(name));
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Sunken);
        line->setGeometry(26, top, 265, 4);
    }
    m_staticText1 = new QLabel(QStringLiteral("These accounts will be reserved for payroll.  You "
                                              "may use these account numbers or change them to "
                                              "your own."),
                               this);
    m_staticText1->setObjectName(QStringLiteral("StaticText1"));
    m_staticText1->setWordWrap(true);
    m_staticText1->setGeometry(90, 13, 215, 48);

    // Keyboard order: the five deductions, payroll expense and wages
    // payable, OK and Cancel, then the three employer taxes and the pre-tax
    // deductions.
    const auto field = [this](int slot) -> QWidget* { return m_fields[static_cast<size_t>(slot)]; };
    platform::chainTabOrder({field(1), field(2), field(3), field(4), field(5), field(0), field(6),
                             m_okButton, m_cancelButton, field(7), field(8), field(9), field(10)});

    connect(m_okButton, &QPushButton::clicked, this, &PayAccts::OKButton_Action);
    connect(m_cancelButton, &QPushButton::clicked, this, &PayAccts::CancelButton_Action);
    // Runs last because it writes to the note, the fields and the labels created above.
    Event_Open();
}

void PayAccts::Event_Open()
{
    // Sizes of the layout are pixels: ten of them keep the note inside its
    // place.
    QFont note = controlFont(10);
    note.setPixelSize(10);
    m_staticText1->setFont(note);
    const LedgerData& books = payroll::books();
    const QString expense = books.PayExpAccts;
    const QString accruals = books.PayAccruals;
    const QList<ChartRow> chart = payroll::chartRows();
    const PayAcctsForm form = payAcctsForm(expense, accruals, chart);
    // Setting text does not move the focus, so filling the form raises no questions about the
    // chart.
    for (int i = 0; i < kPayAccounts; ++i) {
        m_fields[static_cast<size_t>(i)]->setText(form.accounts[static_cast<size_t>(i)]);
        m_labels[static_cast<size_t>(i)]->setText(form.titles[static_cast<size_t>(i)]);
    }
    m_eicAcct->setText(form.eicAcct);
}

QString PayAccts::getAccountTitle(const QString& number, const QString& fallback) const
{
    return accountTitle(payroll::chartRows(), number, fallback);
}

// Returns the number and the title to use, joined by a tab, or an empty string when the slot is
// refused. Cancelling the question returns a filled string but raises stopFlag, so the caller must
// test both. If number 215 stands in the chart under another title, OK returns 215 with the
// chart's title, Cancel raises the flag, and a different answer returns the empty string.
QString PayAccts::checkTheChart(const QString& number, const QString& title, const QString&)
{
    const ChartCheck check = checkAccount(payroll::chartRows(), number, title);
    switch (check.match) {
    case ChartMatch::SameTitle:
        return number + kTab + title;
    case ChartMatch::NoNumber:
        return QString();
    case ChartMatch::Missing:
        // The chart is part of the ledger: an account added to it is a
        // change to save, whatever becomes of the rest of the setup.
        payroll::appendChartRow(ChartRow{number, title, false, QString()});
        return number + kTab + title;
    case ChartMatch::OtherTitle:
        break;
    }
    const QString answer = payroll::ask(this, PayAcctMessage::InChart,
                                        PayAcctMessage::useChartTitle(check.chartTitle, title));
    if (answer == u"OK")
        return number + kTab + check.chartTitle;
    if (answer == u"Cancel") {
        stopFlag = true;
        return number + kTab + title;
    }
    return QString();
}

void PayAccts::OKButton_Action()
{
    // Cleared at the start and set again only after the commit, so a refused run leaves it false.
    acctsAreSet = false;
    ignoreTitles = true;
    QWidget* focused = focusWidget();
    const auto found = std::find(m_fields.begin(), m_fields.end(), focused);
    // clearFocus normally sends a focus-out event that runs lostFocus through the filter, but not
    // when the window is inactive. The counter tells which happened: from 3 to 4 means the check
    // has run, while a count still at 3 means it is called directly below. Either way it runs
    // once.
    const int runsBefore = m_focusLossRuns;
    if (focused)
        focused->clearFocus();
    if (found != m_fields.end() && m_focusLossRuns == runsBefore)
        lostFocus(static_cast<int>(found - m_fields.begin()));

    std::array<QString, kPayAccounts> accounts;
    for (int i = 0; i < kPayAccounts; ++i) {
        QLineEdit* edit = m_fields[static_cast<size_t>(i)];
        QLabel* label = m_labels[static_cast<size_t>(i)];
        // An empty field is refused before its check: the chart never
        // gains an account without a number.
        const QString result = edit->text().isEmpty()
                                   ? QString()
                                   : checkTheChart(edit->text(), label->text(), edit->text());
        // Stops at the first refused slot, with both flags reset for the next try. The payroll
        // records are untouched at this point, but slots already passed keep their rewritten text,
        // and accounts added to the chart for them are not taken back here.
        if (result.isEmpty() || stopFlag) {
            payroll::showMessage(this, PayAcctMessage::Cancelled,
                                 PayAcctMessage::enterNumber(label->text()));
            stopFlag = false;
            ignoreTitles = false;
            return;
        }
        // The parts count from 1: the number comes first, then the title, which may now be the
        // chart's instead of the one shown before.
        edit->setText(field(result, 1, kTab));
        label->setText(field(result, 2, kTab));
        accounts[static_cast<size_t>(i)] = edit->text();
    }
    const auto [expense, accruals] = payAcctsRecord(accounts);
    LedgerData& books = payroll::books();
    // Both records go into one transaction, so they are committed together.
    LedgerTransaction change(books);
    change.putRecord(&LedgerData::PayExpAccts, expense);
    change.putRecord(&LedgerData::PayAccruals, accruals);
    change.commit();
    acctsAreSet = true;
    stopFlag = false;
    ignoreTitles = false;
    close();
}

void PayAccts::CancelButton_Action()
{
    close();
}

// Remembers the number as it stood when the field was entered, so lostFocus can put it back. One
// variable serves all fields, since only one has the focus at a time.
void PayAccts::gotFocus(int slot)
{
    aPayrollAcct = m_fields[static_cast<size_t>(slot)]->text();
}

void PayAccts::lostFocus(int slot)
{
    // Counted before the early return, so OKButton_Action sees that the check ran even when there
    // was nothing to ask.
    ++m_focusLossRuns;
    // Copied before the question is put, because a field that gains the focus meanwhile would
    // overwrite the shared value.
    const QString remembered = aPayrollAcct;
    QLineEdit* edit = m_fields[static_cast<size_t>(slot)];
    QLabel* label = m_labels[static_cast<size_t>(slot)];
    const std::optional<QString> title =
        titleToOffer(payroll::chartRows(), edit->text(), label->text());
    if (!title)
        return;
    // If a field held 215 on entry and 400 was typed, Cancel brings back 215, and OK keeps 400 and
    // takes the chart's title. Other answers leave number and title as they are.
    const QString answer = payroll::ask(this, PayAcctMessage::InAccountChart,
                                        PayAcctMessage::wishToUse(*title, label->text()));
    if (answer == u"Cancel")
        edit->setText(remembered);
    else if (answer == u"OK")
        label->setText(*title);
}

bool PayAccts::eventFilter(QObject* watched, QEvent* event)
{
    const auto found = std::find(m_fields.begin(), m_fields.end(), watched);
    const bool focusEvent = event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut;
    if (found != m_fields.end() && focusEvent) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Switching windows or opening a pop-up is not leaving the field. Without this test, the
        // question box itself would take the focus and set off the check again.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            const int slot = static_cast<int>(found - m_fields.begin());
            if (event->type() == QEvent::FocusIn)
                gotFocus(slot);
            else
                lostFocus(slot);
        }
    }
    // The event is passed on in every case, so the field still does its own focus handling.
    return DialogBase::eventFilter(watched, event);
}

} // namespace vostan
