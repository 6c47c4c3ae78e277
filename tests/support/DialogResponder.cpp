/*
 * Plays the user for a program under test whenever it opens a dialog, a message or a file chooser.
 * While a DialogResponder lives it is installed as the platform's DialogSeam, and the one before
 * it is put back at the end. The test queues answers; exec(), message() and the two choosers each
 * record a request and draw from the front of the queue through takeAnswer(). The order and the
 * kind of the answers must therefore match what the program asks. A missing, mismatched or
 * left-over answer is a test failure, and an unanswered dialog is rejected so that the program can
 * go on.
 */
#include "support/DialogResponder.h"

#include <QAbstractButton>
#include <QDialog>
#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

namespace vostan::test {
namespace {

QString kindName(DialogResponder::Kind kind)
{
    switch (kind) {
    case DialogResponder::Kind::Dialog:
        return QStringLiteral("dialog");
    case DialogResponder::Kind::Message:
        return QStringLiteral("message");
    case DialogResponder::Kind::OpenFile:
        return QStringLiteral("open file chooser");
    case DialogResponder::Kind::SaveFile:
        return QStringLiteral("save file chooser");
    }
    return {};
}

// A button's caption as the user reads it: mnemonic markers removed.
QString plainCaption(const QString& text)
{
    QString plain;
    // A marker is skipped and the character after it taken as it is: "&Save" gives "Save" and "A
    // && B" gives "A & B". An ampersand at the very end has nothing to mark and stays.
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == u'&' && i + 1 < text.size())
            ++i;
        plain += text.at(i);
    }
    return plain;
}

// Object names are tried on all buttons before any caption, so a button named "Close" wins over
// another that only reads "Close". Hidden and disabled buttons are found too; the caller has to
// test for that. Null when nothing matches.
QAbstractButton* findButton(QDialog& dialog, const QString& nameOrCaption)
{
    const auto buttons = dialog.findChildren<QAbstractButton*>();
    for (QAbstractButton* button : buttons)
        if (button->objectName() == nameOrCaption)
            return button;
    for (QAbstractButton* button : buttons)
        if (plainCaption(button->text()) == nameOrCaption)
            return button;
    return nullptr;
}

QStringList visibleButtons(QDialog& dialog)
{
    QStringList captions;
    // isVisibleTo() asks whether the button shows whenever the dialog does, so one on a hidden
    // page is left out.
    for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
        if (button->isVisibleTo(&dialog) && !button->text().isEmpty())
            captions << plainCaption(button->text());
    return captions;
}

QStringList visibleLabels(QDialog& dialog)
{
    QStringList texts;
    for (QLabel* label : dialog.findChildren<QLabel*>())
        if (label->isVisibleTo(&dialog))
            texts << label->text();
    return texts;
}

} // namespace

// Puts the dialog into the state of a modal run and returns the delete-on-close setting it
// switched off, which the caller must pass to endModalRun(). Left on, the setting could delete the
// dialog at its closing, before its result is read.
bool beginModalRun(QDialog& dialog)
{
    const bool deleteOnClose = dialog.testAttribute(Qt::WA_DeleteOnClose);
    dialog.setAttribute(Qt::WA_DeleteOnClose, false);
    // Clears the result of an earlier run; 0 is also QDialog::Rejected.
    dialog.setResult(0);
    dialog.ensurePolished();
    if (dialog.layout())
        dialog.layout()->activate();
    // show() returns at once, where QDialog::exec() would wait in an event loop for a user who is
    // not there.
    dialog.show();
    return deleteOnClose;
}

void endModalRun(const QPointer<QDialog>& dialog, bool deleteOnClose)
{
    // The pointer is null if an answer already destroyed the dialog. Otherwise a dialog that was
    // to delete itself is deleted here at once, so the caller must not touch it afterwards.
    if (dialog) {
        dialog->hide();
        if (deleteOnClose)
            delete dialog.data();
    }
}

QString describe(const DialogResponder::Request& request)
{
    QString text = kindName(request.kind);
    if (!request.objectName.isEmpty())
        text += QStringLiteral(" %1").arg(request.objectName);
    if (!request.windowTitle.isEmpty())
        text += QStringLiteral(" \"%1\"").arg(request.windowTitle);
    // Both texts go into one arg() call, so a "%2" inside the message itself is not taken for a
    // placeholder. An empty detail still shows, as in: message: "Saved" / "".
    if (request.kind == DialogResponder::Kind::Message)
        text += QStringLiteral(": \"%1\" / \"%2\"").arg(request.text, request.detail);
    if (!request.labels.isEmpty())
        text +=
            QStringLiteral(" labels [\"%1\"]").arg(request.labels.join(QStringLiteral("\", \"")));
    if (!request.buttons.isEmpty())
        text += QStringLiteral(" buttons [%1]").arg(request.buttons.join(QStringLiteral(", ")));
    if (!request.filters.isEmpty() || !request.folder.isEmpty())
        text += QStringLiteral(" in \"%1\" filters [%2]")
                    .arg(request.folder, request.filters.join(QStringLiteral("; ")));
    return text;
}

