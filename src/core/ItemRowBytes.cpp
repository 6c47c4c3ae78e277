#include "core/ItemRowBytes.h"

#include "core/Numbers.h"
#include "core/Text.h"

#include <algorithm>
#include <bit>

namespace vostan {

void ItemBytes::read(QByteArrayView cell)
{
    // With at most two hyphens the parts are the fields between them, as
    // ItemDescription::parse takes them; only an item whose own name holds
    // hyphens needs its full reading.  A hyphen is never part of a
    // multi-byte character, so the fields split the same in bytes.
    const qsizetype first = cell.indexOf('-');
    const qsizetype second = first < 0 ? -1 : cell.indexOf('-', first + 1);
    if (second < 0 || cell.indexOf('-', second + 1) < 0) {
        if (first < 0) {
            item = cell;
            quantity = {};
            price = {};
        } else if (second < 0) {
            item = cell.first(first);
            quantity = cell.sliced(first + 1);
            price = {};
        } else {
            item = cell.first(first);
            quantity = cell.sliced(first + 1, second - first - 1);
            price = cell.sliced(second + 1);
        }
        return;
    }
    const ItemDescription parsed = ItemDescription::parse(QString::fromUtf8(cell));
    m_held = {parsed.item.toUtf8(), parsed.quantity.toUtf8(), parsed.price.toUtf8()};
    item = m_held[0];
    quantity = m_held[1];
    price = m_held[2];
}

bool isAsciiBytes(QByteArrayView bytes)
{
    return std::all_of(bytes.begin(), bytes.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

namespace {

char lowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
}

} // namespace

bool sameBytesText(QByteArrayView a, QByteArrayView b)
{
    if (!isAsciiBytes(a) || !isAsciiBytes(b))
        return sameText(QString::fromUtf8(a), QString::fromUtf8(b));
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (lowerAscii(a[i]) != lowerAscii(b[i]))
            return false;
    return true;
}

void appendFolded(std::string& out, QByteArrayView bytes)
{
    if (!isAsciiBytes(bytes)) {
        const QByteArray folded = QString::fromUtf8(bytes).toCaseFolded().toUtf8();
        out.append(folded.constData(), static_cast<size_t>(folded.size()));
        return;
    }
    for (const char c : bytes)
        out.push_back(lowerAscii(c));
}

const QString& MaskedTexts::operator()(double value)
{
    const auto bits = std::bit_cast<quint64>(value);
    auto found = m_written.find(bits);
    if (found == m_written.end())
        found = m_written.emplace(bits, formatMask(value, m_mask)).first;
    return found->second;
}

} // namespace vostan
