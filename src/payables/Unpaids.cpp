#include "payables/Unpaids.h"

#include "payables/CheckDrawer.h"

#include "app/App.h"
#include "app/Pictures.h"
#include "core/Dates.h"
#include "core/Journal.h"
#include "core/Numbers.h"
#include "core/Text.h"
#include "ledger/Canvas.h"
#include "ledger/LedgerWindow.h"
#include "ledger/PayrollList.h"
#include "platform/DialogSeam.h"
#include "platform/WindowKeys.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>

namespace vostan {

namespace {

QPointer<Unpaids> g_window;

QString cell(const QTableWidget& list, int row, int column)
{
    const QTableWidgetItem* item = list.item(row, column);
    return item ? item->text() : QString();
}

bool darkAppearance(const QWidget& widget)
{
    return widget.palette().color(QPalette::Window).lightness() < 128;
}

} // namespace

// ---------------------------------------------------------------------------
// The bill list

BillList::BillList(QWidget* parent) : QTableWidget(parent)
{
    setObjectName(QStringLiteral("ListBox1"));
    setColumnCount(7);
    setHorizontalHeaderLabels(
        {"Date", "Description", "Memo/Job#", "Amount", "Acct", "Title", "Mailing"});
    for (int column = 4; column < 7; ++column)
        setColumnHidden(column, true);
    verticalHeader()->hide();
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
    QPalette stripes = palette();
    stripes.setColor(QPalette::Base, QColor(242, 234, 211));
    stripes.setColor(QPalette::AlternateBase, QColor(255, 255, 255));
    setPalette(stripes);
    setAlternatingRowColors(true);
    setAccessibleName(QStringLiteral("Unpaid bills"));
}

Bill BillList::bill(int row) const
{
    return Bill{cell(*this, row, 0), cell(*this, row, 1), cell(*this, row, 2), cell(*this, row, 3),
                cell(*this, row, 4), cell(*this, row, 5), cell(*this, row, 6)};
}

void BillList::setBill(int row, const Bill& bill)
{
    const QStringList cells{bill.date,    bill.payee, bill.memo,   bill.amount,
                            bill.account, bill.title, bill.mailing};
    for (int column = 0; column < cells.size(); ++column) {
        auto* item = new QTableWidgetItem(cells.at(column));
        item->setTextAlignment(column == 3 ? (Qt::AlignRight | Qt::AlignVCenter)
                                           : (Qt::AlignLeft | Qt::AlignVCenter));
        setItem(row, column, item);
    }
}

QMimeData* BillList::mimeData(const QList<QTableWidgetItem*>& items) const
{
    QMimeData* data = QTableWidget::mimeData(items);
    if (data && !items.isEmpty())
        data->setText(billDragText(bill(items.first()->row())));
    return data;
}

// ---------------------------------------------------------------------------
// The window

Unpaids& Unpaids::instance()
{
    if (!g_window) {
        g_window = new Unpaids;
        g_window->Event_Open();
    }
    return *g_window;
}

Unpaids* Unpaids::current()
{
    return g_window.data();
}

void Unpaids::Show()
{
    Unpaids& window = instance();
    window.show();
    window.raise();
    window.activateWindow();
}

Unpaids::Unpaids() : QWidget(nullptr, Qt::Window)
{
    setObjectName(QStringLiteral("Unpaids"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Unpaid Bills"));
    setFixedSize(691, 442);

    const auto lineEdit = [this](const char* name, QRect frame, const QString& accessible) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setGeometry(frame);
        edit->setAccessibleName(accessible);
        return edit;
    };
    const auto label = [this](const char* name, const QString& text, QRect frame) {
        auto* l = new QLabel(text, this);
        l->setObjectName(QString::fromLatin1(name));
        l->setGeometry(frame);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };
    const auto button = [this](const char* name, const QString& text, QRect frame) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(frame);
        return b;
    };

    m_date = lineEdit("DateField", {78, 21, 65, 22}, QStringLiteral("Date"));
    m_date->setText(shortDate(QDate::currentDate()));
    m_amount = lineEdit("Amount", {353, 104, 76, 22}, QStringLiteral("Amount"));
    m_amount->setAlignment(Qt::AlignRight);
    m_add = button("PushButton2", QStringLiteral("Add"), {353, 138, 60, 24});
    m_add->setDefault(true);
    m_add->setEnabled(false);
    m_list = new BillList(this);
    m_list->setGeometry(20, 200, 411, 186);
    const int listWidth = 411 - 20;
    const int widths[] = {20, 35, 25, 20};
    for (int column = 0; column < 4; ++column)
        m_list->setColumnWidth(column, listWidth * widths[column] / 100);
    auto* pad = new Canvas(this);
    pad->setObjectName(QStringLiteral("Canvas1"));
    pad->setBackdrop(Pictures::LedgerPad());
    pad->setGeometry(20, 20, 46, 46);
    m_close = button("PushButton1", QStringLiteral("Close"), {20, 398, 60, 24});
    m_edit = button("PushButton3", QStringLiteral("Edit"), {159, 398, 60, 24});
    m_edit->setEnabled(false);
    m_delete = button("PushButton4", QStringLiteral("Delete"), {92, 398, 60, 24});
    m_delete->setEnabled(false);
    m_total =
        label("StaticText1", QStringLiteral("Total Items Pending:  0.00"), {224, 398, 206, 20});
    label("StaticText2", QStringLiteral("Pay:"), {155, 23, 26, 20});
    label("StaticText3", QStringLiteral("$"), {332, 104, 14, 20})->setBuddy(m_amount);
    label("StaticText21", QStringLiteral("Memo/Job#:"), {20, 140, 81, 20});
    m_memo = lineEdit("Memo", {113, 139, 207, 22}, QStringLiteral("Memo/Job#"));
    m_address = new QPlainTextEdit(this);
    m_address->setObjectName(QStringLiteral("AddressField"));
    m_address->setGeometry(193, 57, 220, 36);
    m_address->setFrameShape(QFrame::NoFrame);
    m_address->setEnabled(false);
    m_address->setAccessibleName(QStringLiteral("Mailing address"));
    m_mail = new QCheckBox(QStringLiteral("Mail:"), this);
    m_mail->setObjectName(QStringLiteral("CheckBox1"));
    m_mail->setGeometry(133, 55, 46, 24);
    m_payee = new QComboBox(this);
    m_payee->setObjectName(QStringLiteral("Description"));
    m_payee->setEditable(true);
    m_payee->setGeometry(191, 19, 239, 24);
    m_payee->setAccessibleName(QStringLiteral("Pay"));
    m_account = new QComboBox(this);
    m_account->setObjectName(QStringLiteral("AccountField"));
    m_account->setEditable(true);
    m_account->setGeometry(20, 102, 145, 24);
    m_account->setAccessibleName(QStringLiteral("Account"));
    m_title = lineEdit("TitleField", {174, 104, 145, 22}, QStringLiteral("Title"));

    m_drawer = new Canvas(this);
    m_drawer->setObjectName(QStringLiteral("Canvas2"));
    m_drawer->setGeometry(441, 20, 240, 405);
    QPixmap drawerFill(240, 405);
    drawerFill.fill(darkAppearance(*this) ? QColor(166, 189, 187) : QColor(182, 174, 151));
    m_drawer->setBackdrop(drawerFill);
    const auto bevel = [this](const char* name, const QString& text, QRect frame) {
        auto* b = new QToolButton(m_drawer);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(text);
        b->setGeometry(frame.translated(-441, -20));
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    m_remove = bevel("BevelButton5", QString(), {556, 396, 20, 18});
    m_remove->setIcon(Pictures::remove());
    m_remove->setAccessibleName(QStringLiteral("Remove"));
    m_template = bevel("BevelButton4", QStringLiteral("Template"), {484, 396, 60, 18});
    m_print = bevel("Print", QStringLiteral("Print"), {586, 396, 60, 18});
    m_drawerCaption = new QLabel(QStringLiteral("Checks To Print"), m_drawer);
    m_drawerCaption->setObjectName(QStringLiteral("StaticText11"));
    m_drawerCaption->setGeometry(486 - 441, 32 - 20, 150, 20);
    m_drawerCaption->setAlignment(Qt::AlignCenter);
    m_printBin = new QTableWidget(0, 3, m_drawer);
    m_printBin->setObjectName(QStringLiteral("PrintBin"));
    m_printBin->setGeometry(451 - 441, 64 - 20, 220, 328);
    m_printBin->setHorizontalHeaderLabels({"Date", "Ref", "Description"});
    m_printBin->verticalHeader()->hide();
    m_printBin->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_printBin->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_printBin->setSelectionMode(QAbstractItemView::SingleSelection);
    m_printBin->setColumnWidth(0, 70);
    m_printBin->setColumnWidth(1, 60);
    m_printBin->setColumnWidth(2, 90);
    m_printBin->setAccessibleName(m_drawerCaption->text());

    QWidget* order[] = {m_payee, m_mail, m_address, m_account, m_title,  m_amount, m_memo,
                        m_add,   m_date, m_list,    m_close,   m_delete, m_edit,   m_printBin};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    const auto validate = [this] { m_add->setEnabled(validateEntry()); };
    connect(m_date, &QLineEdit::cursorPositionChanged, this, validate);
    connect(m_amount, &QLineEdit::cursorPositionChanged, this, validate);
    connect(m_add, &QPushButton::clicked, this, &Unpaids::PushButton2_Action);
    connect(m_edit, &QPushButton::clicked, this, &Unpaids::editEntry);
    connect(m_list, &QTableWidget::cellDoubleClicked, this, &Unpaids::editEntry);
    connect(m_delete, &QPushButton::clicked, this, &Unpaids::PushButton4_Action);
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);
    // Return adds the bill, Escape closes the window, as in a dialog.
    platform::routeWindowKeys(this, m_add, m_close);
    connect(m_mail, &QCheckBox::toggled, this, &Unpaids::CheckBox1_Action);
    connect(m_list, &QTableWidget::itemSelectionChanged, this, &Unpaids::ListBox1_Change);
    // The drawer's buttons act on the queue its caption names.
    connect(m_remove, &QToolButton::clicked, this, [this] {
        removeDrawerSelection(*m_printBin,
                              m_drawerCaption->text() == QStringLiteral("Paychecks to Print"));
    });
    connect(m_print, &QToolButton::clicked, this,
            [this] { printDrawerSelection(*m_printBin, this); });
    connect(m_template, &QToolButton::clicked, this, [] { showLayoutWindow(); });
    acceptDrawerDrops(*m_printBin, [this](const QString& text) {
        if (dropOnCheckDrawer(*m_printBin, m_drawerCaption->text(), text))
            QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
    });
    m_list->horizontalHeader()->setSectionsClickable(true);
    connect(m_list->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        if (!ListBox1_SortColumn(column))
            m_list->sortItems(column);
    });
}

