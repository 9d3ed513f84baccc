#include "pages/info/guide_view.h"

#include "accessibility/accessibility.h"
#include "dialogs/frame_style.h"
#include "pages/info/guide_style.h"
#include "pages/info/home_address.h"
#include "process/first_paint.h"
#include "process/startup_marks.h"

#include <QDesktopServices>
#include <QFile>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTextBlock>

#include <algorithm>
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
    // Tab moves through the page's controls. Inside, a caret moves as in a read-only text: the
    // arrows by character and line, Page Up/Down by a page, Ctrl+Home/End to either end, the view
    // following it; screen readers say the line or word the caret comes to.
    setTabChangesFocus(true);
    setFocusPolicy(Qt::StrongFocus);
    setTextInteractionFlags(Qt::TextBrowserInteraction | Qt::TextSelectableByKeyboard);
    // At either end of the guide the view shows it to that end, its margin included: following
    // the caret alone would stop short of it.
    connect(this, &QTextEdit::cursorPositionChanged, this, [this] {
        const QTextCursor caret = textCursor();
        QScrollBar* bar = verticalScrollBar();
        if (caret.atStart())
            bar->setValue(bar->minimum());
        else if (caret.atEnd())
            bar->setValue(bar->maximum());
    });
    setUndoRedoEnabled(false);
    // The guide fills its place, as a page of its own: its frame shows only as the focus frame.
    setFrameShape(QFrame::StyledPanel);
    showFrameOnlyWithFocus(this);
    document()->setDocumentMargin(qRound(kPageMargin * guideScale(this)));
    document()->setIndentWidth(qRound(kListIndent * guideScale(this)));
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
    document()->setDefaultStyleSheet(guideStyleSheet(palette(), guideScale(this)));
    setSource(m_guide, QTextDocument::HtmlResource);
    m_loaded = !document()->isEmpty();
    // Screen readers name the view by the guide's title and read its text.
    setAccessibleName(documentTitle());
    startupMark(m_loaded ? "home-loaded" : "home-failed");
    emit loaded();
}

void GuideView::changeEvent(QEvent* event)
{
    QTextBrowser::changeEvent(event);
    if (event->type() != QEvent::PaletteChange || !m_loaded)
        return;
    // The guide again in the new palette's colours, the reader's place and view kept.
    const QString sheet = guideStyleSheet(palette(), guideScale(this));
    if (sheet == document()->defaultStyleSheet())
        return;
    const int caret = textCursor().position();
    const int scrolled = verticalScrollBar()->value();
    document()->setDefaultStyleSheet(sheet);
    reload();
    QTextCursor restored(document());
    restored.setPosition(std::min(caret, document()->characterCount() - 1));
    setTextCursor(restored);
    verticalScrollBar()->setValue(scrolled);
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

void GuideView::keyPressEvent(QKeyEvent* event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (event->key() == Qt::Key_H && (modifiers == Qt::NoModifier || modifiers == Qt::ShiftModifier)) {
        moveToHeading(modifiers == Qt::NoModifier);
        event->accept();
        return;
    }
    // A link selected by Tab is Qt's to follow; one the caret is on, ours.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && modifiers == Qt::NoModifier &&
        !textCursor().hasSelection()) {
        QTextCursor after = textCursor();
        after.movePosition(QTextCursor::NextCharacter);
        for (const QTextCursor& side : {textCursor(), after}) {
            const QString href = side.charFormat().anchorHref();
            if (side.charFormat().isAnchor() && !href.isEmpty()) {
                event->accept();
                followLink(QUrl(href));
                return;
            }
        }
    }
    QTextBrowser::keyPressEvent(event);
}

void GuideView::moveToHeading(bool forward)
{
    // Once round the document from the caret's paragraph, past either end to the other.
    QTextBlock block = textCursor().block();
    for (int steps = document()->blockCount();; --steps) {
        if (steps == 0)
            return; // no heading anywhere
        block = forward ? block.next() : block.previous();
        if (!block.isValid())
            block = forward ? document()->firstBlock() : document()->lastBlock();
        if (block.blockFormat().headingLevel() > 0)
            break;
    }
    setTextCursor(QTextCursor(block));
    ensureCursorVisible();
    // Readers say nothing of a caret moved by a key they do not know.
    announce(
        this,
        QStringLiteral("%1，%2级标题").arg(block.text().trimmed()).arg(block.blockFormat().headingLevel()));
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