// The seam in use is remembered before this one replaces it. Responders may be nested if they end
// in the reverse order of their making.
DialogResponder::DialogResponder() : m_previous(&platform::DialogSeam::instance())
{
    platform::DialogSeam::install(this);
}

DialogResponder::DialogResponder(std::initializer_list<Answer> answers) : DialogResponder()
{
    queue(answers);
}

DialogResponder::~DialogResponder()
{
    // The old seam is back before the check for left-over answers, which means the program skipped
    // a question the test counted on.
    platform::DialogSeam::install(m_previous);
    if (!m_answers.empty()) {
        QStringList unused;
        for (const Answer& answer : m_answers)
            unused << answer.description;
        ADD_FAILURE() << "Answers queued but never asked for: "
                      << unused.join(QStringLiteral(", ")).toStdString();
    }
}

void DialogResponder::queue(Answer answer)
{
    m_answers.push_back(std::move(answer));
}

void DialogResponder::queue(std::initializer_list<Answer> answers)
{
    for (const Answer& answer : answers)
        m_answers.push_back(answer);
}

// Returns a copy, or an empty request along with the failure, so the test can carry on. For nested
// dialogs this is the one opened last, not the one closed last.
DialogResponder::Request DialogResponder::last() const
{
    if (m_requests.empty()) {
        ADD_FAILURE() << "No dialog, message or file chooser was asked for";
        return {};
    }
    return m_requests.back();
}

DialogResponder::Answer DialogResponder::pressButton(const QString& nameOrCaption)
{
    // The action runs later, when the program opens its dialog, so the name is captured by copy.
    return act(
        [nameOrCaption](QDialog& dialog) {
            QAbstractButton* button = findButton(dialog, nameOrCaption);
            if (!button) {
                ADD_FAILURE() << "No button \"" << nameOrCaption.toStdString() << "\" in "
                              << dialog.objectName().toStdString() << "; buttons: "
                              << visibleButtons(dialog).join(QStringLiteral(", ")).toStdString();
                // The dialog has to close here; left open, it would draw the next answer, which is
                // meant for something else.
                dialog.reject();
                return int(QDialog::Rejected);
            }
            // click() does nothing on a disabled button but would work on a hidden one, which no
            // user could press. Both are reported instead.
            if (!button->isVisibleTo(&dialog) || !button->isEnabled()) {
                ADD_FAILURE() << "Button \"" << nameOrCaption.toStdString() << "\" of "
                              << dialog.objectName().toStdString()
                              << " cannot be pressed: it is hidden or disabled";
                dialog.reject();
                return int(QDialog::Rejected);
            }
            // The click may delete the dialog, so its result is read only if it is still there. A
            // button that leaves the dialog open makes exec() go on to the next answer.
            QPointer<QDialog> alive(&dialog);
            button->click();
            return alive ? alive->result() : int(QDialog::Rejected);
        },
        QStringLiteral("press \"%1\"").arg(nameOrCaption));
}

DialogResponder::Answer DialogResponder::accept()
{
    return act(
        [](QDialog& dialog) {
            // Goes past the buttons, so it works even where the dialog's own accepting button is
            // disabled.
            dialog.accept();
            return int(QDialog::Accepted);
        },
        QStringLiteral("accept"));
}

DialogResponder::Answer DialogResponder::returnKeyOrCloseBox(bool closeBox)
{
    return act(
        [closeBox](QDialog& question) {
            // Return goes to the dialog itself, where QDialog turns it into a click on the default
            // button. The result is read from the dialog, since either way the outcome is its own
            // decision.
            if (closeBox)
                question.close();
            else
                QTest::keyClick(&question, Qt::Key_Return);
            return question.result();
        },
        closeBox ? QStringLiteral("close box") : QStringLiteral("Return"));
}

DialogResponder::Answer DialogResponder::reject()
{
    return act(
        [](QDialog& dialog) {
            dialog.reject();
            return int(QDialog::Rejected);
        },
        QStringLiteral("reject"));
}

DialogResponder::Answer DialogResponder::act(std::function<int(QDialog&)> action,
                                             const QString& description)
{
    return Answer{Kind::Dialog,
                  std::move(action),
                  {},
                  description.isEmpty() ? QStringLiteral("act on the dialog") : description};
}

DialogResponder::Answer DialogResponder::chooseFile(const QString& path)
{
    // Serves the save chooser as well, since takeAnswer() treats the two kinds as one.
    return Answer{Kind::OpenFile, {}, path, QStringLiteral("choose \"%1\"").arg(path)};
}

