#pragma once

#include <QString>

namespace r01tool {

// The deployment settings file that r01 demo-db writes beside its host database, in the
// format the data module reads (group [connection], see data/DeploymentSettings.h).
struct DemoSettingsFile {
    QString database;
    QString userName;
    QString password;
    QString rolePassword;

    // Creates `path` as a new file readable and writable by its owner only, then writes the
    // settings. Throws ToolError when the file exists or cannot be written; a file it created
    // is removed again on failure.
    void write(const QString& path) const;

    // A value in double quotes, as the settings reader (data/SettingsFileText) reads it back unchanged.
    static QString quoted(const QString& value);
};

} // namespace r01tool
