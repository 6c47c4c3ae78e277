/*
 * Turns the bytes of an import file into text whose encoding is not known beforehand.
 * decodeImportText first looks for UTF-16, then accepts the whole as UTF-8, and failing that goes
 * line by line, reading as Windows-1252 just the lines that are not valid UTF-8. Those lines are
 * recorded in Windows1252Lines, which words the notice for the user. A NUL character in the text
 * refuses the file with the number of its line.
 */
#include "exchange/ImportText.h"

#include <QStringDecoder>
#include <QStringList>

#include <algorithm>
#include <cstring>

namespace vostan {

// Well-formed: no stray continuation byte, no overlong form, no surrogate,
// nothing above U+10FFFF.
bool validUtf8(QByteArrayView bytes)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* const end = p + bytes.size();
    while (p < end) {
        // Plain ASCII eight bytes at a time.
        while (end - p >= 8) {
            // The mask picks the top bit of each of the eight bytes, so zero means all are ASCII,
            // whatever the byte order of the machine. The copy avoids reading a quint64 from an
            // unaligned address.
            quint64 word;
            std::memcpy(&word, p, 8);
            if (word & 0x8080808080808080ull)
                break;
            p += 8;
        }
        if (p >= end)
            break;
        const unsigned char c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        int length = 0;
        // The range allowed for the second byte, narrowed below for four lead bytes. E0 80 80
        // would be an overlong form, ED A0 80 a surrogate, and F4 90 80 80 lies above U+10FFFF.
        unsigned int low = 0x80;
        unsigned int high = 0xBF;
        if (c >= 0xC2 && c <= 0xDF) {
            length = 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            if (c == 0xE0)
                low = 0xA0;
            else if (c == 0xED)
                high = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            if (c == 0xF0)
                low = 0x90;
            else if (c == 0xF4)
                high = 0x8F;
        } else {
            return false;
        }
        // Has to come before p[1] is read: a sequence cut off by the end of the bytes is invalid.
        if (end - p < length)
            return false;
        if (p[1] < low || p[1] > high)
            return false;
        for (int k = 2; k < length; ++k)
            if (p[k] < 0x80 || p[k] > 0xBF)
                return false;
        p += length;
    }
    return true;
}

