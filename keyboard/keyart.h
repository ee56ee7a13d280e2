#pragma once
// Names of the pictures the keyboard windows carry (drawn by the generator into "art/<name>.png" and
// loaded with artimage), and their sizes.
#include <QSize>

namespace keyboard::art {

// Next-key highlights (green on the full keyboard, light blue on the small one) and pressed keys.
inline constexpr const char* full[] = {"keyboard-k381", "keyboard-kspace1", "keyboard-kenter1",
                                       "keyboard-k38", "keyboard-kspace", "keyboard-kenter"};
inline constexpr const char* small[] = {"keyboard-small-k381", "keyboard-small-kspace1", "keyboard-small-kenter1",
                                        "keyboard-small-k38", "keyboard-small-kspace", "keyboard-small-kenter"};
enum KeyPicture { k381, kspace1, kenter1, k38, kspace, kenter };
inline constexpr QSize fullsizes[] = {{38, 38}, {238, 38}, {47, 78}, {38, 39}, {238, 39}, {47, 78}};
inline constexpr QSize smallsizes[] = {{30, 29}, {179, 29}, {36, 59}, {30, 29}, {179, 29}, {36, 59}};
// The Enter pictures' notch: a white strip along the lower left edge.
inline constexpr QSize fullnotch{9, 40};
inline constexpr QSize smallnotch{7, 30};

// The numeric keypad: its picture and its next-key (green) and pressed-key (lavender) pictures.
inline constexpr const char* keypad = "keypad-picture";
inline constexpr QSize keypadsize{158, 199};
inline constexpr const char* keypadkeys[] = {"keypad-k381", "keypad-k781", "keypad-k861",
                                             "keypad-k38", "keypad-k78", "keypad-k86"};
enum KeypadPicture { pk381, pk781, pk861, pk38, pk78, pk86 };
inline constexpr QSize keypadkeysizes[] = {{38, 38}, {76, 38}, {38, 78}, {38, 39}, {78, 38}, {38, 78}};

// The hands of the finger guide (120 x 120) and the finger marker (10 x 10).
inline constexpr const char* lefthand = "hand-left";
inline constexpr const char* righthand = "hand-right";
inline constexpr const char* marker = "hand-dot";
inline constexpr int handsize = 120;
inline constexpr int markersize = 10;

} // namespace keyboard::art
