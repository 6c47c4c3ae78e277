// Every window and dialog of the program, as a screen reader finds it: a
// named frame or dialog whose controls all have names and roles, whose
// figures read their text and whose buttons act.
#include "support/AccessibleTree.h"
#include "support/EveryWindow.h"

using namespace vostan;

namespace {

class AccessibleWindowsTest : public test::EveryWindowFixture {};

} // namespace

TEST_F(AccessibleWindowsTest, EveryWindowCanBeReadAndDriven)
{
    QStringList faults;
    const QStringList openedNothing = forEveryWindow([&](const QString& name, QWidget* window) {
        for (const QString& fault : test::accessibilityFaults(window))
            faults << name + QStringLiteral(" | ") + fault;
    });
    EXPECT_TRUE(openedNothing.isEmpty())
        << "opened no window: " << openedNothing.join(QStringLiteral(", ")).toStdString();
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}
