#pragma once
// The text caret: one per program, owned by a windowed control (the focused edit). It is state
// only, readable by tests; the headless host does not draw it. ShowCaret and HideCaret nest like
// the window system's: the caret shows when shown more often than hidden, and only for its owner.
// Destroying the owner destroys the caret.

#include "platform/rtl/geometry.h"

class TWinControl;

struct CaretInfo {
    TWinControl* Owner = nullptr;
    TPoint Pos;
    int Width = 0;
    int Height = 0;
    bool Visible = false;
};

// A new hidden caret for Owner, replacing any other.
void CreateCaret(TWinControl* Owner, int Width, int Height);
void DestroyCaret();
// In the owner's client coordinates. Return false without a caret (or for another control).
bool SetCaretPos(int X, int Y);
bool ShowCaret(TWinControl* Control);
bool HideCaret(TWinControl* Control);
TPoint GetCaretPos();
CaretInfo Caret();
