/*
 * Numbers texts through an open-addressed hash table: a slot holds the length, the first sixteen
 * bytes and the number, which is also the text's index in m_texts. Both id and find hash the key
 * to a starting slot and step forward, wrapping at the end, until they meet the text or an empty
 * slot. Only id adds, and it doubles the table once more than half is filled, so a search has an
 * empty slot to stop at.
 */
#include "core/TextIds.h"

#include <algorithm>
#include <cstring>

namespace vostan {

// m_bits is declared before m_slots, so it is already 6 here and the table starts with 64 slots.
TextIds::TextIds() : m_slots(size_t(1) << m_bits) {}

namespace {

// Up to eight bytes as one word, the first in the low byte, zeros after
// them: read straight from the text, with no copy through the stack.
quint64 partialWord(const char* bytes, size_t count)
{
    quint64 word = 0;
    if (count >= 8) {
        std::memcpy(&word, bytes, 8);
        return word;
    }
    for (size_t i = 0; i < count; ++i)
        word |= quint64(static_cast<unsigned char>(bytes[i])) << (8 * i);
    return word;
}

} // namespace

TextIds::Slot TextIds::keyOf(QByteArrayView text)
{
    Slot key;
    key.size = text.size();
    const auto head = static_cast<size_t>(std::min<qsizetype>(text.size(), 16));
    key.first = partialWord(text.data(), std::min<size_t>(head, 8));
    key.second = head > 8 ? partialWord(text.data() + 8, head - 8) : 0;
    return key;
}

size_t TextIds::slotOf(const Slot& key) const
{
    const quint64 mixed =
        (key.first ^ (key.second * 0xC2B2AE3D27D4EB4Full) ^ static_cast<quint64>(key.size)) *
        0x9E3779B97F4A7C15ull;
    // The top m_bits bits pick the slot: 6 bits mean a shift by 58 and slots 0 to 63, so m_bits
    // and the size of m_slots must change together.
    return static_cast<size_t>(mixed >> (64 - m_bits));
}

int TextIds::id(QByteArrayView text, bool* isNew)
{
    const Slot key = keyOf(text);
    const size_t mask = m_slots.size() - 1;
    for (size_t at = slotOf(key);; at = (at + 1) & mask) {
        Slot& slot = m_slots[at];
        if (slot.size < 0) {
            slot = key;
            slot.id = count();
            m_texts.push_back(text.toByteArray());
            if (isNew)
                *isNew = true;
            // Copied before grow, which replaces the table and leaves the reference slot dangling.
            const int given = slot.id;
            if (2 * m_texts.size() > m_slots.size())
                grow();
            return given;
        }
        // The size tells apart short texts that differ only in zero bytes at the end, whose words
        // are equal.
        if (slot.first == key.first && slot.second == key.second && slot.size == key.size &&
            (key.size <= 16 || QByteArrayView(m_texts[static_cast<size_t>(slot.id)]) == text)) {
            if (isNew)
                *isNew = false;
            return slot.id;
        }
    }
}

int TextIds::find(QByteArrayView text) const
{
    const Slot key = keyOf(text);
    const size_t mask = m_slots.size() - 1;
    for (size_t at = slotOf(key);; at = (at + 1) & mask) {
        const Slot& slot = m_slots[at];
        if (slot.size < 0)
            return -1;
        if (slot.first == key.first && slot.second == key.second && slot.size == key.size &&
            (key.size <= 16 || QByteArrayView(m_texts[static_cast<size_t>(slot.id)]) == text))
            return slot.id;
    }
}

void TextIds::grow()
{
    ++m_bits;
    std::vector<Slot> old(size_t(1) << m_bits);
    old.swap(m_slots);
    const size_t mask = m_slots.size() - 1;
    for (const Slot& slot : old) {
        if (slot.size < 0)
            continue;
        size_t at = slotOf(slot);
        // The old entries are distinct, so only a free slot is looked for, with no comparing.
        while (m_slots[at].size >= 0)
            at = (at + 1) & mask;
        m_slots[at] = slot;
    }
}

} // namespace vostan
