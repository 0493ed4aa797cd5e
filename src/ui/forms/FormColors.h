#pragma once

#include "ui/shell/Style.h"

// The colours the operation forms give their controls by state.
namespace Velmora::FormColors {

using Scene::Color;

// Buttons that change the record, in edit mode and in view mode (greyed:
// the record cannot change).
inline const Color kEditMode = Style::kPrimary;
inline const Color kViewMode = Style::kInputBorder;
// A choice (product, preset, type): the chosen one and the others.
inline const Color kSelected = Style::kPrimary;
inline const Color kSelectedText = Style::kOnPrimary;
inline const Color kDeselected = Style::kCard;
inline const Color kDeselectedText = Style::kText;

}  // namespace Velmora::FormColors
