// The one main() of the benchmarks: a QApplication on the offscreen platform
// for the Qt types and windows the measured code uses, short dates in the
// locale asked for, with the program's allocator settings.
//
//   --locale=C.UTF-8 | en_US | de_DE   the locale of every date the
//       benchmarks write and read (en_US when not given); C.UTF-8 is the C
//       locale, whose short dates ("1 Jan 2025") name the month
//   --every_locale   runs the benchmarks asked for once in each of the three,
//       each in a process of its own, so that no books made in one locale
//       are read in another
#include "BenchLocale.h"
#include "core/MemoryUse.h"

#include <QApplication>
#include <QLocale>
#include <QProcess>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Runs this program again in each locale with the other arguments, its
// output passed on; false when one of the runs fails.
bool runInEveryLocale(const QStringList& arguments)
{
    bool passed = true;
    for (const char* name : vostan::bench::kLocaleNames) {
        std::printf("\n==== locale %s ====\n", name);
        std::fflush(stdout);
        QProcess run;
        run.setProcessChannelMode(QProcess::ForwardedChannels);
        run.start(QCoreApplication::applicationFilePath(),
                  QStringList(arguments) << QStringLiteral("--locale=%1").arg(name));
        passed = run.waitForFinished(-1) && run.exitStatus() == QProcess::NormalExit &&
                 run.exitCode() == 0 && passed;
    }
    return passed;
}

} // namespace

int main(int argc, char** argv)
{
    // The program's own allocator settings, so that memory is measured as
    // the program uses it.
    vostan::keepLargeBlocksApart();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    // Our own arguments are taken out before the library reads the others.
    std::string localeName = "en_US";
    bool everyLocale = false;
    QStringList passedOn;
    std::vector<char*> kept{argv[0]};
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--locale=", 9) == 0) {
            localeName = argv[i] + 9;
        } else if (std::strcmp(argv[i], "--every_locale") == 0) {
            everyLocale = true;
        } else {
            kept.push_back(argv[i]);
            passedOn << QString::fromLocal8Bit(argv[i]);
        }
    }
    int keptCount = static_cast<int>(kept.size());
    kept.push_back(nullptr);

    QApplication app(keptCount, kept.data());
    if (everyLocale)
        return runInEveryLocale(passedOn) ? 0 : 1;
    const std::optional<QLocale> locale = vostan::bench::benchLocale(localeName);
    if (!locale) {
        std::fprintf(stderr, "unknown locale %s: give C.UTF-8, en_US or de_DE\n",
                     localeName.c_str());
        return 1;
    }
    QLocale::setDefault(*locale);
    vostan::bench::setBenchLocaleName(localeName);
    benchmark::AddCustomContext("locale", localeName);
    benchmark::Initialize(&keptCount, kept.data());
    if (benchmark::ReportUnrecognizedArguments(keptCount, kept.data()))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
