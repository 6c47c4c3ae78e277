#include "app/Pictures.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace vostan {
namespace {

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

    QFile text(dir.filePath(QStringLiteral("notes.png")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a picture");
    text.close();
    EXPECT_TRUE(pictureFile(text.fileName()).isNull());

    // A file of 20 MB or more is not opened at all.
    QFile large(dir.filePath(QStringLiteral("large.png")));
    ASSERT_TRUE(large.open(QIODevice::WriteOnly));
    ASSERT_TRUE(large.resize(20 * 1024 * 1024));
    large.close();
    EXPECT_TRUE(pictureFile(large.fileName()).isNull());
}

TEST(PictureFile, AReplacedFileIsReadAgain)
{
    QTemporaryDir dir;
    const QString logo = savedPicture(dir, QStringLiteral("logo.png"), {20, 10});
    EXPECT_EQ(pictureFile(logo).size(), QSize(20, 10));
    EXPECT_EQ(pictureFile(logo).size(), QSize(20, 10));

    ASSERT_TRUE(QFile::remove(logo));
    savedPicture(dir, QStringLiteral("logo.png"), {64, 48});
    EXPECT_EQ(pictureFile(logo).size(), QSize(64, 48));
}

} // namespace
} // namespace vostan
