#pragma once
// The application object: one per process, made at start-up before any
// window.  It carries the values that outlive a window (preferences, page
// setup, row colours, the currency symbol, the flags that coordinate
// replacing the open ledger, the last drag's data), answers the commands no
// window answers, and reports errors no handler caught.
//
// Replacing the open ledger: File > Open, File > New and a document from
// the operating system close the main window and load into a fresh one.
// They mark the close with newFlag, openFlag or dropFlag (opening()) so that
// the main window's close does not quit; a window that refuses to close (its
// save prompt cancelled) sets stopClosing, and the command then abandons its
// work and clears its flag.
#include "app/Menu.h"
#include "app/Preferences.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <exception>
#include <functional>
#include <optional>
#include <stdexcept>

class QWidget;

namespace vostan {

// Raised where code finds a window or object missing that it relies on; the
// unhandled-error message names it as a nil object error.
class NilObjectError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The flags that coordinate replacing the open ledger (File > Open, File >
// New, Revert and a document from the operating system), each set for one
// replacement or close of the main window and cleared again.
struct OpenFlags {
    bool openFlag = false; // a ledger chosen by the user is waiting to be opened
    QString openData;      // its native path
    bool dropFlag = false; // a document from the operating system is waiting
    QString dropData;      // its native path
    bool newFlag = false;  // File > New is replacing the open ledger
    // A start-up ledger is named in the preferences (until a ledger opens).
    bool defaultFlag = false;
    // A window refused to close: its save-changes prompt was cancelled.
    bool stopClosing = false;
    // Start-up has reached the splash; from then on a document from the
    // operating system is opened at once.  Set once, never cleared.
    bool appHasOpened = false;

    // Whether a close of the main window is part of a replacement (and so
    // does not quit).
    bool replacing() const { return newFlag || openFlag || dropFlag; }
};

class App : public QObject, public MenuHandlerHost {
    Q_OBJECT
public:
    // Makes the one application object: registers it as the running one,
    // makes the menu bar its bar and registers its menu handlers.
    explicit App(QObject* parent = nullptr);
    ~App() override;

    // The running application object (the accessor `App`).  Throws
    // NilObjectError when none was made.
    static App& instance();
    static App* running();

    // --- Properties -----------------------------------------------------------
    // The preferences (read from the preferences file at start-up) and the
    // display settings read with them.
    PreferenceValues& preferences() { return m_preferences; }
    const PreferenceValues& preferences() const { return m_preferences; }
    // The flags that coordinate replacing the open ledger.
    OpenFlags& opening() { return m_opening; }
    const OpenFlags& opening() const { return m_opening; }

    bool chartOpen = false;
    QString aDropItem;
    // The drag item dropped on the checks-to-print icon or the check drawer
    // (its text), from the drop until addToCheckprint has handled it.
    std::optional<QString> aCheckToPrint;
    QString DateClicked;
    bool aboutWindowOpen = false;

    // The version text given to the platform.
    static QString versionText() { return QStringLiteral("4.7 (US)"); }
    // The base address of the maker's web site (downloads, manual, help).
    static QString webSiteAddress();

    // --- Start-up ------------------------------------------------------------
    // Makes the main window as the default window, then runs the Open event.
    // Documents given on the command line are handed over first, as the
    // operating system does before the Open event.
    void start(const QStringList& documents = {});

    // --- Application events --------------------------------------------------
    void Event_Open();
    void Event_Close() {}
    // A document handed over by the operating system (a path).
    void Event_OpenDocument(const QString& path);
    // The inter-process request of class "name", ID "your": answered with the
    // product's notice.  Returns whether the request was handled.
    bool Event_HandleAppleEvent(const QString& eventClass, const QString& eventID, QString* reply);
    // The last-resort error report: one message, and the program goes on.
    bool Event_UnhandledException(std::exception_ptr error);
    // The text shown for an error.
    static QString unhandledErrorMessage(std::exception_ptr error);
    // Runs one event's delivery; an error escaping it ends that delivery and
    // is reported, and the program goes on.  Returns the delivery's result
    // (true after a reported error).
    bool deliverGuarded(const std::function<bool()>& deliver);
    // The application's enabling pass (run last by the menu refresh).
    void EnableMenuItems() override;

    // --- Menu commands of the application ------------------------------------
    bool _FileOpen_Action();
    bool _FileNew_Action();
    bool _FileQuit_Action() { return false; }
    bool HelpVostanHelp_Action();
    bool HelpVostanManual_Action();
    bool SupportDownloadsVideoSample_Action();
    bool SupportDownloadsSampleVoucherCheck_Action();
    bool SupportDownloadsPayrollTaxTables_Action();
    bool HelpAccountChartBuilder_Action();
    bool HelpSupportRequest_Action();
    bool HelpWhatsNewInVersion4_Action();
    bool About_Action();
    bool WindowMinimize_Action();
    bool WindowZoom_Action();
    bool WindowBringAlltoFront_Action();

    // Opens the ledger at path in place of the open one (File > Open after
    // the file was chosen).  Returns whether the open went ahead; a refused
    // close leaves the open ledger as it was, and a file that cannot be read
    // is reported by the open.
    bool openChosenLedger(const QString& path);
    // The platform's quit: closes every window, front to back, and quits
    // unless one refuses.  Returns whether the application quits.
    bool quit();

    // --- Preferences ---------------------------------------------------------
    void getPrefs();
    // Rewrites the preferences file from the properties; a failed write is
    // reported and leaves the previous file in place.  Returns whether the
    // file was written.
    bool writePrefs();
    // File > Page Setup of the printing windows.
    void PgSetup();
    // Where the preferences live (tests point these elsewhere).
    QString prefsPath;
    QString olderPrefsPath;

    // --- Services --------------------------------------------------------------
    void closeOpenWindows();
    void isChartOpen();
    QString showCalendar(const QString& date);
    bool isNewAccount(const QString& account);

private:
    PreferenceValues m_preferences;
    OpenFlags m_opening;

    void registerMenuHandlers();
    void openWebPage(const QString& path);
    void menuCommandUnhandled(const QString& name);
    void showSplash();
};

} // namespace vostan
