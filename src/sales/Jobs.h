#pragma once
// The ledger's jobs: a job number and the name it is for, kept as one text
// "number TAB name".  The Job List window shows them beside the posted
// folios, whose numbers serve as job numbers too.
#include "core/Journal.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <vector>

namespace vostan {

// One row of the Job List: a job, or a posted folio (number and customer).
struct JobRow {
    QString number;
    QString name;
    bool folio = false;
    bool operator==(const JobRow&) const = default;
};

// The marker that tells a folio row from a job row.
inline constexpr QStringView kFolioMarker = u"aFolio";

// Reads one stored job: the text before the first TAB is the number, the
// text between the first and the second TAB the name.
JobRow readJob(QStringView jobItem);
// The stored form of a job row: number, TAB, name.
QString jobItem(const JobRow& row);

// The rows of the Job List: the jobs of `jobList` from element 1 on (element
// 0 is the empty placeholder), then one folio row for every Folios row on the
// receivables account, in journal order.
std::vector<JobRow> jobListRows(const QStringList& jobList, const std::vector<JournalRow>& folios,
                                QStringView receivablesAccount);

// The job list written back from the rows: the placeholder, then every job
// row in list order; folio rows are left out.
QStringList jobListFromRows(const std::vector<JobRow>& rows);

// The number offered for a new job: one more than the integer part of the
// largest number at the start of any row's number (folios included), 1 when
// none reads as a number above zero.
qint64 suggestedJobNumber(const std::vector<JobRow>& rows);

// The remembered descriptions that begin with `typed` (letter case ignored),
// each once in the case of its first occurrence, sorted.  Nothing for an
// empty `typed`.
QStringList matchingNames(const QStringList& descriptionArray, QStringView typed);

} // namespace vostan
