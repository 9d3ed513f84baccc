// Tests that must leave no file behind run under the program's own application object with HOME,
// the XDG folders and the runtime folder in empty temporary folders; after the run (and the web
// engine's processes) has ended, anything found there fails the test.
#pragma once

#include "app/application.h"
#include "pages/info/home_view.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <gtest/gtest.h>

namespace keypane::test {

// Everything under the folder, files and directories, relative to it.
inline QStringList entriesUnder(const QString& root)
{
    QStringList found;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        found << QDir(root).relativeFilePath(it.next());
    found.sort();
    return found;
}

// Runs every test in a fresh HOME, whose path goes to `home` first. The XDG folders do not exist
// yet: whoever writes there must create them, and shows. Tests that show windows without the
// application's run() have it wait for its start-up thread first, as run() does.
enum class StartUp { AsRunDoes, ThroughRun };
inline int runTestsInFreshHome(int argc, char** argv, QString& home, StartUp startUp = StartUp::AsRunDoes)
{
    QTemporaryDir homeDir; // under TMPDIR, which the tests leave alone
    QTemporaryDir runtime;
    if (!homeDir.isValid() || !runtime.isValid())
        return 2;
    home = homeDir.path();
    const QByteArray root = QFile::encodeName(home);
    qputenv("HOME", root);
    qputenv("XDG_CONFIG_HOME", root + "/config");
    qputenv("XDG_CACHE_HOME", root + "/cache");
    qputenv("XDG_DATA_HOME", root + "/data");
    qputenv("XDG_STATE_HOME", root + "/state");
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));

    int result = 0;
    {
        prepareWebViewStart();       // as a build whose home page is a web address starts
        Application app(argc, argv); // the program's own start-up settings
        if (startUp == StartUp::AsRunDoes)
            app.waitForFontDatabase();
        ::testing::InitGoogleTest(&argc, argv);
        result = RUN_ALL_TESTS();
    }
    // The web engine's processes have ended with the application; anything they wrote is there now.
    for (const auto& [dir, name] : {std::pair{home, "home"}, std::pair{runtime.path(), "runtime"}}) {
        const QStringList left = entriesUnder(dir);
        for (const QString& entry : left)
            std::fprintf(stderr, "written under %s after exit: %s\n", name, qPrintable(entry));
        if (!left.isEmpty())
            result = 1;
    }
    return result;
}

} // namespace keypane::test
