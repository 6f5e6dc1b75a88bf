#pragma once

#include "HostFixture.h"

#include "dac/StatementTrace.h"
#include "data/U_Global_Library.h"
#include "forms/StandardMessage.h"

#include <QDialog>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

// A small host database for the lookup dialogs, a data module logged in to it, the statement
// trace, the messages that would have been shown, and the modal seam: each test hands over
// the steps a user takes while the dialog is open.
//
// Rows of DUVRA_PEC.MOTIVO_DESCLASSIFICACAO (SIGLA, CODIGO, DESCRICAO, VISIB_CURRAL):
//   AC 1 "AÇÃO JUDICIAL" 1 · DOC 2 "DOCUMENTAÇÃO INCOMPLETA" 1 · DOE 3 "DOENÇA" 0 ·
//   QT 4 "D'ÁGUA QUENTE" 1 · PCT 5 "50% DO LOTE" 1 · VAC 6 "VACINA VENCIDA" 0 · NUL 7 null 1
class LookupFixture : public ::testing::Test {
protected:
    using Steps = std::function<void(QDialog& dialog)>;

    static constexpr auto kMotivos = "select sigla, codigo, descricao from duvra_pec.motivo_desclassificacao";

    LookupFixture();
    ~LookupFixture() override;

    dac::Connection& connection() { return library_->DBXConnection; }
    const QString& databasePath() const { return database_; }
    // A deployment settings file that connects to the fixture's database; returns its path.
    QString writeSettingsFile() const { return host_.writeSettingsFile(database_); }

    // The next modal run shows the dialog, runs `steps` and returns its result; a dialog the
    // steps leave open fails the test and is cancelled.
    void whenShown(Steps steps);
    // Statements run since the last call, as the trace saw them.
    std::vector<dac::TraceEvent> takeTrace();
    // Number of rows of a host table, read through the admin connection.
    int rowCount(const QString& table) const;

    std::vector<QString> messages;

private:
    HostFixture host_;
    QString database_;
    std::unique_ptr<TGlobal_Library> library_;
    std::vector<dac::TraceEvent> trace_;
    forms::MessagePresenter previousPresenter_;
};

// Keys and clicks sent to the focused widget of the active window, as a user types them.
void typeText(const QString& text);
void pressKey(Qt::Key key);
