// The quantity prompt: its controls, and the text handed back as typed
// after OK or Return, none after Cancel or Escape.
#include "sales/QtyEntry.h"
#include "platform/DialogSeam.h"
#include "support/DialogResponder.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace vostan;

// Drives the quantity prompt in two ways: shown directly, with keys sent to it, and run through
// platform::execDialog() with a DialogResponder acting as the user. Direct runs check the
// controls, result() and the field, while the executed runs also check answer(), which is empty
// after a rejection. In those runs the responder has to be set up before execDialog(), because it
// acts while that call is in progress.
TEST(QtyEntry, ASmallPromptWithItsNamedControls)
{
    QtyEntry prompt;
    EXPECT_EQ(prompt.windowTitle(), "Enter Quantity");
    EXPECT_EQ(prompt.size(), QSize(250, 116));
    EXPECT_EQ(prompt.minimumSize(), prompt.maximumSize());

    ASSERT_EQ(prompt.findChild<QLineEdit*>(QStringLiteral("EditField1")), prompt.EditField1());
    ASSERT_EQ(prompt.findChild<QPushButton*>(QStringLiteral("PushButton1")), prompt.PushButton1());
    ASSERT_EQ(prompt.findChild<QPushButton*>(QStringLiteral("PushButton2")), prompt.PushButton2());
    EXPECT_EQ(prompt.PushButton1()->text(), "OK");
    EXPECT_EQ(prompt.PushButton2()->text(), "Cancel");
    EXPECT_TRUE(prompt.PushButton1()->isDefault());
    EXPECT_TRUE(prompt.EditField1()->text().isEmpty());

    const QList<QLabel*> labels = prompt.findChildren<QLabel*>();
    // Exactly one label is required, so first() below is certain to be the field's caption.
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels.first()->text(), "Enter Quantity:");
    EXPECT_EQ(labels.first()->buddy(), prompt.EditField1());
    EXPECT_EQ(prompt.EditField1()->accessibleName(), "Enter Quantity");
}

TEST(QtyEntry, OkKeepsTheTypedQuantityAndEscapeCancels)
{
    QtyEntry prompt;
    prompt.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&prompt));
    prompt.EditField1()->setFocus();
    QTest::keyClicks(prompt.EditField1(), "2.5");
    QTest::keyClick(prompt.EditField1(), Qt::Key_Return); // the default button
    EXPECT_EQ(prompt.result(), QDialog::Accepted);
    EXPECT_EQ(prompt.EditField1()->text(), "2.5");

    QtyEntry other;
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
    QTest::keyClick(other.EditField1(), Qt::Key_Escape);
    EXPECT_EQ(other.result(), QDialog::Rejected);
    // A new QDialog already has the result Rejected, so the check above would pass even if Escape
    // did nothing; being hidden is what proves the prompt closed.
    EXPECT_FALSE(other.isVisible());
}

using test::DialogResponder;

namespace {

// Types text into the prompt's field and leaves it with key.
DialogResponder::Answer typeAndPress(const QString& text, Qt::Key key)
{
    // The lambda runs later, inside execDialog(), so it captures text and key by value. The cast
    // to a reference throws if some other dialog turns up, and result() is read after the key has
    // already accepted or rejected the prompt.
    return DialogResponder::act([text, key](QDialog& dialog) {
        auto& prompt = dynamic_cast<QtyEntry&>(dialog);
        EXPECT_TRUE(prompt.EditField1()->text().isEmpty());
        QTest::keyClicks(prompt.EditField1(), text);
        QTest::keyClick(prompt.EditField1(), key);
        return dialog.result();
    });
}

} // namespace

TEST(QtyEntryTest, HandsBackTheTypedTextOnlyWhenAccepted)
{
    // Any text is accepted, not just numbers. An accepted empty field and a cancelled "3" both
    // give an empty answer, so only the dialog's result tells them apart.
    const struct {
        const char* typed;
        Qt::Key key;
        int result;
        const char* answer;
    } cases[] = {
        {"3", Qt::Key_Return, QDialog::Accepted, "3"},
        {"two words", Qt::Key_Enter, QDialog::Accepted, "two words"},
        {"", Qt::Key_Return, QDialog::Accepted, ""},
        {"3", Qt::Key_Escape, QDialog::Rejected, ""},
    };
    for (const auto& c : cases) {
        // A new responder and prompt for each case keep typed text from carrying over;
        // typeAndPress() checks that the field starts empty.
        DialogResponder responder{typeAndPress(c.typed, c.key)};
        QtyEntry prompt;
        EXPECT_EQ(platform::execDialog(prompt), c.result) << c.typed;
        EXPECT_EQ(prompt.answer(), c.answer) << c.typed;
        EXPECT_FALSE(prompt.isVisible());
    }
}

TEST(QtyEntryTest, CancelButtonDiscardsTheQuantity)
{
    DialogResponder responder{DialogResponder::act([](QDialog& dialog) {
        auto& prompt = dynamic_cast<QtyEntry&>(dialog);
        // The field is given a value first, so the empty answer() below shows that Cancel discards
        // it.
        prompt.EditField1()->setText("5");
        prompt.PushButton2()->click();
        return dialog.result();
    })};
    QtyEntry prompt;
    EXPECT_EQ(platform::execDialog(prompt), QDialog::Rejected);
    EXPECT_EQ(prompt.answer(), "");
    EXPECT_EQ(responder.last().labels.value(0), "Enter Quantity:");
    EXPECT_EQ(responder.last().windowTitle, "Enter Quantity");
}
