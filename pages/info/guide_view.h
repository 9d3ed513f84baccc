// The bundled guide on the home page, shown by Qt's own rich-text browser: no script, no network,
// no helper process. The guide's HTML is written for Qt's rich-text subset. The window's first
// frame shows the view empty; the guide comes in the next.
#pragma once

#include <QList>
#include <QTextBrowser>
#include <QUrl>

namespace keypane {

class GuideView : public QTextBrowser {
    Q_OBJECT
public:
    // guide: a qrc: address of the guide's HTML file, shown once the view has been painted.
    explicit GuideView(const QUrl& guide, QWidget* parent = nullptr);

    // The guide's address.
    const QUrl& guide() const { return m_guide; }

    // Shows the guide now, if not done yet.
    void load();
    // Whether the guide was found and shown.
    bool isLoaded() const { return m_loaded; }

    // Addresses handed to the desktop's browser, oldest first.
    const QList<QUrl>& openedOutside() const { return m_openedOutside; }

signals:
    // The guide is in place (or was not found).
    void loaded();

protected:
    // Only the program's own resources in the guide's folder are read; nothing from disk or network.
    QVariant loadResource(int type, const QUrl& name) override;

private:
    void followLink(const QUrl& link);

    QUrl m_guide;
    bool m_loadRequested = false;
    bool m_loaded = false;
    QList<QUrl> m_openedOutside;
};

} // namespace keypane
