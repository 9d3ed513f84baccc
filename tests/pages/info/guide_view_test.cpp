// The bundled guide in Qt's rich-text browser: its text is there and readable by screen readers,
// links leave only for the desktop's browser, and the keyboard moves focus through it, a caret
// within it by line, page and heading, and scrolls it.
#include "pages/info/guide_view.h"

#include <QAccessible>
#include <QDesktopServices>
#include <QFile>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

using namespace keypane;

namespace {

const QUrl kGuide(QStringLiteral("qrc:/keypane/home/index.html"));
const QUrl kLinks(QStringLiteral("qrc:/keypane-test/links.html"));

// Stands in for the desktop's handlers: whatever would be handed to another program lands here.
class DesktopHandlers : public QObject {
    Q_OBJECT
public:
    DesktopHandlers()
    {
        for (const char* scheme : kSchemes)
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "open");
    }
    ~DesktopHandlers() override
    {
        for (const char* scheme : kSchemes)
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened.append(url); }

private:
    static constexpr const char* kSchemes[] = {"http", "https", "mailto", "ssh", "file", "qrc"};
};

// A window with an edit before and after the view, as on a page: Tab goes edit, view, edit.
struct GuideWindow {
    explicit GuideWindow(const QUrl& address, QSize size = {640, 480})
    {
        auto* layout = new QVBoxLayout(&window);
        before = new QLineEdit(&window);
        view = new GuideView(address, &window);
        after = new QLineEdit(&window);
        layout->addWidget(before);
        layout->addWidget(view);
        layout->addWidget(after);
        window.resize(size);
        QSignalSpy loaded(view, &GuideView::loaded);
        window.show();
        QApplication::setActiveWindow(&window);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        EXPECT_TRUE(view->isLoaded() || loaded.wait(2000)); // in the frame after the first
    }

    QWidget window;
    QLineEdit* before;
    GuideView* view;
    QLineEdit* after;
};

// Where the text shows in the view's viewport, scrolled into sight first.
QPoint pointOf(GuideView* view, const QString& text)
{
    const QTextCursor found = view->document()->find(text);
    EXPECT_FALSE(found.isNull()) << text.toStdString();
    QTextCursor middle = found;
    middle.setPosition((found.selectionStart() + found.selectionEnd()) / 2);
    view->setTextCursor(middle);
    view->ensureCursorVisible();
    return view->cursorRect(middle).center();
}

int headingCount(const QTextDocument* document, int level)
{
    int count = 0;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        count += block.blockFormat().headingLevel() == level ? 1 : 0;
    return count;
}

} // namespace

