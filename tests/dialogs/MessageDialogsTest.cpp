// The one-button messages: their texts, their one button, the two ways of
// showing them, and the query window that the reports' notice closes.
#include "DialogTestHelpers.h"

#include "dialogs/DeleteRecord.h"
#include "dialogs/FindMessage.h"
#include "dialogs/FinishedMsg.h"
#include "dialogs/InvMessage.h"
#include "dialogs/PayMessage.h"
#include "dialogs/ReportError.h"
#include "dialogs/SaveChanges.h"
#include "platform/DialogSeam.h"

#include "ledger/ControlClasses.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace vostan {
namespace {

using test::DialogResponder;
using test::flushClosedWindows;

// Each message class hands out one shared window through instance(), and closing it ends that
// window, with the deletion itself left to flushClosedWindows(). That window and FieldClass's font
// source outlive a single test, so both are put back after each one.
class MessageDialogsTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // Also catches windows left open by a test that stopped early at a failed ASSERT.
        test::closeAllWindows();
        // An empty source takes away the font name a test has set, so the next test's messages
        // start from the application's font again.
        FieldClass::setFontSource({});
    }
};

TEST_F(MessageDialogsTest, FindMessageShowsOnlyTheTextOfItsOwnUse)
{
    DialogResponder responder{DialogResponder::pressButton(QStringLiteral("OK")),
                              DialogResponder::pressButton(QStringLiteral("OKButton"))};

    auto& first = FindMessage::instance();
    first.StaticText1()->setText(QStringLiteral("No matching transaction was found."));
    first.StaticText2()->setText(QStringLiteral("Try another description."));
    first.showModal();
    // The responder's record is read because the message itself is closed by now. It holds three
    // labels, the first without text, and an empty label keeps its place in the list, as the
    // second showing relies on.
    EXPECT_EQ(responder.last().labels,
              (QStringList{QString(), QStringLiteral("No matching transaction was found."),
                           QStringLiteral("Try another description.")}));
    EXPECT_FALSE(FindMessage::isOpen()) << "the OK button closes the message";
    // Carries out the pending deletion, after which the reference named first must not be used.
    // The next instance() call then has to supply a new message.
    flushClosedWindows();

    // A caller that sets only the headline shows an empty detail line.
    auto& second = FindMessage::instance();
    EXPECT_EQ(second.StaticText1()->text(), QString()) << "no text of the earlier message";
    second.StaticText1()->setText(QStringLiteral("Please enter an account number."));
    second.showModal();
    EXPECT_EQ(
        responder.last().labels,
        (QStringList{QString(), QStringLiteral("Please enter an account number."), QString()}));
    EXPECT_FALSE(FindMessage::isOpen());
}

// A message as a screen reader finds it: an alert, which it announces,
// named, its text its description.
void expectAnnounced(QWidget& message, const QString& text)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&message);
    // ASSERT leaves only this function, so after a failure here the caller still goes on to its
    // next message.
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->role(), QAccessible::AlertMessage);
    // The name only has to be more than blanks, since it differs from message to message, while
    // the description has to match to the letter.
    EXPECT_FALSE(face->text(QAccessible::Name).trimmed().isEmpty());
    EXPECT_EQ(face->text(QAccessible::Description), text);
}

// Checks how the description is put together: headline and detail are joined by one space, and an
// empty detail adds nothing, not even a trailing space. The message is never shown, so the role
// and the texts must be readable on a hidden window too.
template <class M> void expectMessageAnnounced(const char* name)
{
    SCOPED_TRACE(name);
    M& message = M::instance();
    message.StaticText1()->setText(QStringLiteral("The title is already used."));
    message.StaticText2()->setText(QStringLiteral("Choose another title."));
    expectAnnounced(message, QStringLiteral("The title is already used. Choose another title."));
    // The text is read as it stands when asked.
    message.StaticText2()->setText(QString());
    expectAnnounced(message, QStringLiteral("The title is already used."));
    // Ends the shared instance so that the texts set here do not stay behind in it.
    message.close();
    flushClosedWindows();
}

