#pragma once

#include "app/dialog_page.h"

// The tools page (tab "小工具"): rune, grid-text and random-rune generators.
class CDialog4 : public keypane::DialogPage {
    Q_OBJECT
public:
    explicit CDialog4(QWidget* parent = nullptr);
};
