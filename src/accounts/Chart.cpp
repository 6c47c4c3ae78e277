#include "accounts/Chart.h"

#include "accounts/ChartHost.h"
#include "app/App.h"
#include "books/LedgerData.h"
#include "books/LedgerTransaction.h"
#include "core/Text.h"
#include "dialogs/DialogFonts.h"
#include "dialogs/FindMessage.h"
#include "ledger/DragData.h"
#include "platform/ControlLocks.h"
#include "platform/WindowKeys.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDrag>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>

namespace vostan {

namespace {

// The text the drag itself carries, and the marker of the drop item that a
// window accepting the drop compares (ignoring case).
constexpr char kDragItemText[] = "fromAccountchart";
constexpr char kDropItemMarker[] = "fromAccountChart";

const QColor kDarkBand(95, 103, 103);
const QColor kLightBand(214, 221, 229);

} // namespace

// The chart list: a table view whose drags carry an account out of the list.
class ChartList : public QTableView {
public:
    ChartList(Chart* owner, QWidget* parent) : QTableView(parent), m_owner(owner) {}

protected:
    void startDrag(Qt::DropActions) override { m_owner->startDrag(); }
    void resizeEvent(QResizeEvent* event) override
    {
        QTableView::resizeEvent(event);
        m_owner->fitColumns();
    }

private:
    Chart* m_owner;
};

// The window's content below its menu bar: the painted band with the entry
// area, and the list.
class ChartContent : public QWidget {
public:
    explicit ChartContent(Chart* owner) : QWidget(owner), m_owner(owner) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(QRect(0, 0, width(), Chart::kBandHeight),
                         Chart::bandColor(m_owner->isDarkMode()));
    }

private:
    Chart* m_owner;
};

// ---------------------------------------------------------------------------
// Life of the window

Chart::Chart()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint)
{
    // Escape closes the window, as its Close command does.
    platform::escapeCloses(this);
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("Chart"));
    setWindowTitle(QStringLiteral("Chart of Accounts"));
    setMinimumSize(64, 64);
    setMaximumSize(kWidth, 3000);
    m_content = new ChartContent(this);
    m_content->setObjectName(QStringLiteral("ChartContent"));
    m_content->setGeometry(0, 0, kWidth, kHeight);
    resize(kWidth, kHeight);
    m_windowLocks = new platform::ControlLocks(this);
    m_windowLocks->lock(m_content, platform::kLockAllEdges);
    // The list shows the open ledger's chart itself, so that saving, which
    // writes that chart, always finds every account.  Without a ledger, or
    // once the ledger is gone, the list holds rows of its own, in books
    // of its own (empty: nothing writes them while the ledger's are shown).
    m_ownBooks = std::make_unique<LedgerData>();
    m_ownAccounts = &m_ownBooks->chart();
    m_books = m_ownBooks.get();
    m_accounts = m_ownAccounts;
    if (ChartHost* host = ChartHost::current()) {
        m_books = &host->ledgerData();
        m_accounts = &m_books->chart();
    }
    createControls();
    // Connected after the list took its model, so that the list and its
    // headers have let the going chart go before they are given their own:
    // a view given a model while its old one is half destroyed disconnects
    // from signals the old one no longer has.
    if (m_accounts != m_ownAccounts) {
        connect(m_accounts, &QObject::destroyed, this, [this] {
            m_books = m_ownBooks.get();
            m_accounts = m_ownAccounts;
            m_accountChart->setModel(m_ownAccounts);
        });
    }
    AccountChart_Open();
    setMenuBar(Menu::instance().createBar(this));
}

Chart::~Chart()
{
    platform::releaseInstance(this);
}

