#include "help/AboutWindow.h"

#include "app/App.h"
#include "app/Pictures.h"
#include "ledger/OpenLedger.h"
#include "platform/OpenOnDesktop.h"
#include "platform/ReadableIndicators.h"

#include <QCloseEvent>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QUrl>

namespace vostan {

namespace {

const QString kNotice = QStringLiteral("\u00A9 2005\u20132026 The Vostan developers");
} // namespace

LinkLabel::LinkLabel(const QString& text, QWidget* parent) : QLabel(text, parent)
{
    setAlignment(Qt::AlignCenter);
    setFocusPolicy(Qt::TabFocus);
}

void LinkLabel::setLinkColours(const QColor& normal, const QColor& hovered)
{
    m_normal = normal;
    m_hovered = hovered;
    setTextColour(normal);
}

void LinkLabel::setTextColour(const QColor& colour)
{
    if (!colour.isValid())
        return;
    QPalette p = palette();
    // The link's blue and red, lightened where a dark theme's window would
    // swallow them.
    p.setColor(QPalette::WindowText, platform::isDarkPalette(p)
                                         ? platform::readableOn(colour, p.color(QPalette::Window))
                                         : colour);
    setPalette(p);
}

void LinkLabel::mousePressEvent(QMouseEvent* event)
{
    // The press claims the click: the release acts wherever it happens.
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_pressed && event->button() == Qt::LeftButton) {
        m_pressed = false;
        emit activated();
    }
    event->accept();
}

void LinkLabel::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return ||
        event->key() == Qt::Key_Enter) {
        emit activated();
        return;
    }
    QLabel::keyPressEvent(event);
}

void LinkLabel::enterEvent(QEnterEvent* event)
{
    QLabel::enterEvent(event);
    setTextColour(m_hovered);
}

void LinkLabel::leaveEvent(QEvent* event)
{
    QLabel::leaveEvent(event);
    setTextColour(m_normal);
}

QString AboutWindow::productPageAddress()
{
    return App::webSiteAddress() + QStringLiteral("/Vostan/index.html");
}

void AboutWindow::openProductPage()
{
    platform::openWebPage(QUrl(productPageAddress()), current());
}

void AboutWindow::Event_Open()
{
    const App* app = App::running();
    const QString family = app ? app->preferences().df : QString();
    const auto sized = [&family](QLabel* label, int pixels) {
        QFont font = label->font();
        if (!family.isEmpty())
            font.setFamily(family);
        font.setPixelSize(pixels);
        label->setFont(font);
    };
    sized(m_name, 16);
    sized(m_version, 11);
    sized(m_notice, 11);
}

AboutWindow::AboutWindow()
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("AboutWindow"));
    setWindowTitle(QStringLiteral("About Vostan"));
    setFixedSize(300, 300);
    auto* emblem = new QLabel(this);
    emblem->setObjectName(QStringLiteral("Canvas1"));
    emblem->setPixmap(Pictures::Vostan64());
    emblem->setAccessibleName(QStringLiteral("Vostan emblem"));
    emblem->setAlignment(Qt::AlignCenter);
    emblem->setGeometry(118, 24, 64, 64);
    const auto centred = [this](const char* name, const QString& text, const QRect& place) {
        auto* label = new QLabel(text, this);
        label->setObjectName(QLatin1String(name));
        label->setAlignment(Qt::AlignCenter);
        label->setGeometry(place);
        return label;
    };
    m_name = centred("StaticText1", QStringLiteral("Vostan"), QRect(60, 108, 180, 26));
    m_version = centred("StaticText2",
                        QStringLiteral("Version ") + App::versionText() +
                            QStringLiteral("\nUniveral Binary"),
                        QRect(70, 134, 160, 43));
    m_notice = new LinkLabel(kNotice, this);
    m_notice->setObjectName(QStringLiteral("StaticText4"));
    m_notice->setGeometry(30, 246, 240, 18);
    m_website = new LinkLabel(QUrl(App::webSiteAddress()).host(), this);
    m_website->setObjectName(QStringLiteral("website"));
    m_website->setGeometry(30, 265, 240, 18);
    m_website->setLinkColours(QColor(0, 0, 255), QColor(255, 0, 0));
    QFont underlined = m_website->font();
    underlined.setUnderline(true);
    m_website->setFont(underlined);
    for (LinkLabel* link : {m_notice, m_website}) {
        link->setAccessibleDescription(QStringLiteral("Opens the product page in the browser."));
        connect(link, &LinkLabel::activated, this, [] { openProductPage(); });
    }
    Event_Open();

    m_timer1.setSingleShot(true);
    m_timer1.setInterval(2000);
    connect(&m_timer1, &QTimer::timeout, this, &AboutWindow::Timer1_Action);

    addMenuHandler(QStringLiteral("FileClose"), [this] {
        close();
        return true;
    });
}

AboutWindow::~AboutWindow()
{
    if (App* app = App::running())
        app->aboutWindowOpen = false;
}

void AboutWindow::showAsSplash()
{
    m_startupPending = true;
    // A ledger handed over at launch (a double-click in the file manager)
    // opens at once: the splash closes without waiting its two seconds.
    const App* app = App::running();
    m_timer1.setInterval(app && app->opening().dropFlag ? 0 : 2000);
    show();
}

void AboutWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The timer runs from the moment the window opens, unless the About
    // command switched it off first.
    if (m_startupPending && !m_timer1.isActive())
        m_timer1.start();
}

void AboutWindow::Timer1_Action()
{
    m_timer1.stop();
    m_startupPending = false;
    close();
    openStartUpLedger();
}

void AboutWindow::Event_Activate()
{
    m_wasActive = true;
    if (App* app = App::running())
        app->aboutWindowOpen = true;
}

void AboutWindow::reject()
{
    // Hiding alone would skip what closing does (the splash's start-up);
    // closing asks this again, and then it only hides.
    if (m_closing)
        QDialog::reject();
    else
        close();
}

void AboutWindow::Event_Close()
{
    if (App* app = App::running())
        app->aboutWindowOpen = false;
}

void AboutWindow::Event_Deactivate()
{
    close();
}

void AboutWindow::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() != QEvent::ActivationChange)
        return;
    if (isActiveWindow())
        Event_Activate();
    else if (m_wasActive && isVisible())
        Event_Deactivate();
}

void AboutWindow::closeEvent(QCloseEvent* event)
{
    m_closing = true;
    QDialog::closeEvent(event);
    m_closing = false;
    if (!event->isAccepted())
        return;
    Event_Close();
    m_timer1.stop();
    // A splash that closes before its timer fired (it lost the focus, or the
    // About command took it over) still brings up the start-up ledger, so
    // that start-up always ends with the main window on screen.  A close
    // that is part of opening another ledger leaves that to the open.
    if (m_startupPending) {
        App* app = App::running();
        const bool replacing = app && (app->opening().replacing());
        if (replacing) {
            m_startupPending = false;
        } else {
            QTimer::singleShot(0, [] {
                if (const QWidget* main = openLedgerWindow(); !main || !main->isVisible())
                    openStartUpLedger();
            });
            m_startupPending = false;
        }
    }
}

} // namespace vostan
