/*
 * Builds the frame that entry forms share and guards its closing. The constructor lays out the
 * date row through addField, which derived forms can call for their own rows, and closeEvent asks
 * before a form marked as changed goes away.
 */
#include "entry/EntryForm.h"

#include "app/App.h"
#include "dialogs/InvMessage.h"
#include "platform/WindowKeys.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

namespace vostan {

EntryForm::EntryForm(const QString& title, QWidget* parent)
    : QWidget(parent, Qt::Window), m_form(new QFormLayout(this))
{
    // Escape closes the window, as its Close command does.
    platform::escapeCloses(this);
    // An accepted close deletes the form, so pointers to it end there.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(title);
    m_dateField = addField(QStringLiteral("DateField"), QStringLiteral("Date:"));
}

QLineEdit* EntryForm::addField(const QString& name, const QString& caption)
{
    auto* field = new QLineEdit(this);
    field->setObjectName(name);
    auto* label = new QLabel(caption, this);
    label->setBuddy(field);
    field->setAccessibleName(QString(caption).remove(u':'));
    m_form->addRow(label, field);
    return field;
}

void EntryForm::bringToFront()
{
    show();
    raise();
    activateWindow();
}

void EntryForm::closeEvent(QCloseEvent* event)
{
    if (m_contentsChanged) {
        InvMessage& question = InvMessage::instance();
        question.StaticText1()->setText(QStringLiteral("Do you wish to discard this entry?"));
        question.keepByDefault();
        question.showModal(this);
        // The answer is read before the box closes, and anything but OK keeps the entry.
        const bool discard = question.ButtonPressed() == QLatin1String("OK");
        question.close();
        if (!discard) {
            // A refused close also calls off a quit that is under way.
            if (App* app = App::running())
                app->opening().stopClosing = true;
            event->ignore();
            return;
        }
    }
    event->accept();
}

} // namespace vostan
