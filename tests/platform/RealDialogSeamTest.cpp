// The real seam runs a true modal loop; these tests end it from a timer.
#include "platform/DialogSeam.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using vostan::platform::DialogSeam;

namespace {

TEST(RealDialogSeamTest, RunsASheetWindowModalToItsParent)
{
    QMainWindow window;
    window.show();
    struct Case {
        QWidget* parent;
        Qt::WindowModality expected;
    };
    for (const Case& c : {Case{&window, Qt::WindowModal}, Case{nullptr, Qt::ApplicationModal}}) {
        QDialog sheet(c.parent);
        sheet.setWindowModality(Qt::WindowModal);
        Qt::WindowModality seen = Qt::NonModal;
        bool visible = false;
        QTimer::singleShot(0, &sheet, [&] {
            seen = sheet.windowModality();
            visible = sheet.isVisible();
            sheet.done(5);
        });
        EXPECT_EQ(DialogSeam::instance().exec(sheet), 5);
        EXPECT_TRUE(visible);
        EXPECT_EQ(seen, c.expected);
    }
}

TEST(RealDialogSeamTest, MessageShowsTextAndDetailUntilAcknowledged)
{
    QString text;
    QString detail;
    QTimer::singleShot(0, qApp, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(widget);
            if (box && box->isVisible()) {
                text = box->text();
                detail = box->informativeText();
                box->button(QMessageBox::Ok)->click();
            }
        }
    });
    DialogSeam::instance().message(nullptr, "Nothing to report.",
                                   "There were no exact matches of the report criteria.");
    EXPECT_EQ(text, "Nothing to report.");
    EXPECT_EQ(detail, "There were no exact matches of the report criteria.");
}

TEST(RealDialogSeamTest, EscapeAcknowledgesAMessage)
{
    bool shown = false;
    QTimer::singleShot(0, qApp, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(widget);
            if (box && box->isVisible()) {
                shown = true;
                QTest::keyClick(box, Qt::Key_Escape);
            }
        }
    });
    DialogSeam::instance().message(nullptr, "Nothing to report.", QString());
    EXPECT_TRUE(shown);
}

} // namespace
