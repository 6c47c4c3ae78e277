// Every window of the program gone through with the keyboard alone: Tab
// reaches every button, field and list (or the control shows a key that
// presses it), Tab leaves every list and field it enters, and the focus
// moves through a window the way it reads, top to bottom and left to right,
// unless the window has an order of its own.
#include "support/EveryWindow.h"
#include "support/KeyboardTour.h"

#include <QHash>
#include <QPointer>

namespace vostan::test {
namespace {

class KeyboardWalk : public EveryWindowFixture {
protected:
    // A window's Tab tour, taken once per window: what Tab opens (a
    // message from a field it leaves) is left to the walk.
    template <class Check> void walk(Check check)
    {
        const QStringList openedNothing = forEveryWindow([&](const QString& name, QWidget* window) {
            if (m_inside)
                return;
            m_inside = true;
            const KeyboardTour tour = tourByTab(window);
            if (window)
                check(name, window, tour);
            m_inside = false;
        });
        EXPECT_TRUE(openedNothing.isEmpty()) << openedNothing.join(u", ").toStdString();
    }

    bool m_inside = false;
};

} // namespace

// Mended fault: the sales forms' Post, Print and item buttons took no focus
// and had no key, and Tab never left a report's list, so Export... and
// Print... were out of the keyboard's reach.
TEST_F(KeyboardWalk, EveryControlIsReachedByTabOrAKeyItShows)
{
    QStringList faults;
    walk([&](const QString& name, QWidget* window, const KeyboardTour& tour) {
        for (const QString& control : unreachedControls(window, tour))
            faults << name + QStringLiteral(": ") + control;
    });
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " controls the keyboard never reaches:\n"
                                  << faults.join(u'\n').toStdString();
}

// Mended fault: Tab moved between the cells of the main window's journal
// and of the entry windows' item lists and never left them.
TEST_F(KeyboardWalk, TabLeavesEveryControlItEnters)
{
    QStringList faults;
    walk([&](const QString& name, QWidget*, const KeyboardTour& tour) {
        for (const QString& fault : tour.faults)
            faults << name + QStringLiteral(": ") + fault;
    });
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

// Mended fault: Shift+Tab and Ctrl+Tab never left the main window's
// journal; only the arrows move within a list.
TEST_F(KeyboardWalk, ShiftTabAndCtrlTabLeaveEveryList)
{
    QStringList faults;
    walk([&](const QString& name, QWidget* window, const KeyboardTour& tour) {
        for (const QString& fault : keysThatStayInLists(window, tour))
            faults << name + QStringLiteral(": ") + fault;
    });
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

// Windows whose layout gives them a keyboard order of their own, kept as
// it is: the bank entry goes from the payee to the amounts and only then to
// the date, the sales forms from the item list to the header and the
// totals, a sheet's OK before its Cancel, and so on.
bool hasItsOwnOrder(const QString& name)
{
    static const QStringList windows{
        QStringLiteral("LedgerWindow"),
        QStringLiteral("EntryWindow"),
        QStringLiteral("Invoice"),
        QStringLiteral("Folio"),
        QStringLiteral("Purchase"),
        QStringLiteral("FolioEntry"),
        QStringLiteral("PurchEntry"),
        QStringLiteral("PaidOut"),
        QStringLiteral("PassWSet"),
        QStringLiteral("SalesTaxDialog"),
        QStringLiteral("ReportDialog"),
        QStringLiteral("MonthQuery"),
        QStringLiteral("CloseYearDialog"),
        QStringLiteral("InvAccts"),
        QStringLiteral("PurchAccts"),
        QStringLiteral("SalesTaxes"),
        QStringLiteral("PayPrefs"),
        QStringLiteral("Tables"),
        QStringLiteral("PayAccts"),
        QStringLiteral("EmpEntry"),
        QStringLiteral("PayEntry"),
        QStringLiteral("JobEntry"),
        QStringLiteral("Unpaids"),
        QStringLiteral("Colorz"),
        QStringLiteral("ConnectTo"),
        QStringLiteral("CheckTemplate"),
        QStringLiteral("PayCheck"),
        QStringLiteral("EntityWindow"),
        // The toolkit's own page setup dialog.
        QStringLiteral("QPageSetupDialog"),
    };
    return std::any_of(windows.begin(), windows.end(), [&](const QString& window) {
        return name.endsWith(QLatin1Char('[') + window + QLatin1Char(']'));
    });
}

TEST_F(KeyboardWalk, TabFollowsTheWayTheWindowReads)
{
    QStringList faults;
    walk([&](const QString& name, QWidget* window, const KeyboardTour& tour) {
        if (hasItsOwnOrder(name))
            return;
        for (const QString& fault : outOfReadingOrder(window, tour))
            faults << name + QStringLiteral(": ") + fault;
    });
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

// The orders those windows' layouts give, as Tab goes through them; other
// controls (a button the layout left out) may come between.
TEST_F(KeyboardWalk, TheOrdersTheLayoutsGiveAreKept)
{
    struct Case {
        QString window; // the walk's name of the window
        QStringList order;
    };
    const QList<Case> cases{
        {QStringLiteral("Ledger > Security... [PassWSet]"),
         {QStringLiteral("NewPass"), QStringLiteral("PushButton1"), QStringLiteral("PushButton2"),
          QStringLiteral("VerifyPass"), QStringLiteral("rememberMe")}},
        {QStringLiteral("Entry > Folio > add an item [FolioEntry]"),
         {QStringLiteral("Qty"), QStringLiteral("Amount"), QStringLiteral("CancelButton"),
          QStringLiteral("TitleField"), QStringLiteral("DateField"), QStringLiteral("Account"),
          QStringLiteral("Description")}},
        {QStringLiteral("Entry > Cash > add a paid out [PaidOut]"),
         {QStringLiteral("ExpDescription"), QStringLiteral("ExpAcct"),
          QStringLiteral("ExpNameSelect"), QStringLiteral("ExpAmount"),
          QStringLiteral("ExpAcctSelect"), QStringLiteral("Cancel"), QStringLiteral("ExpTitle")}},
        {QStringLiteral("Entry > Invoice [Invoice]"),
         {QStringLiteral("Entry"), QStringLiteral("DateField"), QStringLiteral("Reference"),
          QStringLiteral("Customer"), QStringLiteral("Discount"), QStringLiteral("Paid"),
          QStringLiteral("SalesDiscount"), QStringLiteral("JobRef"), QStringLiteral("CheckBox1")}},
        {QStringLiteral("Report > Sales Tax... [SalesTaxDialog]"),
         {QStringLiteral("Cancel"), QStringLiteral("RadioButton1"), QStringLiteral("Next year"),
          QStringLiteral("Previous year"), QStringLiteral("IncludeDetail")}},
        {QStringLiteral("Bank journal > a check [EntryWindow]"),
         {QStringLiteral("EnterButton"), QStringLiteral("DescriptionField"),
          QStringLiteral("CheckAmt"), QStringLiteral("DepAmt"), QStringLiteral("AccountField"),
          QStringLiteral("JobRef"), QStringLiteral("TitleField"), QStringLiteral("DateField"),
          QStringLiteral("RefField"), QStringLiteral("CheckBox1"), QStringLiteral("DeleteButton"),
          QStringLiteral("CancelButton"), QStringLiteral("PopupMenu1")}},
    };
    QHash<QString, QStringList> tours;
    walk([&](const QString& name, QWidget*, const KeyboardTour& tour) {
        QStringList stops;
        for (const QPointer<QWidget>& stop : tour.stops) {
            if (stop)
                stops << (stop->objectName().isEmpty() ? stop->accessibleName()
                                                       : stop->objectName());
        }
        tours.insert(name, stops);
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window.toStdString());
        ASSERT_TRUE(tours.contains(c.window)) << "the walk did not reach it";
        const QStringList stops = tours.value(c.window);
        // Tab goes round: the order is looked for from its first control on.
        const qsizetype start = stops.indexOf(c.order.first());
        ASSERT_GE(start, 0) << "Tab never reaches " << c.order.first().toStdString();
        QStringList round = stops.mid(start) + stops.mid(0, start);
        qsizetype at = 0;
        for (const QString& control : c.order) {
            const qsizetype found = round.indexOf(control, at);
            EXPECT_GE(found, 0) << control.toStdString() << " is not reached in its turn: "
                                << round.join(u", ").toStdString();
            if (found >= 0)
                at = found + 1;
        }
    }
}

} // namespace vostan::test
