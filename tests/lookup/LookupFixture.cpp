/*
 * Builds the database, the logged-in data module and the hooks that the lookup tests share. The
 * constructor fills the table first, then creates the library on it, then redirects traces and
 * messages into the fixture; the destructor undoes the process-wide hooks. A test registers its
 * steps with whenShown, and they run in place of the modal loop when a dialog opens.
 */
#include "LookupFixture.h"

#include "hostdb/host/HostAdminConnection.h"
#include "lookup/ModalRunner.h"

#include <QApplication>
#include <QTest>

#include <sqlite3.h>

// host_ is declared before database_, so it already exists when the database is created from it.
LookupFixture::LookupFixture() : database_(host_.createDatabase(QStringLiteral("lookup.db")))
{
    {
        // Lives only in this block, so the admin connection is gone before the library connects.
        hostdb::HostAdminConnection admin(database_);
        struct Motivo {
            const char* sigla;
            int codigo;
            // A null pointer stands for SQL NULL and is inserted as an empty QVariant.
            const char* descricao;
            int visivel;
        };
        const Motivo motivos[] = {
            {"AC", 1, "AÇÃO JUDICIAL", 1}, {"DOC", 2, "DOCUMENTAÇÃO INCOMPLETA", 1},
            {"DOE", 3, "DOENÇA", 0},       {"QT", 4, "D'ÁGUA QUENTE", 1},
            {"PCT", 5, "50% DO LOTE", 1},  {"VAC", 6, "VACINA VENCIDA", 0},
            {"NUL", 7, nullptr, 1},
        };
        for (const Motivo& m : motivos) {
            admin.insert(
                QStringLiteral("DUVRA_PEC.MOTIVO_DESCLASSIFICACAO"),
                {{QStringLiteral("SIGLA"), QString::fromUtf8(m.sigla)},
                 {QStringLiteral("CODIGO"), m.codigo},
                 {QStringLiteral("DESCRICAO"), m.descricao ? QVariant(QString::fromUtf8(m.descricao)) : QVariant()},
                 {QStringLiteral("VISIB_CURRAL"), m.visivel}});
        }
    }
    library_ = std::make_unique<TGlobal_Library>(HostFixture::settings(database_));
    // Set after the library is built, so statements run by its constructor are not in the trace.
    library_->DBXConnection.setTraceHook([this](const dac::TraceEvent& event) { trace_.push_back(event); });
    // Messages are collected instead of shown, so no message window waits for a user. The earlier
    // presenter is kept for the destructor.
    previousPresenter_ = forms::setMessagePresenter(
        [this](QWidget*, forms::MessageKind, const QString& text) { messages.push_back(text); });
}

LookupFixture::~LookupFixture()
{
    // The runner holds the test's steps, which may refer to variables of a test that has ended.
    lookup::setModalRunner({});
    forms::setMessagePresenter(std::move(previousPresenter_));
}

void LookupFixture::whenShown(Steps steps)
{
    lookup::setModalRunner([steps = std::move(steps)](QDialog& dialog) {
        // Clears the result of an earlier run, so that a dialog object used twice cannot return
        // its old answer.
        dialog.setResult(0);
        dialog.show();
        // Typed keys go to the focus widget, and there is none until a window of the application
        // is active.
        if (!QTest::qWaitForWindowActive(&dialog))
            ADD_FAILURE() << "the dialog did not become the active window";
        steps(dialog);
        if (dialog.isVisible()) {
            ADD_FAILURE() << "the steps left the dialog open";
            dialog.reject();
        }
        return dialog.result();
    });
}

std::vector<dac::TraceEvent> LookupFixture::takeTrace()
{
    // Hands over the collected events and leaves the list empty for the next call.
    return std::exchange(trace_, {});
}

int LookupFixture::rowCount(const QString& table) const
{
    hostdb::HostAdminConnection admin(database_);
    sqlite3_stmt* statement = nullptr;
    // The quotes make schema and table one SQLite name with a dot in it, not a table in an
    // attached database.
    const QByteArray sql = QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(table).toUtf8();
    if (sqlite3_prepare_v2(admin.handle(), sql.constData(), -1, &statement, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << sqlite3_errmsg(admin.handle());
        return -1;
    }
    // Returns -1 when no row comes back, a value that no real count can equal.
    const int count = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int(statement, 0) : -1;
    sqlite3_finalize(statement);
    return count;
}

void typeText(const QString& text)
{
    // Needs a widget with focus, so call it from the steps of whenShown, after the dialog has
    // become active.
    QTest::keyClicks(QApplication::focusWidget(), text);
}

void pressKey(Qt::Key key)
{
    QTest::keyClick(QApplication::focusWidget(), key);
}
