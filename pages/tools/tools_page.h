#pragma once

#include "app/dialog_page.h"

namespace keypane {
struct Generation;
}

// The tools page (tab "小工具"): rune, grid-text and random-rune generators, each with a copy button.
// It keeps nothing but its controls: every handler reads its fields and writes its result field.
class CDialog4 : public keypane::DialogPage {
    Q_OBJECT
public:
    explicit CDialog4(QWidget* parent = nullptr);

    void OnInitDialog() override;

private:
    // Sets the 5-character limits of the three number fields.
    void DoDataExchange();

    void OnMakeRune();
    void OnMakeGridText();
    void OnMakeRandomRune();
    void OnCopyRune();
    // The copy command of the cipher pages, here copying this page's grid text (1076).
    void OnCopyResult();
    void OnCopyRandomRune();

    // Shows the generation's messages in order; a made result replaces the field's text.
    void showGeneration(int resultId, const keypane::Generation& generation);
};
