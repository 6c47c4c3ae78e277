#pragma once
// The printed page of an invoice or a folio document: the logo and the
// business lines, the title, the customer block, the item table broken
// over numbered pages with a total per page, and the closing block of
// totals.  The forms read their controls into a SalesDocument; the pages
// are drawn on a PageSurface, which the printer or a test provides.  All
// positions are in points from the printable area's top-left corner, each
// text's y its baseline.
#include <QList>
#include <QRect>
#include <QRectF>
#include <QString>
#include <QStringList>

namespace vostan {

// What the page drawing needs of a printer's page.
class PageSurface {
public:
    virtual ~PageSurface() = default;
    // "Times" at that size in points.
    virtual void setFontSize(int points) = 0;
    virtual double lineHeight() const = 0;
    virtual double textWidth(const QString& text) const = 0;
    // One line of text, its left end at x on baseline y.
    virtual void drawText(double x, double y, const QString& text) = 0;
    virtual void drawLine(int x1, int y1, int x2, int y2) = 0;
    // The logo in place, its top-left corner at place's: at its own size,
    // or scaled down with its proportions kept when it is larger
    // (fitLogo); nothing when there is none.
    virtual void drawLogo(const QRect& place) = 0;
    virtual void newPage() = 0;
};

// Where a logo of natural size is drawn in place: at its own size from
// place's top-left corner, or scaled down with its proportions kept so that
// it stays inside place.
QRectF fitLogo(const QSizeF& natural, const QRectF& place);

// Placing texts and rules on a surface: the next line below a baseline
// (its sum truncated to a whole point), texts left at, right to or centred
// on a place, and horizontal rules.
class PagePen {
public:
    explicit PagePen(PageSurface& surface) : m_surface(surface) {}
    double lineHeight() const { return m_surface.lineHeight(); }
    int next(double y) const;
    void left(double x, double y, const QString& text);
    void right(double x, double y, const QString& text);
    void centred(double x, double y, const QString& text);
    void rule(int from, int to, int y);

protected:
    PageSurface& m_surface;
};

// Where the paper's left and top edges lie in the printable area's
// coordinates, and the printable height.
struct PageGeometry {
    int pageLeft = 0;
    int pageTop = 0;
    double printableHeight = 720;
};

struct DocumentLine {
    QString date;
    QString description;
    QString quantity;
    QString price;
    QString amount;
    // A folio row the document kind leaves out still takes part in the
    // page-break test.
    bool printed = true;
};

// One line of the closing block: caption right to 468, amount right to
// 537, the taxable amount (when any) right to 324; then the closing
// baseline moves as `after` says.
struct ClosingLine {
    enum After {
        Advance,    // c = trunc(c + H + 3)
        Rule,       // a rule under the amount, c = trunc(c + H + 6)
        Stay,       // c stays on this line
        DoubleRule, // two rules under the amount; the block ends
    };
    QString caption;
    QString amount;
    QString taxable;
    After after = Advance;
};

struct SalesDocument {
    QString title;
    QStringList business; // name, address, city and state, telephone, e-mail
    QString customer;
    QString date;
    QString address;       // lines separated by carriage returns
    QString numberCaption; // "Invoice Number:  " or "Folio Number:  "
    QString number;
    bool dateColumn = false;
    // False on a packing slip: no prices, amounts or totals.
    bool prices = true;
    // Where the "Total" heading is centred on the first page.
    int firstTotalHeading = 500;
    QList<DocumentLine> lines;
    QList<ClosingLine> closing;
};

// The texts of the totals block as a form shows them.
struct ShownTotals {
    QString totalSale;
    QString discountPercent;
    QString salesDiscount;
    QString netSale;
    QString taxableSale;
    QString taxName;
    QString taxRate;
    QString salesTax;
    QString paid;
    QString balance;
};

// The closing block of an invoice, by its discount, tax and payment.
// "Amount Due" is worked out from the net sale and the tax as numbers, so
// that an amount in parentheses counts as negative.
QList<ClosingLine> invoiceClosing(const ShownTotals& totals);
// The closing block of a folio document, named with the document kind's
// three captions; the taxable amount carries the currency symbol.
QList<ClosingLine> folioClosing(const ShownTotals& totals, const QString& firstCaption,
                                const QString& netCaption, const QString& lastCaption,
                                const QString& currencySymbol);

// Draws the whole document, page after page.
void drawSalesDocument(PageSurface& surface, const SalesDocument& document,
                       const PageGeometry& page);

} // namespace vostan
