/*
 * Runs the preferences window, where the user chooses the ledger file to open at startup, the
 * progress bar setting and, through the Colorz sheet, the transaction colours. Event_Open copies
 * the stored preferences into the controls, and the button handlers change only those controls and
 * the ContentsChanged flag. The controls and the sheet therefore hold the pending choices until
 * Save_Action copies them into the application's preferences and writes them. Cancel_Action closes
 * both windows without touching the preferences.
 */
#include "accounts/Defaults.h"

#include "accounts/Colorz.h"
#include "accounts/PassWSet.h"
#include "app/App.h"
#include "app/DocumentTypes.h"
#include "app/Pictures.h"
#include "dialogs/DialogFonts.h"
#include "ledger/OpenLedger.h"
#include "platform/DialogSeam.h"

#include <QCheckBox>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace vostan {

namespace {

// The parent owns the line; the pointer is returned so that a caller can adjust it, as the
// constructor does when it hides Separator4.
QFrame* separator(QWidget* parent, const char* name, const QRect& place)
{
    auto* line = new QFrame(parent);
    line->setObjectName(QLatin1String(name));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setGeometry(place);
    return line;
}

QLabel* label(QWidget* parent, const char* name, const QString& text, const QRect& place)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    l->setGeometry(place);
    return l;
}

} // namespace

