/*
 * Builds the window shell of a payroll report and answers its commands. The constructor creates
 * the controls, places them for the layout's size and then registers the menu handlers. Buttons
 * and menu commands meet in the same two calls, printReport and exportReport, while a derived
 * window supplies the printing, the export lines and the copy text. Export and copy first pass
 * confirmSharing, which a derived window can override to stop them. Closing the window also
 * deletes it.
 */
#include "payroll/PayrollReportFrame.h"

#include "core/FsPath.h"
#include "dialogs/DialogFonts.h"
#include "ledger/ControlClasses.h"
#include "platform/ControlLocks.h"
#include "platform/WindowKeys.h"
#include "reports/PeriodControls.h"
#include "reports/ReportChrome.h"
#include "reports/ReportExport.h"
#include "reports/ReportHost.h"
#include "reports/ReportTable.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QFileInfo>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>

namespace vostan {
namespace {

// The heading band behind the picture and the labels, and the foot band
// behind the buttons, in the colours of the light or the dark appearance.
class PayrollContent : public QWidget {
public:
    PayrollContent(QWidget* parent, QColor lightHeading)
        : QWidget(parent), m_lightHeading(lightHeading)
    {
    }

protected:
    // The bands are repainted from the current size, so the foot band follows the bottom edge.
    // Their heights, 70 and 25, are tied to the list's geometry in the constructor: change one and
    // the list covers a band or leaves a gap.
    void paintEvent(QPaintEvent*) override
    {
        const bool dark = darkAppearance(*this);
        QPainter painter(this);
        painter.fillRect(QRect(0, height() - 25, width(), 25),
                         dark ? QColor(95, 103, 103) : QColor(178, 196, 194));
        painter.fillRect(QRect(0, 0, width(), 70), dark ? QColor(99, 110, 140) : m_lightHeading);
    }

private:
    QColor m_lightHeading;
};

} // namespace

PayrollReportFrame::PayrollReportFrame(const QString& objectName, const QString& title, int columns,
                                       QSize size, QSize minimum, QColor lightHeading)
    : QMainWindow(nullptr)
{
    // Escape closes the window, as its Close command does.
    platform::escapeCloses(this);
    // The window must be created with new, and a pointer kept to it is no longer valid once it has
    // been closed.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(objectName);
    setWindowTitle(title);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint);
    setMenuBar(Menu::instance().createBar(this));
    m_content = new PayrollContent(this, lightHeading);
    m_content->setObjectName(objectName + QStringLiteral("Content"));
    m_content->setMinimumSize(minimum);
    // Height stops at 640 pixels while width is practically free.
    m_content->setMaximumSize(32000, 640);
    setCentralWidget(m_content);

    m_canvas = ledgerPadCanvas(m_content, {13, 13, 46, 46});
    m_entityField = new ValueLabel(QString(), m_content);
    m_entityField->setObjectName(QStringLiteral("EntityField"));
    m_entityField->setAccessibleName(QStringLiteral("Business name"));
    m_reportName = new ValueLabel(QString(), m_content);
    m_reportName->setObjectName(QStringLiteral("ReportName"));
    m_reportName->setAccessibleName(QStringLiteral("Report caption"));

    m_list = new ReportTable(columns, m_content);
    m_list->setAccessibleName(QStringLiteral("Report"));
    // A heading click never sorts: the lines keep the order the report wrote.
    m_list->sortAllowed = [](int) { return false; };

    QFont small = m_content->font();
    small = smallerFont(small);
    m_exportButton = new QPushButton(QStringLiteral("Export..."), m_content);
    m_exportButton->setObjectName(QStringLiteral("ExportButton"));
    m_exportButton->setFont(small);
    m_printButton = new QPushButton(QStringLiteral("Print..."), m_content);
    m_printButton->setObjectName(QStringLiteral("PrintButton"));
    m_printButton->setFont(small);
    connect(m_exportButton, &QPushButton::clicked, this, [this] { ExportButton_Action(); });
    connect(m_printButton, &QPushButton::clicked, this, [this] { PrintButton_Action(); });

