#include "reports/QuickSearch.h"

#include <QStringMatcher>
#include <algorithm>

namespace vostan {

ReportRows descriptionSearch(const LedgerData& data, const QString& text)
{
    struct Hit {
        qint64 seconds;
        const JournalRow* row;
    };
    std::vector<Hit> hits;
    const QStringMatcher matcher(text, Qt::CaseInsensitive);
    for (const auto& journal : data.journals) {
        for (const JournalRow& row : journal->rows()) {
            if (text.isEmpty() || matcher.indexIn(row.cell(Col::Description)) >= 0)
                hits.push_back({row.seconds(), &row});
        }
    }
    std::stable_sort(hits.begin(), hits.end(),
                     [](const Hit& a, const Hit& b) { return a.seconds < b.seconds; });
    ReportRows lines;
    lines.reserve(static_cast<qsizetype>(hits.size()));
    for (const Hit& hit : hits) {
        QStringList cells;
        cells.reserve(Col::Title + 1);
        for (int column = 0; column <= Col::Title; ++column)
            cells << hit.row->cell(column);
        lines.append(std::move(cells));
    }
    return lines;
}

} // namespace vostan
