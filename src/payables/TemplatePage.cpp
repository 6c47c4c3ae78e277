#include "payables/TemplatePage.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QPainter>

namespace vostan {

namespace {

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

void TemplatePage::setPicture(const QImage& picture)
{
    m_picture = picture;
    update();
}

void TemplatePage::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().base());
    if (!m_picture.isNull())
        painter.drawImage(QPoint(0, 0), m_picture);
}

void TemplatePage::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasUrls() && event->mimeData()->urls().first().isLocalFile())
        event->acceptProposedAction();
}

void TemplatePage::dropEvent(QDropEvent* event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.isEmpty() || !urls.first().isLocalFile())
        return;
    if (m_onDrop && m_onDrop(urls.first().toLocalFile()))
        event->acceptProposedAction();
}

} // namespace vostan
