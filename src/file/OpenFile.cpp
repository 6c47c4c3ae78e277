#include "file/OpenFile.h"

#include "accounts/Chart.h"
#include "app/App.h"
#include "books/PayrollModel.h"
#include "core/FileGuard.h"
#include "core/FsPath.h"
#include "dialogs/FindMessage.h"
#include "dialogs/OpenProgress.h"
#include "dialogs/PayMessage.h"
#include "dialogs/Progress.h"
#include "file/LedgerLoad.h"
#include "file/LedgerProtection.h"
#include "file/LedgerSave.h"
#include "file/LedgerSecurity.h"
#include "file/SaveLeftovers.h"
#include "file/TextLedgerConversion.h"
#include "ledger/Canvas.h"
#include "ledger/JnlBox.h"
#include "ledger/LedgerWindow.h"
#include "platform/DialogSeam.h"
#include "sales/rehashPrices.h"

#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>

namespace vostan {

namespace {

// The common one-button message with its two lines.
void showMessage(QWidget* parent, const QString& first, const QString& second)
{
    FindMessage& message = FindMessage::instance();
    message.StaticText1()->setText(first);
    message.StaticText2()->setText(second);
    message.showModal(parent);
}

QString quoted(const QString& text)
{
    return QStringLiteral("\"") + text + QStringLiteral("\"");
}

QString cannotOpenText(const QString& path)
{
    return QStringLiteral("The file ") + quoted(readablePath(fsFileName(path))) +
           QStringLiteral(" cannot be opened.");
}

// The journal cells of the ledger just read that do not read, told once
// the window is on screen.
UnreadCells& unreadCells()
{
    static UnreadCells cells;
    return cells;
}

LedgerLoader& loaderSlot()
{
    static LedgerLoader loader;
    return loader;
}

// Bar updates while a large ledger loads: one redraw per row would cost more
// than the loading itself, so the bar moves in steps of a thousandth.
class OpeningProgress {
public:
    OpeningProgress(const QString& name, qint64 total)
    {
        if (total <= kOpenProgressThreshold)
            return;
        OpenProgress& progress = OpenProgress::instance();
        progress.StaticText1()->setText(QStringLiteral("Opening ") + name +
                                        QStringLiteral(" database."));
        progress.StaticText2()->setText(quoted(name) + QStringLiteral(" has ") +
                                        QString::number(total) + QStringLiteral(" items."));
        progress.setMaximum(static_cast<int>(std::min<qint64>(total, INT_MAX)));
        progress.setValue(0);
        progress.showWithoutWaiting();
        m_step = std::max<qint64>(1, total / 1000);
        m_shown = true;
    }

    LoadProgress callback()
    {
        if (!m_shown)
            return {};
        return [this](qint64 rows) {
            if (rows % m_step != 0 || !OpenProgress::isOpen())
                return;
            OpenProgress& progress = OpenProgress::instance();
            progress.setValue(rows);
            progress.redrawBar();
        };
    }

