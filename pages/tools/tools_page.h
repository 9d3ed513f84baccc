// The tools page (tab "小工具"): rune, grid-text and random-rune generators, each with a copy button.
// It keeps nothing but its controls: every handler reads its fields and writes its result field.
#pragma once

#include "dialogs/dialog_page.h"

class QPushButton;

namespace keypane {

class LineEdit;
class PlainEdit;
struct Generation;

class ToolsPage : public DialogPage {
    Q_OBJECT
public:
    explicit ToolsPage(QWidget* parent = nullptr);

private:
    void makeRune();
    void makeGridText();
    void makeRandomRune();
    // The three results are key material: their copies are secret.
    void copyRune();
    void copyGridText();
    void copyRandomRune();

    // Shows the generation's messages in order; a made result replaces the field's text.
    void showGeneration(PlainEdit* resultField, const Generation& generation);

    PlainEdit* m_runePhrase = nullptr;
    LineEdit* m_runeOffset = nullptr;
    PlainEdit* m_generatedRune = nullptr;
    PlainEdit* m_gridPhrase = nullptr;
    LineEdit* m_gridOffset = nullptr;
    PlainEdit* m_generatedGrid = nullptr;
    PlainEdit* m_randomRune = nullptr;
    LineEdit* m_randomLength = nullptr;
};

} // namespace keypane
