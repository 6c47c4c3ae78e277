/*
 * Makes folders and files that are awkward to read or remove, and a palette for dark-theme tests.
 * The helpers write inside a TempFolder the caller owns, so their paths hold only while it lives.
 * Its destructor empties the folder through the FsPath helpers before QTemporaryDir removes the
 * folder itself. A folder, FIFO or drawing that cannot be created throws std::runtime_error.
 */
#include "TestSupport.h"

#include "core/FsPath.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <stdexcept>

#include <sys/stat.h>
#include <unistd.h>

namespace vostan::test {

TempFolder::TempFolder()
{
    if (!m_dir.isValid())
        throw std::runtime_error("cannot create a temporary folder");
}

namespace {

// Works depth first, because rmdir removes only an empty folder. Failures are ignored.
void removeTree(const QString& path)
{
    struct stat info {};
    // lstat does not follow links: a link to a folder is removed as a link, and what it points to
    // stays untouched.
    if (::lstat(toFsBytes(path).constData(), &info) == 0 && S_ISDIR(info.st_mode)) {
        for (const QString& entry : fsEntries(path))
            removeTree(path + u'/' + entry);
        ::rmdir(toFsBytes(path).constData());
    } else {
        fsRemove(path);
    }
}

} // namespace

TempFolder::~TempFolder()
{
    // Only the contents go here; the member m_dir is destroyed after this body and removes the top
    // folder.
    if (m_dir.isValid())
        for (const QString& entry : fsEntries(m_dir.path()))
            removeTree(m_dir.path() + u'/' + entry);
}

QString latin1Folder(const TempFolder& folder)
{
    const QString path = folder.root() + u'/' + fromFsBytes("caf\xe9");
    // mkdir fails on a name that exists, so a second call on the same folder throws.
    if (::mkdir(toFsBytes(path).constData(), 0700) != 0)
        throw std::runtime_error("cannot create a folder of a Latin-1 name");
    return path;
}

QString TempFolder::path(const QString& fileName) const
{
    return QDir(m_dir.path()).filePath(fileName);
}

QStringList picturesThatBlock(const TempFolder& folder)
{
    const QString fifo = folder.path(QStringLiteral("logo.png"));
    // Opening a FIFO to read blocks until something opens it to write, and nothing here does.
    if (::mkfifo(QFile::encodeName(fifo).constData(), 0600) != 0)
        throw std::runtime_error("cannot make a FIFO");
    const QString drawing = folder.path(QStringLiteral("drawing.svg"));
    QFile file(drawing);
    if (!file.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write a drawing");
    // Drawn, the drawing is red: a reader that takes it shows something.
    file.write(QStringLiteral("<svg xmlns='http://www.w3.org/2000/svg' "
                              "xmlns:xlink='http://www.w3.org/1999/xlink' width='10' height='10'>"
                              "<rect width='10' height='10' fill='red'/>"
                              "<image xlink:href='%1' width='10' height='10'/>"
                              "<image xlink:href='file://%1' width='10' height='10'/></svg>")
                   .arg(fifo)
                   .toUtf8());
    // The QFile is closed, and its buffer written out, as the function returns, before the caller
    // can use the paths.
    return {fifo, drawing};
}

QPalette darkPalette()
{
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(53, 53, 53));
    dark.setColor(QPalette::WindowText, Qt::white);
    dark.setColor(QPalette::Base, QColor(35, 35, 35));
    dark.setColor(QPalette::AlternateBase, QColor(53, 53, 53));
    dark.setColor(QPalette::ToolTipBase, QColor(25, 25, 25));
    dark.setColor(QPalette::ToolTipText, Qt::white);
    dark.setColor(QPalette::Text, Qt::white);
    dark.setColor(QPalette::Button, QColor(53, 53, 53));
    dark.setColor(QPalette::ButtonText, Qt::white);
    dark.setColor(QPalette::Highlight, QColor(42, 130, 218));
    dark.setColor(QPalette::HighlightedText, Qt::black);
    dark.setColor(QPalette::Light, QColor(80, 80, 80));
    dark.setColor(QPalette::Midlight, QColor(66, 66, 66));
    dark.setColor(QPalette::Mid, QColor(40, 40, 40));
    dark.setColor(QPalette::Dark, QColor(25, 25, 25));
    dark.setColor(QPalette::Shadow, QColor(10, 10, 10));
    dark.setColor(QPalette::PlaceholderText, QColor(150, 150, 150));
    // setColor without a group sets every group, so the disabled greys must come after the general
    // colours or be overwritten by them.
    dark.setColor(QPalette::Disabled, QPalette::Text, QColor(127, 127, 127));
    dark.setColor(QPalette::Disabled, QPalette::WindowText, QColor(127, 127, 127));
    dark.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(127, 127, 127));
    return dark;
}

} // namespace vostan::test
