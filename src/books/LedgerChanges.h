#pragma once
// What one kept change of the books did, as its transaction tells the
// ledger's listeners once it is kept (the main window, the lists that follow
// the journals, the price list, the cash balance), and the listeners
// themselves.  A change taken back tells nothing.
#include "books/ShownRows.h"
#include "core/Journal.h"

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace vostan {

struct LedgerChanges {
    // The rows of each journal, in JournalKind order.
    std::array<RowChanges, 6> journals;
    // The accounts of the chart.
    RowChanges chart;
    // The rows of the payroll journal.
    RowChanges payroll;
    // The price list's waiting changes.
    bool prices = false;
    // The rows the cash and bank balances sum (the bank journal's).
    bool balances = false;
    // Other records of the ledger (lists, layouts, the payroll store).
    bool records = false;

    const RowChanges& journal(JournalKind kind) const
    {
        return journals[static_cast<size_t>(kind)];
    }
    RowChanges& journal(JournalKind kind) { return journals[static_cast<size_t>(kind)]; }
    bool operator==(const LedgerChanges&) const = default;
};

// Whoever follows the ledger's kept changes.  Kept by the ledger at its own
// address: a new ledger's values taken over by assignment keep the
// listeners, and a ledger moved into another place starts with none.
class LedgerListeners {
public:
    using Listener = std::function<void(const LedgerChanges&)>;

    // A listener stays until its Listening goes (or the ledger does).
    class Listening {
    public:
        Listening() = default;
        Listening(Listening&& other) noexcept
            : m_list(std::move(other.m_list)), m_id(std::exchange(other.m_id, 0))
        {
        }
        Listening& operator=(Listening&& other) noexcept
        {
            if (&other != this) {
                stop();
                m_list = std::move(other.m_list);
                m_id = std::exchange(other.m_id, 0);
            }
            return *this;
        }
        Listening(const Listening&) = delete;
        Listening& operator=(const Listening&) = delete;
        ~Listening() { stop(); }
        void stop()
        {
            if (auto list = m_list.lock())
                std::erase_if(*list, [this](const auto& entry) { return entry.first == m_id; });
            m_list.reset();
        }

    private:
        friend class LedgerListeners;
        std::weak_ptr<std::vector<std::pair<int, Listener>>> m_list;
        int m_id = 0;
    };

    LedgerListeners() = default;
    LedgerListeners(const LedgerListeners&) = delete;
    LedgerListeners& operator=(const LedgerListeners&) = delete;
    LedgerListeners(LedgerListeners&&) noexcept {}
    LedgerListeners& operator=(LedgerListeners&&) noexcept { return *this; }

    [[nodiscard]] Listening listen(Listener listener)
    {
        Listening listening;
        listening.m_id = ++m_lastId;
        m_list->emplace_back(listening.m_id, std::move(listener));
        listening.m_list = m_list;
        return listening;
    }
    // Each listener in the order they came; one that stops listening
    // meanwhile is not told, one that starts is told from the next time.
    void tell(const LedgerChanges& changes) const
    {
        const std::vector<std::pair<int, Listener>> listeners = *m_list;
        for (const auto& [id, listener] : listeners)
            if (std::any_of(m_list->begin(), m_list->end(),
                            [id = id](const auto& entry) { return entry.first == id; }))
                listener(changes);
    }

private:
    std::shared_ptr<std::vector<std::pair<int, Listener>>> m_list =
        std::make_shared<std::vector<std::pair<int, Listener>>>();
    int m_lastId = 0;
};

} // namespace vostan
