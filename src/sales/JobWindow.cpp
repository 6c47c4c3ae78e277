#include "sales/JobWindow.h"

#include "app/App.h"
#include "app/Pictures.h"
#include "core/Text.h"
#include "ledger/Canvas.h"
#include "ledger/LedgerWindow.h"
#include "platform/DialogSeam.h"
#include "platform/WindowKeys.h"
#include "reports/ReportChrome.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDropEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>

namespace vostan {

namespace {

QPointer<JobWindow> g_window;
std::function<void(const QString&, const QString&)> g_jobDetail;

constexpr int kFolioColumn = 2;

QFont namedFont(int pointSize)
{
    QFont font;
    if (App* app = App::running(); app && !app->df.isEmpty())
        font.setFamily(app->df);
    font.setPointSize(pointSize);
    return font;
}

bool isFolioItem(const QTreeWidgetItem* item)
{
    return item && !item->text(kFolioColumn).isEmpty();
}

} // namespace

// ---------------------------------------------------------------------------
// The list

JobListBox::JobListBox(QWidget* parent) : QTreeWidget(parent)
{
    setObjectName(QStringLiteral("JobList"));
    setColumnCount(3);
    setHeaderLabels({QStringLiteral("Job #"), QStringLiteral("Name"), QString()});
    setColumnHidden(kFolioColumn, true);
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    header()->setSectionsMovable(false);
    header()->setSectionResizeMode(QHeaderView::Fixed);
    header()->setStretchLastSection(false);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::MoveAction);
    // Beige and white stripes, beige first.
    QPalette stripes = palette();
    stripes.setColor(QPalette::Base, QColor(242, 234, 211));
    stripes.setColor(QPalette::AlternateBase, QColor(255, 255, 255));
    stripes.setColor(QPalette::Text, Qt::black);
    stripes.setColor(QPalette::HighlightedText, Qt::white);
    setPalette(stripes);
    setAlternatingRowColors(true);
    setAccessibleName(QStringLiteral("Jobs"));
}

QString JobListBox::dragRowText(int row) const
{
    const QTreeWidgetItem* item = topLevelItem(row);
    if (!item)
        return QString();
    if (App* app = App::running()) {
        app->aDropItem = QStringLiteral("fromJobList\t%1\t%2").arg(item->text(0), item->text(1));
    }
    return QStringLiteral("fromJobList");
}

QMimeData* JobListBox::mimeData(const QList<QTreeWidgetItem*>& items) const
{
    QMimeData* data = QTreeWidget::mimeData(items);
    if (data && !items.isEmpty())
        data->setText(dragRowText(indexOfTopLevelItem(items.first())));
    return data;
}

void JobListBox::moveRow(int from, int to)
{
    if (from < 0 || from >= topLevelItemCount() || to < 0 || to >= topLevelItemCount() ||
        from == to)
        return;
    QTreeWidgetItem* item = takeTopLevelItem(from);
    insertTopLevelItem(to, item);
    emit rowsReordered();
}

void JobListBox::dropEvent(QDropEvent* event)
{
    if (event->source() != this) {
        event->ignore();
        return;
    }
    QTreeWidget::dropEvent(event);
    if (event->isAccepted())
        emit rowsReordered();
}

// ---------------------------------------------------------------------------
// The window

JobWindow& JobWindow::instance()
{
    if (!g_window)
        g_window = new JobWindow;
    return *g_window;
}

JobWindow* JobWindow::current()
{
    return g_window.data();
}

void JobWindow::Show()
{
    JobWindow& window = instance();
    window.show();
    window.raise();
    window.activateWindow();
}

void JobWindow::setJobDetail(std::function<void(const QString&, const QString&)> detail)
{
    g_jobDetail = std::move(detail);
}