void Unpaids::Event_Open()
{
    LedgerWindow* main = LedgerWindow::current();
    if (!main)
        return;
    main->Canvas5()->setBackdrop(Pictures::unpaidDim());
    const QStringList& stored = main->unpaidbills();
    if (stored.size() > 1) {
        for (const Bill& bill : billsFromArray(stored))
            appendBill(bill);
        if (m_list->rowCount() > 0)
            m_list->scrollToItem(m_list->item(m_list->rowCount() - 1, 0));
        totalBills();
    }
    drawCheckDrawer();
}

void Unpaids::appendBill(const Bill& bill)
{
    const int row = m_list->rowCount();
    m_list->insertRow(row);
    m_list->setBill(row, bill);
}

std::vector<Bill> Unpaids::bills() const
{
    std::vector<Bill> out;
    for (int row = 0; row < m_list->rowCount(); ++row)
        out.push_back(m_list->bill(row));
    return out;
}

void Unpaids::totalBills()
{
    m_total->setText(billsTotalText(bills()));
}

void Unpaids::sortByDate()
{
    std::vector<Bill> sorted = bills();
    sortBillsByDate(sorted);
    m_list->clearSelection();
    for (int row = 0; row < static_cast<int>(sorted.size()); ++row)
        m_list->setBill(row, sorted[static_cast<size_t>(row)]);
    m_list->clearSelection();
}

