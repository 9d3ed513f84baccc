// The floor of the start-up benchmark: a bare Qt Widgets window of keypane's size with a tab
// widget of five tabs, and nothing else.
#include <QApplication>
#include <QLabel>
#include <QTabWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTabWidget window;
    for (const char* name : {"1", "2", "3", "4", "5"})
        window.addTab(new QLabel(QString::fromLatin1(name)), QString::fromLatin1(name));
    window.setWindowTitle(QStringLiteral("Tavik Code"));
    window.setFixedSize(815, 590);
    window.show();
    return app.exec();
}
