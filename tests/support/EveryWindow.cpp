/*
 * Fills a ledger with sample bookkeeping, then opens the program's windows one route after another
 * and hands what appears to a visitor callback. A route is a name, a function that opens
 * something, a queue of answers for the modal dialogs met on the way, and a file for the open
 * chooser. Modal dialogs and messages reach the visitor from inside the dialog seam while they
 * run; the other windows are found by comparing the shown windows before and after the route. The
 * routes share one ledger and one main window, so the walk closes what each opened and resets the
 * main window before the next. The set-up must have run first, because the routes look up
 * accounts, names and references that it posted.
 */
#include "support/EveryWindow.h"
#include "support/BooksDoor.h"

#include "accounts/Defaults.h"
#include "accounts/LedgerSettings.h"
#include "accounts/NewFile.h"
#include "accounts/PassWAsk.h"
#include "books/LedgerTransaction.h"
#include "books/PayrollModel.h"
#include "core/Dates.h"
#include "dialogs/ConnectTo.h"
#include "dialogs/DeleteRecord.h"
#include "dialogs/FindMessage.h"
#include "dialogs/FinishedMsg.h"
#include "dialogs/InvMessage.h"
#include "dialogs/OpenProgress.h"
#include "dialogs/Progress.h"
#include "dialogs/ReportError.h"
#include "dialogs/SaveChanges.h"
#include "entry/Folio.h"
#include "entry/FolioEntry.h"
#include "entry/InvEntry.h"
#include "entry/Invoice.h"
#include "entry/PurchEntry.h"
#include "entry/Purchase.h"
#include "entry/Receipts.h"
#include "exchange/ExportSelect.h"
#include "ledger/PayrollList.h"
#include "payables/CheckPrint.h"
#include "payables/CheckTemplate.h"
#include "payables/Unpaids.h"
#include "payroll/Employees.h"
#include "payroll/PayCheck.h"
#include "payroll/PayEntry.h"
#include "payroll/PayPrefs.h"
#include "payroll/PayrollPrint.h"
#include "platform/DialogSeam.h"
#include "sales/Descriptionary.h"
#include "sales/InvAccts.h"
#include "sales/JobWindow.h"
#include "sales/PriceList.h"
#include "sales/QtyEntry.h"
#include "support/TestSupport.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPalette>
#include <QPointer>
#include <QProgressBar>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

namespace vostan::test {
namespace {

// Cuts the namespace off the meta-object's class name by taking the part after the last colon, so
// "vostan::PriceList" gives "PriceList"; a name without a colon comes back whole.
QString classOf(const QWidget* window)
{
    return QString::fromLatin1(window->metaObject()->className()).section(u':', -1);
}

// Qt's top-level list also holds hidden windows, menus, popups and tooltips, which would make a
// route look as if it had opened something. The pointers are a snapshot and may dangle once events
// or deletions are processed, so a caller that does either should use them only for comparing or
// wrap them first.
QList<QWidget*> shownWindows()
{
    QList<QWidget*> windows;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && w->isWindow() && w->windowType() != Qt::Popup &&
            w->windowType() != Qt::ToolTip && !qobject_cast<QMenu*>(w))
            windows.append(w);
    }
    return windows;
}

// Declared ahead of its definition because the seam's exec presses the OK of a discard question
// with it.
std::function<int(QDialog&)> press(const QString& nameOrCaption);

// The dialog seam while the windows are walked: every modal dialog and
// message is handed to the visitor from inside its run, then answered as
// the route says or cancelled; file choosers are cancelled.
class VisitingSeam final : public platform::DialogSeam {
public:
    // Keeps a reference to the visitor, which must therefore outlive the seam. The seam installed
    // until now is read before this one takes its place, so that the destructor can put it back.
    explicit VisitingSeam(const WindowVisitor& visit)
        : m_visit(visit), m_previous(&platform::DialogSeam::instance())
    {
        platform::DialogSeam::install(this);
    }
    // Restores the seam found at construction, so nested seams have to be destroyed in the reverse
    // order of their creation.
    ~VisitingSeam() override { platform::DialogSeam::install(m_previous); }
    VisitingSeam(const VisitingSeam&) = delete;
    VisitingSeam& operator=(const VisitingSeam&) = delete;

    // Called before a route opens anything. The answers are copied, since exec takes them off the
    // queue while the route itself is const. Answers left over from the previous route are dropped
    // here, and the closing flag is left alone: the walk switches it separately.
    void begin(const EveryWindowFixture::Route& route)
    {
        m_route = route.name;
        m_answers = route.answers;
        m_file = route.chosenFile;
        m_visited = 0;
    }
    // While windows are closed after a route, prompts are cancelled unseen,
    // but for the question whether to discard an entry typed, which is
    // answered with its OK: the walk leaves no window behind.
    void setClosing(bool closing) { m_closing = closing; }
    // Counts the windows visited since begin, whether from a modal run or from the walk itself;
    // zero after a route means that it opened nothing.
    int visited() const { return m_visited; }

    // Builds the full name from route and window, such as "Ledger > Prices [PriceList]". The
    // picture is taken before the visitor runs, so it shows the window as the route left it even
    // if the visitor changes it.
    void visit(const QString& name, QWidget* window)
    {
        ++m_visited;
        const QString full = m_route + QStringLiteral(" [") + name + QLatin1Char(']');
        saveScreenshot(full, window);
        m_visit(full, window);
    }

    // With VOSTAN_SCREENSHOTS naming a folder, each window is saved there as
    // a picture to look at (run at QT_SCALE_FACTOR=1.5, or with VOSTAN_DARK
    // set for a dark desktop, to see those).
    static void saveScreenshot(const QString& name, QWidget* window)
    {
        const QString folder = qEnvironmentVariable("VOSTAN_SCREENSHOTS");
        // Without the variable, or with an empty one, no picture is made and the walk only visits.
        if (folder.isEmpty())
            return;
        QString file = name;
        // Each run of characters other than ASCII letters and digits becomes one underscore, which
        // keeps separators and punctuation out of the file name: "File > Export... [ExportSelect]"
        // becomes "File_Export_ExportSelect_".
        file.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("_"));
        QDir().mkpath(folder);
        window->grab().save(folder + QLatin1Char('/') + file + QStringLiteral(".png"));
    }

    // Stands in for a modal loop without waiting. The dialog is shown, visited once, and then
    // given answers until it hides or is deleted. An answer that leaves it open lets the next one
    // act on the same dialog, and the result of the last answer is returned. If the visitor has
    // already closed the dialog, no answer is used and the result is Rejected.
    int exec(QDialog& dialog) override
    {
        // The visitor or an answer may delete the dialog, so it is reached through this guarded
        // pointer from here on.
        QPointer<QDialog> alive(&dialog);
        const bool deleteOnClose = beginModalRun(dialog);
        if (!m_closing) {
            // Lets layout and paint events run before the visitor measures or pictures the dialog;
            // they may also close it, hence the check that follows.
            QCoreApplication::processEvents();
            if (alive)
                visit(classOf(&dialog), &dialog);
        }
        int result = QDialog::Rejected;
        while (alive && alive->isVisible()) {
            // Asked before the general rejection below, because rejecting this question would keep
            // the entry and leave its window open.
            if (m_closing && isDiscardQuestion(*alive)) {
                press(QStringLiteral("OKButton"))(*alive);
                result = QDialog::Accepted;
                break;
            }
            // An empty queue means cancel, so a route needs answers only for the dialogs it wants
            // to get past. It also keeps this loop from running forever on a dialog that stays
            // open.
            if (m_closing || m_answers.isEmpty()) {
                alive->reject();
                result = QDialog::Rejected;
                break;
            }
            // The answer leaves the queue before it runs. If it presses a button that opens
            // another dialog, this method is entered again for that one and takes the next answer,
            // so a route lists its answers in the order in which they are needed, nested dialogs
            // included.
            result = m_answers.takeFirst()(*alive);
        }
        // Receives the guarded pointer, since the dialog may be gone by now, and the flag from
        // beginModalRun, which says whether a remaining dialog is to be deleted.
        endModalRun(alive, deleteOnClose);
        return result;
    }

    void message(QWidget* parent, const QString& text, const QString& detail) override
    {
        // Messages raised while the walk tidies up belong to no route, so they are neither shown
        // nor counted.
        if (m_closing)
            return;
        // The box is shown without running it, visited and closed, and is destroyed with this
        // pointer on return, so the visitor must not keep it. The visit counts, so a route that
        // brings up only a message still counts as having opened something.
        std::unique_ptr<QMessageBox> box = platform::makeMessageBox(parent, text, detail);
        box->show();
        QCoreApplication::processEvents();
        visit(QStringLiteral("message"), box.get());
        box->close();
    }

    QString openFileName(QWidget*, const QString&, const QString&, const QStringList&) override
    {
        // The file is not used up: each open chooser of the route gets the same path. A route that
        // names no file returns an empty one, which is a cancelled chooser.
        return m_closing ? QString() : m_file;
    }
    QString saveFileName(QWidget*, const QString&, const QString&, const QStringList&) override
    {
        // Cancelled in any route, so that the walk writes no file that a save chooser would name.
        return {};
    }

