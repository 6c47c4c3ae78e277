/*
 * Holds a chart of accounts in nine list widgets, one to a page of a stacked panel, for as long as
 * the window is open. One page index ties the parts together: the pop-up's entry, the panel's page
 * and the slot in m_lists share it, and the handlers find their list from the panel's current
 * index. Adding, starter sets and review run in windows of their own; the adding dialog reaches
 * back through instance(), and a review that is used closes this window.
 */
#include "accounts/NewFile.h"
#include "platform/KeyboardFocus.h"

#include "accounts/NewAcct.h"
#include "accounts/Review.h"
#include "accounts/StarterSets.h"
#include "app/App.h"
#include "dialogs/DialogFonts.h"
#include "platform/OpenOnDesktop.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>

namespace vostan {

namespace {
}

// Built once, on the first call, and returned by reference. The position of a name is its page:
// entry 4, "Cost of Goods Accounts", belongs to m_lists[4], whose class digit is 5.
const QStringList& NewFile::accountGroups()
{
    static const QStringList groups{
        QStringLiteral("Asset Accounts"),         QStringLiteral("Liabilities Accounts"),
        QStringLiteral("Capital Accounts"),       QStringLiteral("Income Accounts"),
        QStringLiteral("Cost of Goods Accounts"), QStringLiteral("Operating Expense Accounts"),
        QStringLiteral("Payroll Accounts"),       QStringLiteral("Other Income Accounts"),
        QStringLiteral("Other Expense Accounts")};
    return groups;
}

QString NewFile::quickReferenceAddress()
{
    // The path brings its own leading slash, so a site address ending in one would give two in a
    // row.
    return App::webSiteAddress() + QStringLiteral("/downloads/ChartBuilder.png");
}

NewFile::NewFile() : DialogBase(nullptr)
{
    // close() deletes the window, and the lists with their rows go with it.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("NewFile"));
    setWindowTitle(QStringLiteral("Chart of Accounts Builder"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    // Shown without a parent it stands as a movable modal dialog.
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(kWidth, kHeight);

    m_groupLabel = new QLabel(QStringLiteral("Account group:"), this);
    m_groupLabel->setObjectName(QStringLiteral("StaticText1"));
    m_groupLabel->setFont(smallSystemFont());
    m_groupLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_groupLabel->setGeometry(20, 20, 83, 20);
    m_acctGroups = new QComboBox(this);
    m_acctGroups->setObjectName(QStringLiteral("AcctGroups"));
    m_acctGroups->setFont(smallSystemFont());
    m_acctGroups->setGeometry(20, 42, 180, 22);
    m_acctGroups->addItems(accountGroups());
    m_acctGroups->setToolTip(
        QStringLiteral("Choose account groups from which to add or remove account titles."));
    m_groupLabel->setBuddy(m_acctGroups);
    m_acctGroups->setAccessibleName(QStringLiteral("Account group:"));

    m_pagePanel = new QStackedWidget(this);
    m_pagePanel->setObjectName(QStringLiteral("PagePanel1"));
    m_pagePanel->setGeometry(20, 74, 180, 254);
    m_pagePanel->setToolTip(QStringLiteral("Drag account numbers up or down the list to reorder "
                                           "them; click on names to change them."));

    // Only the top differs between these buttons: the column starts at x 212 and is 80 wide, which
    // leaves a margin of 20 in the width of 312.
    auto button = [this](const char* name, const char* caption, int top, const char* tip) {
        QPushButton* b =
            addButton(QLatin1String(name), QLatin1String(caption), QRect(212, top, 80, 22));
        b->setToolTip(QLatin1String(tip));
        return b;
    };
    m_addButton = button("PushButton5", "Add", 105,
                         "Click to add a new account title to the current account group.");
    m_removeButton = button("PushButton4", "Remove", 137,
                            "Click to remove the selected title from the account group.");
    // No row is selected yet. The button has to exist before the lists do, because the loop below
    // hands each of them this pointer to enable it with.
    m_removeButton->setEnabled(false);
    m_starterButton =
        button("PushButton3", "Starter Set", 213,
               "Click to create a standardized chart of accounts for a starting point.");
    m_reviewButton = button("PushButton2", "Review", 245,
                            "Click to review the chart of accounts and to use it in a new "
                            "transaction file.");
    m_cancelButton = button("PushButton1", "Cancel", 277, "Click to close this window.");
    setCancelButton(m_cancelButton);

    // "?" works as a button: it opens the quick-reference picture.
    m_helpButton =
        addButton(QStringLiteral("StaticText2"), QStringLiteral("?"), QRect(272, 20, 20, 20));
    m_helpButton->setFlat(true);
    m_helpButton->setAccessibleName(QStringLiteral("Chart builder quick reference"));
    m_helpButton->setToolTip(QStringLiteral("Chart builder quick reference"));

    static const char* const kListNames[kClassListCount] = {
        "Assets",   "Liabilities", "Capital",     "Income",      "Costs",
        "Expenses", "Payroll",     "OtherIncome", "OtherExpense"};
    // Pages get their index in the order they are added, so the loop keeps the panel's index equal
    // to the page number each list is built with. accountGroups() needs an entry for each page,
    // since at() must not be given an index past the end.
    for (int page = 0; page < kClassListCount; ++page) {
        auto* list = new ListClass(page, m_pagePanel);
        list->setObjectName(QString::fromLatin1(kListNames[page]));
        list->setAccessibleName(accountGroups().at(page));
        list->setRemoveButton(m_removeButton);
        m_pagePanel->addWidget(list);
        m_lists[static_cast<size_t>(page)] = list;
    }
    // appendTitle() leaves the number cell empty, so recount() has to follow for the row to get
    // its number.
    m_lists[0]->appendTitle(QStringLiteral("Bank Account"));
    m_lists[0]->recount();
    m_pagePanel->setCurrentIndex(0);

    // Connected only now because addItems() already moved the pop-up's index from -1 to 0;
    // AcctGroups_Change() hears the changes after that.
    connect(m_acctGroups, &QComboBox::currentIndexChanged, this, [this] { AcctGroups_Change(); });
    connect(m_addButton, &QPushButton::clicked, this, [this] { PushButton5_Action(); });
    connect(m_removeButton, &QPushButton::clicked, this, [this] { PushButton4_Action(); });
    connect(m_starterButton, &QPushButton::clicked, this, [this] { PushButton3_Action(); });
    connect(m_reviewButton, &QPushButton::clicked, this, [this] { PushButton2_Action(); });
    connect(m_cancelButton, &QPushButton::clicked, this, [this] { PushButton1_Action(); });
    connect(m_helpButton, &QPushButton::clicked, this, [this] { StaticText2_MouseUp(); });

    // The order the window reads in: the quick reference beside the group's
    // caption, the group, the list of the group shown, the buttons.
    QList<QWidget*> order{m_helpButton, m_acctGroups};
    for (ListClass* list : m_lists)
        order << list;
    order << m_addButton << m_removeButton << m_starterButton << m_reviewButton << m_cancelButton;
    platform::chainTabOrder(order);
}

NewFile::~NewFile()
{
    platform::releaseInstance(this);
}

ListClass* NewFile::classList(int page) const
{
    // A stacked widget without a current page reports -1, so callers can pass its index straight
    // in and test the pointer instead.
    if (page < 0 || page >= kClassListCount)
        return nullptr;
    return m_lists[static_cast<size_t>(page)];
}

// Takes the numbers as the lists hold them at this moment; no recount is asked for first.
ClassLists NewFile::classLists() const
{
    ClassLists lists;
    for (int page = 0; page < kClassListCount; ++page)
        lists[page] = m_lists[page]->rows();
    return lists;
}

// Replaces all nine lists, so a page without rows in `lists` ends up empty. The numbers are the
// ones given, since appendRow() does not renumber.
void NewFile::setClassLists(const ClassLists& lists)
{
    for (int page = 0; page < kClassListCount; ++page) {
        ListClass* list = m_lists[page];
        // Emptying a list is a change of its selection: Remove follows it.
        list->clear();
        for (const ClassRow& row : lists[page])
            list->appendRow(row);
    }
}

void NewFile::clearIndex()
{
    if (ListClass* list = classList(m_pagePanel->currentIndex()))
        list->clearSelection();
    // Disabled outright as well, because clearing a selection that is already empty signals no
    // change for the button to follow.
    m_removeButton->setEnabled(false);
}

void NewFile::AcctGroups_Change()
{
    // This has to come before the page turns: clearIndex() works on the panel's current page,
    // still the group being left, while the pop-up already holds the new index. The other way
    // round, the old group would keep its selection.
    clearIndex();
    m_pagePanel->setCurrentIndex(m_acctGroups->currentIndex());
    update();
}

void NewFile::PushButton1_Action()
{
    close();
}

void NewFile::PushButton2_Action()
{
    Review& review = Review::instance();
    // The review gets its own copy of the rows before it is shown, and its "Use" button writes the
    // ledger from that copy.
    review.setAccounts(reviewRows(classLists()));
    review.showModal(this);
}

void NewFile::PushButton3_Action()
{
    StarterSets::instance().showModal(this);
}

void NewFile::PushButton4_Action()
{
    ListClass* list = classList(m_pagePanel->currentIndex());
    if (!list)
        return;
    const QList<QTreeWidgetItem*> selected = list->selectedItems();
    if (selected.isEmpty())
        return;
    // Deleting a tree item also takes it out of its tree. `selected` still holds the dead pointer
    // afterwards and must not be read again; the recount lets the remaining rows take new numbers.
    delete selected.first();
    list->recount();
}

void NewFile::PushButton5_Action()
{
    // The dialog is not told the group: it reads the panel's current index when its own "Add" is
    // pressed.
    NewAcct::instance().showModal(this);
}

void NewFile::StaticText2_MouseUp()
{
    platform::openWebPage(QUrl(quickReferenceAddress()), this);
}

} // namespace vostan
