#pragma once

#include "app/dialog_page.h"

// The home page (tab "首页"): the home address in a web view (control 1155).
class CDialog3 : public keypane::DialogPage {
    Q_OBJECT
public:
    explicit CDialog3(QWidget* parent = nullptr);
};
