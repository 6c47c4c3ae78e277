/*
 * Lets the user pick a colour for each of the nine account classes and switch transaction coloring
 * on or off, and holds the choices until the preferences window saves them. The constructor loads
 * the colours into colorFor and hands each swatch a pointer to its own element, so a pick is
 * written straight into that array. The preferences themselves are not written here: OK only hides
 * the sheet, and Defaults::Save_Action then reads colorFor and the On button from it.
 */
#include "accounts/Colorz.h"

#include "accounts/Defaults.h"
#include "app/App.h"
#include "core/Text.h"
#include "dialogs/DialogFonts.h"
#include "platform/DialogSeam.h"

#include <QColorDialog>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>

namespace vostan {

// The colour is borrowed, not owned. It must outlive the swatch and keep its address, because
// painting reads through the pointer and a pick writes through it.
ColourSwatch::ColourSwatch(QColor* colour, QWidget* parent)
    : QAbstractButton(parent), m_colour(colour)
{
    // The swatch answers the keyboard too: Tab reaches it, Space picks.
    setFocusPolicy(Qt::TabFocus);
    connect(this, &QAbstractButton::clicked, this, &ColourSwatch::pick);
}

// Reads the colour through the pointer at each paint, so a changed colour needs only update() to
// show. The dotted frame comes last and marks keyboard focus.
void ColourSwatch::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    const SwatchGeometry place = swatchGeometry(width(), height());
    painter.setPen(QColor(165, 165, 165));
    painter.setBrush(Qt::NoBrush);
    // A one-pixel pen paints one pixel past a rectangle's width and height, so the outline is
    // shrunk by one each way: an 18 by 18 outline is drawn as 17 by 17 and covers exactly 18
    // pixels.
    painter.drawRect(place.outline.adjusted(0, 0, -1, -1));
    painter.fillRect(place.fill, *m_colour);
    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

bool ColourSwatch::hitButton(const QPoint&) const
{
    // The release acts wherever it happens, as a click on the swatch does.
    return true;
}

void ColourSwatch::pick()
{
    QColorDialog picker(*m_colour, window());
    picker.setWindowTitle(QStringLiteral("Select a color:"));
    picker.setObjectName(QStringLiteral("ColorPicker"));
    // Leaving the picker without accepting keeps the old colour, and picked() is not emitted.
    if (platform::execDialog(picker) != QDialog::Accepted)
        return;
    // Rebuilding the colour from red, green and blue alone drops any transparency, so what is
    // stored is opaque.
    const QColor chosen = picker.currentColor();
    *m_colour = QColor(chosen.red(), chosen.green(), chosen.blue());
    update();
    emit picked();
}

namespace {

struct SwatchPlace {
    int left;
    int top;
    int labelWidth;
    const char* caption;
};

// Entry n - 1 belongs to class n, the same index colorFor uses, so the order here matters while
// the place on the sheet does not. Labels in the left column must end before the vertical line at
// 190: the widest starts at 27 + 26 = 53 and is 135 wide, ending at 188.
constexpr SwatchPlace kSwatches[kClassColourCount] = {
    {27, 91, 120, "Assets (1xx)"},          {27, 117, 120, "Liabilities (2xx)"},
    {27, 143, 135, "Equity Capital (3xx)"}, {215, 91, 130, "Income (4xx)"},
    {215, 117, 130, "Cost of Sales (5xx)"}, {215, 143, 130, "Expenses (6xx)"},
    {215, 169, 130, "Payroll (7xx)"},       {27, 201, 135, "Other Income (8xx)"},
    {215, 201, 130, "Other Expense (9xx)"},
};

QFrame* separator(QWidget* parent, const char* name, QFrame::Shape shape, const QRect& place)
{
    auto* line = new QFrame(parent);
    line->setObjectName(QLatin1String(name));
    line->setFrameShape(shape);
    line->setFrameShadow(QFrame::Sunken);
    line->setGeometry(place);
    return line;
}

} // namespace

Colorz::Colorz(QWidget* parent) : DialogBase(parent)
{
    setObjectName(QStringLiteral("Colorz"));
    setWindowTitle(QStringLiteral("Colors"));
    setFixedSize(kWidth, kHeight);

    const App* app = App::running();
    const QStringList list = app ? app->preferences().transactionColors : QStringList{QString()};
    colorFor = startingClassColours(list);

    for (int n = 1; n <= kClassColourCount; ++n) {
        const SwatchPlace& place = kSwatches[n - 1];
        auto* swatch = new ColourSwatch(&colorFor[n - 1], this);
        swatch->setObjectName(QStringLiteral("aColor%1").arg(n));
        swatch->setGeometry(place.left, place.top, 18, 18);
        swatch->setAccessibleName(QLatin1String(place.caption));
        swatch->setToolTip(
            QStringLiteral("Click to choose the colour of %1").arg(QLatin1String(place.caption)));
        m_swatches[n - 1] = swatch;
    }
    for (int n = 1; n <= kClassColourCount; ++n) {
        const SwatchPlace& place = kSwatches[n - 1];
        auto* label = new QLabel(QLatin1String(place.caption), this);
        label->setObjectName(QStringLiteral("StaticText%1").arg(n));
        label->setFont(smallSystemFont());
        label->setGeometry(place.left + 26, place.top, place.labelWidth, 18);
        // Class labels fill slots 0 to 8; the two headings made below take slots 9 and 10, which
        // StaticText(10) and StaticText(11) return.
        m_labels[n - 1] = label;
    }
    m_cancelButton =
        addButton(QStringLiteral("CancelBtn"), QStringLiteral("Cancel"), QRect(104, 245, 80, 22));
    m_okButton = addButton(QStringLiteral("OKbtn"), QStringLiteral("OK"), QRect(196, 245, 80, 22));
    setCancelButton(m_cancelButton);
    setDefaultButton(m_okButton);
    separator(this, "Separator2", QFrame::VLine, QRect(190, 91, 4, 96));
    separator(this, "Separator3", QFrame::HLine, QRect(27, 46, 326, 4));
    separator(this, "Separator4", QFrame::HLine, QRect(27, 229, 326, 4));
    m_on = new QRadioButton(QStringLiteral("On"), this);
    m_on->setObjectName(QStringLiteral("RadioButton1"));
    m_on->setGeometry(210, 14, 55, 20);
    m_off = new QRadioButton(QStringLiteral("Off"), this);
    m_off->setObjectName(QStringLiteral("RadioButton2"));
    m_off->setGeometry(267, 14, 55, 20);
    // Off holds unless Event_Open finds coloring on. Checking On there clears Off, since radio
    // buttons with the same parent exclude each other.
    m_off->setChecked(true);
    auto* heading = new QLabel(QStringLiteral("Account allocation colors:"), this);
    heading->setObjectName(QStringLiteral("StaticText10"));
    QFont bold = smallSystemFont();
    bold.setBold(true);
    heading->setFont(bold);
    heading->setGeometry(27, 64, 200, 20);
    m_labels[9] = heading;
    auto* coloring = new QLabel(QStringLiteral("Transaction coloring:"), this);
    coloring->setObjectName(QStringLiteral("StaticText11"));
    coloring->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    coloring->setGeometry(33, 14, 170, 20);
    m_labels[10] = coloring;
    m_on->setAccessibleName(QStringLiteral("Transaction coloring: On"));
    m_off->setAccessibleName(QStringLiteral("Transaction coloring: Off"));

    connect(m_okButton, &QPushButton::clicked, this, [this] { OKbtn_Action(); });
    connect(m_cancelButton, &QPushButton::clicked, this, [this] { CancelBtn_Action(); });

    setTabOrder(m_on, m_off);
    // Each call puts one widget right after another, so the chain is built front to back: On, Off,
    // swatches 1 to 9, Cancel, OK.
    QWidget* previous = m_off;
    for (ColourSwatch* swatch : m_swatches) {
        setTabOrder(previous, swatch);
        previous = swatch;
    }
    setTabOrder(previous, m_cancelButton);
    setTabOrder(m_cancelButton, m_okButton);

    Event_Open();
}

// Needs the radio buttons, so the constructor calls it last. It can only turn On on; value(0)
// yields an empty string for an empty list, which leaves Off checked.
void Colorz::Event_Open()
{
    const App* app = App::running();
    if (app && sameText(app->preferences().transactionColors.value(0), u"colorsOn"))
        m_on->setChecked(true);
}

// The flag is raised even if no colour was changed. Hiding instead of closing keeps the choices
// for Defaults::Save_Action, which closes the sheet once the preferences are written.
void Colorz::OKbtn_Action()
{
    Defaults::instance().ContentsChanged = true;
    hide();
}

void Colorz::CancelBtn_Action()
{
    close();
}

} // namespace vostan
