#pragma once
// Reading item rows of large journals straight from the cells' UTF-8 bytes,
// as the reports and the price list rebuild do for every row: the item
// description split as ItemDescription::parse splits its text, texts
// compared and folded as the rest of the program compares them, and the
// readings of repeated texts (dates, prices, amounts) made once per text.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <array>
#include <string>
#include <string_view>
#include <unordered_map>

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

template <class Value, class Read> ReadingMemo<Value, Read> readingMemo(Read read)
{
    return ReadingMemo<Value, Read>(std::move(read));
}

} // namespace vostan
