// The confirmation dialogs: each button records its own name in
// ButtonPressed and hides the window; the caller reads the answer and closes
// the dialog, which returns the class to its layout.
#include "DialogTestHelpers.h"

#include "dialogs/DeleteRecord.h"
#include "dialogs/InvMessage.h"
#include "dialogs/PayMessage.h"
#include "dialogs/SaveChanges.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

namespace vostan {
namespace {

using test::DialogResponder;
using test::flushClosedWindows;
using test::pressKey;

// One of the four dialogs, reached as callers reach it.
struct Question {
    const char* name;
    std::function<ConfirmFrame&()> instance;
    std::function<bool()> isOpen;
};

const Question kPay{"PayMessage", []() -> ConfirmFrame& { return PayMessage::instance(); },
                    PayMessage::isOpen};
const Question kInv{"InvMessage", []() -> ConfirmFrame& { return InvMessage::instance(); },
                    InvMessage::isOpen};
const Question kSave{"SaveChanges", []() -> ConfirmFrame& { return SaveChanges::instance(); },
                     SaveChanges::isOpen};
const Question kDelete{"DeleteRecord", []() -> ConfirmFrame& { return DeleteRecord::instance(); },
                       DeleteRecord::isOpen};

class ConfirmationDialogsTest : public ::testing::Test {
protected:
    void TearDown() override { test::closeAllWindows(); }

