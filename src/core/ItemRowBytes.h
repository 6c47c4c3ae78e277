#pragma once
// Reading item rows of large journals straight from the cells' UTF-8 bytes,
// as the reports and the price list rebuild do for every row: the item
// description split as ItemDescription::parse splits its text, texts
// compared and folded as the rest of the program compares them, and the
// readings of repeated texts (dates, prices, amounts) made once per text.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <QtEndian>
#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vostan {

// An item description read from a cell's bytes: item, quantity and unit
// price, each the bytes ItemDescription::parse gives for the cell's text.
// The parts are views into the cell, or for an item named with hyphens into
// the reading itself, valid until the next read.
class ItemBytes {
public:
    void read(QByteArrayView cell);
    QByteArrayView item;
    QByteArrayView quantity;
    QByteArrayView price;

private:
    std::array<QByteArray, 3> m_held;
};

bool isAsciiBytes(QByteArrayView bytes);

// sameText for two texts given as UTF-8 bytes.
bool sameBytesText(QByteArrayView a, QByteArrayView b);

// Appends the bytes of the text's case folding (QString::toCaseFolded) to
// `out`.
void appendFolded(std::string& out, QByteArrayView bytes);

inline std::string_view bytesView(QByteArrayView bytes)
{
    return {bytes.data(), static_cast<size_t>(bytes.size())};
}

struct BytesHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

// A map keyed by bytes that is asked with a view, without a key made per
// question.
template <class Value>
using BytesMap = std::unordered_map<std::string, Value, BytesHash, std::equal_to<>>;

// The reading of each distinct text, made once: `read` is given the text.
template <class Value, class Read> class ReadingMemo {
public:
    explicit ReadingMemo(Read read) : m_read(std::move(read)) {}
    const Value& operator()(QByteArrayView bytes)
    {
        const std::string_view key = bytesView(bytes);
        const auto found = m_readings.find(key);
        if (found != m_readings.end())
            return found->second;
        return m_readings.emplace(std::string(key), m_read(QString::fromUtf8(bytes))).first->second;
    }

private:
    Read m_read;
    BytesMap<Value> m_readings;
};

// formatMask for many values under one mask: each distinct value is
// written once.
class MaskedTexts {
public:
    explicit MaskedTexts(QStringView mask) : m_mask(mask) {}
    const QString& operator()(double value);

private:
    QStringView m_mask;
    std::unordered_map<quint64, QString> m_written;
};

// The places 0 to count - 1 in the order of their texts' bytes.  The texts
// are compared eight bytes at a time, as numbers in the bytes' order (a
// short text padded with zeros): sorted by their first eight bytes, then
// each run of equal beginnings by its next eight, and so on, so that
// texts sharing a long beginning are not compared from their first byte
// again and again.
template <class Text> std::vector<size_t> orderOfTexts(size_t count, Text text)
{
    struct Entry {
        quint64 word;
        size_t at;
    };
    const auto wordAt = [&text](size_t at, size_t from) {
        const std::string_view bytes = text(at);
        if (from + 8 <= bytes.size())
            return qFromBigEndian<quint64>(bytes.data() + from);
        quint64 value = 0;
        for (size_t i = 0; i < 8; ++i)
            value = (value << 8) |
                    (from + i < bytes.size() ? static_cast<unsigned char>(bytes[from + i]) : 0U);
        return value;
    };
    std::vector<Entry> entries(count);
    for (size_t i = 0; i < count; ++i)
        entries[i] = {wordAt(i, 0), i};
    const auto byWord = [](const Entry& a, const Entry& b) { return a.word < b.word; };
    // Runs still to be put in order, with the offset their words stand at.
    std::vector<std::pair<std::pair<size_t, size_t>, size_t>> runs{{{0, count}, 0}};
    while (!runs.empty()) {
        const auto [range, from] = runs.back();
        runs.pop_back();
        const auto first = entries.begin() + static_cast<std::ptrdiff_t>(range.first);
        const auto last = entries.begin() + static_cast<std::ptrdiff_t>(range.second);
        std::sort(first, last, byWord);
        for (auto run = first; run != last;) {
            auto end = run + 1;
            while (end != last && end->word == run->word)
                ++end;
            if (end - run > 1) {
                // Equal so far: texts that end here are equal up to their
                // padding and are told apart by their whole bytes.
                bool longer = false;
                for (auto e = run; e != end && !longer; ++e)
                    longer = text(e->at).size() > from + 8;
                if (longer) {
                    for (auto e = run; e != end; ++e)
                        e->word = wordAt(e->at, from + 8);
                    runs.push_back({{static_cast<size_t>(run - entries.begin()),
                                     static_cast<size_t>(end - entries.begin())},
                                    from + 8});
                } else {
                    std::sort(run, end, [&](const Entry& a, const Entry& b) {
                        return text(a.at) < text(b.at);
                    });
                }
            }
            run = end;
        }
    }
    std::vector<size_t> order(count);
    for (size_t i = 0; i < count; ++i)
        order[i] = entries[i].at;
    return order;
}

template <class Value, class Read> ReadingMemo<Value, Read> readingMemo(Read read)
{
    return ReadingMemo<Value, Read>(std::move(read));
}

} // namespace vostan