DialogResponder::Answer DialogResponder::goIntoFolder(const QString& folder)
{
    Answer answer{Kind::OpenFile, {}, folder, QStringLiteral("go into \"%1\"").arg(folder)};
    // Such an answer does not end the chooser: another one must follow it in the queue, a file, a
    // further folder or a cancel.
    answer.intoFolder = true;
    return answer;
}

DialogResponder::Answer DialogResponder::cancelFileChooser()
{
    // The empty path is the cancel; chooser() hands it to the program as it is.
    return Answer{Kind::OpenFile, {}, {}, QStringLiteral("cancel the file chooser")};
}

DialogResponder::Answer DialogResponder::acknowledge()
{
    return Answer{Kind::Message, {}, {}, QStringLiteral("acknowledge the message")};
}

// Moves the next answer out of the queue and notes its description in the request. False means
// that a failure was reported and the answer must not be used.
bool DialogResponder::takeAnswer(Request& request, Kind expected, Answer& answer)
{
    if (m_answers.empty()) {
        ADD_FAILURE() << "No answer queued for " << describe(request).toStdString();
        return false;
    }
    answer = std::move(m_answers.front());
    // Removed before its kind is compared, so a mismatched answer is used up and the next request
    // meets the one after it.
    m_answers.pop_front();
    // Both choosers take the same answers.
    const auto family = [](Kind kind) { return kind == Kind::SaveFile ? Kind::OpenFile : kind; };
    if (family(answer.kind) != family(expected)) {
        ADD_FAILURE() << "The next answer is to " << answer.description.toStdString()
                      << ", but the program asked for " << describe(request).toStdString();
        return false;
    }
    // One request can take several answers; they are listed in order, separated by commas.
    request.answer +=
        (request.answer.isEmpty() ? QString() : QStringLiteral(", ")) + answer.description;
    return true;
}

int DialogResponder::exec(QDialog& dialog)
{
    // As a modal run does: result reset, the dialog shown (offscreen), and a
    // dialog that deletes itself on close deleted once the run is over.
    QPointer<QDialog> alive(&dialog);
    const bool deleteOnClose = beginModalRun(dialog);

    // An index, because an answer may open a second dialog, whose request is added to the list
    // while this run is still going on.
    const std::size_t index = m_requests.size();
    {
        Request request;
        request.kind = Kind::Dialog;
        request.className = QString::fromLatin1(dialog.metaObject()->className());
        request.objectName =
            dialog.objectName().isEmpty() ? request.className : dialog.objectName();
        request.windowTitle = dialog.windowTitle();
        request.labels = visibleLabels(dialog);
        request.buttons = visibleButtons(dialog);
        m_requests.push_back(request);
    }

    int result = QDialog::Rejected;
    // Each answer acts on the dialog, and as long as it stays visible the next one is drawn.
    // Filling a field and then pressing a button therefore takes two answers and yields one
    // request.
    while (alive && alive->isVisible()) {
        Request request = m_requests[index];
        Answer answer;
        const bool answered = takeAnswer(request, Kind::Dialog, answer);
        // Stored before the answer acts, so the request is complete even if the action opens
        // further dialogs.
        m_requests[index] = request;
        if (!answered) {
            alive->reject();
            result = QDialog::Rejected;
            break;
        }
        // A later answer overwrites the result, so the one that closes the dialog decides.
        result = answer.act(*alive);
    }
    endModalRun(alive, deleteOnClose);
    return result;
}

void DialogResponder::message(QWidget* /*parent*/, const QString& text, const QString& detail)
{
    Request request;
    request.kind = Kind::Message;
    request.text = text;
    request.detail = detail;
    Answer answer;
    takeAnswer(request, Kind::Message, answer);
    // Recorded even when no answer fitted, so last() can still show the text.
    m_requests.push_back(request);
}

QString DialogResponder::chooser(Kind kind, const QString& caption, const QString& folder,
                                 const QStringList& filters)
{
    Request request;
    request.kind = kind;
    request.windowTitle = caption;
    request.folder = folder;
    request.filters = filters;
    Answer answer;
    bool answered = takeAnswer(request, kind, answer);
    // Going into a folder reports it to the seam and draws again for the same request, as a user
    // browses before choosing.
    while (answered && answer.intoFolder) {
        platform::DialogSeam::folderShown(answer.file);
        answered = takeAnswer(request, kind, answer);
    }
    m_requests.push_back(request);
    // The program gets an empty path both for a cancel and for a missing or mismatched answer.
    return answered ? answer.file : QString();
}

QString DialogResponder::openFileName(QWidget* /*parent*/, const QString& caption,
                                      const QString& folder, const QStringList& filters)
{
    return chooser(Kind::OpenFile, caption, folder, filters);
}

QString DialogResponder::saveFileName(QWidget* /*parent*/, const QString& caption,
                                      const QString& suggestedPath, const QStringList& filters)
{
    // The suggested path is recorded in the request's folder field.
    return chooser(Kind::SaveFile, caption, suggestedPath, filters);
}

} // namespace vostan::test
