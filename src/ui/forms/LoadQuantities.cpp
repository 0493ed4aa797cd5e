/*
 * Builds the quantity inputs and moves text between them and a day payload. The constructor stores
 * each input twice, in its named member and in _inputs, and the other methods go through _inputs,
 * so one index means the same product in the labels, the inputs and the payload. Set and Read pass
 * the text on unchecked; a caller that needs numbers has to ask AllWholeNumbers.
 */
#include "ui/forms/LoadQuantities.h"

#include <limits>

#include "model/Products.h"
#include "ui/shell/Style.h"
#include "ui/shell/Widgets.h"

namespace Velmora {

LoadQuantities::LoadQuantities() {
  // This table, names and Products::kPayloadOrder run in parallel: reorder one alone and an input
  // sits beside another product's label.
  Scene::InputField* LoadQuantities::*fields[] = {
      &LoadQuantities::butanoEd,     &LoadQuantities::propano11Ed,  &LoadQuantities::propano35Ed,
      &LoadQuantities::glpEd,        &LoadQuantities::camping901Ed, &LoadQuantities::camping904Ed,
      &LoadQuantities::camping907Ed,
  };
  const char* names[] = {"butanoEd", "propano11Ed", "propano35Ed", "glpEd", "camping901Ed", "camping904Ed",
                         "camping907Ed"};
  constexpr int kRows = 4;
  for (std::size_t i = 0; i < _inputs.size(); ++i) {
    // Fills the first column downwards, then the second: input 5 gives column 5 / 4 = 1 and row 5
    // % 4 = 1, so its anchors run from (0.5, 0.25) to (1, 0.5).
    const float column = static_cast<float>(i / kRows);
    const float row = static_cast<float>(i % kRows);
    auto* cell = AddChild<Scene::Node>(std::string("Quantity") + std::to_string(i));
    cell->SetAnchors({column / 2, row / kRows}, {(column + 1) / 2, (row + 1) / kRows});
    cell->SetOffsets({Style::kGap / 2, Style::kGap / 2}, {-Style::kGap / 2, -Style::kGap / 2});
    auto* name = Widgets::AddLabel(cell, "Product", std::string(Products::Name(Products::kPayloadOrder[i])),
                                   Style::kBodySize, true);
    name->SetAnchors({0, 0}, {0.4f, 1});
    name->SetOffsets({0, 0}, {0, 0});
    auto* input = Widgets::AddInput(cell, names[i], "0", Scene::ContentType::Integer);
    input->SetAnchors({0.4f, 0.5f}, {1, 0.5f});
    input->SetOffsets({0, -Style::kInputHeight / 2}, {0, Style::kInputHeight / 2});
    this->*fields[i] = input;
    _inputs[i] = input;
  }
}

void LoadQuantities::SetAll(const std::string& text) {
  for (Scene::InputField* input : _inputs) input->SetText(text);
}

void LoadQuantities::Set(const Payload::Quantities& quantities) {
  for (std::size_t i = 0; i < _inputs.size(); ++i) _inputs[i]->SetText(quantities[i]);
}

Payload::Quantities LoadQuantities::Read() const {
  Payload::Quantities quantities;
  for (std::size_t i = 0; i < _inputs.size(); ++i) quantities[i] = _inputs[i]->Text();
  return quantities;
}

void LoadQuantities::SetReadOnly(bool readOnly) {
  for (Scene::InputField* input : _inputs) input->SetReadOnly(readOnly);
}

bool LoadQuantities::IsWholeNumber(std::string_view text) {
  // Ten digits hold the largest 32-bit value and keep the sum below far inside 64 bits. Leading
  // zeros count towards the ten.
  if (text.empty() || text.size() > 10) return false;
  std::int64_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  // Catches ten-digit values that are too large, such as 3000000000.
  return value <= std::numeric_limits<std::int32_t>::max();
}

bool LoadQuantities::AllWholeNumbers() const {
  for (const Scene::InputField* input : _inputs) {
    if (!IsWholeNumber(input->Text())) return false;
  }
  return true;
}

}  // namespace Velmora
