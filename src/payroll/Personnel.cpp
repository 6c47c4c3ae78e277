/*
 * Shows the employees of the shared payroll store in a table that cannot be edited. The model
 * keeps no copy of the rows but reads the store whenever the view asks, so refresh must be called
 * after the store changes. The column table supplies headings, widths and alignments; Data_Open
 * copies the alignments into the model while the window is built.
 */
#include "payroll/Personnel.h"

#include "payroll/PayrollLedger.h"
#include "platform/WindowKeys.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QPointer>
#include <QTableView>

namespace vostan {

namespace {

// One entry per employee column, in the store's column order. A column added to the store without
// an entry here would get no heading and a width of 0.
struct Column {
    const char* heading;
    int width;
    Qt::Alignment alignment;
};
// Only the first thirteen columns have a heading.
constexpr Column kColumns[PersonnelStore::kEmployeeColumns] = {
    {"Name", 150, Qt::AlignLeft},     {"Address", 150, Qt::AlignLeft},
    {"City", 150, Qt::AlignLeft},     {"Phone", 150, Qt::AlignLeft},
    {"SSN", 100, Qt::AlignLeft},      {"Exemptions", 80, Qt::AlignHCenter},
    {"Status", 60, Qt::AlignHCenter}, {"Hired", 60, Qt::AlignLeft},
    {"Rate", 60, Qt::AlignRight},     {"Emergency", 150, Qt::AlignLeft},
    {"Hotline", 150, Qt::AlignLeft},  {"Family", 60, Qt::AlignLeft},
    {"AddWH", 60, Qt::AlignLeft},     {"", 60, Qt::AlignLeft},
    {"", 80, Qt::AlignLeft},          {"", 80, Qt::AlignLeft},
    {"", 80, Qt::AlignLeft},
};

} // namespace

class PersonnelModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;
    int rowCount(const QModelIndex& parent = {}) const override
    {
        // Cells have no children, so a valid parent has no rows.
        return parent.isValid() ? 0 : static_cast<int>(payroll::store().Data.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : PersonnelStore::kEmployeeColumns;
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid())
            return {};
        // Reading with value gives empty text for a row or cell that is not there, so an employee
        // record shorter than the column count shows blanks.
        if (role == Qt::DisplayRole)
            return payroll::store().Data.value(index.row()).value(index.column());
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(alignments[index.column()] | Qt::AlignVCenter);
        return {};
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
            section < PersonnelStore::kEmployeeColumns)
            return QString::fromLatin1(kColumns[section].heading);
        // Other requests go to the base class, which numbers the rows in the vertical header.
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    // Nothing happens between the two calls because the store has already changed. The pair makes
    // the view read everything again, and its selection is lost.
    void reset()
    {
        beginResetModel();
        endResetModel();
    }
    // Horizontal alignment only; data adds the vertical centring. The flags are empty until
    // Data_Open fills them.
    Qt::Alignment alignments[PersonnelStore::kEmployeeColumns]{};
};

Personnel::Personnel() : QWidget(nullptr, Qt::Window)
{
    // Escape closes the window, as its Close command does.
    platform::escapeCloses(this);
    setObjectName(QStringLiteral("Personnel"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Employee Data"));
    resize(512, 300);
    setMinimumSize(480, 240);
    setMaximumSize(32000, 640);
    m_model = new PersonnelModel(this);
    m_list = new QTableView(this);
    m_list->setObjectName(QStringLiteral("Data"));
    // Leaves a margin of 13 on each side of the 512 by 300 window: 13 + 486 + 13 and 13 + 274 +
    // 13.
    m_list->setGeometry(13, 13, 486, 274);
    m_list->setModel(m_model);
    m_list->setAccessibleName(QStringLiteral("Employees"));
    // Keeps the widths set below from being dragged by the user.
    m_list->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    for (int column = 0; column < PersonnelStore::kEmployeeColumns; ++column)
        m_list->setColumnWidth(column, kColumns[column].width);
    Data_Open();
}

Personnel::~Personnel() = default;

void Personnel::Data_Open()
{
    // Every column keeps the default alignment but Exemptions and Status,
    // centred, and Rate, to the right.
    for (int column = 0; column < PersonnelStore::kEmployeeColumns; ++column)
        m_model->alignments[column] = kColumns[column].alignment;
}

// Hands out the store's own list, so a change made through it alters the payroll data itself and
// outlives this window.
QList<QStringList>& Personnel::Data()
{
    return payroll::store().Data;
}

QString& Personnel::PayPrefs()
{
    return payroll::store().PayPrefs;
}

QStringList& Personnel::Taxes()
{
    return payroll::store().Taxes;
}

void Personnel::refresh()
{
    m_model->reset();
}

} // namespace vostan
