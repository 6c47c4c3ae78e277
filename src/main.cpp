#include "app/App.h"
#include "app/Pictures.h"
#include "app/VostanApplication.h"
#include "core/FsPath.h"
#include "core/MemoryUse.h"
#include "dialogs/DialogFonts.h"
#include "file/OpenFile.h"

#include <QIcon>

int main(int argc, char** argv)
{
    // A ledger's password stays in memory for its later saves: no core dump
    // of the process may carry it to the disk.
    vostan::turnCoreDumpsOff();
    vostan::keepLargeBlocksApart();
    QApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    vostan::VostanApplication qapp(argc, argv);
    vostan::installLayoutFont();
    QApplication::setApplicationName(QStringLiteral("Vostan"));
    QApplication::setOrganizationName(QStringLiteral("Vostan"));
    QApplication::setApplicationVersion(vostan::App::versionText());
    QApplication::setWindowIcon(QIcon(vostan::Pictures::Vostan64()));
    vostan::App app;
    vostan::installLedgerWriter();
    // Documents named on the command line, as the desktop hands them over.
    // They are read from the arguments' own bytes (Qt has taken its options
    // out of them): Qt's decoded arguments lose a name's bytes that are not
    // UTF-8.
    QStringList documents;
    for (int i = 1; i < argc; ++i)
        documents.append(vostan::fsAbsolute(vostan::fromFsBytes(argv[i])));
    app.start(documents);
    return QApplication::exec();
}
