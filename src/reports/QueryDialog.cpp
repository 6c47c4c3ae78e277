#include "reports/QueryDialog.h"

#include "ledger/LedgerWindow.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace vostan {

QueryDialog::QueryDialog(QWidget* parent) : DialogBase(parent)
{
    setObjectName(QStringLiteral("QueryDialog"));
    setWindowTitle(QStringLiteral("Query"));
    setFixedSize(360, 150);
    auto* textLabel = new QLabel(QStringLiteral("Match:"), this);
    textLabel->setGeometry(20, 20, 80, 22);
    m_text = new QLineEdit(this);
    m_text->setGeometry(100, 20, 240, 22);
    textLabel->setBuddy(m_text);
    auto* fieldLabel = new QLabel(QStringLiteral("Field:"), this);
    fieldLabel->setGeometry(20, 56, 80, 22);
    m_field = new QComboBox(this);
    m_field->setGeometry(100, 56, 160, 22);
    m_field->addItems({QStringLiteral("Description"), QStringLiteral("Account"),
                       QStringLiteral("Journal"), QStringLiteral("JobMemo"),
                       QStringLiteral("Date")});
    fieldLabel->setBuddy(m_field);
    m_cancel = addButton(QStringLiteral("CancelButton"), QStringLiteral("Cancel"),
                         QRect(160, 110, 80, 24));
    m_query =
        addButton(QStringLiteral("QueryButton"), QStringLiteral("Query"), QRect(260, 110, 80, 24));
    setDefaultButton(m_query);
    setCancelButton(m_cancel);
    connect(m_query, &QPushButton::clicked, this, &QueryDialog::QueryButton_Action);
    connect(m_cancel, &QPushButton::clicked, this, &QueryDialog::CancelButton_Action);
}

void QueryDialog::QueryButton_Action()
{
    hide();
    if (LedgerWindow* window = LedgerWindow::current())
        window->extractReport(m_field->currentText(), m_text->text());
    close();
}

void QueryDialog::CancelButton_Action()
{
    close();
}

} // namespace vostan
