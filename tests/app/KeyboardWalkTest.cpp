// Every window of the program gone through with the keyboard alone: Tab
// reaches every button, field and list (or the control shows a key that
// presses it), Tab leaves every list and field it enters, and the focus
// moves through a window the way it reads, top to bottom and left to right,
// unless the window has an order of its own.
#include "support/EveryWindow.h"
#include "support/KeyboardTour.h"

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

// Mended fault: the Folio's Print, enabled once the folio holds items, was
// reached by neither Tab nor Shift+Tab; the walk met the folio only while
// Print was disabled, and a disabled control was never tried.
TEST_F(KeyboardWalk, EveryDisabledControlIsReachedOnceEnabled)
{
    QStringList faults;
    walk([&](const QString& name, QWidget* window, const KeyboardTour&) {
        for (const QString& control : unreachedOnceEnabled(window))
            faults << name + QStringLiteral(": ") + control;
    });
    EXPECT_TRUE(faults.isEmpty()) << faults.size()
                                  << " controls the keyboard would not reach once enabled:\n"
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

// The windows whose layout gives them a keyboard order of their own, with
// that order; Tab goes through every other window the way it reads.  The
// names are the controls' object names (the year arrows' and text-size
// arrows' names as heard).  A control the order leaves out (a button the
// layout kept from the keyboard, now reached by Tab as every button is)
// may come anywhere between, and a control disabled or hidden at the time
// is skipped.
struct OwnOrder {
    QString window; // the class, as the walk names it in brackets
    QStringList order;
};

const QList<OwnOrder>& ownOrders()
{
    static const QList<OwnOrder> orders{
        // The main window, by its layout's tab indices: the journal shown
        // and the sidebar, the search, the balance box, "+", the text size,
        // Edit, the bills, open and save icons, and the checks icon last.
        {QStringLiteral("LedgerWindow"),
         {"Cash", "Sales", "General", "Purchases", "Retail", "PayJnl", "Sidebar", "SearchField",
          "Folios", "BankButton", "BevelButton2", "Larger text", "Smaller text", "EditBtn",
          "Canvas5", "Canvas9", "Canvas6", "Canvas1"}},
        // After the payee the amounts, the account, the memo and the
        // title, and only then the date and the reference.
        {QStringLiteral("EntryWindow"),
         {"EnterButton", "DescriptionField", "CheckAmt", "DepAmt", "AccountField", "JobRef",
          "TitleField", "DateField", "RefField", "CheckBox1", "AddressField", "DeleteButton",
          "CancelButton", "PopupMenu1"}},
        // The sales forms: the item list, the header, then the totals
        // (discount %, amount paid, discount amount).
        {QStringLiteral("Invoice"),
         {"Entry", "DateField", "Reference", "Customer", "Discount", "Paid", "SalesDiscount",
          "JobRef", "CheckBox1", "AddressField"}},
        {QStringLiteral("Folio"),
         {"Entry", "DateField", "Reference", "Customer", "Discount", "SalesDiscount", "Filter",
          "CheckBox1", "AddressField"}},
        {QStringLiteral("Purchase"),
         {"Entry", "DateField", "Reference", "Customer", "Discount", "Paid", "SalesDiscount",
          "CheckBox1", "AddressField"}},
        // Quantity and price first, the buttons, then title, date, account
        // and the description last.
        {QStringLiteral("FolioEntry"),
         {"Qty", "Amount", "CancelButton", "AddButton", "TitleField", "DateField", "Account",
          "Description"}},
        {QStringLiteral("PurchEntry"),
         {"Description", "Qty", "Amount", "JobRef", "Account", "TitleField", "CancelButton",
          "AddButton"}},
        // To, Acct, then the name pop-up, the amount and the account pop-up.
        {QStringLiteral("PaidOut"),
         {"ExpDescription", "ExpAcct", "ExpNameSelect", "ExpAmount", "ExpAcctSelect", "ExpAdd",
          "Cancel", "ExpTitle"}},
        // New Password, OK, Cancel, then Verify.
        {QStringLiteral("PassWSet"),
         {"NewPass", "PushButton1", "PushButton2", "VerifyPass", "rememberMe"}},
        // The buttons, the period choices (Tab enters the group at its
        // chosen one, the arrows go among them), the year, the detail box.
        {QStringLiteral("SalesTaxDialog"),
         {"Report", "Cancel", "RadioButton1", "RadioButton2", "PopupMenu2", "RadioButton3",
          "PopupMenu1", "Next year", "Previous year", "RadioButton4", "StartDate", "EndDate",
          "IncludeDetail"}},
        {QStringLiteral("CloseYearDialog"),
         {"OKButton", "Cancel", "EditField1", "AcctSelect", "TitleField", "AccountField"}},
        // The first three accounts, the buttons, then the other accounts.
        {QStringLiteral("InvAccts"),
         {"PettyCash", "Receivables", "SalesDiscounts", "OKButton", "CancelButton", "ShortOver",
          "Refunds", "SalesTax", "Rate", "VAToption", "folioDates", "SalesTaxRatesBtn"}},
        {QStringLiteral("PurchAccts"),
         {"PettyCash", "Receivables", "SalesDiscounts", "OKButton", "CancelButton", "ShortOver",
          "Refunds", "SalesTax", "Rate"}},
        {QStringLiteral("SalesTaxes"),
         {"RatesList", "NameRate", "TaxRate", "ClearBtn", "DeleteBtn", "AddBtn", "PushButton1"}},
        // The tax rates group in its own order, its Tables button among
        // them, then the buttons and the employer's number.
        {QStringLiteral("PayPrefs"),
         {"OTrate", "CommissionRate", "FICArate", "FICAbase", "MedRate", "FUTArate", "FUTAbase",
          "SUTArate", "PushButton1", "SUTAbase", "eFICArate", "OKButton", "CancelButton",
          "PushButton2", "EINfield"}},
        {QStringLiteral("Tables"),
         {"OKButton", "CancelButton", "StdDeduction", "PopupMenu1", "PushButton1", "Allowance",
          "FedTables"}},
        // The deductions group, payroll expense and wages payable, the
        // buttons, then the employer's taxes and the pre-tax deductions.
        {QStringLiteral("PayAccts"),
         {"FederalAcct", "FICAacct", "StateAcct", "BenefitsAcct", "AdvAcct", "PayAcct", "NetAcct",
          "OKButton", "CancelButton", "PayTaxes", "FUTA", "SUTA", "ExemptPayAcct"}},
        // The extra withholding before other income and deductions, which
        // stand above it.
        {QStringLiteral("EmpEntry"),
         {"Name",         "Address",      "City",         "Phone",     "SSN",          "Exemptions",
          "RadioButton1", "RadioButton2", "RadioButton3", "TwoJobs",   "Dependents",   "Hire",
          "Rate",         "otRate",       "Emergency",    "Hotline",   "FamilyStatus", "FamilyBtn1",
          "FamilyBtn2",   "AddlWH",       "OtherIncome",  "Deductions"}},
        {QStringLiteral("JobEntry"), {"Name", "JobNum", "AddButton", "CancelButton", "EntryNames"}},
        // The entry row with "Add" before the date, the bill list, its
        // buttons, then the drawer's list.
        {QStringLiteral("Unpaids"),
         {"Description", "CheckBox1", "AddressField", "AccountField", "TitleField", "Amount",
          "Memo", "PushButton2", "DateField", "ListBox1", "PushButton1", "PushButton4",
          "PushButton3", "PrintBin"}},
        // Down the first column of swatches, then the second.
        {QStringLiteral("Colorz"),
         {"aColor1", "aColor2", "aColor3", "aColor4", "aColor5", "aColor6", "aColor7", "aColor8",
          "aColor9", "CancelBtn", "OKbtn", "RadioButton1", "RadioButton2"}},
        {QStringLiteral("ConnectTo"),
         {"HostName", "HostPort", "HostDB", "HostUser", "HostPassword", "ConnectBtn", "PushButton1",
          "PushButton2", "PopupMenu1", "CheckBox1"}},
        // The check and paycheck layouts: labels the user drags to where the
        // printer wants them, taken in the order they were made, whatever
        // place the user has given them.
        {QStringLiteral("CheckTemplate"),
         {"theDate", "payee", "amount", "spelledout", "Advice", "Acct", "AcctTitle", "CheckAmt",
          "Label", "Postal", "memo"}},
        {QStringLiteral("PayCheck"),
         {"Employer",   "Dates",     "Employee",    "EmpSSN",      "Earnings", "Deductions",
          "NetPay",     "Hrs",       "Rates",       "CurrentE",    "YTDE",     "CurrentD",
          "CurrentNet", "YTDNet",    "YTDD",        "Employer1",   "Dates1",   "Employee1",
          "EmpSSN1",    "Earnings1", "Deductions1", "NetPay1",     "Hrs1",     "Rates1",
          "CurrentE1",  "YTDE1",     "CurrentD1",   "CurrentNet1", "YTDNet1",  "YTDD1",
          "spelledout", "amount",    "payee",       "theDate"}},
        // The toolkit's own page setup dialog keeps the toolkit's order.
        {QStringLiteral("QPageSetupDialog"), {}},
    };
    return orders;
}

const OwnOrder* ownOrderOf(const QString& name)
{
    for (const OwnOrder& own : ownOrders()) {
        if (name.endsWith(QLatin1Char('[') + own.window + QLatin1Char(']')))
            return &own;
    }
    return nullptr;
}

QString stopName(const QWidget* stop)
{
    return stop->objectName().isEmpty() ? stop->accessibleName() : stop->objectName();
}

TEST_F(KeyboardWalk, TabFollowsTheWayTheWindowReads)
{
    QStringList faults;
    walk([&](const QString& name, QWidget* window, const KeyboardTour& tour) {
        if (ownOrderOf(name))
            return;
        for (const QString& fault : outOfReadingOrder(window, tour))
            faults << name + QStringLiteral(": ") + fault;
    });
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

// Every window that keeps an order of its own keeps it, in every state the
// walk opens it in.
TEST_F(KeyboardWalk, TheOrdersTheLayoutsGiveAreKept)
{
    QStringList faults;
    QStringList met;
    walk([&](const QString& name, QWidget*, const KeyboardTour& tour) {
        const OwnOrder* own = ownOrderOf(name);
        if (!own)
            return;
        met << own->window;
        if (own->order.isEmpty())
            return;
        // The tour's controls that the order names, as Tab meets them.
        QStringList named;
        for (const QPointer<QWidget>& stop : tour.stops) {
            if (stop && own->order.contains(stopName(stop)))
                named << stopName(stop);
        }
        if (named.isEmpty()) {
            faults << name + QStringLiteral(": Tab meets none of ") + own->order.join(u", ");
            return;
        }
        QStringList expected;
        for (const QString& control : own->order) {
            if (named.contains(control))
                expected << control;
        }
        // Tab goes round: the tour is read from the order's first control.
        const qsizetype start = named.indexOf(expected.first());
        const QStringList round = named.mid(start) + named.mid(0, start);
        if (round != expected)
            faults << name + QStringLiteral(": Tab goes ") + round.join(u", ") +
                          QStringLiteral("; the order is ") + expected.join(u", ");
    });
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
    // An order kept for a window the walk no longer opens guards nothing.
    for (const OwnOrder& own : ownOrders())
        EXPECT_TRUE(met.contains(own.window)) << own.window.toStdString() << " never opened";
}

} // namespace vostan::test