private:
    // Recognises the question by two signs together: a visible button named OKButton, and a label
    // whose text contains "discard" in any case, as "Discard this invoice?" does. Hidden labels
    // are searched too. A dialog with only one of the signs is cancelled like the rest.
    static bool isDiscardQuestion(QDialog& dialog)
    {
        const auto* ok = dialog.findChild<QAbstractButton*>(QStringLiteral("OKButton"));
        // Visibility is asked relative to the dialog, so the answer depends on whether the button
        // itself is hidden and not on the state of the dialog.
        if (!ok || !ok->isVisibleTo(&dialog))
            return false;
        const QList<QLabel*> labels = dialog.findChildren<QLabel*>();
        return std::any_of(labels.begin(), labels.end(), [](const QLabel* label) {
            return label->text().contains(QLatin1String("discard"), Qt::CaseInsensitive);
        });
    }

    // Only referred to, not owned; the walk's own argument outlives the seam.
    const WindowVisitor& m_visit;
    platform::DialogSeam* m_previous;
    QString m_route;
    // The next answer is at the front. Nested modal runs draw from this same queue.
    QList<std::function<int(QDialog&)>> m_answers;
    QString m_file;
    // True only while the walk closes windows after a route; exec, message and openFileName all
    // behave differently then.
    bool m_closing = false;
    int m_visited = 0;
};

// Presses the button of that object name or caption, as the user does.
std::function<int(QDialog&)> press(const QString& nameOrCaption)
{
    // The name is captured by value because the answer runs long after the route list was built.
    return [nameOrCaption](QDialog& dialog) {
        for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
            // The mnemonic mark is removed from a copy of the caption, so "&Report" is found as
            // "Report" and the button keeps its text.
            QString caption = button->text();
            caption.remove(u'&');
            // A disabled or hidden button of the same name is passed over and the search goes on,
            // because click does nothing on a disabled button and a user could not reach a hidden
            // one.
            if ((button->objectName() == nameOrCaption || caption == nameOrCaption) &&
                button->isEnabled() && button->isVisibleTo(&dialog)) {
                // The click may close the dialog and delete it. A dialog that is gone counts as
                // accepted; otherwise its own result is given, and exec asks separately whether it
                // is still visible.
                QPointer<QDialog> alive(&dialog);
                button->click();
                return alive ? alive->result() : int(QDialog::Accepted);
            }
        }
        // Fails the test but also rejects the dialog, so that exec's loop ends here and the
        // remaining routes still run.
        ADD_FAILURE() << "no button " << nameOrCaption.toStdString() << " in "
                      << classOf(&dialog).toStdString();
        dialog.reject();
        return int(QDialog::Rejected);
    };
}

// Clicks the buttons in turn: choices first, the button that answers last.
std::function<int(QDialog&)> pressInTurn(const QStringList& buttons)
{
    // Looks each button up afresh, so a choice may show or enable the next button. The same dialog
    // reference serves the whole list, so only the last button may be one that deletes the dialog.
    // The results of the earlier presses are dropped.
    return [buttons](QDialog& dialog) {
        int result = QDialog::Rejected;
        for (const QString& button : buttons)
            result = press(button)(dialog);
        return result;
    };
}

// Picks the first name of the list box of that object name.
std::function<int(QDialog&)> pickFirst(const QString& listName)
{
    return [listName](QDialog& dialog) {
        auto* list = dialog.findChild<QComboBox*>(listName);
        EXPECT_NE(list, nullptr) << "no list " << listName.toStdString();
        // Index 1 is chosen and the entry at index 0 passed over, so a list with one entry or none
        // stays as it is. With three entries the second becomes current.
        if (list && list->count() > 1)
            list->setCurrentIndex(1);
        // The dialog stays open and this value means nothing by itself; the caller goes on to
        // press a button and returns that result.
        return int(QDialog::Rejected);
    };
}

// Types into the field of that object name.
std::function<int(QDialog&)> typeInto(const QString& fieldName, const QString& text)
{
    // Sets the whole text at once, replacing what was there, which emits textChanged but not
    // textEdited. As with pickFirst, the dialog stays open and a press has to follow.
    return [fieldName, text](QDialog& dialog) {
        auto* field = dialog.findChild<QLineEdit*>(fieldName);
        EXPECT_NE(field, nullptr) << "no field " << fieldName.toStdString();
        if (field)
            field->setText(text);
        return int(QDialog::Rejected);
    };
}

// Clicks the button of that object name in a window, as the user does.
void clickIn(QWidget* window, const QString& buttonName)
{
    // A failed assertion returns from this function only, which is why it returns void; the
    // calling route carries on with its next step. A null window is a legal argument that fails
    // the test.
    ASSERT_NE(window, nullptr) << "no window to click " << buttonName.toStdString() << " in";
    // Goes by object name alone, unlike press, which also accepts a caption. Several buttons may
    // share the name; the first that is enabled and visible is clicked.
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>(buttonName)) {
        if (button->isEnabled() && button->isVisibleTo(window)) {
            button->click();
            // Windows that the click closed are really deleted before the route takes its next
            // step, so a following lookup does not find one that is on its way out.
            processDeletes();
            return;
        }
    }
    ADD_FAILURE() << "no button " << buttonName.toStdString() << " to click in "
                  << classOf(window).toStdString();
}

// A program message of class M with its texts, run modally over the main
// window.
template <class M> void showMessage(const QString& headline, const QString& detail)
{
    // Both texts are set before the modal run, because the seam visits the message from inside it.
    M& message = M::instance();
    message.StaticText1()->setText(headline);
    message.StaticText2()->setText(detail);
    message.showModal(LedgerWindow::current());
    // The message may already be closed when the run returns, so the reference is used again only
    // if the class reports an open instance. Closing it here also keeps it out of the walk's later
    // comparison of windows, which would visit it a second time.
    if (M::isOpen())
        message.close();
}

template <class P> void showProgress(const QString& activity)
{
    // Shown without a modal run, so the window is still up when the route's function returns; the
    // walk then finds it among the newly shown windows and closes it.
    P& progress = P::instance();
    progress.StaticText1()->setText(activity);
    progress.ProgressBar1()->setValue(40);
    progress.showWithoutWaiting(LedgerWindow::current());
}

void closeWindow(QWidget* window)
{
    // An entry with typed contents would ask before closing. Clearing the flag first avoids the
    // question, which matters most in fillLedger, where no answer is queued for it and an
    // unanswered dialog fails the test.
    if (auto* entry = qobject_cast<GenEntry*>(window))
        entry->setContentsChanged(false);
    // Closing may delete the window, at once or in processDeletes, so it must not be touched
    // through the plain pointer afterwards.
    QPointer<QWidget> alive(window);
    window->close();
    processDeletes();
    // A window that refuses to close is hidden instead. Left visible, it would count as already
    // shown in later routes and would not be visited when one of them opens it.
    if (alive && alive->isVisible())
        alive->hide();
}

} // namespace

