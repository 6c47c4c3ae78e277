#include "ledger/LedgerWindow.h"

#include "accounts/Chart.h"
#include "app/App.h"
#include "app/DocumentTypes.h"
#include "app/Pictures.h"
#include "books/OpenBooks.h"
#include "core/FsPath.h"
#include "core/TextFiles.h"
#include "dialogs/ConnectTo.h"
#include "dialogs/SaveChanges.h"
#include "file/TextLedgerExport.h"
#include "ledger/Canvas.h"
#include "ledger/ClassColours.h"
#include "ledger/DragData.h"
#include "ledger/JnlBox.h"
#include "ledger/PayrollList.h"
#include "ledger/SidebarList.h"
#include "ledger/TextSizes.h"
#include "ledger/UpDownArrows.h"
#include "ledger/WindowSettings.h"
#include "platform/ControlLocks.h"
#include "platform/DialogSeam.h"
#include "platform/WindowPlacement.h"
#include "sales/Descriptionary.h"
#include "sales/rehashPrices.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <algorithm>
#include <utility>

namespace vostan {

namespace {

LedgerWindow::LedgerWriter s_ledgerWriter;

// With the open main window go the open books and the host the other
// windows ask for the main window's commands: all three change together.
void shareBooks(LedgerWindow* window)
{
    setOpenBooks(window ? &window->data() : nullptr);
    MainWindowHost::install(window);
}

} // namespace

// ---------------------------------------------------------------------------
// The single instance

LedgerWindow& LedgerWindow::instance()
{
    if (LedgerWindow* open = current())
        return *open;
    LedgerWindow& window = adopt(new LedgerWindow(std::make_unique<LedgerData>()));
    shareBooks(&window);
    window.show();
    window.Event_Open();
    return window;
}

LedgerWindow& LedgerWindow::openWith(std::unique_ptr<LedgerData> data)
{
    Q_ASSERT(!current());
    LedgerWindow& window = adopt(new LedgerWindow(std::move(data)));
    shareBooks(&window);
    window.Event_Open();
    return window;
}

LedgerWindow& LedgerWindow::hiddenInstance()
{
    if (LedgerWindow* open = current())
        return *open;
    LedgerWindow& window = adopt(new LedgerWindow(std::make_unique<LedgerData>()));
    shareBooks(&window);
    window.Event_Open();
    return window;
}

LedgerWindow::LedgerWindow(std::unique_ptr<LedgerData> data) : m_data(std::move(data))
{
    // The chart window reaches the open ledger through its main window.
    ChartHost::install(this);
    setObjectName(QStringLiteral("LedgerWindow"));
    // The other windows open over this one.
    platform::setMainWindow(this);
    setAttribute(Qt::WA_DeleteOnClose);
    // Layout: the application's bar, then the window's own settings.
    setMenuBar(Menu::instance().createBar(this));
    setWindowTitle(QStringLiteral("untitled"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                   Qt::WindowCloseButtonHint);
    m_content = new QWidget(this);
    m_content->setObjectName(QStringLiteral("LedgerContent"));
    m_content->setMinimumSize(720, 360);
    m_content->setMaximumSize(32000, 32000);
    m_content->installEventFilter(this);
    setCentralWidget(m_content);
    setContentSize(740, 480);
    createControls();
    registerMenuHandlers();
    // The ledger's data keeps its unsaved-changes mark; the window shows it.
    m_data->changeMark().watch([this] { saveIndication(); });
    m_booksFollowed =
        m_data->listen([this](const LedgerChanges& changes) { followBooks(changes); });
}

LedgerWindow::~LedgerWindow()
{
    m_data->changeMark().watch({});
    if (platform::releaseInstance(this))
        shareBooks(nullptr);
    if (ChartHost::current() == this)
        ChartHost::install(nullptr);
    // The lists go before the journals they show.
    delete m_content;
    m_content = nullptr;
}

QSize LedgerWindow::contentSize() const
{
    return m_content->size();
}

void LedgerWindow::setContentSize(int width, int height)
{
    const QSize content = QSize(width, height)
                              .expandedTo(m_content->minimumSize())
                              .boundedTo(m_content->maximumSize());
    const int barHeight = menuWidget() ? menuWidget()->sizeHint().height() : 0;
    m_settingSize = true;
    resize(content.width(), content.height() + barHeight);
    layout()->activate();
    m_settingSize = false;
    if (m_locks)
        m_locks->sync();
}

// ---------------------------------------------------------------------------
// Window events

void LedgerWindow::Event_Open()
{
    // The chart window exists, hidden, for as long as the main window is
    // open, so that other windows can read its account list.
    Chart::instance().setVisible(false);

    if (App* app = App::running()) {
        if (app->preferences().transactionColors.isEmpty())
            app->preferences().transactionColors.append(QString());
        if (app->preferences().transactionColors.first().isEmpty())
            app->preferences().transactionColors.first() = QStringLiteral("colorsOff");
    }
}

bool LedgerWindow::Event_CancelClose(bool /*appQuitting*/)
{
    App* app = App::running();
    const auto refuse = [app] {
        if (app)
            app->opening().stopClosing = true;
        return true;
    };
    if (app) {
        app->closeOpenWindows();
        if (app->opening().stopClosing)
            return true;
    }
    if (!ContentsChanged())
        return false;

    const QString text =
        QStringLiteral("Save changes to \"") + title() + QStringLiteral("\" before closing?");
    const QString pressed = askSaveChanges(text);
    if (pressed == QLatin1String("DontSave")) {
        setContentsChanged(false);
        saveIndication();
        return false;
    }
    if (pressed == QLatin1String("Save")) {
        // The window closes only when the ledger really was written; a
        // cancelled file dialog or a failed save keeps it open, as Cancel.
        if (SaveFile(title(), false))
            return false;
        return refuse();
    }
    return refuse();
}

void LedgerWindow::Event_Close()
{
    const App* app = App::running();
    if (app && app->opening().replacing())
        return; // the close is part of replacing the ledger
    QCoreApplication::exit(0);
}

void LedgerWindow::Event_Resized()
{
    if (windowSettings().isEmpty())
        windowSettings() = changeWindowSettings();
}

void LedgerWindow::Event_Activate()
{
    QPalette palette = m_searchField->palette();
    palette.setColor(QPalette::Base, appearanceColor(QColor(65, 73, 73), QColor(214, 221, 229)));
    palette.setColor(QPalette::Text, isDarkAppearance() ? QColor(Qt::white) : QColor(Qt::black));
    palette.setColor(QPalette::PlaceholderText,
                     isDarkAppearance() ? QColor(190, 190, 190) : QColor(96, 96, 96));
    m_searchField->setPalette(palette);
}

void LedgerWindow::closeEvent(QCloseEvent* event)
{
    if (m_closed) {
        event->accept();
        return;
    }
    if (Event_CancelClose(false)) {
        event->ignore();
        return;
    }
    event->accept();
    m_closed = true;
    // The ledger is closed for the user: another copy of the program, or
    // this one's next window, may open its file to write.
    m_data->fileLock.release();
    if (platform::releaseInstance(this))
        shareBooks(nullptr);
    Event_Close();
}

void LedgerWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    if (isVisible() && !m_settingSize)
        Event_Resized();
}

void LedgerWindow::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Event_Activate();
    else if (event->type() == QEvent::PaletteChange) {
        if (m_sidebar) {
            QPalette palette = m_sidebar->palette();
            palette.setColor(QPalette::Base, sidebarColour());
            m_sidebar->setPalette(palette);
        }
        if (m_bevelButton1)
            setBevelIcons();
        m_content->update();
    }
}

