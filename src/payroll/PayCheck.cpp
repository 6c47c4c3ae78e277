/*
 * Shows a paycheck as a page of movable labels, two stubs and the four texts of the check face,
 * and prints the check from what those labels show. Labels are built at their design places, then
 * moved to the positions saved in the open ledger. Dragging changes the labels and the position
 * texts kept beside them, and closing the window writes those texts back where they differ. One
 * index runs through it all: stub * kStubLabels + k for the stubs, and from kFaceBase on for the
 * face.
 */
#include "payroll/PayCheck.h"

#include "app/App.h"
#include "app/PageSetup.h"
#include "app/Pictures.h"
#include "books/LedgerData.h"
#include "books/LedgerTransaction.h"
#include "core/FsPath.h"
#include "ledger/OpenLedger.h"
#include "payables/CheckLayout.h"
#include "payables/CheckPrinter.h"
#include "payables/CheckWords.h"
#include "platform/Printing.h"
#include "platform/WindowKeys.h"

#include <QAction>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <cmath>

namespace vostan {

namespace {

constexpr int kPageWidth = 612;
constexpr int kPageHeight = 792;
constexpr int kStubTextSize = 11;

// Returns count + 1 lines, the heading and then count sample amounts, so a count of 5 makes six
// lines.
QString sixFigures(const char* first, int count)
{
    QStringList lines{QString::fromLatin1(first)};
    for (int k = 0; k < count; ++k)
        lines << QStringLiteral("000000.00");
    return lines.join(QLatin1Char('\r'));
}

struct StubLook {
    QString text; // lines separated by "\r"
    QSize size;
    QSize size1; // stub 2's, where it differs
};

// The design texts and sizes of the stub labels, in record order.
const std::array<StubLook, kStubLabels>& stubLooks()
{
    // Built on the first call and shared by later ones, so the returned reference stays valid.
    static const std::array<StubLook, kStubLabels> kLooks = [] {
        std::array<StubLook, kStubLabels> looks;
        const auto set = [&looks](int k, const QString& text, QSize size, QSize size1 = {}) {
            // A default QSize is invalid, so leaving out the last argument gives both stubs the
            // same size. Only the hours and rate labels pass one, being 95 high on the first stub
            // and 132 on the second.
            looks[k] = StubLook{text, size, size1.isValid() ? size1 : size};
        };
        set(0, QStringLiteral("Employer ID number\rEmployee Payroll Advice"), {181, 30});
        set(1, QStringLiteral("Date\rPay period ended:  d/a/te"), {181, 30});
        set(2, QStringLiteral("Employee Name"), {240, 15});
        set(3, QStringLiteral("SSN:  XXX-XX-nnnn"), {180, 15});
        set(4,
            QStringLiteral("Earnings\rRegular\rOvertime\rSales\rBonus\rOther Pay\rOther Pay\r"
                           "Total Pay\rElected Pre-Tax Deductions\rTaxable Pay"),
            {165, 132});
        set(5, QStringLiteral("Hrs\r000.00\r000.00\r000000.00"), {65, 95}, {65, 132});
        set(6, QStringLiteral("Rate\r000.00\r000.00\r00.00%"), {40, 95}, {40, 132});
        set(7, sixFigures("Current", 6), {65, 132});
        set(8, sixFigures("Year To Date", 6), {70, 132});
        set(9,
            QStringLiteral("Deductions\rFederal W/H\rFICA/Medicare\rState W/H\rBenefits\rAdvances"),
            {90, 80});
        set(10, sixFigures("Current", 5), {65, 80});
        set(11, sixFigures("Year To Date", 5), {70, 80});
        set(12,
            QStringLiteral("Taxable Pay:\rDeductions:\rPay Before EIC:\rAdvanced EIC:\rNet Pay:"),
            {100, 69});
        set(13, QStringLiteral("000000.00\r000000.00\r000000.00"), {65, 69});
        set(14, QStringLiteral("000000.00\r000000.00\r000000.00"), {70, 69});
        return looks;
    }();
    return kLooks;
}

struct FaceLook {
    const char* name;
    const char* text;
    QSize size;
    const char* spoken; // what a screen reader calls it
};
// CreateControls indexes this by the FaceText value, so the rows must stay in the enum's order.
const FaceLook kFaceLooks[kFaceTexts] = {
    {"theDate", "12/30/09", {100, 20}, "Date"},
    {"payee", "Payee Description", {350, 20}, "Payee"},
    {"amount", "Amount", {100, 20}, "Amount"},
    {"spelledout", "Amount Spelled Out", {350, 20}, "Amount in words"},
};

// What a screen reader calls label k of a stub, in record order.
const std::array<const char*, kStubLabels> kStubSpoken = {
    "Employer",
    "Pay period",
    "Employee",
    "Employee's social security number",
    "Earnings",
    "Hours",
    "Rates",
    "Current earnings",
    "Year-to-date earnings",
    "Deductions",
    "Current deductions",
    "Year-to-date deductions",
    "Net pay",
    "Current net pay",
    "Year-to-date net pay",
};

// The order the window makes its labels, and so the tab order: each stub as
// the page lays it out, then the words line, the amount, the payee and the
// date.
const std::array<int, kStubLabels> kStubCreation = {0, 1, 2, 3,  4,  9,  12, 5,
                                                    6, 7, 8, 10, 13, 14, 11};
// This sets the order of creation only; a label's index still comes from its enum value, so
// reordering here changes the tab order and nothing else in m_labels.
const std::array<FaceText, kFaceTexts> kFaceCreation = {FaceText::SpelledOut, FaceText::Amount,
                                                        FaceText::Payee, FaceText::Date};

// Stub texts separate their lines with "\r" while a label breaks on "\n"; labelText turns them
// back for printing. The copy is needed because replace works in place.
QString shown(const QString& text)
{
    return QString(text).replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

} // namespace

// ---------------------------------------------------------------------------
// The labels

PayCheckField::PayCheckField(PayCheck* window, int index, QWidget* parent)
    : QLabel(parent), m_window(window), m_index(index)
{
    // Tab reaches the label but a click does not take the focus. Plain text below keeps a name
    // with angle brackets from being shown as markup.
    setFocusPolicy(Qt::TabFocus);
    setTextFormat(Qt::PlainText);
}

void PayCheckField::mousePressEvent(QMouseEvent* event)
{
    // The point is relative to this label, not to the page, and the drag handler relies on that.
    if (!m_window->label_MouseDown(m_index, event->position().toPoint()))
        QLabel::mousePressEvent(event);
}

void PayCheckField::mouseMoveEvent(QMouseEvent* event)
{
    if (event->buttons() & Qt::LeftButton)
        m_window->label_MouseDrag(m_index, event->position().toPoint());
}

void PayCheckField::mouseReleaseEvent(QMouseEvent* /*event*/)
{
    m_window->label_MouseUp(m_index);
}

// ---------------------------------------------------------------------------
// The window

void showPaycheckTemplate()
{
    PayCheck& form = PayCheck::instance();
    form.show();
    form.raise();
    form.activateWindow();
}

PayCheck::PayCheck() : QWidget(nullptr, Qt::Window)
{
    // Escape closes the window, as its Close command does.
    platform::escapeCloses(this);
    setObjectName(QStringLiteral("PayCheck"));
    // Closing deletes the window, so a pointer to it must not be kept past that.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("PayCheck Template"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint);
    // The canvas and the labels have to exist before the layout call and before Event_Open, which
    // moves the labels and may set the picture.
    CreateControls();
    m_canvas->layOutWindow();
    addMenuHandler(QStringLiteral("FilePrint"), [this] { return _FilePrint_Action(); });
    addMenuHandler(QStringLiteral("FilePageSetup"), [this] { return _FilePageSetup_Action(); });
    addMenuHandler(QStringLiteral("FileClose"), [this] { return _FileClose_Action(); });
    Event_Open();
}

void PayCheck::CreateControls()
{
    m_canvas = new TemplatePage(this, QStringLiteral("Paycheck page"),
                                [this](const QString& path) { return Canvas1_DropObject(path); });
    QFont stubFont = font();
    // The label boxes are fixed in pixels, so the text is sized in pixels as well to stay in
    // proportion to them.
    stubFont.setPixelSize(kStubTextSize);
    for (int stub = 0; stub < 2; ++stub) {
        for (int k : kStubCreation) {
            // Label 4 of the second stub gets index 15 + 4 = 19.
            const int field = stub * kStubLabels + k;
            auto* label = new PayCheckField(this, field, m_canvas);
            const StubLook& look = stubLooks()[k];
            const QString name = stubLabelName(field);
            label->setObjectName(name);
            label->setAccessibleName(
                QString::fromLatin1(kStubSpoken[k]) +
                (stub ? QStringLiteral(", second stub") : QStringLiteral(", first stub")));
            label->setFont(stubFont);
            label->setText(shown(look.text));
            label->setAlignment(Qt::AlignTop |
                                (stubLabelDesign(k).rightAligned ? Qt::AlignRight : Qt::AlignLeft));
            // The size given here lasts, since Event_Open and dragging only move labels.
            label->setGeometry(QRect(stubDesignPosition(field), stub ? look.size1 : look.size));
            m_labels[field] = label;
        }
    }
    for (FaceText text : kFaceCreation) {
        const int index = kFaceBase + static_cast<int>(text);
        const FaceLook& look = kFaceLooks[static_cast<int>(text)];
        auto* label = new PayCheckField(this, index, m_canvas);
        label->setObjectName(QString::fromLatin1(look.name));
        label->setAccessibleName(QString::fromLatin1(look.spoken));
        label->setText(QString::fromLatin1(look.text));
        label->setAlignment(Qt::AlignTop | Qt::AlignLeft);
        label->setGeometry(QRect(faceDesignPosition(text), look.size));
        m_labels[index] = label;
    }
}

// Finds a label by its exact object name, and gives null when none has it.
QLabel* PayCheck::control(const QString& name) const
{
    for (PayCheckField* label : m_labels) {
        if (label->objectName() == name)
            return label;
    }
    return nullptr;
}

void PayCheck::Event_Open()
{
    const LedgerData* books = openBooks();
    // Without an open ledger both records are empty, and the window still opens with whatever
    // layout openPaycheckLayout gives for them.
    const QString checkRecord = books ? books->checkLayout : QString();
    const QString paycheckRecord = books ? books->paycheckLayout : QString();
    const PaycheckLayout layout = openPaycheckLayout(checkRecord, paycheckRecord);
    // Positions are held twice: as texts, which are what closing stores, and as points, which
    // place the labels now.
    m_facePositions = layout.facePositions;
    m_stubPositions = layout.stubPositions;
    m_graphicpath = layout.picturePath;
    for (int k = 0; k < kStubPositions; ++k)
        m_labels[k]->move(layout.stubAt[k]);
    for (int k = 0; k < kFaceTexts; ++k)
        m_labels[kFaceBase + k]->move(layout.faceAt[k]);
    // A file that is gone or does not decode shows no picture; its path is
    // kept so that the picture comes back with the file, and every position
    // above is applied whatever the picture does.
    if (!m_graphicpath.isEmpty())
        m_canvas->setPicture(pictureFile(m_graphicpath));
}

// The picture and the face positions belong to the check record, the stub positions to the
// paycheck record. Each is compared and stored separately, so closing an unchanged template stores
// nothing and leaves the Save command as it was. With no ledger open the changes are dropped.
void PayCheck::Event_Close()
{
    LedgerData* books = openBooks();
    if (!books)
        return;
    bool changed = false;
    const QString checkRecord =
        paycheckCheckRecord(m_graphicpath, m_facePositions, books->checkLayout);
    if (checkLayoutChanged(books->checkLayout, checkRecord)) {
        storeRecord(*books, &LedgerData::checkLayout, checkRecord);
        changed = true;
    }
    const QString paycheckRecord = paycheckLayoutRecord(m_stubPositions);
    if (checkLayoutChanged(books->paycheckLayout, paycheckRecord)) {
        storeRecord(*books, &LedgerData::paycheckLayout, paycheckRecord);
        changed = true;
    }
    if (!changed)
        return;
    if (QAction* save = Menu::instance().item(QStringLiteral("FileSave")))
        save->setEnabled(true);
}

void PayCheck::closeEvent(QCloseEvent* event)
{
    // A close event can arrive more than once, and the flag keeps the layout from being stored a
    // second time. The event is accepted either way, so nothing here can hold the window open.
    if (!m_closed) {
        m_closed = true;
        Event_Close();
    }
    event->accept();
    // A closed window is gone for the accessor even before it is deleted.
    platform::releaseInstance(this);
}

// Puts the same texts on both stubs. The amount in words is made from the net text, so the two on
// the check face agree.
void PayCheck::setPaycheckTexts(const QString& date, const QString& payeeText, const QString& net,
                                const std::array<QString, kStubLabels>& stubTexts)
{
    theDate()->setText(date);
    payee()->setText(payeeText);
    amount()->setText(net);
    spelledout()->setText(spellitout(net));
    for (int k = 0; k < kStubLabels; ++k) {
        // The net pay captions are not taken from stubTexts: the first stub keeps the text it has,
        // and the second copies it after the loop.
        if (k == kNetPayLabel)
            continue;
        m_labels[k]->setText(shown(stubTexts[k]));
        m_labels[kStubLabels + k]->setText(shown(stubTexts[k]));
    }
    m_labels[kStubLabels + kNetPayLabel]->setText(m_labels[kNetPayLabel]->text());
}

QString PayCheck::labelText(int index) const
{
    // Undoes the line break change made by shown, so printing receives "\r" between lines again.
    return m_labels[index]->text().replace(QLatin1Char('\n'), QLatin1Char('\r'));
}

bool PayCheck::printCheck()
{
    // The window prints what it shows, through the same drawing as the
    // print queue: each label's text at its place on the template.
    PaycheckTexts texts;
    std::array<QPoint, kPaycheckFaceLabels> faceAt;
    std::array<QPoint, kStubPositions> stubAt;
    // The face texts come first in this array and the stubs after them, the reverse of m_labels,
    // so the two indexes must not be mixed. Places are read from the labels themselves, not from
    // the stored position texts.
    for (int k = 0; k < kFaceTexts; ++k) {
        texts[static_cast<size_t>(k)] = labelText(kFaceBase + k);
        faceAt[static_cast<size_t>(k)] = m_labels[kFaceBase + k]->pos();
    }
    for (int field = 0; field < kStubPositions; ++field) {
        texts[static_cast<size_t>(kPaycheckFaceLabels + field)] = labelText(field);
        stubAt[static_cast<size_t>(field)] = m_labels[field]->pos();
    }
    // In the paycheck's own text sizes, as a queued paycheck prints.
    const App* app = App::running();
    // With no running application the page setup passed on is empty. The result is the one
    // printPaycheck returns.
    return printPaycheck(texts, paycheckPlacesAt(faceAt, stubAt),
                         app ? app->preferences().PageSetup : QString(), this);
}

QString PayCheck::spellitout(const QString& amount) const
{
    return spellItOut(amount);
}

QString PayCheck::ones(const QString& digit) const
{
    return onesWord(digit);
}

QString PayCheck::teens(const QString& number) const
{
    return teensWord(number);
}

QString PayCheck::tens(const QString& digit) const
{
    return tensWord(digit);
}

// Moves the labels of one stub to the places in m_stubPositions, so those texts must be brought up
// to date first.
void PayCheck::placeStub(int stub)
{
    for (int k = 0; k < kStubLabels; ++k) {
        const int field = stub * kStubLabels + k;
        m_labels[field]->move(positionOf(m_stubPositions[field]));
    }
}

// Takes the first stub to a new top. The points are collected from all labels after the dragged
// one has moved, and the rest of the stub follows in placeStub.
void PayCheck::moveAdvice(qint64 top)
{
    std::array<QPoint, kStubPositions> at;
    for (int k = 0; k < kStubPositions; ++k)
        at[k] = m_labels[k]->pos();
    // The qualifier is needed: a plain moveAdvice would find the member, which takes a single
    // argument.
    vostan::moveAdvice(0, top, at, m_stubPositions);
    placeStub(0);
}

// The same for the second stub, whose labels start at index kStubLabels.
void PayCheck::moveAdvice1(qint64 top)
{
    std::array<QPoint, kStubPositions> at;
    for (int k = 0; k < kStubPositions; ++k)
        at[k] = m_labels[k]->pos();
    vostan::moveAdvice(1, top, at, m_stubPositions);
    placeStub(1);
}

bool PayCheck::label_MouseDown(int /*index*/, QPoint at)
{
    // Remembers where inside the label it was grabbed; the drag keeps that spot under the pointer.
    horiz = at.x();
    vert = at.y();
    return true;
}

void PayCheck::label_MouseDrag(int index, QPoint at)
{
    QLabel* dragged = m_labels[index];
    if (index >= kFaceBase) {
        // The pointer is measured from the label's present corner, so the difference from the grab
        // point is the distance still to move. A label at x 200, grabbed at 10 and now pointed at
        // 25, goes to 215. The next event is measured from there, so the grab point is not
        // updated.
        dragged->move(dragged->x() + at.x() - static_cast<int>(horiz),
                      dragged->y() + at.y() - static_cast<int>(vert));
        return;
    }
    // A stub moves as a whole and only up and down.
    const int top = dragged->y() + at.y() - static_cast<int>(vert);
    // This has to come before moveAdvice, which reads the places of the labels.
    dragged->move(dragged->x(), top);
    // Turns the label's top into its stub's top: a label with a row offset of 30 that now lies at
    // 130 means a stub top of 100. The remainder maps index 19 to label 4, since both stubs share
    // one design.
    const qint64 stubTop = top - stubLabelDesign(index % kStubLabels).rowOffset;
    if (index < kStubLabels)
        moveAdvice(stubTop);
    else
        moveAdvice1(stubTop);
}

void PayCheck::label_MouseUp(int index)
{
    // Stub positions were already brought up to date during the drag; only the face labels are
    // recorded on release.
    if (index < kFaceBase)
        return;
    m_facePositions[index - kFaceBase] = positionText(m_labels[index]->pos());
}

bool PayCheck::Canvas1_DropObject(const QString& path)
{
    // The record separates its fields with ";", so a path holding one could
    // not be read back.
    const QString native = fsAbsolute(path);
    if (path.isEmpty() || !pictureFitsLayout(native))
        return false;
    // The file is decoded before anything is changed, so a drop that fails leaves the present
    // picture and path alone. The new path reaches the ledger only when the window closes.
    const QImage picture = pictureFile(native);
    if (picture.isNull())
        return false;
    m_canvas->setPicture(picture);
    m_graphicpath = native;
    return true;
}

bool PayCheck::_FilePrint_Action()
{
    // The result is not used, so a print that did not go through also returns true.
    printCheck();
    return true;
}

bool PayCheck::_FilePageSetup_Action()
{
    if (App* app = App::running()) {
        app->PgSetup();
        // Preferences are written as soon as the dialog returns, whatever was chosen in it.
        app->writePrefs();
    }
    return true;
}

bool PayCheck::_FileClose_Action()
{
    // Goes through closeEvent, so the layout is stored just as when the window is closed by its
    // own button.
    close();
    return true;
}

void PayCheck::EnableMenuItems()
{
    for (const char* name : {"FileClose", "FilePageSetup", "FilePrint"}) {
        // A menu item that is not found is passed over.
        if (QAction* item = Menu::instance().item(QString::fromLatin1(name)))
            item->setEnabled(true);
    }
}

} // namespace vostan
