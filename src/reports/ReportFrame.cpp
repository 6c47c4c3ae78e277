/*
 * Builds a report window from a layout record and gives it the behaviour its reports have in
 * common. The constructor creates the controls, connects them, places and locks them for resizing,
 * and then opens the list with its font and size. Buttons and File menu commands both lead to
 * printReport and exportReport, so the two routes cannot drift apart. An export gets its path from
 * chooseExportPath, which also renames the window, and hands its lines to writeExport.
 */
#include "reports/ReportFrame.h"
#include "core/FsPath.h"
#include "dialogs/DialogFonts.h"

#include "books/LedgerData.h"
#include "ledger/ControlClasses.h"
#include "ledger/UpDownArrows.h"
#include "platform/ControlLocks.h"
#include "platform/WindowKeys.h"
#include "reports/ReportCanvas.h"
#include "reports/ReportChrome.h"
#include "reports/ReportHost.h"
#include "reports/ReportRows.h"
#include "reports/ReportTable.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QMenuBar>
#include <QPushButton>
#include <QToolButton>
#include <algorithm>

namespace vostan {

// Keeps text sizes within 6 to 48, so a step of 2 up from 47 gives 48, not 49.
int boundedTextSize(int size)
{
    return std::clamp(size, 6, 48);
}

ReportFrame::ReportFrame(const ReportFrameLayout& layout) : QMainWindow(nullptr)
{
    // Escape closes the window, as its Close command does.
    platform::escapeCloses(this);
    // Qt deletes the window once a close is accepted, so it must be created with new, and a plain
    // pointer to it is invalid after closing.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(layout.objectName);
    setWindowTitle(layout.title);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint);
    setMenuBar(Menu::instance().createBar(this));
    m_content = new ReportContent(this);
    m_content->setObjectName(layout.objectName + QStringLiteral("Content"));
    m_content->setMinimumSize(layout.minimum);
    m_content->setMaximumSize(32000, 32000);
    // The content gets its layout size before the controls are placed, because their rectangles
    // and locks refer to that size.
    m_content->resize(layout.size);
    setCentralWidget(m_content);
    QWidget* content = m_content;

    m_canvas = new ReportCanvas(content);
    m_canvas->setObjectName(QStringLiteral("Canvas1"));
    m_canvas->setFocusPolicy(Qt::NoFocus);
    // The ledger is looked up at each paint instead of being captured, so a ledger that has gone
    // gives no logo, not a dangling pointer.
    m_canvas->logoFile = [] {
        const LedgerData* ledger = ReportHost::instance().ledgerData();
        return ledger ? ledger->LogoFile : QString();
    };
    m_entity = new ValueLabel(QString(), content);
    m_entity->setObjectName(layout.entityName);
    m_entity->setAccessibleName(layout.entityAccessible);
    m_caption = new ValueLabel(QString(), content);
    m_caption->setObjectName(layout.captionName);
    m_caption->setAccessibleName(layout.captionAccessible);

    m_list = new ReportTable(layout.columns, content);
    m_list->setObjectName(QStringLiteral("Report"));
    m_list->setAccessibleName(QStringLiteral("Report"));
    m_list->setHeading(layout.headings);
    m_list->setColumnWidths(layout.widths);

    // The arrows are optional in the layout. Later steps test m_arrows instead, so it has to be
    // null when none are made.
    if (layout.arrows) {
        m_arrows = new UpDownArrows(content);
        m_arrows->setObjectName(QStringLiteral("UpDownArrows1"));
        m_arrows->setButtonNames(QStringLiteral("Larger text"), QStringLiteral("Smaller text"));
        connect(m_arrows, &UpDownArrows::Up, this, [this] { changeTextSize(2); });
        connect(m_arrows, &UpDownArrows::Down, this, [this] { changeTextSize(-2); });
    }

