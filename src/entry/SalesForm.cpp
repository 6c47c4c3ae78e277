#include "entry/SalesForm.h"

#include "accounts/Chart.h"
#include "accounts/ChartModel.h"
#include "app/App.h"
#include "core/Text.h"
#include "dialogs/InvMessage.h"
#include "entry/DiscardEntry.h"
#include "entry/InvoicePosting.h"
#include "entry/InvoiceTotals.h"
#include "entry/OwnDrop.h"
#include "ledger/ClassColours.h"
#include "ledger/DragData.h"
#include "ledger/LedgerWindow.h"
#include "ledger/TextSizes.h"
#include "ledger/WindowSettings.h"
#include "sales/InvAccts.h"
#include "sales/PriceList.h"

#include <QCloseEvent>
#include <QDateTime>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QToolButton>
#include <QUrl>

#include <optional>

namespace vostan {

SalesForm::SalesForm(const QString& title) : EntryForm(title) {}

QLabel* SalesForm::valueLabel(QWidget* parent, const QString& name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setAccessibleName(name);
    return label;
}

QLineEdit* SalesForm::lineField(QWidget* parent, const QString& name, const QString& accessible)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    field->setAccessibleName(accessible);
    return field;
}

QPushButton* SalesForm::button(QWidget* parent, const QString& name, const QString& caption,
                               const QString& tip)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setToolTip(tip);
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoDefault(false);
    return b;
}

QString SalesForm::cellText(const QTableWidget* list, int row, int column)
{
    const QTableWidgetItem* cell = list->item(row, column);
    return cell ? cell->text() : QString();
}

bool SalesForm::cellChecked(const QTableWidget* list, int row, int column)
{
    const QTableWidgetItem* cell = list->item(row, column);
    return cell && cell->checkState() == Qt::Checked;
}

void SalesForm::addHeaderRow()
{
    m_calBtn = button(this, "CalBtn", "Date", "Choose Date");
    auto* larger = new QToolButton(this);
    larger->setObjectName(QStringLiteral("UpDownArrows1Up"));
    larger->setText(QStringLiteral("\u25B2"));
    larger->setAccessibleName(QStringLiteral("Larger item text"));
    larger->setFocusPolicy(Qt::NoFocus);
    auto* smaller = new QToolButton(this);
    smaller->setObjectName(QStringLiteral("UpDownArrows1Down"));
    smaller->setText(QStringLiteral("\u25BC"));
    smaller->setAccessibleName(QStringLiteral("Smaller item text"));
    smaller->setFocusPolicy(Qt::NoFocus);
    connect(larger, &QToolButton::clicked, this, &SalesForm::UpDownArrows1_Up);
    connect(smaller, &QToolButton::clicked, this, &SalesForm::UpDownArrows1_Down);
    auto* headerRow = new QHBoxLayout;
    headerRow->addWidget(m_calBtn);
    headerRow->addStretch();
    headerRow->addWidget(larger);
    headerRow->addWidget(smaller);
    form()->addRow(headerRow);
}

QString SalesForm::askAnswer(const QString& question, const QString& explanation)
{
    InvMessage& message = InvMessage::instance();
    message.StaticText1()->setText(question);
    message.StaticText2()->setText(explanation);
    message.showModal(this);
    const QString answer = message.ButtonPressed();
    message.close();
    return answer;
}

void SalesForm::closeEvent(QCloseEvent* event)
{
    if (!ContentsChanged()) {
        event->accept();
        return;
    }
    bringToFront();
    const auto ask = [this](const QString& question, const QString& explanation) {
        return askAnswer(question, explanation);
    };
    if (mayDiscardEntry(editFlag, ask))
        event->accept();
    else
        event->ignore();
}

void SalesForm::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        BevelButton1_Action();
        return;
    }
    EntryForm::keyPressEvent(event);
}

bool SalesForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_logo) {
        if (event->type() == QEvent::DragEnter) {
            auto* enter = static_cast<QDragEnterEvent*>(event);
            const QMimeData* data = enter->mimeData();
            if (data->hasImage() || data->hasUrls())
                enter->acceptProposedAction();
            return true;
        }
        if (event->type() == QEvent::Drop) {
            auto* drop = static_cast<QDropEvent*>(event);
            if (ImageWell1_DropObject(drop->mimeData()))
                drop->acceptProposedAction();
            return true;
        }
    }
    if (event->type() == QEvent::FocusOut) {
        if (watched == m_discount)
            Discount_LostFocus();
        else if (watched == m_salesDiscount)
            SalesDiscount_LostFocus();
        else if (watched == m_paid)
            Paid_LostFocus();
    }
    return EntryForm::eventFilter(watched, event);
}

