#pragma once
// The date texts every form that takes a date is tried with, locale by
// locale: each either reads as one day, posted in the text every row shows
// (shownDate), or is refused with a message and nothing written.  A form
// once posted "12/18/2026" as typed in the C locale, where it names no day,
// and the books left the entry out.
#include <QDate>
#include <QLocale>
#include <QString>
#include <vector>

namespace vostan::test {

struct TypedDate {
    QString typed;
    QDate day; // invalid: the text must be refused
};

struct LocaleDates {
    QLocale locale;
    std::vector<TypedDate> cases;
};

inline std::vector<LocaleDates> typedDatesByLocale()
{
    const QDate day(2026, 12, 18);
    const QDate none;
    // Texts every locale refuses: no day of February 31st, no date at all.
    const std::vector<TypedDate> refusedEverywhere{
        {"31/02/2026", none}, {"2/31/2026", none}, {"abc", none}, {"", none}, {"2026-13-18", none}};
    std::vector<LocaleDates> table{
        // C: the short form is "18 Dec 2026"; numbers go day, month, year.
        {QLocale::c(),
         {{"12/18/2026", none},
          {"18/12/2026", day},
          {"2026-12-18", day},
          {"18 Dec 2026", day},
          {"Dec 18 2026", none}}},
        // English (United States): "12/18/26", month first.
        {QLocale(QLocale::English, QLocale::UnitedStates),
         {{"12/18/2026", day},
          {"12/18/26", day},
          {"18/12/2026", none},
          {"2026-12-18", day},
          {"Dec 18, 2026", day},
          {"18 Dec 2026", none},
          {"Dec 18 2026", none}}},
        // English (United Kingdom): "18/12/2026", day first.
        {QLocale(QLocale::English, QLocale::UnitedKingdom),
         {{"12/18/2026", none},
          {"18/12/2026", day},
          {"2026-12-18", day},
          {"18 Dec 2026", day},
          {"Dec 18 2026", none}}},
        // German (Germany): "18.12.26", day first; "/" reads as well.
        {QLocale(QLocale::German, QLocale::Germany),
         {{"18.12.2026", day},
          {"18.12.26", day},
          {"12/18/2026", none},
          {"18/12/2026", day},
          {"2026-12-18", day},
          {"18 Dec 2026", none},
          {"Dec 18 2026", none}}},
    };
    for (LocaleDates& locale : table)
        locale.cases.insert(locale.cases.end(), refusedEverywhere.begin(), refusedEverywhere.end());
    return table;
}

// The default locale set for the life of the object, as the program's own
// would be.
class PinnedLocale {
public:
    explicit PinnedLocale(const QLocale& locale) { QLocale::setDefault(locale); }
    ~PinnedLocale() { QLocale::setDefault(m_before); }
    PinnedLocale(const PinnedLocale&) = delete;
    PinnedLocale& operator=(const PinnedLocale&) = delete;

private:
    QLocale m_before;
};

} // namespace vostan::test
