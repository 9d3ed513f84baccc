// The bundled guide in Qt's rich-text browser: its text is there and readable by screen readers,
// links leave only for the desktop's browser, and the keyboard moves focus through it and scrolls it.
#include "pages/info/guide_view.h"

#include <QAccessible>
#include <QDesktopServices>
#include <QFile>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QVBoxLayout>
#include <gtest/gtest.h>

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
    EXPECT_EQ(headingCount(view.document(), 2), 5);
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

// Tab enters the guide and leaves it again; the arrow and page keys scroll it.
TEST(GuideView, KeyboardEntersLeavesAndScrollsIt)
{
    GuideWindow shown(kGuide, {480, 200}); // small, so the guide scrolls
    QScrollBar* bar = shown.view->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    shown.before->setFocus();
    QTest::keyClick(shown.before, Qt::Key_Tab);
    ASSERT_TRUE(shown.view->hasFocus());

    QTest::keyClick(shown.view, Qt::Key_Down);
    const int afterArrow = bar->value();
    EXPECT_GT(afterArrow, 0);
    QTest::keyClick(shown.view, Qt::Key_PageDown);
    EXPECT_GT(bar->value(), afterArrow);
    QTest::keyClick(shown.view, Qt::Key_End);
    EXPECT_EQ(bar->value(), bar->maximum());
    QTest::keyClick(shown.view, Qt::Key_Home);
    EXPECT_EQ(bar->value(), 0);

    QTest::keyClick(shown.view, Qt::Key_Tab);
    EXPECT_TRUE(shown.after->hasFocus());
    QTest::keyClick(shown.after, Qt::Key_Backtab);
    EXPECT_TRUE(shown.view->hasFocus());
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
    // Each heading is a line of its own, with nothing but its words.
    const QStringList lines = spoken.split(QLatin1Char('\n'));
    for (const char* heading :
         {"墨衡签 Tavik Code 使用指南", "钥匙：符文与象文", "加密", "解密", "一次粘贴整个象文", "小工具"})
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
                  "一次粘贴整个象文 2级标题|小工具 2级标题")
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

#include "guide_view_test.moc"