void SalesForm::registerMenuHandlers()
{
    // Every handler leaves the command unconsumed, as the application has
    // none of its own for these items.
    const auto on = [this](const char* item, std::function<void()> action) {
        addMenuHandler(QString::fromLatin1(item), [action] {
            action();
            return false;
        });
    };
    on("FileClose", [this] { close(); });
    on("FileSave", [] {
        if (LedgerWindow* main = LedgerWindow::current())
            main->SaveFile(main->title(), false);
    });
    on("FileSaveAs", [] {
        if (LedgerWindow* main = LedgerWindow::current())
            main->SaveFile(main->title(), true);
    });
    on("LedgerChart", [] {
        if (LedgerWindow* main = LedgerWindow::current())
            main->chartEditor();
    });
    on("FilePageSetup", [] { App::instance().PgSetup(); });
    on("LedgerPrices", [this] { Prices_Action(); });
    on("LedgerInfo", [] {
        if (LedgerWindow* main = LedgerWindow::current())
            main->runMenuHandler(QStringLiteral("LedgerInfo"));
    });
    on("LedgerJobList", [] {
        if (LedgerWindow* main = LedgerWindow::current())
            main->runMenuHandler(QStringLiteral("LedgerJobList"));
    });
}

void SalesForm::EnableMenuItems()
{
    const auto enable = [](const char* name, bool state = true) {
        if (QAction* item = Menu::instance().item(QString::fromLatin1(name)))
            item->setEnabled(state);
    };
    enable("FileClose");
    LedgerWindow* main = LedgerWindow::current();
    enable("FileSave", main && main->ContentsChanged());
    enable("FileSaveAs");
    enable("FilePageSetup", m_printButton->isEnabled());
    enable("FilePrint", m_printButton->isEnabled());
    enable("LedgerInfo");
    enable("LedgerChart");
    enable("LedgerJobList");
    enable("LedgerPrices");
}

void SalesForm::Entry_Change()
{
    const bool selected = !m_entry->selectionModel()->selectedRows().isEmpty();
    m_removeItem->setEnabled(selected);
    m_editItem->setEnabled(selected);
}

void SalesForm::SalesTaxBtn_Open()
{
    QMenu* menu = m_salesTaxBtn->menu();
    menu->clear();
    const LedgerWindow* main = LedgerWindow::current();
    if (!main)
        return;
    const QStringList& rates = main->data().SalesTaxRates;
    for (int i = 0; i < rates.size(); ++i)
        menu->addAction(rates.at(i))->setData(i);
}