void Chart::createControls()
{
    const QFont small = smallSystemFont();

    auto* list = new ChartList(this, m_content);
    m_accountChart = list;
    m_accountChart->setGeometry(0, kBandHeight, kWidth, kHeight - kBandHeight);
    m_accountChart->setObjectName(QStringLiteral("AccountChart"));
    m_accountChart->setAccessibleName(QStringLiteral("Accounts"));
    m_accountChart->setModel(m_accounts);
    m_accountChart->setSelectionMode(QAbstractItemView::SingleSelection);
    m_accountChart->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_accountChart->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_accountChart->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    m_accountChart->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_accountChart->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_accountChart->verticalHeader()->hide();
    m_accountChart->setShowGrid(false);
    m_accountChart->setWordWrap(false);
    m_accountChart->setColumnHidden(ChartModel::TaxColumn, true);
    m_accountChart->setColumnHidden(ChartModel::BudgetColumn, true);
    m_accountChart->horizontalHeader()->setStretchLastSection(false);
    connect(m_accountChart, &QAbstractItemView::doubleClicked, this,
            [this] { AccountChart_DoubleClick(); });

    m_acctNumber = new QLineEdit(m_content);
    m_acctNumber->setObjectName(QStringLiteral("AcctNumber"));
    m_acctNumber->setGeometry(13, 28, 57, 22);
    connect(m_acctNumber, &QLineEdit::textChanged, this, [this] { AcctNumber_TextChange(); });

    m_acctTitle = new QLineEdit(m_content);
    m_acctTitle->setObjectName(QStringLiteral("AcctTitle"));
    m_acctTitle->setGeometry(78, 28, 200, 22);
    connect(m_acctTitle, &QLineEdit::textChanged, this, [this] { AcctTitle_TextChange(); });

    m_taxable = new QCheckBox(QStringLiteral("Tax"), m_content);
    m_taxable->setObjectName(QStringLiteral("Taxable"));
    m_taxable->setGeometry(282, 29, 45, 20);
    m_taxable->setEnabled(false);

    auto bevel = [&](const char* name, const QString& caption, int left) {
        auto* button = new QPushButton(caption, m_content);
        button->setObjectName(QString::fromLatin1(name));
        button->setFont(small);
        button->setAutoDefault(false);
        button->setGeometry(left, 61, 60, 18);
        button->setEnabled(false);
        return button;
    };
    m_cancelButton = bevel("CancelButton", QStringLiteral("Clear"), 66);
    m_deleteButton = bevel("DeleteButton", QStringLiteral("Delete"), 138);
    m_addButton = bevel("AddButton", QStringLiteral("Add"), 210);
    connect(m_cancelButton, &QPushButton::clicked, this, [this] { CancelButton_Action(); });
    connect(m_deleteButton, &QPushButton::clicked, this, [this] { DeleteButton_Action(); });
    connect(m_addButton, &QPushButton::clicked, this, [this] {
        const Qt::KeyboardModifiers held =
            m_addButtonModifiers | QGuiApplication::keyboardModifiers();
        m_addButtonModifiers = {};
        AddButton_Action(held.testFlag(Qt::AltModifier));
    });
    // The click itself tells whether the Option (Alt) key was down.
    m_addButton->installEventFilter(this);

    m_staticText1 = new QLabel(QStringLiteral("Account:"), m_content);
    m_staticText1->setObjectName(QStringLiteral("StaticText1"));
    m_staticText1->setFont(small);
    m_staticText1->setGeometry(13, 7, 50, 15);
    m_staticText1->setBuddy(m_acctNumber);
    m_acctNumber->setAccessibleName(QStringLiteral("Account:"));

    m_staticText2 = new QLabel(QStringLiteral("Title:"), m_content);
    m_staticText2->setObjectName(QStringLiteral("StaticText2"));
    m_staticText2->setFont(small);
    m_staticText2->setGeometry(78, 7, 50, 15);
    m_staticText2->setBuddy(m_acctTitle);
    m_acctTitle->setAccessibleName(QStringLiteral("Title:"));

    setTabOrder(m_accountChart, m_acctNumber);
    setTabOrder(m_acctNumber, m_acctTitle);
    setTabOrder(m_acctTitle, m_taxable);
    setTabOrder(m_taxable, m_cancelButton);
    setTabOrder(m_cancelButton, m_deleteButton);
    setTabOrder(m_deleteButton, m_addButton);

    // The list follows every edge of the window; the entry area above it
    // stays where it is.
    m_contentLocks = new platform::ControlLocks(m_content);
    m_contentLocks->lock(m_accountChart, platform::kLockAllEdges);
    const std::initializer_list<QWidget*> entryArea{m_acctNumber,   m_acctTitle,    m_taxable,
                                                    m_cancelButton, m_deleteButton, m_addButton,
                                                    m_staticText1,  m_staticText2};
    for (QWidget* control : entryArea)
        m_contentLocks->lock(control, platform::kLockLeft | platform::kLockTop);
    fitColumns();
}