void EveryWindowFixture::SetUp()
{
    // The palette belongs to the application and is set before the base set-up and the filling, so
    // that windows made from here on start with these colours. Only the variable's presence
    // counts, not its value.
    if (qEnvironmentVariableIsSet("VOSTAN_DARK")) {
        // A dark desktop's colours, as a dark theme gives them.
        QApplication::setPalette(darkPalette());
    }
    BookkeepingFixture::SetUp();
    fillLedger();
}

// Goes by presence alone: setting the variable to 0 also turns the wide ledger on.
bool EveryWindowFixture::wideLedger()
{
    return qEnvironmentVariableIsSet("VOSTAN_WIDE_LEDGER");
}

// Picks between the plain sample text and one with long names, accented or non-Latin letters and
// large amounts, which strain the layouts. It has to stay usable without an object, since the
// capture-less dialog answers in postForms and routes call it.
QString EveryWindowFixture::text(const char* small, const char* wide)
{
    return QString::fromUtf8(wideLedger() ? wide : small);
}

// One source for the name, because the employee record, the pay entry and the route that picks the
// employee from the list must agree on it to the letter.
QString EveryWindowFixture::employeeName()
{
    return text("Dana Whitfield",
                "Dana-Maria Østergård-Łukasiewicz Sánchez de la Fuente y Villalobos");
}

// The order matters: accounts come before the entries posted to them, the sales and purchase
// settings and the first save before the item forms are used. Most entries are posted through the
// program's own helpers; jobs, payroll and the cash sheet are written straight into the data.
void EveryWindowFixture::fillLedger()
{
    // Opens the chart window for the accounts added next; it is closed again before the first
    // posting.
    choose(QStringLiteral("LedgerChart"));
    for (const auto& [number, title, wide] :
         std::initializer_list<std::tuple<const char*, const char*, const char*>>{
             {"101", "Cash", "Cash in the Zürcher Kantonalbank current account"},
             {"120", "Accounts Receivable", "Accounts Receivable from trade customers (Ελλάδα)"},
             {"150", "Equipment", "Équipement, mobilier et matériel de bureau à Genève"},
             {"201", "Accounts Payable", "Accounts Payable to suppliers and subcontractors"},
             {"210", "Sales Tax Payable", "Sales Tax Payable to the Comptroller of the State"},
             {"301", "Capital", "Capital contributed by the owners, Łódź and Kraków"},
             {"401", "Sales", "Sales of merchandise and services — Москва branch"},
             {"410", "Freight Income", "Freight Income charged on shipments overseas"},
             {"420", "Discounts", "Discounts allowed to customers who pay early"},
             {"430", "Other Income", "Other Income from interest, rents and royalties"},
             {"440", "Merchandise", "Merchandise sold from the Straße 12 warehouse"},
             {"510", "Purchases", "Purchases of goods held for resale (東京 office)"},
             {"520", "Freight In", "Freight In paid to carriers on goods bought"},
             {"530", "Supplies", "Supplies consumed by the office and the workshop"},
             {"601", "Rent", "Rent of the premises at 1200 Avenue des Champs-Élysées"}})
        addAccount(QString::fromLatin1(number), QString::fromUtf8(wideLedger() ? wide : title));
    Chart::instance().close();
    // Deletes the closed chart window now, so that it is not still pending when the entry windows
    // open.
    processDeletes();
    // The sample entries are dated December 2026. The routes that pick the last month of a list
    // count on that to find something to report.
    postDeposit(QStringLiteral("12/15/26"),
                text("Cash sales", "Cash sales of the Ünal Çelik & Søn Großhandel shop"),
                QStringLiteral("401"), text("2,500.00", "1,234,567.89"));
    // The reference 1001 is looked up twice later: below, to give the check its job, and by the
    // route that opens the check again from the bank journal.
    postCheck(QStringLiteral("12/31/26"), QStringLiteral("1001"),
              text("Acme Properties",
                   "Acme Properties Ångström & Björklund Fastigheter AB, Kungsgatan 12, Göteborg"),
              QStringLiteral("601"), text("1,200", "9,999,999.99"));
    EntryWindow::instance().close();
    processDeletes();
    // A job the check was paid for, for the job list and its detail report.
    main().JobList() = {QString(),
                        QStringLiteral("J-1\t") +
                            text("Kitchen remodel", "Kitchen remodel and roof repairs at the Villa "
                                                    "Ångström, Kungsgatan 12, Göteborg")};
    {
        // The loop does not stop at the first match, because a posting can span several rows under
        // one reference and each of them needs the job number.
        JournalModel& bank = main().data().journal(JournalKind::Cash);
        for (int row = 0; row < bank.rowCount(); ++row) {
            if (bank.cell(row, Col::Ref) == u"1001")
                bank.setCell(test::booksKey(), row, Col::JobNumber, QStringLiteral("J-1"));
        }
    }
    const QString equipment = text("Owner's equipment", "Owner's equipment, ordinateurs et écrans");
    // The cells are description, account and two amount columns. The amount stands in the first
    // column of one line and the second column of the other, 3000 against 3000, so the entry
    // balances.
    postGeneral(QStringLiteral("12/2/26"), QStringLiteral("G1"),
                {{equipment, QStringLiteral("150"), text("3000", "9,999,999.99"), {}},
                 {equipment, QStringLiteral("301"), {}, text("3000", "9,999,999.99")}});
    // A customer who owes and a supplier who is owed, for the receivables
    // and payables reports.
    const QString customer =
        text("Smith Hardware",
             "Smith Hardware & Gartenbedarf Ünal Çelik Großhandel GmbH & Co. KG, Köln");
    // Puts 850 on receivables account 120 against sales account 401. The customer's name is the
    // one the invoice and the folio use in postForms, so their entries fall under one customer.
    postGeneral(QStringLiteral("12/10/26"), QStringLiteral("G2"),
                {{customer, QStringLiteral("120"), text("850", "9,999,999.99"), {}},
                 {customer, QStringLiteral("401"), {}, text("850", "9,999,999.99")}});
    const QString supplier =
        text("Office Depot",
             "Office Depot Büromöbel und Schreibwaren Vertriebsgesellschaft mbH, München");
    // The counterpart for payables: 345.67 to purchases account 510 against payables account 201,
    // under the supplier name that the purchase form uses again.
    postGeneral(QStringLiteral("12/11/26"), QStringLiteral("G3"),
                {{supplier, QStringLiteral("510"), text("345.67", "9,999,999.99"), {}},
                 {supplier, QStringLiteral("201"), {}, text("345.67", "9,999,999.99")}});
    // An entry window still open here would be in the walk's first snapshot of shown windows, and
    // the route that opens the general entry would then seem to open nothing.
    if (GenEntry* entry = GenEntry::current())
        closeWindow(entry);
    // One employee with one pay entry, for the payroll windows and reports.
    LedgerWindow& ledger = main();
    // One string of tab-separated fields told apart by position, so a field may not be dropped. An
    // empty string stands for preferences not yet set, which one payroll route relies on.
    ledger.data().Personnel.PayPrefs =
        QStringLiteral("1.5\t2\t6.2\t160200\t1.45\t0.6\t7000\t2.7\t9000\t12-3456789\t6.2");
    EmployeeForm employee;
    employee.name = employeeName();
    employee.address = text("1 Elm St", "1200 Avenue des Champs-Élysées, Bâtiment C");
    employee.city = text("Springfield IL", "Saint-Rémy-de-Provence, Provence-Alpes");
    employee.phone = QStringLiteral("555-0101");
    employee.ssn = QStringLiteral("123-45-6789");
    employee.status = QStringLiteral("S");
    employee.hire = QStringLiteral("3/1/24");
    employee.rate = QStringLiteral("12.50");
    employee.emergency = QStringLiteral("Pat");
    employee.hotline = QStringLiteral("555-0102");
    ledger.data().Personnel.Data.append(employeeRecord(employee));
    ledger.PayExpAccts() = QStringLiteral("601");
    // Ten account numbers told apart by position. Each of them is in the chart filled above.
    ledger.PayAccruals() = QStringLiteral("201\t201\t201\t601\t101\t201\t601\t201\t201\t201");
    // A payroll row has 26 cells and only the first five are filled; the rest stay empty. The wide
    // amount is written without thousands separators here, because this row bypasses the entry
    // form.
    QStringList pay(26);
    pay[0] = QStringLiteral("12/15/26");
    pay[1] = employee.name;
    pay[2] = QStringLiteral("1002");
    pay[3] = QStringLiteral("601");
    pay[4] = text("500.00", "9999999.99");
    ledger.data().PayJnl.rows(test::booksKey()).append(pay);
    // The row was appended to the data directly, so the model is told to show it. Its index is the
    // size less one: 0 when it is the only row.
    ledger.payrollModel().showRow(static_cast<int>(ledger.data().PayJnl.size()) - 1);

    // The business's name as Ledger > Info keeps it; the reports head their
    // pages with it.
    if (wideLedger())
        storeRecord(
            ledger.data(), &LedgerData::entityData,
            entityRecord({QStringLiteral("Østergård & Łukasiewicz Buchhaltung und "
                                         "Steuerberatung GmbH & Co. KG, Zweigstelle Köln"),
                          QStringLiteral("Hohenzollernring 1200"), QStringLiteral("50672 Köln"),
                          QStringLiteral("+49 221 555 0101"), QStringLiteral("buero@example.de"),
                          QStringLiteral("www.example.de")}));
    // With these and the purchase accounts empty, the item forms would open their settings windows
    // instead of an entry. They are therefore set before postForms runs.
    main().InvoiceAccts() =
        QStringLiteral("401\t120\t410\t420\t430\t210\t7.5\tVAToff\tnoFolioDates");
    main().PurchaseAccts() = QStringLiteral("510\t201\t520");
    // The item forms work on a ledger kept in a file.
    saveAs(folder.path(QStringLiteral("Every Window.ldg")));
    // Comes after the save and the account settings, because the forms need both.
    postForms();
    // VOSTAN_KEEP_LEDGER names a file to keep the filled ledger in, to open
    // in the program itself and look at.
    if (const QString kept = qEnvironmentVariable("VOSTAN_KEEP_LEDGER"); !kept.isEmpty())
        saveAs(kept);
    // Posting and filling marked the ledger as changed. Clearing the mark keeps a question about
    // saving from coming up during the walk.
    main().setContentsChanged(false);
}

