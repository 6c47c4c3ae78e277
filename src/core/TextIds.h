#pragma once
// Numbers for the distinct texts of a column, found by the UTF-8 bytes the
// rows hold: a ledger of a million rows repeats a few thousand dates and a
// few hundred accounts, and a report that reads every row looks each one
// up.  A text of up to sixteen bytes is its own key; a longer one is compared
// whole.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QtGlobal>

#include <vector>

namespace vostan {

class TextIds {
public:
    TextIds();

    // The text's number, from 0 in the order the texts were first met;
    // isNew tells whether this look-up gave it.
    int id(QByteArrayView text, bool* isNew = nullptr);
    // The text's number, or -1 when it was never given one.  Only reads the
    // table, so that several threads may look texts up at once.
    int find(QByteArrayView text) const;
    int count() const { return static_cast<int>(m_texts.size()); }
    const QByteArray& text(int id) const { return m_texts[static_cast<size_t>(id)]; }

private:
    struct Slot {
        quint64 first = 0;  // bytes 0 to 7
        quint64 second = 0; // bytes 8 to 15
        qint64 size = -1;   // -1: an empty slot
        int id = 0;
    };
    static Slot keyOf(QByteArrayView text);
    size_t slotOf(const Slot& key) const;
    void grow();

    int m_bits = 6;
    std::vector<Slot> m_slots;
    std::vector<QByteArray> m_texts;
};

// One QString for each distinct text of a column, made when the text is
// first met: a report's lines repeat a few hundred dates, accounts, journal
// words and titles, and lines that share a text then share its memory
// rather than each making its own.
class SharedTexts {
public:
    const QString& text(QByteArrayView bytes)
    {
        bool isNew = false;
        const auto id = static_cast<size_t>(m_ids.id(bytes, &isNew));
        if (isNew)
            m_texts.push_back(QString::fromUtf8(bytes));
        return m_texts[id];
    }

private:
    TextIds m_ids;
    std::vector<QString> m_texts;
};

} // namespace vostan
