#pragma once
// Writes the items of a printed report onto its pages and keeps the current
// baseline: the one page cursor of every report printout.
#include "reports/ReportPages.h"

#include <QColor>
#include <QString>
#include <cmath>

namespace vostan {

// Keeps the texts of each printed line apart, left to right: a text that
// would run into the next one is cut short with "…", unless it is a date
// or a figure, which is printed whole and moves the next text right instead
// (a wide date of the locale, "10 Jan 2026", before a description).
void separateTexts(PrintPage& page, const std::function<double(const QString&)>& textWidth);

// Writes items onto the pages of a document and keeps the current baseline.
class PageWriter {
public:
    PageWriter(const PageMetrics& metrics, const QString& fontName) : m_metrics(metrics)
    {
        m_document.fontName = fontName;
        m_document.pages.emplace_back();
    }

    double y = 0;

    double lineHeight() const { return m_metrics.lineHeight; }
    // The page bottom: printable height less one line height, fraction dropped.
    double bottom() const { return std::floor(m_metrics.printableHeight - lineHeight()); }
    // Moves down by n line heights, dropping the fraction at each step.
    void down(int n = 1)
    {
        for (int i = 0; i < n; ++i)
            y = std::floor(y + lineHeight());
    }

    // A text at the current baseline; an invalid colour draws it black.
    void text(double x, const QString& text, const QColor& color = QColor())
    {
        if (text.isEmpty())
            return;
        PrintItem item;
        item.x = x;
        item.y = y;
        item.text = text;
        item.color = color;
        page().items.push_back(item);
    }
    // A text that ends at edge; a row's cell starts at a whole point, a
    // heading keeps the fraction.
    void rightText(double edge, const QString& text, bool wholeStart,
                   const QColor& color = QColor())
    {
        if (text.isEmpty())
            return;
        double x = edge - width(text);
        if (wholeStart)
            x = std::floor(x);
        this->text(x, text, color);
    }
    // Moves down 3 points and draws a rule from left to right there.
    void rule(double left, double right)
    {
        y += 3;
        PrintItem item;
        item.kind = PrintItem::Kind::Rule;
        item.x = left;
        item.x2 = right;
        item.y = y;
        page().items.push_back(item);
    }
    // A band behind the line whose baseline is y.
    void band(double left, double right, const QColor& color)
    {
        PrintItem item;
        item.kind = PrintItem::Kind::Band;
        item.x = left;
        item.y = y - lineHeight() + 2;
        item.width = right - left;
        item.height = lineHeight();
        item.color = color;
        page().items.push_back(item);
    }
    void picture(double x, double top, const QString& path)
    {
        PrintItem item;
        item.kind = PrintItem::Kind::Picture;
        item.x = x;
        item.y = top;
        item.text = path;
        page().items.push_back(item);
    }
    void newPage() { m_document.pages.emplace_back(); }

    double width(const QString& text) const
    {
        return m_metrics.textWidth ? m_metrics.textWidth(text) : 0;
    }

    // The document, its lines kept apart: no text runs into the next one
    // on its line (see separateTexts).
    PrintDocument take()
    {
        for (PrintPage& page : m_document.pages)
            separateTexts(page, m_metrics.textWidth);
        return std::move(m_document);
    }

private:
    PrintPage& page() { return m_document.pages.back(); }

    const PageMetrics& m_metrics;
    PrintDocument m_document;
};

} // namespace vostan