// The three forms follow one pattern: fill the head, queue the answer for the line dialog, click
// the button that opens that dialog, then post. A form that does not open is skipped without a
// failure here, and the missing entry shows up later when its posted route finds no row.
void EveryWindowFixture::postForms()
{
    // An invoice and a purchase, each of one line, posted through their
    // forms; the walk opens them again for replacing.
    choose(QStringLiteral("EntryInvoice"));
    if (Invoice* invoice = Invoice::current()) {
        invoice->DateField()->setText(QStringLiteral("12/14/26"));
        invoice->Reference()->setText(QStringLiteral("1045"));
        invoice->Customer()->setText(
            text("Smith Hardware",
                 "Smith Hardware & Gartenbedarf Ünal Çelik Großhandel GmbH & Co. KG, Köln"));
        // Queued before the click below, because the line dialog runs modally inside that click
        // and asks for its answer at once. The fixture's responder serves here, not the walk's
        // seam.
        responder.queue(DialogResponder::act(
            [](QDialog& dialog) {
                // The cast is to a reference, so a different dialog coming up throws instead of
                // being filled in as an invoice line.
                auto& entry = dynamic_cast<InvEntry&>(dialog);
                entry.setDescriptionText(
                    text("Garden hose", "Gartenschlauch, 50 m, UV-beständig, grün"));
                entry.Qty()->setText(text("2", "1"));
                entry.Amount()->setText(text("24.50", "9,999,999.99"));
                entry.setAccountText(QStringLiteral("440"));
                entry.AddButton()->click();
                // Read after the click on Add, so it is the code the dialog itself set.
                return dialog.result();
            },
            QStringLiteral("an invoice line")));
        // Returns only when the line dialog is over, so the invoice already holds its line when
        // the post button is clicked.
        invoice->BevelButton1()->click();
        invoice->PostButton()->click();
        processDeletes();
    }
    // Same steps as for the invoice. The reference 77 is what the purchase's posted route searches
    // for, just as 1045 serves the invoice and F1 the folio.
    choose(QStringLiteral("EntryPurchase"));
    if (Purchase* purchase = Purchase::current()) {
        purchase->DateField()->setText(QStringLiteral("12/16/26"));
        purchase->Reference()->setText(QStringLiteral("77"));
        purchase->Customer()->setText(
            text("Office Depot",
                 "Office Depot Büromöbel und Schreibwaren Vertriebsgesellschaft mbH, München"));
        responder.queue(DialogResponder::act(
            [](QDialog& dialog) {
                // Throws if the queued answer meets a dialog other than the purchase line, as in
                // the invoice step.
                auto& entry = dynamic_cast<PurchEntry&>(dialog);
                entry.setDescriptionText(
                    text("Copy paper", "Papier für Kopierer, A4, 80 g/m², 500 Blatt"));
                entry.Qty()->setText(text("4", "1"));
                entry.Amount()->setText(text("8.25", "9,999,999.99"));
                entry.setAccountText(QStringLiteral("530"));
                entry.AddButton()->click();
                return dialog.result();
            },
            QStringLiteral("a purchase line")));
        purchase->BevelButton1()->click();
        purchase->PostButton()->click();
        processDeletes();
    }
    // A folio of one item, posted, for the walk to open again.
    choose(QStringLiteral("EntryFolio"));
    if (Folio* folio = Folio::current()) {
        folio->Reference()->setText(QStringLiteral("F1"));
        folio->Customer()->setText(
            text("Smith Hardware",
                 "Smith Hardware & Gartenbedarf Ünal Çelik Großhandel GmbH & Co. KG, Köln"));
        responder.queue(DialogResponder::act(
            [](QDialog& dialog) {
                // A folio item carries its own date, which the invoice and purchase lines above do
                // not set.
                auto& entry = dynamic_cast<FolioEntry&>(dialog);
                entry.DateField()->setText(QStringLiteral("12/17/26"));
                entry.setDescriptionText(text("Pruning", "Baumschnitt im Obstgarten"));
                entry.Qty()->setText(QStringLiteral("2"));
                entry.Amount()->setText(text("30.00", "9,999,999.99"));
                entry.setAccountText(QStringLiteral("401"));
                entry.AddButton()->click();
                return dialog.result();
            },
            QStringLiteral("a folio item")));
        folio->BevelButton1()->click();
        folio->PostButton()->click();
        processDeletes();
        // The folio is looked up again, because posting and the deletions may have removed the one
        // used above. If one is still open, its changed mark is cleared first so that closing asks
        // nothing: no answer is queued for such a question.
        if (Folio* open = Folio::current()) {
            open->setContentsChanged(false);
            open->close();
            processDeletes();
        }
    }
    // A cash sheet of one sale and its deposit, as posting writes them.
    const auto addRow = [this](JournalKind kind, const QStringList& first) {
        // Starts from a full row of empty cells, as wide as that journal, and copies the given
        // ones to its front. The list passed in must not be longer than the journal has columns.
        QStringList cells(listColumnCount(kind));
        for (int i = 0; i < first.size(); ++i)
            cells[i] = first.at(i);
        // Derives the Seconds cell from the date, so that the two agree. A date that does not
        // parse leaves that cell empty.
        if (const std::optional<QDate> day = parseDate(cells[Col::Date]))
            cells[Col::Seconds] = secondsText(*day);
        journal(kind).appendRow(test::booksKey(), JournalRow(cells, false));
    };
    // One amount for the three rows below, so that the sheet and its deposit agree. It is
    // ungrouped because the cells are written directly.
    const QString sale = text("12.00", "9999999.99");
    // The sale itself. Its description joins the item, the count and the amount with hyphens, as
    // in "Seeds-1-12.00".
    addRow(JournalKind::Retail, {QStringLiteral("12/18/26"),
                                 text("Seeds-1-12.00", "Saatgut für Gemüsegärten-1-9999999.99"),
                                 QStringLiteral("7"),
                                 QStringLiteral("401"),
                                 {},
                                 sale,
                                 QStringLiteral("Cash"),
                                 QStringLiteral("Sales")});
    // The collection of the sale: the same amount in the other amount column, against cash account
    // 101, so the two rows of the sheet balance.
    addRow(JournalKind::Retail, {QStringLiteral("12/18/26"),
                                 QStringLiteral("Total Cash Collections"),
                                 QStringLiteral("7"),
                                 QStringLiteral("101"),
                                 sale,
                                 {},
                                 QStringLiteral("Cash"),
                                 QStringLiteral("Cash")});
    // The sheet's deposit in the bank journal. It shares reference 7 with the sheet, and the route
    // for a cash sheet's deposit finds it by that reference.
    addRow(JournalKind::Cash, {QStringLiteral("12/18/26"),
                               QStringLiteral("Deposit"),
                               QStringLiteral("7"),
                               QStringLiteral("101"),
                               {},
                               sale,
                               QStringLiteral("Cash"),
                               QStringLiteral("Cash")});
}