Defaults::Defaults(QWidget* parent) : DialogBase(parent)
{
    setObjectName(QStringLiteral("Defaults"));
    setWindowTitle(QStringLiteral("Vostan Preferences"));
    setFixedSize(kWidth, kHeight);
    // A movable modal dialog of its own, not a sheet.
    setModalKind(Qt::ApplicationModal);

    m_canvas = label(this, "Canvas1", QString(), QRect(24, 17, 46, 46));
    // Keeping the aspect ratio means a picture that is not square fills 46 pixels in one direction
    // only.
    m_canvas->setPixmap(
        Pictures::LedgerPad().scaled(46, 46, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    m_canvas->setFocusPolicy(Qt::NoFocus);
    m_staticText1 =
        label(this, "StaticText1", QStringLiteral("When Vostan starts up, open this ledger file:"),
              QRect(24, 93, 370, 20));
    m_save = addButton(QStringLiteral("Save"), QStringLiteral("Save"), QRect(256, 252, 69, 22));
    m_cancel =
        addButton(QStringLiteral("Cancel"), QStringLiteral("Cancel"), QRect(175, 252, 69, 22));
    setDefaultButton(m_save);
    setCancelButton(m_cancel);
    connect(m_save, &QPushButton::clicked, this, [this] { Save_Action(); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { Cancel_Action(); });
    m_staticText2 = label(this, "StaticText2",
                          QStringLiteral("To set the file you want Vostan to open at Startup, "
                                         "click Transactions to choose the file, then click Save."),
                          QRect(96, 190, 308, 44));
    m_staticText2->setWordWrap(true);
    m_staticText2->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // This label is also where the chosen path is kept: the handlers set or clear its text, and
    // Save_Action reads it back as the startup file. Changing how the path is displayed would
    // change what is saved.
    m_staticText4 = label(this, "StaticText4", QString(), QRect(60, 118, 385, 34));
    m_staticText4->setWordWrap(true);
    m_staticText4->setFont(smallSystemFont());
    m_staticText4->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The label's own text is a bare path, so the sentence above it serves as its accessible name.
    m_staticText4->setAccessibleName(m_staticText1->text());
    m_clear = new QPushButton(QStringLiteral("Clear"), this);
    m_clear->setObjectName(QStringLiteral("PushButton2"));
    m_clear->setGeometry(256, 162, 95, 22);
    // Push buttons in a Qt dialog are auto-default unless told otherwise, and one with focus would
    // then take the Enter key from Save. The other buttons made directly here are set the same
    // way.
    m_clear->setAutoDefault(false);
    connect(m_clear, &QPushButton::clicked, this, [this] { PushButton2_Action(); });
    m_transactions = new QPushButton(QStringLiteral("Transactions"), this);
    m_transactions->setObjectName(QStringLiteral("Transactions"));
    m_transactions->setGeometry(149, 162, 95, 22);
    m_transactions->setAutoDefault(false);
    connect(m_transactions, &QPushButton::clicked, this, [this] { Transactions_Action(); });
    m_rememberWindow = new QCheckBox(QStringLiteral("remember main window view"), this);
    m_rememberWindow->setObjectName(QStringLiteral("rememberWindow"));
    m_rememberWindow->setGeometry(84, 17, 230, 20);
    m_rememberWindow->setChecked(true);
    separator(this, "Separator1", QRect(24, 77, 453, 4));
    separator(this, "Separator3", QRect(24, 236, 453, 4));
    m_setProgress = new QCheckBox(QStringLiteral("show progress bars"), this);
    m_setProgress->setObjectName(QStringLiteral("SetProgress"));
    m_setProgress->setGeometry(84, 41, 180, 20);
    m_colors = new QPushButton(QStringLiteral("Colors"), this);
    m_colors->setObjectName(QStringLiteral("PushButton1"));
    m_colors->setGeometry(397, 31, 80, 22);
    m_colors->setAutoDefault(false);
    connect(m_colors, &QPushButton::clicked, this, [this] { PushButton1_Action(); });
    // The Security row lies below the window's visible area: it is never
    // seen, so it is kept hidden, out of the keyboard's way as well.
    m_security = new QPushButton(QStringLiteral("Security"), this);
    m_security->setObjectName(QStringLiteral("PushButton3"));
    m_security->setGeometry(39, 387, 80, 20);
    m_security->setAutoDefault(false);
    m_security->hide();
    connect(m_security, &QPushButton::clicked, this, [this] { PushButton3_Action(); });
    separator(this, "Separator4", QRect(24, 420, 453, 4))->hide();
    m_staticText6 = label(this, "StaticText6",
                          QStringLiteral("Set a password required to open this transaction file."),
                          QRect(140, 388, 337, 20));
    m_staticText6->setFont(smallSystemFont());
    m_staticText6->hide();

    // Built front to back, as each call places the second widget after the first. The hidden
    // Security button is left out.
    setTabOrder(m_rememberWindow, m_setProgress);
    setTabOrder(m_setProgress, m_colors);
    setTabOrder(m_colors, m_transactions);
    setTabOrder(m_transactions, m_clear);
    setTabOrder(m_clear, m_cancel);
    setTabOrder(m_cancel, m_save);

    Event_Open();
    // Connected once the opening has ticked the box, so that ticking it from
    // the settings is no change of the user's.
    connect(m_setProgress, &QCheckBox::toggled, this, [this] { SetProgress_Action(); });
}

// Works without a running application too: the labels still get their font, and the other controls
// stay as the constructor made them.
void Defaults::Event_Open()
{
    const App* app = App::running();
    QFont font = controlFont(9);
    // The preferred font replaces only the family; the size from controlFont(9) stays. Both labels
    // get the result, so it overrides the small system font the constructor gave StaticText4.
    if (app && !app->preferences().df.isEmpty())
        font.setFamily(app->preferences().df);
    m_staticText2->setFont(font);
    m_staticText4->setFont(font);
    if (!app)
        return;
    m_setProgress->setChecked(app->preferences().progressFlag);
    // With no startup file stored, the label is left alone rather than cleared; it is already
    // blank when the constructor makes this call.
    if (!app->preferences().defaultData.isEmpty())
        m_staticText4->setText(app->preferences().defaultData);
}

// Gathers the pending choices from this window and the colours sheet, writes them, and closes both
// windows only if the write succeeds.
void Defaults::Save_Action()
{
    App& app = App::instance();
    app.preferences().defaultData = m_staticText4->text();
    app.preferences().progressFlag = m_setProgress->isChecked();
    // The sheet is read even if the user never opened it. It then carries the colours and the On
    // or Off state its constructor took from these same preferences, so it has to be reached
    // before transactionColors is replaced below.
    Colorz& sheet = Colorz::instance();
    QStringList colours = app.preferences().transactionColors;
    saveClassColours(colours, sheet.RadioButton1()->isChecked(), sheet.colorFor);
    app.preferences().transactionColors = colours;
    // By now the preferences in memory hold the new values. After a failed write the controls
    // still show them too, so pressing Save again repeats the whole step.
    if (!app.writePrefs())
        return; // reported; both windows stay open
    // The sheet is not a child of this window, so closing this window would not close it. An
    // earlier OK may have left it hidden and still holding its choices.
    sheet.close();
    // The journals read the colours each time they paint.
    if (QWidget* main = openLedgerWindow())
        main->update();
    close();
}

// The sheet is closed explicitly, because colours kept by its OK would otherwise stay pending
// after this window has gone.
void Defaults::Cancel_Action()
{
    Colorz::instance().close();
    close();
}

// Only the label is emptied here. The stored startup file is replaced by the empty text when Save
// is pressed.
void Defaults::PushButton2_Action()
{
    m_staticText4->clear();
    ContentsChanged = true;
}

void Defaults::Transactions_Action()
{
    const QString path = platform::DialogSeam::instance().openFileName(
        this, QStringLiteral("Open"), QString(), fileFilters(QStringLiteral("vostanDoc;TEXT")));
    // An empty path means no file was chosen: the label keeps its text and the window is not
    // marked as changed.
    if (path.isEmpty())
        return;
    // The path is shown, and later saved, with the platform's own separators: on Windows,
    // C:/Books/Main becomes C:\Books\Main.
    m_staticText4->setText(QDir::toNativeSeparators(path));
    ContentsChanged = true;
}

void Defaults::SetProgress_Action()
{
    ContentsChanged = true;
}

// After an OK the hidden sheet still exists, so opening it again shows the choices made earlier,
// saved or not.
void Defaults::PushButton1_Action()
{
    // The sheet is not made a child of this window: a sheet hidden by its
    // OK outlives a preferences window closed from its title bar.
    Colorz::instance().showModal();
}

void Defaults::PushButton3_Action()
{
    PassWSet::instance().showModal(this);
}

} // namespace vostan

namespace vostan {

void EditPreferences_Action()
{
    // Shown without waiting; an open preferences window comes to the front.
    Defaults& preferences = Defaults::instance();
    // Modality has to be set before show(), since Qt does not apply a change of it to a window
    // that is already visible. The raise and activate calls matter when the window was open
    // already, as show() alone would not bring it forward.
    preferences.setWindowModality(Qt::ApplicationModal);
    preferences.show();
    preferences.raise();
    preferences.activateWindow();
}

} // namespace vostan
