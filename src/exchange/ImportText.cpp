#include "exchange/ImportText.h"

#include <cstring>

namespace vostan {

namespace {

// Whether bytes are well-formed UTF-8: no stray continuation byte, no
// overlong form, no surrogate, nothing above U+10FFFF.
bool validUtf8(QByteArrayView bytes)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* const end = p + bytes.size();
    while (p < end) {
        // Plain ASCII eight bytes at a time.
        while (end - p >= 8) {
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

} // namespace

QString textLineProblem(QByteArrayView line)
{
    if (line.contains('\0'))
        return QStringLiteral("holds a NUL character.");
    if (!validUtf8(line))
        return QStringLiteral("is not UTF-8 text.");
    return {};
}

ImportText decodeImportText(QByteArrayView bytes)
{
    ImportText result;
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);
    if (!bytes.contains('\0') && validUtf8(bytes)) {
        result.text = QString::fromUtf8(bytes);
        return result;
    }
    // Name the first line at fault; lines end with LF, CR LF or CR.
    qsizetype number = 1;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= bytes.size(); ++i) {
        if (i < bytes.size() && bytes[i] != '\n' && bytes[i] != '\r')
            continue;
        const QString problem = textLineProblem(bytes.sliced(start, i - start));
        if (!problem.isEmpty()) {
            result.error = QStringLiteral("Line %1 %2").arg(number).arg(problem);
            return result;
        }
        if (i < bytes.size() && bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            ++i;
        start = i + 1;
        ++number;
    }
    return result;
}

} // namespace vostan
