#include "app/App.h"
#include "app/Accessibility.h"

#include "accounts/Chart.h"
#include "accounts/ChartHost.h"
#include "accounts/NewFile.h"
#include "app/DocumentTypes.h"
#include "app/PageSetup.h"
#include "app/Preferences.h"
#include "app/WindowList.h"
#include "books/ChartModel.h"
#include "dialogs/Calendar.h"
#include "dialogs/SaveChanges.h"
#include "file/OpenFile.h"
#include "help/AboutWindow.h"
#include "help/HelpWindow.h"
#include "help/SupportMessage.h"
#include "ledger/ControlClasses.h"
#include "ledger/DragData.h"
#include "ledger/LedgerWindow.h"
#include "platform/DialogSeam.h"
#include "platform/OpenOnDesktop.h"
#include "platform/Printing.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QPrinter>
#include <QTableWidget>
#include <QUrl>
#include <any>
#include <typeinfo>
#include <variant>

namespace vostan {

namespace {

App* g_app = nullptr;

// The base address of the maker's web site.
constexpr const char* kWebSite = "https://www.vostan.example";

// The product's one-line notice, the answer to the "name"/"your" request.
constexpr const char* kNotice = "Vostan 4.7 (US), desktop bookkeeping for small businesses.";

// The item of that name; a missing item is a programming error.
QAction& menuItem(const char* name)
{
    QAction* item = Menu::instance().item(QString::fromLatin1(name));
    if (!item)
        throw NilObjectError(std::string("no menu item ") + name);
    return *item;
}

} // namespace

App::App(QObject* parent) : QObject(parent)
{
    g_app = this;
    setObjectName(QStringLiteral("App"));
    // The application ends when the main window closes without a
    // replacement under way, not when its last window disappears.
    if (qApp)
        qApp->setQuitOnLastWindowClosed(false);
    installAccessibility();
    // The drag sources and drop handlers share this one drop item.
    useDropItemStore(&aDropItem);
    // Text fields and the dialogs' detail lines take the control font named
    // here when their window opens.
    FieldClass::setFontSource([this] { return m_preferences.df; });
    prefsPath = preferencesPath();
    olderPrefsPath = olderPreferencesPath();
    documentTypes(); // declared once, before any window
    WindowList::instance();
    Menu& bar = Menu::instance();
    bar.setApplicationHost(this);
    connect(&bar, &Menu::unhandled, this, &App::menuCommandUnhandled);
    registerMenuHandlers();
}

App::~App()
{
    if (Menu::instance().applicationHost() == this)
        Menu::instance().setApplicationHost(nullptr);
    if (g_app == this) {
        useDropItemStore(nullptr);
        FieldClass::setFontSource(nullptr);
        g_app = nullptr;
    }
}

App& App::instance()
{
    if (!g_app)
        throw NilObjectError("the application object does not exist");
    return *g_app;
}

App* App::running()
{
    return g_app;
}

QString App::webSiteAddress()
{
    return QString::fromLatin1(kWebSite);
}

void App::registerMenuHandlers()
{
    addMenuHandler(QStringLiteral("HelpVostanHelp"), [this] { return HelpVostanHelp_Action(); });
    addMenuHandler(QStringLiteral("FileOpen"), [this] { return _FileOpen_Action(); });
    addMenuHandler(QStringLiteral("About"), [this] { return About_Action(); });
    addMenuHandler(QStringLiteral("FileQuit"), [this] { return _FileQuit_Action(); });
    addMenuHandler(QStringLiteral("WindowMinimize"), [this] { return WindowMinimize_Action(); });
    addMenuHandler(QStringLiteral("WindowZoom"), [this] { return WindowZoom_Action(); });
    addMenuHandler(QStringLiteral("WindowBringAlltoFront"),
                   [this] { return WindowBringAlltoFront_Action(); });
    addMenuHandler(QStringLiteral("FileNew"), [this] { return _FileNew_Action(); });
    addMenuHandler(QStringLiteral("HelpSupportRequest"),
                   [this] { return HelpSupportRequest_Action(); });
    addMenuHandler(QStringLiteral("HelpAccountChartBuilder"),
                   [this] { return HelpAccountChartBuilder_Action(); });
    addMenuHandler(QStringLiteral("SupportDownloadsVideoSample"),
                   [this] { return SupportDownloadsVideoSample_Action(); });
    addMenuHandler(QStringLiteral("SupportDownloadsSampleVoucherCheck"),
                   [this] { return SupportDownloadsSampleVoucherCheck_Action(); });
    addMenuHandler(QStringLiteral("SupportDownloadsPayrollTaxTables"),
                   [this] { return SupportDownloadsPayrollTaxTables_Action(); });
    addMenuHandler(QStringLiteral("HelpWhatsNewInVersion4"),
                   [this] { return HelpWhatsNewInVersion4_Action(); });
    addMenuHandler(QStringLiteral("HelpVostanManual"),
                   [this] { return HelpVostanManual_Action(); });
}

// ---------------------------------------------------------------------------
// Start-up

void App::start(const QStringList& documents)
{
    // The main window as the default window; its Open makes the hidden chart.
    // It stays hidden until the preferences are read and a ledger is in it.
    LedgerWindow::hiddenInstance();
    // Documents handed over at launch arrive before the Open event: they are
    // remembered, and the first ledger opened is the last of them.
    for (const QString& document : documents)
        Event_OpenDocument(document);
    Event_Open();
}

void App::Event_Open()
{
    getPrefs();
}

void App::showSplash()
{
    AboutWindow::instance().showAsSplash();
}

// ---------------------------------------------------------------------------
// Preferences

void App::getPrefs()
{
    LedgerWindow::hiddenInstance().hide();
    m_preferences.currencySynbol = QStringLiteral("$ ");
    QDir().mkpath(QFileInfo(prefsPath).absolutePath());
    moveOlderPreferences(olderPrefsPath, prefsPath);

    if (QFileInfo::exists(prefsPath)) {
        QStringList lines;
        if (readPreferencesFile(prefsPath, &lines)) {
            PreferenceValues values = m_preferences;
            readPreferenceLines(lines, values);
            m_preferences = values;
            m_opening.defaultFlag = !m_preferences.defaultData.isEmpty();
        } else {
            // Start-up goes on with the settings it has, so that the program
            // stays usable.
            platform::DialogSeam::instance().message(
                nullptr, QStringLiteral("The preferences file cannot be read."),
                QDir::toNativeSeparators(prefsPath));
        }
    }
    showSplash();
    m_opening.appHasOpened = true;
}

bool App::writePrefs()
{
    // The reserved line is written as "Deprecated" whatever it held; a write
    // that fails leaves the properties as they were.
    QString error;
    if (!writePreferencesFile(prefsPath, preferenceLines(m_preferences), &error)) {
        platform::DialogSeam::instance().message(
            nullptr, QStringLiteral("The preferences could not be saved."), error);
        return false;
    }
    m_preferences.addressData = QStringLiteral("Deprecated");
    return true;
}

void App::PgSetup()
{
    QPrinter printer;
    applyPageSetup(printer, m_preferences.PageSetup);
    QWidget* front = WindowList::instance().front();
    if (platform::Printing::instance().pageSetup(printer, front))
        m_preferences.PageSetup = pageSetupText(printer.pageLayout());
    writePrefs();
}

// ---------------------------------------------------------------------------
// Opening, new and quit

bool App::_FileOpen_Action()
{
    const QString path = platform::DialogSeam::instance().openFileName(
        WindowList::instance().front(), QStringLiteral("Open"), QString(),
        fileFilters(QStringLiteral("vostanDoc;TEXT")));
    if (path.isEmpty())
        return false;
    openChosenLedger(path);
    return false;
}

bool App::openChosenLedger(const QString& path)
{
    LedgerWindow* main = LedgerWindow::current();
    // The chosen ledger is read while the open one stays as it is: an open
    // refused (its password, a damaged file) leaves that ledger open and
    // unchanged, and only a ledger that has been read replaces it.
    ReadLedger read;
    if (main) {
        read = readLedgerAhead(*main, path);
        if (!read) {
            m_opening.stopClosing = false;
            return false;
        }
    }
    m_opening.openFlag = true;
    m_opening.openData = path;
    const bool closed = main ? main->close() : true;
    bool opened = false;
    if (!closed || m_opening.stopClosing) {
        m_opening.openFlag = false;
    } else {
        if (read)
            openReadLedger(std::move(read));
        else
            openFile(LedgerWindow::hiddenInstance());
        opened = true;
    }
    m_opening.stopClosing = false;
    return opened;
}

bool App::_FileNew_Action()
{
    m_opening.newFlag = true;
    LedgerWindow* main = LedgerWindow::current();
    const bool closed = main ? main->close() : true;
    if (closed && !m_opening.stopClosing)
        newFile(LedgerWindow::instance());
    m_opening.newFlag = false;
    m_opening.stopClosing = false;
    return false;
}

void App::Event_OpenDocument(const QString& path)
{
    LedgerWindow* main = LedgerWindow::current();
    // Once a ledger is open, the document is read before anything of that
    // ledger is asked or closed: one that does not open changes nothing.
    ReadLedger read;
    if (m_opening.appHasOpened && main) {
        read = readLedgerAhead(*main, path);
        if (!read)
            return;
    }
    if (main && main->isVisible() && main->ContentsChanged()) {
        SaveChanges& prompt = SaveChanges::instance();
        prompt.StaticText1()->setText(QStringLiteral("Save changes to \"") + main->title() +
                                      QStringLiteral("\" before closing?"));
        prompt.showModal(main);
        const QString pressed = prompt.ButtonPressed();
        prompt.close();
        if (pressed == QLatin1String("Save")) {
            // Only a save that really happened lets the open go on.
            if (!main->SaveFile(main->title(), false))
                return;
        } else if (pressed == QLatin1String("DontSave")) {
            main->setContentsChanged(false);
            main->saveIndication();
        } else {
            return;
        }
    }
    m_opening.dropData = path;
    m_opening.dropFlag = true;
    if (!m_opening.appHasOpened)
        return;

    closeOpenWindows();
    bool goOn = !m_opening.stopClosing;
    if (goOn) {
        main = LedgerWindow::current();
        const bool closed = main ? main->close() : true;
        goOn = closed && !m_opening.stopClosing;
    }
    if (!goOn) {
        m_opening.dropFlag = false;
        m_opening.stopClosing = false;
        return;
    }
    if (read)
        openReadLedger(std::move(read));
    else
        openFile(LedgerWindow::hiddenInstance());
}

void App::closeOpenWindows()
{
    m_opening.stopClosing = false;
    // Closing from the back of the list keeps the indexes of the windows
    // still to be visited.  The main window is told apart by identity.
    const QList<QWidget*> snapshot = WindowList::instance().windows();
    QList<QPointer<QWidget>> windows;
    for (QWidget* w : snapshot)
        windows.append(w);
    QWidget* main = LedgerWindow::current();
    for (qsizetype i = windows.size() - 1; i >= 0; --i) {
        if (m_opening.stopClosing)
            break;
        if (WindowList::instance().count() == 0)
            break;
        QWidget* w = windows.at(i).data();
        if (!w || w == main)
            continue;
        w->close();
    }
}

bool App::quit()
{
    const QList<QWidget*> snapshot = WindowList::instance().windows();
    QList<QPointer<QWidget>> windows;
    for (QWidget* w : snapshot)
        windows.append(w);
    for (const QPointer<QWidget>& w : windows) {
        if (!w)
            continue;
        if (!w->close())
            return false;
    }
    QCoreApplication::quit();
    return true;
}

void App::menuCommandUnhandled(const QString& name)
{
    // File > Quit is the platform's: its handler leaves it to the quit.
    if (name == QLatin1String("FileQuit"))
        quit();
}

// ---------------------------------------------------------------------------
// Help, About and window commands

void App::openWebPage(const QString& path)
{
    platform::openWebPage(QUrl(webSiteAddress() + path), QApplication::activeWindow());
}

bool App::HelpVostanHelp_Action()
{
    // An open help window comes to the front as it is.
    HelpWindow& help = HelpWindow::instance();
    help.show();
    help.raise();
    help.activateWindow();
    return true;
}

bool App::HelpVostanManual_Action()
{
    const QString name = QStringLiteral("Vostan4Manual.pdf");
    QString manual = QFileInfo(prefsPath).absolutePath() + QLatin1Char('/') + name;
    if (!QFileInfo(manual).isFile())
        manual = QCoreApplication::applicationDirPath() + QLatin1Char('/') + name;
    if (QFileInfo(manual).isFile())
        platform::openDocument(manual, QApplication::activeWindow());
    else
        openWebPage(QStringLiteral("/downloads/Vostan4Manual.pdf"));
    return true;
}

bool App::SupportDownloadsVideoSample_Action()
{
    openWebPage(QStringLiteral("/downloads/VideoSample.zip"));
    return true;
}

bool App::SupportDownloadsSampleVoucherCheck_Action()
{
    openWebPage(QStringLiteral("/downloads/CheckPrinting.zip"));
    return true;
}

bool App::SupportDownloadsPayrollTaxTables_Action()
{
    openWebPage(QStringLiteral("/downloads/Federal_Tax_Tables.html"));
    return true;
}

bool App::HelpWhatsNewInVersion4_Action()
{
    openWebPage(QStringLiteral("/downloads/ReadMe.pdf"));
    return true;
}

bool App::HelpAccountChartBuilder_Action()
{
    // Shown without waiting; an open builder comes to the front.
    NewFile& builder = NewFile::instance();
    builder.show();
    builder.raise();
    builder.activateWindow();
    WindowList::instance().toFront(&builder);
    return true;
}

bool App::HelpSupportRequest_Action()
{
    // Shown without waiting; an open form comes to the front as it is.
    SupportMessage& form = SupportMessage::instance();
    if (!form.isVisible())
        form.showWithoutWaiting();
    form.raise();
    form.activateWindow();
    return true;
}

bool App::About_Action()
{
    AboutWindow& about = AboutWindow::instance();
    about.Timer1()->stop();
    platform::execDialog(about);
    return true;
}

bool App::WindowMinimize_Action()
{
    if (QWidget* w = WindowList::instance().at(1))
        w->showMinimized();
    return true;
}

bool App::WindowZoom_Action()
{
    if (QWidget* w = WindowList::instance().at(1))
        w->showMaximized();
    return true;
}

bool App::WindowBringAlltoFront_Action()
{
    // Every visible window comes forward, keeping their order among
    // themselves: the back one is raised first, the front one last.
    WindowList& list = WindowList::instance();
    QWidget* front = list.front();
    const QList<QWidget*> windows = list.windows();
    for (qsizetype i = windows.size() - 1; i >= 0; --i) {
        QWidget* w = windows.at(i);
        if (!w->isVisible())
            continue;
        if (w->isMinimized())
            w->showNormal();
        w->raise();
    }
    if (front && front->isVisible()) {
        front->raise();
        front->activateWindow();
        list.toFront(front);
    }
    return true;
}

// ---------------------------------------------------------------------------
// Enabling

void App::EnableMenuItems()
{
    menuItem("About").setEnabled(true);
    menuItem("FileNew").setEnabled(true);
    menuItem("FileOpen").setEnabled(true);
    menuItem("FileQuit").setEnabled(true);
    menuItem("HelpVostanHelp").setEnabled(true);
    WindowList& list = WindowList::instance();
    if (list.count() > 1) {
        QWidget* behind = list.at(1);
        if (WindowList::isDocumentWindow(behind))
            menuItem("WindowMinimize").setEnabled(true);
        if (WindowList::hasMaximizeButton(behind))
            menuItem("WindowZoom").setEnabled(true);
    }
    if (aboutWindowOpen) {
        menuItem("FileNew").setEnabled(false);
        menuItem("FileOpen").setEnabled(false);
        menuItem("FileClose").setEnabled(true);
    }
}

// ---------------------------------------------------------------------------
// Inter-process requests and errors

bool App::Event_HandleAppleEvent(const QString& eventClass, const QString& eventID, QString* reply)
{
    if (eventClass.compare(QLatin1String("name"), Qt::CaseInsensitive) != 0)
        return false;
    if (eventID.compare(QLatin1String("your"), Qt::CaseInsensitive) == 0 && reply)
        *reply = QString::fromUtf8(kNotice);
    return true;
}

QString App::unhandledErrorMessage(std::exception_ptr error)
{
    QString kind = QStringLiteral("An internal programming error has occurred.");
    try {
        if (error)
            std::rethrow_exception(error);
    } catch (const NilObjectError&) {
        kind = QStringLiteral("A NilObject internal programming error has occurred.");
    } catch (const std::out_of_range&) {
        kind = QStringLiteral("An OutOfBounds programming error has occurred.");
    } catch (const std::bad_any_cast&) {
        kind = QStringLiteral("A TypeMismatch programming error has occurred.");
    } catch (const std::bad_variant_access&) {
        kind = QStringLiteral("A TypeMismatch programming error has occurred.");
    } catch (const std::bad_cast&) {
        kind = QStringLiteral("A TypeMismatch programming error has occurred.");
    } catch (...) {
    }
    return kind + QStringLiteral("\r\r") +
           QStringLiteral("Please provide the developer information about this message ") +
           QStringLiteral("(see the Support Request... command in the Help menu).  Thanks.");
}

bool App::deliverGuarded(const std::function<bool()>& deliver)
{
    try {
        return deliver();
    } catch (...) {
        return Event_UnhandledException(std::current_exception());
    }
}

bool App::Event_UnhandledException(std::exception_ptr error)
{
    platform::DialogSeam::instance().message(WindowList::instance().front(),
                                             unhandledErrorMessage(error), QString());
    return true;
}

// ---------------------------------------------------------------------------
// Services

void App::isChartOpen()
{
    chartOpen = false;
    for (QWidget* w : WindowList::instance().windows()) {
        if (w->windowTitle().compare(QLatin1String("Chart of Accounts"), Qt::CaseInsensitive) == 0)
            chartOpen = true;
    }
    if (!chartOpen)
        Chart::instance().hide();
}

QString App::showCalendar(const QString& date)
{
    DateClicked = date;
    // The picker opens on the current month whatever the text; it gives
    // back the text unchanged when no day is picked.
    DateClicked = ::vostan::showCalendar(DateClicked, WindowList::instance().front());
    return DateClicked;
}

bool App::isNewAccount(const QString& account)
{
    isChartOpen();
    if (account.isEmpty())
        return false;
    return findAccount(ChartHost::chart().rows(), account) < 0;
}

} // namespace vostan