// Cannot fail, since each of the 256 byte values has a character; the five that Windows-1252
// leaves undefined keep their own number. Byte 0xE9 becomes C3 A9, and 0x80, the euro sign U+20AC,
// becomes E2 82 AC.
QByteArray windows1252ToUtf8(QByteArrayView bytes)
{
    // The characters of 0x80 to 0x9F; from 0xA0 on, a byte is the Latin-1
    // character of its number.
    static constexpr char16_t kHigh[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    QByteArray out;
    out.reserve(bytes.size() + bytes.size() / 2);
    for (const char byte : bytes) {
        const auto c = static_cast<unsigned char>(byte);
        const char16_t u = c < 0x80 ? c : c < 0xA0 ? kHigh[c - 0x80] : c;
        if (u < 0x80) {
            out.append(static_cast<char>(u));
        } else if (u < 0x800) {
            out.append(static_cast<char>(0xC0 | (u >> 6)));
            out.append(static_cast<char>(0x80 | (u & 0x3F)));
        } else {
            out.append(static_cast<char>(0xE0 | (u >> 12)));
            out.append(static_cast<char>(0x80 | ((u >> 6) & 0x3F)));
            out.append(static_cast<char>(0x80 | (u & 0x3F)));
        }
    }
    return out;
}

// The result points either into line or into buffer, so both must outlive it, and using buffer
// again for another line overwrites an earlier result.
QByteArrayView utf8Line(QByteArrayView line, QByteArray& buffer)
{
    if (validUtf8(line))
        return line;
    buffer = windows1252ToUtf8(line);
    return buffer;
}

// Gives the end of a sentence that the caller begins with "Line" and the number; empty when there
// is no problem.
QString textLineProblem(QByteArrayView line)
{
    if (line.contains('\0'))
        return QStringLiteral("holds a NUL character.");
    return {};
}

std::optional<QStringConverter::Encoding> utf16Encoding(QByteArrayView head)
{
    if (head.startsWith("\xFF\xFE"))
        return QStringConverter::Utf16LE;
    if (head.startsWith("\xFE\xFF"))
        return QStringConverter::Utf16BE;
    // Without a mark: the NUL of the first character and of most of those
    // after it on the same side of each pair of bytes.
    const qsizetype pairs = std::min<qsizetype>(head.size(), 512) / 2;
    // Fewer than two bytes decide nothing, and head[0] and head[1] are read further down.
    if (pairs == 0)
        return std::nullopt;
    qsizetype lowFirst = 0;  // "A\0": little-endian
    qsizetype highFirst = 0; // "\0A": big-endian
    for (qsizetype k = 0; k < pairs; ++k) {
        const bool first = head[2 * k] == '\0';
        const bool second = head[2 * k + 1] == '\0';
        lowFirst += !first && second;
        highFirst += first && !second;
    }
    // More than half of the pairs must agree, so some characters outside Latin-1 do no harm.
    // "Date" in little-endian has 4 pairs, all with the NUL second: 2 * 4 > 4.
    if (head[0] != '\0' && head[1] == '\0' && 2 * lowFirst > pairs)
        return QStringConverter::Utf16LE;
    if (head[0] == '\0' && head[1] != '\0' && 2 * highFirst > pairs)
        return QStringConverter::Utf16BE;
    return std::nullopt;
}

void Windows1252Lines::add(qsizetype lineNumber)
{
    // Just the first ten numbers are kept for the notice, while m_count goes on: 12 lines give ten
    // numbers "and 2 more".
    if (m_first.size() < 10)
        m_first.append(lineNumber);
    ++m_count;
}

QString Windows1252Lines::notice() const
{
    if (m_count == 0)
        return {};
    if (m_count == 1)
        return QStringLiteral("Line %1 is not UTF-8 text: it was read as Windows-1252.")
            .arg(m_first.first());
    QStringList numbers;
    for (const qsizetype number : m_first)
        numbers.append(QString::number(number));
    QString list;
    if (m_count > m_first.size()) {
        list = numbers.join(QStringLiteral(", ")) +
               QStringLiteral(" and %1 more").arg(m_count - m_first.size());
    } else {
        // There are at least two numbers here, so the list before "and" is not empty: "3, 5 and
        // 9".
        const QString last = numbers.takeLast();
        list = numbers.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last;
    }
    return QStringLiteral("Lines %1 are not UTF-8 text: they were read as Windows-1252.").arg(list);
}

QString windows1252Headline()
{
    return QStringLiteral("Part of the file is not UTF-8 text.");
}

namespace {

// The number of the line that holds text's character at index.
qsizetype lineAt(const QString& text, qsizetype index)
{
    qsizetype number = 1;
    // A CR directly before an LF is not counted, as the LF counts for both. This matches the
    // numbering in decodeImportText.
    for (qsizetype i = 0; i < index; ++i)
        if (text[i] == u'\n' ||
            (text[i] == u'\r' && (i + 1 >= text.size() || text[i + 1] != u'\n')))
            ++number;
    return number;
}

} // namespace

ImportText decodeImportText(QByteArrayView bytes)
{
    ImportText result;
    // Comes first because UTF-16 text is full of NUL bytes, which the steps below would refuse.
    if (const std::optional<QStringConverter::Encoding> utf16 = utf16Encoding(bytes)) {
        // Its byte-order mark is left out by the decoder.
        QStringDecoder decoder(*utf16);
        QString text = decoder.decode(bytes);
        if (const qsizetype nul = text.indexOf(QChar(u'\0')); nul >= 0) {
            result.error = QStringLiteral("Line %1 %2")
                               .arg(lineAt(text, nul))
                               .arg(textLineProblem(QByteArrayView("\0", 1)));
            return result;
        }
        result.text = std::move(text);
        return result;
    }
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);
    // A NUL also leads to the loop below, which finds the number of its line.
    if (!bytes.contains('\0') && validUtf8(bytes)) {
        result.text = QString::fromUtf8(bytes);
        return result;
    }
    // Line by line; lines end with LF, CR LF or CR, and keep their ends.
    QByteArray utf8;
    utf8.reserve(bytes.size() + bytes.size() / 2);
    qsizetype number = 1;
    qsizetype start = 0;
    // Runs one past the last byte so that a final line without a line end is handled too. Cutting
    // at CR and LF cannot split a character, because the bytes of a multi-byte UTF-8 sequence are
    // all 0x80 or above.
    for (qsizetype i = 0; i <= bytes.size(); ++i) {
        if (i < bytes.size() && bytes[i] != '\n' && bytes[i] != '\r')
            continue;
        const QByteArrayView line = bytes.sliced(start, i - start);
        const QString problem = textLineProblem(line);
        if (!problem.isEmpty()) {
            result.error = QStringLiteral("Line %1 %2").arg(number).arg(problem);
            return result;
        }
        if (validUtf8(line)) {
            utf8.append(line);
        } else {
            result.windows1252.add(number);
            utf8.append(windows1252ToUtf8(line));
        }
        if (i < bytes.size() && bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            ++i;
        // Copies the line end as it was: for "ab" with CR LF, i is now 3, and 3 + 1 - 0 - 2 gives
        // two bytes.
        if (i < bytes.size())
            utf8.append(bytes.sliced(start + line.size(), i + 1 - start - line.size()));
        start = i + 1;
        ++number;
    }
    result.text = QString::fromUtf8(utf8);
    return result;
}

} // namespace vostan
