#pragma once
// What the views of a model over the books were told of its rows while a
// change of the books is under way.  The change rewrites the rows at once,
// since the posting reads what it wrote, but the views are told nothing
// until it is kept: the model notes here each row put in, taken out or
// rewritten, and shows the views the rows as they stood when the change
// began.  When the change is kept the model tells the views step by step,
// as the rows went, so that at every step what they read is what they were
// told; a change taken back is forgotten and the views never hear of it.
// HeldRowsModel below is the one telling, shared by the three models.
#include <QAbstractTableModel>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace vostan {

// What a change did to the rows of one list, in the rows' order after it:
// the rows put in, the rows rewritten (not counting those put in) and how
// many of the rows there before were taken out.
struct RowChanges {
    std::vector<int> added;
    std::vector<int> changed;
    int removed = 0;
    // Every row was replaced or reordered (a load, a sort): the lists above
    // are empty then.
    bool replaced = false;
    bool any() const { return replaced || removed > 0 || !added.empty() || !changed.empty(); }
    bool operator==(const RowChanges&) const = default;
};

template <typename Row> class ShownRows {
public:
    struct Step {
        enum Kind { Insert, Remove, Change } kind;
        int at;     // the row's index when the step was taken
        int count;  // rows put in (Insert); 1 otherwise
        Row before; // the row taken out or as it stood before it was rewritten
    };
    // Where a row the views know of stands: at `current` in the model's
    // rows, or taken out (-1); before is its content as the views know it
    // when the change rewrote or took it out, null when it is the current
    // row's.
    struct Found {
        int current = -1;
        const Row* before = nullptr;
    };

    // While active the views read the picture below rather than the rows.
    bool active() const { return m_holds > 0 || m_telling; }
    // The rows the views know of; valid while active.
    int count() const { return m_count; }

    // A change begins (they nest); count is the rows the views know of.
    void hold(int count)
    {
        if (m_holds++ > 0 || m_telling)
            return;
        m_count = count;
        m_steps.clear();
        m_applied = 0;
        m_frozen.reset();
    }
    // A change ends; true when it was the outermost one, and the model is
    // to tell its views (or forget) now.
    bool release() { return m_holds > 0 && --m_holds == 0; }

    void inserted(int at, int count)
    {
        if (m_holds > 0 && !m_frozen && count > 0)
            m_steps.push_back({Step::Insert, at, count, Row()});
    }
    void removed(int at, Row before)
    {
        if (m_holds > 0 && !m_frozen)
            m_steps.push_back({Step::Remove, at, 1, std::move(before)});
    }
    void changed(int at, Row before)
    {
        if (m_holds > 0 && !m_frozen)
            m_steps.push_back({Step::Change, at, 1, std::move(before)});
    }
    // Every row is about to be replaced or reordered: the picture is made
    // whole now, from the rows as they still stand (currentRow(i) is row i).
    template <typename CurrentRow> void replacing(CurrentRow&& currentRow)
    {
        if (m_holds == 0 || m_frozen)
            return;
        std::vector<Row> picture;
        picture.reserve(static_cast<size_t>(m_count));
        for (int shown = 0; shown < m_count; ++shown) {
            const Found found = find(shown);
            picture.push_back(found.before ? *found.before : Row(currentRow(found.current)));
        }
        m_frozen = std::move(picture);
        m_steps.clear();
    }

    Found find(int shown) const
    {
        Found found{shown, nullptr};
        for (size_t i = m_applied; i < m_steps.size(); ++i) {
            const Step& step = m_steps[i];
            switch (step.kind) {
            case Step::Insert:
                if (found.current >= step.at)
                    found.current += step.count;
                break;
            case Step::Remove:
                if (found.current == step.at) {
                    if (!found.before)
                        found.before = &step.before;
                    found.current = -1;
                    return found;
                }
                if (found.current > step.at)
                    --found.current;
                break;
            case Step::Change:
                if (found.current == step.at && !found.before)
                    found.before = &step.before;
                break;
            }
        }
        return found;
    }
    const std::optional<std::vector<Row>>& frozen() const { return m_frozen; }

    // Telling the views: the steps, and how far they were told.
    const std::vector<Step>& steps() const { return m_steps; }
    void startTelling() { m_telling = true; }
    // The views were told the steps before `applied`, and now know of
    // `count` rows.
    void told(size_t applied, int count)
    {
        m_applied = applied;
        m_count = count;
    }
    // The views were told of every row anew (a reset): the picture is the
    // rows as they stand, of count rows.
    void restart(int count)
    {
        m_count = count;
        m_steps.clear();
        m_applied = 0;
        m_frozen.reset();
    }
    // Every step told (or a change taken back forgotten).
    void clear()
    {
        m_telling = false;
        m_steps.clear();
        m_applied = 0;
        m_frozen.reset();
    }

    // What the steps did, in the rows' order after them.
    RowChanges summary() const
    {
        RowChanges changes;
        if (m_frozen) {
            changes.replaced = true;
            return changes;
        }
        // Rows put in as runs [first, first + count), so that a long run of
        // rows appended one by one (an import) stays one run.
        struct Run {
            int first;
            int count;
        };
        std::vector<Run> added;
        std::vector<int>& changed = changes.changed;
        const auto isAdded = [&added](int row) {
            return std::any_of(added.begin(), added.end(), [row](const Run& run) {
                return row >= run.first && row < run.first + run.count;
            });
        };
        for (const Step& step : m_steps) {
            switch (step.kind) {
            case Step::Insert: {
                bool joined = false;
                for (Run& run : added) {
                    if (step.at > run.first && step.at <= run.first + run.count) {
                        run.count += step.count; // within or at the end of the run
                        joined = true;
                    } else if (run.first >= step.at) {
                        run.first += step.count;
                    }
                }
                if (!joined)
                    added.push_back({step.at, step.count});
                for (int& row : changed)
                    if (row >= step.at)
                        row += step.count;
                break;
            }
            case Step::Remove: {
                bool wasAdded = false;
                for (Run& run : added) {
                    if (step.at >= run.first && step.at < run.first + run.count) {
                        --run.count;
                        wasAdded = true;
                    } else if (run.first > step.at) {
                        --run.first;
                    }
                }
                std::erase_if(added, [](const Run& run) { return run.count == 0; });
                std::erase(changed, step.at);
                for (int& row : changed)
                    if (row > step.at)
                        --row;
                if (!wasAdded)
                    ++changes.removed;
                break;
            }
            case Step::Change:
                if (!isAdded(step.at) &&
                    std::find(changed.begin(), changed.end(), step.at) == changed.end())
                    changed.push_back(step.at);
                break;
            }
        }
        for (const Run& run : added)
            for (int i = 0; i < run.count; ++i)
                changes.added.push_back(run.first + i);
        std::sort(changes.added.begin(), changes.added.end());
        std::sort(changed.begin(), changed.end());
        return changes;
    }

private:
    int m_holds = 0;
    bool m_telling = false;
    int m_count = 0;
    std::vector<Step> m_steps;
    size_t m_applied = 0;
    std::optional<std::vector<Row>> m_frozen;
};

