#pragma once
// The fixed-point money amount of the payroll arithmetic: a signed 64-bit
// count of ten-thousandths (four decimals).  Sums of fixed-point amounts are
// exact; where one meets a double, both are taken as doubles and the result
// is brought back to four decimals, rounded half away from zero.
#include <QtGlobal>
#include <cmath>

namespace vostan {

struct Currency {
    qint64 units = 0; // ten-thousandths

    static constexpr qint64 kScale = 10000;

    static Currency fromDouble(double value)
    {
        return Currency{static_cast<qint64>(std::llround(value * kScale))};
    }
    double toDouble() const { return static_cast<double>(units) / kScale; }

    // Division by a whole number, kept to four decimals (rounded).
    Currency dividedBy(qint64 divisor) const
    {
        const double quotient = static_cast<double>(units) / static_cast<double>(divisor);
        return Currency{static_cast<qint64>(std::llround(quotient))};
    }

    Currency operator+(Currency other) const { return Currency{units + other.units}; }
    Currency operator-(Currency other) const { return Currency{units - other.units}; }
    Currency& operator+=(Currency other)
    {
        units += other.units;
        return *this;
    }
    bool operator==(const Currency&) const = default;
};

} // namespace vostan
