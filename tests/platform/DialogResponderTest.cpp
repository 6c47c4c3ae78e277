/*
 * Drives dialogs without a user: a DialogResponder on the stack takes a list of scripted answers
 * and stands in as DialogSeam::instance(), so execDialog and the seam's message and file calls are
 * answered from that list in order. Each question is kept as a Request, which the tests read back
 * through last() and requests(). A wrong, missing or left-over answer has to surface as a
 * non-fatal gtest failure, so those tests build the responder inside EXPECT_NONFATAL_FAILURE,
 * whose braces also end its life.
 */
#include "support/DialogResponder.h"
#include "support/QtPrinters.h"

#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

using vostan::platform::DialogSeam;
using vostan::platform::execDialog;
using vostan::test::DialogResponder;

namespace {

// A confirmation dialog as the program builds them: each button records its
// name in buttonPressed and hides the window.
class Question : public QDialog {
public:
    explicit Question(const QString& headline, const QString& detail = {})
    {
        setObjectName(QStringLiteral("PayMessage"));
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(new QLabel(headline, this));
        layout->addWidget(new QLabel(detail, this));
        // Name and caption differ on purpose, so a test can tell which of the two found the
        // button. The order here is the order the recorded captions are expected in.
        for (const auto& [name, caption] :
             {std::pair{QStringLiteral("CancelButton"), QStringLiteral("Cancel")},
              std::pair{QStringLiteral("OKButton"), QStringLiteral("&OK")}}) {
            auto* button = new QPushButton(caption, this);
            button->setObjectName(name);
            layout->addWidget(button);
            // The name is copied into the lambda because the list it comes from is gone by the
            // time of a click. Hiding ends the dialog without setting a result code, so the tests
            // read buttonPressed to learn which button it was.
            connect(button, &QPushButton::clicked, this, [this, name] {
                buttonPressed = name;
                hide();
            });
        }
    }
    // Gives null for a name that no child carries; the callers use the result unchecked, so they
    // must pass a name set in the constructor.
    QPushButton* button(const char* name) { return findChild<QPushButton*>(QLatin1String(name)); }

