// Every window and dialog of the program opens on a small ledger, shows a
// title and closes again: the walk the other every-window tests build on.
#include "support/EveryWindow.h"
#include "app/Menu.h"
#include "platform/ReadableIndicators.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QHash>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QRadioButton>
#include <QTest>

#include <algorithm>

using namespace vostan;

namespace {

class EveryWindowTest : public test::EveryWindowFixture {};

// Follows the windows that go out of view along a route and come back: the
// window in front that hid itself while a message of its own was up (and
// showed itself again after it) left the message standing for nobody in
// view.
class HiddenWhileAsking : public QObject {
public:
    HiddenWhileAsking() { qApp->installEventFilter(this); }
    ~HiddenWhileAsking() override { qApp->removeEventFilter(this); }
    HiddenWhileAsking(const HiddenWhileAsking&) = delete;
    HiddenWhileAsking& operator=(const HiddenWhileAsking&) = delete;

    void routeBegins()
    {
        m_hidden.clear();
        m_suspects.clear();
    }
    // A message or dialog is up: the windows out of view now that went out
    // of view along this route.
    void asked(const QString& name, QWidget* message)
    {
        for (const QPointer<QWidget>& window : std::as_const(m_hidden)) {
            if (window && window != message && !window->isVisible())
                m_suspects.insert(window, name);
        }
    }
    QStringList faults;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Hide && event->type() != QEvent::Show &&
            event->type() != QEvent::WindowActivate)
            return false;
        auto* window = qobject_cast<QWidget*>(watched);
        if (!window || !window->isWindow())
            return false;
        if (event->type() == QEvent::WindowActivate)
            m_inFront = window;
        else if (event->type() == QEvent::Hide) {
            // The window in front going out of view; one shown and hidden
            // again at once, before it was ever in front, is not seen.
            if (window == m_inFront)
                m_hidden.append(window);
        } else if (const auto suspect = m_suspects.find(window); suspect != m_suspects.end()) {
            faults << suspect.value() + QStringLiteral(": ") +
                          QString::fromLatin1(window->metaObject()->className()) +
                          QStringLiteral(" was out of view while it asked, and came back after");
            m_suspects.erase(suspect);
        }
        return false;
    }

private:
    QPointer<QWidget> m_inFront;
    QList<QPointer<QWidget>> m_hidden;
    QHash<QWidget*, QString> m_suspects;
};

} // namespace

TEST_F(EveryWindowTest, EveryWindowOpensWithATitleAndCloses)
{
    QStringList names;
    QList<QPointer<QWidget>> windows;
    const QStringList openedNothing = forEveryWindow([&](const QString& name, QWidget* window) {
        names.append(name);
        windows.append(window);
        EXPECT_TRUE(window->isVisible()) << name.toStdString();
        EXPECT_FALSE(window->windowTitle().trimmed().isEmpty())
            << name.toStdString() << " has no title";
    });
    EXPECT_TRUE(openedNothing.isEmpty())
        << "opened no window: " << openedNothing.join(QStringLiteral(", ")).toStdString();
    for (int i = 0; i < windows.size(); ++i) {
        const bool open =
            windows[i] && windows[i] != LedgerWindow::current() && windows[i]->isVisible();
        EXPECT_FALSE(open) << names[i].toStdString() << " stayed open";
    }
    // The walk reaches the kinds of window there are, not just a few.
    for (const char* kind :
         {"[LedgerWindow]", "[Chart]", "[GenEntry]", "[ReportDialog]", "[Financials]",
          "[PriceList]", "[AboutWindow]", "[FindDialog]", "[QueryDialog]", "[message]"}) {
        EXPECT_TRUE(names.join(u'\n').contains(QLatin1String(kind)))
            << "no window " << kind << " in:\n"
            << names.join(u'\n').toStdString();
    }
    qInfo().noquote() << names.join(u'\n');
}

// Mended fault: a refused export showed its message as a child of the
// Export Settings window, which had hidden itself; the message waited
// behind the main window and the program seemed to hang.  Every message and
// dialog opens over a window on screen, and a window that refuses stays.
TEST_F(EveryWindowTest, EveryMessageAndDialogOpensOverAWindowInView)
{
    QStringList faults;
    QStringList names;
    HiddenWhileAsking hidden;
    m_routeBegins = [&](const QString&) { hidden.routeBegins(); };
    const QStringList openedNothing = forEveryWindow([&](const QString& name, QWidget* window) {
        names << name;
        if (window == LedgerWindow::current())
            return;
        if (qobject_cast<QDialog*>(window) && window->isModal())
            hidden.asked(name, window);
        QWidget* owner = window->parentWidget();
        if (!owner) {
            // Only windows of their own stand without an owner, never a
            // message.
            if (name.endsWith(QLatin1String("[message]")))
                faults << name + QStringLiteral(": a message without a window");
            return;
        }
        if (!owner->window()->isVisible())
            faults << name + QStringLiteral(": over the hidden ") +
                          QString::fromLatin1(owner->window()->metaObject()->className());
    });
    EXPECT_TRUE(openedNothing.isEmpty()) << openedNothing.join(u", ").toStdString();
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
    EXPECT_TRUE(hidden.faults.isEmpty()) << hidden.faults.join(u'\n').toStdString();
    EXPECT_TRUE(
        names.contains(QStringLiteral("File > Export..., SQL without a table name [ExportSelect]")))
        << "the refused export closed its window";
}

