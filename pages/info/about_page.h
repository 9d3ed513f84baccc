#pragma once

#include "app/dialog_page.h"

// The about page (tab "关于"): fixed text about the program.
class CDialog5 : public keypane::DialogPage {
    Q_OBJECT
public:
    explicit CDialog5(QWidget* parent = nullptr);
};
