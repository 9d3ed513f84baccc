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

private:
    std::thread m_fontDatabaseLoad;
};

} // namespace keypane
