#include "sales/QtyEntry.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace vostan;

TEST(QtyEntry, ASmallUntitledPromptWithItsNamedControls)
{
    QtyEntry prompt;
    EXPECT_TRUE(prompt.windowTitle().isEmpty());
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
    EXPECT_FALSE(other.isVisible());
}