// A table model over rows of the books whose views ShownRows holds while a
// change is under way: the one way the journals, the chart and the payroll
// journal tell their views, once a change ends, what it did.
class HeldRowsModel : public QAbstractTableModel {
protected:
    using QAbstractTableModel::QAbstractTableModel;

    // Whether rows put in (or taken out) one after the other are told as
    // one run; a model whose views were told row by row keeps doing so.
    enum class Runs { OneByOne, Joined };

    // The change under way ends.  Taken back, it is forgotten and the views
    // are told nothing.  Kept, the outermost one tells the views step by
    // step as the rows went (or with a reset, when every row was replaced)
    // and returns what it did.  settled(count) is called before the views
    // read the rows themselves again, with the rows they now know of: after
    // a reset, rowsNow.
    template <typename Row, typename Settled>
    RowChanges tellHeldSteps(ShownRows<Row>& held, bool kept, Runs runs, int rowsNow,
                             Settled&& settled)
    {
        if (!held.release())
            return {};
        if (!kept) {
            // What was taken back left the rows as the views know them.
            held.clear();
            return {};
        }
        RowChanges changes = held.summary();
        held.startTelling();
        if (held.frozen()) {
            beginResetModel();
            settled(rowsNow);
            held.clear();
            endResetModel();
            return changes;
        }
        using Step = typename ShownRows<Row>::Step;
        const std::vector<Step>& steps = held.steps();
        // Rows put in the rows without a word to the model (past the ones
        // the views know of) are told with the first row put in after them.
        int count = held.count();
        const bool joined = runs == Runs::Joined;
        for (size_t i = 0; i < steps.size();) {
            const Step& step = steps[i];
            size_t next = i + 1;
            switch (step.kind) {
            case Step::Insert: {
                int last = step.at + step.count - 1;
                while (joined && next < steps.size() && steps[next].kind == Step::Insert &&
                       steps[next].at == last + 1)
                    last += steps[next++].count;
                const int first = std::min(step.at, count);
                beginInsertRows({}, first, last);
                held.told(next, count += last - first + 1);
                endInsertRows();
                break;
            }
            case Step::Remove: {
                if (step.at >= count) {
                    held.told(next, count);
                    break;
                }
                int rows = 1;
                while (joined && next < steps.size() && steps[next].kind == Step::Remove &&
                       steps[next].at == step.at)
                    ++rows, ++next;
                beginRemoveRows({}, step.at, step.at + rows - 1);
                held.told(next, count -= rows);
                endRemoveRows();
                break;
            }
            case Step::Change:
                held.told(next, count);
                if (step.at < count)
                    Q_EMIT dataChanged(index(step.at, 0), index(step.at, columnCount() - 1));
                break;
            }
            i = next;
        }
        settled(count);
        held.clear();
        return changes;
    }
};

} // namespace vostan