TEST(GuideView, ShowsTheBundledGuideWithItsHeadingsListsAndNotice)
{
    GuideView view(kGuide);
    view.load();
    ASSERT_TRUE(view.isLoaded());
    EXPECT_EQ(view.documentTitle(), QString::fromUtf8("墨衡签 Tavik Code 使用指南"));
    EXPECT_EQ(headingCount(view.document(), 1), 1);
    EXPECT_EQ(headingCount(view.document(), 2), 6);
    const QString text = view.toPlainText();
    for (const char* part : {"钥匙：符文与象文", "由数字 1 到 9 组成", "21289288|29219356|", "Ctrl + V",
                             "生成随机字符", "请注意：", "不能替代标准的密码学加密"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part;
    // The code spans keep their own background; the notice is a box of its own (a table).
    const QTextCursor code = view.document()->find(QStringLiteral("382915"));
    ASSERT_FALSE(code.isNull());
    EXPECT_TRUE(code.charFormat().background().style() != Qt::NoBrush);
    const QTextCursor notice = view.document()->find(QString::fromUtf8("请注意"));
    ASSERT_FALSE(notice.isNull());
    EXPECT_NE(notice.currentTable(), nullptr);
}

// The window's first frame shows the view empty; the guide comes in the next, once.
TEST(GuideView, GuideComesAfterTheFirstPaint)
{
    QWidget window;
    auto* view = new GuideView(kGuide, &window);
    window.resize(640, 480);
    view->resize(640, 480);
    QSignalSpy loaded(view, &GuideView::loaded);
    EXPECT_TRUE(view->toPlainText().isEmpty());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_TRUE(view->isLoaded() || loaded.wait(2000));
    EXPECT_EQ(view->source(), kGuide);
    view->viewport()->repaint();
    QTest::qWait(50);
    EXPECT_EQ(loaded.size(), 1);
}

// The guide reads nothing from outside the program and runs nothing.
TEST(GuideView, GuideIsSelfContained)
{
    QFile guide(QLatin1Char(':') + kGuide.path());
    ASSERT_TRUE(guide.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(guide.readAll());
    for (const char* banned : {"<script", "src=", "url(", "@import", "<link", "<iframe", "<object", "<embed",
                               "http:", "https:", "//"})
        EXPECT_FALSE(html.contains(QLatin1String(banned), Qt::CaseInsensitive)) << banned;
}

TEST(GuideView, MissingGuideShowsNothing)
{
    GuideView view(QUrl(QStringLiteral("qrc:/keypane/home/no-such-page.html")));
    QSignalSpy loaded(&view, &GuideView::loaded);
    view.load();
    EXPECT_EQ(loaded.size(), 1);
    EXPECT_FALSE(view.isLoaded());
    EXPECT_TRUE(view.toPlainText().isEmpty());
}

// Clicking each link of the test page: web addresses go to the desktop's browser, other schemes and
// other pages go nowhere, a link within the page scrolls to its anchor; the page stays.
TEST(GuideView, LinksLeaveOnlyForTheDesktopBrowser)
{
    struct Case {
        const char* link;
        const char* handedToDesktop; // "" for none
    };
    const Case cases[] = {
        {"web-secure", "https://example.invalid/elsewhere"},
        {"web-plain", "http://example.invalid/plain"},
        {"mail", ""},
        {"ssh", ""},
        {"file", ""},
        {"other-page", ""},
    };
    GuideWindow shown(kLinks);
    GuideView* view = shown.view;
    ASSERT_TRUE(view->isLoaded());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link);
        DesktopHandlers desktop;
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, pointOf(view, QString::fromLatin1(c.link)));
        const QList<QUrl> expected =
            *c.handedToDesktop ? QList<QUrl>{QUrl(QString::fromLatin1(c.handedToDesktop))} : QList<QUrl>{};
        EXPECT_EQ(desktop.opened, expected);
        EXPECT_EQ(view->source(), kLinks);
        EXPECT_EQ(view->documentTitle(), QStringLiteral("links"));
    }
    EXPECT_EQ(view->openedOutside().size(), 2);

    DesktopHandlers desktop;
    view->verticalScrollBar()->setValue(0);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, pointOf(view, QStringLiteral("in-page")));
    EXPECT_GT(view->verticalScrollBar()->value(), 2000);
    EXPECT_TRUE(desktop.opened.isEmpty());
}

// Only the guide's own resources are read, never a file or an address elsewhere.
TEST(GuideView, ReadsOnlyTheProgramsOwnResources)
{
    struct Reader : GuideView {
        using GuideView::GuideView;
        using GuideView::loadResource;
    };
    Reader view(kGuide);
    view.load();
    EXPECT_TRUE(view.loadResource(QTextDocument::HtmlResource, QUrl(QStringLiteral("index.html"))).isValid());
    for (const char* address :
         {"file:///etc/hostname", "https://example.invalid/a.png", "qrc:/keypane/keypane.svg",
          "qrc://elsewhere/keypane/home/index.html", "data:text/html,x"})
        EXPECT_FALSE(
            view.loadResource(QTextDocument::ImageResource, QUrl(QString::fromLatin1(address))).isValid())
            << address;
}

// The laid-out line of the document that holds the caret: its block and its line within it.
std::pair<int, int> caretLine(const GuideView* view)
{
    const QTextCursor caret = view->textCursor();
    const QTextLayout* layout = caret.block().layout();
    return {caret.blockNumber(), layout->lineForTextPosition(caret.positionInBlock()).lineNumber()};
}

