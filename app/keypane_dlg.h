// The main dialog: a fixed-size window holding the tab strip and, on it, the five pages.
#pragma once

#include "app/dialog_page.h"

#include <array>

namespace keypane {
class TabStrip;
}
class CDialog1;
class CDialog2;
class CDialog3;
class CDialog4;
class CDialog5;

class CkeypaneDlg : public keypane::DialogWindow {
    Q_OBJECT
public:
    static constexpr int kTabCount = 5;

    explicit CkeypaneDlg(QWidget* parent = nullptr);

    keypane::TabStrip* tabStrip() const { return m_tabStrip; }
    // The page of a tab: 0 home, 1 encryption, 2 decryption, 3 tools, 4 about.
    keypane::DialogPage* pageOfTab(int tab) const;
    // The pages in creation order: encryption, decryption, home, tools, about.
    std::array<keypane::DialogPage*, kTabCount> pages() const;

protected:
    // Escape (Shift held or not) with the focus on the window or its tab strip closes the program; keys from a page
    // never get here for Escape or Enter (the page keeps them).
    void keyPressEvent(QKeyEvent* event) override;
    // The tab strip is the window's only tab stop: Tab and Shift+Tab there stay on it. A page's
    // controls go round within the page and never ask the window.
    bool focusNextPrevChild(bool next) override;

private:
    void OnInitDialog();
    void OnSelChangeTab();

    keypane::TabStrip* m_tabStrip = nullptr;
    CDialog1* m_encryptPage = nullptr;
    CDialog2* m_decryptPage = nullptr;
    CDialog3* m_homePage = nullptr;
    CDialog4* m_toolsPage = nullptr;
    CDialog5* m_aboutPage = nullptr;
};
