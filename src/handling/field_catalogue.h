#pragma once

#include <QString>

#include <array>

namespace vexkor {

enum class EditorKind { None, Edit, Slider, TrackBar, CheckBox };

struct ColumnInfo {
    int column;
    const char16_t* helpItem;  // item of the help list; also the column's German name
    int page;                  // 1-3, 0 for no editor
    const char16_t* pageLabel; // caption beside the editor
    EditorKind editor;
    const char* editorName; // objectName of the editor ("" for none)
    int sliderKind;         // 1-13 for bar sliders, else 0
};

struct SliderScale {
    int kind;
    const char* bar;
    const char* label;
    int column;
    int min;
    int max;
    int factor;
    int decimals;
    int width() const { return max - min + 4; }
};

const std::array<ColumnInfo, 36>& columnCatalogue();
const std::array<SliderScale, 13>& sliderScales();
// nullptr for a kind outside 1-13.
const SliderScale* sliderScale(int kind);

int SliderColumn(int kind);
QString helpItem(int column);
// Columns without an editor carry the "(Spezial)" marker in the help.
bool isSpecialColumn(int column);

} // namespace vexkor
