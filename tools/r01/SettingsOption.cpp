/*
 * Defines the --settings option and loads the deployment settings it selects, from the named file
 * or the located one.
 */
#include "r01/SettingsOption.h"

#include "r01/ToolError.h"

#include <QCommandLineParser>

namespace r01tool {

QCommandLineOption settingsOption()
{
    return QCommandLineOption(QStringLiteral("settings"),
                              QStringLiteral("Deployment settings file (default: the file R01_SETTINGS names, else "
                                             "r01.ini beside r01, else ~/.config/r01/r01.ini)."),
                              QStringLiteral("FILE"));
}

data::DeploymentSettings commandSettings(const QCommandLineParser& parser, const QCommandLineOption& option)
{
    // Without this check an empty value would be passed to fromFile as a file name.
    if (parser.isSet(option) && parser.value(option).isEmpty())
        throw UsageError(QStringLiteral("--settings: expected FILE, found an empty value"));
    data::DeploymentSettings settings = parser.isSet(option) ? data::DeploymentSettings::fromFile(parser.value(option))
                                                             : data::DeploymentSettings::locate();
    // Loading reports failure through problem(), not an exception, so both sources are checked
    // here before a caller can use the settings.
    if (!settings.problem().isEmpty())
        throw ToolError(settings.problem());
    return settings;
}

} // namespace r01tool
