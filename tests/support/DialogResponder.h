#pragma once
// Answers the dialogs and file choosers that run through the dialog seam, in
// the order a test queued the answers, and records what each one asked.
// Installed while it lives; a dialog that finds no answer fails the test and
// is rejected, so that a test never waits in a modal loop.
#include "platform/DialogSeam.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <initializer_list>
#include <vector>

namespace vostan::test {

class DialogResponder final : public platform::DialogSeam {
public:
    enum class Kind { Dialog, Message, OpenFile, SaveFile };

    // One queued answer.  A dialog answer acts on the dialog (its widgets
    // exist and it is shown, offscreen) and returns the result code to give.
    struct Answer {
        Kind kind = Kind::Dialog;
        std::function<int(QDialog&)> act; // Kind::Dialog
        QString file;                     // the choosers; empty = cancelled
        QString description;              // for failure messages
        bool intoFolder = false;          // the choosers: file is a folder gone into
    };

    // What one dialog, message or chooser asked.
    struct Request {
        Kind kind = Kind::Dialog;
        QString objectName;  // the dialog's object name (its class for a dialog without one)
        QString className;   // the dialog's C++ class
        QString windowTitle; // dialogs; the caption for the choosers
        QStringList labels;  // the text of every QLabel of the dialog, in creation order
        QStringList buttons; // captions of the dialog's visible buttons
        QString text;        // message: main text
        QString detail;      // message: detail line
        QString folder;      // choosers: the folder or the suggested path
        QStringList filters; // choosers: name filters
        QString answer;      // the answer given, as described
    };

    DialogResponder();
    explicit DialogResponder(std::initializer_list<Answer> answers);
    ~DialogResponder() override;
    DialogResponder(const DialogResponder&) = delete;
    DialogResponder& operator=(const DialogResponder&) = delete;

    // Queues answers behind those already queued.
    void queue(Answer answer);
    void queue(std::initializer_list<Answer> answers);
    std::size_t pendingAnswers() const { return m_answers.size(); }

    const std::vector<Request>& requests() const { return m_requests; }
    // The last request; fails the test and returns an empty one when none.
    Request last() const;

    // Answers.  pressButton clicks the enabled, visible button whose object
    // name or caption (without its mnemonic "&") is nameOrCaption.  A button
    // that leaves the dialog open passes it on to the next queued answer.
    static Answer pressButton(const QString& nameOrCaption);
    static Answer accept();
    static Answer reject();
    static Answer act(std::function<int(QDialog&)> action, const QString& description = {});
    static Answer chooseFile(const QString& path);
    // The user goes into folder in the chooser, which stays open for the
    // next answer.
    static Answer goIntoFolder(const QString& folder);
    static Answer cancelFileChooser();
    static Answer acknowledge();
    // The user's way of leaving a question without its own buttons: Return
    // (its default button), or its close box when closeBox is set.
    static Answer returnKeyOrCloseBox(bool closeBox);

    int exec(QDialog& dialog) override;
    void message(QWidget* parent, const QString& text, const QString& detail) override;
    QString openFileName(QWidget* parent, const QString& caption, const QString& folder,
                         const QStringList& filters) override;
    QString saveFileName(QWidget* parent, const QString& caption, const QString& suggestedPath,
                         const QStringList& filters) override;

private:
    bool takeAnswer(Request& request, Kind expected, Answer& answer);
    QString chooser(Kind kind, const QString& caption, const QString& folder,
                    const QStringList& filters);

    std::deque<Answer> m_answers;
    std::vector<Request> m_requests;
    platform::DialogSeam* m_previous = nullptr;
};

QString describe(const DialogResponder::Request& request);

// What a modal run does before it waits: the result reset, the dialog laid
// out and shown (offscreen).  A dialog that deletes itself on close is kept
// until the run is over: the return says whether endModalRun deletes it.
bool beginModalRun(QDialog& dialog);
// The end of the run: the dialog, if still there, hidden (and deleted when
// it deletes itself on close).
void endModalRun(const QPointer<QDialog>& dialog, bool deleteOnClose);

} // namespace vostan::test
