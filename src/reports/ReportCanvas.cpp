/*
 * Paints the report windows' picture in two layers, each scaled over the widget's whole rectangle;
 * a backdrop or logo that comes back null is skipped.
 */
#include "reports/ReportCanvas.h"

#include "app/Pictures.h"
#include "reports/ReportHost.h"
#include "reports/ReportPrinting.h"

#include <QPainter>

namespace vostan {

ReportCanvas::ReportCanvas(QWidget* parent) : QWidget(parent)
{
    setAccessibleName(QStringLiteral("Logo"));
}

void ReportCanvas::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    const QPixmap backdrop = ReportHost::instance().picture(QStringLiteral("LedgerPad"));
    if (!backdrop.isNull())
        painter.drawPixmap(rect(), backdrop);
    // An unset logoFile counts as no logo, because calling an empty std::function would throw.
    const QImage logo = pictureFile(logoFile ? logoFile() : QString());
    if (!logo.isNull())
        painter.drawImage(QRectF(rect()), logo, QRectF(0, 0, 128, 128));
}

} // namespace vostan
