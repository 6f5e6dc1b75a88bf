/*
 * Checks that a preview window can show pages read from an archive file instead of a generated
 * report. The fixture first generates a real report, writes its pages to a temporary file and then
 * starts over with a new window, so each test opens an archive made by the same program. The path
 * a test puts in the chooser's variable is what the open action receives, and captured messages
 * show whether the attempt was reported.
 */
#include "PreviewTestFixture.h"

#include "report/devices/PageArchive.h"
#include "report/model/ReportError.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using forms::test::PreviewFixture;

// A preview whose "Abrir..." is answered by the test, with a four-page archive written from
// a report shown in the window.
class PreviewArchive : public PreviewFixture {
protected:
    // 100 rows at 25 a page make the four archived pages. The report and the window that made them
    // are then dropped, so pages seen later must come from the file or from a report the test
    // opens itself.
    void SetUp() override
    {
        PreviewFixture::SetUp();
        // The chooser reads the path when it is called, so a test sets it just before triggering
        // the action. The setter is static, hence the previous chooser is kept for TearDown.
        previousChooser_ = TCF_Preview7::setArchiveChooser([this](QWidget&) { return chosen; });
        ASSERT_TRUE(dir.isValid());
        archive = dir.filePath(QStringLiteral("quatro páginas.raf"));
        ASSERT_TRUE(open(100));
        ASSERT_EQ(viewer().pageCount(), 4);
        report::PageArchive::write(*viewer().document(), archive);
        window->close();
        testReport.reset();
        window = std::make_unique<TCF_Preview7>();
    }

    // The installed chooser captures this fixture, so it must be replaced before the fixture is
    // destroyed.
    void TearDown() override
    {
        TCF_Preview7::setArchiveChooser(std::move(previousChooser_));
        PreviewFixture::TearDown();
    }

    // Returns the full path. The local QFile closes on return, so the bytes are flushed before the
    // caller opens the file.
    QString writeFile(const QString& name, const QByteArray& bytes)
    {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }

    QTemporaryDir dir;
    QString archive;
    QString chosen;

private:
    TCF_Preview7::ArchiveChooser previousChooser_;
};

TEST_F(PreviewArchive, AbrirShowsTheArchivesPagesInPlaceOfTheReports)
{
    // Two pages here against four in the archive, so the page count tells which source is shown.
    ASSERT_TRUE(open(30));
    ASSERT_EQ(viewer().pageCount(), 2);
    chosen = archive;
    window->Abrir1->trigger();
    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(viewer().report(), nullptr);
    EXPECT_EQ(viewer().pageCount(), 4);
    EXPECT_EQ(viewer().currentPage(), 1);
    EXPECT_EQ(window->L_Status->text(), QStringLiteral("Página 1 de 4"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Visualização - quatro páginas.raf"));
    EXPECT_TRUE(window->NumEdit1->hasFocus());

    // Paging works on the archive's pages and nothing is generated.
    window->ppViewer1->lastPage();
    EXPECT_EQ(window->NumEdit1->text(), QStringLiteral("4"));
    EXPECT_FALSE(viewer().isGenerating());
}

TEST_F(PreviewArchive, ADamagedForeignOrMissingFileIsOneMessageAndThePagesStay)
{
    ASSERT_TRUE(open(30));
    QByteArray truncated;
    {
        QFile whole(archive);
        ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
        truncated = whole.read(whole.size() / 2);
    }
    // Half an archive, plain text and a path that was never created. Messages are cleared on each
    // pass so that the count of one belongs to the current file.
    for (const QString& file : {writeFile(QStringLiteral("truncado.raf"), truncated),
                                writeFile(QStringLiteral("texto.raf"), "isto não é um arquivo de páginas"),
                                dir.filePath(QStringLiteral("nenhum.raf"))}) {
        messages.texts.clear();
        chosen = file;
        window->Abrir1->trigger();
        ASSERT_EQ(messages.texts.size(), 1) << file.toStdString();
        EXPECT_TRUE(messages.texts.front().startsWith(
            QStringLiteral("Não foi possível abrir o arquivo de páginas %1.\n").arg(QDir::toNativeSeparators(file))))
            << messages.texts.front().toStdString();
        EXPECT_EQ(viewer().pageCount(), 2) << file.toStdString();
        EXPECT_EQ(viewer().report(), &testReport->report);
    }
}

TEST_F(PreviewArchive, CancellingTheChoiceChangesNothing)
{
    ASSERT_TRUE(open(30));
    // An empty path stands for a cancelled choice.
    chosen.clear();
    window->Abrir1->trigger();
    EXPECT_TRUE(messages.texts.isEmpty());
    EXPECT_EQ(viewer().pageCount(), 2);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Visualização"));
}

TEST_F(PreviewArchive, ExecuteArchiveShowsThePagesWithoutGeneratingAndRefusesABadFileBeforeShowing)
{
    window->ExecuteArchive(archive);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(viewer().pageCount(), 4);
    EXPECT_EQ(window->L_Status->text(), QStringLiteral("Página 1 de 4"));
    EXPECT_TRUE(messages.texts.isEmpty()) << messages.texts.join(QLatin1Char('\n')).toStdString();

    auto second = std::make_unique<TCF_Preview7>();
    // Here the error reaches the caller as an exception, unlike the menu action, which turns it
    // into a message.
    EXPECT_THROW(second->ExecuteArchive(writeFile(QStringLiteral("vazio.raf"), QByteArray())), report::ReportError);
    EXPECT_FALSE(second->isVisible());
}

} // namespace
