/*
 * Shows a picture on a page of fixed size and hands a dropped local file to the callback given at
 * construction. The owner creates the page inside its window, then calls layOutWindow to put a
 * menu bar above it and a scroll area around it. The page does not load dropped files itself: the
 * callback decides, and setPicture supplies what is painted.
 */
#include "payables/TemplatePage.h"

#include "app/Menu.h"
#include "core/FsPath.h"

#include <QDragEnterEvent>

#include <QDropEvent>
#include <QMenuBar>
#include <QMimeData>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

namespace vostan {

namespace {

// Letter paper, 8.5 by 11 inches, at 72 units to the inch.
constexpr int kPageWidth = 612;
constexpr int kPageHeight = 792;

} // namespace

TemplatePage::TemplatePage(QWidget* window, const QString& accessibleName,
                           std::function<bool(const QString&)> onDrop)
    : QWidget(window), m_onDrop(std::move(onDrop))
{
    setObjectName(QStringLiteral("Canvas1"));
    setAccessibleName(accessibleName);
    setAcceptDrops(true);
    setGeometry(0, 0, kPageWidth, kPageHeight);
}

void TemplatePage::layOutWindow()
{
    // Read before the scroll area takes the page over: setWidget below gives the page a new
    // parent, so a second call would not find the window here.
    QWidget* window = parentWidget();
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    QMenuBar* bar = Menu::instance().createBar(window);
    bar->setObjectName(QStringLiteral("MenuBar"));
    layout->addWidget(bar);
    auto* scroller = new QScrollArea(window);
    scroller->setObjectName(objectName() + QStringLiteral("Scroller"));
    scroller->setFrameShape(QFrame::NoFrame);
    // The page keeps its full size and is scrolled, so positions on it do not change with the
    // window's size.
    scroller->setWidgetResizable(false);
    setFixedSize(kPageWidth, kPageHeight);
    scroller->setWidget(this);
    layout->addWidget(scroller, 1);
    // The page's size at most; smaller only where the screen is, so that
    // the whole window, title bar included, stands on it.
    const int top = bar->sizeHint().height();
    window->setMinimumSize(std::min(kPageWidth, 320), std::min(kPageHeight, 240) + top);
    window->setMaximumSize(kPageWidth, kPageHeight + top);
    window->resize(kPageWidth, kPageHeight + top);
}

void TemplatePage::setPicture(const QImage& picture)
{
    m_picture = picture;
    update();
}

void TemplatePage::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    // The background is filled first, as the picture may be absent or smaller than the page.
    painter.fillRect(rect(), palette().base());
    if (!m_picture.isNull())
        painter.drawImage(QPoint(0, 0), m_picture);
}

void TemplatePage::dragEnterEvent(QDragEnterEvent* event)
{
    // Only the first of several dragged files counts, here and in dropEvent.
    if (event->mimeData()->hasUrls() && event->mimeData()->urls().first().isLocalFile())
        event->acceptProposedAction();
}

void TemplatePage::dropEvent(QDropEvent* event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.isEmpty() || !urls.first().isLocalFile())
        return;
    // The drop is accepted only if the callback takes the file, so the drag's source learns of a
    // refusal.
    if (m_onDrop && m_onDrop(fsPathOfUrl(urls.first())))
        event->acceptProposedAction();
}

} // namespace vostan
