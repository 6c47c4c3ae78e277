// The quantity prompt: the text comes back as typed after OK or Return, and
// Cancel or Escape gives no quantity.
#include "sales/QtyEntry.h"
#include "platform/DialogSeam.h"
#include "support/DialogResponder.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace vostan;
using test::DialogResponder;

namespace {

// Types text into the prompt's field and leaves it with key.
DialogResponder::Answer typeAndPress(const QString& text, Qt::Key key)
{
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
        prompt.EditField1()->setText("5");
        prompt.PushButton2()->click();
        return dialog.result();
    })};
    QtyEntry prompt;
    EXPECT_EQ(platform::execDialog(prompt), QDialog::Rejected);
    EXPECT_EQ(prompt.answer(), "");
    EXPECT_EQ(responder.last().labels.value(1), "Enter Quantity:");
    EXPECT_EQ(responder.last().windowTitle, "");
}

TEST(QtyEntryTest, LaysOutTheFieldBesideItsCaption)
{
    QtyEntry prompt;
    EXPECT_EQ(prompt.size(), QSize(QtyEntry::kWidth, QtyEntry::kHeight));
    EXPECT_EQ(prompt.StaticText1()->buddy(), prompt.EditField1());
    EXPECT_EQ(prompt.PushButton1()->text(), "OK");
    EXPECT_TRUE(prompt.PushButton1()->isDefault());
    EXPECT_EQ(prompt.PushButton2()->text(), "Cancel");
    EXPECT_EQ(prompt.EditField1()->geometry(), QRect(190, 27, 40, 22));
}