bool SalesForm::ImageWell1_DropObject(const QMimeData* item)
{
    const auto show = [this](const QPixmap& picture) {
        m_logo->setPixmap(
            picture.scaled(m_logo->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
        update();
    };
    if (item->hasImage()) {
        // Shown here only: the ledger keeps its logo.
        show(qvariant_cast<QPixmap>(item->imageData()));
        return true;
    }
    if (!item->hasUrls() || item->urls().isEmpty() || !item->urls().first().isLocalFile())
        return false;
    const QString file = item->urls().first().toLocalFile();
    const QPixmap picture(file);
    if (picture.isNull())
        return false; // not a picture: the logo stays as it was
    show(picture);
    if (LedgerWindow* main = LedgerWindow::current()) {
        main->LogoFile() = file;
        main->setContentsChanged(true);
        main->saveIndication();
    }
    return true;
}

void SalesForm::Entry_Open()
{
    if (App* app = App::running(); app && !app->df.isEmpty()) {
        QFont named = m_entry->font();
        named.setFamily(app->df);
        m_entry->setFont(named);
    }
    const LedgerWindow* main = LedgerWindow::current();
    if (main && !main->windowSettings().isEmpty())
        setTextSize(windowSettingsTextSize(main->windowSettings()));
}

void SalesForm::setTextSize(int size)
{
    // Text of no size cannot be read; the arrows stop at 1.
    m_textSize = std::max(1, size);
    m_entry->setFont(fontOfSize(m_entry->font(), m_textSize));
    m_entry->verticalHeader()->setMinimumSectionSize(0);
    m_entry->verticalHeader()->setDefaultSectionSize(std::max(1, formListRowHeight(m_textSize)));
    update();
}

void SalesForm::UpDownArrows1_Up()
{
    setTextSize(m_textSize + 2);
}

void SalesForm::UpDownArrows1_Down()
{
    setTextSize(m_textSize - 2);
}

void SalesForm::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const bool dark = palette().color(QPalette::Window).lightness() < 128;
    const QColor band = dark ? QColor(95, 103, 103) : QColor(178, 196, 194);
    painter.fillRect(QRect(0, height() - 25, width(), 25), band);
    painter.fillRect(QRect(0, 0, width(), 55), band);
    EntryForm::paintEvent(event);
}

void SalesForm::CalBtn_Action()
{
    DateField()->setText(App::instance().showCalendar(DateField()->text()));
}

void SalesForm::dragEnterEvent(QDragEnterEvent* event)
{
    // Only drags of this program's windows are taken, once the window
    // accepts drops at all.
    answerDrop(event, acceptDrops() && isOwnDrag(event->mimeData()));
}

void SalesForm::dropEvent(QDropEvent* event)
{
    answerDrop(event, Event_DropObject(event->mimeData()));
}

bool SalesForm::Event_DropObject(const QMimeData* item)
{
    return queueOwnDrop(this, item);
}

void SalesForm::AcctsButton_Action()
{
    InvAccts& accounts = InvAccts::instance();
    accounts.show();
    accounts.raise();
}

void SalesForm::Prices_Action()
{
    LedgerWindow* main = LedgerWindow::current();
    if (!main || !main->loadPriceList())
        return;
    PriceList& window = PriceList::instance();
    window.show();
    window.raise();
}

void SalesForm::Discount_LostFocus()
{
    if (!m_discount->text().isEmpty())
        m_discount->setText(discountPercentText(m_discount->text()));
    totalInvoice();
}

void SalesForm::SalesDiscount_LostFocus()
{
    if (!m_salesDiscount->text().isEmpty()) {
        m_salesDiscount->setText(typedAmountText(m_salesDiscount->text()));
        m_discount->setText(percentFromAmount(m_salesDiscount->text(), m_totalSale->text()));
    }
    totalInvoice();
}

void SalesForm::Paid_LostFocus()
{
    if (!m_paid->text().isEmpty())
        m_paid->setText(typedAmountText(m_paid->text()));
    totalInvoice();
}

void SalesForm::SalesTaxBtn_Action(int index)
{
    // The chosen row's own text, so that a rate list changed since the menu
    // was built cannot put another entry's rate on the invoice.
    const QList<QAction*> actions = m_salesTaxBtn->menu()->actions();
    if (index < 0 || index >= actions.size())
        return;
    const QString entry = actions.at(index)->text();
    m_taxName->setText(field(entry, 1, u'-'));
    m_tax->setText(field(entry, 2, u'-'));
    totalInvoice();
}

void SalesForm::openForm(JournalKind kind)
{
    LedgerWindow* main = LedgerWindow::current();
    if (!main || main->InvoiceAccts().isEmpty())
        return;
    m_reference->setText(nextDocumentNumber(main->data().journal(kind)));
    const QStringList& rates = main->SalesTaxRates();
    if (rates.size() > 1) {
        m_taxName->setText(field(rates.first(), 1, u'-'));
        m_tax->setText(field(rates.first(), 2, u'-'));
    }
    if (!main->LogoFile().isEmpty()) {
        // A missing or unreadable file leaves the well empty.
        const QPixmap logo(main->LogoFile());
        if (!logo.isNull())
            m_logo->setPixmap(
                logo.scaled(m_logo->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
    m_customer->setFocus();
    setAcceptDrops(true);
}

void SalesForm::paintItemRows(int acctColumn, int taxColumn, int columnCount)
{
    const QStringList colours =
        App::running() ? App::running()->transactionColors : QStringList{QString()};
    const bool dark = palette().color(QPalette::Window).lightness() < 128;
    const int count = m_entry->rowCount();
    const QSignalBlocker quiet(m_entry);
    for (int row = 0; row < count; ++row) {
        const std::optional<QColor> fill =
            journalCellFill(colours, row, count, cellText(m_entry, row, acctColumn));
        for (int column = 0; column < columnCount; ++column) {
            QTableWidgetItem* item = m_entry->item(row, column);
            if (!item)
                m_entry->setItem(row, column, item = new QTableWidgetItem);
            if (column == taxColumn && !(item->flags() & Qt::ItemIsUserCheckable)) {
                // Every item shows its taxable box, ticked or not.
                item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
                item->setCheckState(Qt::Unchecked);
            }
            item->setBackground(fill ? QBrush(*fill) : QBrush(Qt::white));
            // The rows are light in either appearance, so their text is
            // black in the dark one.
            item->setForeground(dark ? QBrush(Qt::black) : QBrush());
        }
    }
}

void SalesForm::markTaxable(int acctColumn, int taxColumn)
{
    const int last = m_entry->rowCount() - 1;
    if (last < 0)
        return;
    App::instance().isChartOpen();
    const ChartModel& chart = Chart::instance().accounts();
    const int chartRow = chart.find(cellText(m_entry, last, acctColumn));
    if (chartRow < 0 || !chart.row(chartRow).taxable)
        return;
    QTableWidgetItem* mark = m_entry->item(last, taxColumn);
    if (!mark) {
        mark = new QTableWidgetItem;
        m_entry->setItem(last, taxColumn, mark);
    }
    mark->setFlags(mark->flags() | Qt::ItemIsUserCheckable);
    const QSignalBlocker quiet(m_entry);
    mark->setCheckState(Qt::Checked);
}

std::optional<qint64> SalesForm::toggleClock()
{
    const QDateTime now = QDateTime::currentDateTime();
    const double seconds = static_cast<double>(now.toSecsSinceEpoch());
    if (!m_wheel->isVisible() && !m_wheel->property("running").toBool()) {
        timerseconds = seconds;
        m_timeField->setText(QStringLiteral("Began: ") +
                             QLocale().toString(now.time(), QLocale::ShortFormat));
        m_wheel->setProperty("running", true);
        m_wheel->show();
        m_timerButton->setText(QStringLiteral("Time Stop"));
        return {};
    }
    const auto elapsed = static_cast<qint64>(seconds - timerseconds);
    m_timeField->clear();
    m_wheel->setProperty("running", false);
    m_wheel->hide();
    m_timerButton->setText(QStringLiteral("Time Start"));
    return elapsed;
}

} // namespace vostan