void Chart::AccountChart_Open()
{
    QFont font = smallSystemFont();
    if (!controlFontName().isEmpty())
        font.setFamily(controlFontName());
    m_accountChart->setFont(font);
    // Only the number column sorts; its heading turns the direction, the
    // other headings never re-sort the list.
    m_sortOrder = Qt::AscendingOrder;
    QHeaderView* header = m_accountChart->horizontalHeader();
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(true);
    header->setSortIndicator(ChartModel::AcctColumn, m_sortOrder);
    connect(header, &QHeaderView::sectionClicked, this, [this](int section) {
        if (section != ChartModel::AcctColumn) {
            // Keep the indicator on the number column.
            m_accountChart->horizontalHeader()->setSortIndicator(ChartModel::AcctColumn,
                                                                 m_sortOrder);
            return;
        }
        m_sortOrder = m_sortOrder == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
        m_accountChart->horizontalHeader()->setSortIndicator(ChartModel::AcctColumn, m_sortOrder);
        sortChart(*m_accounts, m_sortOrder);
    });
    m_accountChart->viewport()->update();
    m_accountChart->setDragEnabled(true);
    m_accountChart->setDragDropMode(QAbstractItemView::DragOnly);
}

void Chart::Event_Open()
{
    // A new window's list is refilled from the parked copy: asking the
    // ledger for its chart takes the parked lines back (the ledger's chart
    // kept its rows while the window was closed, so that a save in between
    // found them).
    if (ChartHost* host = ChartHost::current())
        host->ledgerData().chart();
}

bool Chart::Event_CancelClose(bool /*appQuitting*/)
{
    // Park the chart unless the copy already holds lines (an earlier park
    // that nothing took back).
    if (ChartHost* host = ChartHost::current())
        host->ledgerData().parkChart();
    return false;
}

void Chart::closeEvent(QCloseEvent* event)
{
    if (Event_CancelClose(false)) {
        event->ignore();
        return;
    }
    event->accept();
    // The next reference creates the window again from the parked copy.
    platform::releaseInstance(this);
}

void Chart::loadChartArray()
{
    if (ChartHost* host = ChartHost::current()) {
        LedgerData& data = host->ledgerData();
        parkChart(m_accounts->rows(), data.accountChart, data.accountArraySize);
    }
}

void Chart::loadChartFromArray()
{
    if (ChartHost* host = ChartHost::current()) {
        LedgerData& data = host->ledgerData();
        const QList<ChartRow> rows = unparkChart(data.accountChart, data.accountArraySize);
        LedgerTransaction books(*m_books);
        for (const ChartRow& row : rows)
            books.appendAccount(row);
        books.commit();
    }
}

void Chart::setListTextSize(int size)
{
    QFont font = m_accountChart->font();
    if (size > 0)
        font.setPixelSize(size);
    m_accountChart->setFont(font);
    m_accountChart->verticalHeader()->setMinimumSectionSize(0);
    m_accountChart->verticalHeader()->setDefaultSectionSize(size + size / 2);
}

