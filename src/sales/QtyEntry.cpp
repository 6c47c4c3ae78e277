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
    // A sheet of its own window carries no title; assistive technology
    // names it by its prompt.
    setAccessibleName(QStringLiteral("Enter Quantity"));
    setWindowModality(Qt::WindowModal);
    auto* label = new QLabel(QStringLiteral("Enter Quantity:"), this);
    m_editField1 = new QLineEdit(this);
    m_editField1->setObjectName(QStringLiteral("EditField1"));
    m_editField1->setAlignment(Qt::AlignRight);
    label->setBuddy(m_editField1);
    m_editField1->setAccessibleName(QStringLiteral("Enter Quantity"));
    m_pushButton2 = new QPushButton(QStringLiteral("Cancel"), this);
    m_pushButton2->setObjectName(QStringLiteral("PushButton2"));
    m_pushButton1 = new QPushButton(QStringLiteral("OK"), this);
    m_pushButton1->setObjectName(QStringLiteral("PushButton1"));
    m_pushButton1->setDefault(true);
    connect(m_pushButton1, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_pushButton2, &QPushButton::clicked, this, &QDialog::reject);

    auto* fieldRow = new QHBoxLayout;
    fieldRow->addWidget(label);
    fieldRow->addWidget(m_editField1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_pushButton2);
    buttons->addWidget(m_pushButton1);
    auto* column = new QVBoxLayout(this);
    column->addLayout(fieldRow);
    column->addLayout(buttons);
    setFixedSize(250, 116);
}

} // namespace vostan
