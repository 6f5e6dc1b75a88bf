#pragma once

#include "dac/MemTable.h"
#include "dac/MemTableModel.h"
#include "dac/Query.h"
#include "lookup/SearchCase.h"
#include "lookup/SearchPredicate.h"

#include <QDialog>

class QAction;
class QComboBox;
class QLineEdit;
class QMenu;
class QRadioButton;
class QTableView;
class QToolBar;
class QToolButton;

namespace dac {
class Connection;
}

namespace lookup {

// What the two lookup dialogs share: the toolbar (OK, Cancela, Localizar), the search controls
// (column, operator, text, case option), both popup menus with their keys (Enter OK, Esc Cancela,
// F3 Localizar, Enter in the search box runs the search), the query with its in-memory table
// and the grid's model. Each dialog lays the controls out and runs its own search.
class LookupDialog : public QDialog {
    Q_OBJECT

public:
    LookupDialog(dac::Connection& connection, QWidget* parent);
    ~LookupDialog() override;

    // The comparison and the value to bind for an operator of the list and a search value.
    static SearchPredicate Predicado(const QString& operador, const QString& valor);

    QWidget* Panel_ToolBar = nullptr;
    QToolBar* ToolBar2 = nullptr;
    QToolButton* B_OK = nullptr;
    QToolButton* B_Cancela = nullptr;
    QToolButton* B_Localiza = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QComboBox* ComboBox2 = nullptr;
    QLineEdit* Word_Search = nullptr;
    QRadioButton* RadioMaiuscula = nullptr;
    QRadioButton* RadioMinuscula = nullptr;
    QRadioButton* RadioIdentico = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* Pesquisar1 = nullptr;
    QAction* OK1 = nullptr;
    QAction* Cancela1 = nullptr;
    QMenu* PopupMenu2 = nullptr;
    QAction* Localizar1 = nullptr;

    dac::Query query;
    dac::MemTable cdsMain;
    dac::MemTableModel model;

    void B_OKClick();
    void B_CancelaClick();
    void OK1Click();
    void Cancela1Click();
    void Pesquisar1Click();
    // Runs the search; then, unless it closed the dialog, stopped on several rows or failed, the
    // focus goes to the grid.
    void Localizar1Click();
    // Runs the search; false when it stopped on two or more rows or failed (the failure has been
    // shown with the standard error message).
    virtual bool B_LocalizaClick() = 0;

    // A length in designed pixels (96 dpi) on this screen.
    int scaled(int designedPixels) const;
    // Shows or hides "&Localizar" with the divider in front of it.
    void setLocalizaShown(bool shown);

protected:
    // The grid the dialog shows its rows in; the focus goes there after a search.
    virtual QTableView* grid() const = 0;

    SearchCase searchCase() const;
    // Replaces the filter between the markers with the search panel's filter line and binds
    // its value. Throws when no column or operator is selected.
    void applySearchFilter();
    // Selects an operator by its 1-based position; none outside 1 to 9.
    void selectOperator(int position);
    // The table's field names in column order.
    QStringList fieldNames() const;
    // Runs the caller's statement, wrapped, for the first time. A database error names the
    // caller's statement by its first line, not the dialog's "SELECT * FROM (" around it.
    void openCallerStatement(const QString& callerSql);
    // Opens the popup menu of the window or the grid at a position of `source`.
    void showPopupMenu(QWidget* source, const QPoint& position);
    // Fits the grid's columns to their content, none wider than a readable maximum.
    void fitColumns();
    // Puts the focus in the search box with its whole text selected, also once the window
    // becomes active (activation would otherwise leave only the cursor).
    void focusSearchText();

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildToolbar();
    void buildSearchControls();
    void buildMenus();
    void Word_SearchChange(const QString& text);

    // A toolbar shows and hides its buttons through their actions.
    QAction* localizaAction_ = nullptr;
    QAction* localizaDivider_ = nullptr;
    bool selectOnFocusIn_ = false;
};

} // namespace lookup