QString EveryWindowFixture::qifFile()
{
    // Lies in the fixture's folder under a fixed name, so a second call overwrites the same file.
    const QString path = folder.path(QStringLiteral("Bank.qif"));
    QFile file(path);
    // One bank record in QIF: D is the date, T the amount, N the check number, P the payee, L the
    // category and the caret ends it. The category is 601, an account of the chart. The path is
    // returned even if the file could not be opened.
    if (file.open(QIODevice::WriteOnly))
        file.write("!Type:Bank\nD12/5/26\nT-100.00\nN1003\nPCity Power\nL601\n^\n");
    return path;
}

EveryWindowFixture::Route EveryWindowFixture::menuRoute(const QString& name, const QString& item,
                                                        QList<std::function<int(QDialog&)>> answers,
                                                        std::function<QWidget*()> front)
{
    // The front window is worked out when the route runs, not when the list is built, since it may
    // not exist until then. Without such a function the item is chosen with a null window. The
    // lambda captures the fixture, so a route may not outlive it.
    return Route{name, [this, item, front] { choose(item, front ? front() : nullptr); },
                 std::move(answers)};
}

EveryWindowFixture::Route EveryWindowFixture::buttonRoute(const QString& name, const QString& item,
                                                          std::function<QWidget*()> window,
                                                          const QString& button)
{
    // The window is fetched after the menu item has opened it; a null one fails the test in
    // clickIn. The route carries no answers, so a dialog that the button runs is visited and then
    // cancelled.
    return Route{name,
                 [this, item, window, button] {
                     choose(item);
                     clickIn(window(), button);
                 },
                 {}};
}

EveryWindowFixture::Route EveryWindowFixture::postedRoute(const QString& name, JournalKind kind,
                                                          const QString& reference)
{
    return Route{name,
                 [this, kind, reference] {
                     // An earlier route may have left another window in front, and the journal
                     // lists belong to the main window.
                     WindowList::instance().toFront(&main());
                     JnlBox* list = main().journalList(kind);
                     // The list's object name doubles as the journal's name, so this brings up the
                     // journal that holds the list.
                     main().selectJournal(list->objectName());
                     const int row = rowOf(*list, reference);
                     // Ends only this route; the walk goes on with the next. A failure here
                     // usually means that fillLedger or postForms did not post the reference.
                     ASSERT_GE(row, 0) << "no row " << reference.toStdString();
                     // Return acts on the current row, so the row is made current as well as
                     // selected before the key is sent.
                     list->setCurrentIndex(list->model()->index(row, Col::Description));
                     list->selectRow(row);
                     QTest::keyClick(list, Qt::Key_Return);
                     processDeletes();
                 },
                 {}};
}

// The route run on a ledger whose sales and purchase accounts are not set
// yet, which sends the item forms to their settings windows first.
EveryWindowFixture::Route EveryWindowFixture::withoutSalesAccounts(Route route)
{
    // The original function is copied into the capture before route.open is replaced; calling
    // route.open from inside would make the new function call itself.
    route.open = [this, open = route.open] {
        // Takes the accounts out and leaves an empty string, which is the state of a ledger where
        // they were not set.
        const QString invoice = std::exchange(main().InvoiceAccts(), QString());
        const QString purchase = std::exchange(main().PurchaseAccts(), QString());
        open();
        // Puts the accounts back whatever the route's windows stored, so later routes find them.
        // Modal dialogs run inside open and see the empty settings; a window that stays open is
        // visited after they are restored.
        main().InvoiceAccts() = invoice;
        main().PurchaseAccts() = purchase;
    };
    return route;
}

