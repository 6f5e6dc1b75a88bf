#pragma once

#include <QPointer>
#include <QString>

#include <memory>

class QApplication;
class QWidget;
class TGlobal_Library;

namespace module {

// The module-wide state between load and unload: the toolkit's application object (ours
// only when the host has none), the data module, the load-time windows and the hidden
// top-level window that owns the windows the library shows.
class ModuleRuntime {
public:
    // Created while the system loader loads the library, destroyed when it unloads it. Both
    // only allocate and free unless the module has started, so they are safe under the
    // loader's lock.
    static void create();
    static void destroy();
    // The started module: runs the load-time start-up first if nothing has run it yet (on
    // Windows the first export does, see LibraryLoadWindows.cpp). Throws when the library is
    // not loaded.
    static ModuleRuntime& instance();
    // LibExit: releases what the start-up made, without starting the module first.
    static void release();

    ModuleRuntime(const ModuleRuntime&) = delete;
    ModuleRuntime& operator=(const ModuleRuntime&) = delete;

    // The load-time start-up. Never throws: a step that fails is recorded as the last error
    // and reported again by every export that needs what it should have made.
    void start() noexcept;
    // LibExit: load-time windows, then the data module, then the toolkit. A second call finds
    // nothing left and does nothing.
    void exit();

    // The data module; throws when LibExit has released it or the start-up could not make it.
    TGlobal_Library& dataModule() const;
    // Made by the first connect; throws when the toolkit could not start.
    QWidget& hostWindow();
    // The top-level window when a connect has made it, else null.
    QWidget* existingHostWindow() const;

    bool ownsApplication() const { return ownApplication_ != nullptr; }

private:
    ModuleRuntime() = default;
    ~ModuleRuntime();

    void startToolkit();
    void createLoadTimeWindows();

    std::unique_ptr<QApplication> ownApplication_;
    QPointer<QWidget> hostWindow_;
    QString toolkitProblem_;
    QString dataModuleProblem_;
    bool started_ = false;
    bool released_ = false;
};

} // namespace module
