#pragma once

#include "scene/Color.h"

// The one visual language of every screen (reference units of the scene,
// 1080 x 1920).
namespace Velmora::Style {

using Scene::Color;

inline const Color kPrimary = Color::Hex("#0B5CAD");
// Text colour on filled buttons, both primary and danger, and on the menu panels' title strips.
inline const Color kOnPrimary = Color::Hex("#FFFFFF");
inline const Color kBackground = Color::Hex("#F4F6F8");
inline const Color kCard = Color::Hex("#FFFFFF");
inline const Color kCardBorder = Color::Hex("#D9DEE3");
inline const Color kText = Color::Hex("#1B2430");
inline const Color kTextSecondary = Color::Hex("#5B6673");
inline const Color kDanger = Color::Hex("#C62828");
inline const Color kGood = Color::Hex("#2E7D32");
inline const Color kWarning = Color::Hex("#E0A100");
inline const Color kInputBorder = Color::Hex("#9AA5B1");
inline const Color kReadOnlyFill = Color::Hex("#EEF1F4");
inline const Color kBackdrop{0, 0, 0, 0};  // faded in to the screen's BackgroundAlfa

inline constexpr float kGrid = 24;
inline constexpr float kGap = 24;
inline constexpr float kMargin = 48;
inline constexpr float kHeaderHeight = 150;
// The development server's label along the top edge, over the header.
inline constexpr float kBannerHeight = 34;
inline constexpr float kTitleSize = 60;
inline constexpr float kBodySize = 44;
inline constexpr float kSecondarySize = 36;
inline constexpr float kLargeNumberSize = 84;
inline constexpr float kTouchTarget = 130;
inline constexpr float kFooterButtonHeight = 160;
inline constexpr float kFooterHeight = kFooterButtonHeight + 2 * kGap;
inline constexpr float kRadius = 24;
inline constexpr float kDialogRadius = 40;
inline constexpr float kRowHeight = 130;
inline constexpr float kRowPadding = 24;
inline constexpr float kInputHeight = 130;
// A caption over a field or a group of fields (secondary text).
inline constexpr float kCaptionHeight = 50;
inline constexpr float kStripeWidth = 16;

}  // namespace Velmora::Style
