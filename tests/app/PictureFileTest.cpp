/*
 * Checks that pictureFile gives an image for a regular picture file and a null image for anything
 * else, without hanging on a pipe or device. The tests build real files, links and FIFOs in
 * temporary folders and judge the result by its size or by isNull(). decodePicture, which takes
 * bytes instead of a path, is checked against the same drawing and a PNG to show that it accepts
 * raster data alone.
 */
#include "app/Pictures.h"

#include "core/FsPath.h"
#include "support/TestSupport.h"

#include <QBuffer>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace vostan {
namespace {

// The format is always PNG, whatever the name's ending. The different sizes the tests ask for let
// them tell one saved picture from another.
QString savedPicture(const QTemporaryDir& dir, const QString& name, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::red);
    const QString path = dir.filePath(name);
    EXPECT_TRUE(image.save(path, "PNG"));
    return path;
}

TEST(PictureFile, ReadsARegularPictureFileAndNothingElse)
{
    QTemporaryDir dir;
    const QString logo = savedPicture(dir, QStringLiteral("logo.png"), {20, 10});
    EXPECT_EQ(pictureFile(logo).size(), QSize(20, 10));

    EXPECT_TRUE(pictureFile(QString()).isNull());
    EXPECT_TRUE(pictureFile(dir.filePath(QStringLiteral("missing.png"))).isNull());
    EXPECT_TRUE(pictureFile(dir.path()).isNull()); // a folder

    // Named like a picture but holding text: the ending alone must not yield an image.
    QFile text(dir.filePath(QStringLiteral("notes.png")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a picture");
    text.close();
    EXPECT_TRUE(pictureFile(text.fileName()).isNull());

    // A file of 20 MB or more is not opened at all.
    QFile large(dir.filePath(QStringLiteral("large.png")));
    ASSERT_TRUE(large.open(QIODevice::WriteOnly));
    // Exactly 20 * 1024 * 1024 = 20971520 bytes, the smallest size that is refused.
    ASSERT_TRUE(large.resize(20 * 1024 * 1024));
    large.close();
    EXPECT_TRUE(pictureFile(large.fileName()).isNull());
}

TEST(PictureFile, ReadsALogoFromAFolderWhoseNameIsNotUtf8)
{
    test::TempFolder folder;
    const QString logo = test::latin1Folder(folder) + QStringLiteral("/logo.png");
    QImage image(12, 6, QImage::Format_RGB32);
    image.fill(Qt::blue);
    // Encoded in memory first, so the file with the unusual path is opened through fsOpen and not
    // by QImage from its name.
    QByteArray png;
    QBuffer buffer(&png);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
    ASSERT_TRUE(image.save(&buffer, "PNG"));
    QFile file;
    ASSERT_TRUE(fsOpen(file, logo, QIODevice::WriteOnly));
    ASSERT_EQ(file.write(png), png.size());
    file.close();

    const QImage read = pictureFile(logo);
    EXPECT_EQ(read.size(), QSize(12, 6));
    // PNG is lossless, so the exact blue must come back; the size alone would not show that the
    // pixels were read.
    EXPECT_EQ(read.pixelColor(0, 0), QColor(Qt::blue));
}

TEST(PictureFile, AReplacedFileIsReadAgain)
{
    QTemporaryDir dir;
    const QString logo = savedPicture(dir, QStringLiteral("logo.png"), {20, 10});
    EXPECT_EQ(pictureFile(logo).size(), QSize(20, 10));
    // Reading the unchanged file twice gives a remembered result, if there is one, the chance to
    // be used before the file is replaced.
    EXPECT_EQ(pictureFile(logo).size(), QSize(20, 10));

    ASSERT_TRUE(QFile::remove(logo));
    // Same path, new content: a result remembered by path alone would still be 20 x 10 here.
    savedPicture(dir, QStringLiteral("logo.png"), {64, 48});
    EXPECT_EQ(pictureFile(logo).size(), QSize(64, 48));
}

// Mended: a logo path naming a FIFO blocked the program, and a drawing
// naming a FIFO blocked the guarded reader itself.
TEST(PictureFile, NamedFilesThatAreNoRegularPicturesNeverBlockAndGiveNothing)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("logo.png"));
    // Nobody opens the other end, so an ordinary blocking open for reading would wait forever and
    // the test would hang.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString link = dir.filePath(QStringLiteral("link.png"));
    ASSERT_TRUE(QFile::link(fifo, link));
    const QString drawing = dir.filePath(QStringLiteral("drawing.svg"));
    {
        QFile file(drawing);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The drawing itself is a regular file; the FIFO is met only by following the image
        // reference inside it.
        file.write(QStringLiteral("<svg xmlns='http://www.w3.org/2000/svg' "
                                  "xmlns:xlink='http://www.w3.org/1999/xlink' width='10' "
                                  "height='10'><image xlink:href='file://%1' width='10' "
                                  "height='10'/></svg>")
                       .arg(fifo)
                       .toUtf8());
    }
    for (const QString& path : {fifo, link, drawing, QStringLiteral("/dev/zero"),
                                QStringLiteral("/dev/tty"), QStringLiteral("/proc/self/mem")}) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_TRUE(pictureFile(path).isNull());
    }
    // Bytes from elsewhere (the help site) decode as raster pictures only.
    QFile svg(drawing);
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    EXPECT_TRUE(decodePicture(svg.readAll()).isNull());
    // The counterpart: real PNG bytes do decode, so the null above is due to the drawing's format.
    const QString logo = savedPicture(dir, QStringLiteral("real.png"), {6, 4});
    QFile png(logo);
    ASSERT_TRUE(png.open(QIODevice::ReadOnly));
    EXPECT_EQ(decodePicture(png.readAll()).size(), QSize(6, 4));
}

} // namespace
} // namespace vostan