// Mended fault: the program's own messages read as plain dialogs, which a
// screen reader enters without a word; only the toolkit's message boxes
// were announced.
TEST_F(MessageDialogsTest, EveryMessageIsAnnouncedAsAnAlertWithItsText)
{
    expectMessageAnnounced<FindMessage>("FindMessage");
    expectMessageAnnounced<FinishedMsg>("FinishedMsg");
    expectMessageAnnounced<ReportError>("ReportError");
    expectMessageAnnounced<SaveChanges>("SaveChanges");
    expectMessageAnnounced<DeleteRecord>("DeleteRecord");
    expectMessageAnnounced<InvMessage>("InvMessage");
    expectMessageAnnounced<PayMessage>("PayMessage");

    // The toolkit's box goes through the same check as the program's own messages, so both must
    // join their two texts in the same way.
    std::unique_ptr<QMessageBox> box = platform::makeMessageBox(
        nullptr, QStringLiteral("The file could not be read."), QStringLiteral("It is empty."));
    expectAnnounced(*box, QStringLiteral("The file could not be read. It is empty."));
}

TEST_F(MessageDialogsTest, ReportErrorShowsItsFixedNoticeWithoutWaiting)
{
    // The responder is given no answers. It is here for its record, which must stay empty because
    // showWithoutWaiting() opens nothing that waits for a reply.
    DialogResponder responder;
    auto& notice = ReportError::instance();
    EXPECT_EQ(notice.StaticText1()->text(), QStringLiteral("Nothing to report."));
    EXPECT_EQ(
        notice.StaticText2()->text(),
        QStringLiteral("There were no exact matches of the report criteria in the transactions."));
    EXPECT_EQ(notice.Delete()->text(), QStringLiteral("OK"));
    // The button reads "OK", but its object name is "Delete". The case table of the Return and
    // Escape test finds it by that name.
    EXPECT_EQ(notice.Delete()->objectName(), QStringLiteral("Delete"));
    EXPECT_FALSE(notice.Canvas1()->pixmap().isNull()) << "the application icon";

    notice.showWithoutWaiting();
    EXPECT_TRUE(responder.requests().empty()) << "the caller does not wait for the notice";
    EXPECT_TRUE(notice.isVisible());
    EXPECT_FALSE(notice.isModal());

    QTest::mouseClick(notice.Delete(), Qt::LeftButton);
    EXPECT_FALSE(ReportError::isOpen());
}

TEST_F(MessageDialogsTest, ClosingReportErrorClosesAnOpenQueryWindow)
{
    // Both windows live on the stack and do not have Qt's delete-on-close attribute, so closing
    // one only hides it. It can still be examined afterwards and shown again.
    QWidget query;
    query.setObjectName(QString::fromLatin1(ReportError::kQueryWindowName));
    query.show();
    QWidget other;
    other.setObjectName(QStringLiteral("LedgerWindow"));
    other.show();

    auto& notice = ReportError::instance();
    notice.showWithoutWaiting();
    // The notice is closed from code here and by the Return key further down, so both ways out are
    // tried against the query window.
    notice.close();
    EXPECT_FALSE(query.isVisible());
    EXPECT_TRUE(other.isVisible());

    // With no query window open, closing the notice touches no other window.
    query.setObjectName(QStringLiteral("SomethingElse"));
    query.show();
    auto& again = ReportError::instance();
    again.showWithoutWaiting();
    QTest::keyClick(&again, Qt::Key_Return);
    EXPECT_FALSE(ReportError::isOpen());
    EXPECT_TRUE(query.isVisible());
    EXPECT_TRUE(other.isVisible());
}

// Lets one loop drive message classes whose instance() functions return different types. Instance
// is a function and not a stored reference because each close ends the window, and the next key
// needs a new one.
struct OneButtonCase {
    const char* name;
    std::function<MessageFrame&()> instance;
    std::function<bool()> isOpen;
    const char* buttonName;
};

