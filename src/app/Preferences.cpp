#include "app/Preferences.h"

#include "core/FsPath.h"
#include "core/TextFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace vostan {

void readPreferenceLines(const QStringList& lines, PreferenceValues& values)
{
    const auto line = [&lines](int i) { return i < lines.size() ? lines.at(i) : QString(); };
    const QStringList fields = line(0).split(QLatin1Char('\t'));
    values.defaultData = line(1);
    values.addressData = line(2);

    values.progressFlag =
        fields.value(0).compare(QLatin1String("barsOff"), Qt::CaseInsensitive) != 0;

    if (values.transactionColors.isEmpty())
        values.transactionColors.append(QString());
    if (fields.size() <= 2) {
        values.transactionColors[0] = QStringLiteral("colorsOff");
    } else {
        values.transactionColors[0] = fields.at(2);
        for (int i = 3; i <= 11; ++i)
            values.transactionColors.append(fields.value(i));
    }

    // The page setup: line 4 and every line after it, joined as one text.
    for (int i = 3; i < lines.size(); ++i)
        values.PageSetup += lines.at(i);
}

QStringList preferenceLines(const PreferenceValues& values)
{
    QString colours = QStringLiteral("false");
    for (const QString& entry : values.transactionColors)
        colours += QLatin1Char('\t') + entry;
    const QString bars = values.progressFlag ? QStringLiteral("barsOn") : QStringLiteral("barsOff");
    return {bars + QLatin1Char('\t') + colours, values.defaultData, QStringLiteral("Deprecated"),
            values.PageSetup};
}

QString preferencesFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/Vostan");
}

QString preferencesPath()
{
    return preferencesFolder() + QStringLiteral("/Preferences");
}

QString olderPreferencesPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Vostan Prefs");
}

bool moveOlderPreferences(const QString& olderPath, const QString& path)
{
    if (!QFileInfo(olderPath).isFile() || QFileInfo::exists(path))
        return false;
    QDir().mkpath(QFileInfo(path).absolutePath());
    return QFile::rename(olderPath, path);
}

bool readPreferencesFile(const QString& path, QStringList* lines)
{
    // A few lines and a page setup: anything that is no regular file, or far
    // larger than that, is not read (a FIFO would hold the start-up).
    constexpr qint64 kLargestPreferences = 1024 * 1024;
    QFile file;
    QString error;
    if (!openImportFile(file, path, error, kLargestPreferences))
        return false;
    // The lines are UTF-8, but the start-up ledger's path keeps the bytes of
    // its name, whatever they are.
    QByteArray text = file.readAll();
    if (text.startsWith("\xEF\xBB\xBF"))
        text.remove(0, 3);
    if (text.endsWith('\n'))
        text.chop(1);
    lines->clear();
    if (text.isEmpty())
        return true;
    for (QByteArray line : text.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        lines->append(fromFsBytes(line));
    }
    return true;
}

bool writePreferencesFile(const QString& path, const QStringList& lines, QString* error)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder)) {
        if (error)
            *error = QStringLiteral("The folder \"%1\" cannot be created.").arg(folder);
        return false;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    bool written = true;
    for (const QString& line : lines)
        written = written && file.write(toFsBytes(line) + '\n') >= 0;
    // A full disk shows at the flush, before the file takes the old one's place.
    if (!written || !file.flush() || !file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

} // namespace vostan
