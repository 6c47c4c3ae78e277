// The one window of a class reached by the class's name: made on the first
// reach and opened once, forgotten when it is destroyed or released (a
// released window lives on while the next reach makes a new one), and the
// open ones listed newest first; a dialog that closes ends its time as the
// one, one that is only hidden stays it.
#include "platform/OneInstance.h"
#include "dialogs/DialogBase.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <gtest/gtest.h>

using namespace vostan;

namespace {

class Sheet : public QWidget, public OneInstance<Sheet> {
public:
    static inline int s_openings = 0;

private:
    friend class OneInstance<Sheet>;
    static void openInstance(Sheet& sheet)
    {
        ++s_openings;
        // The opening finds the window it opens already the one.
        EXPECT_EQ(current(), &sheet);
    }
};

class Pad : public QWidget, public OneInstance<Pad> {
public:
    explicit Pad(QWidget* parent = nullptr) : QWidget(parent) {}
};

class Ask : public DialogBase, public OneInstance<Ask> {};

void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class OneInstanceTest : public ::testing::Test {
protected:
    void SetUp() override { Sheet::s_openings = 0; }
    void TearDown() override
    {
        delete Sheet::current();
        delete Pad::current();
        delete Ask::current();
        settle();
    }
};

TEST_F(OneInstanceTest, TheFirstReachMakesAndOpensTheWindowLaterReachesFindIt)
{
    EXPECT_EQ(Sheet::current(), nullptr);
    EXPECT_FALSE(Sheet::isOpen());
    EXPECT_EQ(Sheet::s_openings, 0) << "asking whether it is open makes none";

    Sheet& sheet = Sheet::instance();
    EXPECT_EQ(Sheet::current(), &sheet);
    EXPECT_TRUE(Sheet::isOpen());
    EXPECT_EQ(&Sheet::instance(), &sheet);
    EXPECT_EQ(Sheet::s_openings, 1);
    EXPECT_FALSE(sheet.isVisible()) << "a class without an opening of its own is left hidden";
}

TEST_F(OneInstanceTest, ADestroyedWindowIsForgottenAndTheNextReachStartsAgain)
{
    delete &Sheet::instance();
    EXPECT_EQ(Sheet::current(), nullptr);
    Sheet::instance();
    EXPECT_EQ(Sheet::s_openings, 2);
}

TEST_F(OneInstanceTest, AReleasedWindowLivesOnWhileTheNextReachMakesANewOne)
{
    QPointer<Sheet> first = &Sheet::instance();
    EXPECT_TRUE(platform::releaseInstance(first));
    EXPECT_EQ(Sheet::current(), nullptr);
    EXPECT_FALSE(first.isNull());
    EXPECT_FALSE(platform::releaseInstance(first)) << "released once, it is no longer the one";

    Sheet& second = Sheet::instance();
    EXPECT_NE(&second, first.data());
    // The old window going leaves the new one the one.
    delete first.data();
    EXPECT_EQ(Sheet::current(), &second);
    EXPECT_FALSE(platform::releaseInstance(nullptr));
}

TEST_F(OneInstanceTest, TheFirstReachHandsItsArgumentsToTheWindow)
{
    QWidget form;
    Pad& pad = Pad::instance(&form);
    EXPECT_EQ(pad.parentWidget(), &form);
    QWidget other;
    EXPECT_EQ(&Pad::instance(&other), &pad);
    EXPECT_EQ(pad.parentWidget(), &form) << "later reaches leave the window as it is";
}

TEST_F(OneInstanceTest, TheOpenWindowsAreListedNewestFirst)
{
    Sheet& sheet = Sheet::instance();
    Pad& pad = Pad::instance();
    EXPECT_EQ(platform::openInstances(), (QList<QWidget*>{&pad, &sheet}));

    platform::releaseInstance(&pad);
    EXPECT_EQ(platform::openInstances(), QList<QWidget*>{&sheet});
    delete &pad;
    delete &sheet;
    EXPECT_TRUE(platform::openInstances().isEmpty());
}

TEST_F(OneInstanceTest, ADialogThatClosesEndsOneThatIsHiddenStays)
{
    Ask& ask = Ask::instance();
    ask.show();
    ask.hide();
    EXPECT_EQ(Ask::current(), &ask) << "hidden, it keeps its values";

    QPointer<Ask> closed = &ask;
    ask.show();
    ASSERT_TRUE(ask.close());
    EXPECT_EQ(Ask::current(), nullptr);
    settle();
    EXPECT_TRUE(closed.isNull()) << "the closed dialog goes";
}

} // namespace
