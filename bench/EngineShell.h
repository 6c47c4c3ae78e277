#pragma once
// The engine's own shell (sqlite3), run beside a benchmark on the same file
// in the same run: what the engine alone takes to read or write it.
#include <QProcess>
#include <QStringList>

namespace vostan::bench {

// Runs the shell with these arguments, its output thrown away; whether it
// ran to a clean end.
inline bool runShell(const QStringList& arguments)
{
    QProcess shell;
    shell.setStandardOutputFile(QProcess::nullDevice());
    shell.start(QStringLiteral("sqlite3"), arguments);
    return shell.waitForFinished(-1) && shell.exitStatus() == QProcess::NormalExit &&
           shell.exitCode() == 0;
}

inline bool shellAvailable()
{
    static const bool available = runShell({QStringLiteral("-version")});
    return available;
}

} // namespace vostan::bench