// Mended fault: on a dark theme the plus and minus of the entry windows'
// lists were dark glyphs on the dark buttons and could not be seen.  Every
// picture a button shows in place of a caption stands out of the button as
// much as the desktop's guidelines ask of a control (3 to 1), in every
// theme the walk runs in.
TEST_F(EveryWindowTest, EveryButtonsPictureStandsOutOfItsButton)
{
    QStringList faults;
    const QStringList openedNothing = forEveryWindow([&](const QString& name, QWidget* window) {
        for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
            if (button->window() != window || !button->isVisible() || button->icon().isNull() ||
                !button->text().trimmed().isEmpty())
                continue;
            const QImage picture =
                button->icon()
                    .pixmap(button->iconSize(), button->devicePixelRatioF(),
                            button->isEnabled() ? QIcon::Normal : QIcon::Disabled)
                    .toImage();
            const QColor behind = button->palette().color(QPalette::Button);
            double strongest = 1.0;
            for (int y = 0; y < picture.height(); ++y) {
                for (int x = 0; x < picture.width(); ++x) {
                    const QColor pixel = picture.pixelColor(x, y);
                    if (pixel.alpha() < 128)
                        continue;
                    strongest = std::max(strongest, platform::contrastRatio(pixel, behind));
                }
            }
            // A disabled button's picture is meant to recede, but not to
            // vanish.
            const double wanted = button->isEnabled() ? 3.0 : 1.5;
            if (strongest < wanted)
                faults << name + QStringLiteral(": ") + button->objectName() +
                              QStringLiteral(" (") + button->toolTip() +
                              QStringLiteral(") contrast ") + QString::number(strongest, 'f', 2);
        }
    });
    EXPECT_TRUE(openedNothing.isEmpty()) << openedNothing.join(u", ").toStdString();
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

// Mended fault: on a dark theme the QIF window's count stood in the
// palette's light text on the light band the window paints under it.  The
// caption of every label, check box and radio button stands out of what is
// drawn behind it (3 to 1), in every theme the walk runs in.
TEST_F(EveryWindowTest, EveryCaptionStandsOutOfWhatIsBehindIt)
{
    QStringList faults;
    const QStringList openedNothing = forEveryWindow([&](const QString& name, QWidget* window) {
        const QImage shot = window->grab().toImage();
        const double ratio = shot.width() / double(std::max(1, window->width()));
        for (QWidget* control : window->findChildren<QWidget*>()) {
            if (control->window() != window || !control->isVisible() || !control->isEnabled())
                continue;
            QString caption;
            QRect place;
            if (auto* label = qobject_cast<QLabel*>(control)) {
                if (label->textFormat() == Qt::RichText || Qt::mightBeRichText(label->text()))
                    continue;
                caption = label->text();
                place = label->contentsRect();
            } else if (auto* button = qobject_cast<QAbstractButton*>(control);
                       button &&
                       (qobject_cast<QCheckBox*>(button) || qobject_cast<QRadioButton*>(button))) {
                caption = button->text();
                place = button->rect();
            }
            if (caption.trimmed().isEmpty())
                continue;
            // What is behind the caption: the colour most of its place shows.
            const QRect inShot = QRectF(QPointF(control->mapTo(window, place.topLeft())) * ratio,
                                        QSizeF(place.size()) * ratio)
                                     .toRect();
            QHash<QRgb, int> counts;
            for (int y = std::max(0, inShot.top());
                 y <= std::min(shot.height() - 1, inShot.bottom()); ++y) {
                for (int x = std::max(0, inShot.left());
                     x <= std::min(shot.width() - 1, inShot.right()); ++x)
                    ++counts[shot.pixel(x, y)];
            }
            if (counts.isEmpty())
                continue;
            const QRgb behind =
                std::max_element(counts.keyValueBegin(), counts.keyValueEnd(),
                                 [](const auto& a, const auto& b) { return a.second < b.second; })
                    ->first;
            const QColor ink = control->palette().color(control->foregroundRole());
            const double seen = platform::contrastRatio(ink, QColor(behind));
            if (seen < 3.0)
                faults << name + QStringLiteral(": \"") + caption + QStringLiteral("\" (") +
                              control->objectName() + QStringLiteral(") contrast ") +
                              QString::number(seen, 'f', 2);
        }
    });
    EXPECT_TRUE(openedNothing.isEmpty()) << openedNothing.join(u", ").toStdString();
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " captions hard to read:\n"
                                  << faults.join(u'\n').toStdString();
}

