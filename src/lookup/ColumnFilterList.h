#pragma once

#include <QFrame>
#include <QStringList>

#include <vector>

class QLineEdit;
class QListView;
class QModelIndex;
class QStringListModel;

namespace lookup {

class ColumnFilterProxy;

// What a right click on a title of the multi-select grid opens: a search box over a list of the
// column's distinct values, every one of them however many, "(Todos)" first. Typing keeps the
// values that contain the text, letter case and accents aside; a click on a value, or Enter,
// filters the grid by it and closes the list; "(Todos)" drops the column's filter; Esc closes.
class ColumnFilterList : public QFrame {
    Q_OBJECT

public:
    static constexpr auto kAll = "(Todos)";
    static constexpr auto kEmpty = "(vazio)";

    ColumnFilterList(ColumnFilterProxy& proxy, int column, QWidget* parent);

    QLineEdit* searchBox() const { return search_; }
    QListView* list() const { return list_; }
    // The entries listed, in order, as they read.
    QStringList entries() const;
    // Filters by the entry at `row` of the list (0, "(Todos)": no filter) and closes.
    void choose(int row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refill(const QString& text);
    void moveCurrent(int rows);
    int pageRows() const;

    ColumnFilterProxy& proxy_;
    int column_;
    QStringList values_;
    QStringList folded_;
    // The value behind each listed entry after "(Todos)".
    std::vector<qsizetype> listed_;
    QLineEdit* search_ = nullptr;
    QListView* list_ = nullptr;
    QStringListModel* model_ = nullptr;
};

} // namespace lookup