// ---------------------------------------------------------------------------
// Painting and layout

QColor Chart::bandColor(bool darkMode)
{
    return darkMode ? kDarkBand : kLightBand;
}

bool Chart::isDarkMode() const
{
    return palette().color(QPalette::Window).lightness() < 128;
}

void Chart::setMenuBar(QWidget* bar)
{
    const int before = menuBarHeight();
    if (m_menuBar)
        m_menuBar->deleteLater();
    m_menuBar = bar;
    if (bar) {
        bar->setParent(this);
        bar->show();
        m_windowLocks->lock(bar, platform::kLockLeft | platform::kLockTop | platform::kLockRight);
    }
    // The content keeps its size; the window grows by the bar.
    const int grow = menuBarHeight() - before;
    setMinimumSize(64, 64 + menuBarHeight());
    setMaximumSize(kWidth, 3000 + menuBarHeight());
    resize(width(), height() + grow);
    // A hidden window gets its resize event only when shown: bring the
    // controls up to its size now, then put the bar and the content in
    // their new places.
    m_windowLocks->sync();
    const int barHeight = menuBarHeight();
    if (m_menuBar)
        m_menuBar->setGeometry(0, 0, width(), barHeight);
    m_content->setGeometry(0, barHeight, width(), std::max(0, height() - barHeight));
    m_contentLocks->sync();
    fitColumns();
}

int Chart::menuBarHeight() const
{
    return m_menuBar ? m_menuBar->sizeHint().height() : 0;
}

void Chart::fitColumns()
{
    // The number column takes a fifth of the list's width and the title the
    // rest.
    if (!m_accountChart)
        return;
    const int contentWidth = m_accountChart->width();
    const int inner = m_accountChart->viewport()->width() > 0 ? m_accountChart->viewport()->width()
                                                              : contentWidth;
    const int numberWidth = inner / 5;
    m_accountChart->setColumnWidth(ChartModel::AcctColumn, numberWidth);
    m_accountChart->setColumnWidth(ChartModel::TitleColumn, inner - numberWidth);
}

bool Chart::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_addButton) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            m_addButtonModifiers = static_cast<QInputEvent*>(event)->modifiers();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------
// The list's events

