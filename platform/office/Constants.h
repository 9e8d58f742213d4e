#pragma once
// The command-bar library's own numbers: bar positions and types, control types, button states,
// protection flags, and the error numbers its methods raise.
namespace office {

// MsoBarPosition.
inline constexpr long msoBarLeft = 0;
inline constexpr long msoBarTop = 1;
inline constexpr long msoBarRight = 2;
inline constexpr long msoBarBottom = 3;
inline constexpr long msoBarFloating = 4;
inline constexpr long msoBarPopup = 5;

// MsoBarType.
inline constexpr long msoBarTypeNormal = 0;
inline constexpr long msoBarTypeMenuBar = 1;
inline constexpr long msoBarTypePopup = 2;

// MsoBarRow: the values RowIndex accepts besides a row number.
inline constexpr long msoBarRowFirst = 0;
inline constexpr long msoBarRowLast = -1;

// MsoBarProtection (flags).
inline constexpr long msoBarNoProtection = 0;
inline constexpr long msoBarNoCustomize = 1;
inline constexpr long msoBarNoResize = 2;
inline constexpr long msoBarNoMove = 4;
inline constexpr long msoBarNoChangeVisible = 8;
inline constexpr long msoBarNoChangeDock = 16;
inline constexpr long msoBarNoVerticalDock = 32;
inline constexpr long msoBarNoHorizontalDock = 64;
inline constexpr long kAllBarProtection = 127;

// MsoControlType: the kinds of control a bar holds here.
inline constexpr long msoControlButton = 1;
inline constexpr long msoControlComboBox = 4;
inline constexpr long msoControlPopup = 10;

// MsoButtonState.
inline constexpr long msoButtonUp = 0;
inline constexpr long msoButtonDown = -1;
inline constexpr long msoButtonMixed = 2;

// The identifier of a control of one's own; any other identifier names a built-in command.
inline constexpr long kCustomControlId = 1;

// What a method of the library raises when it cannot do its work (E_FAIL), e.g. PasteFace with
// no picture on the clipboard or Execute on a disabled control.
inline constexpr long kErrMethodFailed = -2147467259L;

}  // namespace office
