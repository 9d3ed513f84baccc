// Dialog templates as data: the main dialog and the five pages, each with its size, font and
// controls in template order (creation order, and so the order of the Tab key).
// Positions and sizes are in dialog units; texts are UTF-8.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace keypane {

enum class ControlKind { Edit, Button, Static, TabStrip, WebBrowser };

// Window and control styles a template can carry. Only those that change behaviour or look here.
namespace style {
enum : std::uint32_t {
    TabStop = 1u << 0,
    Group = 1u << 1,
    Border = 1u << 2,
    ClientEdge = 1u << 3, // sunken edge
    VScroll = 1u << 4,
    Multiline = 1u << 5,
    Number = 1u << 6, // edit takes typed digits 0-9 only
    Center = 1u << 7, // centred text
    AutoHScroll = 1u << 8,
};
} // namespace style

struct ControlTemplate {
    int id; // -1 for controls without an id
    ControlKind kind;
    std::string_view text;
    int x, y, cx, cy;
    std::uint32_t styles;
};

struct DialogTemplate {
    int id;
    std::string_view caption;
    int cx, cy;
    std::string_view fontName;
    int pointSize;
    std::vector<ControlTemplate> controls;
};

// The template with this id; nullptr when there is none.
const DialogTemplate* findDialogTemplate(int id);

// The template with this id, which must exist (102, 129, 131, 132, 134, 136).
const DialogTemplate& dialogTemplate(int id);

} // namespace keypane
