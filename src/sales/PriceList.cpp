/*
 * Builds and runs the window that lists the ledger's products. The constructor creates the
 * controls, hooks their signals, event filters and menu handlers, and Prices_Open then sets up the
 * table. Rows arrive from outside through setRows or from a text file through the import, which
 * also records them in the open books. Typing scrolls the table, and a mouse drag hands a row's
 * text to the drop target. The Summary button asks for a period and passes it to one of two
 * reports, depending on the radio buttons. Books and preferences are fetched at each use and may
 * be absent, so the code tests for null first.
 */
#include "sales/PriceList.h"
#include "dialogs/DialogFonts.h"

#include "app/App.h"
#include "app/MainWindowHost.h"
#include "books/LedgerTransaction.h"
#include "books/OpenBooks.h"
#include "core/Numbers.h"
#include "core/Text.h"
#include "core/TextFiles.h"
#include "dialogs/DialogBase.h"
#include "dialogs/FinishedMsg.h"
#include "file/ClearTextExport.h"
#include "ledger/DragData.h"
#include "ledger/UpDownArrows.h"
#include "platform/DialogSeam.h"
#include "platform/WindowKeys.h"
#include "reports/ReportCanvas.h"
#include "reports/ReportChrome.h"
#include "reports/ReportDialog.h"
#include "reports/ReportTable.h"
#include "reports/ReportWindow.h"
#include "sales/PriceListRows.h"
#include "sales/PriceSummary.h"
#include "sales/PriceSummaryStats.h"

#include <QApplication>
#include <QCheckBox>
#include <QDrag>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QToolButton>

