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

// A line that shows no text: a heading's rule, the notice's coloured bar, the empty paragraph Qt
// keeps after the notice. Readers would say "blank" there.
bool isSilent(const QTextBlock& block)
{
    return block.text().trimmed().isEmpty();
}

// The block nearest to block in one direction that shows text; invalid when there is none.
QTextBlock textBlockFrom(QTextBlock block, bool forward)
{
    do
        block = forward ? block.next() : block.previous();
    while (block.isValid() && isSilent(block));
    return block;
}

// Whether the caret is past the last text of the document (at its end, or on the lines without
// text after the last line with text).
bool atEndOfText(const QTextCursor& caret)
{
    return !textBlockFrom(caret.block(), true).isValid() && (isSilent(caret.block()) || caret.atBlockEnd());
}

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
        else if (atEndOfText(caret))
            bar->setValue(bar->maximum());
    });
    setUndoRedoEnabled(false);
    // The guide fills its place, as a page of its own: its frame shows only as the focus frame.
    setFrameShape(QFrame::StyledPanel);
    showFrameOnlyWithFocus(this);
    const double scale = guideScale(this);
    document()->setDocumentMargin(qRound(kPageMargin * scale));
    document()->setIndentWidth(qRound(kListIndent * scale));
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

bool GuideView::focusNextPrevChild(bool next)
{
    // Qt's browser looks for a link from the caret to select, and finding none leaves the caret at
    // the end (or the start) as the focus moves on: the reader's place would be lost.
    const QTextCursor place = textCursor();
    const bool moved = QTextBrowser::focusNextPrevChild(next);
    if (!hasFocus())
        setTextCursor(place);
    return moved;
}

void GuideView::focusInEvent(QFocusEvent* event)
{
    QTextBrowser::focusInEvent(event);
    // A reader who comes back to a guide read to its very end would find nothing left to read
    // there (Say All says nothing): the caret goes to the top again. Once readers have heard of
    // the focus: a caret move before it is taken for the focus itself, which then goes unsaid.
    // Only when the reader comes in by key or from another place: a click puts the caret where it
    // clicks, and the window's return or a closed menu leave it where it was.
    const Qt::FocusReason reason = event->reason();
    if (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason &&
        reason != Qt::ShortcutFocusReason && reason != Qt::OtherFocusReason)
        return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            QTextCursor caret = textCursor();
            if (!hasFocus() || caret.hasSelection() || !atEndOfText(caret))
                return;
            caret.movePosition(QTextCursor::Start);
            setTextCursor(caret);
        },
        Qt::QueuedConnection);
}

void GuideView::passSilentLine(int from)
{
    QTextCursor caret = textCursor();
    if (caret.hasSelection() || !isSilent(caret.block()))
        return;
    // On, in the direction the key went; past the last text (Ctrl+End, Down on the last line), the
    // end of that text.
    const bool forward = caret.position() >= from;
    QTextBlock block = textBlockFrom(caret.block(), forward);
    bool start = forward;
    if (!block.isValid()) {
        block = textBlockFrom(caret.block(), !forward);
        start = !forward;
    }
    if (!block.isValid())
        return;
    caret.setPosition(start ? block.position() : block.position() + block.length() - 1);
    setTextCursor(caret);
    ensureCursorVisible();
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
    // Ctrl+End goes to the end of the last text, not to the empty line Qt keeps after the notice;
    // in one move, so that readers hear of one and say the line while Ctrl is still down.
    if (event->key() == Qt::Key_End && modifiers == Qt::ControlModifier) {
        QTextCursor caret = textCursor();
        caret.movePosition(QTextCursor::End);
        if (isSilent(caret.block()))
            if (const QTextBlock last = textBlockFrom(caret.block(), false); last.isValid())
                caret.setPosition(last.position() + last.length() - 1);
        setTextCursor(caret);
        event->accept();
        return;
    }
    const int from = textCursor().position();
    QTextBrowser::keyPressEvent(event);
    passSilentLine(from);
}

void GuideView::moveToHeading(bool forward)
{
    // Once round the document from the caret's paragraph, past either end to the other.
    QTextBlock block = textCursor().block();
    bool wrapped = false;
    for (int steps = document()->blockCount();; --steps) {
        if (steps == 0)
            return; // no heading anywhere
        block = forward ? block.next() : block.previous();
        if (!block.isValid()) {
            block = forward ? document()->firstBlock() : document()->lastBlock();
            wrapped = true;
        }
        if (block.blockFormat().headingLevel() > 0)
            break;
    }
    setTextCursor(QTextCursor(block));
    ensureCursorVisible();
    // Readers say nothing of a caret moved by a key they do not know; going round is said too.
    const QString heading =
        QStringLiteral("%1，%2级标题").arg(block.text().trimmed()).arg(block.blockFormat().headingLevel());
    if (!wrapped)
        announce(this, heading);
    else
        announce(this, (forward ? QStringLiteral("回到第一个标题：") : QStringLiteral("回到最后一个标题：")) +
                           heading);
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
