// The home page's view of its address (control 1155). The bundled guide (a qrc: address) is shown
// by GuideView at once; any other address by the web view module, which is loaded only once the
// window has been painted, so that the window comes first and the program links no browser engine.
#pragma once

#include <QUrl>
#include <QWidget>

class QLabel;

namespace keypane {

// The one place the home page gets its view from.
QWidget* makeHomeView(const QUrl& home, QWidget* parent);

// Where the module is looked for: beside the program, as installed (and as built).
QString webModuleDirectory();

// What the web view module needs in place before the application object exists, in a build whose
// home page is a web address (the program's own start needs none of it).
void prepareWebViewStart();

// The place of the web view: says "正在载入…" until, after the first paint, the module has made the
// view; says why in its place when the module cannot be loaded.
class WebHomeView : public QWidget {
    Q_OBJECT
public:
    WebHomeView(const QUrl& home, const QString& moduleDirectory, QWidget* parent = nullptr);

    // The module's view once made; null before, and for good when the module is missing.
    QWidget* view() const { return m_view; }
    // The notice shown instead of the view when the module is missing; null otherwise.
    QLabel* notice() const { return m_notice; }

    // Loads the module and makes the view now, if not done yet.
    void createView();

signals:
    // The view (or the notice) is in place.
    void viewCreated();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QUrl m_home;
    QString m_moduleDirectory;
    QWidget* m_view = nullptr;
    QLabel* m_notice = nullptr;
};

} // namespace keypane
