#include "sales/QtyEntry.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vostan {

QtyEntry::QtyEntry(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("QtyEntry"));
    setWindowTitle(QStringLiteral("Quantity"));
    setWindowModality(Qt::WindowModal);
    auto* label = new QLabel(QStringLiteral("Enter Quantity:"), this);
    m_editField1 = new QLineEdit(this);
    m_editField1->setObjectName(QStringLiteral("EditField1"));
    m_editField1->setAlignment(Qt::AlignRight);
    label->setBuddy(m_editField1);
    m_editField1->setAccessibleName(QStringLiteral("Enter Quantity"));
    m_cancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancelButton->setObjectName(QStringLiteral("CancelButton"));
    m_okButton = new QPushButton(QStringLiteral("OK"), this);
    m_okButton->setObjectName(QStringLiteral("OKButton"));
    m_okButton->setDefault(true);
    connect(m_okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    auto* fieldRow = new QHBoxLayout;
    fieldRow->addWidget(label);
    fieldRow->addWidget(m_editField1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cancelButton);
    buttons->addWidget(m_okButton);
    auto* column = new QVBoxLayout(this);
    column->addLayout(fieldRow);
    column->addLayout(buttons);
}

} // namespace vostan
