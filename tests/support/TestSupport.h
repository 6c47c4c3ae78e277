#pragma once
// Helpers shared by the tests: temporary folders for ledger files.
#include <QPalette>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace vostan::test {

// A temporary folder that lives as long as the object; path(name) gives a
// file path inside it.
class TempFolder {
public:
    TempFolder();
    // Also what Qt's own removal passes over: names that are not UTF-8.
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    QString path(const QString& fileName) const;
    QString root() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};

// A new folder in folder named "caf" and the one byte 0xE9 (a Latin-1 "é",
// not UTF-8), held as FsPath holds such a name.
QString latin1Folder(const TempFolder& folder);

// Paths in the folder that name pictures no reader may wait on: a FIFO
// called "logo.png", and a drawing whose image names that FIFO.
QStringList picturesThatBlock(const TempFolder& folder);

// The colours a dark desktop theme gives: light text on dark grey windows.
QPalette darkPalette();

} // namespace vostan::test
