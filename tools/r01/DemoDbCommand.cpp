/*
 * Creates a demo host database and the settings file that connects to it. run checks the options
 * first, then refuses existing targets, draws random passwords, writes the settings file and lets
 * the generator build the database with the same passwords. A failed generation takes the settings
 * file away again, so it does not stay behind without its database. Wrong options throw
 * UsageError, and folder or file problems throw ToolError.
 */
#include "r01/DemoDbCommand.h"

#include "r01/CommandHelp.h"
#include "r01/CompanyLogo.h"
#include "r01/DemoSettingsFile.h"
#include "r01/ToolError.h"

#include "hostdb/demo/DemoDatabaseGenerator.h"

#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRandomGenerator>

#include <cstdio>
#include <limits>

namespace r01tool {

namespace {

// The whole length: one leading letter and 28 letters or digits.
constexpr int kRolePasswordLength = 29;
constexpr int kUserPasswordLength = 24;

// From the operating system's generator: these are real credentials of the demo database.
QString randomText(int length, const QString& alphabet)
{
    // bounded(n) yields 0 to n - 1, so each index is inside the alphabet, which must not be empty.
    QString text;
    text.reserve(length);
    for (int i = 0; i < length; ++i)
        text +=
            alphabet[static_cast<qsizetype>(QRandomGenerator::system()->bounded(static_cast<int>(alphabet.size())))];
    return text;
}

std::uint64_t parseSeed(const QString& text)
{
    bool ok = false;
    // Fails on an empty text, a minus sign, a fraction or a number above 64 bits, so none of them
    // turns silently into seed 0.
    const qulonglong seed = text.toULongLong(&ok);
    if (!ok)
        throw UsageError(QStringLiteral("--seed: expected a whole number from 0 to %1, found \"%2\"")
                             .arg(std::numeric_limits<qulonglong>::max())
                             .arg(text));
    return seed;
}

double parseScale(const QString& text)
{
    bool ok = false;
    // The C locale reads "1.5" the same way whatever the system's decimal sign is.
    const double scale = QLocale::c().toDouble(text, &ok);
    // Written as a negated range because NaN compares false with everything: it fails the range
    // test and is refused, where "scale < min || scale > max" would let it through.
    if (!ok || !(scale >= hostdb::demo::DemoOptions::kMinScale && scale <= hostdb::demo::DemoOptions::kMaxScale))
        throw UsageError(
            QStringLiteral("--scale: expected a number from %1 to %2 (1 is about three months), found \"%3\"")
                .arg(hostdb::demo::DemoOptions::kMinScale)
                .arg(hostdb::demo::DemoOptions::kMaxScale)
                .arg(text));
    return scale;
}

void refuseExisting(const QString& path)
{
    // exists() follows a symbolic link and is false when the link's target is missing, so the link
    // itself is tested as well.
    if (QFileInfo(path).exists() || QFileInfo(path).isSymLink())
        throw ToolError(
            QStringLiteral("%1 already exists; choose another --out folder or remove the file first").arg(path));
}

void printSummary(const hostdb::demo::DemoSummary& summary, const QString& hostPath, const QString& settingsPath,
                  qint64 milliseconds)
{
    // Each arg call fills the lowest-numbered placeholders still left, so the calls must keep the
    // order of %1 to %22; a call with two strings fills two at once.
    const auto& c = summary.counts;
    const QString date = QStringLiteral("yyyy-MM-dd");
    const QString text =
        QStringLiteral("Demo host database %1\n"
                       "  companies %2, production lines %3 (%4 with slaughter days)\n"
                       "  days %5 to %6: %7 slaughter days, %8 lots, %9 receivings\n"
                       "  permits %10 (%11 with identified animals, %12 disqualified), animals %13 (%14 identified), "
                       "sanitary slaughters %15\n"
                       "  busiest day: line %16 on %17 with %18 lots\n"
                       "  file size %19 bytes, generated in %20 ms\n"
                       "Settings file %21 (user %22; passwords only in this file)\n")
            .arg(hostPath)
            .arg(summary.companies)
            .arg(summary.lines)
            .arg(summary.slaughterLines)
            .arg(summary.firstDay.toString(date), summary.lastDay.toString(date))
            .arg(c.days)
            .arg(c.lots)
            .arg(c.receivings)
            .arg(c.permits)
            .arg(c.identifiedPermits)
            .arg(c.disqualifiedPermits)
            .arg(c.animals)
            .arg(c.identifiedAnimals)
            .arg(c.sanitarySlaughters)
            .arg(summary.busyLineId)
            .arg(summary.busyDay.toString(date))
            .arg(summary.busyDayLots)
            .arg(QFileInfo(hostPath).size())
            .arg(milliseconds)
            .arg(settingsPath, summary.userName);
    std::fputs(text.toLocal8Bit().constData(), stdout);
}

} // namespace

int DemoDbCommand::run(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Creates DIR/host.db, a demo host database, and DIR/r01.ini, the deployment settings that connect to it. "
        "The same seed and scale give the same data."));
    parser.addHelpOption();
    const QCommandLineOption outOption(QStringLiteral("out"), QStringLiteral("Folder for host.db and r01.ini."),
                                       QStringLiteral("DIR"));
    const QCommandLineOption seedOption(QStringLiteral("seed"), QStringLiteral("Seed of the data (default 1)."),
                                        QStringLiteral("N"), QStringLiteral("1"));
    const QCommandLineOption scaleOption(QStringLiteral("scale"),
                                         QStringLiteral("Length of the history; 1 is about three months (default 1)."),
                                         QStringLiteral("S"), QStringLiteral("1"));
    parser.addOptions({outOption, seedOption, scaleOption});
    // parse() only reports a failure, where process() would end the program itself. It takes the
    // first element of the list as the program name and not as an argument.
    if (!parser.parse(arguments))
        throw UsageError(parser.errorText());
    // Handled before the required options are checked, so --help works without --out.
    if (helpRequested(parser)) {
        std::fputs(commandHelpText(parser, arguments).toLocal8Bit().constData(), stdout);
        return 0;
    }
    if (!parser.isSet(outOption) || parser.value(outOption).isEmpty())
        throw UsageError(QStringLiteral("expected --out DIR"));
    if (!parser.positionalArguments().isEmpty())
        throw UsageError(QStringLiteral("unexpected argument \"%1\"").arg(parser.positionalArguments().front()));

    hostdb::demo::DemoOptions options;
    options.seed = parseSeed(parser.value(seedOption));
    options.scale = parseScale(parser.value(scaleOption));
    // Passed as a function, so the generator can ask for the logo of a company code.
    options.logo = &CompanyLogo::bmp;
    const hostdb::demo::DemoDatabaseGenerator generator(options);

    // Made absolute because the host path goes into the settings file, which must work from
    // another working directory too.
    const QDir folder(QDir(parser.value(outOption)).absolutePath());
    if (!folder.exists() && !QDir().mkpath(folder.path()))
        throw ToolError(QStringLiteral("cannot create the folder %1").arg(folder.path()));
    const QString hostPath = folder.absoluteFilePath(QStringLiteral("host.db"));
    const QString settingsPath = folder.absoluteFilePath(QStringLiteral("r01.ini"));
    // Both targets are checked before either is written, so an existing r01.ini stops the command
    // before it makes a host.db, and the other way round.
    refuseExisting(hostPath);
    refuseExisting(settingsPath);

    DemoSettingsFile settings;
    settings.database = hostPath;
    settings.userName = generator.userName();
    // The alphabet leaves out I, O, l, 0 and 1, which are easily misread when copied by hand. The
    // passwords do not come from the seed: two runs with the same seed give the same data but
    // different passwords.
    settings.password =
        randomText(kUserPasswordLength, QStringLiteral("ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789"));
    // The role password stands unquoted in SET ROLE, so it begins with a letter.
    settings.rolePassword = randomText(1, QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ"))
        + randomText(kRolePasswordLength - 1, QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"));
    // Written before the database, so a settings file that cannot be created costs no generation
    // time.
    settings.write(settingsPath);

    QElapsedTimer timer;
    timer.start();
    hostdb::demo::DemoSummary summary;
    try {
        summary = generator.create(hostPath, settings.password, settings.rolePassword);
    } catch (...) {
        // This run created the file, as write() fails on an existing one, so removing it cannot
        // delete somebody else's. The exception then goes on to the caller unchanged.
        QFile::remove(settingsPath);
        throw;
    }
    printSummary(summary, hostPath, settingsPath, timer.elapsed());
    return 0;
}

} // namespace r01tool
