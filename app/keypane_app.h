// The application object: sets the program's names and runs the main dialog until it closes.
#pragma once

#include <QApplication>

class CkeypaneApp : public QApplication {
    Q_OBJECT
public:
    CkeypaneApp(int& argc, char** argv);

    // Shows the main dialog and returns when it has closed; false: nothing follows.
    bool InitInstance();
};