    // Placed for the layout's size; the locks keep them there on resizing.
    using namespace platform;
    m_content->resize(size);
    m_locks = new ControlLocks(m_content);
    // The control takes its layout place first and is locked second, so it is already where it
    // belongs when its edges are locked.
    const auto place = [this](QWidget* control, QRect rect, Locks edges) {
        control->setGeometry(rect);
        m_locks->lock(control, edges);
    };
    const int width = size.width();
    place(m_canvas, {13, 13, 46, 46}, kLockLeft | kLockTop);
    place(m_entityField, {95, 13, 250, 20}, kLockLeft | kLockTop);
    place(m_reportName, {95, 40, 300, 20}, kLockLeft | kLockTop);
    // The 95 is the heading band's 70 plus the foot band's 25. With a height of 400 the list runs
    // from 70 to 375, where the foot band begins.
    place(m_list, {0, 70, width, size.height() - 95}, kLockAllEdges);
    // In a layout 500 wide, Export spans 348 to 408 and Print 420 to 480. Both are 18 high and
    // start 22 above the bottom, which keeps them inside the 25-pixel foot band.
    place(m_exportButton, {width - 152, size.height() - 22, 60, 18}, kLockRight | kLockBottom);
    place(m_printButton, {width - 80, size.height() - 22, 60, 18}, kLockRight | kLockBottom);
    setTabOrder(m_list, m_exportButton);
    setTabOrder(m_exportButton, m_printButton);
    // The menu bar's height is added so that the content below it keeps the full layout height.
    resize(size.width(), size.height() + menuBar()->sizeHint().height());

    addMenuHandler(QStringLiteral("FilePrint"), [this] { return _FilePrint_Action(); });
    addMenuHandler(QStringLiteral("FileExport"), [this] { return _FileExport_Action(); });
    addMenuHandler(QStringLiteral("EditCopy"), [this] { return _EditCopy_Action(); });
    addMenuHandler(QStringLiteral("FilePageSetup"), [this] { return _FilePageSetup_Action(); });
    addMenuHandler(QStringLiteral("FileClose"), [this] { return _FileClose_Action(); });
}

PayrollReportFrame::~PayrollReportFrame() = default;

QList<QStringList> PayrollReportFrame::rows() const
{
    return m_list->model().rows();
}

// Consent is asked before the file dialog, so a refusal shows no dialog and changes nothing. An
// empty path ends the export with title and Document as they were. Both are set before
// exportFileLines runs, so a derived window already sees the new values there.
void PayrollReportFrame::exportReport(const QString& suggestedName)
{
    if (!confirmSharing())
        return;
    const QString path = chooseExportFile(this, QString(), exportFileName(suggestedName));
    // Runs before the path is tested, so the query dialog is closed even when no file was chosen.
    ReportHost::instance().closeQueryDialog();
    if (path.isEmpty())
        return;
    setWindowTitle(readablePath(fsFileName(path)));
    Document = path;
    writeExportFile(this, path, exportFileLines());
}

void PayrollReportFrame::EnableMenuItems()
{
    enableReportMenuItems();
}

bool PayrollReportFrame::_FilePrint_Action()
{
    printReport();
    return true;
}

bool PayrollReportFrame::_FileExport_Action()
{
    exportReport(TheReport);
    return true;
}

bool PayrollReportFrame::_EditCopy_Action()
{
    // A refusal leaves the clipboard untouched, and copyText is not called. The command still
    // counts as handled, hence true.
    if (!confirmSharing())
        return true;
    QApplication::clipboard()->setText(copyText());
    return true;
}

bool PayrollReportFrame::_FilePageSetup_Action()
{
    ReportHost::instance().PgSetup();
    return true;
}

bool PayrollReportFrame::_FileClose_Action()
{
    close();
    return true;
}

// The save items are enabled here and not in the Close command, so that closing from the title bar
// does it too. The close is accepted without conditions.
void PayrollReportFrame::closeEvent(QCloseEvent* event)
{
    enableSaveItemsAfterReport();
    event->accept();
}

} // namespace vostan