    QFont small = content->font();
    small = smallerFont(small);
    m_exportButton = new QPushButton(QStringLiteral("Export..."), content);
    m_exportButton->setObjectName(layout.exportName);
    m_exportButton->setFont(small);
    m_exportButton->setFocusPolicy(Qt::TabFocus);
    m_printButton = new QPushButton(QStringLiteral("Print..."), content);
    m_printButton->setObjectName(layout.printName);
    m_printButton->setFont(small);
    m_printButton->setFocusPolicy(Qt::TabFocus);
    // The name is asked for at the click, so the suggestion follows what the report is showing
    // then.
    connect(m_exportButton, &QPushButton::clicked, this, [this] { exportReport(exportName()); });
    connect(m_printButton, &QPushButton::clicked, this, [this] { printReport(); });

    // The order the window reads in: the text size above the list, the list,
    // then its buttons below.
    if (m_arrows) {
        // Each call puts its second widget right after its first, so the pairs must be linked in
        // reading order for the chain to hold.
        setTabOrder(m_arrows->upButton(), m_arrows->downButton());
        setTabOrder(m_arrows->downButton(), m_list);
    }
    setTabOrder(m_list, m_exportButton);
    setTabOrder(m_exportButton, m_printButton);

    // Placed for the laid-out content; the locks keep them there when the
    // window is resized.
    using namespace platform;
    const Locks topLeft = kLockLeft | kLockTop;
    const Locks bottomRight = kLockRight | kLockBottom;
    m_locks = new ControlLocks(m_content);
    const auto place = [this](QWidget* control, QRect rect, Locks locks) {
        control->setGeometry(rect);
        m_locks->lock(control, locks);
    };
    place(m_canvas, layout.canvas, topLeft);
    place(m_entity, layout.entity, topLeft);
    place(m_caption, layout.caption, topLeft);
    place(m_list, layout.list, kLockAllEdges);
    if (m_arrows)
        place(m_arrows, *layout.arrows, kLockTop | kLockRight);
    place(m_exportButton, layout.exportButton, bottomRight);
    place(m_printButton, layout.printButton, bottomRight);
    // The menu bar takes its height from the window, so it is added here: a layout 500 high with a
    // 22 high bar needs a window of 522.
    resize(layout.size.width(), layout.size.height() + menuBar()->sizeHint().height());

    openReportList(*m_list, layout.textSize);
    // Giving the list the focus lets the keyboard reach the report as soon as the window opens.
    m_list->setFocus();
}

ReportFrame::~ReportFrame() = default;

void ReportFrame::showInFront()
{
    show();
    raise();
    activateWindow();
}

void ReportFrame::EnableMenuItems()
{
    for (const char* item : {"FileClose", "FileExport", "FilePageSetup", "FilePrint"})
        enableMenuItem(QString::fromLatin1(item));
}

// The constructor does not call this, so whoever sets up the window must. Three of the handlers
// capture this and must not run after the window is deleted.
void ReportFrame::registerFileCommands()
{
    addMenuHandler(QStringLiteral("FilePrint"), [this] {
        printReport();
        return true;
    });
    addMenuHandler(QStringLiteral("FileExport"), [this] {
        exportReport(exportName());
        return true;
    });
    addMenuHandler(QStringLiteral("FilePageSetup"), [] {
        ReportHost::instance().PgSetup();
        return true;
    });
    addMenuHandler(QStringLiteral("FileClose"), [this] {
        close();
        return true;
    });
}

QString ReportFrame::chooseExportPath(const QString& suggestedName)
{
    const QString path = chooseExportFile(this, QString(), suggestedName);
    // The query dialog is closed even when the chooser was cancelled; the title and Document
    // change only once a path is chosen.
    ReportHost::instance().closeQueryDialog();
    if (path.isEmpty())
        return path;
    setWindowTitle(readablePath(fsFileName(path)));
    Document = path;
    return path;
}

bool ReportFrame::writeExport(const QString& path, const QStringList& lines)
{
    return writeExportFile(this, path, lines);
}

void ReportFrame::changeTextSize(int step)
{
    const int size = boundedTextSize(m_list->textSize() + step);
    m_list->setTextSize(size);
    // The row height follows the bounded size, not the requested one, so text and rows still match
    // at either limit.
    m_list->setDefaultRowHeight(arrowRowHeight(size));
    update();
}

void ReportFrame::closeEvent(QCloseEvent* event)
{
    // The close is accepted without a question, and the menu is updated first, while the window
    // still exists.
    enableSaveItemsAfterReport();
    event->accept();
}

} // namespace vostan
