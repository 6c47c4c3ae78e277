#pragma once
// The open ledger's one unsaved-changes mark.  The ledger's data and its
// models raise it as they change; a save, a fresh open or a new ledger lowers
// it.  Whatever shows the mark (the main window's save indication) watches
// it and is told each time it goes up or down.
#include <functional>
#include <utility>

namespace vostan {

class ChangeMark {
public:
    bool isSet() const { return m_set; }
    // A change of the ledger's data.
    void raise() { set(true); }
    void set(bool changed)
    {
        if (changed == m_set)
            return;
        m_set = changed;
        if (m_holds == 0)
            tell();
    }
    // While a change of the books is under way (they nest) the watcher is
    // told nothing; at its end it is told once if the mark differs from
    // what it showed, so a change taken back shows nothing.
    void hold()
    {
        if (m_holds++ == 0)
            m_heldShown = m_set;
    }
    void release()
    {
        if (m_holds > 0 && --m_holds == 0 && m_set != m_heldShown)
            tell();
    }
    // A change of the mark its watcher is not told of (whoever sets it so
    // shows it itself).
    void setSilently(bool changed) { m_set = changed; }
    // Called after every change of the mark; an empty function stops it.
    void watch(std::function<void()> shown) { m_shown = std::move(shown); }
    std::function<void()> takeWatcher() { return std::exchange(m_shown, {}); }
    void tell() const
    {
        if (m_shown)
            m_shown();
    }

private:
    bool m_set = false;
    int m_holds = 0;
    bool m_heldShown = false;
    std::function<void()> m_shown;
};

} // namespace vostan
