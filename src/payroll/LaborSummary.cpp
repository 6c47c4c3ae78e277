/*
 * Turns the answers of the query dialog into a table of hours on jobs. volumeStats runs the
 * dialog, checks the typed dates when a range is on, and hands a JobHoursQuery to showReport,
 * which rebuilds the rows from the sales, folio and purchase journals of the open books. The
 * heading and the row count double as state: "Untitled" with no rows means nothing has been
 * reported yet, and a cancelled or refused query then closes the window.
 */
#include "payroll/LaborSummary.h"
#include "app/Menu.h"
#include "dialogs/DialogFonts.h"

#include "books/JournalModel.h"
#include "books/LedgerData.h"
#include "core/Dates.h"
#include "core/Numbers.h"
#include "core/Text.h"
#include "ledger/ControlClasses.h"
#include "ledger/OpenLedger.h"
#include "ledger/WindowSettings.h"
#include "payroll/LaborDialog.h"
#include "platform/DialogSeam.h"
#include "platform/WindowKeys.h"
#include "reports/StatementFront.h"
#include "reports/UnreadDates.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableWidget>

namespace vostan {

namespace {

const QColor kTan(242, 234, 211);
const QColor kWhite(255, 255, 255);

} // namespace

// A date that cannot be read becomes 1 January of year 1 or 31 December 9999, so both bounds hold
// a valid date even with the range off. With the range on, volumeStats has refused such dates
// before it calls this.
JobHoursQuery laborQuery(const QString& account, bool rangeOn, const QString& from,
                         const QString& to)
{
    JobHoursQuery query;
    query.account = account;
    query.rangeOn = rangeOn;
    query.from = parseDate(from).value_or(QDate(1, 1, 1));
    query.to = parseDate(to).value_or(QDate(9999, 12, 31));
    return query;
}

LaborSummary::LaborSummary() : QWidget(nullptr, Qt::Dialog)
{
    // Escape closes the window, as its Close command does.
    platform::escapeCloses(this);
    setObjectName(QStringLiteral("LaborSummary"));
    // Qt defers this deletion until control is back in the event loop, so volumeStats can close
    // its own window and still return normally.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Hours on Jobs"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    setFixedSize(240, 268);

    m_heading = new QLabel(QStringLiteral("Untitled"), this);
    m_heading->setObjectName(QStringLiteral("StaticText1"));
    m_heading->setGeometry(10, 14, 220, 15);
    m_heading->setAlignment(Qt::AlignCenter);
    QFont small = m_heading->font();
    small = smallerFont(small);
    m_heading->setFont(small);

    // The column order must match the cells array in addRow.
    m_list = new QTableWidget(0, 4, this);
    m_list->setObjectName(QStringLiteral("ListBox1"));
    m_list->setAccessibleName(QStringLiteral("Hours on jobs"));
    m_list->setGeometry(0, 41, 240, 227);
    m_list->setHorizontalHeaderLabels({QStringLiteral("Employee"), QStringLiteral("Hrs"),
                                       QStringLiteral("Pur"), QStringLiteral("+/-")});
    m_list->verticalHeader()->hide();
    m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Only the employee and the hours take room; the purchased hours and
    // the account stay in the row without a column of their own.
    const int width = 240 - m_list->verticalScrollBar()->sizeHint().width() - 2;
    // The second column takes what the first leaves, so integer division loses no pixel. With a
    // scroll bar 16 wide, the width is 240 - 16 - 2 = 222, and the columns get 166 and 56.
    m_list->setColumnWidth(0, width * 3 / 4);
    m_list->setColumnWidth(1, width - width * 3 / 4);
    m_list->setColumnHidden(2, true);
    m_list->setColumnHidden(3, true);
    // The application's menus, as every report window has them.
    Menu::instance().createBarAbove(this);
    ListBox1_Open();
}

void LaborSummary::closeEvent(QCloseEvent* event)
{
    event->accept();
    // A closed window is gone for the accessor even before it is deleted.
    platform::releaseInstance(this);
}

// Chooses the table's font once, from the constructor. Without open books or saved settings the
// text is 12 pixels high and the row height is left alone.
void LaborSummary::ListBox1_Open()
{
    QFont font = m_list->font();
    const QString family = FieldClass::controlFontName();
    if (!family.isEmpty())
        font.setFamily(family);
    font.setPixelSize(12);
    const LedgerData* books = openBooks();
    const QString settings = books ? books->windowSettings : QString();
    if (!settings.isEmpty()) {
        // A size that does not read keeps the default.
        const int size = windowSettingsTextSize(settings);
        if (size > 0) {
            font.setPixelSize(size);
            // The hidden vertical header still governs row height. Rows are one and a half times
            // the text size, rounded down: 13 gives 19.5, so 19. Rows inserted later take this
            // default.
            m_list->verticalHeader()->setDefaultSectionSize(static_cast<int>(size + size / 2.0));
        }
    }
    m_list->setFont(font);
}

void LaborSummary::addRow(const JobHoursLine& line)
{
    // The count before the insertion is the new row's index, so the first row is 0 and gets the
    // tan band.
    const int row = m_list->rowCount();
    m_list->insertRow(row);
    const QString cells[4] = {line.name, line.sold, line.purchased, line.account};
    for (int column = 0; column < 4; ++column) {
        // The table takes ownership of the item in setItem, so nothing here deletes it.
        auto* item = new QTableWidgetItem(cells[column]);
        if (column == 1 || column == 2)
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        item->setBackground(row % 2 == 0 ? kTan : kWhite);
        item->setForeground(Qt::black);
        m_list->setItem(row, column, item);
    }
}

void LaborSummary::showReport(const JobHoursQuery& query, const QDate& periodEnd)
{
    hide();
    m_heading->setText(QStringLiteral("For the pay period ended: ") + shortDate(periodEnd));
    // These pointers borrow the journals' rows from the open books and are used only within this
    // call. With no books open the list stays empty.
    std::vector<const std::vector<JournalRow>*> journals;
    if (const LedgerData* books = openBooks()) {
        for (JournalKind kind : {JournalKind::Sales, JournalKind::Folios, JournalKind::Purchases})
            journals.push_back(&books->journal(kind).rows());
    }
    // Drops the rows of the previous report, and makes addRow start again from index 0 so the
    // banding starts with tan.
    m_list->setRowCount(0);
    for (const JobHoursLine& line : jobHours(journals, query))
        addRow(line);
    show();
    raise();
    // A range places the job's rows by their dates: those whose dates do
    // not read are in no range, and the user is told which.
    if (query.rangeOn) {
        if (const LedgerData* books = openBooks()) {
            constexpr JournalKind kJobJournals[] = {JournalKind::Sales, JournalKind::Folios,
                                                    JournalKind::Purchases};
            tellUnreadDates(*this, unreadDatesOfAccount(*books, kJobJournals, query.account));
        }
    }
}

void LaborSummary::volumeStats()
{
    LaborDialog& dialog = LaborDialog::instance();
    dialog.showModal(openLedgerWindow());
    // isOpen() is asked before ButtonPressed is read, so the answer of a dialog that was closed is
    // not used. A dialog still open without "Query" is closed here.
    if (!LaborDialog::isOpen() || dialog.ButtonPressed != QLatin1String("Query")) {
        if (LaborDialog::isOpen())
            dialog.close();
        // Nothing was asked: the window stays as it was.
        if (m_list->rowCount() == 0 && m_heading->text() == QLatin1String("Untitled"))
            close();
        else
            show();
        return;
    }
    // A ticked range is taken as typed: a date that names no day is refused
    // rather than left open, which would report hours the range leaves out.
    if (dialog.RangeButton()->isChecked()) {
        // The "from" date is tested first and the first failure ends the run, so at most one
        // message appears.
        for (const auto& [caption, typed] :
             {std::pair{QStringLiteral("from date"), dialog.FromDate()->text()},
              std::pair{QStringLiteral("to date"), dialog.ToDate()->text()}}) {
            if (parseDate(typed))
                continue;
            // The pair holds its own copies of the caption and the typed text, so the message can
            // still use them once the dialog is closed.
            dialog.close();
            platform::DialogSeam::instance().message(
                openLedgerWindow(), unreadableDateMessage(caption, typed), unreadableDateAdvice());
            if (m_list->rowCount() == 0 && m_heading->text() == QLatin1String("Untitled"))
                close();
            return;
        }
    }
    // All controls are read before the dialog is closed below.
    const JobHoursQuery query =
        laborQuery(dialog.EditField1()->text(), dialog.RangeButton()->isChecked(),
                   dialog.FromDate()->text(), dialog.ToDate()->text());
    // The "to" field keeps its text while disabled, so a readable date there heads the report even
    // with the range off; otherwise the heading shows today.
    const QDate periodEnd = parseDate(dialog.ToDate()->text()).value_or(QDate::currentDate());
    dialog.close();
    showReport(query, periodEnd);
}

} // namespace vostan
