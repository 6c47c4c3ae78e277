// The real seam runs a true modal loop; these tests end it from a timer.
#include "core/FsPath.h"
#include "platform/DialogSeam.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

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

// Quotation marks in a typed name are part of the name, not the dialog's way
// of listing several names: the file is saved as typed, in the folder shown.
TEST(RealDialogSeamTest, SaveChooserTakesATypedNameWithQuotationMarksAsItStands)
{
    QTemporaryDir folder;
    const QString names[] = {QStringLiteral("it's \"copy\".ldg"), QStringLiteral("\"a\" \"b\".ldg"),
                             QStringLiteral("Plain.ldg")};
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        bool typed = false;
        // Until the chooser is on screen, with its name field filled in.
        QTimer timer;
        timer.setInterval(10);
        QObject::connect(&timer, &QTimer::timeout, qApp, [&] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                auto* dialog = qobject_cast<QFileDialog*>(widget);
                auto* edit = dialog ? dialog->findChild<QLineEdit*>("fileNameEdit") : nullptr;
                if (dialog && dialog->isVisible() && edit) {
                    typed = true;
                    timer.stop();
                    edit->setText(name);
                    static_cast<QDialog*>(dialog)->accept();
                    return;
                }
            }
        });
        timer.start();
        const QString chosen = DialogSeam::instance().saveFileName(
            nullptr, "Save", folder.filePath("untitled.ldg"), {"Ledger (*.ldg)"});
        ASSERT_TRUE(typed) << "no file chooser with a name field came up";
        EXPECT_EQ(chosen, folder.filePath(name));
    }
}

// The folder a chooser opens on, and each one it goes into, is told to the
// seam's listener (so that what a killed save left there can go).
TEST(RealDialogSeamTest, ChoosersTellTheFoldersTheyShow)
{
    QTemporaryDir folder;
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("inner")));
    const QString inner = QDir(folder.path()).filePath(QStringLiteral("inner"));
    QStringList heard;
    DialogSeam::setFolderListener([&heard](const QString& shown) { heard.append(shown); });
    for (const bool save : {false, true}) {
        SCOPED_TRACE(save ? "save" : "open");
        heard.clear();
        QTimer timer;
        timer.setInterval(10);
        QObject::connect(&timer, &QTimer::timeout, qApp, [&] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                auto* dialog = qobject_cast<QFileDialog*>(widget);
                if (dialog && dialog->isVisible()) {
                    // Going in as a user does: the folder's name typed and
                    // accepted, then cancelled there.
                    timer.stop();
                    dialog->findChild<QLineEdit*>("fileNameEdit")->setText("inner");
                    static_cast<QDialog*>(dialog)->accept();
                    dialog->reject();
                    return;
                }
            }
        });
        timer.start();
        if (save)
            DialogSeam::instance().saveFileName(
                nullptr, "Save", QDir(folder.path()).filePath("untitled.ldg"), {"Ledger (*.ldg)"});
        else
            DialogSeam::instance().openFileName(nullptr, "Open", folder.path(), {"Ledger (*.ldg)"});
        EXPECT_EQ(heard, (QStringList{folder.path(), inner}));
    }
    DialogSeam::setFolderListener(nullptr);
}

// Qt cannot show a folder whose name is not UTF-8 (a Latin-1 "é" is the
// byte 0xE9): a save chooser offered a file in one started in the folder
// above it, and a name accepted as offered was saved there.  Accepted as
// offered, the file is in the folder offered, by its bytes.
TEST(RealDialogSeamTest, SaveChooserOfferedAFolderNotInUtf8SavesInIt)
{
    QTemporaryDir root;
    const QByteArray folderBytes = QFile::encodeName(root.path()) + "/caf\xe9";
    ASSERT_EQ(::mkdir(folderBytes.constData(), 0700), 0);
    const QString suggested = vostan::fromFsBytes(folderBytes + "/Books.ldg");
    bool shown = false;
    QString typed;
    QTimer timer;
    timer.setInterval(10);
    QObject::connect(&timer, &QTimer::timeout, qApp, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QFileDialog*>(widget);
            auto* edit = dialog ? dialog->findChild<QLineEdit*>("fileNameEdit") : nullptr;
            if (dialog && dialog->isVisible() && edit) {
                shown = true;
                timer.stop();
                typed = edit->text();
                static_cast<QDialog*>(dialog)->accept();
                return;
            }
        }
    });
    timer.start();
    const QString chosen =
        DialogSeam::instance().saveFileName(nullptr, "Save", suggested, {"Ledger (*.ldg)"});
    ASSERT_TRUE(shown) << "no file chooser with a name field came up";
    EXPECT_EQ(typed, QStringLiteral("caf\u00e9/Books.ldg"));
    EXPECT_EQ(vostan::toFsBytes(chosen), folderBytes + "/Books.ldg");
    ::rmdir(folderBytes.constData());
}

} // namespace
