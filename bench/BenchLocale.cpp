/*
 * Maps the run's locale names to Qt locales and keeps the chosen name in one process-wide string;
 * storing a name neither checks it nor changes Qt's default locale.
 */
#include "BenchLocale.h"

namespace vostan::bench {

namespace {
std::string& runLocale()
{
    static std::string name = "en_US";
    return name;
}
} // namespace

std::optional<QLocale> benchLocale(const std::string& name)
{
    // Names must match exactly: "en_us" gives nullopt.
    if (name == "C.UTF-8")
        return QLocale::c();
    if (name == "en_US")
        return QLocale(QLocale::English, QLocale::UnitedStates);
    if (name == "de_DE")
        return QLocale(QLocale::German, QLocale::Germany);
    return std::nullopt;
}

const std::string& benchLocaleName()
{
    return runLocale();
}

void setBenchLocaleName(const std::string& name)
{
    runLocale() = name;
}

} // namespace vostan::bench
