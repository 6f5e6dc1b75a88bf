// A window run with the statement trace on, through a reconnect (the session set-up sets the
// role with its password), a preview, a PDF and a failing step: neither the database password
// nor the role password shows in the trace, the messages or the PDF.

#include "R01HostFixture.h"
#include "R01WindowSeams.h"

#include "dac/StatementTrace.h"
#include "forms/FormCreation.h"
#include "forms/MaskedDateEdit.h"
#include "forms/StandardMessage.h"
#include "forms/U_Preview7.h"
#include "report/widgets/PrintDialog.h"
#include "report/widgets/ReportViewer.h"
#include "reports/r01/U_RMonitoramentoDiarioRastreabilidadeV8.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

using Window = TF_RMonitoramentoDiarioRastreabilidadeV8;

// The checks at the end search one string, produced, which gathers traced statements and their
// values, window messages, the text of the PDF and its raw bytes.
TEST(R01WindowSecrets, TheTraceMessagesAndPdfNeverHoldAPassword)
{
    R01HostFixture host;
    R01WindowSeams::addOneLot(host);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());

    QString produced;
    // Armed for the third run only. The trace hook lowers it again on the first matching insert,
    // so the file is damaged once.
    bool corruptAtInsert = false;
    QByteArray header;
    host.library().DBXConnection.setTraceHook([&](const dac::TraceEvent& event) {
        produced += event.sql + QLatin1Char('\n');
        for (const auto& [name, value] : event.params)
            produced += name + QLatin1Char('=') + value + QLatin1Char('\n');
        // Writing 100 bytes of x over the start of the file destroys the SQLite header while a run
        // is under way, so a real database error reaches the window's message.
        if (corruptAtInsert
            && event.sql.contains(QLatin1String("INSERT INTO DUVRA.CLAUSULA_IN"), Qt::CaseInsensitive)) {
            corruptAtInsert = false;
            QFile file(host.path());
            if (file.open(QIODevice::ReadWrite))
                file.write(QByteArray(100, 'x'));
        }
    });
    const R01WindowSeams seams([&](const QString& text) { produced += text + QLatin1Char('\n'); });
    {
        std::unique_ptr<Window> window(forms::CreateForm<Window>(nullptr, host.library()));
        window->show();
        window->cxDateEditDataAbate->setDate(R01HostFixture::kDay);
        const QString pdf = dir.filePath(QStringLiteral("R01.pdf"));
        window->setPrintDialogRunner([&](report::PrintDialog& dialog) {
            report::PrintDialogResult choice = dialog.choice();
            choice.destination = report::PrintDestination::PdfFile;
            choice.filePath = pdf;
            dialog.setChoice(choice);
            return true;
        });

        // The next statement connects again and runs the session set-up under the trace.
        host.library().DBXConnection.close();
        // The connection was just closed, so this click traces the role statement that the
        // IDENTIFIED BY check looks for.
        window->B_Visualiza->click();
        window->B_Imprime->click();
        {
            // The good header is kept before the damage and written back once the window is gone.
            QFile file(host.path());
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            header = file.read(100);
        }
        corruptAtInsert = true;
        window->B_Visualiza->click();

        QProcess text;
        text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        ASSERT_TRUE(text.waitForFinished(60000));
        // Both forms are searched: pdftotext gives the readable page text, while the raw bytes
        // show what lies outside it, such as document properties. Latin-1 maps each byte to one
        // character, so nothing is lost.
        produced += QString::fromUtf8(text.readAllStandardOutput());
        QFile raw(pdf);
        ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
        produced += QString::fromLatin1(raw.readAll());
    }
    {
        QFile file(host.path());
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        file.write(header);
    }
    // The hook refers to locals that are destroyed before host, so it is removed while they still
    // exist.
    host.library().DBXConnection.setTraceHook({});

    // These three checks prove that the set-up, the failure and the PDF all reached the string;
    // without them the password checks would pass on empty text.
    EXPECT_TRUE(produced.contains(QLatin1String("IDENTIFIED BY"), Qt::CaseInsensitive)) << "the set-up was not traced";
    EXPECT_TRUE(produced.contains(QLatin1String("not a database"))) << "the failing step left no message";
    EXPECT_TRUE(produced.contains(QLatin1String("%PDF-"))) << "no PDF was written";
    EXPECT_FALSE(produced.contains(R01HostFixture::password(), Qt::CaseInsensitive));
    EXPECT_FALSE(produced.contains(R01HostFixture::rolePassword(), Qt::CaseInsensitive));
}

} // namespace