// Tab enters the guide and leaves it again. Inside, a caret starts at the top and moves line by
// line with the arrows, as readers follow it; the page keys scroll, Ctrl+Home and Ctrl+End go to
// either end, the view following the caret.
TEST(GuideView, KeyboardEntersLeavesMovesACaretAndScrollsIt)
{
    GuideWindow shown(kGuide, {480, 200}); // small, so the guide scrolls
    GuideView* view = shown.view;
    QScrollBar* bar = view->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    shown.before->setFocus();
    QTest::keyClick(shown.before, Qt::Key_Tab);
    ASSERT_TRUE(view->hasFocus());
    EXPECT_EQ(view->textCursor().position(), 0);

    // Each Down is the next laid-out line, wrapped lines of a paragraph included; Up comes back.
    std::vector<std::pair<int, int>> lines{caretLine(view)};
    for (int i = 0; i < 12; ++i) {
        QTest::keyClick(view, Qt::Key_Down);
        lines.push_back(caretLine(view));
        EXPECT_TRUE(lines.back() > lines[lines.size() - 2]) << "Down " << i + 1;
    }
    EXPECT_GT(bar->value(), 0) << "the view follows the caret";
    // Readers' caret is on the character the caret is on.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(view);
    ASSERT_NE(accessible, nullptr);
    const int offset = accessible->textInterface()->cursorPosition();
    QTextCursor next = view->textCursor();
    next.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
    EXPECT_EQ(accessible->textInterface()->text(offset, offset + 1), next.selectedText());
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(view, Qt::Key_Up);
    EXPECT_EQ(caretLine(view), lines[lines.size() - 4]);

    const int before = bar->value();
    QTest::keyClick(view, Qt::Key_PageDown);
    EXPECT_GT(bar->value(), before);
    QTest::keyClick(view, Qt::Key_PageUp);
    EXPECT_LT(bar->value(), bar->maximum());
    QTest::keyClick(view, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(bar->value(), bar->maximum());
    QTest::keyClick(view, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(bar->value(), 0);
    EXPECT_EQ(view->textCursor().position(), 0);
    EXPECT_FALSE(view->textCursor().hasSelection());

    QTest::keyClick(view, Qt::Key_Tab);
    EXPECT_TRUE(shown.after->hasFocus());
    QTest::keyClick(shown.after, Qt::Key_Backtab);
    EXPECT_TRUE(view->hasFocus());
    QTest::keyClick(view, Qt::Key_Backtab);
    EXPECT_TRUE(shown.before->hasFocus());
}

// H goes to the next heading and Shift+H to the one before, past either end round to the other
// end; the caret lands at the heading's start and a reader is told the heading and its level.
TEST(GuideView, HAndShiftHMoveByHeadingAndTellTheReader)
{
    GuideWindow shown(kGuide, {480, 200});
    GuideView* view = shown.view;
    view->setFocus();
    struct Step {
        Qt::KeyboardModifiers modifiers;
        const char* heading;
        int level;
    };
    const Step steps[] = {
        {Qt::NoModifier, "钥匙：符文与象文", 2},      {Qt::NoModifier, "加密", 2},
        {Qt::ShiftModifier, "钥匙：符文与象文", 2},   {Qt::ShiftModifier, "墨衡签 Tavik Code 使用指南", 1},
        {Qt::ShiftModifier, "只用键盘阅读本指南", 2}, {Qt::NoModifier, "墨衡签 Tavik Code 使用指南", 1},
    };
    // Going round from one end to the other is said before the heading.
    const char* const round[] = {"", "", "", "", "回到最后一个标题：", "回到第一个标题："};
    int index = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.heading);
        QTest::keyClick(view, Qt::Key_H, step.modifiers);
        const QTextCursor caret = view->textCursor();
        EXPECT_EQ(caret.block().text(), QString::fromUtf8(step.heading));
        EXPECT_EQ(caret.positionInBlock(), 0);
        EXPECT_FALSE(caret.hasSelection());
        EXPECT_TRUE(view->viewport()->rect().contains(view->cursorRect()));
        // What readers were told: the notification of the window, with the heading and its level.
        auto* told = shown.window.findChild<QWidget*>(QStringLiteral("keypaneAnnouncer"));
        ASSERT_NE(told, nullptr);
        QAccessibleInterface* notification = QAccessible::queryAccessibleInterface(told);
        ASSERT_NE(notification, nullptr);
        EXPECT_EQ(notification->role(), QAccessible::Notification);
        EXPECT_EQ(notification->text(QAccessible::Name), QString::fromUtf8(round[index++]) +
                                                             QString::fromUtf8(step.heading) +
                                                             QString::fromUtf8("，%1级标题").arg(step.level));
    }
    EXPECT_EQ(view->toPlainText(), view->document()->toPlainText()) << "the keys typed nothing";
}

