#pragma once
// The printed general entry (voucher) as data: every text and rule with its
// page and position in points on the printer's drawing surface.  The window
// measures the text and draws the result; the layout itself is plain
// arithmetic.  Rows that do not fit a page continue on the next one, under
// the column headings again.
#include "entry/GeneralPosting.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace vostan {

struct VoucherInput {
    QStringList header;  // the five lines of the business record, blank ones included
    QString journalWord; // printed large
    QString date;
    QString reference;
    QList<GeneralLine> lines;

    // The page: the paper's left and top edges on the drawing surface (zero
    // or negative) and the printable height, in points.
    double pageLeft = 0;
    double pageTop = 0;
    double printableHeight = 720;
    // Text height of the 12-point font: every advance moves by it.
    double lineHeight = 14;
    // Drawn width of a text at a size.
    std::function<double(const QString& text, int size)> width;
};

struct VoucherText {
    int page = 0;
    double x = 0;
    double y = 0; // baseline
    int size = 12;
    QString text;
};

struct VoucherRule {
    int page = 0;
    double x1 = 0;
    double x2 = 0;
    double y = 0;
};

struct VoucherLayout {
    int pages = 1;
    // The logo's top left corner on the first page.
    double logoX = 0;
    double logoY = 0;
    QList<VoucherText> texts;
    QList<VoucherRule> rules;
};

VoucherLayout voucherLayout(const VoucherInput& input);

} // namespace vostan
