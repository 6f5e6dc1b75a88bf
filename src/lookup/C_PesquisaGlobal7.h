#pragma once

#include "lookup/LookupDialog.h"

#include <QString>
#include <QVariant>

class QTableView;

namespace lookup {
class CurrentRowLink;
}

// Style of a lookup call: browse and pick only, or browse, search and pick.
enum pgStyle { pgSingle = 0, pgWordSearch = 1 };

// The single lookup dialog: runs a caller's SELECT, lets the user filter its rows by one column
// and re-sort them by a title click, and returns one column's value of the row picked. One
// instance is created at load and reused by every call.
class TF_PesquisaGlobal7 : public lookup::LookupDialog {
    Q_OBJECT

public:
    explicit TF_PesquisaGlobal7(dac::Connection& connection, QWidget* parent = nullptr);
    ~TF_PesquisaGlobal7() override;

    // Shows the rows of `SQL` modally and returns the value of column `ResultField` (1-based,
    // ROWID columns counted) in the row picked with OK; a null QVariant otherwise. A statement
    // the database rejects raises out of Open without showing the window; so does a
    // `ResultField` outside the columns, once the window has closed.
    QVariant Open(const QString& SQL, qint32 ResultField, int DefaultField, int DefaultOperator, pgStyle Style,
                  const QString& OrderField);

    QWidget* Panel1 = nullptr;
    QTableView* DBGrid1 = nullptr;
    // The search-mode mark: 1 in pgWordSearch style, 0 in pgSingle style.
    int Tag = 0;

    bool B_LocalizaClick() override;
    void DBGrid1TitleClick(int column);
    void DBGrid1DblClick();
    void cdsMainAfterOpen();

protected:
    QTableView* grid() const override { return DBGrid1; }
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormShow();
    void buildLayout();
    void reopenShowingErrors();

    lookup::CurrentRowLink* rowLink_ = nullptr;
};

// The instance created at load; null before and after.
extern TF_PesquisaGlobal7* F_PesquisaGlobal7;