    // Empty until a button is clicked, which is how the tests see that nothing was pressed.
    QString buttonPressed;
};

TEST(DialogResponderTest, PressesButtonsByNameOrCaptionAndRecordsTheQuestion)
{
    struct Case {
        QString press;
        QString stored;
    };
    // "OKButton" is an object name, while "OK" has to match the caption "&OK" with its mnemonic
    // mark left out; both must end in the same button.
    for (const Case& c :
         {Case{"OKButton", "OKButton"}, Case{"OK", "OKButton"}, Case{"Cancel", "CancelButton"}}) {
        SCOPED_TRACE(c.press.toStdString());
        DialogResponder responder{DialogResponder::pressButton(c.press)};
        Question question(QStringLiteral("Delete this entry?"),
                          QStringLiteral("This information will be permanently lost."));
        execDialog(question);
        EXPECT_EQ(question.buttonPressed, c.stored);
        EXPECT_FALSE(question.isVisible());
        const DialogResponder::Request asked = responder.last();
        EXPECT_EQ(asked.kind, DialogResponder::Kind::Dialog);
        EXPECT_EQ(asked.objectName, "PayMessage");
        EXPECT_EQ(asked.labels, QStringList({"Delete this entry?",
                                             "This information will be permanently lost."}));
        // Captions are recorded without the mnemonic mark: "&OK" is listed as "OK".
        EXPECT_EQ(asked.buttons, QStringList({"Cancel", "OK"}));
    }
}

TEST(DialogResponderTest, AnswersQtsOwnMessageBoxesByCaption)
{
    DialogResponder responder{DialogResponder::pressButton("Discard")};
    QMessageBox box(QMessageBox::NoIcon, "", "Discard this entry?",
                    QMessageBox::Cancel | QMessageBox::Discard);
    box.setInformativeText("This information will be permanently lost.");
    // A message box returns the standard button that was clicked, not Accepted or Rejected, so the
    // press has to go through the real button for this value to come out.
    EXPECT_EQ(execDialog(box), QMessageBox::Discard);
    EXPECT_EQ(box.clickedButton(), box.button(QMessageBox::Discard));
    const DialogResponder::Request asked = responder.last();
    // The box builds its labels itself, one for the icon among them, so the texts are looked for
    // in the list instead of comparing the whole of it.
    EXPECT_TRUE(asked.labels.contains("Discard this entry?")) << asked.labels.join('|');
    EXPECT_TRUE(asked.labels.contains("This information will be permanently lost."));
}

TEST(DialogResponderTest, ReturnsTheResultTheDialogEndedWith)
{
    // One responder serves three runs of the same dialog, each run using up the next answer. The
    // third runs the function on the open dialog: done(7) stores 7 before result() reads it.
    DialogResponder responder{DialogResponder::accept(), DialogResponder::reject(),
                              DialogResponder::act([](QDialog& d) {
                                  d.done(7);
                                  return d.result();
                              })};
    QDialog dialog;
    EXPECT_EQ(execDialog(dialog), QDialog::Accepted);
    EXPECT_EQ(execDialog(dialog), QDialog::Rejected);
    EXPECT_EQ(execDialog(dialog), 7);
    // Requests count runs, not dialogs, so one dialog run three times leaves three.
    EXPECT_EQ(responder.requests().size(), 3u);
}

TEST(DialogResponderTest, RefusesToPressAHiddenOrDisabledButton)
{
    for (const bool hide : {true, false}) {
        SCOPED_TRACE(hide ? "hidden" : "disabled");
        Question question(QStringLiteral("Payroll accounts setup was cancelled."));
        if (hide)
            question.button("CancelButton")->hide();
        else
            question.button("CancelButton")->setEnabled(false);
        // The macro wants exactly one failure with this text. The refused press must therefore not
        // be reported again as unused when the responder ends, and the rejection checked inside
        // must hold.
        EXPECT_NONFATAL_FAILURE(
            {
                DialogResponder responder{DialogResponder::pressButton("CancelButton")};
                EXPECT_EQ(execDialog(question), QDialog::Rejected);
            },
            "cannot be pressed");
        // The question lives outside the macro's block so that its state can still be checked
        // here: the click never reached the button, yet the dialog was closed.
        EXPECT_TRUE(question.buttonPressed.isEmpty());
        EXPECT_FALSE(question.isVisible());
    }
}

TEST(DialogResponderTest, AnUnansweredDialogFailsTheTestAndIsRejectedWithoutWaiting)
{
    Question question(QStringLiteral("Revert to last saved transactions?"));
    // With no answers at all, the failure must quote the dialog's own label, so that a reader of
    // the log learns which question was unexpected.
    EXPECT_NONFATAL_FAILURE(
        {
            DialogResponder responder;
            EXPECT_EQ(execDialog(question), QDialog::Rejected);
        },
        "Revert to last saved transactions?");
    EXPECT_FALSE(question.isVisible());
    EXPECT_TRUE(question.buttonPressed.isEmpty());
}

TEST(DialogResponderTest, AnAnswerOfTheWrongKindFailsTheTest)
{
    // A file answer meets a plain dialog. The failure names the answer that did not fit, and as
    // only one failure is allowed, that answer may not be reported a second time as left over.
    EXPECT_NONFATAL_FAILURE(
        {
            DialogResponder responder{DialogResponder::chooseFile("/tmp/a.ldg")};
            QDialog dialog;
            EXPECT_EQ(execDialog(dialog), QDialog::Rejected);
        },
        "choose \"/tmp/a.ldg\"");
    // The reverse case: an answer for a dialog meets a message, and the failure must name the
    // message's text.
    EXPECT_NONFATAL_FAILURE(
        {
            DialogResponder responder{DialogResponder::accept()};
            DialogSeam::instance().message(nullptr, "Please enter the correct password.", {});
        },
        "Please enter the correct password.");
}

TEST(DialogResponderTest, AnswersNeverAskedForFailTheTest)
{
    // Nothing is asked here, so the failure can only come as the responder goes out of scope at
    // the closing brace.
    EXPECT_NONFATAL_FAILURE({ DialogResponder responder{DialogResponder::pressButton("Save")}; },
                            "press \"Save\"");
}

TEST(DialogResponderTest, AnswersInOrderAcrossNestedDialogsAndButtonsThatKeepTheDialogOpen)
{
    // The first dialog's Help button opens a second dialog and leaves the
    // first open; the next answers go to the second, then back to the first.
    QDialog outer;
    outer.setObjectName("Outer");
    auto* help = new QPushButton("Help", &outer);
    help->setObjectName("HelpButton");
    // Neither Rejected (0) nor Accepted (1), so it would show if the inner dialog never ran.
    int innerResult = -1;
    // The inner dialog runs inside the click, while the responder is still busy pressing the outer
    // one's button, so its answering must be re-entrant.
    QObject::connect(help, &QPushButton::clicked, &outer, [&] {
        QDialog inner;
        inner.setObjectName("Inner");
        innerResult = execDialog(inner);
    });
    DialogResponder responder{DialogResponder::pressButton("Help"), DialogResponder::accept(),
                              DialogResponder::reject()};
    EXPECT_EQ(execDialog(outer), QDialog::Rejected);
    EXPECT_EQ(innerResult, QDialog::Accepted);
    // Three answers but two requests: the outer dialog is recorded once, ahead of the inner one it
    // opened, and its two answers are joined in one text.
    ASSERT_EQ(responder.requests().size(), 2u);
    EXPECT_EQ(responder.requests()[0].objectName, "Outer");
    EXPECT_EQ(responder.requests()[0].answer, "press \"Help\", reject");
    EXPECT_EQ(responder.requests()[1].objectName, "Inner");
    EXPECT_EQ(responder.pendingAnswers(), 0u);
}

TEST(DialogResponderTest, DeletesADialogThatDeletesItselfOnClose)
{
    DialogResponder responder{DialogResponder::accept()};
    // Made with new because closing deletes it, which a dialog on the stack could not bear. The
    // QPointer turns null on deletion, so it can be tested afterwards without touching the dead
    // dialog.
    QPointer<QDialog> dialog = new QDialog;
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    EXPECT_EQ(execDialog(*dialog), QDialog::Accepted);
    EXPECT_TRUE(dialog.isNull());
}

TEST(DialogResponderTest, RecordsMessagesAndFileChoosers)
{
    DialogResponder responder{DialogResponder::acknowledge(),
                              DialogResponder::chooseFile("/home/me/Books.ldg"),
                              DialogResponder::cancelFileChooser()};
    auto& seam = DialogSeam::instance();
    seam.message(nullptr, "Please enter the correct password.", "Try again.");
    const QStringList filters{"Vostan Ledger (*.ldg *.sql)", "Text (*.txt)"};
    EXPECT_EQ(seam.openFileName(nullptr, "Open Ledger", "/home/me", filters), "/home/me/Books.ldg");
    // A cancelled chooser is reported to the caller as an empty name.
    EXPECT_EQ(seam.saveFileName(nullptr, "Save Ledger As", "/home/me/Untitled.ldg", filters),
              QString());

    const auto& asked = responder.requests();
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_EQ(asked[0].kind, DialogResponder::Kind::Message);
    EXPECT_EQ(asked[0].text, "Please enter the correct password.");
    EXPECT_EQ(asked[0].detail, "Try again.");
    EXPECT_EQ(asked[1].kind, DialogResponder::Kind::OpenFile);
    EXPECT_EQ(asked[1].windowTitle, "Open Ledger");
    EXPECT_EQ(asked[1].folder, "/home/me");
    EXPECT_EQ(asked[1].filters, filters);
    EXPECT_EQ(asked[2].kind, DialogResponder::Kind::SaveFile);
    // For saving, this field holds the whole proposed path, file name included, just as it was
    // passed in.
    EXPECT_EQ(asked[2].folder, "/home/me/Untitled.ldg");
}

TEST(DialogResponderTest, InstallsWhileItLivesAndRestoresThePreviousSeam)
{
    DialogSeam& real = DialogSeam::instance();
    {
        // Responders nest like a stack: each one puts back the seam it found, so they must end in
        // the reverse order of their making.
        DialogResponder outer;
        EXPECT_EQ(&DialogSeam::instance(), &outer);
        {
            DialogResponder inner;
            EXPECT_EQ(&DialogSeam::instance(), &inner);
        }
        EXPECT_EQ(&DialogSeam::instance(), &outer);
    }
    EXPECT_EQ(&DialogSeam::instance(), &real);
    // Shows that the seam found at the start was no responder left behind by an earlier test.
    EXPECT_EQ(dynamic_cast<DialogResponder*>(&real), nullptr);
}

} // namespace
