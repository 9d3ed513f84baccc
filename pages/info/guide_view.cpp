#include "pages/info/guide_view.h"

#include "dialogs/accessibility.h"
#include "dialogs/first_paint.h"
#include "dialogs/frame_style.h"
#include "pages/info/home_address.h"
#include "process/startup_marks.h"

#include <QDesktopServices>
#include <QFile>

#include <utility>

namespace keypane {

namespace {

constexpr int kPageMargin = 20; // pixels round the guide, as the page's own padding
constexpr int kListIndent = 22; // pixels a list is indented, as the guide's lists were styled

} // namespace

GuideView::GuideView(const QUrl& guide, QWidget* parent) : QTextBrowser(parent), m_guide(guide)
{
    // Links are ours to follow: within the guide, or out to the desktop's browser.
    setOpenLinks(false);
    setOpenExternalLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, &GuideView::followLink);
    // Tab moves through the page's controls; arrows, Page Up/Down, Home and End scroll the guide.
    setTabChangesFocus(true);
    setFocusPolicy(Qt::StrongFocus);
    setTextInteractionFlags(Qt::TextBrowserInteraction);
    setUndoRedoEnabled(false);
    // The guide fills its place, as a page of its own: its frame shows only as the focus frame.
    setFrameShape(QFrame::StyledPanel);
    showFrameOnlyWithFocus(this);
    document()->setDocumentMargin(kPageMargin);
    document()->setIndentWidth(kListIndent);
    // Readers get a document to read through, with its headings and links, not a label.
    markAsDocument(this);
    // Laying out the guide's Chinese text takes longer than the rest of the window's first frame:
    // the guide comes in the frame after it.
    callAfterFirstPaint(viewport(), [this] {
        if (m_loadRequested)
            return;
        startupMark("window-painted");
        load();
    });
}

void GuideView::load()
{
    if (std::exchange(m_loadRequested, true))
        return;
    setSource(m_guide, QTextDocument::HtmlResource);
    m_loaded = !document()->isEmpty();
    // Screen readers name the view by the guide's title and read its text.
    setAccessibleName(documentTitle());
    startupMark(m_loaded ? "home-loaded" : "home-failed");
    emit loaded();
}

QVariant GuideView::loadResource(int type, const QUrl& name)
{
    const QUrl resolved = m_guide.resolved(name);
    const QString folder = m_guide.resolved(QUrl(QStringLiteral("."))).path();
    if (resolved.scheme() != QLatin1String("qrc") || !resolved.host().isEmpty() ||
        !resolved.path().startsWith(folder) || resolved.path().contains(QLatin1String("..")))
        return {};
    QFile file(QLatin1Char(':') + resolved.path());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray data = file.readAll();
    if (type == QTextDocument::HtmlResource || type == QTextDocument::StyleSheetResource)
        return QString::fromUtf8(data);
    return data;
}

void GuideView::followLink(const QUrl& link)
{
    const QUrl target = source().resolved(link);
    if (target.scheme() == m_guide.scheme() && target.path() == m_guide.path()) {
        if (target.hasFragment())
            scrollToAnchor(target.fragment());
        return;
    }
    // A link that leaves the guide opens in the desktop's browser, web addresses only: mailto:,
    // file: and the like are never handed to other programs.
    if (isWebAddress(target)) {
        m_openedOutside.append(target);
        QDesktopServices::openUrl(target);
    }
}

} // namespace keypane
