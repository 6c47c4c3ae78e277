/*
 * Builds a form with one line edit per caption and carries its contents as a single TAB-joined
 * record. A subclass supplies the captions and store(); setRecord() fills the edits, and OK
 * gathers them again through record(). The order of the captions is therefore the order of the
 * record's fields.
 */
#include "entry/AccountsWindow.h"

#include "core/Text.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace vostan {

AccountsWindow::AccountsWindow(const QString& name, const QString& title,
                               const QStringList& captions)
{
    setObjectName(name);
    setWindowTitle(title);
    auto* form = new QFormLayout(this);
    for (const QString& caption : captions) {
        auto* edit = new QLineEdit(this);
        // The edit joins m_fields only at the end of the pass, so the size plus one numbers the
        // names from Field1.
        edit->setObjectName(QStringLiteral("Field%1").arg(m_fields.size() + 1));
        auto* label = new QLabel(caption, this);
        label->setBuddy(edit);
        edit->setAccessibleName(QString(caption).remove(u':'));
        form->addRow(label, edit);
        m_fields.append(edit);
    }
    // Thirty units per caption plus a margin: three captions put the buttons at 110.
    const int bottom = 30 * static_cast<int>(captions.size()) + 20;
    m_cancelButton = addButton(QStringLiteral("CancelButton"), QStringLiteral("Cancel"),
                               QRect(150, bottom, 78, 20));
    m_okButton =
        addButton(QStringLiteral("OKButton"), QStringLiteral("OK"), QRect(240, bottom, 78, 20));
    form->addRow(m_cancelButton, m_okButton);
    setDefaultButton(m_okButton);
    setCancelButton(m_cancelButton);
    connect(m_okButton, &QPushButton::clicked, this, &AccountsWindow::OKButton_Action);
    connect(m_cancelButton, &QPushButton::clicked, this, &QWidget::close);
}

QString AccountsWindow::record() const
{
    QStringList fields;
    for (const QLineEdit* edit : m_fields)
        fields.append(edit->text());
    return fields.join(kTab);
}

void AccountsWindow::setRecord(const QString& record)
{
    // Every edit is overwritten, so no text of an earlier record stays behind. Fields past the
    // last edit are not read and will be absent from record().
    for (int i = 0; i < m_fields.size(); ++i)
        m_fields.at(i)->setText(vostan::field(record, i + 1, kTab));
}

void AccountsWindow::OKButton_Action()
{
    store(record());
}

} // namespace vostan