JobWindow::JobWindow() : QWidget(nullptr, Qt::Window)
{
    // Escape closes the window, as its Close command does.
    platform::escapeCloses(this);
    setObjectName(QStringLiteral("JobWindow"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Job List"));
    setMinimumSize(300, 332);
    setMaximumSize(500, 32000);

    m_list = new JobListBox(this);
    m_list->setFont(namedFont(12));
    m_add = new QPushButton(QStringLiteral("New..."), this);
    m_add->setObjectName(QStringLiteral("AddButton"));
    m_delete = new QPushButton(QStringLiteral("Delete"), this);
    m_delete->setObjectName(QStringLiteral("DeleteBtn"));
    m_delete->setEnabled(false);
    m_canvas = new Canvas(this);
    m_canvas->setObjectName(QStringLiteral("Canvas1"));
    m_canvas->setBackdrop(Pictures::LedgerPad());
    m_text = new QLabel(QStringLiteral("Drag job numbers from this list and drop them on "
                                       "transactions you wish to reference.  Click New... to "
                                       "add jobs to this list."),
                        this);
    m_text->setObjectName(QStringLiteral("StaticText1"));
    m_text->setWordWrap(true);
    m_text->setFont(namedFont(9));
    m_detail = new QPushButton(QStringLiteral("Detail..."), this);
    m_detail->setObjectName(QStringLiteral("DetailButton"));
    for (QPushButton* button : {m_add, m_delete, m_detail}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    setTabOrder(m_list, m_add);
    setTabOrder(m_add, m_delete);
    setTabOrder(m_delete, m_detail);

    connect(m_add, &QPushButton::clicked, this, &JobWindow::AddButton_Action);
    connect(m_delete, &QPushButton::clicked, this, &JobWindow::DeleteBtn_Action);
    connect(m_detail, &QPushButton::clicked, this, &JobWindow::DetailButton_Action);
    connect(m_list, &QTreeWidget::itemSelectionChanged, this, &JobWindow::JobList_Change);
    connect(m_list, &JobListBox::rowsReordered, this, &JobWindow::JobList_DragReorderRows);

    addMenuHandler(QStringLiteral("FileClose"), [this] {
        close();
        return true;
    });
    addMenuHandler(QStringLiteral("LedgerChart"), [] {
        if (LedgerWindow* main = LedgerWindow::current())
            main->chartEditor();
        return true;
    });
    addMenuHandler(QStringLiteral("LedgerPrices"), [] {
        if (LedgerWindow* main = LedgerWindow::current())
            main->runMenuHandler(QStringLiteral("LedgerPrices"));
        return true;
    });

    resize(300, 332);
    Event_Open();
}

void JobWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int w = width();
    const int h = height();
    m_canvas->setGeometry(20, 14, 46, 46);
    m_text->setGeometry(75, 14, w - 95, 57);
    m_list->setGeometry(20, 83, w - 40, h - 139);
    const int buttonsTop = h - 40;
    m_delete->setGeometry(w - 265, buttonsTop, 69, 20);
    m_detail->setGeometry(w - 184, buttonsTop, 69, 20);
    m_add->setGeometry(w - 103, buttonsTop, 69, 20);
    const int listWidth = m_list->viewport()->width();
    m_list->setColumnWidth(0, listWidth * 30 / 100);
    m_list->setColumnWidth(1, listWidth - listWidth * 30 / 100);
}

void JobWindow::Event_Open()
{
    LedgerWindow* main = LedgerWindow::current();
    if (!main)
        return;
    const QString receivables = field(main->InvoiceAccts(), 2, kTab);
    const std::vector<JobRow> rows =
        jobListRows(main->JobList(), main->data().journal(JournalKind::Folios).rows(), receivables);
    for (const JobRow& row : rows) {
        auto* item = new QTreeWidgetItem(m_list);
        item->setText(0, row.number);
        item->setText(1, row.name);
        if (row.folio) {
            item->setText(kFolioColumn, kFolioMarker.toString());
            item->setForeground(0, QColor(0, 128, 0));
            item->setForeground(1, QColor(0, 128, 0));
        }
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsDragEnabled);
    }
    m_list->clearSelection();
    m_list->setCurrentItem(nullptr);
    m_delete->setEnabled(false);
}

std::vector<JobRow> JobWindow::rows() const
{
    std::vector<JobRow> out;
    for (int i = 0; i < m_list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = m_list->topLevelItem(i);
        out.push_back(JobRow{item->text(0), item->text(1), isFolioItem(item)});
    }
    return out;
}

void JobWindow::appendJob(const QString& number, const QString& name)
{
    auto* item = new QTreeWidgetItem(m_list);
    item->setText(0, number);
    item->setText(1, name);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsDragEnabled);
    joblistChanged = true;
}

