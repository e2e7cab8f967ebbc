#pragma once

#include <array>
#include <span>

#include "control_place.h"
#include "engine/task_table.h"

class QWidget;

namespace kaz {

// frmMain's face: what stands where (twips), and which field edits which measure.
inline constexpr int kMainClientWidth = 9630;
inline constexpr int kMainClientHeight = 5610;

struct MainField {
    Measure measure;
    const char* edit;     // text box
    const char* spin;     // its arrows
    const char* caption;  // label object
    const char* text;     // label text, also the field's accessible name
};

// In the order the fields are written and read.
extern const std::array<MainField, 10> kMainFields;

std::span<const ControlPlace> MainPlaces();

// Creates every control of frmMain (named, captioned, not yet placed).
void CreateMainControls(QWidget* form);

}  // namespace kaz