namespace vostan {

namespace {

// Without a running App the list holds one empty string, which is neither colorsOff nor colorsOn,
// so priceRowColor answers white.
QStringList colorSettings()
{
    if (App* app = App::running())
        return app->preferences().transactionColors;
    return {QString()};
}

} // namespace

PriceList::PriceList() : QMainWindow(nullptr)
{
    // Escape closes the window, as its Close command does.
    platform::escapeCloses(this);
    // Closing deletes the window together with its rows and controls, so a pointer kept from
    // before the close must not be used afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("PriceList"));
    setWindowTitle(QStringLiteral("Price List"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint);
    setMenuBar(Menu::instance().createBar(this));
    auto* content = new QWidget(this);
    content->setObjectName(QStringLiteral("PriceListContent"));
    content->setMinimumSize(512, 301);
    setCentralWidget(content);

    m_canvas = new ReportCanvas(content);
    m_canvas->setObjectName(QStringLiteral("Canvas1"));
    // The logo path is looked up when the canvas asks for it, not now, because the books may be
    // opened or replaced while the window lives.
    m_canvas->logoFile = [] {
        const LedgerData* books = openBooks();
        return books ? books->LogoFile : QString();
    };
    m_prompt = new QLabel(QStringLiteral("Enter one or more letters of item name:"), content);
    m_prompt->setObjectName(QStringLiteral("StaticText1"));
    m_prompt->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont promptFont = m_prompt->font();
    if (App* app = App::running(); app && !app->preferences().df.isEmpty())
        promptFont.setFamily(app->preferences().df);
    promptFont.setPixelSize(9);
    m_prompt->setFont(promptFont);
    m_search = new QLineEdit(content);
    m_search->setObjectName(QStringLiteral("EditField1"));
    m_prompt->setBuddy(m_search);
    m_search->setAccessibleName(m_prompt->text());
    m_arrows = new UpDownArrows(content);
    m_arrows->setButtonNames(QStringLiteral("Larger text"), QStringLiteral("Smaller text"));
    m_arrows->setObjectName(QStringLiteral("UpDownArrows1"));
    m_arrows->setAccessibleName(QStringLiteral("Text size"));
    m_prices = new ReportTable(7, content);
    m_prices->setObjectName(QStringLiteral("Prices"));
    m_prices->setAccessibleName(QStringLiteral("Products"));
    m_summary = new QPushButton(QStringLiteral("Summary"), content);
    m_summary->setObjectName(QStringLiteral("BevelButton1"));
    m_byProduct = new QRadioButton(QStringLiteral("by product"), content);
    m_byProduct->setObjectName(QStringLiteral("RadioButton2"));
    // Checked before any handler is connected, so the start choice runs no action.
    m_byProduct->setChecked(true);
    m_byAccount = new QRadioButton(QStringLiteral("by account"), content);
    m_byAccount->setObjectName(QStringLiteral("RadioButton1"));
    m_byParty = new QRadioButton(QStringLiteral("by customer/vendor"), content);
    m_byParty->setObjectName(QStringLiteral("RadioButton3"));
    QFont small = m_summary->font();
    small = smallerFont(small);
    for (QWidget* control :
         std::initializer_list<QWidget*>{m_summary, m_byProduct, m_byAccount, m_byParty})
        control->setFont(small);
    // The order the window reads in: the search and the text size above
    // the list, the summary and its choices below it.
    setTabOrder(m_search, m_arrows->upButton());
    setTabOrder(m_arrows->upButton(), m_arrows->downButton());
    setTabOrder(m_arrows->downButton(), m_prices);
    setTabOrder(m_prices, m_summary);
    setTabOrder(m_summary, m_byProduct);
    setTabOrder(m_byProduct, m_byAccount);
    setTabOrder(m_byAccount, m_byParty);

    // Both signals lead to the same search. Moving the cursor alone repeats it, which brings the
    // list back to the match after the user has scrolled away.
    connect(m_search, &QLineEdit::cursorPositionChanged, this, [this] { EditField1_SelChange(); });
    connect(m_search, &QLineEdit::textChanged, this, [this] { EditField1_SelChange(); });
    connect(m_arrows, &UpDownArrows::Up, this, &PriceList::UpDownArrows1_Up);
    connect(m_arrows, &UpDownArrows::Down, this, &PriceList::UpDownArrows1_Down);
    connect(m_summary, &QPushButton::clicked, this, &PriceList::BevelButton1_Action);
    onChosen(m_byParty, [this] { RadioButton3_Action(); });
    // The filters go in after the controls exist, because a resize of the content runs
    // layoutControls, which uses them all. Mouse events of the table reach its viewport, so that
    // needs a filter besides the one for keys.
    content->installEventFilter(this);
    m_prices->installEventFilter(this);
    m_prices->viewport()->installEventFilter(this);

    addMenuHandler(QStringLiteral("FileClose"), [this] { return _FileClose_Action(); });
    addMenuHandler(QStringLiteral("FileExport"), [this] { return _FileExport_Action(); });
    addMenuHandler(QStringLiteral("FileImport"), [this] { return _FileImport_Action(); });
    addMenuHandler(QStringLiteral("LedgerChart"), [this] { return _LedgerChart_Action(); });
    addMenuHandler(QStringLiteral("LedgerJobList"), [this] { return _LedgerJobList_Action(); });
    addMenuHandler(QStringLiteral("LedgerDescriptions"), [this] {
        runMainCommand(QStringLiteral("LedgerDescriptions"));
        return true;
    });

    Prices_Open();
    resize(512, 301);
}

// Expects m_prices to exist and runs once, from the constructor. The size of 12 set here is a
// default that the books' window settings may replace.
void PriceList::Prices_Open()
{
    m_prices->model().setHeadings(priceListHeadings());
    m_prices->setColumnWidths(QStringLiteral("28%,13%,13%,13%,13%,10%,10%"));
    if (App* app = App::running(); app && !app->preferences().df.isEmpty()) {
        QFont font = m_prices->font();
        font.setFamily(app->preferences().df);
        m_prices->setFont(font);
    }
    m_prices->setTextSize(12);
    const LedgerData* books = openBooks();
    // The remembered text size is the fourth tab-separated field. It goes through setTextSize, so
    // an absurd stored number is still brought into the allowed range.
    if (books && !books->windowSettings.isEmpty())
        setTextSize(static_cast<int>(plainValue(field(books->windowSettings, 4, u'\t'))));
    for (int column = 1; column <= 4; ++column)
        m_prices->setColumnAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
    for (int column = 5; column <= 6; ++column)
        m_prices->setColumnAlignment(column, Qt::AlignHCenter | Qt::AlignVCenter);
    // The colour settings are read again at each call, so changed preferences show at the next
    // repaint. A row number outside the list yields an empty row instead of an invalid access.
    m_prices->model().background = [this](int row, int, const QString&) {
        return priceRowColor(m_prices->model().rows().value(row), row, m_prices->RowCount(),
                             colorSettings());
    };
    m_prices->model().foreground = [this](int, int, const QString&) {
        // The row colours are light: keep the text readable in a dark theme.
        return darkAppearance(*this) ? QColor(0, 0, 0) : QColor();
    };
    // Rows below the last product have no cells. They get the beige and white stripes when colours
    // are off, and white otherwise.
    m_prices->emptyRowColor = [this](int row) {
        return priceRowColor({}, row, m_prices->RowCount(), colorSettings());
    };
}

void PriceList::setTextSize(int size)
{
    // The list stays usable however far the arrows go.
    const int bounded = std::clamp(size, 6, 72);
    // The row height follows the bounded size at one and a half times, in whole numbers: size 12
    // gives 18, size 13 gives 19. A size of 100 becomes 72 with rows of 108.
    m_prices->setTextSize(bounded);
    m_prices->setDefaultRowHeight(bounded + bounded / 2);
}

QList<QStringList> PriceList::rows() const
{
    return m_prices->model().rows();
}

// Replaces what is shown and leaves the books alone; the import is the path that changes both.
void PriceList::setRows(const QList<QStringList>& rows)
{
    m_prices->DeleteAllRows();
    m_prices->AddRows(rows);
}

int PriceList::topRow() const
{
    return m_prices->rowAt(0);
}

void PriceList::scrollToRow(int row)
{
    // A row at or past the end means that nothing was found. Prices_KeyDown relies on this to go
    // to the bottom of the list.
    if (row >= m_prices->RowCount()) {
        m_prices->scrollToBottom();
        return;
    }
    m_prices->scrollTo(m_prices->model().index(row, 0), QAbstractItemView::PositionAtTop);
}

static QStringList productsOf(const ReportTable& list)
{
    QStringList products;
    products.reserve(list.RowCount());
    for (int row = 0; row < list.RowCount(); ++row)
        products.append(list.Cell(row, 0));
    return products;
}

// Looks for the first product whose first letter is the key, ignoring case, and scrolls to it. The
// search starts from the top each time, so pressing the same key again does not step to the next
// match.
bool PriceList::Prices_KeyDown(const QString& key)
{
    const QStringList products = productsOf(*m_prices);
    // Starts as the row count, which stays in place when no product matches and sends scrollToRow
    // to the bottom. With products Bolt, Nut and Screw, "n" gives 1 and "x" gives 3.
    int row = static_cast<int>(products.size());
    for (int i = 0; i < products.size(); ++i) {
        if (!products[i].isEmpty() && !key.isEmpty() &&
            QString::compare(products[i].left(1), key, Qt::CaseInsensitive) == 0) {
            row = i;
            break;
        }
    }
    scrollToRow(row);
    return false;
}

// Unlike Prices_KeyDown, this compares the whole typed prefix and leaves the list where it is when
// nothing matches.
void PriceList::EditField1_SelChange()
{
    const QStringList products = productsOf(*m_prices);
    const int row = firstRowStartingWith(products, m_search->text());
    if (row < products.size())
        scrollToRow(row);
}

// Leaves the row's text with setDropItem, and returns it for callers that want it directly.
QString PriceList::Prices_DragRow(int row)
{
    const QString text = priceDragText(m_prices->model().rows().value(row));
    setDropItem(text);
    return text;
}

void PriceList::startDrag(int row)
{
    // The drop item has to be set before exec, which returns only when the drag is over. The mime
    // data is made from the tag alone, not from the row's text.
    const QString text = Prices_DragRow(row);
    // Created on the heap with the table as parent, because Qt disposes of a drag object itself
    // once the drag has ended.
    auto* drag = new QDrag(m_prices);
    drag->setMimeData(makeDragData(QStringLiteral("fromPriceList")));
    drag->exec(Qt::CopyAction);
    Q_UNUSED(text);
}

// Handles the content's layout and painting, typing in the table and the start of a row drag.
// Returning true stops an event here; the others go on to their widget, so selecting rows and
// moving with the arrow keys still work.
bool PriceList::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == centralWidget() && event->type() == QEvent::Resize)
        layoutControls();
    if (watched == centralWidget() && event->type() == QEvent::Paint) {
        Event_Paint(*centralWidget());
        return true;
    }
    if (watched == m_prices && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Arrow keys, Escape and the like give no printable text and start no search.
        if (!key->text().isEmpty() && key->text()[0].isPrint())
            Prices_KeyDown(key->text());
        return false;
    }
    if (watched == m_prices->viewport()) {
        if (event->type() == QEvent::MouseButtonPress) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            m_pressAt = mouse->position().toPoint();
            // The row is -1 when the press lands below the last product, and the move branch then
            // starts no drag.
            m_pressRow = m_prices->rowAt(m_pressAt.y());
        } else if (event->type() == QEvent::MouseMove) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            // A drag needs the left button held and the platform's start distance covered, so a
            // slightly shaky click still only selects.
            if ((mouse->buttons() & Qt::LeftButton) && m_pressRow >= 0 &&
                (mouse->position().toPoint() - m_pressAt).manhattanLength() >=
                    QApplication::startDragDistance()) {
                const int row = m_pressRow;
                // Cleared before the drag starts, so later moves of the same press cannot start a
                // second one.
                m_pressRow = -1;
                startDrag(row);
                return true;
            }
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void PriceList::UpDownArrows1_Up()
{
    // The step is two pixels in either direction, and setTextSize holds the result at 6 or 72 when
    // a step would pass it.
    setTextSize(m_prices->textSize() + 2);
    update();
}

void PriceList::UpDownArrows1_Down()
{
    setTextSize(m_prices->textSize() - 2);
    update();
}

QColor PriceList::getColor(const QString& text)
{
    return colorFromText(text);
}

int PriceList::whatMonth(const QString& period)
{
    // The namespace has to be written out: the plain name would find this member again and recurse
    // without end. The same holds for whoseInvoice.
    return vostan::whatMonth(period);
}

// Answers "empty?" when no books are open; otherwise the search runs over the sales, retail and
// purchases journals with their account settings.
QString PriceList::whoseInvoice(const QString& reference) const
{
    const LedgerData* books = openBooks();
    if (!books)
        return QStringLiteral("empty?");
    const LedgerData& data = *books;
    return vostan::whoseInvoice(
        reference, data.journal(JournalKind::Sales), data.journal(JournalKind::Retail),
        data.journal(JournalKind::Purchases), data.InvoiceAccts, data.PurchaseAccts);
}

// Checks that a summary by customer or vendor is possible as soon as it is chosen. A journal that
// has rows but no accounts set for it blocks the choice; an empty journal needs no accounts.
void PriceList::RadioButton3_Action()
{
    if (!m_byParty->isChecked())
        return;
    const LedgerData* books = openBooks();
    if (!books)
        return;
    const LedgerData& data = *books;
    // For example, three sales rows with InvoiceAccts empty make this true, while no sales rows
    // make it false whatever the setting.
    const bool salesUnset =
        data.journal(JournalKind::Sales).rowCount() > 0 && data.InvoiceAccts.isEmpty();
    const bool retailUnset =
        data.journal(JournalKind::Retail).rowCount() > 0 && data.InvoiceAccts.isEmpty();
    const bool purchasesUnset =
        data.journal(JournalKind::Purchases).rowCount() > 0 && data.PurchaseAccts.isEmpty();
    if (!salesUnset && !retailUnset && !purchasesUnset)
        return;
    FinishedMsg& message = FinishedMsg::instance();
    message.StaticText1()->setText(QStringLiteral("Vostan cannot produce this summary yet."));
    message.StaticText2()->setText(
        QStringLiteral("Either the invoice or purchases accounts need to be set."));
    message.showModal(this);
    // Goes back to the default choice, so the Summary button cannot start the report that was just
    // refused.
    m_byProduct->setChecked(true);
}

// Runs the period dialog modally and then starts the chosen summary. Anything but its Report
// button leads straight to the closing step at the end.
void PriceList::BevelButton1_Action()
{
    if (m_prices->RowCount() == 0) {
        FinishedMsg& message = FinishedMsg::instance();
        message.StaticText1()->setText(QStringLiteral("The price list is empty."));
        message.showModal(this);
        return;
    }
    LedgerData* books = openBooks();
    ReportDialog& dialog = ReportDialog::instance();
    // The period dialog's layout has no title; the summary names it.
    dialog.setWindowTitle(QStringLiteral("Price Summary"));
    if (books)
        dialog.bindYear(books->selectedYear, QDate::currentDate().year());
    dialog.RadioButton1()->setEnabled(true);
    dialog.RadioButton2()->click();
    dialog.showModal(this);
    if (sameText(dialog.ButtonPressed, u"Report")) {
        // The period is copied out before the dialog is hidden and later closed.
        const QString period = dialog.TimePeriod;
        dialog.hide();
        // The dialog must still be open here, because useCustomersVendors reads the year-to-date
        // box from it.
        if (m_byParty->isChecked()) {
            useCustomersVendors(period);
        } else {
            const bool cumulative = ReportDialog::instance().YTDbox()->isChecked();
            PriceSummary::instance().volumeStats(period, cumulative, m_byAccount->isChecked());
        }
    }
    // Tested first because instance() is meant for a dialog that is wanted, not for one that has
    // already gone.
    if (ReportDialog::isOpen())
        ReportDialog::instance().close();
}

// Computes the rows from the three journals and shows them in the shared report window. Without
// open books the report still appears, with no rows and a blank business name.
void PriceList::useCustomersVendors(const QString& period)
{
    // Each override needs its restore, so an early return added before restoreOverrideCursor would
    // leave the wait cursor on.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const LedgerData* books = openBooks();
    const bool cumulative =
        ReportDialog::isOpen() && ReportDialog::instance().YTDbox()->isChecked();
    QList<QStringList> rows;
    QString business;
    if (books) {
        const LedgerData& data = *books;
        // Built once and used for each reference the report asks about. The callback holds it by
        // reference, so it must outlive the inventoryVolumeRows call.
        const PartyLookup party(data.journal(JournalKind::Sales), data.journal(JournalKind::Retail),
                                data.journal(JournalKind::Purchases), data.InvoiceAccts,
                                data.PurchaseAccts);
        rows =
            inventoryVolumeRows(data.journal(JournalKind::Sales), data.journal(JournalKind::Retail),
                                data.journal(JournalKind::Purchases),
                                ReportPeriod::from(period, cumulative, data.selectedYear),
                                [&party](const QString& reference, PartyLookup::Stage stage) {
                                    return party(reference, stage);
                                });
        business = field(data.entityData, 1, u'\t');
    }
    productList = QStringList{QString()};

    ReportWindow& report = ReportWindow::instance();
    // Hidden while it is refilled, since the window may still be showing an earlier report. Its
    // title, headings, widths and rows are all set anew below.
    report.hide();
    report.TheReport = QStringLiteral("Inventory Volume by Customer/Vendor");
    report.setWindowTitle(QStringLiteral("Inventory Volume Detail"));
    report.StaticText2()->setText(business);
    report.QueryDef()->setText(report.TheReport);
    ReportTable* list = report.ReportList();
    list->setHeading(
        QStringLiteral("Source\tDescription\tAcct\tQty Sold\tQty Purch\tIncome\tCost"));
    list->setColumnWidths(QStringLiteral("20%,25%,7%,10%,10%,14%,14%"));
    list->setColumnAlignment(2, Qt::AlignHCenter | Qt::AlignVCenter);
    for (int column = 3; column <= 6; ++column)
        list->setColumnAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
    list->DeleteAllRows();
    list->AddRows(rows);
    QApplication::restoreOverrideCursor();
    report.show();
    report.raise();
    report.activateWindow();
}

bool PriceList::_FileClose_Action()
{
    close();
    return true;
}

// Returns true on cancel, refusal and failure too; the user learns of a failure from the message,
// not from the result.
bool PriceList::_FileExport_Action()
{
    const QString path = platform::DialogSeam::instance().saveFileName(
        this, QStringLiteral("Export"), QStringLiteral("Price List.txt"),
        {QStringLiteral("Text (*.txt *.qif *.csv *.tsv)")});
    if (path.isEmpty())
        return true;
    const LedgerData* books = openBooks();
    if (!clearTextExportAgreed(this, books, QStringLiteral("the price list")))
        return true;
    // Written whole or not at all: a failed export leaves no half file.
    FsSaveFile file(path);
    // The steps run in order and stop at the first failure, so commit is reached only after a
    // complete write.
    if (!file.open(exportReaders(books)) || file.write(priceListFileText(rows())) < 0 ||
        !file.commit()) {
        platform::DialogSeam::instance().message(
            this, QStringLiteral("The price list could not be written to %1.").arg(path),
            file.errorString());
    }
    return true;
}

bool PriceList::_FileImport_Action()
{
    const QString path = platform::DialogSeam::instance().openFileName(
        this, QStringLiteral("Import"), QString(),
        {QStringLiteral("Text (*.txt *.qif *.csv *.tsv)")});
    if (path.isEmpty())
        return true;
    // Only a regular file is read: a FIFO or a device would hold the
    // program or never end.
    QFile file;
    QString error;
    if (!openImportFile(file, path, error)) {
        platform::DialogSeam::instance().message(
            this, QStringLiteral("The price list could not be read from %1.").arg(path), error);
        return true;
    }
    const QByteArray text = file.readAll();
    // readAll gives back whatever it had read when an error struck, so the error is tested before
    // any row is taken over.
    if (file.error() != QFileDevice::NoError) {
        platform::DialogSeam::instance().message(
            this, QStringLiteral("The price list could not be read from %1.").arg(path),
            file.errorString());
        return true;
    }
    // Each line gives one product of seven cells: fields past the seventh
    // have no column of the price list and are left out.
    QList<QStringList> imported = priceListRowsFromText(text);
    for (QStringList& row : imported) {
        row = row.mid(0, 7);
        // Short lines are filled up to seven cells: "Nut", a tab and "2" gets five empty ones. An
        // empty file therefore adds one blank row.
        while (row.size() < 7)
            row.append(QString());
    }
    // The rows are added after the existing ones, and products already listed are not looked for.
    // Without open books they stay in this window alone.
    m_prices->AddRows(imported);
    if (LedgerData* books = openBooks()) {
        // The imported products join the ledger's price list at the next
        // save, as the changed mark says.
        LedgerTransaction change(*books);
        change.prices().insertRows(imported);
        change.commit();
    }
    return true;
}

bool PriceList::_LedgerChart_Action()
{
    if (MainWindowHost* main = MainWindowHost::current())
        main->chartEditor();
    return true;
}

bool PriceList::_LedgerJobList_Action()
{
    runMainCommand(QStringLiteral("LedgerJobList"));
    return true;
}

// These names match the handlers added in the constructor; a new menu handler needs its name here
// as well.
void PriceList::EnableMenuItems()
{
    for (const char* item : {"FileClose", "FileExport", "FileImport", "LedgerChart",
                             "LedgerJobList", "LedgerDescriptions"})
        enableMenuItem(QString::fromLatin1(item));
}

// The bands must agree with layoutControls: the table starts at 72 and ends 24 above the bottom,
// so the lower band of 25 reaches one pixel under it. Painting is clipped to the widget, which
// makes the overlong height harmless.
void PriceList::Event_Paint(QWidget& content)
{
    const bool dark = darkAppearance(*this);
    const QColor band = dark ? QColor(95, 103, 103) : QColor(178, 196, 194);
    QPainter painter(&content);
    painter.fillRect(QRect(0, content.height() - 25, content.width(), content.height()), band);
    painter.fillRect(QRect(0, 0, content.width(), 72), band);
}

void PriceList::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    layoutControls();
}

void PriceList::layoutControls()
{
    QWidget* content = centralWidget();
    const int w = content->width();
    const int h = content->height();
    // At a width of 512 the shift is 0; at 700 it is 188 and the search field moves from 307 to
    // 495. The content's minimum width keeps the shift from going negative.
    const int right = w - 512; // controls anchored to the right edge move with it
    m_canvas->setGeometry(20, 14, 46, 46);
    m_prompt->setGeometry(78 + right, 29, 220, 20);
    m_search->setGeometry(307 + right, 27, 160, 22);
    m_arrows->setGeometry(479 + right, 26, 13, 23);
    // The table takes all the height between the bands: 205 of 301 pixels at the smallest size.
    m_prices->setGeometry(0, 72, w, h - 72 - 24);
    m_summary->setGeometry(9, h - 21, 69, 17);
    m_byProduct->setGeometry(121, h - 21, 90, 17);
    m_byAccount->setGeometry(223, h - 21, 90, 17);
    m_byParty->setGeometry(325, h - 21, 167, 17);
}

} // namespace vostan
