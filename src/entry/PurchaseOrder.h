#pragma once
// The printed purchase order: the logo and business lines, the title, the
// supplier block, the item lines in four columns with page totals and
// "Continued next page..." when they do not fit, and the totals block.  The
// layout draws on a PageSurface, so the printer and a test's recording
// surface receive the same calls.
#include "entry/PurchasePosting.h"

#include <QImage>
#include <QString>

namespace vostan {

// A page drawing surface in points, origin at the top-left corner of the
// printable area, y growing downward; a text's y is its baseline.
class PageSurface {
public:
    virtual ~PageSurface() = default;
    virtual void setFont(const QString& name) = 0;
    virtual void setTextSize(int points) = 0;
    // The line height of the font in force.
    virtual double lineHeight() const = 0;
    virtual double textWidth(const QString& text) const = 0;
    // Draws the text whole from (x, baseline y), never wrapped; a text of
    // several lines (carriage returns) goes down one line height a line.
    virtual void drawText(double x, double y, const QString& text) = 0;
    virtual void drawLine(double x1, double y1, double x2, double y2) = 0;
    // The picture at its own size, its top-left corner at (x, y).
    virtual void drawPicture(double x, double y, const QImage& picture) = 0;
    virtual void newPage() = 0;
};

// The printer's page as read before the print dialog: the paper's left and
// top edges on the surface (zero or negative) and the printable height.
struct PageGeometry {
    int pageLeft = 0;
    int pageTop = 0;
    int printableHeight = 720;
};

// Draws one purchase order.  entityData is the business record (fields 1
// to 5 printed); logo may be null.  Returns the number of pages.
int drawPurchaseOrder(PageSurface& surface, const PageGeometry& page,
                      const PurchaseDocument& purchase, const QString& entityData,
                      const QImage& logo);

} // namespace vostan