// The texts of the lists' cells stand out of their rows' colours (3 to 1)
// in every theme the walk runs in: a row coloured by the layout (tan
// stripes, a bill's colour) takes black text, a row of the palette its
// text colour.  The text is read as drawn, whoever draws it.
TEST_F(EveryWindowTest, EveryCellStandsOutOfItsRow)
{
    QStringList faults;
    const QStringList openedNothing = forEveryWindow([&](const QString& name, QWidget* window) {
        for (QAbstractItemView* view : window->findChildren<QAbstractItemView*>()) {
            if (view->window() != window || !view->isVisible() || !view->model())
                continue;
            const QImage shot = view->viewport()->grab().toImage();
            const double ratio = shot.width() / double(std::max(1, view->viewport()->width()));
            const QAbstractItemModel* model = view->model();
            for (int row = 0; row < std::min(model->rowCount(), 20); ++row) {
                for (int column = 0; column < model->columnCount(); ++column) {
                    const QModelIndex index = model->index(row, column);
                    const QRect cell = view->visualRect(index) & view->viewport()->rect();
                    if (cell.isEmpty() || index.data().toString().trimmed().isEmpty())
                        continue;
                    const QRect inShot =
                        QRectF(QPointF(cell.topLeft()) * ratio, QSizeF(cell.size()) * ratio)
                            .toRect();
                    QHash<QRgb, int> counts;
                    for (int y = std::max(0, inShot.top());
                         y <= std::min(shot.height() - 1, inShot.bottom()); ++y) {
                        for (int x = std::max(0, inShot.left());
                             x <= std::min(shot.width() - 1, inShot.right()); ++x)
                            ++counts[shot.pixel(x, y)];
                    }
                    if (counts.isEmpty())
                        continue;
                    const QRgb behind =
                        std::max_element(
                            counts.keyValueBegin(), counts.keyValueEnd(),
                            [](const auto& a, const auto& b) { return a.second < b.second; })
                            ->first;
                    // The text as drawn: the pixel of the cell furthest from its
                    // colour.
                    double seen = 1.0;
                    for (auto it = counts.keyValueBegin(); it != counts.keyValueEnd(); ++it)
                        seen = std::max(seen,
                                        platform::contrastRatio(QColor(it->first), QColor(behind)));
                    if (seen < 3.0)
                        faults << name + QStringLiteral(": ") + view->objectName() +
                                      QStringLiteral(" \"") + index.data().toString() +
                                      QStringLiteral("\" contrast ") +
                                      QString::number(seen, 'f', 2);
                }
            }
        }
    });
    EXPECT_TRUE(openedNothing.isEmpty()) << openedNothing.join(u", ").toStdString();
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " cells hard to read:\n"
                                  << faults.join(u'\n').toStdString();
}

namespace {

// What a user sees of a control and the band around it.
QImage shotAround(QWidget* window, QWidget* control)
{
    const QRect place(control->mapTo(window, QPoint(0, 0)), control->size());
    return window->grab(place.adjusted(-3, -3, 3, 3) & window->rect()).toImage();
}

// The strongest change between two shots of the same place: the contrast
// of a changed pixel against what stood there before (1 when none changed).
double strongestChange(const QImage& before, const QImage& after)
{
    double strongest = 1.0;
    if (before.size() != after.size())
        return strongest;
    for (int y = 0; y < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x)
            if (before.pixel(x, y) != after.pixel(x, y))
                strongest = std::max(strongest, platform::contrastRatio(before.pixelColor(x, y),
                                                                        after.pixelColor(x, y)));
    return strongest;
}

} // namespace