int Chart::selectedRow() const
{
    const QModelIndexList rows = m_accountChart->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void Chart::selectRow(int row)
{
    if (row < 0) {
        m_accountChart->clearSelection();
        return;
    }
    m_accountChart->selectionModel()->setCurrentIndex(
        m_accounts->index(row, ChartModel::AcctColumn),
        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void Chart::AccountChart_DoubleClick()
{
    const int row = selectedRow();
    if (row < 0)
        return;
    const ChartRow account = m_accounts->row(row);
    m_acctNumber->setText(account.account);
    m_acctTitle->setText(account.title);
    m_taxable->setChecked(account.taxable);
    const AccountClass kind = accountClass(account.account);
    if (kind == AccountClass::Income || kind == AccountClass::CostOfSales)
        m_taxable->setEnabled(true);
    // The number of an account being replaced cannot be changed.
    m_acctNumber->setReadOnly(true);
    m_addButton->setEnabled(true);
    m_addButton->setText(QStringLiteral("Replace"));
    m_deleteButton->setEnabled(true);
    m_cancelButton->setEnabled(true);
}

bool Chart::AccountChart_DragRow(QMimeData& dragItem, int row)
{
    dragItem.setData(QString::fromLatin1(kDragMimeType), QByteArray(kDragItemText));
    if (ChartHost* host = ChartHost::current()) {
        const ChartRow& account = m_accounts->row(row);
        host->setDropItem(QString::fromLatin1(kDropItemMarker) + kTab + account.account + kTab +
                          account.title);
    }
    return true;
}

void Chart::startDrag()
{
    const QModelIndex pressed = m_accountChart->currentIndex();
    if (!pressed.isValid())
        return;
    auto* item = new QMimeData;
    if (!AccountChart_DragRow(*item, pressed.row())) {
        delete item;
        return;
    }
    QDrag drag(m_accountChart);
    drag.setMimeData(item);
    drag.exec(Qt::CopyAction);
    if (ChartHost* host = ChartHost::current())
        host->setDropItem(QString());
}

// ---------------------------------------------------------------------------
// Entry fields

void Chart::AcctNumber_TextChange()
{
    const QString number = m_acctNumber->text();
    if (number.isEmpty()) {
        m_taxable->setEnabled(false);
        return;
    }
    const int row = m_accounts->find(number);
    if (row >= 0) {
        const ChartRow account = m_accounts->row(row);
        m_acctTitle->setText(account.title);
        m_taxable->setChecked(account.taxable);
        m_addButton->setText(QStringLiteral("Replace"));
        m_deleteButton->setEnabled(true);
        selectRow(row);
        if (!m_acctTitle->text().isEmpty()) {
            const AccountClass kind = accountClass(number);
            m_taxable->setEnabled(kind == AccountClass::Income ||
                                  kind == AccountClass::CostOfSales);
            m_addButton->setEnabled(true);
            m_cancelButton->setEnabled(true);
        }
        return;
    }
    m_acctTitle->clear();
    m_addButton->setText(QStringLiteral("Add"));
    m_deleteButton->setEnabled(false);
}

void Chart::AcctTitle_TextChange()
{
    const QString title = m_acctTitle->text();
    m_addButton->setEnabled(!title.isEmpty());
    const QString number = m_acctNumber->text();
    if (number.isEmpty())
        return;
    m_cancelButton->setEnabled(true);
    if (m_addButton->text() == QLatin1String("Replace"))
        m_deleteButton->setEnabled(true);
    // Typing a title for a new number offers the mark to income accounts
    // only; loading an account offers it to cost-of-goods accounts too.
    m_taxable->setEnabled(accountClass(number) == AccountClass::Income);
}

void Chart::resetEntry()
{
    m_acctNumber->setReadOnly(false);
    m_acctNumber->clear();
    m_acctTitle->clear();
    m_addButton->setEnabled(false);
    m_addButton->setText(QStringLiteral("Add"));
    m_deleteButton->setEnabled(false);
    m_cancelButton->setEnabled(false);
    m_taxable->setChecked(false);
    m_taxable->setEnabled(false);
    m_acctNumber->setFocus();
}

void Chart::CancelButton_Action()
{
    m_accountChart->clearSelection();
    resetEntry();
}

void Chart::markChanged()
{
    // The ledger's chart has marked the ledger changed already; the host is
    // told too, for a host that keeps its own flag.
    if (ChartHost* host = ChartHost::current()) {
        host->setContentsChanged(true);
        host->saveIndication();
    }
}

void Chart::showMessage(const QString& first, const QString& second)
{
    FindMessage& message = FindMessage::instance();
    message.StaticText1()->setText(first);
    if (!second.isNull())
        message.StaticText2()->setText(second);
    message.showModal(this);
}

// ---------------------------------------------------------------------------
// Delete

void Chart::DeleteButton_Action()
{
    const QString number = m_acctNumber->text();
    ChartHost* host = ChartHost::current();
    if (host && accountInUse(host->ledgerData(), number)) {
        showMessage(accountInUseMessage(), accountInUseDetail());
    } else {
        // The loaded account's row, found again by its number: a delete never
        // removes any other account.
        const int row = m_accounts->find(number);
        if (row >= 0) {
            LedgerTransaction books(*m_books);
            books.removeAccount(row);
            books.commit();
            markChanged();
        }
    }
    m_accountChart->clearSelection();
    resetEntry();
}

// ---------------------------------------------------------------------------
// Add and Replace

void Chart::AddButton_Action(bool optionHeld)
{
    if (optionHeld)
        return;
    const QString number = m_acctNumber->text();
    const QString title = m_acctTitle->text();
    const QString mode = m_addButton->text();

    if (mode == QLatin1String("Add")) {
        const AddRefusal refusal = checkNewAccount(m_accounts->rows(), number, title);
        if (refusal != AddRefusal::None) {
            showMessage(refusalMessage(refusal), QString());
        } else {
            LedgerTransaction books(*m_books);
            books.appendAccount({number, title, m_taxable->isChecked(), QString()});
            books.commit();
            m_accountChart->clearSelection();
            markChanged();
        }
    } else if (mode == QLatin1String("Replace")) {
        // The account may have gone since it was loaded (another window
        // changed the chart); it then comes back as a new row under the
        // typed number.
        // The account and the journals' titles of it are one change.
        LedgerTransaction books(*m_books);
        int row = m_accounts->find(number);
        if (row < 0)
            row = books.appendAccount({number, QString(), false, QString()});
        books.setAccount(
            row, replacedAccount(m_accounts->row(row), number, title, m_taxable->isChecked()));
        if (ChartHost* host = ChartHost::current(); host && &host->ledgerData() == m_books)
            retitleJournals(books, number, title);
        books.commit();
        m_accountChart->clearSelection();
        markChanged();
    }

    sortChart(*m_accounts, m_sortOrder);
    const int shown = m_accounts->find(m_acctNumber->text());
    if (shown >= 0) {
        selectRow(shown);
        m_accountChart->verticalScrollBar()->setValue(std::max(shown - 3, 0));
    }
    resetEntry();
}

// ---------------------------------------------------------------------------
// Menus

const QStringList& Chart::menuItems()
{
    static const QStringList items{QStringLiteral("FileClose"), QStringLiteral("FileSave"),
                                   QStringLiteral("FileSaveAs"), QStringLiteral("LedgerInfo")};
    return items;
}

void Chart::EnableMenuItems()
{
    const ChartHost* host = ChartHost::current();
    const auto enable = [](const QString& item, bool enabled) {
        if (QAction* action = Menu::instance().item(item))
            action->setEnabled(enabled);
    };
    enable(QStringLiteral("FileClose"), true);
    enable(QStringLiteral("FileSave"), host && host->ContentsChanged());
    enable(QStringLiteral("FileSaveAs"), true);
    enable(QStringLiteral("LedgerInfo"), true);
}

bool Chart::hasMenuHandler(const QString& item) const
{
    return menuItems().contains(item);
}

bool Chart::runMenuHandler(const QString& item)
{
    if (item == QLatin1String("FileClose"))
        return FileClose_Action();
    if (item == QLatin1String("FileSave"))
        return FileSave_Action();
    if (item == QLatin1String("FileSaveAs"))
        return FileSaveAs_Action();
    if (item == QLatin1String("LedgerInfo"))
        return LedgerInfo_Action();
    return false;
}

// The four handlers answer false, as the application has no handler of its
// own for these items to pass them on to.
bool Chart::FileClose_Action()
{
    close();
    return false;
}

bool Chart::FileSave_Action()
{
    if (ChartHost* host = ChartHost::current())
        host->SaveFile(host->title(), false);
    return false;
}

bool Chart::FileSaveAs_Action()
{
    if (ChartHost* host = ChartHost::current())
        host->SaveFile(host->title(), true);
    return false;
}

bool Chart::LedgerInfo_Action()
{
    if (ChartHost* host = ChartHost::current())
        host->showEntityWindow();
    return false;
}

QString getAccountTitle(LedgerData& books, const QString& account, const QString& fallback)
{
    if (App* app = App::running())
        app->isChartOpen();
    for (const ChartRow& row : books.chart().rows()) {
        if (sameText(row.account, account))
            return row.title;
    }
    return fallback;
}

} // namespace vostan