void JobWindow::addFolioJob(const QString& number, const QString& customer)
{
    for (int i = 0; i < m_list->topLevelItemCount(); ++i) {
        if (m_list->topLevelItem(i)->text(0) == number)
            return;
    }
    appendJob(number, customer);
}

void JobWindow::markLedgerChanged()
{
    joblistChanged = true;
    if (LedgerWindow* main = LedgerWindow::current()) {
        main->setContentsChanged(true);
        main->saveIndication();
    }
}

void JobWindow::AddButton_Action()
{
    JobEntry entry(this);
    entry.JobNum()->setText(QString::number(suggestedJobNumber(rows())));
    platform::execDialog(entry);
}

void JobWindow::DeleteBtn_Action()
{
    QTreeWidgetItem* item = m_list->currentItem();
    if (!item || !item->isSelected() || isFolioItem(item))
        return;
    delete item;
    markLedgerChanged();
    JobList_Change();
}

void JobWindow::DetailButton_Action()
{
    const QList<QTreeWidgetItem*> selected = m_list->selectedItems();
    if (selected.isEmpty()) {
        platform::DialogSeam::instance().message(
            this, QStringLiteral("Select a job in the list for which you want to view detail."),
            QString());
        return;
    }
    const QString number = selected.first()->text(0);
    const QString name = selected.first()->text(1);
    if (g_jobDetail)
        g_jobDetail(number, name);
    else if (LedgerWindow* main = LedgerWindow::current())
        main->jobDetail(number, name);
}

void JobWindow::JobList_Change()
{
    const QList<QTreeWidgetItem*> selected = m_list->selectedItems();
    m_delete->setEnabled(!selected.isEmpty() && !isFolioItem(selected.first()));
}

void JobWindow::JobList_DragReorderRows()
{
    markLedgerChanged();
}

void JobWindow::EnableMenuItems()
{
    for (const char* item : {"FileClose", "LedgerChart", "LedgerPrices"})
        enableMenuItem(QString::fromLatin1(item));
}

void JobWindow::Event_CancelClose()
{
    if (!joblistChanged)
        return;
    LedgerWindow* main = LedgerWindow::current();
    if (!main)
        return;
    main->JobList() = jobListFromRows(rows());
    main->setContentsChanged(true);
    main->saveIndication();
    // Written back: closing again (the main window closes every window
    // before itself) has nothing new to write.
    joblistChanged = false;
}

void JobWindow::closeEvent(QCloseEvent* event)
{
    Event_CancelClose();
    event->accept();
}

// ---------------------------------------------------------------------------
// Job Entry