bool LedgerWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_content && event->type() == QEvent::Paint) {
        // The bands sit under the controls, so they are painted before the
        // content's children.
        QPainter painter(m_content);
        const QColor band = appearanceColor(QColor(95, 103, 103), QColor(178, 196, 194));
        const int width = m_content->width();
        const int height = m_content->height();
        painter.fillRect(QRect(0, height - 25, width, height), band);
        painter.fillRect(QRect(0, 0, width, 50), band);
        return true;
    }
    if (watched == m_searchField) {
        if (event->type() == QEvent::KeyPress)
            SearchField_KeyDown(static_cast<QKeyEvent*>(event)->key());
        else if (event->type() == QEvent::FocusOut)
            SearchField_LostFocus();
        return false;
    }
    if (event->type() == QEvent::KeyPress) {
        // From the keyboard, Return in a journal list opens its selected
        // row the way a double-click does.
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == m_folios) {
                Folios_DoubleClick();
                return true;
            }
            for (JnlBox* list : journalLists()) {
                if (watched == list) {
                    journal_DoubleClick(list);
                    return true;
                }
            }
        }
    }
    if (watched == m_cashBalance) {
        // The balance label takes the press, so that moving the mouse with
        // the button down drags its text out.
        if (event->type() == QEvent::MouseButtonPress)
            return true;
        if (event->type() == QEvent::MouseMove &&
            (static_cast<QMouseEvent*>(event)->buttons() & Qt::LeftButton)) {
            CashBalance_MouseDrag();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

bool LedgerWindow::isDarkAppearance() const
{
    return palette().color(QPalette::Window).lightness() < 128;
}

QColor LedgerWindow::appearanceColor(const QColor& dark, const QColor& light) const
{
    return isDarkAppearance() ? dark : light;
}

// ---------------------------------------------------------------------------
// Saved indicator and saving

void LedgerWindow::saveIndication()
{
    if (!m_canvas6 || !m_canvas9)
        return;
    if (ContentsChanged()) {
        m_canvas6->show();
        m_canvas9->hide();
    } else {
        m_canvas6->hide();
        m_canvas9->show();
    }
}

void LedgerWindow::setLedgerWriter(LedgerWriter writer)
{
    s_ledgerWriter = std::move(writer);
}

void LedgerWindow::setDropItem(const QString& text)
{
    vostan::setDropItem(text);
}

void LedgerWindow::SaveAsVostan2(const QString& name, bool /*ask*/)
{
    vostan::SaveAsVostan2(data(), changeWindowSettings(), *this, name);
}

bool LedgerWindow::SaveFile(const QString& name, bool saveAs)
{
    QString path = Document();
    if (path.isEmpty() || saveAs) {
        // The chooser starts in the open ledger's own folder (its path kept
        // by its bytes, whatever they are), not in the program's.
        const QString folder = path.isEmpty() ? QString() : fsFolder(path) + u'/';
        path = platform::DialogSeam::instance().saveFileName(
            this, QStringLiteral("Save"), folder + name + QStringLiteral(".ldg"),
            fileFilters(QStringLiteral("vostanDoc")));
        if (path.isEmpty())
            return false;
        // A name typed without an extension still names a ledger file.
        if (QFileInfo(path).suffix().isEmpty())
            path += QStringLiteral(".ldg");
    }
    if (!s_ledgerWriter) {
        platform::DialogSeam::instance().message(
            this, QStringLiteral("The ledger was not saved."),
            QStringLiteral("Saving ledger files is not available in this version."));
        return false;
    }
    m_savingAs = saveAs;
    m_saveAsRequested = false;
    const bool written = s_ledgerWriter(*this, path);
    m_savingAs = false;
    if (!written) {
        // The file cannot take the save (open elsewhere, moved, read-only,
        // changed by someone else) and the user chose another name.
        if (std::exchange(m_saveAsRequested, false))
            return SaveFile(title(), true);
        return false;
    }
    Document() = path;
    const QString fileName = readablePath(fsFileName(path));
    setWindowTitle(fileName.left(std::max<qsizetype>(0, fileName.size() - 4)));
    setContentsChanged(false);
    saveIndication();
    return true;
}

QString LedgerWindow::askSaveChanges(const QString& text)
{
    SaveChanges& prompt = SaveChanges::instance();
    prompt.StaticText1()->setText(text);
    prompt.showModal(this);
    const QString pressed = prompt.ButtonPressed();
    prompt.close();
    return pressed;
}

// ---------------------------------------------------------------------------
// Toolbar

void LedgerWindow::Canvas9_MouseUp()
{
    setCursor(Qt::WaitCursor);
    QPointer<LedgerWindow> self(this);
    App::instance()._FileOpen_Action();
    // With the ledger replaced this window is gone; the fresh one has the
    // standard cursor already.
    if (self)
        unsetCursor();
}

void LedgerWindow::Canvas6_MouseUp()
{
    setCursor(Qt::WaitCursor);
    if (Document().isEmpty())
        SaveFile(title(), true);
    else
        SaveFile(fsFileName(Document()), false);
    unsetCursor();
}

void LedgerWindow::Canvas10_MouseUp()
{
    ConnectTo form(this);
    form.showModal();
}

void LedgerWindow::ChartBtn_Action()
{
    setCursor(Qt::WaitCursor);
    chartEditor();
    unsetCursor();
}

// ---------------------------------------------------------------------------
// Window settings

QString LedgerWindow::changeWindowSettings() const
{
    WindowSettingsSource source;
    source.width = contentSize().width();
    source.height = contentSize().height();
    source.columnWidths = m_cash->columnWidths();
    for (QWidget* list : paneLists()) {
        if (list->isVisibleTo(m_content))
            source.textSize = paneTextSize(list);
    }
    source.sidebarWidth = m_sidebar->width();
    source.listWidth = m_cash->width();
    return buildWindowSettings(source);
}

void LedgerWindow::applyWindowSettings()
{
    if (windowSettings().isEmpty())
        return;
    const WindowSettingsToApply settings = readWindowSettings(windowSettings());
    // The sizes come from the file, which may have been made elsewhere: a
    // size kept from a larger desktop stays, but none beyond what any
    // desktop gives, whose picture alone would take gigabytes.
    const QSize largest = largestContentSize();
    setContentSize(std::min(settings.width, largest.width()),
                   std::min(settings.height, largest.height()));
    for (JnlBox* list : journalLists())
        list->setColumnWidths(settings.columnWidths);
    setListboxTextSizes(settings.textSize);
    windowSettings() = completeWindowSettings(windowSettings());
    if (settings.sidebarWidth)
        m_sidebar->resize(std::clamp(*settings.sidebarWidth, 0, largest.width()),
                          m_sidebar->height());
    if (settings.listWidth)
        setJournalListGeometry(m_sidebar->width(),
                               std::clamp(*settings.listWidth, 0, largest.width()));
}

QSize LedgerWindow::largestContentSize() const
{
    // The desktop the window opens on, or 4096 by 4096 where that is
    // smaller, so that a ledger saved on a larger desktop keeps its size.
    constexpr int kFloor = 4096;
    QSize desktop(kFloor, kFloor);
    if (const QScreen* shown = screen())
        desktop = desktop.expandedTo(shown->availableVirtualSize());
    return desktop;
}

void LedgerWindow::setJournalListGeometry(int left, int width)
{
    for (QWidget* list : std::initializer_list<QWidget*>{m_cash, m_folios, m_general, m_payJnl,
                                                         m_purchases, m_retail, m_sales})
        list->setGeometry(left, list->y(), width, list->height());
    m_journalText->move(left, m_journalText->y());
    m_bevelButton2->move(left + 4, m_bevelButton2->y());
    m_editBtn->move(left + 30, m_editBtn->y());
    // The field keeps room for its "Search" whole: its text and the two
    // pixels a line edit keeps either side of it.
    const QMargins margins = m_searchField->textMargins();
    const int placeholder =
        QFontMetrics(m_searchField->font()).horizontalAdvance(m_searchField->placeholderText()) +
        margins.left() + margins.right() + 2 * 2 + 1;
    const SearchFieldPlace place = searchFieldPlace(m_upDownArrows1->x(), placeholder);
    m_searchField->setGeometry(place.left, m_searchField->y(), place.width,
                               m_searchField->height());
}

void LedgerWindow::setListboxTextSizes(qint64 size)
{
    const int points = static_cast<int>(std::clamp<qint64>(size, 0, kLargestStoredTextSize));
    const int rowHeight = listRowHeight(points > 0 ? points : defaultTextSize());
    for (JnlBox* list : {m_cash, m_sales, m_general, m_purchases}) {
        list->setTextSize(points);
        list->setDefaultRowHeight(rowHeight);
    }
    m_payJnl->setTextSize(points);
    m_payJnl->setDefaultRowHeight(rowHeight);
    for (JnlBox* list : {m_retail, m_folios}) {
        list->setTextSize(points);
        list->setDefaultRowHeight(rowHeight);
    }
    m_sidebar->setFont(fontOfSize(m_sidebar->font(), points));
    m_sidebar->setProperty("textSize", points);
    m_sidebar->setProperty("defaultRowHeight", rowHeight);
    m_sidebar->setDefaultRowHeight(rowHeight);
}

QByteArray LedgerWindow::encodeSysDefault(const QString& text)
{
    return vostan::encodeSysDefault(text);
}

void LedgerWindow::toggleDrawer()
{
    if (Descriptionary* drawer = Descriptionary::current(); drawer && drawer->isVisible()) {
        drawer->close();
        return;
    }
    Descriptionary::instance().show();
}

// ---------------------------------------------------------------------------
// Journal panes

QList<JnlBox*> LedgerWindow::journalLists() const
{
    return {m_cash, m_sales, m_general, m_purchases, m_retail, m_folios};
}

QList<QWidget*> LedgerWindow::paneLists() const
{
    return {m_cash, m_sales, m_general, m_purchases, m_payJnl, m_retail, m_folios};
}

void LedgerWindow::focusNextPane(int step)
{
    QList<QWidget*> panes{m_sidebar};
    for (QWidget* list : paneLists()) {
        if (list->isVisible())
            panes.append(list);
    }
    panes.append(m_searchField);
    qsizetype at = -1;
    for (QWidget* focus = QApplication::focusWidget(); focus && at < 0;
         focus = focus->parentWidget())
        at = panes.indexOf(focus);
    const qsizetype count = panes.size();
    const qsizetype next = at < 0 ? (step > 0 ? 0 : count - 1) : (at + step + count) % count;
    panes.at(next)->setFocus(Qt::OtherFocusReason);
}

int LedgerWindow::paneTextSize(const QWidget* list) const
{
    if (list == m_payJnl)
        return m_payJnl->textSize();
    return static_cast<const JnlBox*>(list)->textSize();
}

JnlBox* LedgerWindow::journalList(JournalKind kind) const
{
    return journalLists().at(static_cast<qsizetype>(kind));
}

// ---------------------------------------------------------------------------
// Account-class colours and icons

QColor LedgerWindow::getColor(const QString& colorText)
{
    return vostan::getColor(colorText);
}

QPixmap LedgerWindow::getCicn(const QString& account)
{
    const QString name = personPictureName(account);
    return name.isEmpty() ? QPixmap() : Pictures::byName(name);
}

QPixmap LedgerWindow::picture(const QString& name) const
{
    return Pictures::byName(name);
}

} // namespace vostan
