#pragma once

#include <QAbstractTableModel>

namespace dac {

class MemTable;

// An item model over a MemTable: one row per table row, one column per field, headers the
// field names. It reads the table's rows in place and follows the table's resets and posts.
// One column may be a check box column (checked for the value "1", no title: the boxes say what
// it is); ticking it edits the row in the table, never the database.
class MemTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    // The value as text, as a grid shows it, in every column (the check column included).
    static constexpr int TextRole = Qt::UserRole + 1;

    explicit MemTableModel(MemTable& table, QObject* parent = nullptr);

    MemTable& table() const { return table_; }
    // -1 for none.
    void setCheckColumn(int column);
    int checkColumn() const { return checkColumn_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // The text a grid shows for a value of a field.
    QString cellText(int row, int column) const;

Q_SIGNALS:
    // A tick that the table refused (the field cannot hold 1 or 0, say).
    void editFailed(const QString& message);

private:
    MemTable& table_;
    int checkColumn_ = -1;
};

} // namespace dac
