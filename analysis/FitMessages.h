#pragma once
// Texts of the errors that the numerical routines raise.

inline constexpr const char* SNotEnoughData = "Not enough data!";
