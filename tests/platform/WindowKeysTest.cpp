// The keys of a window with buttons: Escape presses the cancel button and
// Return the default one when the control with the focus leaves the key
// alone, in a plain window as in a dialog.
#include "platform/WindowKeys.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

using namespace vostan::platform;

namespace {

// Gives each test a fresh window with a line field, a text area and two buttons, whose clicks are
// counted so that a test can tell which button a key pressed.
class WindowKeysTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        field = new QLineEdit(&window);
        notes = new QPlainTextEdit(&window);
        notes->move(0, 40);
        enter = new QPushButton(QStringLiteral("Enter"), &window);
        enter->move(0, 120);
        cancel = new QPushButton(QStringLiteral("Cancel"), &window);
        cancel->move(100, 120);
        QObject::connect(enter, &QPushButton::clicked, [this] { ++entered; });
        QObject::connect(cancel, &QPushButton::clicked, [this] { ++cancelled; });
        routeWindowKeys(&window, enter, cancel);
        window.show();
    }

    // The window is the parent of the controls and deletes them; the pointers below own nothing.
    QWidget window{nullptr, Qt::Window};
    QLineEdit* field = nullptr;
    QPlainTextEdit* notes = nullptr;
    QPushButton* enter = nullptr;
    QPushButton* cancel = nullptr;
    int entered = 0;
    int cancelled = 0;
};

TEST_F(WindowKeysTest, KeysFromAFieldPressTheWindowsButtons)
{
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Return);
    // The keypad's Enter arrives with a modifier of its own, yet must count as a plain key: Return
    // makes entered 1, this makes it 2.
    QTest::keyClick(field, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(entered, 2);
    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_EQ(cancelled, 1);
}

TEST_F(WindowKeysTest, ATextAreaKeepsReturnAndAModifiedKeyPressesNothing)
{
    QTest::keyClick(notes, Qt::Key_Return);
    EXPECT_EQ(entered, 0);
    // The newline shows that the text area used the key itself.
    EXPECT_EQ(notes->toPlainText(), "\n");
    QTest::keyClick(field, Qt::Key_Escape, Qt::ShiftModifier);
    EXPECT_EQ(cancelled, 0);
}

TEST_F(WindowKeysTest, ADisabledOrHiddenButtonIsNotPressed)
{
    // One button is disabled but visible, the other hidden but enabled, so each condition is tried
    // alone.
    enter->setEnabled(false);
    cancel->hide();
    QTest::keyClick(field, Qt::Key_Return);
    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_EQ(entered, 0);
    EXPECT_EQ(cancelled, 0);
    // With no button to press, Escape must not close the window either.
    EXPECT_TRUE(window.isVisible());
}

TEST(WindowKeysClose, EscapeClosesAWindowWhoseWayOutIsItsCloseCommand)
{
    QWidget window(nullptr, Qt::Window);
    auto* field = new QLineEdit(&window);
    int closes = 0;
    // The window goes away through the close() in this callback, and the count shows that one
    // Escape runs it once. The window is on the stack, so it can still be asked whether it is
    // visible.
    escapeCloses(&window, [&] {
        ++closes;
        window.close();
    });
    window.show();
    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(window.isVisible());
}

} // namespace
