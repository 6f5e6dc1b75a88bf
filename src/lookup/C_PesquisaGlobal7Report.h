#pragma once

#include "lookup/LookupDialog.h"
#include "lookup/TParametrosPesquisa.h"
#include "lookup/TickWalk.h"

#include <QStringList>

#include <memory>

class QCheckBox;
class QLabel;
class QTableView;

namespace lookup {
class ColumnFilterList;
class ColumnFilterProxy;
class CurrentRowLink;
} // namespace lookup

// The multi-select lookup dialog for report parameters: runs the statement the caller put in
// `parametrosPesquisa`, filters it by one column and by an active flag, lets the user tick rows
// (multi-select mode) and returns the chosen values as texts. The grid sorts and filters its
// rows in memory; ticks live in the in-memory table only. One instance is created at load.
class TF_PesquisaGlobal7Report : public lookup::LookupDialog {
    Q_OBJECT

public:
    static constexpr auto kSemSituacao = "Informe uma das situações, \"Ativo\" ou \"Inativo\" !";

    explicit TF_PesquisaGlobal7Report(dac::Connection& connection, QWidget* parent = nullptr);
    ~TF_PesquisaGlobal7Report() override;

    // Shows the dialog modally. On OK a new list of the chosen values (the caller owns it);
    // null otherwise. Lets no error out: a failure is shown with the standard error message
    // and gives null. `parametrosPesquisa` holds its defaults again afterwards.
    std::unique_ptr<QStringList> Open();

    TParametrosPesquisa parametrosPesquisa;
    // 0-based result column among the statement's columns, SEL not counted in multi-select mode.
    qint32 ResultField = 0;

    QWidget* Panel1 = nullptr;
    QWidget* Panel3 = nullptr;
    QWidget* Panel4 = nullptr;
    QWidget* Panel5 = nullptr;
    QWidget* pnlAtivo = nullptr;
    QCheckBox* chkAtivos = nullptr;
    QCheckBox* chkInativos = nullptr;
    QWidget* cxGrid1 = nullptr;
    QTableView* cxGrid1DBTableView1 = nullptr;
    QWidget* pnlMultiplasSelecao = nullptr;
    QToolButton* b_SelecionarTodos = nullptr;
    QToolButton* b_DesmarcarTodos = nullptr;
    QToolButton* b_InverterSelecao = nullptr;
    // The grid's own filter: what it keeps and a button that drops it.
    QWidget* pnlFiltro = nullptr;
    QLabel* lblFiltro = nullptr;
    QToolButton* b_LimparFiltro = nullptr;

    bool B_LocalizaClick() override;
    void chkAtivosClick();
    void chkInativosClick();
    void cxGrid1DBTableView1DblClick(const QModelIndex& index);
    void b_SelecionarTodosClick();
    void b_DesmarcarTodosClick();
    void b_InverterSelecaoClick();

    // The grid's in-memory sorting and per-column filter.
    lookup::ColumnFilterProxy& gridFilter() const { return *proxy_; }
    // Opens the searchable list of a column's values to filter the grid by (a right click on
    // its title); returns it, or null for a column that cannot be filtered.
    lookup::ColumnFilterList* showColumnFilterList(int column, const QPoint& globalPosition);

protected:
    QTableView* grid() const override { return cxGrid1DBTableView1; }
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void FormCreate();
    void FormShow();
    void LimparParametros();
    void MontarConsulta();
    void buildLayout();
    void buildGrid();
    void buildTickButtons();
    // Hides the active-flag column and sizes the others; after every opening of the table.
    void showColumns();
    void searchFromCheckBox();
    void walkShownRows(lookup::TickWalk::Action action);
    bool rowIsInactive(const QModelIndex& index) const;
    void updateFilterBar();

    lookup::ColumnFilterProxy* proxy_ = nullptr;
    lookup::CurrentRowLink* rowLink_ = nullptr;
    QString activeColumn_;
    int activeColourField_ = -1;
    int activeField_ = -1;
    int shownCount_ = 0;
    bool multi_ = false;
    bool vAtualizandoCheck = false;
    // The searches the window runs while it is being shown never close it.
    bool mostrando_ = false;
};

// The instance created at load; null before and after.
extern TF_PesquisaGlobal7Report* F_PesquisaGlobal7Report;
