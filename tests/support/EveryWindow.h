#pragma once
// Every window and dialog of the program, opened one after another on a
// small ledger, for the tests that must hold for all of them (text that
// fits, accessible names, keys).
//
// Use: derive the test's fixture from EveryWindowFixture and walk them:
//
//   class MyTest : public vostan::test::EveryWindowFixture {};
//   TEST_F(MyTest, SomethingHoldsEverywhere)
//   {
//       forEveryWindow([](const QString& name, QWidget* window) {
//           EXPECT_FALSE(window->windowTitle().isEmpty()) << name.toStdString();
//       });
//   }
//
// Each window is handed over shown (offscreen), laid out and filled as its
// route fills it; it is closed again after the callback returns.  A modal
// dialog is handed over from inside its modal run and then cancelled (or
// answered as its route says, so that a report dialog leads on to its
// report window).  Messages that go through the dialog seam are shown as the
// real seam shows them.  The name says how the window was reached:
// "Report > Trial Balance... [ReportDialog]".
//
// A new window joins by a route in EveryWindow.cpp.
#include "app/BookkeepingFixture.h"

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace vostan::test {

using WindowVisitor = std::function<void(const QString& name, QWidget* window)>;

class EveryWindowFixture : public BookkeepingFixture {
protected:
    void SetUp() override;

    // Opens every window and dialog in turn and hands each to visit.
    // Returns the routes that opened nothing (each route must open at least
    // one window); a test fails on them with their names.
    QStringList forEveryWindow(const WindowVisitor& visit);
    // Told the name of each route just before the route opens its window,
    // for a test that follows what happens along a route.
    std::function<void(const QString& route)> m_routeBegins;

    // The small ledger every route works on: a chart of a few accounts, a
    // deposit and a check, a general entry.  With VOSTAN_WIDE_LEDGER set, the
    // same ledger holds what a user's books hold at their widest: names
    // that run long, in scripts besides English, and amounts in the millions,
    // negative ones among them.
    void fillLedger();
    static bool wideLedger();
    // The small ledger's text, or the wide ledger's in its place.
    static QString text(const char* small, const char* wide);
    static QString employeeName();
    // An invoice, a purchase and a cash sheet posted into it.
    void postForms();

public:
    // One way to a window: its name, what opens it, and the answers its
    // modal dialogs get in turn (none left: cancelled), and the file a file
    // chooser gives.
    struct Route {
        QString name;
        std::function<void()> open;
        QList<std::function<int(QDialog&)>> answers;
        QString chosenFile = {}; // what the file choosers give; empty: cancelled
    };

protected:
    QList<Route> routes();
    // A route that chooses a menu item with the window front (the main
    // window when null) in front.
    Route menuRoute(const QString& name, const QString& item,
                    QList<std::function<int(QDialog&)>> answers = {},
                    std::function<QWidget*()> front = {});
    // A route that chooses a menu item, then clicks a button of the window
    // it opened.
    Route buttonRoute(const QString& name, const QString& item, std::function<QWidget*()> window,
                      const QString& button);
    Route withoutSalesAccounts(Route route);
    // A route that opens the posted entry whose row of that journal has
    // that reference, with Return in the journal's list.
    Route postedRoute(const QString& name, JournalKind kind, const QString& reference);
    // A bank statement file to import.
    QString qifFile();
};

} // namespace vostan::test
