#include "dialogs/DialogFonts.h"

#include "ledger/ControlClasses.h"

#include <QApplication>
#include <QEvent>
#include <QFontInfo>
#include <QPointer>

#include <algorithm>
#include <cmath>

namespace vostan {

QFont layoutFont(int size)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(size);
    return font;
}

namespace {

// The kinds of control a platform theme may give a font of their own (the
// names Qt keeps those fonts under).
constexpr const char* kThemedControls[] = {"QMenu",
                                           "QMenuBar",
                                           "QMenuItem",
                                           "QMessageBox",
                                           "QLabel",
                                           "QTipLabel",
                                           "QStatusBar",
                                           "QMdiSubWindowTitleBar",
                                           "QDockWidgetTitle",
                                           "QPushButton",
                                           "QCheckBox",
                                           "QRadioButton",
                                           "QToolButton",
                                           "QAbstractItemView",
                                           "QListView",
                                           "QHeaderView",
                                           "QListBox",
                                           "QComboMenuItem",
                                           "QComboLineEdit",
                                           "QSmallFont",
                                           "QMiniFont"};

// Whether the control shows a face or a size it did not ask for and the
// layouts never give: another face than theirs, or a size in points.
bool tookAnotherFont(const QWidget& control, const QFont& layout)
{
    const QFont font = control.font();
    const uint own = font.resolveMask();
    const bool ownFace = own & (QFont::FamilyResolved | QFont::FamiliesResolved);
    const bool ownSize = own & QFont::SizeResolved;
    return (!ownFace && font.family() != layout.family()) || (!ownSize && font.pointSizeF() > 0);
}

// Puts the layouts' font back whenever something else replaced it.  A theme
// sets its font with the application's own call, which tells the
// application object: the change is undone as it happens, before any window
// is built in the other font.  A font set for one kind of control is heard
// of only by the controls of that kind; it is undone once the events of the
// moment are done, as are changes of theme and style.
class LayoutFontKeeper final : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::ApplicationFontChange:
            if (watched == qApp)
                restore();
            checkLater();
            break;
        case QEvent::ThemeChange:
        case QEvent::StyleChange:
            checkLater();
            break;
        default:
            break;
        }
        return false;
    }

private:
    void restore()
    {
        if (m_restoring || layoutFontHolds())
            return;
        m_restoring = true;
        // Without a class name the call drops the fonts the theme gave kinds
        // of control too, but it tells only the windows, and a window whose
        // own font did not change tells none of its controls: a control that
        // took its kind's font is told here.
        const QFont font = layoutFont();
        QApplication::setFont(font);
        QEvent change(QEvent::ApplicationFontChange);
        for (QWidget* widget : QApplication::allWidgets()) {
            if (tookAnotherFont(*widget, font))
                QCoreApplication::sendEvent(widget, &change);
        }
        m_restoring = false;
    }

    void checkLater()
    {
        if (m_checkPending)
            return;
        m_checkPending = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_checkPending = false;
                restore();
            },
            Qt::QueuedConnection);
    }

    bool m_restoring = false;
    bool m_checkPending = false;
};

} // namespace

bool layoutFontHolds()
{
    const QFont font = layoutFont();
    if (QApplication::font() != font)
        return false;
    for (const char* control : kThemedControls) {
        if (QApplication::font(control) != font)
            return false;
    }
    return true;
}

void installLayoutFont()
{
    QApplication::setFont(layoutFont());
    static QPointer<LayoutFontKeeper> keeper;
    if (!keeper) {
        keeper = new LayoutFontKeeper(qApp);
        qApp->installEventFilter(keeper);
    }
}

QFont sizedFont(const QFont& base, int size)
{
    QFont font = base;
    font.setPixelSize(std::max(1, size));
    return font;
}

QFont smallerFont(const QFont& base)
{
    const int size = QFontInfo(base).pixelSize();
    return sizedFont(base, static_cast<int>(std::lround(size * 0.85)));
}

QString controlFontName()
{
    return FieldClass::controlFontName();
}

QFont controlFont(int size)
{
    QFont font = layoutFont(size);
    const QString name = controlFontName();
    if (!name.isEmpty())
        font.setFamilies({name});
    return font;
}

QFont smallSystemFont()
{
    return layoutFont(kSmallTextSize);
}

} // namespace vostan
