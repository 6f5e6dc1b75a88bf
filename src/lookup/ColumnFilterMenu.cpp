/*
 * Fills a menu with one column's filter choices and wires each entry back to the proxy. The
 * entries and their check marks are a snapshot read while filling; a later filter change doesn't
 * update them. Picking an entry calls the proxy, which refilters the grid and emits its signal.
 */
#include "lookup/ColumnFilterMenu.h"

#include "lookup/ColumnFilterProxy.h"

#include <QLocale>
#include <QMenu>

#include <algorithm>

namespace lookup {

void ColumnFilterMenu::fill(QMenu& menu, ColumnFilterProxy& proxy, int column)
{
    const bool filtered = proxy.filters().contains(column);
    QAction* all = menu.addAction(QStringLiteral("(Todos)"));
    all->setCheckable(true);
    all->setChecked(!filtered);
    QObject::connect(all, &QAction::triggered, &proxy, [&proxy, column] { proxy.clearColumnFilter(column); });
    menu.addSeparator();
    const QStringList values = proxy.valuesOf(column);
    const qsizetype listed = std::min<qsizetype>(values.size(), kMaxValues);
    for (qsizetype i = 0; i < listed; ++i) {
        // The lambda keeps this value, not the caption, so picking "(vazio)" filters by the empty
        // text itself.
        const QString value = values.at(i);
        QAction* choice = menu.addAction(value.isEmpty() ? QStringLiteral("(vazio)") : value);
        choice->setCheckable(true);
        choice->setChecked(filtered && proxy.filters().value(column) == value);
        QObject::connect(choice, &QAction::triggered, &proxy,
                         [&proxy, column, value] { proxy.setColumnFilter(column, value); });
    }
    // With 620 distinct values, 500 are listed and the last entry reports the other 120.
    if (listed < values.size()) {
        menu.addSeparator();
        menu.addAction(leftOutText(values.size() - listed))->setEnabled(false);
    }
}

QString ColumnFilterMenu::leftOutText(qsizetype leftOut)
{
    // The count reads the same whatever the machine's locale.
    const QString count = QLocale(QLocale::Portuguese, QLocale::Brazil).toString(static_cast<qlonglong>(leftOut));
    return leftOut == 1 ? QStringLiteral("… e mais 1 valor: reduza as linhas com Localizar")
                        : QStringLiteral("… e mais %1 valores: reduza as linhas com Localizar").arg(count);
}

} // namespace lookup
