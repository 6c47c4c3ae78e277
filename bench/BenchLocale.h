#pragma once
// The locales the benchmarks run in: the C locale of a machine set to
// C.UTF-8 (short dates "1 Jan 2025", read by the month names), English
// (United States) ("1/5/25") and German (Germany) ("05.01.25").
#include <QLocale>

#include <array>
#include <optional>
#include <string>

namespace vostan::bench {

inline constexpr std::array<const char*, 3> kLocaleNames{"C.UTF-8", "en_US", "de_DE"};

// The locale of one of kLocaleNames; nullopt for another name.
std::optional<QLocale> benchLocale(const std::string& name);

// The name the run was started with, for a benchmark that starts another
// process of its own.
const std::string& benchLocaleName();
void setBenchLocaleName(const std::string& name);

} // namespace vostan::bench
