/*
 * Watches the grid's key presses ahead of the grid itself and turns a plain Space or Select into a
 * check-state write on the current row. The key is swallowed only when a checkable cell was found;
 * otherwise it goes on to the grid.
 */
#include "lookup/SpaceTick.h"

#include <QAbstractItemView>
#include <QKeyEvent>

namespace lookup {

SpaceTick::SpaceTick(QAbstractItemView& view) : QObject(&view), view_(view)
{
    // The view is also this object's parent, so the filter lives as long as the view it refers to.
    view_.installEventFilter(this);
}

bool SpaceTick::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &view_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // The keypad flag is ignored, but Space with Ctrl, Shift or Alt stays with the grid.
        const bool tickKey = (key->key() == Qt::Key_Space || key->key() == Qt::Key_Select)
            && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        if (tickKey && tickCurrentRow())
            return true;
    }
    return QObject::eventFilter(watched, event);
}

bool SpaceTick::tickCurrentRow()
{
    const QModelIndex current = view_.currentIndex();
    if (!current.isValid())
        return false;
    QAbstractItemModel* model = view_.model();
    for (int column = 0; column < model->columnCount(); ++column) {
        const QModelIndex box = current.siblingAtColumn(column);
        if (!box.flags().testFlag(Qt::ItemIsUserCheckable))
            continue;
        const bool checked = box.data(Qt::CheckStateRole).toInt() == Qt::Checked;
        // Only the row's first checkable cell is switched, and the key counts as handled even if
        // the model refuses the write.
        model->setData(box, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
        return true;
    }
    return false;
}

} // namespace lookup
