/*
 * Shows a MemTable in Qt item views and lets a check box column be ticked. No cell is copied:
 * rowCount(), columnCount() and data() ask the table on each call, and the table's signals, wired
 * up in the constructor, tell the views when to ask again. A tick takes the other direction, from
 * setData() into the table's edit and post calls. The model keeps a reference to the table, so the
 * table must outlive its use here.
 */
#include "dac/MemTableModel.h"

#include "dac/Field.h"
#include "dac/MemTable.h"

#include <exception>

namespace dac {

MemTableModel::MemTableModel(MemTable& table, QObject* parent) : QAbstractTableModel(parent), table_(table)
{
    // The two reset signals must come as a pair around a change, as Qt needs every
    // beginResetModel() closed by its endResetModel().
    connect(&table_, &MemTable::aboutToReset, this, [this] { beginResetModel(); });
    connect(&table_, &MemTable::resetDone, this, [this] { endResetModel(); });
    connect(&table_, &MemTable::rowChanged, this,
            [this](int row) { Q_EMIT dataChanged(index(row, 0), index(row, columnCount() - 1)); });
    // The span runs from the first to the last changed row, so views may repaint rows between them
    // that kept their value.
    connect(&table_, &MemTable::valuesChanged, this, [this](int column, int firstRow, int lastRow) {
        Q_EMIT dataChanged(index(firstRow, column), index(lastRow, column));
    });
}

void MemTableModel::setCheckColumn(int column)
{
    // The column affects titles, flags and cell contents of both the old and the new check column,
    // so a full reset replaces separate signals.
    beginResetModel();
    checkColumn_ = column;
    endResetModel();
}

int MemTableModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent means a cell's children, and a flat table has none.
    return parent.isValid() || !table_.active() ? 0 : table_.recordCount();
}

int MemTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() || !table_.active() ? 0 : table_.fieldCount();
}

QString MemTableModel::cellText(int row, int column) const
{
    const FieldDef& def = table_.fields().at(column);
    return Field(def.name, def.type, table_.value(row, column)).asString();
}

QVariant MemTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return {};
    const bool checkColumn = index.column() == checkColumn_;
    switch (role) {
    case Qt::DisplayRole:
        // The check column draws its box alone; its text stays available under TextRole.
        return checkColumn ? QVariant() : QVariant(cellText(index.row(), index.column()));
    case TextRole:
        return cellText(index.row(), index.column());
    case Qt::EditRole:
        return table_.value(index.row(), index.column());
    case Qt::CheckStateRole:
        if (!checkColumn)
            return {};
        // The comparison is on the text, so any other content, 2 for instance, shows as unticked.
        return cellText(index.row(), index.column()) == QLatin1String("1") ? Qt::Checked : Qt::Unchecked;
    case Qt::TextAlignmentRole:
        if (isNumeric(table_.fields().at(index.column()).type))
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant MemTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    if (section < 0 || section >= columnCount() || section == checkColumn_)
        return {};
    return table_.fields().at(section).name;
}

Qt::ItemFlags MemTableModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.column() == checkColumn_)
        flags |= Qt::ItemIsUserCheckable;
    return flags;
}

bool MemTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // Ticks are the one edit taken; a text editor's EditRole value is turned down here.
    if (role != Qt::CheckStateRole || !index.isValid() || index.column() != checkColumn_ || index.row() >= rowCount())
        return false;
    const bool checked = value.toInt() == Qt::Checked;
    // Qt calls this from its event handling, which no exception may cross.
    try {
        // Ticking a row makes it the current one, as clicking into a grid row does.
        table_.setRecNo(index.row());
        table_.edit();
        table_.setValue(index.column(), checked ? 1 : 0);
        // The table's rowChanged signal for the posted row becomes dataChanged through the
        // constructor's connection, so none is emitted here.
        table_.post();
        return true;
    } catch (const std::exception& error) {
        table_.cancel();
        Q_EMIT editFailed(QString::fromUtf8(error.what()));
        return false;
    }
}

} // namespace dac
