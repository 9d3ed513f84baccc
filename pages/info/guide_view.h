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

    // Puts the caret at the start of the next heading after the caret's paragraph (or the one
    // before it), scrolled into view, and has screen readers say the heading. Past the last
    // heading comes the first again, and before the first the last; readers are told so.
    void moveToHeading(bool forward);

signals:
    // The guide is in place (or was not found).
    void loaded();

protected:
    // Only the program's own resources in the guide's folder are read; nothing from disk or network.
    QVariant loadResource(int type, const QUrl& name) override;
    // A new palette gives the guide its colours anew.
    void changeEvent(QEvent* event) override;
    // The guide's own keys: H and Shift+H to the next and previous heading (screen readers move by
    // heading with these in web pages; in a Qt program the reader offers no such key), Enter on a
    // link at the caret. A key that brings the caret to a line without text takes it past it.
    void keyPressEvent(QKeyEvent* event) override;
    // The caret is the reader's place: leaving the guide and coming back keeps it where it was (at
    // the top, unless the reader moved it; at the top again after the end).
    bool focusNextPrevChild(bool next) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    void followLink(const QUrl& link);
    // When the caret, moved from a position, has come to a line that shows no text, takes it on to
    // the next line with text in the same direction (or back to the last text).
    void passSilentLine(int from);

    QUrl m_guide;
    bool m_loadRequested = false;
    bool m_loaded = false;
    QList<QUrl> m_openedOutside;
};

} // namespace keypane