// Builds the list in walking order. A name serves both failure messages and picture files, so it
// should be unique. Building has one side effect: qifFile writes its file, so that it exists
// before the import route runs.
QList<EveryWindowFixture::Route> EveryWindowFixture::routes()
{
    const auto report = press(QStringLiteral("Report"));
    // RadioButton1 makes the choice and leaves the dialog open; Report then answers it.
    const auto summary = pressInTurn({QStringLiteral("RadioButton1"), QStringLiteral("Report")});
    // The whole year where the period dialog offers it, else its month.
    const auto wholeYear = [](QDialog& dialog) {
        // The button is looked up by hand because it may be hidden or disabled in some dialogs,
        // which press would report as a failure. In that case Report is pressed with the dialog's
        // preset period.
        auto* all = dialog.findChild<QAbstractButton*>(QStringLiteral("RadioButton1"));
        if (all && all->isEnabled() && all->isVisibleTo(&dialog))
            all->click();
        return press(QStringLiteral("Report"))(dialog);
    };
    const auto oneName = [](QDialog& dialog) {
        // Turns on the choice of a single name, picks one from the list, and answers. The order
        // follows a user's, since the list may depend on the choice. Only the last result counts.
        press(QStringLiteral("RadioButton2"))(dialog);
        pickFirst(QStringLiteral("PopupMenu2"))(dialog);
        return press(QStringLiteral("Report"))(dialog);
    };
    const auto payroll = [this] {
        // Run just before the menu item is chosen. The walk returns to the Cash journal after each
        // route, so a payroll report has to select its own journal again.
        main().selectJournal(QStringLiteral("PayJnl"));
        return &main();
    };
    return {
        // File
        menuRoute(QStringLiteral("File > Export..."), QStringLiteral("FileExport")),
        menuRoute(QStringLiteral("File > Revert"), QStringLiteral("FileRevert")),
        // Edit
        menuRoute(QStringLiteral("Edit > Find..."), QStringLiteral("EditFind")),
        menuRoute(QStringLiteral("Edit > Preferences..."), QStringLiteral("EditPreferences")),
        // Ledger
        menuRoute(QStringLiteral("Ledger > Info..."), QStringLiteral("LedgerInfo")),
        menuRoute(QStringLiteral("Ledger > Security..."), QStringLiteral("LedgerSecurity")),
        menuRoute(QStringLiteral("Ledger > Account Chart"), QStringLiteral("LedgerChart")),
        menuRoute(QStringLiteral("Ledger > Job List"), QStringLiteral("LedgerJobList")),
        menuRoute(QStringLiteral("Ledger > Prices"), QStringLiteral("LedgerPrices")),
        menuRoute(QStringLiteral("Ledger > Query..."), QStringLiteral("LedgerQuery")),
        menuRoute(QStringLiteral("Ledger > Year End..."), QStringLiteral("LedgerClose")),
        // Entry
        withoutSalesAccounts(menuRoute(QStringLiteral("Entry > Invoice, accounts not set"),
                                       QStringLiteral("EntryInvoice"))),
        withoutSalesAccounts(menuRoute(QStringLiteral("Entry > Purchase, accounts not set"),
                                       QStringLiteral("EntryPurchase"))),
        withoutSalesAccounts(menuRoute(QStringLiteral("Entry > Folio, accounts not set"),
                                       QStringLiteral("EntryFolio"))),
        menuRoute(QStringLiteral("Entry > Bank"), QStringLiteral("EntryCash")),
        menuRoute(QStringLiteral("Entry > Cash"), QStringLiteral("EntryReceipts")),
        menuRoute(QStringLiteral("Entry > Invoice"), QStringLiteral("EntryInvoice")),
        menuRoute(QStringLiteral("Entry > Folio"), QStringLiteral("EntryFolio")),
        menuRoute(QStringLiteral("Entry > Purchase"), QStringLiteral("EntryPurchase")),
        menuRoute(QStringLiteral("Entry > General"), QStringLiteral("EntryGeneral")),
        menuRoute(QStringLiteral("Entry > Payroll"), QStringLiteral("EntryPayroll")),
        // Report
        menuRoute(QStringLiteral("Report > Bank Reconcilement"),
                  QStringLiteral("ReportBankReconcilement")),
        menuRoute(QStringLiteral("Report > Accounts Receivable..., summary"),
                  QStringLiteral("ReportAccountsReceivable"), {summary}),
        menuRoute(QStringLiteral("Report > Accounts Receivable..., one customer"),
                  QStringLiteral("ReportAccountsReceivable"), {oneName}),
        // A new ledger's notice of two lines: no receivables yet.
        withoutSalesAccounts(
            menuRoute(QStringLiteral("Report > Accounts Receivable..., no receivables yet"),
                      QStringLiteral("ReportAccountsReceivable"))),
        menuRoute(QStringLiteral("Report > Sales Tax..."), QStringLiteral("ReportSalesTax"),
                  {summary}),
        menuRoute(QStringLiteral("Report > Accounts Payable..., summary"),
                  QStringLiteral("ReportAccountsPayable"), {summary}),
        menuRoute(QStringLiteral("Report > Accounts Payable..., one supplier"),
                  QStringLiteral("ReportAccountsPayable"), {oneName}),
        menuRoute(QStringLiteral("Report > Payroll > Employees..."),
                  QStringLiteral("PayrollEmployees"), {}, payroll),
        menuRoute(QStringLiteral("Report > Payroll > Job Hours..."),
                  QStringLiteral("PayrollJobHours"), {[](QDialog& dialog) {
                      // Fills the field the dialog needs first; typeInto's result is ignored and
                      // the press gives the answer.
                      typeInto(QStringLiteral("EditField1"), QStringLiteral("401"))(dialog);
                      return press(QStringLiteral("QueryButton"))(dialog);
                  }},
                  payroll),
        menuRoute(QStringLiteral("Report > Payroll > Journal..."), QStringLiteral("PayrollJournal"),
                  {pressInTurn({QStringLiteral("RadioButton1"), QStringLiteral("QueryButton")})},
                  payroll),
        menuRoute(QStringLiteral("Report > Payroll > Quarterly..."),
                  QStringLiteral("PayrollQuarterly"), {report}, payroll),
        menuRoute(QStringLiteral("Report > Payroll > Post Month..."),
                  QStringLiteral("PayrollPostMonth"), {}, payroll),
        menuRoute(QStringLiteral("Report > Trial Balance..."), QStringLiteral("ReportTrialBalance"),
                  {wholeYear}),
        menuRoute(QStringLiteral("Report > Balance Sheet..."), QStringLiteral("ReportBalanceSheet"),
                  {wholeYear}),
        menuRoute(QStringLiteral("Report > Income Statement..."),
                  QStringLiteral("ReportIncomeStatement"), {wholeYear}),
        menuRoute(QStringLiteral("Report > Month To Month > Income Statement Accounts"),
                  QStringLiteral("MonthlyIncomeStatementAccounts"), {report}),
        menuRoute(QStringLiteral("Report > Month To Month > Balance Sheet Accounts"),
                  QStringLiteral("MonthlyBalanceSheetAccounts"), {report}),
        menuRoute(QStringLiteral("Report > Month To Month > All Accounts"),
                  QStringLiteral("MonthlyAllAccounts"), {report}),
        menuRoute(QStringLiteral("Report > Monthly Budget..."),
                  QStringLiteral("ReportMonthlyBudget"), {report}),
        // December, the month the ledger's entries fall in: the budget
        // window itself.
        menuRoute(QStringLiteral("Report > Monthly Budget..., December"),
                  QStringLiteral("ReportMonthlyBudget"), {[](QDialog& dialog) {
                      // The last entry of the list, which is index 11 when it holds twelve months.
                      // Without this the dialog would keep its preset month.
                      if (auto* months = dialog.findChild<QComboBox*>(QStringLiteral("PopupMenu2")))
                          months->setCurrentIndex(months->count() - 1);
                      return press(QStringLiteral("Report"))(dialog);
                  }}),
        menuRoute(QStringLiteral("Report > Dynamic Budget..."),
                  QStringLiteral("ReportDynamicBudget"), {report}),
        // Help
        menuRoute(QStringLiteral("Help > Vostan Help"), QStringLiteral("HelpVostanHelp")),
        menuRoute(QStringLiteral("Help > Account Chart Builder..."),
                  QStringLiteral("HelpAccountChartBuilder")),
        menuRoute(QStringLiteral("Help > Support Request..."),
                  QStringLiteral("HelpSupportRequest")),
        menuRoute(QStringLiteral("Help > About Vostan..."), QStringLiteral("About")),
        Route{QStringLiteral("Ledger > Query..., account detail"),
              [this] { choose(QStringLiteral("LedgerQuery")); },
              {[](QDialog& dialog) {
                  // Keys are sent one by one so that the box reacts as it does to typing. It must
                  // be editable, because lineEdit gives null otherwise.
                  if (auto* match = dialog.findChild<QComboBox*>(QStringLiteral("ComboBox1")))
                      QTest::keyClicks(match->lineEdit(), QStringLiteral("401"));
                  press(QStringLiteral("RadioButton3"))(dialog);
                  // Chosen after the radio button, which settles the kind of query, and set to the
                  // last month because the sample entries lie there.
                  if (auto* month = dialog.findChild<QComboBox*>(QStringLiteral("PopupMenu1")))
                      month->setCurrentIndex(month->count() - 1);
                  return press(QStringLiteral("QueryButton"))(dialog);
              }}},
        Route{QStringLiteral("File > Import..., a QIF file"),
              [this] { choose(QStringLiteral("FileImport")); },
              {pressInTurn({QStringLiteral("RadioButton5"), QStringLiteral("ImportButton")})},
              qifFile()},
        Route{QStringLiteral("File > Page Setup... of a report"),
              [this] {
                  // The single answer is spent on the period dialog of the report. The setup
                  // dialog that follows finds the queue empty, so it is visited and then
                  // cancelled.
                  choose(QStringLiteral("ReportTrialBalance"));
                  choose(QStringLiteral("FilePageSetup"), Financials::current());
              },
              {report}},
        Route{QStringLiteral("File > Print... of a report"),
              [this] {
                  choose(QStringLiteral("ReportTrialBalance"));
                  // The report window is asked for only now that the line above has opened it. No
                  // answer is left for a print dialog, so it is cancelled after the visit and
                  // nothing is printed.
                  choose(QStringLiteral("FilePrint"), Financials::current());
              },
              {report}},
        // Windows reached from other windows.
        buttonRoute(
            QStringLiteral("Edit > Preferences... > Colors"), QStringLiteral("EditPreferences"),
            [] { return static_cast<QWidget*>(&Defaults::instance()); },
            QStringLiteral("PushButton1")),
        buttonRoute(
            QStringLiteral("Help > Account Chart Builder... > Starter Set"),
            QStringLiteral("HelpAccountChartBuilder"),
            [] { return static_cast<QWidget*>(NewFile::current()); },
            QStringLiteral("PushButton3")),
        buttonRoute(
            QStringLiteral("Help > Account Chart Builder... > Review"),
            QStringLiteral("HelpAccountChartBuilder"),
            [] { return static_cast<QWidget*>(NewFile::current()); },
            QStringLiteral("PushButton2")),
        buttonRoute(
            QStringLiteral("Help > Account Chart Builder... > Add"),
            QStringLiteral("HelpAccountChartBuilder"),
            [] { return static_cast<QWidget*>(NewFile::current()); },
            QStringLiteral("PushButton5")),
        // Posted entries opened again from their journals with Return: their
        // buttons read "Replace" and "Delete".
        postedRoute(QStringLiteral("Bank journal > a check"), JournalKind::Cash,
                    QStringLiteral("1001")),
        postedRoute(QStringLiteral("Bank journal > a cash sheet's deposit"), JournalKind::Cash,
                    QStringLiteral("7")),
        postedRoute(QStringLiteral("General journal > an entry"), JournalKind::General,
                    QStringLiteral("G1")),
        postedRoute(QStringLiteral("Sales journal > an invoice"), JournalKind::Sales,
                    QStringLiteral("1045")),
        postedRoute(QStringLiteral("Purchases journal > a purchase"), JournalKind::Purchases,
                    QStringLiteral("77")),
        postedRoute(QStringLiteral("Folios journal > a folio"), JournalKind::Folios,
                    QStringLiteral("F1")),
        // A refused export: its message and the window that stays open.
        Route{QStringLiteral("File > Export..., SQL without a table name"),
              [this] {
                  choose(QStringLiteral("FileExport"));
                  ExportSelect& settings = ExportSelect::instance();
                  // In front, as the user who presses its OK has it.
                  settings.activateWindow();
                  QApplication::setActiveWindow(&settings);
                  // Looked up by its text, so the route does not depend on the order of the
                  // formats. A text that is not found gives -1, which leaves the selector without
                  // a choice.
                  settings.FormatSelector()->setCurrentIndex(
                      settings.FormatSelector()->findText(QStringLiteral("SQL")));
                  // The empty table name is what gets the export refused, so it is cleared after
                  // the format is chosen and before OK is pressed.
                  settings.EditField2()->clear();
                  settings.PushButton2()->click();
              },
              {}},
        // The quantity prompt an entry line asks with Option held on leaving
        // its amount.
        Route{QStringLiteral("Quantity prompt"),
              [this] {
                  // The prompt lives only until this function ends, so it can be visited only from
                  // inside its modal run, not by the comparison of windows afterwards.
                  QtyEntry prompt(&main());
                  platform::execDialog(prompt);
              },
              {}},
        buttonRoute(
            QStringLiteral("Entry > General > add a line"), QStringLiteral("EntryGeneral"),
            [] { return static_cast<QWidget*>(GenEntry::current()); },
            QStringLiteral("BevelButton1")),
        buttonRoute(
            QStringLiteral("Entry > Invoice > add an item"), QStringLiteral("EntryInvoice"),
            [] { return static_cast<QWidget*>(Invoice::current()); },
            QStringLiteral("BevelButton1")),
        // A folio holding an item: its Print is on.
        Route{QStringLiteral("Entry > Folio, holding an item"),
              [this] {
                  choose(QStringLiteral("EntryFolio"));
                  // The click runs the item dialog, which uses up the route's answer. The folio
                  // stays open with the item in it and is visited after the route returns.
                  clickIn(Folio::current(), QStringLiteral("BevelButton1"));
              },
              {[](QDialog& dialog) {
                  // Enters the same item as postForms does, but the folio is not posted; the walk
                  // discards it when it closes the window.
                  auto& entry = dynamic_cast<FolioEntry&>(dialog);
                  entry.DateField()->setText(QStringLiteral("12/17/26"));
                  entry.setDescriptionText(text("Pruning", "Baumschnitt im Obstgarten"));
                  entry.Qty()->setText(QStringLiteral("2"));
                  entry.Amount()->setText(text("30.00", "9,999,999.99"));
                  entry.setAccountText(QStringLiteral("401"));
                  entry.AddButton()->click();
                  return dialog.result();
              }}},
        buttonRoute(
            QStringLiteral("Entry > Folio > add an item"), QStringLiteral("EntryFolio"),
            [] { return static_cast<QWidget*>(Folio::current()); }, QStringLiteral("BevelButton1")),
        buttonRoute(
            QStringLiteral("Entry > Purchase > add an item"), QStringLiteral("EntryPurchase"),
            [] { return static_cast<QWidget*>(Purchase::current()); },
            QStringLiteral("BevelButton1")),
        // The settings windows as the forms open them, their accounts titled
        // from the chart.
        buttonRoute(
            QStringLiteral("Entry > Invoice > Accounts"), QStringLiteral("EntryInvoice"),
            [] { return static_cast<QWidget*>(Invoice::current()); },
            QStringLiteral("AcctsButton")),
        buttonRoute(
            QStringLiteral("Entry > Purchase > Accounts"), QStringLiteral("EntryPurchase"),
            [] { return static_cast<QWidget*>(Purchase::current()); },
            QStringLiteral("AcctsButton")),
        buttonRoute(
            QStringLiteral("Entry > Cash > add an item"), QStringLiteral("EntryReceipts"),
            [] { return static_cast<QWidget*>(Receipts::current()); },
            QStringLiteral("BevelButton1")),
        buttonRoute(
            QStringLiteral("Entry > Cash > add a paid out"), QStringLiteral("EntryReceipts"),
            [] { return static_cast<QWidget*>(Receipts::current()); },
            QStringLiteral("BevelButton3")),
        buttonRoute(
            QStringLiteral("Entry > Payroll > preferences"), QStringLiteral("EntryPayroll"),
            [] { return static_cast<QWidget*>(PayEntry::current()); }, QStringLiteral("PrefsBtn")),
        Route{QStringLiteral("Entry > Payroll > preferences > Tables"),
              [this] {
                  choose(QStringLiteral("EntryPayroll"));
                  // Each click opens the window that the next one works in, so the three steps
                  // cannot change places.
                  clickIn(PayEntry::current(), QStringLiteral("PrefsBtn"));
                  clickIn(&PayPrefs::instance(), QStringLiteral("PushButton1"));
              },
              {}},
        Route{QStringLiteral("Entry > Payroll > preferences > Accounts"),
              [this] {
                  choose(QStringLiteral("EntryPayroll"));
                  clickIn(PayEntry::current(), QStringLiteral("PrefsBtn"));
                  clickIn(&PayPrefs::instance(), QStringLiteral("PushButton2"));
              },
              {}},
        // A new employee before the payroll preferences: a notice of two
        // lines, then the preferences.
        Route{QStringLiteral("Entry > Payroll > new employee before preferences"),
              [this] {
                  // Emptied only while the entry window reacts to the new employee, then put back
                  // below; the routes that follow need the preferences.
                  const QString prefs = std::exchange(main().data().Personnel.PayPrefs, QString());
                  choose(QStringLiteral("EntryPayroll"));
                  // Calls the list's handler directly with the text of its entry, instead of
                  // working the list box.
                  PayEntry::current()->EmployeeList_Action(QStringLiteral("New..."));
                  main().data().Personnel.PayPrefs = prefs;
              },
              {}},
        Route{QStringLiteral("Entry > Payroll > employee"),
              [this] {
                  choose(QStringLiteral("EntryPayroll"));
                  // The name must be the one fillLedger gave the record. With the employee chosen,
                  // the edit button has someone to open.
                  PayEntry::current()->EmployeeList_Action(employeeName());
                  clickIn(PayEntry::current(), QStringLiteral("EmployeeEdit"));
              },
              {}},
        buttonRoute(
            QStringLiteral("Entry > Payroll > calendar"), QStringLiteral("EntryPayroll"),
            [] { return static_cast<QWidget*>(PayEntry::current()); }, QStringLiteral("CalBtn")),
        Route{QStringLiteral("Entry > Invoice > accounts > sales tax rates"),
              [this] {
                  // The accounts window is opened directly over the main window here, without
                  // going through an invoice form.
                  WindowList::instance().toFront(&main());
                  InvAccts::instance().showWithoutWaiting(&main());
                  clickIn(&InvAccts::instance(), QStringLiteral("SalesTaxRatesBtn"));
              },
              {}},
        buttonRoute(
            QStringLiteral("Ledger > Job List > add a job"), QStringLiteral("LedgerJobList"),
            [] { return static_cast<QWidget*>(JobWindow::current()); },
            QStringLiteral("AddButton")),
        Route{QStringLiteral("Ledger > Job List > detail of a job"),
              [this] {
                  choose(QStringLiteral("LedgerJobList"));
                  JobWindow* jobs = JobWindow::current();
                  // With no job there is nothing to show details of, so the route ends early; an
                  // open job window is still visited on its own.
                  if (!jobs || jobs->JobList()->topLevelItemCount() == 0)
                      return;
                  // Makes the job from fillLedger current, because the detail button acts on the
                  // current item.
                  jobs->JobList()->setCurrentItem(jobs->JobList()->topLevelItem(0));
                  clickIn(jobs, QStringLiteral("DetailButton"));
              },
              {}},
        buttonRoute(
            QStringLiteral("Ledger > Prices > summary"), QStringLiteral("LedgerPrices"),
            [] { return static_cast<QWidget*>(PriceList::current()); },
            QStringLiteral("BevelButton1")),
        Route{QStringLiteral("Ledger > Prices > summary of the year"),
              [this] {
                  choose(QStringLiteral("LedgerPrices"));
                  clickIn(PriceList::current(), QStringLiteral("BevelButton1"));
              },
              {wholeYear}},
        Route{QStringLiteral("Descriptions drawer"), [] { Descriptionary::Show(); }, {}},
        Route{QStringLiteral("Unpaid Bills"), [] { Unpaids::Show(); }, {}},
        Route{QStringLiteral("Checks to Print"), [] { CheckPrint::instance().show(); }, {}},
        Route{QStringLiteral("Paychecks to Print"), [] { PayrollPrint::instance().show(); }, {}},
        Route{QStringLiteral("Check Template"), [] { CheckTemplate::instance().show(); }, {}},
        Route{QStringLiteral("Paycheck layout"), [] { PayCheck::instance().show(); }, {}},
        Route{QStringLiteral("Enter Password"),
              [this] { PassWAsk::instance().showModal(&main()); },
              {}},
        Route{QStringLiteral("Connect To"),
              [this] {
                  // Destroyed when the function ends, so like the quantity prompt it is visited
                  // during its modal run.
                  ConnectTo form(&main());
                  form.showModal();
              },
              {}},
        // The program's own messages and progress windows.
        Route{QStringLiteral("Save changes"),
              [] {
                  showMessage<SaveChanges>(
                      QStringLiteral("Save changes to \"Every Window\" before closing?"),
                      QString());
              },
              {}},
        Route{QStringLiteral("Delete record"),
              [] {
                  showMessage<DeleteRecord>(QStringLiteral("Delete the selected transaction?"),
                                            QStringLiteral("This cannot be undone."));
              },
              {}},
        Route{QStringLiteral("Nothing found"),
              [] {
                  showMessage<FindMessage>(QStringLiteral("No matching transaction was found."),
                                           QString());
              },
              {}},
        Route{QStringLiteral("Finished"),
              [] {
                  showMessage<FinishedMsg>(QStringLiteral("The price list update is finished."),
                                           QString());
              },
              {}},
        Route{QStringLiteral("Question"),
              [] {
                  showMessage<InvMessage>(QStringLiteral("Discard this invoice?"),
                                          QStringLiteral("The items entered will be lost."));
              },
              {}},
        Route{QStringLiteral("Report error"),
              [] {
                  showMessage<ReportError>(QStringLiteral("There are no transactions to report."),
                                           QString());
              },
              {}},
        Route{QStringLiteral("Progress"),
              [] { showProgress<Progress>(QStringLiteral("Building the report...")); },
              {}},
        Route{QStringLiteral("Opening progress"),
              [] { showProgress<OpenProgress>(QStringLiteral("Opening the ledger...")); },
              {}},
        // A message through the dialog seam, as every plain message shows.
        Route{QStringLiteral("Message"),
              [this] {
                  // Asks for the installed seam, which during the walk is the visiting one, so the
                  // message is visited and closed without waiting.
                  platform::DialogSeam::instance().message(
                      &main(), QStringLiteral("The file could not be saved."),
                      QStringLiteral("The disk is full or the folder is read-only."));
              },
              {}},
    };
}