    static QPushButton* button(QWidget& dialog, const char* name)
    {
        auto* found = dialog.findChild<QPushButton*>(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
};

TEST_F(ConfirmationDialogsTest, EachButtonRecordsItsAnswerNotItsCaption)
{
    struct Case {
        Question question;
        const char* buttonName;
        const char* caption;
        const char* answer;
    };
    const Case cases[] = {
        {kPay, "OKButton", "OK", "OK"},
        {kPay, "CancelButton", "Cancel", "Cancel"},
        {kInv, "OKButton", "OK", "OK"},
        {kInv, "CancelButton", "Cancel", "Cancel"},
        {kSave, "DontSave", "Don't Save", "DontSave"},
        {kSave, "Cancel", "Cancel", "Cancel"},
        {kSave, "Save", "Save", "Save"},
        {kDelete, "Cancel", "Cancel", "Cancel"},
        {kDelete, "Delete", "Delete", "Delete"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.question.name) + " " + c.buttonName);
        ConfirmFrame& dialog = c.question.instance();
        EXPECT_EQ(dialog.ButtonPressed(), QString());
        QPushButton* pressed = button(dialog, c.buttonName);
        ASSERT_NE(pressed, nullptr);
        EXPECT_EQ(pressed->text(), QString::fromUtf8(c.caption));

        {
            // The responder fails the test if the press leaves the dialog up.
            DialogResponder responder{DialogResponder::act([pressed](QDialog& shown) {
                QTest::mouseClick(pressed, Qt::LeftButton);
                return shown.result();
            })};
            dialog.showModal();
        }
        EXPECT_EQ(dialog.ButtonPressed().toStdString(), c.answer);
        EXPECT_TRUE(c.question.isOpen()) << "a press hides the dialog, it does not close it";

        dialog.close();
        EXPECT_FALSE(c.question.isOpen());
        flushClosedWindows();
    }
}

// Mended fault: Return deleted the record; a delete question keeps it on
// Return as on Escape.
TEST_F(ConfirmationDialogsTest, ReturnAnswersWithTheDefaultButtonAndEscapeWithCancel)
{
    struct Case {
        Question question;
        Qt::Key key;
        const char* answer;
    };
    const Case cases[] = {
        {kPay, Qt::Key_Return, "OK"},        {kPay, Qt::Key_Escape, "Cancel"},
        {kInv, Qt::Key_Return, "OK"},        {kInv, Qt::Key_Escape, "Cancel"},
        {kSave, Qt::Key_Return, "Save"},     {kSave, Qt::Key_Escape, "Cancel"},
        {kDelete, Qt::Key_Return, "Cancel"}, {kDelete, Qt::Key_Escape, "Cancel"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.question.name) + " " + c.answer);
        ConfirmFrame& dialog = c.question.instance();
        DialogResponder responder{pressKey(c.key)};
        dialog.showModal();
        EXPECT_EQ(dialog.ButtonPressed().toStdString(), c.answer);
        dialog.close();
        flushClosedWindows();
    }
}

TEST_F(ConfirmationDialogsTest, ReturnOnAnotherButtonStillAnswersWithTheDefault)
{
    // Return typed while "Don't Save" has the focus answers "Save"; Space
    // presses the focused button itself.
    const auto keyOnDontSave = [](Qt::Key key) {
        return DialogResponder::act([key](QDialog& shown) {
            QTest::keyClick(shown.findChild<QPushButton*>("DontSave"), key);
            return shown.result();
        });
    };
    DialogResponder responder{keyOnDontSave(Qt::Key_Return), keyOnDontSave(Qt::Key_Space)};
    auto& question = SaveChanges::instance();
    question.showModal();
    EXPECT_EQ(question.ButtonPressed(), QStringLiteral("Save"));
    question.showModal();
    EXPECT_EQ(question.ButtonPressed(), QStringLiteral("DontSave"));
}

TEST_F(ConfirmationDialogsTest, AnswerStaysEmptyWhenClosedWithoutAPress)
{
    DialogResponder responder{DialogResponder::act([](QDialog& shown) {
        shown.close();
        return shown.result();
    })};
    auto& dialog = SaveChanges::instance();
    dialog.showModal();
    EXPECT_EQ(dialog.ButtonPressed(), QString());
    EXPECT_FALSE(SaveChanges::isOpen());
}

// A window closed during its modal run stays readable until the run is
// over, however the run processes events; it goes afterwards.  The quarterly
// report once read its dialog's answer after Escape had closed the dialog
// and the deletion had already run.
TEST_F(ConfirmationDialogsTest, AWindowClosedDuringItsRunLastsUntilTheRunIsOver)
{
    DialogResponder responder{DialogResponder::act([](QDialog& shown) {
        shown.close();
        // As a nested event loop or a progress window would.
        flushClosedWindows();
        return int(QDialog::Rejected);
    })};
    auto& dialog = SaveChanges::instance();
    const QPointer<SaveChanges> alive(&dialog);
    dialog.showModal();
    ASSERT_TRUE(alive);
    EXPECT_EQ(dialog.ButtonPressed(), QString());
    EXPECT_FALSE(SaveChanges::isOpen());
    flushClosedWindows();
    EXPECT_FALSE(alive);
}

TEST_F(ConfirmationDialogsTest, DefaultTextsOfSaveChangesAndDeleteRecord)
{
    auto& remove = DeleteRecord::instance();
    EXPECT_EQ(remove.StaticText1()->text(), QStringLiteral("Delete this record?"));
    EXPECT_EQ(remove.StaticText2()->text(),
              QStringLiteral("If you delete this record, it will be permanently lost."));

    auto& save = SaveChanges::instance();
    save.StaticText1()->setText(QStringLiteral("Save changes to \"Books.ldg\" before closing?"));
    EXPECT_EQ(save.StaticText2()->text(),
              QStringLiteral("Your changes will be lost if you don't save them."));

    EXPECT_EQ(PayMessage::instance().StaticText1()->text(), QString());
    EXPECT_EQ(InvMessage::instance().StaticText2()->text(), QString());
}

TEST_F(ConfirmationDialogsTest, PayMessageIsOnScreenFromItsCreationInvMessageIsNot)
{
    EXPECT_TRUE(PayMessage::instance().isVisible());
    EXPECT_FALSE(InvMessage::instance().isVisible());
    EXPECT_FALSE(SaveChanges::instance().isVisible());
    EXPECT_FALSE(DeleteRecord::instance().isVisible());

    // The caller's modal show still makes it modal.
    Qt::WindowModality modality = Qt::NonModal;
    DialogResponder responder{DialogResponder::act([&modality](QDialog& shown) {
        modality = shown.windowModality();
        QTest::keyClick(&shown, Qt::Key_Return);
        return shown.result();
    })};
    PayMessage::instance().showModal();
    EXPECT_EQ(modality, Qt::WindowModal);
    EXPECT_EQ(PayMessage::instance().ButtonPressed(), QStringLiteral("OK"));
}

TEST_F(ConfirmationDialogsTest, DiscardCaptionStoresTheButtonsNameAndLastsUntilClosed)
{
    DialogResponder responder{pressKey(Qt::Key_Return),
                              DialogResponder::pressButton(QStringLiteral("Discard"))};

    auto& pay = PayMessage::instance();
    pay.OKButton()->setText(QStringLiteral("Discard"));
    pay.StaticText1()->setText(QStringLiteral("Discard this entry?"));
    pay.showModal();
    EXPECT_EQ(pay.ButtonPressed(), QStringLiteral("OK"));

    // Hidden but not closed: the next question gets the dialog as it was left.
    auto& same = PayMessage::instance();
    EXPECT_EQ(&same, &pay);
    EXPECT_EQ(same.OKButton()->text(), QStringLiteral("Discard"));
    EXPECT_EQ(same.ButtonPressed(), QStringLiteral("OK"));
    same.close();
    flushClosedWindows();

    auto& fresh = PayMessage::instance();
    EXPECT_EQ(fresh.OKButton()->text(), QStringLiteral("OK"));
    EXPECT_EQ(fresh.ButtonPressed(), QString());
    EXPECT_EQ(fresh.StaticText1()->text(), QString());

    auto& remove = DeleteRecord::instance();
    remove.Delete()->setText(QStringLiteral("Discard"));
    remove.showModal();
    EXPECT_EQ(remove.ButtonPressed(), QStringLiteral("Delete"));
}

TEST_F(ConfirmationDialogsTest, WithCancelHiddenOnlyTheConfirmingAnswerRemains)
{
    auto& notice = InvMessage::instance();
    notice.CancelButton()->hide();
    notice.StaticText1()->setText(QStringLiteral("Please enter the table name for SQL export."));

    // Shown as a notice, its one button is the way out: Escape presses OK,
    // as it does in every message (it once left the notice up for good).
    DialogResponder responder{pressKey(Qt::Key_Escape)};
    notice.showModal();
    EXPECT_EQ(responder.last().buttons, QStringList{QStringLiteral("OK")});
    EXPECT_EQ(notice.ButtonPressed(), QStringLiteral("OK"));

    // Shown again for a two-button question, Cancel answers once more.
    notice.CancelButton()->show();
    responder.queue(pressKey(Qt::Key_Escape));
    notice.showModal();
    EXPECT_EQ(notice.ButtonPressed(), QStringLiteral("Cancel"));
}

TEST_F(ConfirmationDialogsTest, SaveChangesWithinAParentWindowIsASheetOnIt)
{
    QWidget ledger;
    ledger.show();
    Qt::WindowModality modality = Qt::NonModal;
    DialogResponder responder{DialogResponder::act([&modality](QDialog& shown) {
        modality = shown.windowModality();
        QTest::mouseClick(shown.findChild<QPushButton*>("DontSave"), Qt::LeftButton);
        return shown.result();
    })};
    auto& question = SaveChanges::instance();
    question.showModal(&ledger);
    EXPECT_EQ(question.parentWidget(), &ledger);
    EXPECT_EQ(modality, Qt::WindowModal);
    EXPECT_EQ(question.ButtonPressed(), QStringLiteral("DontSave"));
}

} // namespace
} // namespace vostan
