/*
 * Carries file names between the system's bytes and QString and makes file calls on those bytes.
 * fromFsBytes decodes well-formed UTF-8 and turns each other byte into a lone surrogate from
 * U+DC80 to U+DCFF; toFsBytes reverses this, so a name read from a folder goes back to the system
 * byte for byte. The fs functions take such paths, convert them right at the system call and
 * report failure by their return value. resolveChosenPath works on text that has already lost its
 * bytes and finds the true name by listing folders. FsTemporaryFile remembers the name it made so
 * that its destructor can remove the file.
 */
#include "core/FsPath.h"

#include "core/SaveRecord.h"

#include <QDir>
#include <QRandomGenerator>
#include <QUrl>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace vostan {

namespace {

// The first and last of the lone surrogates that stand for single bytes.
constexpr char16_t kFirstEscape = 0xDC80;
constexpr char16_t kLastEscape = 0xDCFF;

bool isEscape(QChar c)
{
    return c.unicode() >= kFirstEscape && c.unicode() <= kLastEscape;
}

// The length of the UTF-8 sequence at bytes[i] and its code point, or 0
// when the bytes there are no well-formed sequence.
int sequenceAt(QByteArrayView bytes, qsizetype i, char32_t* codePoint)
{
    // The cast matters where char is signed: a byte such as 0xE9 would otherwise be negative and
    // fail the range tests below.
    const auto byte = [&](qsizetype k) { return static_cast<unsigned char>(bytes[k]); };
    const unsigned char lead = byte(i);
    int length = 0;
    char32_t value = 0;
    char32_t least = 0;
    // The lead byte fixes the length and the smallest code point that needs that length. 0x80 to
    // 0xC1 and 0xF5 to 0xFF begin no valid sequence and fall through to 0.
    if (lead < 0x80) {
        *codePoint = lead;
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1F;
        least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0F;
        least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07;
        least = 0x10000;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the name is not well-formed: in "caf" followed by 0xE9, the
    // last byte announces three bytes but only one is left.
    if (i + length > bytes.size())
        return 0;
    for (int k = 1; k < length; ++k) {
        const unsigned char next = byte(i + k);
        if ((next & 0xC0) != 0x80)
            return 0;
        value = (value << 6) | (next & 0x3F);
    }
    // Overlong forms must fail, or two byte strings would decode to one text: 0xE0 0x80 0xAF gives
    // 0x2F, below the least of 0x800. Encoded surrogates must fail too: 0xED 0xB3 0xA9 would give
    // U+DCE9, the very unit that stands for the single byte 0xE9. Refused here, its three bytes
    // are escaped one by one and come back unchanged.
    if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return 0;
    *codePoint = value;
    return length;
}

// Each branch puts the top bits in the lead byte and six bits in each byte after it: U+00E9
// becomes 0xC3 0xA9. The caller must not pass a surrogate, as nothing here refuses one.
void appendUtf8(QByteArray& out, char32_t c)
{
    if (c < 0x80) {
        out.append(static_cast<char>(c));
    } else if (c < 0x800) {
        out.append(static_cast<char>(0xC0 | (c >> 6)));
        out.append(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.append(static_cast<char>(0xE0 | (c >> 12)));
        out.append(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.append(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.append(static_cast<char>(0xF0 | (c >> 18)));
        out.append(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.append(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.append(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

// Follows symbolic links, so a link whose target is gone counts as no file in the functions built
// on this.
bool statOf(const QString& path, struct stat* info)
{
    return !path.isEmpty() && ::stat(toFsBytes(path).constData(), info) == 0;
}

// A name as Qt's own decoding shows it: each byte that is not UTF-8 is one
// U+FFFD.
QString lossyName(const QString& name)
{
    QString shown = name;
    for (QChar& c : shown)
        if (isEscape(c))
            c = QChar(QChar::ReplacementCharacter);
    return shown;
}

} // namespace

QString fromFsBytes(QByteArrayView bytes)
{
    QString path;
    // Enough for any name, since no sequence yields more UTF-16 units than it has bytes; four
    // bytes become two units.
    path.reserve(bytes.size());
    for (qsizetype i = 0; i < bytes.size();) {
        char32_t codePoint = 0;
        const int length = sequenceAt(bytes, i, &codePoint);
        if (length == 0) {
            // The byte is at least 0x80 here, because sequenceAt accepts every ASCII byte, so the
            // result stays within the escape range: 0xE9 becomes U+DC80 + 0x69 = U+DCE9.
            path.append(QChar(static_cast<char16_t>(
                kFirstEscape + (static_cast<unsigned char>(bytes[i]) - 0x80))));
            // Only the one byte is passed over. The next may begin a valid sequence and must be
            // tried on its own.
            ++i;
            continue;
        }
        if (codePoint >= 0x10000) {
            const char32_t c[] = {codePoint};
            path.append(QString::fromUcs4(c, 1));
        } else {
            path.append(QChar(static_cast<char16_t>(codePoint)));
        }
        i += length;
    }
    return path;
}

QByteArray toFsBytes(const QString& path)
{
    QByteArray bytes;
    bytes.reserve(path.size());
    for (qsizetype i = 0; i < path.size(); ++i) {
        const QChar c = path.at(i);
        // Pairs have to be tested before escapes, since the low half of a pair can lie in the
        // escape range: U+1F480 is 0xD83D 0xDC80, and its second unit alone would be written as
        // the byte 0x80.
        if (c.isHighSurrogate() && i + 1 < path.size() && path.at(i + 1).isLowSurrogate()) {
            appendUtf8(bytes, QChar::surrogateToUcs4(c, path.at(i + 1)));
            ++i;
        } else if (isEscape(c)) {
            bytes.append(static_cast<char>(c.unicode() - kFirstEscape + 0x80));
        } else if (c.isSurrogate()) {
            // Other lone surrogates stand for no byte and have no UTF-8 form. fromFsBytes never
            // makes them, so replacing them does not affect names that came from the system.
            appendUtf8(bytes, QChar::ReplacementCharacter);
        } else {
            appendUtf8(bytes, c.unicode());
        }
    }
    return bytes;
}

QString readablePath(const QString& path)
{
    QString readable = path;
    for (QChar& c : readable) {
        if (!isEscape(c))
            continue;
        // U+DCE9 gives back 0xE9, which is also the Unicode value of the Latin-1 letter "é". The
        // result is for showing only: toFsBytes would write that letter as two bytes and so name
        // another file.
        const char16_t byte = c.unicode() - kFirstEscape + 0x80;
        // Bytes 0x80 to 0x9F are no letters in Latin-1.
        c = byte >= 0xA0 ? QChar(byte) : QChar(QChar::ReplacementCharacter);
    }
    return readable;
}

QString fsFileName(const QString& path)
{
    // Without a slash lastIndexOf gives -1, so the whole path is the name; a path ending in a
    // slash gives an empty name.
    return path.mid(path.lastIndexOf(u'/') + 1);
}

QString fsFolder(const QString& path)
{
    const QString absolute = fsAbsolute(path);
    const qsizetype slash = absolute.lastIndexOf(u'/');
    // The slash of "/a" is at 0, and cutting there would leave an empty string instead of the root
    // folder.
    return slash <= 0 ? QStringLiteral("/") : absolute.left(slash);
}

QString fsAbsolute(const QString& path)
{
    if (path.isEmpty() || path.startsWith(u'/'))
        return QDir::cleanPath(path);
    // The working folder as the system has it: Qt's would lose its bytes.
    std::unique_ptr<char, decltype(&std::free)> folder(::getcwd(nullptr, 0), &std::free);
    // When the working folder cannot be told, the path is only cleaned and stays relative.
    if (!folder)
        return QDir::cleanPath(path);
    return QDir::cleanPath(fromFsBytes(folder.get()) + u'/' + path);
}

QString fsCanonical(const QString& path)
{
    if (path.isEmpty())
        return {};
    // With a null buffer realpath allocates its result, which must be given back with free.
    std::unique_ptr<char, decltype(&std::free)> real(
        ::realpath(toFsBytes(path).constData(), nullptr), &std::free);
    return real ? fromFsBytes(real.get()) : QString();
}

bool fsExists(const QString& path)
{
    struct stat info {};
    return statOf(path, &info);
}

bool fsIsFile(const QString& path)
{
    struct stat info {};
    return statOf(path, &info) && S_ISREG(info.st_mode);
}

bool fsIsFolder(const QString& path)
{
    struct stat info {};
    return statOf(path, &info) && S_ISDIR(info.st_mode);
}

qint64 fsSize(const QString& path)
{
    struct stat info {};
    return statOf(path, &info) ? static_cast<qint64>(info.st_size) : -1;
}

namespace {

// Read in both directions, by fsPermissions and fsSetPermissions, so a row changed here changes
// both.
const std::pair<mode_t, QFile::Permissions> kPermissionBits[] = {
    {S_IRUSR, QFile::ReadOwner | QFile::ReadUser},
    {S_IWUSR, QFile::WriteOwner | QFile::WriteUser},
    {S_IXUSR, QFile::ExeOwner | QFile::ExeUser},
    {S_IRGRP, QFile::ReadGroup},
    {S_IWGRP, QFile::WriteGroup},
    {S_IXGRP, QFile::ExeGroup},
    {S_IROTH, QFile::ReadOther},
    {S_IWOTH, QFile::WriteOther},
    {S_IXOTH, QFile::ExeOther}};

} // namespace

QFile::Permissions fsPermissions(const QString& path)
{
    // An empty set is returned both for a file that cannot be examined and for one with none of
    // these bits.
    QFile::Permissions permissions;
    struct stat info {};
    if (!statOf(path, &info))
        return permissions;
    for (const auto& [bit, permission] : kPermissionBits)
        if (info.st_mode & bit)
            permissions |= permission;
    return permissions;
}

bool fsSetPermissions(const QString& path, QFile::Permissions permissions)
{
    // Built up from zero, so mode bits without a row in the table, such as set-user-ID or sticky,
    // are cleared by the call.
    mode_t mode = 0;
    for (const auto& [bit, permission] : kPermissionBits) {
        // The owner's bits are set by either of Qt's two names for them.
        if (permissions & permission)
            mode |= bit;
    }
    return !path.isEmpty() && ::chmod(toFsBytes(path).constData(), mode) == 0;
}

bool fsRemove(const QString& path)
{
    // A symbolic link is itself removed, not the file it leads to.
    return !path.isEmpty() && ::unlink(toFsBytes(path).constData()) == 0;
}

bool fsRename(const QString& from, const QString& to)
{
    // Replaces an existing file at the target in one step, and fails when the two paths lie on
    // different file systems.
    return ::rename(toFsBytes(from).constData(), toFsBytes(to).constData()) == 0;
}

bool fsCopy(const QString& from, const QString& to)
{
    const int in = ::open(toFsBytes(from).constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (in < 0)
        return false;
    // O_EXCL makes an existing target fail here, before the clean-up at the end that unlinks the
    // target; that clean-up therefore only meets a file made by this call.
    const int out =
        ::open(toFsBytes(to).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (out < 0) {
        ::close(in);
        return false;
    }
    bool copied = true;
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = ::read(in, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            copied = got == 0;
            break;
        }
        // A write may take fewer bytes than asked, so the rest of the buffer is offered again
        // until all of it is out.
        for (ssize_t done = 0; done < got;) {
            const ssize_t put = ::write(out, buffer + done, static_cast<size_t>(got - done));
            if (put < 0 && errno == EINTR)
                continue;
            if (put <= 0) {
                copied = false;
                break;
            }
            done += put;
        }
        if (!copied)
            break;
    }
    ::close(in);
    // Some file systems report a failed write only on closing, so the copy does not count as made
    // until this succeeds.
    if (::close(out) != 0)
        copied = false;
    if (!copied)
        ::unlink(toFsBytes(to).constData());
    return copied;
}

std::optional<QByteArray> fsRegularFileBytes(const QString& path, qint64 largest, FsFileOwner owner)
{
    // O_NOFOLLOW refuses a link only as the last name of the path; links among the folders before
    // it are still followed.
    const int noFollow = owner == FsFileOwner::CurrentUser ? O_NOFOLLOW : 0;
    const int fd = ::open(toFsBytes(path).constData(),
                          O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | noFollow);
    if (fd < 0)
        return std::nullopt;
    struct stat info {};
    std::optional<QByteArray> bytes;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size <= largest &&
        (owner == FsFileOwner::Anyone || info.st_uid == ::getuid())) {
        QByteArray buffer(static_cast<qsizetype>(info.st_size), Qt::Uninitialized);
        qsizetype done = 0;
        // Reads no further than the size found by fstat, so a file that grows meanwhile cannot
        // exceed the limit. One that shrinks ends the loop early, and the buffer is cut to what
        // was read.
        while (done < buffer.size()) {
            const ssize_t got = ::read(fd, buffer.data() + done, buffer.size() - done);
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                break;
            done += got;
        }
        buffer.truncate(done);
        bytes = std::move(buffer);
    }
    ::close(fd);
    // Set last because close may change errno. The open succeeded, so the reason must not look
    // like a missing file.
    if (!bytes)
        errno = EINVAL;
    return bytes;
}

bool fsOpen(QFile& file, const QString& path, QIODevice::OpenMode mode)
{
    int flags = O_CLOEXEC | O_NOCTTY;
    // ReadWrite contains the WriteOnly bit, so it has to be tested first.
    if ((mode & QIODevice::ReadWrite) == QIODevice::ReadWrite)
        flags |= O_RDWR | O_CREAT;
    else if (mode & QIODevice::WriteOnly)
        flags |= O_WRONLY | O_CREAT | ((mode & QIODevice::Append) ? O_APPEND : O_TRUNC);
    else
        flags |= O_RDONLY;
    const int fd = ::open(toFsBytes(path).constData(), flags, 0666);
    if (fd < 0)
        return false;
    // Once opened, the QFile owns the descriptor and closes it; until then it is still this
    // function's to close.
    if (!file.open(fd, mode, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
}

QString fsPathOfUrl(const QUrl& url)
{
    if (!url.isLocalFile())
        return {};
    // The fully encoded path is plain ASCII, so toLatin1 loses nothing, and "%E9" becomes the
    // single byte 0xE9 for fromFsBytes to keep.
    const QByteArray path =
        QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
    // A file on another machine keeps its host in front, as toLocalFile() has it.
    const QString host = url.host();
    if (!host.isEmpty() && host.compare(u"localhost", Qt::CaseInsensitive) != 0)
        return QStringLiteral("//") + host + fromFsBytes(path);
    return fromFsBytes(path);
}

QStringList fsEntries(const QString& folder)
{
    QStringList names;
    DIR* dir = ::opendir(toFsBytes(folder).constData());
    if (!dir)
        return names;
    while (const dirent* entry = ::readdir(dir)) {
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0)
            continue;
        names.append(fromFsBytes(entry->d_name));
    }
    ::closedir(dir);
    // readdir gives no particular order; sorting makes the result repeatable.
    names.sort();
    return names;
}

QString resolveChosenPath(const QString& chosen)
{
    const QString path = fsAbsolute(chosen);
    if (path.isEmpty() || fsExists(path))
        return path;
    const QStringList names = path.split(u'/', Qt::SkipEmptyParts);
    QString resolved;
    for (qsizetype i = 0; i < names.size(); ++i) {
        const QString folder = resolved.isEmpty() ? QStringLiteral("/") : resolved;
        QString name = names.at(i);
        // Names are settled from the root down, since each folder must be known before its entries
        // can be listed. Once a name is missing and unmatched, the folders below it list nothing
        // and the remaining names are kept as given.
        if (!fsExists(resolved + u'/' + name)) {
            QString match;
            int matches = 0;
            for (const QString& entry : fsEntries(folder)) {
                // An entry "caf" plus the byte 0xE9 is found both as "café", typed by a person,
                // and as "caf" plus U+FFFD, shown by Qt. The plain comparison also finds a link
                // whose target is gone, which fsExists denies.
                if (entry == name ||
                    (entry != readablePath(entry) && readablePath(entry) == name) ||
                    (entry != lossyName(entry) && lossyName(entry) == name)) {
                    match = entry;
                    ++matches;
                }
            }
            // With two or more candidates there is no telling which was meant, so the name is left
            // alone.
            if (matches == 1)
                name = match;
        }
        resolved += u'/' + name;
    }
    return resolved.isEmpty() ? path : resolved;
}

FsTemporaryFile::~FsTemporaryFile()
{
    // The name is empty until a file has been made, so a failed open leaves nothing to remove.
    if (m_autoRemove && !m_name.isEmpty())
        fsRemove(m_name);
}

bool FsTemporaryFile::open(SaveRecordMark& mark)
{
    static constexpr char kLetters[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    const QByteArray prefix = toFsBytes(m_prefix);
    for (int attempt = 0; attempt < 100; ++attempt) {
        QByteArray name = prefix;
        for (int k = 0; k < 6; ++k)
            name.append(kLetters[QRandomGenerator::global()->bounded(62)]);
        // A name taken already is passed over before it is planned, so that
        // a plan never names someone else's file.
        struct stat info {};
        if (::lstat(name.constData(), &info) == 0)
            continue;
        // A plan that cannot be noted does not stop the file from being made; it only means that
        // record is not called afterwards.
        const bool planned = mark.plan(fromFsBytes(name));
        const int fd =
            ::open(name.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) {
            const int error = errno;
            // No file was made under this name, so its plan is withdrawn before another is tried.
            // EEXIST means that someone took the name after the lstat above.
            mark.forget();
            if (error == EEXIST)
                continue;
            m_error = QString::fromLocal8Bit(std::strerror(error));
            return false;
        }
        ::close(fd);
        m_name = fromFsBytes(name);
        if (planned)
            mark.record(m_name);
        return true;
    }
    m_error = QString::fromLocal8Bit(std::strerror(EEXIST));
    return false;
}

bool FsTemporaryFile::open()
{
    QByteArray name = toFsBytes(m_prefix) + "XXXXXX";
    // mkstemp writes the letters it chose over the X's in this buffer, so the name is read from it
    // only afterwards.
    const int fd = ::mkstemp(name.data());
    if (fd < 0) {
        m_error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    ::close(fd);
    m_name = fromFsBytes(name);
    return true;
}

} // namespace vostan
