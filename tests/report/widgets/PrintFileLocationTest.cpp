/*
 * Checks how the file to print to is named and placed. completed() turns what was typed into a
 * path with a folder and a suffix, safeFileName() replaces characters a file name may not hold,
 * and offered() joins a folder and a name into the first proposal. remember() records the folder
 * of an earlier print, which a later offered() prefers, so it has to be called first. The folder
 * tests work in a ScopedHome, while some completion cases rely on /tmp and /dev/null being there.
 */
#include "ScopedHome.h"

#include "report/model/ReportSettings.h"
#include "report/widgets/PrintFileLocation.h"

#include <QDir>

#include <gtest/gtest.h>

using report::PrintDestination;
using report::PrintFileLocation;
using report::ReportSettings;

namespace {

// One typed name and the path expected for it. A relative `file` is looked for in /pasta, the
// folder the test hands over as the offered one.
struct CompletionCase {
    const char* name;
    const char* typed;
    PrintDestination destination;
    const char* file; // in the folder /pasta unless absolute
};

class PrintFileCompletion : public ::testing::TestWithParam<CompletionCase> {};

TEST_P(PrintFileCompletion, GivesTheNameTheFormatsSuffixAndAFolder)
{
    const CompletionCase& c = GetParam();
    const QString wanted = QString::fromUtf8(c.file);
    // An absolute expectation is compared as it stands; a relative one gets the offered folder in
    // front, so "maio.pdf" becomes "/pasta/maio.pdf".
    EXPECT_EQ(PrintFileLocation::completed(QString::fromUtf8(c.typed), QStringLiteral("/pasta"), c.destination),
              QDir::isAbsolutePath(wanted) ? wanted : QStringLiteral("/pasta/") + wanted);
}

// What follows the last dot is not always a suffix: "2025" in a date, " Abate" after a blank and
// the whole of ".pdf" are part of the name, so ".pdf" is added. A real suffix stays even if it
// belongs to another format, and a lone trailing dot is not doubled. Existing folders, devices and
// paths ending in a slash come back unchanged, so that no file name is made out of them.
INSTANTIATE_TEST_SUITE_P(
    Names, PrintFileCompletion,
    ::testing::Values(
        CompletionCase{"PdfWithoutSuffix", "/tmp/relatorio", PrintDestination::PdfFile, "/tmp/relatorio.pdf"},
        CompletionCase{"ArchiveWithoutSuffix", "/tmp/relatorio", PrintDestination::ArchiveFile, "/tmp/relatorio.raf"},
        CompletionCase{"SuffixKept", "/tmp/relatorio.pdf", PrintDestination::PdfFile, "/tmp/relatorio.pdf"},
        CompletionCase{"SuffixInCapitalsKept", "/tmp/RELATORIO.PDF", PrintDestination::PdfFile, "/tmp/RELATORIO.PDF"},
        CompletionCase{"OtherSuffixKept", "/tmp/relatorio.txt", PrintDestination::PdfFile, "/tmp/relatorio.txt"},
        CompletionCase{"DottedDateIsNoSuffix", "/tmp/R01 Linha 1 30.05.2025", PrintDestination::PdfFile,
                       "/tmp/R01 Linha 1 30.05.2025.pdf"},
        CompletionCase{"WordsAfterADotAreNoSuffix", "/tmp/Linha 1. Abate", PrintDestination::PdfFile,
                       "/tmp/Linha 1. Abate.pdf"},
        CompletionCase{"TrailingDot", "/tmp/relatorio.", PrintDestination::PdfFile, "/tmp/relatorio.pdf"},
        CompletionCase{"DotInTheFolderOnly", "/tmp/v1.2/relatorio", PrintDestination::ArchiveFile,
                       "/tmp/v1.2/relatorio.raf"},
        CompletionCase{"HiddenNameWithoutSuffix", "/tmp/.pdf", PrintDestination::PdfFile, "/tmp/.pdf.pdf"},
        CompletionCase{"NameWithoutFolderGoesToTheOfferedFolder", "maio", PrintDestination::PdfFile, "maio.pdf"},
        CompletionCase{"ExistingFolderStays", "/tmp", PrintDestination::PdfFile, "/tmp"},
        CompletionCase{"DeviceStays", "/dev/null", PrintDestination::PdfFile, "/dev/null"},
        CompletionCase{"FolderPathStays", "/nao/existe/", PrintDestination::PdfFile, "/nao/existe/"},
        CompletionCase{"BlanksAroundAreDropped", "  /tmp/maio  ", PrintDestination::PdfFile, "/tmp/maio.pdf"}),
    [](const ::testing::TestParamInfo<CompletionCase>& test) { return std::string(test.param.name); });

// Kept out of the table because an empty expectation there is relative and would turn into
// "/pasta/". The table's tests are registered under the prefix "Names/", so the shared suite name
// does not clash.
TEST(PrintFileCompletion, NothingTypedStaysEmpty)
{
    EXPECT_EQ(PrintFileLocation::completed(QStringLiteral("  "), QStringLiteral("/pasta"), PrintDestination::PdfFile),
              QString());
}

struct SafeNameCase {
    const char* name;
    const char* given;
    const char* safe;
};

class PrintFileSafeName : public ::testing::TestWithParam<SafeNameCase> {};

TEST_P(PrintFileSafeName, KeepsOnlyWhatAFileNameMayHold)
{
    EXPECT_EQ(PrintFileLocation::safeFileName(QString::fromUtf8(GetParam().given)), QString::fromUtf8(GetParam().safe));
}

// Each forbidden or control character becomes a dash, but a run of them gives just one: "a//:b"
// becomes "a-b". Blanks and dots are removed from both ends only, which can leave nothing, as with
// " ... ".
INSTANTIATE_TEST_SUITE_P(
    Names, PrintFileSafeName,
    ::testing::Values(SafeNameCase{"Plain", "R01 Linha 1 30-05-2025", "R01 Linha 1 30-05-2025"},
                      SafeNameCase{"Accents", "Produção Março", "Produção Março"},
                      SafeNameCase{"Slashes", "R01 Linha 1/2 30/05/2025", "R01 Linha 1-2 30-05-2025"},
                      SafeNameCase{"WindowsForbidden", "a\\b:c*d?e\"f<g>h|i", "a-b-c-d-e-f-g-h-i"},
                      SafeNameCase{"RunsBecomeOneDash", "a//:b", "a-b"},
                      SafeNameCase{"ControlCharacters", "a\tb\nc", "a-b-c"},
                      SafeNameCase{"EndsTrimmed", "  relatorio. . ", "relatorio"},
                      SafeNameCase{"NothingLeft", " ... ", ""}),
    [](const ::testing::TestParamInfo<SafeNameCase>& test) { return std::string(test.param.name); });

// Which folder the dialog offers, by the folders that exist.
struct FolderCase {
    const char* name;
    bool documentsExists;
    const char* settingsFolder; // under the home folder; made when `settingsFolderExists`
    bool settingsFolderExists;
    const char* remembered; // under the home folder, made; "" for none; "gone" for a deleted one
    const char* offered; // under the home folder; "" for the home folder itself
};

class PrintFileFolder : public ::testing::TestWithParam<FolderCase> {};

TEST_P(PrintFileFolder, IsOneThatExists)
{
    const FolderCase& c = GetParam();
    // Declared first, so the home folder is in place before the settings are made and outlives
    // them.
    const ScopedHome home;
    if (c.documentsExists)
        home.makeFolder(QStringLiteral("Documents"));
    ReportSettings settings;
    // With no suggested name set, the file name is taken from this path, so "Report.pdf" is
    // expected in whichever folder is offered.
    settings.printFileName = home.filePath(QString::fromUtf8(c.settingsFolder) + QStringLiteral("/Report.pdf"));
    // When the settings folder is Documents this may ask for it a second time, so makeFolder()
    // must accept a folder that exists.
    if (c.settingsFolderExists)
        home.makeFolder(QString::fromUtf8(c.settingsFolder));
    const QString remembered = QString::fromUtf8(c.remembered);
    if (!remembered.isEmpty()) {
        // remember() is given a file path, but only its folder matters later: "antigo.pdf" is not
        // expected in the offer.
        PrintFileLocation::remember(home.makeFolder(remembered) + QStringLiteral("/antigo.pdf"));
        // Deleted only after it was remembered, so that offered() meets a stored folder that no
        // longer exists.
        if (remembered == QStringLiteral("gone"))
            QDir(home.filePath(remembered)).removeRecursively();
    }
    const QString offered = QString::fromUtf8(c.offered);
    EXPECT_EQ(PrintFileLocation::offered(settings, PrintDestination::PdfFile),
              (offered.isEmpty() ? home.path() : home.filePath(offered)) + QStringLiteral("/Report.pdf"));
}

// Together the cases fix the order of choice: the last folder printed to, the settings folder,
// Documents, then the home folder, with each one skipped when it does not exist. For example, a
// missing Relatorios leads to Documents, and without that to the home folder.
INSTANTIATE_TEST_SUITE_P(
    Folders, PrintFileFolder,
    ::testing::Values(FolderCase{"DocumentsAsTheSettingsSay", true, "Documents", true, "", "Documents"},
                      FolderCase{"HomeWithoutDocuments", false, "Documents", false, "", ""},
                      FolderCase{"TheSettingsFolder", true, "Relatorios", true, "", "Relatorios"},
                      FolderCase{"DocumentsWhenTheSettingsFolderIsMissing", true, "Relatorios", false, "", "Documents"},
                      FolderCase{"TheLastFolderPrintedTo", true, "Documents", true, "Saida", "Saida"},
                      FolderCase{"NotALastFolderThatIsGone", false, "Documents", false, "gone", ""}),
    [](const ::testing::TestParamInfo<FolderCase>& test) { return std::string(test.param.name); });

TEST(PrintFileName, IsTheReportsSuggestedNameForBothFormats)
{
    // No folder is made in this home, so the offers below lie directly in it.
    const ScopedHome home;
    ReportSettings settings;
    // The slash would split the name into a folder and a file, so it is expected back as a dash:
    // "1/A" becomes "1-A". The name carries no suffix; the destination decides between .pdf and
    // .raf.
    settings.suggestedFileName = QStringLiteral("R01 Linha 1/A 30-05-2025");
    EXPECT_EQ(PrintFileLocation::offered(settings, PrintDestination::PdfFile),
              home.filePath(QStringLiteral("R01 Linha 1-A 30-05-2025.pdf")));
    EXPECT_EQ(PrintFileLocation::offered(settings, PrintDestination::ArchiveFile),
              home.filePath(QStringLiteral("R01 Linha 1-A 30-05-2025.raf")));

    // Without a suggested name the archive falls back on a default name of its own.
    settings.suggestedFileName.clear();
    EXPECT_EQ(PrintFileLocation::offered(settings, PrintDestination::ArchiveFile),
              home.filePath(QStringLiteral("ReportArchive.raf")));
}

} // namespace
