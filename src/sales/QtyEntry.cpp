/*
 * Builds a fixed-size modal dialog by hand, with its controls at set coordinates, and ends it
 * through QDialog's own accept and reject. The constructor wires OK and Cancel straight to those
 * slots, so a finished prompt leaves just the dialog result and the text still in the field.
 * answer() combines the two, so it has to be called while the dialog object still exists.
 */
#include "sales/QtyEntry.h"

#include "app/Pictures.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

namespace vostan {

namespace {

// The backdrop picture beside the prompt; it takes no focus.
class PadCanvas : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        // The pixmap is stretched over the whole widget, so the 46 by 46 geometry given in the
        // constructor sets the picture's size.
        QPainter painter(this);
        painter.drawPixmap(rect(), Pictures::LedgerPad());
    }
};

} // namespace

QtyEntry::QtyEntry(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("QtyEntry"));
    // The sheet shows no title bar of its own; the title names it in the
    // window list and to assistive technology, as its prompt does.
    setWindowTitle(QStringLiteral("Enter Quantity"));
    setAccessibleName(QStringLiteral("Enter Quantity"));
    setWindowModality(Qt::WindowModal);
    setFixedSize(kWidth, kHeight);

    m_canvas1 = new PadCanvas(this);
    m_canvas1->setObjectName(QStringLiteral("Canvas1"));
    m_canvas1->setFocusPolicy(Qt::NoFocus);
    m_canvas1->setGeometry(20, 14, 46, 46);

    m_editField1 = new QLineEdit(this);
    m_editField1->setObjectName(QStringLiteral("EditField1"));
    m_editField1->setAlignment(Qt::AlignRight);
    m_editField1->setGeometry(190, 27, 40, 22);

    m_staticText1 = new QLabel(QStringLiteral("Enter Quantity:"), this);
    m_staticText1->setObjectName(QStringLiteral("StaticText1"));
    m_staticText1->setGeometry(78, 28, 100, 20);
    m_staticText1->setBuddy(m_editField1);
    m_editField1->setAccessibleName(QStringLiteral("Enter Quantity"));

    m_pushButton1 = new QPushButton(QStringLiteral("OK"), this);
    m_pushButton1->setObjectName(QStringLiteral("PushButton1"));
    m_pushButton1->setGeometry(131, 72, 69, 20);
    m_pushButton1->setDefault(true);
    m_pushButton2 = new QPushButton(QStringLiteral("Cancel"), this);
    m_pushButton2->setObjectName(QStringLiteral("PushButton2"));
    m_pushButton2->setGeometry(50, 72, 69, 20);
    // Otherwise Cancel would become the default button while it has the focus, and Enter there
    // would reject; this way Enter still goes to OK.
    m_pushButton2->setAutoDefault(false);

    setTabOrder(m_editField1, m_pushButton1);
    setTabOrder(m_pushButton1, m_pushButton2);
    m_editField1->setFocus();

    connect(m_pushButton1, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_pushButton2, &QPushButton::clicked, this, &QDialog::reject);
}

QString QtyEntry::answer() const
{
    // result() starts out as Rejected, so a prompt that never ran gives an empty string too.
    return result() == QDialog::Accepted ? m_editField1->text() : QString();
}

} // namespace vostan
