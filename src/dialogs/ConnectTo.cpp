/*
 * Lays out a connection form at fixed positions and wires up the few controls that act. The
 * constructor makes the captions first, then the fields, which take their accessible names from
 * them, then the buttons and options. Ticking the box only enables the options list. Disconnect
 * closes the form and then looks through the application's top-level windows by object name to
 * hide two controls, so it depends on those names and not on the form's parent.
 */
#include "dialogs/ConnectTo.h"

#include "app/Pictures.h"
#include "dialogs/DialogFonts.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace vostan {
namespace {

// Right-aligned, so that captions of different widths end at one edge: 80 + 61 and 41 + 100 both
// give 141, twelve pixels before the fields at 153.
QLabel* caption(QWidget* parent, const QString& name, const QString& text, const QRect& place)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(place);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

// Needs a finished caption, because it makes the label's buddy of the field and names the field
// after it. The last character is cut, so "Host:" is read out as "Host"; a caption without a colon
// would lose a letter.
QLineEdit* field(QWidget* parent, const QString& name, int top, QLabel* label)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setGeometry(153, top, 240, 22);
    label->setBuddy(edit);
    edit->setAccessibleName(label->text().chopped(1));
    return edit;
}

} // namespace

ConnectTo::ConnectTo(QWidget* parent) : DialogBase(parent)
{
    setObjectName(QStringLiteral("ConnectTo"));
    setWindowTitle(QStringLiteral("Connect To..."));
    // CustomizeWindowHint leaves only the title bar parts listed, so no maximise button is asked
    // for, although the window can be resized between the limits below.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    setModalKind(Qt::WindowModal);
    resize(413, 290);
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);

    // Created in their tab order.  No layout: resizing the window moves and
    // sizes none of them.
    m_label1 =
        caption(this, QStringLiteral("Label1"), QStringLiteral("Host:"), QRect(80, 20, 61, 20));
    m_label2 =
        caption(this, QStringLiteral("Label2"), QStringLiteral("Port:"), QRect(80, 52, 61, 20));
    m_label3 = caption(this, QStringLiteral("Label3"), QStringLiteral("Database:"),
                       QRect(41, 84, 100, 20));
    m_label4 = caption(this, QStringLiteral("Label4"), QStringLiteral("Username:"),
                       QRect(41, 116, 100, 20));
    m_label5 = caption(this, QStringLiteral("Label5"), QStringLiteral("Password:"),
                       QRect(41, 148, 100, 20));
    m_hostName = field(this, QStringLiteral("HostName"), 19, m_label1);
    m_hostPort = field(this, QStringLiteral("HostPort"), 51, m_label2);
    m_hostDB = field(this, QStringLiteral("HostDB"), 83, m_label3);
    m_hostUser = field(this, QStringLiteral("HostUser"), 115, m_label4);
    m_hostPassword = field(this, QStringLiteral("HostPassword"), 147, m_label5);
    // Shows a mask in place of the characters typed; the text itself is still held by the field.
    m_hostPassword->setEchoMode(QLineEdit::Password);

    // Connect is the default button and does nothing: the form stays open.
    // It shows as unavailable, so that no one (a screen reader's user least
    // of all) presses it and waits for a connection that never comes.
    m_connect =
        addButton(QStringLiteral("ConnectBtn"), QStringLiteral("Connect"), QRect(295, 246, 87, 20));
    m_connect->setEnabled(false);
    m_disconnect = addButton(QStringLiteral("PushButton1"), QStringLiteral("Disconnect"),
                             QRect(30, 246, 86, 20));

    m_label6 = new QLabel(QStringLiteral("Untitled"), this);
    m_label6->setObjectName(QStringLiteral("Label6"));
    m_label6->setGeometry(20, 214, 352, 20);
    m_label6->setAlignment(Qt::AlignCenter);
    m_label6->setFont(smallSystemFont());

    m_canvas = new QLabel(this);
    m_canvas->setObjectName(QStringLiteral("Canvas1"));
    m_canvas->setPixmap(Pictures::LedgerPad());
    m_canvas->setGeometry(20, 19, 46, 46);
    // The picture is stretched or shrunk to the 46 by 46 square, whatever its own size.
    m_canvas->setScaledContents(true);
    // Clicks on the picture go through to the form beneath it.
    m_canvas->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_canvas->setAccessibleName(QStringLiteral("Ledger"));

    m_cancel =
        addButton(QStringLiteral("PushButton2"), QStringLiteral("Cancel"), QRect(197, 246, 86, 20));

    m_options = new QComboBox(this);
    m_options->setObjectName(QStringLiteral("PopupMenu1"));
    m_options->setGeometry(181, 181, 164, 20);
    m_options->addItems(
        {QStringLiteral("Open"), QStringLiteral("Empty Tables"), QStringLiteral("Create Tables")});
    m_options->setCurrentIndex(0);
    // Matches the check box, which starts unticked. The toggled signal comes only with a change,
    // so this first state has to be set by hand.
    m_options->setEnabled(false);
    m_options->setAccessibleName(QStringLiteral("Options"));

    m_addOptions = new QCheckBox(QStringLiteral("Add Options:"), this);
    m_addOptions->setObjectName(QStringLiteral("CheckBox1"));
    m_addOptions->setGeometry(67, 182, 104, 20);

    setDefaultButton(m_connect);
    setCancelButton(m_cancel);
    connect(m_disconnect, &QPushButton::clicked, this, &ConnectTo::PushButton1_Action);
    connect(m_cancel, &QPushButton::clicked, this, &ConnectTo::PushButton2_Action);
    // toggled, unlike clicked, also fires when code changes the tick, so the list follows the box
    // either way.
    connect(m_addOptions, &QCheckBox::toggled, this, &ConnectTo::CheckBox1_Action);
}

// Closes the form first, then hides the controls in each top-level window that bears the ledger
// window's name. With no such window, nothing is hidden.
void ConnectTo::PushButton1_Action()
{
    close();
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget* window : windows) {
        if (window->objectName() != QLatin1String(kLedgerWindowName))
            continue;
        // The search covers nested children as well. A control that is not found gives null and is
        // passed over, so one may be absent without stopping the other from being hidden.
        for (const char* name : {kServerIndicatorName, kServerStatusName}) {
            if (auto* control = window->findChild<QWidget*>(QLatin1String(name)))
                control->hide();
        }
    }
}

void ConnectTo::PushButton2_Action()
{
    close();
}

void ConnectTo::CheckBox1_Action(bool checked)
{
    // Only the enabled state changes: the entry chosen in the list is kept when the box is
    // unticked and ticked again.
    m_options->setEnabled(checked);
}

} // namespace vostan