// Mended fault: the bank entry's date button looked the same focused or
// not, and in a dark theme a focused field or check box showed only dark
// blue on dark grey.  Every control the Tab key reaches looks different
// with the focus, by a change that stands out of what was there (3 to 1),
// in every theme the walk runs in.
TEST_F(EveryWindowTest, FocusShowsOnEveryControlTheTabKeyReaches)
{
    QStringList faults;
    int seen = 0;
    bool inside = false;
    const QStringList openedNothing = forEveryWindow([&](const QString& name, QWidget* window) {
        // A message that leaving a control brings up is cancelled unseen.
        if (inside)
            return;
        inside = true;
        window->activateWindow();
        QApplication::setActiveWindow(window);
        QCoreApplication::processEvents();
        const QPointer<QWidget> focusedBefore = QApplication::focusWidget();
        QList<QPointer<QWidget>> controls;
        for (QWidget* control : window->findChildren<QWidget*>())
            controls << control;
        const QPointer<QWidget> alive(window);
        for (QWidget* control : std::as_const(controls)) {
            if (!alive)
                break;
            if (!control || !window->isActiveWindow() || control->window() != window ||
                !control->isVisible() || !control->isEnabled() ||
                !(control->focusPolicy() & Qt::TabFocus) || control->focusProxy())
                continue;
            // The field inside a combo box or spin box shows its focus on
            // the box, which is checked itself.
            if (qobject_cast<QComboBox*>(control->parentWidget()) ||
                qobject_cast<QAbstractSpinBox*>(control->parentWidget()))
                continue;
            if (control->mapTo(window, QPoint(0, 0)).x() < 0 || control->width() < 2)
                continue;
            control->clearFocus();
            if (QWidget* other = QApplication::focusWidget(); other && other != control)
                other->clearFocus();
            QCoreApplication::processEvents();
            const QImage before = shotAround(window, control);
            control->setFocus(Qt::TabFocusReason);
            QCoreApplication::processEvents();
            if (QApplication::focusWidget() != control)
                continue;
            ++seen;
            const double change = strongestChange(before, shotAround(window, control));
            if (change < 3.0)
                faults << name + QStringLiteral(": ") +
                              QString::fromLatin1(control->metaObject()->className()) +
                              QLatin1Char(' ') + control->objectName() + QStringLiteral(" \"") +
                              control->accessibleName() + QStringLiteral("\" focus shows by ") +
                              QString::number(change, 'f', 2);
        }
        if (alive && focusedBefore)
            focusedBefore->setFocus();
        inside = false;
    });
    EXPECT_TRUE(openedNothing.isEmpty()) << openedNothing.join(u", ").toStdString();
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " controls:\n"
                                  << faults.join(u'\n').toStdString();
    EXPECT_GT(seen, 0) << "no control took the focus";
}

// Mended fault: each window needs a menu bar of its own, and the invoice,
// folio, purchase, unpaid bills, job list and check template windows had
// none, so Alt+F did nothing there and Page Setup could not be reached at
// all; the bank entry's bar hid Window and Help behind its "»" at 1.5.
// Every window the user works in (all but dialogs and messages) shows the
// whole bar, and Alt+F opens its File menu.
TEST_F(EveryWindowTest, EveryWindowTheUserWorksInOpensItsFileMenuWithAltF)
{
    QMenu* file = Menu::instance().submenu(QStringLiteral("File"));
    ASSERT_NE(file, nullptr);
    QStringList windowsSeen;
    forEveryWindow([&](const QString& name, QWidget* window) {
        if (qobject_cast<QDialog*>(window))
            return;
        windowsSeen.append(name);
        SCOPED_TRACE(name.toStdString());
        QMenuBar* bar = nullptr;
        for (QMenuBar* candidate : window->findChildren<QMenuBar*>()) {
            if (candidate->window() == window && candidate->isVisible())
                bar = candidate;
        }
        ASSERT_NE(bar, nullptr) << "no menu bar";
        for (QAction* title : bar->actions()) {
            EXPECT_TRUE(bar->actionGeometry(title).isValid() &&
                        bar->rect().contains(bar->actionGeometry(title)))
                << Menu::caption(title).toStdString() << " is not shown on the bar";
        }
        const auto* more = bar->findChild<QWidget*>(QStringLiteral("qt_menubar_ext_button"));
        EXPECT_FALSE(more && more->isVisible()) << "titles hidden behind the bar's extension";
        window->activateWindow();
        QApplication::setActiveWindow(window);
        QTest::keyClick(window, Qt::Key_F, Qt::AltModifier);
        QCoreApplication::processEvents();
        EXPECT_TRUE(file->isVisible()) << "Alt+F opened no File menu";
        file->hide();
        QCoreApplication::processEvents();
    });
    for (const char* kind : {"[Invoice]", "[Folio]", "[Purchase]", "[Unpaids]", "[JobWindow]",
                             "[CheckTemplate]", "[EntryWindow]"}) {
        EXPECT_TRUE(windowsSeen.join(u'\n').contains(QLatin1String(kind))) << "no " << kind;
    }
}
