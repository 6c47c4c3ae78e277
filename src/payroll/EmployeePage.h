#pragma once
// The Employee Information Page as plain logic: where each caption and value
// of the employee window stands on the printed page.
#include <QList>
#include <QString>
#include <functional>

namespace vostan {

struct EmployeePageInput {
    QString business; // field 1 of the business record
    // Captions and values in the order: name, address, city, phone,
    // emergency, emergency phone (left column); hire, rate, overtime, SSN,
    // exemptions (right column).
    QString captions[11];
    QString values[11];
    QString status;         // "S", "M" or "H"
    double leftWidth = 60;  // StaticText1 to StaticText4
    double lowerWidth = 75; // StaticText10
    double rightWidth = 80; // Hire, Rate, otRate
    double left = 0;        // paper's left edge
    double top = 0;         // paper's top edge
    double lineHeight = 14;
    std::function<double(const QString&)> width;
};

struct PageText {
    double x;
    double y;
    QString text;
    bool operator==(const PageText&) const = default;
};
struct EmployeePage {
    QList<PageText> texts;
    double ruleLeft = 0;
    double ruleRight = 500;
    double ruleY = 0;
};

EmployeePage employeePage(const EmployeePageInput& input);

} // namespace vostan
