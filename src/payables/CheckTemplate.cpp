/*
 * Shows a movable label for each text of a check over a picture of the check stock, and prints the
 * labels where they stand. Opening places the labels from the ledger's layout record; dragging
 * moves them, and releasing the mouse writes their places into m_positions; closing joins
 * m_positions and m_graphicpath into a record and stores it if it changed. Printing reads texts
 * and places from the labels themselves instead. Check texts part their lines with carriage
 * returns and labels with line feeds; texts and setCheckTexts convert between the two.
 */
#include "payables/CheckTemplate.h"

#include "app/App.h"
#include "app/Pictures.h"
#include "books/LedgerTransaction.h"
#include "books/OpenBooks.h"
#include "core/FsPath.h"
#include "ledger/DragData.h"
#include "payables/CheckWords.h"
#include "platform/WindowKeys.h"

#include <QAction>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>

namespace vostan {

namespace {

constexpr int kPageWidth = 612;
constexpr int kPageHeight = 792;

// How one label looks before a check is put into it. The sizes are in page units, and the sample
// text is what prints if nothing replaces it.
struct LabelDesign {
    const char* name;
    const char* text; // lines separated by "\r"
    int width;
    int height;
    bool rightAligned;
    const char* spoken; // what a screen reader calls it
};

// In CheckText order.
const LabelDesign kDesign[kCheckTexts] = {
    {"theDate", "12/30/09", 100, 20, false, "Date"},
    {"payee", "Payee Description", 350, 20, false, "Payee"},
    {"amount", "Amount", 100, 20, false, "Amount"},
    {"spelledout", "Amount Spelled Out", 350, 20, false, "Amount in words"},
    {"Acct", "Account", 60, 20, false, "Account"},
    {"AcctTitle", "Account Title", 240, 20, false, "Account title"},
    {"CheckAmt", "Amount", 100, 20, false, "Check amount"},
    {"Postal", "Payee Name\rStreet Address\rCity State ZipCode", 238, 61, false, "Payee's address"},
    {"Label", "Date:\rPayee:\rCheck Amount:\rAccount:\rTitle:\rMemo/Job:", 100, 103, true,
     "Advice captions"},
    {"Advice", "11/25/09\rFirst & Last Name\r$amount.00\rnumber\rname of account\rreference number",
     238, 103, false, "Advice"},
    {"memo", "Memo/Job Number", 180, 20, false, "Memo or job number"},
};

// The order the window creates its labels (and so the tab order).
const CheckText kCreationOrder[kCheckTexts] = {
    CheckText::Date,     CheckText::Payee,   CheckText::Amount,       CheckText::SpelledOut,
    CheckText::Advice,   CheckText::Account, CheckText::AccountTitle, CheckText::CheckAmount,
    CheckText::Captions, CheckText::Postal,  CheckText::Memo,
};

constexpr int kStubGapFromAdvice = 112;
constexpr int kStubGapFromLabel = 107;
constexpr int kDistributionGap = 60;

} // namespace

// ---------------------------------------------------------------------------
// The labels

CheckLabel::CheckLabel(CheckTemplate* window, CheckText text, QWidget* parent)
    : QLabel(parent), m_window(window), m_text(text)
{
    const LabelDesign& design = kDesign[static_cast<int>(text)];
    setObjectName(QString::fromLatin1(design.name));
    setAccessibleName(QString::fromLatin1(design.spoken));
    // The label can be reached with Tab, but a click does not take the focus.
    setFocusPolicy(Qt::TabFocus);
    setAlignment(Qt::AlignTop | (design.rightAligned ? Qt::AlignRight : Qt::AlignLeft));
    // Without this QLabel guesses the format, and a payee's name that looks like markup would be
    // rendered instead of shown as written.
    setTextFormat(Qt::PlainText);
    resize(design.width, design.height);
    // Only the amount takes drops, since amount_DropObject fills that label and the words.
    setAcceptDrops(text == CheckText::Amount);
}

void CheckLabel::mousePressEvent(QMouseEvent* event)
{
    // label_MouseDown returns true, so the press is kept here and not passed to QLabel, which
    // could let it go on to the parent; the moves and the release then come to this label.
    if (!m_window->label_MouseDown(m_text, event->position().toPoint()))
        QLabel::mousePressEvent(event);
}

void CheckLabel::mouseMoveEvent(QMouseEvent* event)
{
    // Moves carry the held buttons in buttons(); button() is empty for them.
    if (event->buttons() & Qt::LeftButton)
        m_window->label_MouseDrag(m_text, event->position().toPoint());
}

void CheckLabel::mouseReleaseEvent(QMouseEvent* /*event*/)
{
    m_window->label_MouseUp(m_text);
}

void CheckLabel::dragEnterEvent(QDragEnterEvent* event)
{
    if (isOwnDrag(event->mimeData()))
        event->acceptProposedAction();
}

void CheckLabel::dropEvent(QDropEvent* event)
{
    const std::optional<QString> text = dragText(event->mimeData());
    if (!text)
        return;
    m_window->amount_DropObject(droppedText(*text));
    event->acceptProposedAction();
}

// ---------------------------------------------------------------------------
// The window

CheckTemplate::CheckTemplate() : QWidget(nullptr, Qt::Window)
{
    // Escape closes the window, as its Close command does.
    platform::escapeCloses(this);
    setObjectName(QStringLiteral("CheckTemplate"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Check Template"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint);
    // The order matters: CreateControls makes the canvas and labels that layOutWindow and
    // Event_Open work on.
    CreateControls();
    m_canvas->layOutWindow();
    addMenuHandler(QStringLiteral("FilePrint"), [this] { return _FilePrint_Action(); });
    addMenuHandler(QStringLiteral("FilePageSetup"), [this] { return _FilePageSetup_Action(); });
    addMenuHandler(QStringLiteral("FileClose"), [this] { return _FileClose_Action(); });
    Event_Open();
}

void CheckTemplate::CreateControls()
{
    m_canvas = new TemplatePage(this, QStringLiteral("Check page"),
                                [this](const QString& path) { return Canvas1_DropObject(path); });
    for (CheckText text : kCreationOrder) {
        const int index = static_cast<int>(text);
        m_labels[index] = new CheckLabel(this, text, m_canvas);
        moveLabel(text, designPosition(text));
    }
    CheckTexts design;
    for (int k = 0; k < kCheckTexts; ++k)
        design[k] = QString::fromLatin1(kDesign[k].text);
    // The replacement works on a copy, because replace changes the string it is called on.
    for (int k = 0; k < kCheckTexts; ++k)
        m_labels[k]->setText(QString(design[k]).replace(QLatin1Char('\r'), QLatin1Char('\n')));
}

void CheckTemplate::moveLabel(CheckText text, QPoint topLeft)
{
    m_labels[static_cast<int>(text)]->move(topLeft);
}

void CheckTemplate::storePosition(CheckText text)
{
    m_positions[static_cast<int>(text)] = vostan::positionText(label(text)->pos());
}

QString CheckTemplate::layoutRecord() const
{
    // Built from the stored texts, not from where the labels stand. A label that was never clicked
    // or moved with another keeps its text as it was read, so "12.9,30" is written back unchanged
    // although its label stands at 12,30.
    CheckLayout layout;
    layout.picturePath = m_graphicpath;
    layout.positions = m_positions;
    return checkLayoutRecord(layout);
}

void CheckTemplate::Event_Open()
{
    // With no books open the record is empty, which gives the design positions and no picture.
    const LedgerData* books = openBooks();
    const QString record = books ? books->checkLayout : QString();
    const CheckLayout layout = loadCheckLayout(record);
    m_positions = layout.positions;
    m_graphicpath = layout.picturePath;
    for (int k = 0; k < kCheckTexts; ++k) {
        const CheckText text = static_cast<CheckText>(k);
        // Goes through CheckLayout::position because m_positions may hold an empty text, which
        // stays empty there while the label stands at its design place.
        moveLabel(text, layout.position(text));
    }
    // A file that is gone or does not decode shows no picture; its path is
    // kept so that the picture comes back with the file.
    if (!m_graphicpath.isEmpty())
        m_canvas->setPicture(pictureFile(m_graphicpath));
}

void CheckTemplate::Event_Close()
{
    LedgerData* books = openBooks();
    if (!books)
        return;
    const QString record = layoutRecord();
    // Opening and closing the window without a change ends here, so the ledger is not written and
    // Save is not enabled.
    if (!checkLayoutChanged(books->checkLayout, record))
        return;
    storeRecord(*books, &LedgerData::checkLayout, record);
    if (QAction* save = Menu::instance().item(QStringLiteral("FileSave")))
        save->setEnabled(true);
}

void CheckTemplate::closeEvent(QCloseEvent* event)
{
    // A window can get more than one close event; the flag lets the layout be stored for the first
    // one only.
    if (!m_closed) {
        m_closed = true;
        Event_Close();
    }
    event->accept();
    // A closed window is gone for the accessor even before it is deleted.
    platform::releaseInstance(this);
}

CheckTexts CheckTemplate::texts() const
{
    // Reads the labels back in the form printCheck expects, which splits lines at carriage
    // returns.
    CheckTexts texts;
    for (int k = 0; k < kCheckTexts; ++k)
        texts[k] = m_labels[k]->text().replace(QLatin1Char('\n'), QLatin1Char('\r'));
    return texts;
}

void CheckTemplate::setCheckTexts(const CheckTexts& texts)
{
    for (int k = 0; k < kCheckTexts; ++k) {
        // The captions are fixed and keep their design text, whatever the given texts hold for
        // them.
        if (static_cast<CheckText>(k) == CheckText::Captions)
            continue;
        m_labels[k]->setText(QString(texts[k]).replace(QLatin1Char('\r'), QLatin1Char('\n')));
    }
}

bool CheckTemplate::printCheck()
{
    CheckPositions positions;
    // Takes the labels' present places, so the page matches the window even where m_positions
    // holds an empty text.
    for (int k = 0; k < kCheckTexts; ++k)
        positions[k] = m_labels[k]->pos();
    const App* app = App::running();
    // The qualified name is needed because the method of the same name hides the free function.
    // Without a running App the page setup text is empty, and 0 asks for the default text size.
    return vostan::printCheck(texts(), positions, app ? app->preferences().PageSetup : QString(), 0,
                              this);
}

bool CheckTemplate::label_MouseDown(CheckText /*text*/, QPoint at)
{
    // Keeps the grabbed point in the label's own coordinates; label_MouseDrag relies on it until
    // the next press.
    horiz = at.x();
    vert = at.y();
    return true;
}

void CheckTemplate::label_MouseDrag(CheckText text, QPoint at)
{
    QLabel* dragged = label(text);
    // The mouse position is relative to the label, which moves along, so the step is its distance
    // from the grabbed point. A label at 100,70 grabbed at 10,5 with the mouse now at 14,8 goes to
    // 104,73, which puts the grabbed point under the mouse again.
    const QPoint moved(dragged->x() + at.x() - static_cast<int>(horiz),
                       dragged->y() + at.y() - static_cast<int>(vert));
    dragged->move(moved);
    const int left = moved.x();
    const int top = moved.y();
    // The voucher stub moves as one block; the distribution line keeps one
    // top, and its account and title keep their gap.
    switch (text) {
    case CheckText::Advice:
        Label()->move(left - kStubGapFromAdvice, top);
        break;
    case CheckText::Captions:
        Advice()->move(left + kStubGapFromLabel, top);
        break;
    case CheckText::Account:
        AcctTitle()->move(left + kDistributionGap, top);
        // Only the top follows; the amount keeps its own left edge, so it can be set apart from
        // the account and title.
        CheckAmt()->move(CheckAmt()->x(), top);
        break;
    case CheckText::AccountTitle:
        Acct()->move(left - kDistributionGap, top);
        CheckAmt()->move(CheckAmt()->x(), top);
        break;
    case CheckText::CheckAmount:
        Acct()->move(Acct()->x(), top);
        AcctTitle()->move(AcctTitle()->x(), top);
        break;
    default:
        break;
    }
}

void CheckTemplate::label_MouseUp(CheckText text)
{
    // Runs on each release, even after a click without a drag. An empty stored position is then
    // filled with the place where the label stands, which makes the record differ at closing.
    storePosition(text);
    switch (text) {
    // The labels that label_MouseDrag moved along must be stored too, or the record would keep
    // their old places and the block would come apart at the next opening.
    case CheckText::Advice:
        storePosition(CheckText::Captions);
        break;
    case CheckText::Captions:
        storePosition(CheckText::Advice);
        break;
    case CheckText::Account:
    case CheckText::AccountTitle:
    case CheckText::CheckAmount:
        storePosition(CheckText::Account);
        storePosition(CheckText::AccountTitle);
        storePosition(CheckText::CheckAmount);
        break;
    default:
        break;
    }
}

bool CheckTemplate::Canvas1_DropObject(const QString& path)
{
    // The record separates its fields with ";", so a path holding one could
    // not be read back.
    const QString native = fsAbsolute(path);
    if (path.isEmpty() || !pictureFitsLayout(native))
        return false;
    // The picture is loaded before anything is changed, so a file that cannot be shown leaves the
    // old picture and path in place.
    const QImage picture = pictureFile(native);
    if (picture.isNull())
        return false;
    m_canvas->setPicture(picture);
    m_graphicpath = native;
    return true;
}

void CheckTemplate::amount_DropObject(const QString& text)
{
    amount()->setText(text);
    // The words are made from the same text as the figures, so the two agree on the printed check.
    spelledout()->setText(spellItOut(text));
}

bool CheckTemplate::_FilePrint_Action()
{
    // The result is dropped: the method returns true after a cancelled dialog as well.
    printCheck();
    return true;
}

bool CheckTemplate::_FilePageSetup_Action()
{
    if (App* app = App::running()) {
        app->PgSetup();
        // Written whatever was chosen in the page setup; printCheck takes the setup from the same
        // preferences.
        app->writePrefs();
    }
    return true;
}

bool CheckTemplate::_FileClose_Action()
{
    // Goes through closeEvent, which stores the layout. Deletion on close is deferred by Qt, so
    // returning from here is still valid.
    close();
    return true;
}

void CheckTemplate::EnableMenuItems()
{
    // Save is not among these; Event_Close enables it once a changed layout is stored. A name the
    // menu does not have is skipped.
    for (const char* name : {"FileClose", "FilePageSetup", "FilePrint"}) {
        if (QAction* item = Menu::instance().item(QString::fromLatin1(name)))
            item->setEnabled(true);
    }
}

} // namespace vostan