// Enter on a link at the caret follows it, as a click does; Enter elsewhere does nothing.
TEST(GuideView, EnterFollowsTheLinkAtTheCaret)
{
    GuideWindow shown(kLinks);
    GuideView* view = shown.view;
    view->setFocus();
    const struct {
        const char* at;
        const char* handedToDesktop; // "" for none
    } cases[] = {{"web-secure", "https://example.invalid/elsewhere"}, {"mail", ""}, {"bottom", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.at);
        DesktopHandlers desktop;
        QTextCursor caret = view->document()->find(QString::fromLatin1(c.at));
        ASSERT_FALSE(caret.isNull());
        caret.setPosition(caret.selectionStart() + 2);
        view->setTextCursor(caret);
        QTest::keyClick(view, Qt::Key_Return);
        const QList<QUrl> expected =
            *c.handedToDesktop ? QList<QUrl>{QUrl(QString::fromLatin1(c.handedToDesktop))} : QList<QUrl>{};
        EXPECT_EQ(desktop.opened, expected);
        EXPECT_EQ(view->source(), kLinks);
    }
}

// A screen reader finds the view by the guide's title and reads the guide's text from it.
TEST(GuideView, ScreenReaderReadsTheGuide)
{
    GuideWindow shown(kGuide);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(shown.view);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->text(QAccessible::Name), QString::fromUtf8("墨衡签 Tavik Code 使用指南"));
    EXPECT_TRUE(accessible->state().readOnly);
    EXPECT_TRUE(accessible->state().focusable);
    QAccessibleTextInterface* text = accessible->textInterface();
    ASSERT_NE(text, nullptr);
    const QString spoken = text->text(0, text->characterCount());
    EXPECT_TRUE(spoken.contains(QString::fromUtf8("请注意：本工具能让密文不被随手看懂")))
        << spoken.toStdString();
    // The list items with the markers shown before them.
    for (const char* item : {"\u2022 符文：由数字 1 到 9 组成", "\u2022 生成随机字符：", "1. 打开“加密”页",
                             "4. 按“复制”", "2. 把密文粘贴到"})
        EXPECT_TRUE(spoken.contains(QString::fromUtf8(item))) << item;
    // Each heading is a line of its own, with nothing but its words.
    const QStringList lines = spoken.split(QLatin1Char('\n'));
    for (const char* heading : {"墨衡签 Tavik Code 使用指南", "钥匙：符文与象文", "加密", "解密",
                                "一次粘贴整个象文", "小工具", "只用键盘阅读本指南"})
        EXPECT_TRUE(lines.contains(QString::fromUtf8(heading))) << heading;
}

