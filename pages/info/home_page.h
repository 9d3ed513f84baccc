#pragma once

#include "app/dialog_page.h"

class CExplorer1;

// The home page (tab "首页"): the home address in a web view (control 1155).
class CDialog3 : public keypane::DialogPage {
    Q_OBJECT
public:
    explicit CDialog3(QWidget* parent = nullptr);

    // The address the page opens at start, fixed when the program is built.
    static QString homeAddress();

    // Opens the home address; once, when the main window creates the page.
    void OnInitDialog() override;

    CExplorer1* browser() const { return m_browser; }

private:
    CExplorer1* m_browser = nullptr;
};
