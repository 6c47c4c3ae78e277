#include "sales/QtyEntry.h"

#include "app/Pictures.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace vostan {

QtyEntry::QtyEntry(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("QtyEntry"));
    // A sheet without a title of its own.
    setWindowTitle(QString());
    setWindowModality(Qt::WindowModal);
    setFixedSize(kWidth, kHeight);

    m_canvas1 = new QLabel(this);
    m_canvas1->setObjectName(QStringLiteral("Canvas1"));
    m_canvas1->setPixmap(Pictures::LedgerPad());
    m_canvas1->setScaledContents(true);
    m_canvas1->setGeometry(20, 14, 46, 46);

    m_editField1 = new QLineEdit(this);
    m_editField1->setObjectName(QStringLiteral("EditField1"));
    m_editField1->setGeometry(190, 27, 40, 22);

    m_staticText1 = new QLabel(QStringLiteral("Enter Quantity:"), this);
    m_staticText1->setObjectName(QStringLiteral("StaticText1"));
    m_staticText1->setGeometry(78, 28, 100, 20);
    m_staticText1->setBuddy(m_editField1);
    m_editField1->setAccessibleName(QStringLiteral("Enter Quantity"));

    m_okButton = new QPushButton(QStringLiteral("OK"), this);
    m_okButton->setObjectName(QStringLiteral("PushButton1"));
    m_okButton->setGeometry(131, 72, 69, 20);
    m_okButton->setDefault(true);
    m_cancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancelButton->setObjectName(QStringLiteral("PushButton2"));
    m_cancelButton->setGeometry(50, 72, 69, 20);
    m_cancelButton->setAutoDefault(false);

    setTabOrder(m_editField1, m_okButton);
    setTabOrder(m_okButton, m_cancelButton);
    m_editField1->setFocus();

    connect(m_okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

QString QtyEntry::answer() const
{
    return result() == QDialog::Accepted ? m_editField1->text() : QString();
}

} // namespace vostan
