// The guide in the palette the desktop gives, light, dark or high-contrast: its background is the
// palette's base, its list markers show on it, and every piece of its text stands 7:1 against what
// lies under it, the notice box's included; the notice's mark stands out from the box.
#include "dialogs/contrast.h"
#include "pages/info/guide_view.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QImage>
#include <QStyle>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>
#include <gtest/gtest.h>

#include <memory>

using namespace keypane;

namespace {

const QUrl kGuide(QStringLiteral("qrc:/keypane/home/index.html"));

QPalette paletteOf(const char* window, const char* base, const char* text, const char* highlight)
{
    QPalette palette = QApplication::style()->standardPalette();
    palette.setColor(QPalette::Window, QColor(QString::fromLatin1(window)));
    palette.setColor(QPalette::Base, QColor(QString::fromLatin1(base)));
    palette.setColor(QPalette::AlternateBase, QColor(QString::fromLatin1(base)));
    for (QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
        palette.setColor(role, QColor(QString::fromLatin1(text)));
    palette.setColor(QPalette::Highlight, QColor(QString::fromLatin1(highlight)));
    return palette;
}

struct PaletteCase {
    const char* name;
    QPalette (*make)(); // made once the application exists
};

void PrintTo(const PaletteCase& c, std::ostream* os)
{
    *os << c.name;
}

class GuidePalette : public ::testing::TestWithParam<PaletteCase> {
protected:
    void SetUp() override
    {
        view = std::make_unique<GuideView>(kGuide);
        palette = GetParam().make();
        view->setPalette(palette);
        view->resize(700, 2400); // the whole guide at once, nothing scrolled
        view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
        view->load();
        ASSERT_TRUE(view->isLoaded());
        QTest::qWait(20);
    }

    QColor base() const { return palette.color(QPalette::Base); }

    // What lies under a piece of text: its own background, its table cell's, or the page's.
    QColor backgroundAt(int position) const
    {
        QTextCursor at(view->document());
        at.setPosition(position);
        if (at.charFormat().background().style() != Qt::NoBrush)
            return at.charFormat().background().color();
        if (QTextTable* table = at.currentTable()) {
            const QBrush cell = table->cellAt(at).format().background();
            if (cell.style() != Qt::NoBrush)
                return cell.color();
        }
        const QBrush page = view->document()->rootFrame()->frameFormat().background();
        return page.style() != Qt::NoBrush ? page.color() : base();
    }

    QPalette palette;
    std::unique_ptr<GuideView> view;
};

} // namespace

TEST_P(GuidePalette, BackgroundIsTheBaseAndTheListMarkersShowOnIt)
{
    const QImage shot = view->viewport()->grab().toImage();
    const QPoint corner(2, 2); // in the page's margin, where no text lies
    EXPECT_EQ(QColor(shot.pixel(shot.devicePixelRatio() * corner)).name(), base().name());

    // Each bulleted list's first marker: the indent left of its item's first line holds pixels
    // that stand out from the base.
    int lists = 0;
    for (QTextBlock block = view->document()->begin(); block.isValid(); block = block.next()) {
        QTextList* list = block.textList();
        if (!list || list->itemNumber(block) != 0 || list->format().style() != QTextListFormat::ListDisc)
            continue;
        ++lists;
        const QRectF item = view->document()->documentLayout()->blockBoundingRect(block);
        const QTextLine line = block.layout()->lineAt(0);
        const qreal textStart = item.left() + line.x();
        const qreal s = shot.devicePixelRatio();
        double strongest = 1;
        for (int y = int(item.top() * s); y < int((item.top() + line.height()) * s); ++y) {
            for (int x = int((textStart - view->document()->indentWidth()) * s); x < int(textStart * s); ++x)
                strongest = std::max(strongest, contrastRatio(shot.pixelColor(x, y), base()));
        }
        EXPECT_GE(strongest, 7.0) << block.text().toStdString();
    }
    EXPECT_EQ(lists, 2);
}

// Every piece of text stands 7:1 against what lies under it, the notice box's included; the
// notice's mark stands 3:1 against the box and the page.
TEST_P(GuidePalette, EveryTextAndTheNoticesMarkStandOut)
{
    const QColor paletteText = palette.color(QPalette::Text);
    int pieces = 0;
    for (QTextBlock block = view->document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment piece = it.fragment();
            if (piece.text().trimmed().isEmpty())
                continue;
            const QBrush own = piece.charFormat().foreground();
            const QColor text = own.style() != Qt::NoBrush ? own.color() : paletteText;
            const QColor under = backgroundAt(piece.position());
            EXPECT_GE(contrastRatio(text, under), 7.0)
                << piece.text().left(12).toStdString() << ": " << text.name().toStdString() << " on "
                << under.name().toStdString();
            ++pieces;
        }
    }
    EXPECT_GT(pieces, 30);

    const QTextCursor notice = view->document()->find(QString::fromUtf8("请注意"));
    ASSERT_FALSE(notice.isNull());
    QTextTable* table = notice.currentTable();
    ASSERT_NE(table, nullptr);
    const QColor box = backgroundAt(notice.position());
    const QColor mark = table->cellAt(0, 0).format().background().color();
    EXPECT_GE(contrastRatio(mark, box), 3.0)
        << mark.name().toStdString() << " by " << box.name().toStdString();
    EXPECT_GE(contrastRatio(mark, base()), 3.0) << mark.name().toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Palettes, GuidePalette,
    ::testing::Values(
        PaletteCase{"light", [] { return QApplication::style()->standardPalette(); }},
        // qt6ct's "darker" scheme
        PaletteCase{"dark", [] { return paletteOf("#222020", "#3d3d3d", "#ffffff", "#12608a"); }},
        PaletteCase{"highContrast", [] { return paletteOf("#000000", "#000000", "#ffff00", "#00ffff"); }}),
    [](const auto& info) { return std::string(info.param.name); });

// A palette that changes while the guide is shown (the desktop turned dark) recolours it, the
// reader's place kept.
TEST(GuidePaletteChange, RecoloursTheGuideAndKeepsTheCaret)
{
    GuideView view(kGuide);
    view.resize(700, 500);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    view.load();
    QTextCursor place = view.document()->find(QString::fromUtf8("请注意"));
    ASSERT_FALSE(place.isNull());
    place.clearSelection();
    view.setTextCursor(place);
    const int caret = place.position(); // the cursor itself goes with the old text
    const QPalette dark = paletteOf("#222020", "#3d3d3d", "#ffffff", "#12608a");
    const QString lightSheet = view.document()->defaultStyleSheet();
    view.setPalette(dark);
    EXPECT_NE(view.document()->defaultStyleSheet(), lightSheet);
    EXPECT_EQ(view.textCursor().position(), caret);
    const QTextCursor heading = view.document()->find(QString::fromUtf8("钥匙：符文与象文"));
    ASSERT_FALSE(heading.isNull());
    EXPECT_GE(contrastRatio(heading.charFormat().foreground().color(), dark.color(QPalette::Base)), 7.0);
}
