#pragma once

#include "data/DeploymentSettings.h"

#include <QCommandLineOption>
#include <QString>

class QCommandLineParser;

namespace r01tool {

// --settings FILE. Without it a command reads the settings the library would read
// (data::DeploymentSettings::locate: R01_SETTINGS when set, else r01.ini beside the program,
// else r01/r01.ini in the user's configuration folder).
QCommandLineOption settingsOption();

// The settings of the file the option names, or the located ones. Throws UsageError for an
// empty value and ToolError saying why the settings cannot be used (no file found included).
data::DeploymentSettings commandSettings(const QCommandLineParser& parser, const QCommandLineOption& option);

} // namespace r01tool