// Mended fault: Escape left a one-button message on the screen.
TEST_F(MessageDialogsTest, ReturnAndEscapeBothPressTheOneButton)
{
    const OneButtonCase cases[] = {
        {"FindMessage", []() -> MessageFrame& { return FindMessage::instance(); },
         FindMessage::isOpen, "OKButton"},
        {"FinishedMsg", []() -> MessageFrame& { return FinishedMsg::instance(); },
         FinishedMsg::isOpen, "OKButton"},
        {"ReportError", []() -> MessageFrame& { return ReportError::instance(); },
         ReportError::isOpen, "Delete"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MessageFrame& dialog = c.instance();
        auto* button = dialog.findChild<QPushButton*>(c.buttonName);
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(button->isDefault());
        // Escape acts on the window already fetched as dialog, since it is still open. The flush
        // then deletes it, and Return gets a new one, so dialog and button must not be used once
        // this loop has begun.
        for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
            MessageFrame& shown = c.instance();
            shown.showWithoutWaiting();
            QTest::keyClick(&shown, key);
            EXPECT_FALSE(c.isOpen()) << (key == Qt::Key_Escape ? "Escape" : "Return");
            flushClosedWindows();
        }
    }
}

TEST_F(MessageDialogsTest, ModalShowingUsesEachWindowsKind)
{
    std::vector<Qt::WindowModality> modalities;
    // The modality is noted while the message is up, inside the answer, because the message has
    // been closed by the time showModal() returns.
    const auto noteAndConfirm = [&modalities](QDialog& dialog) {
        modalities.push_back(dialog.windowModality());
        QTest::keyClick(&dialog, Qt::Key_Return);
        return dialog.result();
    };
    DialogResponder responder{DialogResponder::act(noteAndConfirm),
                              DialogResponder::act(noteAndConfirm)};

    FinishedMsg::instance().showModal();
    FindMessage::instance().showModal();
    // The order counts: FinishedMsg is shown first and blocks only its own window's family, then
    // FindMessage blocks the whole application.
    EXPECT_EQ(modalities, (std::vector{Qt::WindowModal, Qt::ApplicationModal}))
        << "a sheet, then a movable modal window";
    EXPECT_EQ(responder.requests().at(0).objectName, QStringLiteral("FinishedMsg"));
    EXPECT_EQ(responder.requests().at(1).objectName, QStringLiteral("FindMessage"));

    // Within a given parent window the message is centred over that window.
    QWidget parent;
    parent.show();
    auto& message = FindMessage::instance();
    message.showWithoutWaiting(&parent);
    EXPECT_EQ(message.parentWidget(), &parent);
    // In Qt a widget given a parent without the window flag is drawn inside that parent. The
    // message must have the parent and still be a window of its own.
    EXPECT_TRUE(message.isWindow());
}

TEST_F(MessageDialogsTest, DetailLineShowsAtTenPixelsInTheControlFont)
{
    auto& plain = FinishedMsg::instance();
    EXPECT_EQ(plain.StaticText2()->font().pixelSize(), 10);
    EXPECT_EQ(plain.StaticText1()->font(), QApplication::font())
        << "the headline keeps the system font";
    EXPECT_EQ(plain.StaticText2()->font().family(), QApplication::font().family());
    plain.close();
    // The plain message has to be gone before the font source is set, so that the next instance()
    // builds a new one with that source in place.
    flushClosedWindows();

    FieldClass::setFontSource([] { return QStringLiteral("DejaVu Serif"); });
    auto& named = FinishedMsg::instance();
    // This reads the family the font asks for, not the one Qt finds for it, so the check does not
    // depend on DejaVu Serif being installed. If the list were empty, value(0) would give an empty
    // string and the comparison would simply fail.
    EXPECT_EQ(named.StaticText2()->font().families().value(0), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(named.StaticText2()->font().pixelSize(), 10);
}

} // namespace
} // namespace vostan