bool Unpaids::ListBox1_SortColumn(int column)
{
    m_changed = true;
    if (column != 0)
        return false;
    sortByDate();
    return true;
}

bool Unpaids::validateEntry() const
{
    return !m_date->text().isEmpty() && !m_payee->currentText().isEmpty() &&
           !m_account->currentText().isEmpty() && !m_amount->text().isEmpty();
}

void Unpaids::refreshToolbar()
{
    if (LedgerWindow* main = LedgerWindow::current())
        main->setUnpaidBillsIndicator(m_list->rowCount());
}

void Unpaids::PushButton2_Action()
{
    if (const QString problem = typedAmountsProblem({{QStringLiteral("bill"), m_amount->text()}});
        !problem.isEmpty()) {
        platform::DialogSeam::instance().message(this, problem, unreadableAmountAdvice());
        return;
    }
    Bill bill;
    bill.date = m_date->text();
    bill.payee = m_payee->currentText();
    bill.memo = m_memo->text();
    bill.amount = billAmountText(m_amount->text());
    bill.account = m_account->currentText();
    bill.title = m_title->text();
    bill.mailing = m_address->toPlainText().replace(u'\n', u'\r');
    appendBill(bill);
    totalBills();
    m_payee->setCurrentText(QString());
    m_account->setCurrentText(QString());
    m_title->clear();
    m_amount->clear();
    m_memo->clear();
    m_mail->setChecked(false);
    m_add->setEnabled(false);
    m_payee->setFocus();
    refreshToolbar();
    m_changed = true;
}

