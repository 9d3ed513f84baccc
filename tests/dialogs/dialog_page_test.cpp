// The dialog layer's page: widgets at their rectangles in dialog units, statics that grow rather
// than cut their line (lines of dashes end at their box), and Enter and Escape that end at the
// page.
#include "dialogs/dialog_page.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>

using namespace keypane;

namespace {

// A small page of each kind of control, as the real pages build theirs.
class SamplePage : public DialogPage {
public:
    explicit SamplePage(QWidget* parent = nullptr) : DialogPage({200, 100}, parent)
    {
        edit = place(new QLineEdit, {10, 10, 50, 12});
        button = addButton(QStringLiteral("button"), QStringLiteral("按钮"), {70, 10, 40, 14});
        roomy = addLabel(QStringLiteral("ab"), {10, 30, 60, 8});
        // A long line beside a neighbour: it may grow up to the neighbour, no further.
        cramped = addLabel(QString(40, QChar(0x2014)), {10, 50, 20, 8});
        neighbour = place(new QLineEdit, {50, 49, 60, 10});
        // A line of dashes far wider than its box, with room to its right.
        dashes = addSeparator(40, {10, 40, 40, 8});
    }
    QLineEdit* edit;
    QPushButton* button;
    QLabel* roomy;
    QLabel* cramped;
    QLineEdit* neighbour;
    QLabel* dashes;
};

// Records the keys that reach the page's parent.
class KeySink : public QWidget {
public:
    std::vector<int> keys;

protected:
    void keyPressEvent(QKeyEvent* event) override { keys.push_back(event->key()); }
};

} // namespace

TEST(DialogPage, PlacesEachWidgetAtItsRectangleInTheFontsUnits)
{
    SamplePage page;
    const DialogUnits units = DialogUnits::forFont(page.font());
    EXPECT_EQ(page.font().pointSize(), 8);
    EXPECT_TRUE(page.isHidden());
    EXPECT_EQ(page.size(), units.size(200, 100));
    EXPECT_EQ(page.edit->geometry(), units.rect(10, 10, 50, 12));
    EXPECT_EQ(page.button->geometry(), units.rect(70, 10, 40, 14));
    EXPECT_EQ(page.roomy->geometry(), units.rect(10, 30, 60, 8));
    EXPECT_EQ(page.dialogLayout()->extent(), QSize(units.x(110), units.y(59)));

    // Shown in a larger window, the layout keeps every rectangle.
    page.resize(900, 700);
    page.show();
    EXPECT_EQ(page.button->geometry(), units.rect(70, 10, 40, 14));
    EXPECT_FALSE(page.button->autoDefault());
}

TEST(DialogPage, AStaticGrowsToTheRightUpToItsNeighbourWhenShown)
{
    SamplePage page;
    const DialogUnits units = DialogUnits::forFont(page.font());
    const QRect box = units.rect(10, 50, 20, 8);
    // Built hidden, a static sits in its box: its line is measured when the page is first shown.
    EXPECT_EQ(page.cramped->geometry(), box);
    page.show();
    // The neighbour came after the static and still stops it.
    const QRect grown = page.cramped->geometry();
    EXPECT_EQ(grown.topLeft(), box.topLeft());
    EXPECT_EQ(grown.height(), box.height());
    EXPECT_GT(grown.width(), box.width());
    EXPECT_LE(grown.right(), page.neighbour->geometry().left());

    // A changed text is measured again when the page is next placed.
    page.cramped->setText(QString(80, QChar(0x2014)));
    page.dialogLayout()->setGeometry(page.rect());
    EXPECT_EQ(page.cramped->geometry(), grown) << "the neighbour still stops it";
    page.cramped->setText(QStringLiteral("ab"));
    page.dialogLayout()->setGeometry(page.rect());
    EXPECT_EQ(page.cramped->geometry(), box) << "a short text keeps its box";
}

// A line of dashes underlines: it ends at the right edge of its box, neither short of it nor past
// it, however much room lies to its right.
TEST(DialogPage, ALineOfDashesEndsAtItsBox)
{
    SamplePage page;
    page.resize(page.units().size(200, 100));
    page.show();
    const QRect box = page.units().rect(10, 40, 40, 8);
    ASSERT_GT(page.dashes->fontMetrics().horizontalAdvance(page.dashes->text()), 2 * box.width());
    EXPECT_EQ(page.dashes->geometry(), box);

    const QImage image = page.grab().toImage();
    int inkRight = -1;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 160)
                inkRight = std::max(inkRight, x);
        }
    }
    EXPECT_GE(inkRight, box.right() - 1) << "the dashes reach the end of their box";
    EXPECT_LE(inkRight, box.right()) << "and stop there";
}

// A line taller than its box is centred, by the label's own measure of its height: Chinese glyphs
// come from a fallback font taller than the UI font.
TEST(DialogPage, AStaticTallerThanItsBoxIsCentredOthersSitAtTheTop)
{
    class LabelPage : public DialogPage {
    public:
        LabelPage() : DialogPage({200, 100}) {}
        using DialogPage::addLabel;
    } page;
    int centred = 0, top = 0;
    for (const QString& text :
         {QStringLiteral("ab"), QStringLiteral("按下Ctrl + V 粘贴"), QString(9, QChar(0x2014))}) {
        for (int height : {5, 7, 8, 9, 11}) {
            QLabel* label = page.addLabel(text, {10, 10, 150, height});
            page.dialogLayout()->setGeometry(page.rect()); // placed, as when shown
            const bool taller = label->sizeHint().height() > label->height();
            EXPECT_EQ(label->alignment(), Qt::AlignLeft | (taller ? Qt::AlignVCenter : Qt::AlignTop))
                << qPrintable(text) << " in " << height << " units";
            ++(taller ? centred : top);
        }
    }
    EXPECT_GT(centred, 0);
    EXPECT_GT(top, 0);
}

TEST(DialogPage, EnterAndEscapeEndAtThePageOtherKeysTravelOn)
{
    KeySink parent;
    auto* page = new SamplePage(&parent);
    parent.resize(900, 700);
    page->setGeometry(0, 0, 880, 680);
    page->show();
    parent.show();
    int clicks = 0;
    QObject::connect(page->button, &QPushButton::clicked, [&] { ++clicks; });
    for (QWidget* control : {static_cast<QWidget*>(page->edit), static_cast<QWidget*>(page->button)}) {
        for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter})
            QTest::keyClick(control, key);
    }
    EXPECT_TRUE(parent.keys.empty());
    EXPECT_EQ(clicks, 0) << "Enter pressed a button";
    QTest::keyClick(page->button, Qt::Key_Space);
    EXPECT_EQ(clicks, 1);
    QTest::keyClick(page->button, Qt::Key_F5);
    EXPECT_EQ(parent.keys, std::vector<int>{Qt::Key_F5});
}
