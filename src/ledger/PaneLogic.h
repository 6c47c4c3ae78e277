#pragma once
// Plain rules of the main window's journal panes.
#include "core/Journal.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <functional>
#include <vector>

namespace vostan {

// The top row that brings a journal list's last rows into view: rows less
// the rows that fit, plus one, cut toward zero (the list clamps it).
int journalEndScrollPosition(qint64 rowCount, double listHeight, double rowHeight);

// The folio journal's item lines of one folio (reference compared ignoring
// case; an item line has an account of class 4 and no debit), in journal
// order, as the folio window's item cells 1 to 6: quantity, description,
// price (the fields of the row's ItemDescription), credit, account, title.
std::vector<QStringList> folioItemCopies(const std::vector<JournalRow>& rows, QStringView ref);

// Find text completion: the candidates of the rows whose text begins with
// the typed text (ignoring case), the part before the first "-" when cut is
// set, each once (ignoring case, spelled as first met), empty ones left
// out, sorted ignoring case.  `text` gives the text of a row by its index.
QStringList findCompletions(qint64 count, const std::function<QString(qint64)>& text,
                            QStringView typed, bool cut);
// Whether the completion of the journal list of that name cuts its
// descriptions before the first "-".
bool completionCutsAtHyphen(QStringView listName);

// Text-size arrows: the next journal text size after one click.
int nextTextSize(int current, int step);
inline constexpr int kSmallestTextSize = 6;
inline constexpr int kLargestTextSize = 72;

} // namespace vostan