void Unpaids::editEntry()
{
    const QList<QTableWidgetItem*> selected = m_list->selectedItems();
    if (selected.isEmpty())
        return; // nothing to load: list and entry row stay as they are
    const int row = selected.first()->row();
    const Bill bill = m_list->bill(row);
    m_date->setText(bill.date);
    m_payee->setCurrentText(bill.payee);
    m_amount->setText(editedAmountText(bill.amount));
    m_account->setCurrentText(bill.account);
    m_title->setText(bill.title);
    m_memo->setText(bill.memo);
    if (!bill.mailing.isEmpty()) {
        m_address->setPlainText(QString(bill.mailing).replace(u'\r', u'\n'));
        // The bill brings its own address: ticking the box here is no call
        // for the payee's address from the bank journal.
        const QSignalBlocker filling(m_mail);
        m_mail->setChecked(true);
        m_address->setEnabled(true);
    }
    m_list->removeRow(row);
    totalBills();
    refreshToolbar();
    m_changed = true;
    m_add->setEnabled(true);
}

void Unpaids::PushButton4_Action()
{
    const QList<QTableWidgetItem*> selected = m_list->selectedItems();
    if (selected.isEmpty())
        return;
    m_list->removeRow(selected.first()->row());
    totalBills();
    refreshToolbar();
    m_changed = true;
}

void Unpaids::CheckBox1_Action()
{
    if (!m_mail->isChecked()) {
        m_address->clear();
        m_address->setEnabled(false);
        return;
    }
    if (LedgerWindow* main = LedgerWindow::current()) {
        const QString payee = m_payee->currentText();
        const std::vector<JournalRow>& rows = main->data().journal(JournalKind::Cash).rows();
        for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
            if (sameText(it->cell(Col::Description), payee) && !it->cell(11).isEmpty()) {
                m_address->setPlainText(it->cell(11) + u'\n' + it->cell(12));
                break;
            }
        }
    }
    m_address->setEnabled(true);
}

void Unpaids::ListBox1_Change()
{
    const bool selected = !m_list->selectedItems().isEmpty();
    m_edit->setEnabled(selected);
    m_delete->setEnabled(selected);
}

bool Unpaids::removePaidBill(const QString& billData)
{
    const auto matches = [&](int row) {
        QString data = billDragText(m_list->bill(row));
        return billData == data.left(data.lastIndexOf(kTab));
    };
    int found = -1;
    const QList<QTableWidgetItem*> selected = m_list->selectedItems();
    if (!selected.isEmpty() && matches(selected.first()->row()))
        found = selected.first()->row();
    for (int row = 0; found < 0 && row < m_list->rowCount(); ++row) {
        if (matches(row))
            found = row;
    }
    if (found < 0)
        return false;
    m_list->removeRow(found);
    totalBills();
    m_changed = true;
    return true;
}

void Unpaids::drawCheckDrawer()
{
    m_printBin->setRowCount(0);
    LedgerWindow* main = LedgerWindow::current();
    if (!main)
        return;
    const bool payroll = main->PayJnl() && main->PayJnl()->isVisible();
    m_drawerCaption->setText(payroll ? QStringLiteral("Paychecks to Print")
                                     : QStringLiteral("Checks to Print"));
    const QStringList& queue = payroll ? main->paycheckList() : main->checkList();
    for (qsizetype i = 1; i < queue.size(); ++i) {
        const int row = m_printBin->rowCount();
        m_printBin->insertRow(row);
        for (int column = 0; column < 3; ++column)
            m_printBin->setItem(row, column,
                                new QTableWidgetItem(field(queue.at(i), column + 1, u';')));
    }
}

void Unpaids::Event_CancelClose()
{
    LedgerWindow* main = LedgerWindow::current();
    if (!main)
        return;
    main->Canvas5()->setBackdrop(Pictures::unpaid());
    if (!m_changed)
        return;
    QStringList& stored = main->unpaidbills();
    stored = arrayFromBills(stored.isEmpty() ? QString() : stored.first(), bills());
    main->setContentsChanged(true);
    main->saveIndication();
}

void Unpaids::closeEvent(QCloseEvent* event)
{
    Event_CancelClose();
    event->accept();
}

void Unpaids::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    const bool dark = darkAppearance(*this);
    const QColor windowColour = dark ? QColor(85, 103, 103) : QColor(178, 196, 194);
    const QColor fieldColour = dark ? QColor(105, 123, 123) : QColor(255, 255, 254);
    QPainter painter(this);
    painter.fillRect(rect(), windowColour);
    painter.fillRect(m_date->geometry(), fieldColour);
    painter.fillRect(m_payee->geometry().adjusted(0, 2, 0, 0), fieldColour);
    for (QWidget* field : {static_cast<QWidget*>(m_account), static_cast<QWidget*>(m_title),
                           static_cast<QWidget*>(m_amount), static_cast<QWidget*>(m_memo)})
        painter.fillRect(field->geometry(), fieldColour);
}

} // namespace vostan