// A reader meets a document, not a label: reading it through sentence by sentence from the top
// (as Say All does) reaches its end, every sentence with something to say (a reader waiting for an
// empty one to be spoken may wait for good), and its headings are there to move by, each with its
// level.
TEST(GuideView, ScreenReaderReadsItThroughAndFindsItsHeadings)
{
    GuideWindow shown(kGuide);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(shown.view);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::Document);
    QAccessibleTextInterface* text = accessible->textInterface();
    ASSERT_NE(text, nullptr);
    QString read;
    int sentences = 0;
    for (int offset = 0; offset < text->characterCount() && sentences < 1000; ++sentences) {
        int start = -1, end = -1;
        const QString sentence = text->textAtOffset(offset, QAccessible::SentenceBoundary, &start, &end);
        EXPECT_FALSE(sentence.trimmed().isEmpty()) << "at " << offset;
        read += sentence;
        ASSERT_EQ(start, offset);
        ASSERT_GT(end, offset);
        offset = end;
    }
    EXPECT_EQ(read, text->text(0, text->characterCount()));
    EXPECT_GT(sentences, 20);

    QStringList headings;
    for (int i = 0; i < accessible->childCount(); ++i) {
        QAccessibleInterface* part = accessible->child(i);
        ASSERT_NE(part, nullptr);
        EXPECT_EQ(part->parent(), accessible);
        EXPECT_EQ(accessible->indexOfChild(part), i);
        if (part->role() == QAccessible::Heading)
            headings << part->text(QAccessible::Name) + u' ' + part->text(QAccessible::Description);
    }
    EXPECT_EQ(headings,
              QString::fromUtf8(
                  "墨衡签 Tavik Code 使用指南 1级标题|钥匙：符文与象文 2级标题|加密 2级标题|解密 2级标题|"
                  "一次粘贴整个象文 2级标题|小工具 2级标题|只用键盘阅读本指南 2级标题")
                  .split(u'|'));
}

// Each link is a link to a reader, named by its words.
TEST(GuideView, ScreenReaderAnnouncesLinks)
{
    GuideWindow shown(kLinks);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(shown.view);
    ASSERT_NE(accessible, nullptr);
    QStringList links;
    for (int i = 0; i < accessible->childCount(); ++i) {
        if (accessible->child(i)->role() == QAccessible::Link)
            links << accessible->child(i)->text(QAccessible::Name);
    }
    EXPECT_EQ(links,
              QStringList({"web-secure", "web-plain", "mail", "ssh", "file", "other-page", "in-page"}));
}

// The caret is the reader's place. Leaving the guide by Tab or Shift+Tab, or for another control,
// and coming back finds it where the reader left it: at the top if they never moved it, on their
// line if they did, and at the top again when they had reached the end.
TEST(GuideView, LeavingAndComingBackKeepsTheReadersPlace)
{
    enum class Away { Tab, Backtab, Elsewhere };
    const struct {
        const char* name;
        int downs; // -1: Ctrl+End
        Away away;
        bool atTop;
    } rows[] = {
        {"never moved, Tab", 0, Away::Tab, true},
        {"never moved, Shift+Tab", 0, Away::Backtab, true},
        {"three lines down, Tab", 3, Away::Tab, false},
        {"three lines down, Shift+Tab", 3, Away::Backtab, false},
        {"three lines down, another control", 3, Away::Elsewhere, false},
        {"at the end, Shift+Tab", -1, Away::Backtab, true},
        {"at the end, Tab", -1, Away::Tab, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        GuideWindow shown(kGuide, {480, 200});
        GuideView* view = shown.view;
        shown.before->setFocus();
        QTest::keyClick(shown.before, Qt::Key_Tab);
        ASSERT_TRUE(view->hasFocus());
        if (row.downs < 0)
            QTest::keyClick(view, Qt::Key_End, Qt::ControlModifier);
        for (int i = 0; i < row.downs; ++i)
            QTest::keyClick(view, Qt::Key_Down);
        const int place = view->textCursor().position();
        switch (row.away) {
        case Away::Tab:
            QTest::keyClick(view, Qt::Key_Tab);
            ASSERT_TRUE(shown.after->hasFocus());
            QTest::keyClick(shown.after, Qt::Key_Backtab);
            break;
        case Away::Backtab:
            QTest::keyClick(view, Qt::Key_Backtab);
            ASSERT_TRUE(shown.before->hasFocus());
            QTest::keyClick(shown.before, Qt::Key_Tab);
            break;
        case Away::Elsewhere:
            shown.after->setFocus(Qt::OtherFocusReason);
            view->setFocus(Qt::OtherFocusReason);
            break;
        }
        ASSERT_TRUE(view->hasFocus());
        QCoreApplication::processEvents();
        EXPECT_EQ(view->textCursor().position(), row.atTop ? 0 : place);
        EXPECT_FALSE(view->textCursor().hasSelection());
    }

    // A click puts the caret where it clicks, at the end of the text too.
    GuideWindow shown(kGuide, {480, 200});
    GuideView* view = shown.view;
    shown.before->setFocus();
    QTextCursor end(view->document());
    end.movePosition(QTextCursor::End);
    end.movePosition(QTextCursor::PreviousBlock);
    end.movePosition(QTextCursor::EndOfBlock);
    view->setTextCursor(end);
    view->ensureCursorVisible();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->cursorRect(end).center() + QPoint(1, 0));
    QCoreApplication::processEvents();
    ASSERT_TRUE(view->hasFocus());
    EXPECT_EQ(view->textCursor().position(), end.position());
}

