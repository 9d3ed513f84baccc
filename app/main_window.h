// The main window: a fixed-size window holding the tab strip and, on it, the five pages.
#pragma once

#include "app/dialog_page.h"

#include <array>

namespace keypane {

class AboutPage;
class DecryptPage;
class EncryptPage;
class HomePage;
class TabStrip;
class ToolsPage;

class MainWindow : public DialogWindow {
    Q_OBJECT
public:
    static constexpr int kTabCount = 5;

    explicit MainWindow(QWidget* parent = nullptr);

    TabStrip* tabStrip() const { return m_tabStrip; }
    // The page of a tab: 0 home, 1 encryption, 2 decryption, 3 tools, 4 about.
    DialogPage* pageOfTab(int tab) const;
    // The pages in creation order: encryption, decryption, home, tools, about.
    std::array<DialogPage*, kTabCount> pages() const;

protected:
    // Escape (Shift held or not) with the focus on the window or its tab strip closes the program;
    // keys from a page never get here for Escape or Enter (the page keeps them).
    void keyPressEvent(QKeyEvent* event) override;
    // The tab strip is the window's only tab stop: Tab and Shift+Tab there stay on it. A page's
    // controls go round within the page and never ask the window.
    bool focusNextPrevChild(bool next) override;

private:
    // Shows the page of the tab the user picked and hides the others.
    void showChosenPage();

    TabStrip* m_tabStrip;
    EncryptPage* m_encryptPage = nullptr;
    DecryptPage* m_decryptPage = nullptr;
    HomePage* m_homePage = nullptr;
    ToolsPage* m_toolsPage = nullptr;
    AboutPage* m_aboutPage = nullptr;
};

} // namespace keypane