    // The rows counted, as the main window's line number keeps them: none
    // when the bar was not shown.
    int lineNumber(qint64 rows) const
    {
        return m_shown ? static_cast<int>(std::min<qint64>(rows, INT_MAX)) : 0;
    }

private:
    qint64 m_step = 1;
    bool m_shown = false;
};

void closeOpenProgress()
{
    if (OpenProgress::isOpen())
        OpenProgress::instance().close();
}

// The toolbar's counters of the loaded ledger: the unpaid bills, and the
// checks waiting to be printed (paychecks are not counted).  A mark once
// shown is not hidden here: the window is a fresh one.
void showWaitingCounts(LedgerWindow& window)
{
    const LedgerData& data = window.data();
    // Element 0 of either list is no entry.
    const qsizetype bills = std::max<qsizetype>(0, data.unpaidbills.size() - 1);
    if (window.BillsToPay()) {
        window.BillsToPay()->setText(QString::number(bills));
        if (bills > 0 && window.PayDot())
            window.PayDot()->show();
    }
    const qsizetype checks = std::max<qsizetype>(0, data.checkList.size() - 1);
    if (checks > 0 && window.ChecksToPrint()) {
        window.ChecksToPrint()->setText(QString::number(checks));
        if (window.TheDot())
            window.TheDot()->show();
    }
}

// Reads the connected ledger db into data.  Throws DbError; data may then
// hold part of the ledger and is to be emptied or dropped.  Returns the
// window's line number for the rows read.
int readIntoData(LedgerData& data, Database db, const QString& path, const QString& password,
                 bool encrypted)
{
    // The file as it is read: a save finds out from it whether someone else
    // wrote it meanwhile.  A ledger read from a private copy was read when
    // the copy was made (the password asked for may have taken a while).
    const FileStamp stamp = db.isSnapshot() ? db.copiedStamp() : FileStamp::of(path);
    OpeningProgress progress(ledgerTitle(path), openingRowCount(db));
    const LoadResult loaded = loadLedger(db, data, progress.callback());
    unreadCells() = loaded.unread;
    data.ledger = std::move(db);
    data.fileStamp = stamp;
    data.Document = fsAbsolute(path);
    data.password = password;
    // A plain file whose password record asks for a password has no key
    // yet: the next save writes it encrypted under that password.
    data.filePassword = encrypted ? password : QString();
    return progress.lineNumber(loaded.rowsLoaded);
}

// What the window shows of the ledger just read into its data.
void showReadData(LedgerWindow& window, int lineNumber)
{
    window.lineNumber() = lineNumber;
    if (!window.data().Document.isEmpty())
        window.setWindowTitle(ledgerTitle(window.data().Document));
    fillPayrollList(window.data());
    showWaitingCounts(window);
    // The chart window exists, hidden, for the open ledger; its list shows
    // the chart just read.
    Chart& chart = Chart::instance();
    chart.hide();
    chart.accounts().reload();
}

// The last steps of every completed open.
void finishOpen(LedgerWindow& window)
{
    // An empty bank journal shows its balance as "$ 0.00" too, never the
    // bare figure the window starts with.
    window.cashTotal();
    // A ledger whose file is not yet protected as its password asks is not
    // saved as it should be until the next save.
    window.setContentsChanged(window.data().filePassword != window.data().password);
    window.saveIndication();
    closeOpenProgress();
    if (!window.windowSettings().isEmpty())
        window.applyWindowSettings();
    window.selectJournal(QStringLiteral("Cash"));
    window.currentJournal() = QStringLiteral("Cash");
    window.show();
    window.raise();
    window.activateWindow();
    if (window.Cash())
        window.Cash()->scrollToBottom();
    // A ledger without stored window settings takes the window's own.
    if (window.windowSettings().isEmpty())
        window.windowSettings() = window.changeWindowSettings();
    window.theFile().clear();
    if (window.rehashPrices1())
        window.rehashPrices1()->start(rehashPrices::kPriority);
}

// An open that did not come about leaves an empty ledger on screen.
void abandonOpen(LedgerWindow& window)
{
    closeOpenProgress();
    window.theFile().clear();
    newFile(window);
}

// "Books.txt" converted: ask before files of the new names are replaced.
bool replaceConversionTargets(QWidget& parent, const ConversionResult& exists)
{
    PayMessage& question = PayMessage::instance();
    question.StaticText1()->setText(exists.message);
    question.StaticText2()->setText(
        QStringLiteral("Converting the older ledger replaces it.  Continue?"));
    // The files replaced are lost: Return keeps them.
    question.keepByDefault();
    question.showModal(&parent);
    const bool ok = question.ButtonPressed() == QLatin1String("OK");
    question.close();
    return ok;
}

// Converts an older text ledger beside itself; the path of the new ledger,
// or empty when nothing was converted (reported, or declined).
QString convertOlderLedger(QWidget& parent, const QString& path)
{
    const QString name = textLedgerNames(path).displayName;
    ConversionOptions options;
    options.counted = [&name](const TextLedgerCounts& counts) {
        OpenProgress& progress = OpenProgress::instance();
        progress.StaticText1()->setText(conversionActivityText(name));
        progress.StaticText2()->setText(conversionCountText(name, counts.items));
        progress.setMaximum(static_cast<int>(std::min<qint64>(counts.lines, INT_MAX)));
        progress.setValue(0);
        progress.showWithoutWaiting();
    };
    qint64 step = 1;
    options.progress = [&step](qint64 lines) {
        if (lines % step != 0 || !OpenProgress::isOpen())
            return;
        OpenProgress& progress = OpenProgress::instance();
        progress.setValue(lines);
        progress.redrawBar();
        // A thousand bar steps at most, whatever the length of the file.
        step = std::max<qint64>(1, progress.ProgressBar1()->maximum() / 1000);
    };

    ConversionResult result = convertTextLedger(path, options);
    if (result.status == ConversionResult::Status::TargetExists) {
        closeOpenProgress();
        if (!replaceConversionTargets(parent, result))
            return {};
        options.replaceExisting = true;
        result = convertTextLedger(path, options);
    }
    closeOpenProgress();
    if (!result.ok()) {
        showMessage(&parent, cannotOpenText(path), result.message);
        return {};
    }
    if (!result.notes.isEmpty()) {
        QStringList lines;
        for (const TextLedgerNote& note : std::as_const(result.notes).mid(0, 5))
            lines.append(note.line > 0 ? QStringLiteral("Line %1: %2").arg(note.line).arg(note.text)
                                       : note.text);
        if (result.notes.size() > 5)
            lines.append(QStringLiteral("(%1 more)").arg(result.notes.size() - 5));
        showMessage(&parent, quoted(name) + QStringLiteral(" was converted with these remarks:"),
                    lines.join(u'\n'));
    }
    return result.ledgerPath;
}

// A question through the dialog seam; the caption of the button pressed
// (empty when the dialog was closed otherwise).
QString askWith(QWidget* parent, const QString& text, const QString& detail,
                const QStringList& buttons, int defaultButton)
{
    const std::unique_ptr<QMessageBox> box = platform::makeMessageBox(parent, text, detail);
    box->setStandardButtons(QMessageBox::NoButton);
    QList<QAbstractButton*> added;
    for (const QString& caption : buttons)
        added.append(box->addButton(caption, QMessageBox::AcceptRole));
    box->setDefaultButton(qobject_cast<QPushButton*>(added.value(defaultButton)));
    // Escape leaves the question as its last button (Cancel) does.
    box->setEscapeButton(added.isEmpty() ? nullptr : added.back());
    platform::execDialog(*box);
    const qsizetype pressed = added.indexOf(box->clickedButton());
    return pressed < 0 ? QString() : buttons.at(pressed);
}

const QString kOpenReadOnly = QStringLiteral("Open Read-Only");
const QString kSaveAs = QStringLiteral("Save As...");
const QString kReplace = QStringLiteral("Replace");
const QString kCancel = QStringLiteral("Cancel");

// Another copy of the program has the ledger open: it may be read here, not
// written, so that neither copy writes over the other's work.
bool openReadOnlyAsked(QWidget& parent, const QString& path)
{
    return askWith(&parent,
                   QStringLiteral("The ledger ") + quoted(readablePath(fsFileName(path))) +
                       QStringLiteral(" is open in another copy of the program."),
                   QStringLiteral("It can be opened read-only here: its changes can then be "
                                  "saved only under another name."),
                   {kOpenReadOnly, kCancel}, 0) == kOpenReadOnly;
}

// The reading of one chosen file into data; false when nothing was read
// (the reason has been shown over parent, or the user cancelled).  What an
// earlier unfinished save left beside it is removed and named in leftovers.
bool readLedgerFile(QWidget& parent, LedgerData& data, const QString& path, int& lineNumber,
                    QStringList& leftovers)
{
    LedgerFileCheck check = checkLedgerFile(path);
    QString ledgerPath = path;
    if (check.kind == LedgerFileKind::TextLedger) {
        ledgerPath = convertOlderLedger(parent, path);
        if (ledgerPath.isEmpty())
            return false;
        check = checkLedgerFile(ledgerPath);
    }

    bool encrypted = false;
    if (check.kind == LedgerFileKind::Other) {
        // An encrypted ledger has no plain header, and its size is a whole
        // number of database pages; anything else is no ledger at all.
        const qint64 size = fsSize(ledgerPath);
        encrypted = size > 0 && size % 512 == 0;
    }
    if (check.kind != LedgerFileKind::Database && !encrypted) {
        showMessage(&parent, cannotOpenText(ledgerPath), ledgerFileRefusal(ledgerPath, check));
        return false;
    }

    // While another copy of the program holds the ledger's lock, the ledger
    // is only read.
    FileLock lock;
    const bool readOnly = lock.acquire(ledgerPath) == FileLock::Result::HeldElsewhere;
    if (readOnly && !openReadOnlyAsked(parent, ledgerPath))
        return false;

    // What an earlier save that did not finish left beside the ledger (a copy
    // of the books, perhaps in the clear) goes before anything else; so does
    // what a Save As or an export cut short left in its folder, beside a
    // name that never came to be.  A ledger only read while another copy of
    // the program holds it changes nothing beside it.
    if (!readOnly) {
        leftovers += removeSaveLeftovers(ledgerPath);
        leftovers += removeFolderSaveLeftovers(fsFolder(ledgerPath));
    }

    SecurityCheck security =
        checkSecurity(parent, ledgerPath, encrypted,
                      readOnly ? Database::Mode::ReadOnly : Database::Mode::ReadWrite);
    switch (security.outcome) {
    case SecurityCheck::Outcome::Open:
        break;
    case SecurityCheck::Outcome::Cancelled:
    case SecurityCheck::Outcome::Refused:
        return false;
    case SecurityCheck::Outcome::NotOpened:
    case SecurityCheck::Outcome::Hostile: // a protected file's schema is read once its key is known
        showMessage(&parent, cannotOpenText(ledgerPath),
                    security.message.isEmpty() ? ledgerFileRefusal(ledgerPath, check)
                                               : security.message);
        return false;
    }

    try {
        lineNumber =
            readIntoData(data, std::move(security.db), ledgerPath, security.password, encrypted);
    } catch (const DbError& error) {
        closeOpenProgress();
        // A read that failed is told as such, not as the damage the database
        // takes it for.
        const QString failure = readFailure(ledgerPath);
        showMessage(&parent, cannotOpenText(ledgerPath),
                    failure.isEmpty() ? error.message()
                                      : QStringLiteral("The file could not be read: ") + failure);
        return false;
    }
    data.fileLock = std::move(lock);
    data.readOnly = readOnly;
    return true;
}

// The reading the application's open uses: a loader a test installed, or
// the real reading of a ledger file.
bool readChosenFile(QWidget& parent, LedgerData& data, const QString& path, int& lineNumber,
                    QStringList& leftovers)
{
    // Word of an earlier read that never opened is not this one's.
    unreadCells() = {};
    const LedgerLoader& load = loaderSlot();
    if (!load)
        return readLedgerFile(parent, data, path, lineNumber, leftovers);
    QString error;
    if (load(data, path, &error))
        return true;
    showMessage(&parent, cannotOpenText(path), error);
    return false;
}

void tellLeftovers(QWidget& parent, const QStringList& leftovers)
{
    if (!leftovers.isEmpty())
        showMessage(&parent, QStringLiteral("Files of an unfinished save were removed."),
                    leftoversRemovedText(leftovers));
}

// The requests of an open are spent, however it went.
void spendOpenRequests()
{
    App& app = App::instance();
    app.opening().openFlag = false;
    app.opening().dropFlag = false;
    app.opening().stopClosing = false;
    app.opening().defaultFlag = false;
    app.opening().appHasOpened = true;
}

// The last steps of an open that read its ledger into the window.
void endOpen(LedgerWindow& window, int lineNumber, const QStringList& leftovers)
{
    showReadData(window, lineNumber);
    finishOpen(window);
    tellLeftovers(window, leftovers);
    // The books are the user's own: they open, with word of the cells that
    // do not read, which every save keeps as they are stored.
    // The list of cells may run to several lines: the message that sizes
    // itself to its text shows them whole.
    if (const UnreadCells unread = std::exchange(unreadCells(), {}); unread.count > 0)
        platform::DialogSeam::instance().message(
            &window,
            unread.count == 1
                ? QStringLiteral("A cell of this ledger does not read.")
                : QStringLiteral("%1 cells of this ledger do not read.").arg(unread.count),
            unread.text() + QStringLiteral("\n\nAn amount that does not read counts as none; "
                                           "every save keeps these cells as the file holds them."));
    // A ledger whose name leaves no room for its working files reads, but
    // cannot be saved where it is: the user hears so now, not at the save.
    const QString document = window.data().Document;
    if (!document.isEmpty() && !fitsWorkingFiles(document))
        showMessage(&window,
                    QStringLiteral("The ledger ") + quoted(readablePath(fsFileName(document))) +
                        QStringLiteral(" cannot be saved under its name."),
                    tooLongNameMessage(document));
}

} // namespace

void setLedgerLoader(LedgerLoader loader)
{
    loaderSlot() = std::move(loader);
}

QString defaultFileDisplayName(const QString& path)
{
    const qsizetype colon = path.lastIndexOf(QLatin1Char(':'));
    return colon < 0 ? path : path.mid(colon + 1);
}

QString ledgerTitle(const QString& path)
{
    const QString name = readablePath(fsFileName(path));
    if (name.size() > 4 && name.endsWith(QLatin1String(".ldg"), Qt::CaseInsensitive))
        return name.left(name.size() - 4);
    return name;
}

void openFile(LedgerWindow& window)
{
    App& app = App::instance();
    // The window stays hidden while the ledger is read into it.
    window.hide();
    QString path;
    if (app.opening().openFlag) {
        path = app.opening().openData;
    } else if (app.opening().dropFlag) {
        path = app.opening().dropData;
    } else if (app.opening().defaultFlag) {
        path = app.preferences().defaultData;
        if (!fsExists(path)) {
            showMessage(
                &window,
                QStringLiteral("The default file \"") + readablePath(defaultFileDisplayName(path)) +
                    QStringLiteral("\" cannot be opened."),
                QStringLiteral(
                    "The file has either been deleted, or has been moved to a different folder."));
            app.preferences().defaultData.clear();
            app.opening().defaultFlag = false;
            path.clear();
        }
    }

    int lineNumber = 0;
    QStringList leftovers;
    const bool opened =
        !path.isEmpty() && readChosenFile(window, window.data(), path, lineNumber, leftovers);
    spendOpenRequests();
    if (!opened) {
        // Nothing to open, or the open did not come about: the window shows
        // an empty ledger rather than staying hidden.
        abandonOpen(window);
        tellLeftovers(window, leftovers);
        return;
    }
    endOpen(window, lineNumber, leftovers);
}

ReadLedger readLedgerAhead(QWidget& parent, const QString& path)
{
    ReadLedger read;
    read.data = std::make_unique<LedgerData>();
    if (!readChosenFile(parent, *read.data, path, read.lineNumber, read.leftoversRemoved)) {
        closeOpenProgress();
        tellLeftovers(parent, read.leftoversRemoved);
        return {};
    }
    return read;
}

void openReadLedger(ReadLedger read)
{
    LedgerWindow& window = LedgerWindow::openWith(std::move(read.data));
    spendOpenRequests();
    endOpen(window, read.lineNumber, read.leftoversRemoved);
}

void newFile(LedgerWindow& window)
{
    makeNewLedger(window.data());
    fillPayrollList(window.data());
    if (Chart* chart = Chart::current())
        chart->accounts().reload();
    window.lineNumber() = 0;
    // The empty bank journal's balance reads "$ 0.00", as after any open.
    window.cashTotal();
    window.setContentsChanged(false);
    window.saveIndication();
    window.selectJournal(QStringLiteral("Cash"));
    window.setWindowTitle(QStringLiteral("untitled"));
    window.windowSettings().clear();
    window.setContentSize(720, 469);
    window.windowSettings() = window.changeWindowSettings();
    window.show();
    window.raise();
    window.activateWindow();
}

// The payroll journal list shows the loaded pay entries.
void fillPayrollList(LedgerData& books)
{
    books.payroll().reload();
}

SaveOptions ledgerSaveOptions(LedgerWindow& window)
{
    SaveOptions options;
    options.windowSettings = window.changeWindowSettings();
    // The record is a slow hash: a ledger saved again and again under the
    // same password keeps the record made for it the first time (the window
    // holds it, as it holds the password, for as long as the ledger is open).
    options.passwordRecord = [&window](const QString& password) {
        const char* recordKey = "vostanPasswordRecord";
        const char* passwordKey = "vostanPasswordRecordOf";
        if (window.property(passwordKey).toString() != password ||
            window.property(recordKey).toString().isEmpty()) {
            window.setProperty(recordKey, passwordRecord(password));
            window.setProperty(passwordKey, password);
        }
        return window.property(recordKey).toString();
    };
    // A protected ledger stays protected in every file written from it.
    options.passphrase = ledgerPassphrase(window.password());
    return options;
}

bool writeLedger(LedgerWindow& window, const QString& path)
{
    // The file may be open in another copy, gone, read-only or written by
    // someone else since: the user hears so before anything is written, and
    // may save under another name instead.
    SaveOptions options = ledgerSaveOptions(window);
    const SaveObstacle obstacle = saveObstacle(window.data(), path, window.savingAs());
    if (obstacle.kind != SaveObstacle::Kind::None) {
        const bool replaceable = obstacle.kind == SaveObstacle::Kind::ChangedElsewhere;
        const QStringList buttons =
            replaceable ? QStringList{kSaveAs, kReplace, kCancel} : QStringList{kSaveAs, kCancel};
        const QString pressed = askWith(&window, obstacle.text, obstacle.detail, buttons, 0);
        if (pressed == kSaveAs)
            window.requestSaveAs();
        if (pressed != kReplace)
            return false;
        // What the file holds now is not what the ledger's rows were read
        // from: it is written anew, whole.
        options.wholeFile = true;
    }
    // A log beside the file that was not its own was set aside: the user
    // hears where it is, whether or not the save then went through.
    QStringList setAside;
    options.logSetAside = [&setAside](const QString& log, const QString& keptAs) {
        setAside.append(
            QStringLiteral("\"%1\" does not belong to the ledger, so nothing of it was taken "
                           "into the books, and the next reader of the file would have merged it "
                           "over them.  It is kept as \"%2\".")
                .arg(readablePath(fsFileName(log)), readablePath(fsFileName(keptAs))));
    };
    const auto tellSetAside = [&] {
        for (const QString& detail : setAside)
            platform::DialogSeam::instance().message(
                &window, QStringLiteral("A log beside the ledger was set aside."), detail);
    };
    try {
        saveLedger(window.data(), path, options);
    } catch (const DbError& error) {
        tellSetAside();
        platform::DialogSeam::instance().message(
            &window, QStringLiteral("The ledger was not saved."), error.message());
        return false;
    }
    tellSetAside();
    // The file written is the ledger's own from now on (after Save As, or a
    // save written whole, another file): this copy of the program holds it.
    LedgerData& data = window.data();
    data.readOnly = data.fileLock.acquire(data.Document) == FileLock::Result::HeldElsewhere;
    keepInKeychain(window.data(), &window, window.data().Document);
    // A completed save closes the chart window (its list is the ledger's
    // chart, kept while it is closed) and any progress window.  A chart in
    // use without its window is parked as the window's closing would.
    if (Chart* chart = Chart::current())
        chart->close();
    window.data().parkChartInUse();
    if (Progress::isOpen())
        Progress::instance().close();
    return true;
}

void installLedgerWriter()
{
    LedgerWindow::setLedgerWriter(writeLedger);
    // A folder shown in a file chooser is one the user may be about to open
    // or save a ledger in: what a save cut short left there goes, as at the
    // open of a ledger in it.
    platform::DialogSeam::setFolderListener(
        [](const QString& folder) { removeFolderSaveLeftovers(folder); });
}

} // namespace vostan
