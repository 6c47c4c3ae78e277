// The server connection form: Connect does nothing, Cancel and Disconnect
// close it, Disconnect also hides the main window's server indicator, and
// every opening starts from empty fields.
#include "DialogTestHelpers.h"

#include "app/App.h"
#include "dialogs/ConnectTo.h"
#include "ledger/Canvas.h"
#include "ledger/LedgerWindow.h"
#include "support/StateRoutes.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>

namespace vostan {
namespace {

using test::DialogResponder;
using test::pressKey;

// A main window with the three bottom-bar controls the form touches.
class LedgerWindowStandIn : public QWidget {
public:
    LedgerWindowStandIn()
    {
        setObjectName(QString::fromLatin1(ConnectTo::kLedgerWindowName));
        canvas10 = new QWidget(this);
        canvas10->setObjectName(QStringLiteral("Canvas10"));
        canvas11 = new QWidget(this);
        canvas11->setObjectName(QStringLiteral("Canvas11"));
        serverDatabase = new QLabel(QStringLiteral("Updating inventory records..."), this);
        serverDatabase->setObjectName(QStringLiteral("ServerDatabase"));
        // This has to come last. Showing a parent also shows the children it already has, while a
        // child added to a visible parent stays hidden until it is shown itself, and the tests'
        // isVisible() checks would then fail from the start.
        show();
    }
    QWidget* canvas10;
    QWidget* canvas11;
    QLabel* serverDatabase;
};

// Types the values as key events instead of setting the text, so anything in a field that filters
// input would take effect. Typing adds to what is already there, so the exact texts result only
// when the fields start out empty.
void fillEveryField(ConnectTo& form)
{
    QTest::keyClicks(form.HostName(), QStringLiteral("db.example.com"));
    QTest::keyClicks(form.HostPort(), QStringLiteral("not a port"));
    QTest::keyClicks(form.HostDB(), QStringLiteral("books"));
    QTest::keyClicks(form.HostUser(), QStringLiteral("clerk"));
    QTest::keyClicks(form.HostPassword(), QStringLiteral("s3cret"));
}

TEST(ConnectToTest, ConnectDoesNothingWithEmptyOrFilledFields)
{
    LedgerWindowStandIn ledger;
    // The controls start in mixed states so that a change in either direction shows: Canvas10 and
    // the label would reveal a Connect that hides things, and Canvas11 one that shows things.
    ledger.canvas11->hide();
    // Each answer leaves the form up and passes it on to the next one.
    DialogResponder responder{
        DialogResponder::act([](QDialog& dialog) {
            auto& form = static_cast<ConnectTo&>(dialog);
            EXPECT_FALSE(form.ConnectBtn()->isEnabled()) << "it shows that it cannot connect";
            EXPECT_TRUE(form.ConnectBtn()->isDefault());
            QTest::mouseClick(form.ConnectBtn(), Qt::LeftButton);
            // In a QDialog, Return in a line edit goes on to the default button. ConnectBtn is the
            // default but disabled, so this checks the keyboard's way to it as well as the
            // mouse's.
            QTest::keyClick(form.HostName(), Qt::Key_Return);
            return dialog.result();
        }),
        DialogResponder::act([](QDialog& dialog) {
            auto& form = static_cast<ConnectTo&>(dialog);
            fillEveryField(form);
            QTest::mouseClick(form.ConnectBtn(), Qt::LeftButton);
            QTest::keyClick(form.HostUser(), Qt::Key_Return);
            QTest::keyClick(form.HostPassword(), Qt::Key_Return);
            return dialog.result();
        }),
        DialogResponder::act([](QDialog& dialog) {
            auto& form = static_cast<ConnectTo&>(dialog);
            // These are the texts typed by the answer before, so the presses of Connect and Return
            // in between have neither cleared the fields nor replaced the form.
            EXPECT_EQ(form.HostName()->text(), QStringLiteral("db.example.com"));
            EXPECT_EQ(form.HostPort()->text(), QStringLiteral("not a port"));
            // The two earlier answers leave the form up, so this close is what lets showModal()
            // below return.
            form.close();
            return dialog.result();
        })};
    ConnectTo form(&ledger);
    form.showModal();
    EXPECT_EQ(responder.last().windowTitle, QStringLiteral("Connect To..."));
    EXPECT_TRUE(ledger.canvas10->isVisible());
    EXPECT_FALSE(ledger.canvas11->isVisible());
    EXPECT_TRUE(ledger.serverDatabase->isVisible());
}

TEST(ConnectToTest, CancelEscapeAndCloseButtonLeaveTheMainWindowAlone)
{
    // Each entry pairs a name for the failure trace with one way out of the form. The map runs
    // them in key order, but no entry depends on another because each pass builds its own objects.
    const std::map<std::string, std::function<void(ConnectTo&)>> ways = {
        {"Cancel", [](ConnectTo& f) { QTest::mouseClick(f.PushButton2(), Qt::LeftButton); }},
        {"Escape", [](ConnectTo& f) { QTest::keyClick(f.HostDB(), Qt::Key_Escape); }},
        {"close button", [](ConnectTo& f) { f.close(); }},
    };
    for (const auto& [name, leave] : ways) {
        SCOPED_TRACE(name);
        // A new main window, responder and form for each way keep a control hidden by one way from
        // being blamed on the next.
        LedgerWindowStandIn ledger;
        // The responder fails the test if the form stays up.
        DialogResponder responder{DialogResponder::act([&](QDialog& dialog) {
            leave(static_cast<ConnectTo&>(dialog));
            return dialog.result();
        })};
        ConnectTo form(&ledger);
        form.showModal();
        EXPECT_TRUE(ledger.canvas10->isVisible());
        EXPECT_TRUE(ledger.canvas11->isVisible());
        EXPECT_TRUE(ledger.serverDatabase->isVisible());
    }
}

TEST(ConnectToTest, DisconnectHidesTheIndicatorAndStatusButNotTheSecondCanvas)
{
    LedgerWindowStandIn ledger;
    // The two answers serve the two openings in turn. The first asks for the button as
    // "Disconnect", the second as "PushButton1".
    DialogResponder responder{DialogResponder::pressButton(QStringLiteral("Disconnect")),
                              DialogResponder::pressButton(QStringLiteral("PushButton1"))};
    {
        // The inner block destroys the first form before anything is checked, so the controls have
        // to stay hidden after the form is gone.
        ConnectTo form(&ledger);
        form.showModal();
    }
    EXPECT_FALSE(ledger.canvas10->isVisible());
    EXPECT_FALSE(ledger.serverDatabase->isVisible());
    EXPECT_TRUE(ledger.canvas11->isVisible());

    // Already hidden: nothing changes and nothing fails.
    ConnectTo again(&ledger);
    // The second Disconnect meets controls that are already hidden. They must stay hidden and not
    // be toggled back into view.
    again.showModal();
    EXPECT_FALSE(ledger.canvas10->isVisible());
    EXPECT_FALSE(ledger.serverDatabase->isVisible());
    EXPECT_TRUE(ledger.canvas11->isVisible());
}

TEST(ConnectToTest, EveryOpeningStartsFromEmptyFieldsAndADisabledPopup)
{
    LedgerWindowStandIn ledger;
    // Changes everything the loop below checks for a starting value, except Label6, and leaves
    // with Escape. Setting the popup's index from code takes effect whether or not the popup is
    // enabled.
    const auto fillAndLeave = [](QDialog& dialog) {
        auto& form = static_cast<ConnectTo&>(dialog);
        fillEveryField(form);
        QTest::mouseClick(form.CheckBox1(), Qt::LeftButton);
        form.PopupMenu1()->setCurrentIndex(2);
        QTest::keyClick(&form, Qt::Key_Escape);
        return dialog.result();
    };
    DialogResponder responder{DialogResponder::act(fillAndLeave),
                              DialogResponder::act(fillAndLeave)};
    // The checks stand before showModal(), so pass 0 sees a form nobody has touched and pass 1
    // sees one built after fillAndLeave ran. Anything kept between forms would fail only in pass
    // 1, which the trace names.
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        ConnectTo form(&ledger);
        for (QLineEdit* edit : {form.HostName(), form.HostPort(), form.HostDB(), form.HostUser(),
                                form.HostPassword()})
            EXPECT_EQ(edit->text(), QString()) << edit->objectName().toStdString();
        EXPECT_FALSE(form.CheckBox1()->isChecked());
        EXPECT_FALSE(form.PopupMenu1()->isEnabled());
        EXPECT_EQ(form.PopupMenu1()->currentText(), QStringLiteral("Open"));
        EXPECT_EQ(form.Label6()->text(), QStringLiteral("Untitled"));
        form.showModal();
    }
}

TEST(ConnectToTest, AddOptionsEnablesThePopupAndUncheckingKeepsTheChoice)
{
    // The box acts whichever way it is ticked: a click, the keyboard, a
    // screen reader's toggle or code.
    for (const test::Route route : test::kEveryRoute) {
        const std::string how = test::routeName(route);
        // The form has no parent here and is shown without waiting, so this test needs neither a
        // main window nor a responder. A new form for each route starts again from an unticked
        // box.
        ConnectTo form;
        form.show();
        test::setState(*form.CheckBox1(), true, route);
        EXPECT_TRUE(form.PopupMenu1()->isEnabled()) << how;
        form.PopupMenu1()->setCurrentIndex(1);
        // Unticking disables the popup but must not reset it: entry 1, "Empty Tables", is still
        // the current one afterwards.
        test::setState(*form.CheckBox1(), false, route);
        EXPECT_FALSE(form.PopupMenu1()->isEnabled()) << how;
        EXPECT_EQ(form.PopupMenu1()->currentText(), QStringLiteral("Empty Tables")) << how;
    }
}

TEST(ConnectToTest, PasswordIsMaskedAndResizingMovesNothing)
{
    ConnectTo form;
    form.show();
    EXPECT_EQ(form.HostPassword()->echoMode(), QLineEdit::Password);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Connect To..."));
    EXPECT_EQ(form.size(), QSize(413, 290));
    // The minimum matters to the resizing below: 120 by 90 is above 64 by 64, so Qt applies that
    // size as asked and does not enlarge it.
    EXPECT_EQ(form.minimumSize(), QSize(64, 64));
    EXPECT_FALSE(form.Canvas1()->pixmap().isNull()) << "the ledger pad picture";

    std::map<QString, QRect> before;
    for (QWidget* child : form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        before[child->objectName()] = child->geometry();
    // Geometries are stored by object name, so two children sharing a name would fall into one
    // entry and the count would drop below 17. Stopping here keeps the comparison below from
    // matching a child with another one's place.
    ASSERT_EQ(before.size(), 17u);
    // The form grows well past its 413 by 290 and then shrinks below it, so a child tied to the
    // right or bottom edge would end up somewhere else.
    form.resize(900, 700);
    form.resize(120, 90);
    for (QWidget* child : form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        EXPECT_EQ(child->geometry(), before[child->objectName()])
            << child->objectName().toStdString();
}

TEST(ConnectToTest, DisconnectFromTheMainWindowHidesItsServerIndicator)
{
    // The App is created before the ledger window is asked for and is destroyed last, when the
    // test returns, after the window's pending deletion has been carried out.
    auto app = std::make_unique<App>();
    LedgerWindow& window = LedgerWindow::instance();
    window.show();
    window.Canvas10()->show();
    window.Canvas11()->show();
    window.ServerDatabase()->show();

    DialogResponder responder{DialogResponder::pressButton(QStringLiteral("Disconnect"))};
    // The click opens the form from the real main window and returns once the form has closed, so
    // the responder has to be in place before it.
    QTest::mouseClick(window.Canvas10(), Qt::LeftButton);
    EXPECT_EQ(responder.last().windowTitle, QStringLiteral("Connect To..."));
    EXPECT_FALSE(window.Canvas10()->isVisible());
    EXPECT_FALSE(window.ServerDatabase()->isVisible());
    EXPECT_TRUE(window.Canvas11()->isVisible());

    window.setContentsChanged(false);
    window.close();
    // Deferred deletions normally wait for an event loop, and none runs here. Sending them now
    // removes closed windows while the App still exists.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
} // namespace vostan
