#pragma once

#include "reports/r01/R01Version.h"

#include "reports/r01/R01RunParameters.h"

#include "data/DeploymentSettings.h"

#include <QCommandLineOption>
#include <QDate>
#include <QString>
#include <QStringList>

class QCommandLineParser;

namespace r01tool {

// What picks one run of R01: the settings, the version, and the line and date bound.
struct RunSelection {
    data::DeploymentSettings settings;
    r01::R01Version version = r01::R01Version::V8;
    r01::R01RunParameters run; // the mode is the command's to read
};

// The options every command that runs R01 takes: --settings (see SettingsOption), --layout,
// --line, --date.
class RunSelectionOptions {
public:
    RunSelectionOptions();
    void addTo(QCommandLineParser& parser) const;
    // Everything but the settings; throws UsageError for a missing or unusable value.
    RunSelection read(const QCommandLineParser& parser) const;
    // The settings (see SettingsOption), read once every argument was checked.
    data::DeploymentSettings readSettings(const QCommandLineParser& parser) const;

private:
    QCommandLineOption settings_;
    QCommandLineOption version_;
    QCommandLineOption line_;
    QCommandLineOption date_;
};

// The option values the commands that run R01 share. Each throws UsageError naming the
// option, what it expects and what it found.
// The names of the layout version option: "--layout", and "--version" as it was first called.
QStringList layoutOptionNames();
QString requiredOption(const QCommandLineParser& parser, const QCommandLineOption& option);
r01::R01Version parseVersion(const QString& text);
double parseLine(const QString& text);
// YYYY-MM-DD, dd/mm/yyyy, "today" or "yesterday" (the local calendar's).
QDate parseDate(const QString& text, const QDate& today = QDate::currentDate());
// 1 "Toda Numeração", 0 "Por Faixa", as the run binds it.
double parseMode(const QString& text);
// The window's mode when none is given: every number in version 8, by range in 6.
double defaultMode(r01::R01Version version);
// --mode when given, else the window's.
double modeOption(const QCommandLineParser& parser, const QCommandLineOption& option, r01::R01Version version);

} // namespace r01tool
