// Two processes printing the rows and legends of the same line and day at once, in different
// listing modes, each print what they print alone: the scratch list the legends are counted in
// belongs to each session.

#include "DemoTestDatabase.h"
#include "ToolProcess.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <array>

namespace {

using demotest::DemoTestDatabase;

QStringList rowsArguments(const char* mode)
{
    const DemoTestDatabase& demo = DemoTestDatabase::shared();
    return {QStringLiteral("rows"),
            QStringLiteral("--settings"),
            demo.settingsPath,
            QStringLiteral("--version"),
            QStringLiteral("8"),
            QStringLiteral("--line"),
            QString::number(demo.summary.busyLineId),
            QStringLiteral("--date"),
            demo.summary.busyDay.toString(Qt::ISODate),
            QStringLiteral("--mode"),
            QString::fromLatin1(mode),
            QStringLiteral("--legends")};
}

TEST(TwoProcesses, RunningTheSameLineAndDayAtOncePrintEachTheirOwnLegends)
{
    demotest::ensureApplication();
    const std::array<const char*, 2> modes{"0", "1"};
    std::array<QByteArray, 2> alone;
    for (std::size_t i = 0; i < modes.size(); ++i) {
        const demotest::ToolRun run = demotest::runTool(rowsArguments(modes[i]));
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        ASSERT_TRUE(run.out.contains("# Habilitações"));
        alone[i] = run.out;
    }
    std::array<QProcess, 2> processes;
    for (std::size_t i = 0; i < modes.size(); ++i)
        processes[i].start(QStringLiteral(R01_TOOL_PATH), rowsArguments(modes[i]));
    for (std::size_t i = 0; i < modes.size(); ++i) {
        ASSERT_TRUE(processes[i].waitForFinished(120000));
        EXPECT_EQ(processes[i].exitCode(), 0) << processes[i].readAllStandardError().toStdString();
        EXPECT_EQ(processes[i].readAllStandardOutput(), alone[i]) << "mode " << modes[i];
    }
}

} // namespace
