#include "sales/AccountsWindow.h"

#include "accounts/ChartHost.h"
#include "app/App.h"
#include "books/ChartModel.h"
#include "books/ChartRows.h"
#include "core/Text.h"
#include "dialogs/InvMessage.h"
#include "sales/InvoiceAccounts.h"

#include <QEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace vostan {

ChartModel& AccountsWindow::chart()
{
    if (App* app = App::running())
        app->isChartOpen();
    return ChartHost::chart();
}

void AccountsWindow::addAccount(QLineEdit* field, QLabel* label)
{
    m_fields.append(field);
    m_labels.append(label);
    field->installEventFilter(this);
}

bool AccountsWindow::quietWhileBusy(int) const
{
    return true;
}

QList<ChartRow> AccountsWindow::chartRows() const
{
    return chart().rows() + m_accountsToAdd;
}

QString AccountsWindow::ask(const QString& headline, const QString& detail)
{
    // Every question starts from a fresh dialog, so an answer left in a
    // hidden one is never taken for this question's.
    if (InvMessage::isOpen())
        InvMessage::instance().close();
    InvMessage& question = InvMessage::instance();
    question.StaticText1()->setText(headline);
    question.StaticText2()->setText(detail);
    question.showModal(this);
    const QString answer = question.ButtonPressed();
    question.close();
    return answer;
}

QString AccountsWindow::checkTheChart(const QString& typedAccount, const QString& title,
                                      const QString& account)
{
    const ChartCheck check = checkAccount(chartRows(), account, title);
    switch (check.match) {
    case ChartMatch::SameTitle:
        return account + kTab + title;
    case ChartMatch::NoNumber:
        return typedAccount + kTab + title;
    case ChartMatch::Missing:
        m_accountsToAdd.append(ChartRow{account, title, false, QString()});
        return typedAccount + kTab + title;
    case ChartMatch::OtherTitle:
        break;
    }
    const QString answer =
        ask(chartQuestionHeadline(), chartQuestionDetail(check.chartTitle, title));
    if (answer == u"OK")
        return account + kTab + check.chartTitle;
    if (answer == u"Cancel") {
        stopFlag = true;
        return typedAccount + kTab + title;
    }
    return QString();
}

void AccountsWindow::leaveFields()
{
    QWidget* focused = focusWidget();
    const qsizetype found = m_fields.indexOf(qobject_cast<QLineEdit*>(focused));
    const int runsBefore = m_focusLossRuns;
    if (focused)
        focused->clearFocus();
    // Outside an active window no focus event arrives: the check runs here.
    if (found >= 0 && m_focusLossRuns == runsBefore)
        lostFocus(static_cast<int>(found));
}

bool AccountsWindow::checkAccounts(int count)
{
    m_accountsToAdd.clear();
    for (int i = 0; i < count; ++i) {
        QLineEdit* edit = m_fields.at(i);
        QLabel* label = m_labels.at(i);
        const QString answer = checkTheChart(edit->text(), label->text(), edit->text());
        if (answer.isEmpty() || stopFlag)
            return false;
        edit->setText(field(answer, 1, kTab));
        label->setText(field(answer, 2, kTab));
    }
    return true;
}

void AccountsWindow::addMissingAccounts()
{
    chart();
    if (LedgerData* books = ChartHost::books())
        addAccounts(*books, m_accountsToAdd);
    m_accountsToAdd.clear();
}

void AccountsWindow::tellCancelled(const QString& message)
{
    if (InvMessage::isOpen())
        InvMessage::instance().close();
    InvMessage& notice = InvMessage::instance();
    notice.StaticText1()->setText(message);
    notice.StaticText2()->setText(QString());
    notice.CancelButton()->hide();
    notice.showModal(this);
    notice.close();
}

void AccountsWindow::gotFocus(int index)
{
    AnInvoiceAccount = m_fields.at(index)->text();
}

void AccountsWindow::lostFocus(int index)
{
    ++m_focusLossRuns;
    QLineEdit* edit = m_fields.at(index);
    QLabel* label = m_labels.at(index);
    const QString remembered = AnInvoiceAccount;
    const std::optional<QString> title = titleToOffer(chartRows(), edit->text(), label->text());
    // OK and Cancel pass the fields without a question.
    if ((editFlag && quietWhileBusy(index)) || !title)
        return;
    const QString answer = ask(fieldQuestionHeadline(), fieldQuestionDetail(*title, label->text()));
    if (answer == u"Cancel")
        edit->setText(remembered);
    else if (answer == u"OK")
        label->setText(*title);
}

bool AccountsWindow::eventFilter(QObject* watched, QEvent* event)
{
    const qsizetype index = m_fields.indexOf(qobject_cast<QLineEdit*>(watched));
    const bool focusEvent = event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut;
    // A window that loses or regains its activation (a question shown over
    // it) moves no focus between the fields.
    if (index >= 0 && focusEvent &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::ActiveWindowFocusReason &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
        if (event->type() == QEvent::FocusIn)
            gotFocus(static_cast<int>(index));
        else
            lostFocus(static_cast<int>(index));
    }
    return DialogBase::eventFilter(watched, event);
}

} // namespace vostan
