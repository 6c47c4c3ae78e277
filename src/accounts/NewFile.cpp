#include "accounts/NewFile.h"

#include "accounts/NewAcct.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>

namespace vostan {

namespace {
QPointer<NewFile> g_builder;
}

NewFile& NewFile::instance()
{
    if (!g_builder) {
        g_builder = new NewFile;
        g_builder->show();
    }
    return *g_builder;
}

NewFile* NewFile::current()
{
    return g_builder.data();
}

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

NewFile::NewFile() : QWidget(nullptr, Qt::Window)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("NewFile"));
    setWindowTitle(QStringLiteral("Chart of Accounts Builder"));
    setFixedSize(kWidth, kHeight);

    m_groupLabel = new QLabel(QStringLiteral("Account group:"), this);
    m_groupLabel->setGeometry(20, 14, 100, 20);
    m_acctGroups = new QComboBox(this);
    m_acctGroups->setObjectName(QStringLiteral("AcctGroups"));
    m_acctGroups->setGeometry(122, 12, 170, 24);
    m_acctGroups->addItems(accountGroups());
    m_groupLabel->setBuddy(m_acctGroups);
    m_acctGroups->setAccessibleName(QStringLiteral("Account group:"));

    m_pagePanel = new QStackedWidget(this);
    m_pagePanel->setObjectName(QStringLiteral("PagePanel1"));
    m_pagePanel->setGeometry(20, 46, 272, 256);
    m_pagePanel->setToolTip(QStringLiteral("Drag account numbers up or down the list to reorder "
                                           "them; click on names to change them."));

    m_removeButton = new QPushButton(QStringLiteral("Remove"), this);
    m_removeButton->setObjectName(QStringLiteral("PushButton4"));
    m_removeButton->setGeometry(122, 314, 80, 24);
    m_removeButton->setToolTip(
        QStringLiteral("Click to remove the selected title from the account group."));
    m_removeButton->setEnabled(false);
    m_removeButton->setAutoDefault(false);

    m_addButton = new QPushButton(QStringLiteral("Add"), this);
    m_addButton->setObjectName(QStringLiteral("PushButton5"));
    m_addButton->setGeometry(212, 314, 80, 24);
    m_addButton->setToolTip(
        QStringLiteral("Click to add a new account title to the current account group."));
    m_addButton->setAutoDefault(false);

    static const char* const kListNames[kClassListCount] = {
        "Assets",   "Liabilities", "Capital",     "Income",      "Costs",
        "Expenses", "Payroll",     "OtherIncome", "OtherExpense"};
    for (int page = 0; page < kClassListCount; ++page) {
        auto* list = new ListClass(page, m_pagePanel);
        list->setObjectName(QString::fromLatin1(kListNames[page]));
        list->setAccessibleName(accountGroups().at(page));
        list->setRemoveButton(m_removeButton);
        m_pagePanel->addWidget(list);
        m_lists[static_cast<size_t>(page)] = list;
    }
    m_lists[0]->appendTitle(QStringLiteral("Bank Account"));
    m_lists[0]->recount();
    m_pagePanel->setCurrentIndex(0);

    connect(m_acctGroups, &QComboBox::currentIndexChanged, this, [this] { AcctGroups_Change(); });
    connect(m_removeButton, &QPushButton::clicked, this, [this] { PushButton4_Action(); });
    connect(m_addButton, &QPushButton::clicked, this, [this] { PushButton5_Action(); });

    setTabOrder(m_acctGroups, m_pagePanel);
    setTabOrder(m_pagePanel, m_removeButton);
    setTabOrder(m_removeButton, m_addButton);
}

NewFile::~NewFile()
{
    if (g_builder == this)
        g_builder = nullptr;
}

void NewFile::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    if (event->isAccepted() && g_builder == this)
        g_builder = nullptr;
}

ListClass* NewFile::classList(int page) const
{
    if (page < 0 || page >= kClassListCount)
        return nullptr;
    return m_lists[static_cast<size_t>(page)];
}

void NewFile::clearIndex()
{
    if (ListClass* list = classList(m_pagePanel->currentIndex()))
        list->clearSelection();
    m_removeButton->setEnabled(false);
}

void NewFile::AcctGroups_Change()
{
    clearIndex();
    m_pagePanel->setCurrentIndex(m_acctGroups->currentIndex());
    update();
}

void NewFile::PushButton4_Action()
{
    ListClass* list = classList(m_pagePanel->currentIndex());
    if (!list)
        return;
    const QList<QTreeWidgetItem*> selected = list->selectedItems();
    if (selected.isEmpty())
        return;
    delete selected.first();
    list->recount();
}

void NewFile::PushButton5_Action()
{
    NewAcct::instance().showModal(this);
}

} // namespace vostan
