/*
 * Converts between the ledger's stored job texts and the rows of the job list, and works out
 * suggestions for new jobs. Loading joins stored jobs with folios from the journal; storing drops
 * the folios again, so a round trip keeps only real jobs.
 */
#include "sales/Jobs.h"

#include "core/Numbers.h"
#include "core/Text.h"

#include <algorithm>
#include <cmath>

namespace vostan {

// Stored texts carry no folio mark, so the row is always an ordinary job.
JobRow readJob(QStringView jobItem)
{
    return JobRow{field(jobItem, 1, kTab), field(jobItem, 2, kTab), false};
}

QString jobItem(const JobRow& row)
{
    return row.number + kTab + row.name;
}

std::vector<JobRow> jobListRows(const QStringList& jobList, const std::vector<JournalRow>& folios,
                                QStringView receivablesAccount)
{
    std::vector<JobRow> rows;
    // Starts at 1 because entry 0 is the empty one jobListFromRows puts in front; the two must
    // agree.
    for (qsizetype i = 1; i < jobList.size(); ++i)
        rows.push_back(readJob(jobList.at(i)));
    for (const JournalRow& row : folios) {
        if (row.cell(Col::Acct) == receivablesAccount)
            rows.push_back(JobRow{row.cell(Col::Ref), row.cell(Col::Description), true});
    }
    return rows;
}

QStringList jobListFromRows(const std::vector<JobRow>& rows)
{
    QStringList jobList{QString()};
    for (const JobRow& row : rows) {
        if (!row.folio)
            jobList.append(jobItem(row));
    }
    return jobList;
}

// Rows numbered 101 and 205 give 206; no rows give 1.
qint64 suggestedJobNumber(const std::vector<JobRow>& rows)
{
    qint64 largest = 0;
    for (const JobRow& row : rows)
        largest = std::max(largest, referenceNumber(row.number));
    return largest + 1;
}

QStringList matchingNames(const QStringList& descriptionArray, QStringView typed)
{
    QStringList names;
    if (typed.isEmpty())
        return names;
    for (const QString& pair : descriptionArray) {
        const QString description = field(pair, 1, kTab);
        if (description.size() < typed.size())
            continue;
        if (!sameText(QStringView(description).left(typed.size()), typed))
            continue;
        // Of equal names, the first spelling met is kept.
        const bool listed = std::any_of(names.cbegin(), names.cend(), [&](const QString& name) {
            return sameText(name, description);
        });
        if (!listed)
            names.append(description);
    }
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        // Names equal but for case fall back to an exact comparison, which fixes their order.
        return c != 0 ? c < 0 : a < b;
    });
    return names;
}

} // namespace vostan
