#pragma once

#include <QObject>

class QAbstractItemView;

namespace lookup {

// Space (or Select) on a grid with a tick column switches the tick of the current row, whichever
// of the row's cells is current: the user moves along the text columns and ticks from there.
// Other keys, and a grid without a tick column, are left to the grid.
class SpaceTick : public QObject {
    Q_OBJECT

public:
    explicit SpaceTick(QAbstractItemView& view);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // False when there is no current row or no tick column.
    bool tickCurrentRow();

    QAbstractItemView& view_;
};

} // namespace lookup
