// What a screen reader meets on every page: each edit and button speaks a name of its own.
#include "app/main_window.h"
#include "app/tab_strip.h"
#include "resources/control_ids.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QTabBar>
#include <gtest/gtest.h>
#include <map>
#include <memory>

using namespace keypane;

namespace {

QString spokenName(QObject* object)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(object);
    return accessible ? accessible->text(QAccessible::Name) : QString();
}

QAccessible::Role role(QObject* object)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(object);
    return accessible ? accessible->role() : QAccessible::NoRole;
}

class Accessibility : public ::testing::Test {
protected:
    void SetUp() override { dialog = std::make_unique<MainWindow>(); }

    std::unique_ptr<MainWindow> dialog;
};

} // namespace

TEST_F(Accessibility, EveryEditAndButtonOfEveryPageSpeaksANameOfItsOwn)
{
    for (DialogPage* page : dialog->pages()) {
        const DialogTemplate& tmpl = page->dialogTemplate();
        SCOPED_TRACE(tmpl.id);
        ASSERT_EQ(page->controls().size(), qsizetype(tmpl.controls.size()));
        std::map<QString, int> seen; // name -> control id, to find two controls speaking alike
        for (size_t i = 0; i < tmpl.controls.size(); ++i) {
            const ControlTemplate& control = tmpl.controls[i];
            if (control.kind != ControlKind::Edit && control.kind != ControlKind::Button)
                continue;
            QWidget* widget = page->controls()[qsizetype(i)];
            SCOPED_TRACE(control.id);
            const QString name = spokenName(widget);
            EXPECT_FALSE(name.trimmed().isEmpty());
            EXPECT_EQ(role(widget),
                      control.kind == ControlKind::Edit ? QAccessible::EditableText : QAccessible::Button);
            const auto [at, fresh] = seen.emplace(name, control.id);
            EXPECT_TRUE(fresh) << name.toStdString() << " is also control " << at->second;
        }
    }
}

TEST_F(Accessibility, ToolsPageFieldsSpeakTheirLabels)
{
    struct Row {
        int id;
        const char* name;
    };
    const Row rows[] = {
        {ids::kRunePhrase, "符文生成文字"}, {ids::kRuneOffset, "符文偏移"},
        {ids::kGeneratedRune, "符文"},      {ids::kGridPhrase, "象文生成文字"},
        {ids::kGridOffset, "象文偏移"},     {ids::kGeneratedGrid, "象文"},
        {ids::kRandomRune, "随机符文"},     {ids::kRandomLength, "随机符文位数"},
        {ids::kMakeRune, "生成符文"},       {ids::kCopyRandom, "复制随机"},
    };
    DialogPage* tools = dialog->pageOfTab(3);
    for (const Row& row : rows)
        EXPECT_EQ(spokenName(tools->item(row.id)), QString::fromUtf8(row.name)) << row.id;
}

TEST_F(Accessibility, EveryTabSpeaksItsLabel)
{
    QTabBar* bar = dialog->tabStrip()->tabBar();
    QAccessibleInterface* strip = QAccessible::queryAccessibleInterface(bar);
    ASSERT_NE(strip, nullptr);
    ASSERT_GE(strip->childCount(), bar->count()); // the tabs, then the bar's scroll buttons
    for (int tab = 0; tab < bar->count(); ++tab) {
        EXPECT_EQ(strip->child(tab)->role(), QAccessible::PageTab) << tab;
        EXPECT_EQ(strip->child(tab)->text(QAccessible::Name), bar->tabText(tab)) << tab;
    }
}

// A screen reader knows where it is: the window speaks its role and title, the current tab is the
// selected one, and each page is the content of its tab.
TEST_F(Accessibility, WindowTabsAndPagesTellWhereTheReaderIs)
{
    dialog->show();
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(dialog.get());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->role(), QAccessible::Window);
    EXPECT_EQ(window->text(QAccessible::Name), "Tavik Code");

    QTabBar* bar = dialog->tabStrip()->tabBar();
    QAccessibleInterface* strip = QAccessible::queryAccessibleInterface(bar);
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->role(), QAccessible::PageTabList);
    for (int current : {0, 2, 4}) {
        bar->setCurrentIndex(current);
        for (int tab = 0; tab < bar->count(); ++tab) {
            SCOPED_TRACE(testing::Message() << "current " << current << ", tab " << tab);
            QAccessibleInterface* t = strip->child(tab);
            ASSERT_NE(t, nullptr);
            EXPECT_EQ(t->state().selected, tab == current);
            EXPECT_EQ(t->parent(), strip);
            ASSERT_EQ(t->childCount(), 1);
            QAccessibleInterface* page = t->child(0);
            ASSERT_NE(page, nullptr);
            EXPECT_EQ(page->object(), dialog->pageOfTab(tab));
            EXPECT_EQ(page->parent(), t);
            EXPECT_EQ(page->text(QAccessible::Name), bar->tabText(tab));
            EXPECT_EQ(page->state().invisible, tab != current);
        }
    }
}
