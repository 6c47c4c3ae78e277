/*
 * Loads pictures along two paths, each with a cache of its own. The application's pictures go from
 * an accessor or byName to the one PictureStore, which looks them up under its root by resource
 * name. Files named by a path go through pictureFile, which checks them, reads their bytes and
 * hands these to decodePicture. Neither cache takes a lock, so calls must not overlap between
 * threads.
 */
#include "app/Pictures.h"

#include "core/FsPath.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <optional>
#include <sys/stat.h>

// Q_INIT_RESOURCE declares a function that lives in the global namespace, so it cannot be used
// inside vostan; this wrapper stands outside for that reason.
static void initPictureResources()
{
    Q_INIT_RESOURCE(pictures);
}

namespace vostan {

PictureStore::PictureStore(QString root) : m_root(std::move(root)) {}

QPixmap PictureStore::get(const QString& resourceName)
{
    const auto cached = m_cache.constFind(resourceName);
    if (cached != m_cache.constEnd())
        return *cached;
    const QString base = m_root + QLatin1Char('/') + resourceName;
    for (const QString& path :
         {base, base + QStringLiteral(".svg"), base + QStringLiteral(".png")}) {
        // The name is tried as given, then with ".svg", then with ".png", so a vector picture wins
        // over a PNG of the same name.
        if (!QFileInfo(path).isFile())
            continue;
        QImageReader reader(path);
        const QImage image = reader.read();
        // A candidate that exists but does not decode does not end the search; the next extension
        // still gets its turn.
        if (image.isNull())
            continue;
        QPixmap pixmap = QPixmap::fromImage(image);
        m_cache.insert(resourceName, pixmap);
        return pixmap;
    }
    return {}; // not cached: the next call tries again
}

namespace {

// 20,971,520 bytes. A file of exactly this size is already too large.
constexpr qint64 kLargestPictureFile = 20 * 1024 * 1024;

// Raster formats only: a vector picture (SVG) may name other files, which
// would be read in turn, whatever they are.
bool isRasterFormat(const QByteArray& format)
{
    static const QByteArray kFormats[] = {"png", "jpeg", "jpg", "gif", "bmp", "ico",  "pbm",
                                          "pgm", "ppm",  "xbm", "xpm", "tif", "tiff", "webp"};
    for (const QByteArray& known : kFormats)
        if (format.compare(known, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace

QImage decodePicture(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // A buffer has no file name to go by, so the bytes decide the format. Bytes of no known format
    // give an empty name, which isRasterFormat refuses before anything is decoded.
    reader.setDecideFormatFromContent(true);
    if (!isRasterFormat(reader.format()))
        return {};
    // A small compressed file can unfold into a huge image. At four bytes a pixel, 10000 by 10000
    // needs about 381 MB and is refused, while 8000 by 8000 needs about 244 MB and fits.
    reader.setAllocationLimit(256); // megabytes
    return reader.read();
}

QImage pictureFile(const QString& path)
{
    if (path.isEmpty())
        return {};
    // Looked at by the name's bytes: a logo in a folder whose name is not
    // UTF-8 is found as well.
    struct stat info {};
    if (::stat(toFsBytes(path).constData(), &info) != 0 || !S_ISREG(info.st_mode) ||
        info.st_size >= kLargestPictureFile)
        return {};
    // The time and size identify the version of the file that the image came from.
    struct Decoded {
        qint64 modified = 0;
        qint64 modifiedNanoseconds = 0;
        qint64 size = 0;
        QImage image;
    };
    // Lives as long as the program, with one entry per key; a changed file replaces its entry.
    static QHash<QString, Decoded> cache;
    const QString key = fsAbsolute(path);
    // Taken before the bytes are read: if the file changes in between, the entry keeps the older
    // stamp and the next call decodes again. The nanoseconds tell apart two saves of equal size
    // within one second.
    const qint64 modified = info.st_mtim.tv_sec;
    const qint64 modifiedNanoseconds = info.st_mtim.tv_nsec;
    const qint64 size = info.st_size;
    const auto known = cache.constFind(key);
    if (known != cache.constEnd() && known->modified == modified &&
        known->modifiedNanoseconds == modifiedNanoseconds && known->size == size)
        return known->image;
    // Passes 20,971,519, the largest size the test above lets through.
    const std::optional<QByteArray> bytes = fsRegularFileBytes(path, kLargestPictureFile - 1);
    if (!bytes)
        return {};
    // A null image is stored as well, so a file that does not decode is not tried again until it
    // changes. A failed read returns earlier and is not remembered.
    Decoded decoded{modified, modifiedNanoseconds, size, decodePicture(*bytes)};
    cache.insert(key, decoded);
    return decoded.image;
}

PictureStore& pictures()
{
    // Runs once, at the first call, and registers the resources before the store can look for
    // them. The store is never deleted, so its pixmaps are not destroyed after the application
    // object is gone.
    static PictureStore* store = [] {
        initPictureResources();
        return new PictureStore;
    }();
    return *store;
}

namespace Pictures {

// The accessor's name and its resource string are separate: SeparatorBar asks for
// "SeparatorBar.png", so an SVG of that name is not considered.
#define VOSTAN_PICTURE(name, resource)                                                             \
    QPixmap name()                                                                                 \
    {                                                                                              \
        return pictures().get(QStringLiteral(resource));                                           \
    }

VOSTAN_PICTURE(Vostan64, "Vostan64")
VOSTAN_PICTURE(LedgerPad, "LedgerPad")
VOSTAN_PICTURE(saved, "saved")
VOSTAN_PICTURE(saveme, "saveme")
VOSTAN_PICTURE(PersonTan, "PersonTan")
VOSTAN_PICTURE(PersonViolet, "PersonViolet")
VOSTAN_PICTURE(PersonCanary, "PersonCanary")
VOSTAN_PICTURE(PersonGreen, "PersonGreen")
VOSTAN_PICTURE(PersonOrange, "PersonOrange")
VOSTAN_PICTURE(PersonAqua, "PersonAqua")
VOSTAN_PICTURE(PersonRose, "PersonRose")
VOSTAN_PICTURE(PersonGrey, "PersonGrey")
VOSTAN_PICTURE(Plus, "Plus")
VOSTAN_PICTURE(remove, "remove")
VOSTAN_PICTURE(SeparatorBar, "SeparatorBar.png")
VOSTAN_PICTURE(unpaid, "unpaid")
VOSTAN_PICTURE(unpaidDim, "unpaidDim")
VOSTAN_PICTURE(brownfolder, "brownfolder")
VOSTAN_PICTURE(LaserCheck, "LaserCheck")
VOSTAN_PICTURE(LaserCheckDim, "LaserCheckDim")
VOSTAN_PICTURE(reddot, "reddot")
VOSTAN_PICTURE(copperdot, "copperdot")
VOSTAN_PICTURE(darkdot, "darkdot")
VOSTAN_PICTURE(securitylock, "securitylock")

#undef VOSTAN_PICTURE

QPixmap byName(const QString& name)
{
    // Kept by hand beside the list above: a new accessor missing here makes byName return an empty
    // pixmap. The keys are accessor names, so "SeparatorBar" is found and "SeparatorBar.png" is
    // not.
    static const QHash<QString, QPixmap (*)()> accessors{
        {QStringLiteral("Vostan64"), &Vostan64},
        {QStringLiteral("LedgerPad"), &LedgerPad},
        {QStringLiteral("saved"), &saved},
        {QStringLiteral("saveme"), &saveme},
        {QStringLiteral("PersonTan"), &PersonTan},
        {QStringLiteral("PersonViolet"), &PersonViolet},
        {QStringLiteral("PersonCanary"), &PersonCanary},
        {QStringLiteral("PersonGreen"), &PersonGreen},
        {QStringLiteral("PersonOrange"), &PersonOrange},
        {QStringLiteral("PersonAqua"), &PersonAqua},
        {QStringLiteral("PersonRose"), &PersonRose},
        {QStringLiteral("PersonGrey"), &PersonGrey},
        {QStringLiteral("Plus"), &Plus},
        {QStringLiteral("remove"), &remove},
        {QStringLiteral("SeparatorBar"), &SeparatorBar},
        {QStringLiteral("unpaid"), &unpaid},
        {QStringLiteral("unpaidDim"), &unpaidDim},
        {QStringLiteral("brownfolder"), &brownfolder},
        {QStringLiteral("LaserCheck"), &LaserCheck},
        {QStringLiteral("LaserCheckDim"), &LaserCheckDim},
        {QStringLiteral("reddot"), &reddot},
        {QStringLiteral("copperdot"), &copperdot},
        {QStringLiteral("darkdot"), &darkdot},
        {QStringLiteral("securitylock"), &securitylock},
    };
    const auto accessor = accessors.value(name, nullptr);
    return accessor ? accessor() : QPixmap();
}

} // namespace Pictures
} // namespace vostan
