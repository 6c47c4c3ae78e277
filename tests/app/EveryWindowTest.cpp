// Every window and dialog of the program opens on a small ledger, shows a
// title and closes again: the walk the other every-window tests build on.
#include "support/EveryWindow.h"

using namespace vostan;

namespace {

class EveryWindowTest : public test::EveryWindowFixture {};

} // namespace

TEST_F(EveryWindowTest, EveryWindowOpensWithATitleAndCloses)
{
    QStringList names;
    QList<QPointer<QWidget>> windows;
    const QStringList openedNothing = forEveryWindow([&](const QString& name, QWidget* window) {
        names.append(name);
        windows.append(window);
        EXPECT_TRUE(window->isVisible()) << name.toStdString();
        EXPECT_FALSE(window->windowTitle().trimmed().isEmpty())
            << name.toStdString() << " has no title";
    });
    EXPECT_TRUE(openedNothing.isEmpty())
        << "opened no window: " << openedNothing.join(QStringLiteral(", ")).toStdString();
    for (int i = 0; i < windows.size(); ++i) {
        const bool open =
            windows[i] && windows[i] != LedgerWindow::current() && windows[i]->isVisible();
        EXPECT_FALSE(open) << names[i].toStdString() << " stayed open";
    }
    // The walk reaches the kinds of window there are, not just a few.
    for (const char* kind :
         {"[LedgerWindow]", "[Chart]", "[GenEntry]", "[ReportDialog]", "[Financials]",
          "[PriceList]", "[AboutWindow]", "[FindDialog]", "[QueryDialog]", "[message]"}) {
        EXPECT_TRUE(names.join(u'\n').contains(QLatin1String(kind)))
            << "no window " << kind << " in:\n"
            << names.join(u'\n').toStdString();
    }
    qInfo().noquote() << names.join(u'\n');
}
