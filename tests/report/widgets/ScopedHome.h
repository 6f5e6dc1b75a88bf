#pragma once

#include "report/widgets/PrintFileLocation.h"

#include <QByteArray>
#include <QDir>
#include <QTemporaryDir>

// A home folder of the test's own, empty unless the test fills it, for as long as the object
// lives: HOME, and no XDG user folders, so the documents folder is <home>/Documents. No folder
// is remembered from an earlier print while it lives.
class ScopedHome {
public:
    ScopedHome() : home_(qgetenv("HOME")), configHome_(qgetenv("XDG_CONFIG_HOME"))
    {
        qputenv("HOME", dir_.path().toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", dir_.filePath(QStringLiteral(".config")).toLocal8Bit());
        report::PrintFileLocation::forget();
    }
    ~ScopedHome()
    {
        report::PrintFileLocation::forget();
        restore("HOME", home_);
        restore("XDG_CONFIG_HOME", configHome_);
    }
    ScopedHome(const ScopedHome&) = delete;
    ScopedHome& operator=(const ScopedHome&) = delete;

    QString path() const { return dir_.path(); }
    QString filePath(const QString& name) const { return dir_.filePath(name); }
    // Makes <home>/<name> and gives its path.
    QString makeFolder(const QString& name) const
    {
        QDir(dir_.path()).mkpath(name);
        return dir_.filePath(name);
    }

private:
    static void restore(const char* name, const QByteArray& value)
    {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }

    QTemporaryDir dir_;
    QByteArray home_;
    QByteArray configHome_;
};
