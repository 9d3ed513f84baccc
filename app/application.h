// The application object: sets the program's names and start-up settings, and runs the main
// window until it closes.
#pragma once

#include <QApplication>

#include <thread>

namespace keypane {

class Application : public QApplication {
    Q_OBJECT
public:
    Application(int& argc, char** argv);
    ~Application() override;

    // Shows the main window and returns when it has closed; the program then ends.
    void run();

    // Waits for the start's reading of the system's fonts, on a thread of its own, to end. The thread
    // reads the environment (fontconfig), which the browser engine sets as it starts: run() waits
    // once the window is built (its widgets have had their fonts by then), before anything can start
    // the engine; code that makes views without run() waits first. Returns at once after the first.
    void waitForFontDatabase();
    // Whether that thread is still there: started and not yet waited for.
    bool readingFontDatabase() const { return m_fontDatabaseLoad.joinable(); }

private:
    std::thread m_fontDatabaseLoad;
};

} // namespace keypane
