/*
 * Gives account classes 1 to 9 their starting colours from a fixed table, and an invalid QColor
 * for other numbers.
 */
#include "ledger/StartingColours.h"

#include <array>

namespace vostan {

QColor startingClassColor(int accountClass)
{
    static const std::array<QColor, 9> kColors{
        QColor(204, 204, 153), QColor(204, 204, 255), QColor(255, 255, 204),
        QColor(153, 255, 153), QColor(255, 204, 153), QColor(153, 255, 255),
        QColor(255, 204, 204), QColor(204, 204, 204), QColor(225, 225, 225)};
    if (accountClass < 1 || accountClass > 9)
        return {};
    // Class 1 stands at index 0.
    return kColors[static_cast<size_t>(accountClass - 1)];
}

} // namespace vostan