// Returns the names of the routes after which nothing was visited, so that a test can require the
// list to be empty. A window counts only if it was not shown before the route or if it ran through
// the seam.
QStringList EveryWindowFixture::forEveryWindow(const WindowVisitor& visit)
{
    // Takes over from the fixture's own responder until this function returns, so answers queued
    // there are not used during the walk.
    VisitingSeam seam(visit);
    QStringList openedNothing;

    // Gives the main window's visit a route name. This route has no function to open and is never
    // run.
    seam.begin(Route{QStringLiteral("Main window"), {}, {}});
    main().show();
    // A row chosen, as the user has one before Edit: its buttons are on.
    main().Cash()->selectOnly(0);
    QCoreApplication::processEvents();
    // Visited by hand because the main window is already shown, and the comparison in the loop
    // therefore leaves it out.
    seam.visit(classOf(&main()), &main());

    for (const Route& route : routes()) {
        // Taken before the route opens anything. A window that stays open from earlier is in this
        // list, so it is neither visited nor closed for this route.
        const QList<QWidget*> before = shownWindows();
        // Must come before open, since modal dialogs ask for the route's answers while open is
        // still running.
        seam.begin(route);
        // An optional hook for the test, told the name before anything opens.
        if (m_routeBegins)
            m_routeBegins(route.name);
        route.open();
        // Lets windows that are shown through queued events appear before they are collected.
        QCoreApplication::processEvents();
        // Guarded pointers, because visiting or closing one window may delete another in the list.
        QList<QPointer<QWidget>> opened;
        for (QWidget* w : shownWindows()) {
            if (!before.contains(w))
                opened.append(w);
        }
        for (const QPointer<QWidget>& w : std::as_const(opened)) {
            // Checked again for each window, as an earlier visit may have hidden it. Dialogs
            // visited in their modal run are normally closed by now and so are not visited twice.
            if (w && w->isVisible())
                seam.visit(classOf(w), w);
        }
        // Decided before the closing starts, so that only what the route itself brought up is
        // counted.
        if (seam.visited() == 0)
            openedNothing.append(route.name);
        // From here until it is switched off, prompts are answered without a visit, so closing one
        // route's windows adds nothing to what the visitor sees.
        seam.setClosing(true);
        for (const QPointer<QWidget>& w : std::as_const(opened)) {
            if (w)
                closeWindow(w);
        }
        // What the route left open in front of the main window goes too.
        for (QWidget* w : shownWindows()) {
            if (w != &main() && !before.contains(w))
                closeWindow(w);
        }
        seam.setClosing(false);
        // The route or the closing may have marked the ledger as changed, and a later route would
        // then meet a question about saving.
        main().setContentsChanged(false);
        // Gives each route the same starting point, since payroll and posted routes switch to
        // other journals.
        main().selectJournal(QStringLiteral("Cash"));
    }
    return openedNothing;
}

} // namespace vostan::test