// Down from the top reaches every laid-out line that shows text, in order, the notice's lines
// included, and none without text (a heading's rule, the notice's coloured bar, the empty paragraph
// after the notice), which readers would read as "blank"; Up goes back the same way. Ctrl+End
// reaches the last line of text.
TEST(GuideView, DownAndUpReachEveryLineWithTextInOrder)
{
    GuideWindow shown(kGuide, {480, 200});
    GuideView* view = shown.view;
    view->setFocus();
    std::vector<std::pair<int, int>> expected;
    for (QTextBlock block = view->document()->begin(); block.isValid(); block = block.next()) {
        for (int line = 0; !block.text().trimmed().isEmpty() && line < block.layout()->lineCount(); ++line)
            expected.emplace_back(block.blockNumber(), line);
    }
    ASSERT_GT(expected.size(), 40u);
    std::vector<std::pair<int, int>> down{caretLine(view)};
    for (std::size_t i = 0; i < expected.size() + 3; ++i) {
        QTest::keyClick(view, Qt::Key_Down);
        if (caretLine(view) != down.back())
            down.push_back(caretLine(view));
    }
    EXPECT_EQ(down, expected);
    const QTextCursor last = view->textCursor();
    EXPECT_TRUE(last.block().text().contains(QString::fromUtf8("也不会写入任何文件"))) << "the notice's end";

    std::vector<std::pair<int, int>> up{caretLine(view)};
    for (std::size_t i = 0; i < expected.size() + 3; ++i) {
        QTest::keyClick(view, Qt::Key_Up);
        if (caretLine(view) != up.back())
            up.push_back(caretLine(view));
    }
    std::reverse(up.begin(), up.end());
    EXPECT_EQ(up, expected);

    QTest::keyClick(view, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(view->textCursor().position(), last.block().position() + last.block().length() - 1);
    EXPECT_EQ(view->verticalScrollBar()->value(), view->verticalScrollBar()->maximum());
    // Readers hear that line: the notice's last line, not an empty one.
    const QTextLine shownLast = last.block().layout()->lineAt(last.block().layout()->lineCount() - 1);
    const QString lastWords = last.block().text().mid(shownLast.textStart(), shownLast.textLength());
    QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(view)->textInterface();
    int start = -1, end = -1;
    const QString line = text->textAtOffset(text->cursorPosition(), QAccessible::LineBoundary, &start, &end);
    EXPECT_FALSE(lastWords.trimmed().isEmpty());
    EXPECT_EQ(line.trimmed(), lastWords.trimmed());
}

// A heading or link says it is shown only while the guide is and while it is in the view's sight.
TEST(GuideView, PartsOutOfSightAreNotShown)
{
    GuideWindow shown(kGuide, {480, 200});
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(shown.view);
    ASSERT_NE(accessible, nullptr);
    ASSERT_GT(accessible->childCount(), 2);
    QAccessibleInterface* first = accessible->child(0);
    QAccessibleInterface* last = accessible->child(accessible->childCount() - 1);
    EXPECT_FALSE(first->state().invisible);
    EXPECT_FALSE(first->state().offscreen);
    EXPECT_TRUE(last->state().offscreen) << "scrolled out of sight";
    shown.view->hide();
    for (int i = 0; i < accessible->childCount(); ++i)
        EXPECT_TRUE(accessible->child(i)->state().invisible) << i;
}

#include "guide_view_test.moc"