JobEntry::JobEntry(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("JobEntry"));
    setWindowTitle(QStringLiteral("Job Entry"));
    setFixedSize(396, 153);

    auto* canvas = new Canvas(this);
    canvas->setObjectName(QStringLiteral("Canvas1"));
    canvas->setBackdrop(Pictures::LedgerPad());
    canvas->setGeometry(20, 19, 46, 46);
    auto* heading = new QLabel(QStringLiteral("Create a new job number for:"), this);
    heading->setObjectName(QStringLiteral("StaticText1"));
    heading->setGeometry(83, 19, 202, 22);
    auto* nameLabel = new QLabel(QStringLiteral("Name:"), this);
    nameLabel->setObjectName(QStringLiteral("StaticText3"));
    nameLabel->setGeometry(83, 53, 36, 16);
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("Name"));
    m_name->setGeometry(83, 74, 223, 22);
    nameLabel->setBuddy(m_name);
    m_name->setAccessibleName(QStringLiteral("Name"));
    m_entryNames = new QComboBox(this);
    m_entryNames->setObjectName(QStringLiteral("EntryNames"));
    m_entryNames->setGeometry(318, 76, 45, 20);
    m_entryNames->addItem(QStringLiteral("-"));
    m_entryNames->setAccessibleName(QStringLiteral("Remembered names"));
    auto* numberLabel = new QLabel(QStringLiteral("Job No::"), this);
    numberLabel->setObjectName(QStringLiteral("StaticText2"));
    numberLabel->setGeometry(52, 112, 36, 16);
    m_jobNum = new QLineEdit(this);
    m_jobNum->setObjectName(QStringLiteral("JobNum"));
    m_jobNum->setGeometry(100, 108, 60, 22);
    numberLabel->setBuddy(m_jobNum);
    m_jobNum->setAccessibleName(QStringLiteral("Job No"));
    m_cancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancelButton->setObjectName(QStringLiteral("CancelButton"));
    m_cancelButton->setGeometry(195, 109, 69, 20);
    m_cancelButton->setAutoDefault(false);
    m_addButton = new QPushButton(QStringLiteral("Add"), this);
    m_addButton->setObjectName(QStringLiteral("AddButton"));
    m_addButton->setGeometry(276, 109, 69, 20);
    m_addButton->setDefault(true);
    m_addButton->setEnabled(false);

    setTabOrder(m_name, m_jobNum);
    setTabOrder(m_jobNum, m_addButton);
    setTabOrder(m_addButton, m_cancelButton);
    setTabOrder(m_cancelButton, m_entryNames);
    m_name->setFocus();

    connect(m_name, &QLineEdit::textChanged, this, [this] {
        Name_SelChange();
        enableAdd();
    });
    connect(m_jobNum, &QLineEdit::textChanged, this, &JobEntry::enableAdd);
    connect(m_entryNames, &QComboBox::activated, this, &JobEntry::EntryNames_Change);
    connect(m_addButton, &QPushButton::clicked, this, &JobEntry::AddButton_Action);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

void JobEntry::enableAdd()
{
    // Once both fields have held text, Add stays on; Add itself refuses
    // an empty field.
    if (!m_name->text().isEmpty() && !m_jobNum->text().isEmpty())
        m_addButton->setEnabled(true);
}

void JobEntry::Name_SelChange()
{
    nameChars = m_name->text();
    while (m_entryNames->count() > 1)
        m_entryNames->removeItem(m_entryNames->count() - 1);
    if (nameChars.isEmpty())
        return;
    LedgerWindow* main = LedgerWindow::current();
    if (!main)
        return;
    m_entryNames->addItems(matchingNames(main->descriptionArray(), nameChars));
}

void JobEntry::EntryNames_Change(int index)
{
    if (index <= 0)
        return;
    const QString chosen = m_entryNames->itemText(index);
    m_name->setText(chosen);
    while (m_entryNames->count() > 1)
        m_entryNames->removeItem(m_entryNames->count() - 1);
    m_entryNames->setCurrentIndex(0);
    nameChars = m_name->text();
}

void JobEntry::AddButton_Action()
{
    if (m_jobNum->text().isEmpty() || m_name->text().isEmpty())
        return;
    JobWindow::instance().appendJob(m_jobNum->text(), m_name->text());
    m_jobNum->clear();
    m_name->clear();
    if (LedgerWindow* main = LedgerWindow::current()) {
        main->setContentsChanged(true);
        main->saveIndication();
    }
    accept();
}

// ---------------------------------------------------------------------------
// Ledger > Job List

void LedgerWindow::LedgerJobList_Action()
{
    JobWindow::Show();
}

} // namespace vostan
