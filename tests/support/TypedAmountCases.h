#pragma once
// The texts every form's typed amounts are tried with: those each form must
// refuse (the bank entry once posted them as other numbers), and those it
// must read, with the "#####0.00" text they read as.
#include <QString>
#include <QStringList>
#include <vector>

namespace vostan::test {

inline QStringList unreadableAmounts()
{
    return {"1,234.5.6",        "abc", "1e-3", QString::fromUtf8("\u0661\u0662\u0663"), "1e308",
            "99999999999999.99"};
}

struct ReadableAmount {
    QString typed;
    QString shown; // "#####0.00"
    double value;
};

inline std::vector<ReadableAmount> readableAmounts()
{
    return {{"(50.00)", "-50.00", -50.0}, {"1,234.50", "1234.50", 1234.5}, {"-3", "-3.00", -3.0}};
}

} // namespace vostan::test
