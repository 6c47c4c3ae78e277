#include "TestSupport.h"

#include <QDir>
#include <stdexcept>

namespace vostan::test {

TempFolder::TempFolder()
{
    if (!m_dir.isValid())
        throw std::runtime_error("cannot create a temporary folder");
}

QString TempFolder::path(const QString& fileName) const
{
    return QDir(m_dir.path()).filePath(fileName);
}

} // namespace vostan::test
